#pragma once

// What the preparation-room supervision board "Mündliche Prüfungen - Aufsichten in
// Vorbereitungsräumen" shows and stores: one preparation room on six oral exam days at a time
// (a day column over the day grid), the teacher list with his exam and supervision minutes, and
// the supervisions as teacher blocks of kind 'v' of the year group's exam year. Every edit stays
// here until the shown days are saved (save button, paging, another room); the window only
// shows this state and maps points to columns and rows.

#include "shell/Database.h"
#include "supervision/SlotBoard.h"

#include <optional>

class PrepRoomBoard : public SlotBoard {
  public:
    // Position in the oral day list of the day in column 0.
    int zelerTag = 0;
    // The room the columns hold; empty while the year group has no preparation room.
    QString RaumAlt;
    // How often the lists were cleared; the window then drops their selections.
    int clearings = 0;

    // The oral days and the preparation rooms, as they were at opening.
    QStringList days;
    QStringList rooms;

    // The paging controls show with more than six days.
    bool pagingShown() const { return days.size() > kColumns; }

    // Opens the board in one read: every teacher in stored order with his exam minutes ('P')
    // and supervision minutes ('am' and 'v') in the year group, from one grouped count; the
    // oral days on the first page (columns without a day hidden), the rows of the day grid, the
    // preparation rooms, and the first room loaded. Sets mTageAnz. False after a failed read,
    // reported once: the window then does not open.
    [[nodiscard]] bool open();

    // A room chosen in the popup: the shown room is saved and the new one loaded in one unit of
    // work, and only then shown. False when that unit rolled back: nothing changed then.
    [[nodiscard]] bool changeRoom(const QString& popupText);
    // Paging back and forward: save, then show the other days, as for a room change. False
    // when the unit rolled back.
    [[nodiscard]] bool pageBack();
    [[nodiscard]] bool pageForward();

    // Stores the six shown days of RaumAlt: a stored supervision goes only when the slot that
    // showed it holds something else now. True when there was nothing to store or the unit was
    // committed; false after a rollback, which leaves the columns as they were before the save.
    // When the settings removed RaumAlt meanwhile, nothing is stored, the user is told once, and
    // the board shows its rooms as stored now (`rooms`), on the first.
    [[nodiscard]] bool AufsSpeichern();
    // Empties the cells and the busy marks of all columns.
    void AufsLoesch();
    // The chosen teacher (empty: none) in the room: busy marks for his blocks of any other kind
    // on the shown days, and his stored supervisions of the room put back into free slots.
    // False after a failed read (reported once): the columns and chosenTeacher stay as they were.
    [[nodiscard]] bool chooseTeacher(const QString& teacher, const QString& room);

    // A slot takes a teacher only in a column with a day and with a room shown.
    bool takesTeacher(int column, int row) const override;

  private:
    struct Stored {
        qint64 id = 0;
        QString teacher, day, time;
    };
    [[nodiscard]] std::optional<QList<TeacherRow>> readTeachers() const;
    // The room's stored supervisions of the year group and its exam year; nothing after a
    // failed read.
    [[nodiscard]] static std::optional<QList<Stored>> readRoom(const QString& room);
    // Fills the labelled columns with them (day and time compared as texts).
    void ZeitEintrag(const QList<Stored>& stored);
    // Stores the shown days inside the open unit: deletes the supervisions the columns showed
    // and no longer hold, and inserts what the changed slots hold.
    Saved store(db::UnitOfWork& unit) const;
    // Saves the shown room and, with a room given, loads it in the same unit; then the labels
    // of firstDay on, emptied, filled. A shown room the settings removed meanwhile stores
    // nothing: the board reads its rooms again and shows the given room while it is still
    // there, else the first (none without rooms left).
    [[nodiscard]] bool saveThenShow(const std::optional<QString>& room, int firstDay);
    void setLabels();
};
