#pragma once

// What the preparation-room supervision board "Mündliche Prüfungen - Aufsichten in
// Vorbereitungsräumen" shows and stores: one preparation room on six oral exam days at a time
// (a day column over the day grid), the teacher list with his exam and supervision minutes, and
// the supervisions as teacher blocks of kind 'v' of the year group's exam year. Every edit stays
// here until the shown days are saved (save button, paging, another room); the window only
// shows this state and maps points to columns and rows.

#include "supervision/SlotBoard.h"

class PrepRoomBoard : public SlotBoard {
  public:
    // Position in the oral day list of the day in column 0.
    int zelerTag = 0;
    // The room the columns hold; empty until the first room is shown.
    QString RaumAlt;
    // 0 until the first room selection has been handled.
    int start = 0;
    // How often the lists were cleared; the window then drops their selections.
    int clearings = 0;

    // The oral days and the preparation rooms, as they were at opening.
    QStringList days;
    QStringList rooms;

    // The paging controls show with more than six days.
    bool pagingShown() const { return days.size() > kColumns; }

    // Every teacher in stored order with his exam minutes ('P') and supervision minutes ('am'
    // and 'v') in the year group, from one grouped read. A failed read is reported; false then.
    bool LehrerList_Open();
    // The oral days on the first page (columns without a day hidden), the rows of the day grid
    // and the preparation rooms; sets mTageAnz.
    void open();

    // A room chosen in the popup: the first choice shows it; a later one saves the shown room
    // first. False when that save rolled back: nothing changed then.
    bool changeRoom(const QString& popupText);
    // Paging back and forward: save, then show the other days. False when the save rolled back.
    bool pageBack();
    bool pageForward();

    // Stores the six shown days of RaumAlt. True when there was nothing to store or the unit was
    // committed; false after a rollback, which leaves the columns as they were before the save.
    bool AufsSpeichern();
    // Empties the cells and the busy marks of all columns.
    void AufsLoesch();
    // Fills the labelled columns with the room's stored supervisions of the year group and its
    // exam year (day and time compared as texts). A failed read is reported; false then.
    bool ZeitEintrag(const QString& room);
    // The chosen teacher (empty: none) in the room: busy marks for his blocks of any other kind
    // on the shown days, and his stored supervisions of the room put back into free slots.
    bool chooseTeacher(const QString& teacher, const QString& room);

    // A slot takes a teacher only in a column with a day and with a room shown.
    bool takesTeacher(int column, int row) const override;

  private:
    void setLabels();
};
