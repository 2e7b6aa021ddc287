#pragma once

// What the area supervision board "Aufsichten (zusätzliche Bereiche)" shows and stores: up to
// six area columns of one exam day (oral: areas 'am' over the day grid; written: areas 'as'
// over the supervision times), the teacher list with each teacher's load figure, and the
// supervisions as teacher blocks of the board's kind ('am' or 'as'). Every edit stays here until
// the shown day is saved (save button, another day, paging); the window only shows this state
// and maps points to columns and rows.

#include "shell/Database.h"
#include "supervision/SlotBoard.h"

namespace supervision {
class BoardRooms;
}

#include <optional>

class AreaBoard : public SlotBoard {
  public:
    // The board's block kind: "am" oral, "as" written; fixed at opening.
    QString Art;
    // The day the columns hold, as the popup showed it.
    QString letztdat;
    // The area page: 1 the first six areas, 2 the last six.
    int raumwahl = 0;

    // The side's areas and the day popup's entries, as they were at opening.
    QStringList areas;
    QStringList days;

    bool oral() const { return Art == QLatin1String("am"); }
    // The paging buttons show with more than six areas.
    bool pagingShown() const { return areas.size() > kColumns; }

    // Opens the board on a side, in one read: the teacher list (every teacher in stored order
    // with his figure, from one grouped count of the year group's blocks), the side's areas (read
    // anew into the shared state) on the first page, the time rows of every column, the popup's
    // days (texts that read as no date left out) and the first of them loaded. False after a
    // failed read, reported once: the window then does not open.
    [[nodiscard]] bool open(bool oralSide);

    // A new day chosen in the popup: the shown day is saved and the new one loaded in one unit
    // of work, and only then shown. False when that unit rolled back: nothing changed then.
    [[nodiscard]] bool changeDay(const QString& popupText);
    // Paging to page 1 or 2 for the day in the popup: save, relabel, load, as for a day change.
    // Nothing happens when that page is shown. False when the unit rolled back.
    [[nodiscard]] bool page(int to, const QString& popupText);

    // Stores the shown day's columns under letztdat (see AreaBoard.cpp): a stored supervision
    // goes only when the slot that showed it holds something else now. True when there was
    // nothing to store or the unit was committed; false after a rollback, which leaves the
    // columns as they were before the save. An area the settings removed meanwhile stores
    // nothing; the user is told once and the columns show the areas as stored now.
    [[nodiscard]] bool DatenSpeichern();
    // Empties the teacher cells of all columns.
    void DatenLoesch() { clearCells(); }

    // Busy marks for the chosen teacher (empty: none chosen) on the day in the popup: his blocks
    // of any other kind in every year group, matched by time text. False after a failed read
    // (reported once): the marks and chosenTeacher stay as they were.
    [[nodiscard]] bool markBusy(const QString& teacher, const QString& popupText);

  private:
    struct Block {
        qint64 id = 0;
        QString teacher, area, time;
    };
    [[nodiscard]] std::optional<QList<TeacherRow>> readTeachers(bool oralSide) const;
    // The year group's blocks of the board's kind on the day of a popup text (none for a text
    // that is no day); nothing after a failed read.
    [[nodiscard]] std::optional<QList<Block>> readDay(const QString& popupText) const;
    // Fills the labelled columns with the blocks (times matched by value).
    void Dateneintrag(const QList<Block>& blocks);
    // Stores the shown day inside the open unit: deletes the supervisions the columns showed and
    // no longer hold, and inserts what the changed slots hold; nothing in an area that is gone.
    Saved store(db::UnitOfWork& unit, const supervision::BoardRooms& now) const;
    // Saves the shown day and, with a popup text given (or after an area was removed, for the
    // shown day), loads that day in the same unit on page `to`, only then shown. An area the
    // settings removed meanwhile keeps nothing: the areas are read again and the columns show
    // them as stored now (page 1 when no second page is left).
    [[nodiscard]] bool saveThenShow(const std::optional<QString>& popupText, int to);
    void setHeadings();
};
