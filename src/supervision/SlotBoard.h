#pragma once

// The part the two supervision boards share: six columns of time slots under their labels
// (areas or days), the teacher list with a load figure that one assignment moves by one step,
// the busy marks of the chosen teacher, and the edits by click and by drag and drop. What a
// column means, what the figures count and how a board loads and stores belong to the board.

#include "supervision/ShownRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class SlotBoard {
  public:
    static constexpr int kColumns = 6;
    // VonList of a drag that started in the teacher list.
    static constexpr int kFromTeacherList = -10;

    // One time row of a column: the hidden key and the shown "Lhr" hold the same teacher code
    // (empty for a free slot); busy is the bold time cell of the chosen teacher; stored is the
    // stored supervision the slot showed when it was loaded, the only one its save may delete.
    struct Slot {
        QString key;
        QString time;
        QString teacher;
        bool busy = false;
        supervision::ShownRow stored;
        bool operator==(const Slot&) const = default;
    };
    struct Column {
        QString label;  // the area or the day; empty for a column that shows none
        bool shown = true;
        QList<Slot> rows;
    };
    struct TeacherRow {
        QString code;
        QString figure;  // the figure that assignments move; empty for none at opening
        QString fixed;   // a figure that only shows (the preparation-room board's exam minutes)
    };

    virtual ~SlotBoard() = default;

    // Where the last drag started (a column 0 to 5, or kFromTeacherList) and its row.
    int VonList = 0;
    int Zeile = 0;
    // The teacher whose busy marks were last read (empty: none): the list's choice, which the
    // window shows again when a newer choice could not be read.
    QString chosenTeacher;

    std::array<Column, kColumns> columns;
    QList<TeacherRow> teachers;

    // One supervision in the load figure.
    qint64 step() const { return step_; }

    // Empties the teacher cells of all columns; they then show no stored supervision.
    void clearCells();
    // Removes the busy marks.
    void DatenLoesch1();

    // A row takes a teacher when it is free and has a time; boards add their own conditions.
    virtual bool takesTeacher(int column, int row) const;

    // A click on a row with the teacher-list row chosen (-1: none). True when it assigned.
    bool click(int column, int row, int teacherRow);
    // What a drag carries and where it started.
    QStringList dragFromTeacherList(int row);
    QStringList dragFromColumn(int column, const QList<int>& selectedRows);
    // A drop of the carried texts on a row of a column (-1: no row). True when it changed
    // something; a move empties the source row (VonList, Zeile), which the window deselects.
    bool dropOnColumn(int column, int row, const QStringList& texts);
    // A drop on the teacher list: a supervision dragged back goes, and its teacher's figure
    // falls one step (below 0 too). True when a row was emptied.
    bool dropOnTeacherList();

  protected:
    // A double booking found by a save: its message (the boards differ in the blanks after
    // "Zeit:") and the slot that is emptied once the save has committed. Nothing is shown for
    // a save that rolls back.
    struct Refusal {
        int column = 0;
        int row = 0;
        QString message;
    };
    static Refusal refusal(int column, int row, const Slot& slot, const QString& day,
                           const QString& blanks);
    // What a save did: the double bookings it refused and the rows it inserted, by slot.
    struct Saved {
        struct Placed {
            int column = 0;
            int row = 0;
            qint64 id = 0;
        };
        QList<Refusal> refused;
        QList<Placed> placed;
    };
    // Whether a slot holds something else than the stored supervision it showed: only then
    // does a save delete that supervision and store the slot anew.
    static bool changed(const Slot& slot) { return slot.teacher != slot.stored.text; }
    // The supervisions a save deletes: those the columns showed and no longer hold; a column
    // whose room is gone (`left`) keeps what it showed.
    supervision::ShownRows shownRows(const std::array<bool, kColumns>& left = {}) const;
    // After the commit: a changed slot shows what it stored (or nothing); each refusal's
    // message, and its slot emptied.
    void settle(const Saved& saved);
    // Every column gets one free row per time.
    void buildRows(const QStringList& times);
    void addToFigure(int teacherRow, qint64 delta);

    qint64 step_ = 0;
    // Stored supervisions a slot showed and gave up for another stored one it shows now: the
    // next save deletes them as if their slot had been emptied.
    QList<supervision::ShownRow> released_;
};
