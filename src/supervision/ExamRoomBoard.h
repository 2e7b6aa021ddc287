#pragma once

// The state and the engine of the exam-room supervision board (`schrPrfAufs`): the teacher
// list with its supervision counts, twelve room columns of the shown written exam day (a room
// heading, a school-management field and one slot per supervision time), and the operations
// that load, edit and save them. The window shows this state and forwards its handlers here.
//
// Edits change only this state; the database is written only by the save of the shown day, on
// the save button and before every change of the day or of the room page. What the board holds
// always comes from a load that succeeded: a board whose opening read fails does not open, and a
// change saves and loads in one unit of work, so that a failure leaves the board as it was.

#include "shell/Database.h"
#include "supervision/ShownRows.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace supervision {

class BoardRooms;

// One supervision time of a room column. code is the hidden teacher cell (what a drag
// carries), shown the visible "Lhr" cell (what the save stores); both hold the same code
// except after a refusal by the save, which empties shown only. stored is the supervision the
// slot showed when it was loaded, the only one its save may delete.
struct Slot {
    QString time;
    QString code;
    QString shown;
    bool busy = false;  // the selected teacher is otherwise occupied at this time
    bool selected = false;
    ShownRow stored;
};

struct RoomColumn {
    QString room;  // empty: the column has no room and is hidden
    bool visible = true;
    QColor heading = QColor(0, 0, 255);
    QString management;  // the school-management field
    ShownRow duty;       // the management duty it showed when it was loaded
    QList<Slot> slotRows;
    // The course-teacher supervisions its saves booked since the day was loaded; they show
    // only once the day is loaded again.
    struct Booked {
        ShownRow row;
        QString time;
    };
    QList<Booked> booked;
};

struct TeacherRow {
    QString code;
    QString count;  // "Anz.": empty for none
};

// The colours of a loaded room heading and of a busy slot's texts.
inline const QColor kExamsHeading(0, 120, 40);
inline const QColor kBusyText(255, 102, 102);

class ExamRoomBoard {
  public:
    static constexpr int kColumns = 12;
    static constexpr qint64 kFromTeachers = -10;

    qint64 raumwahl = 0;  // the room page shown, 1 or 2
    qint64 VonList = 0;   // drag source: kFromTeachers, or a room column 0 to 11
    qint64 Zeile = 0;     // the row of that list
    QString letztdat;     // the shown day
    QStringList rooms;    // the written-exam rooms as read at opening; the pages come from it
    std::array<RoomColumn, kColumns> columns;
    QList<TeacherRow> teachers;
    int selectedTeacher = -1;

    // ------------------------------------------------------------ opening

    // Opens the board in one read: every teacher of the master data in stored order with his
    // number of written-area and exam-room supervisions in the current year group, one slot per
    // non-empty supervision time in every column, the year group's written-exam rooms (read
    // anew into the shared state) labelling page 1 with the columns without a room hidden, and
    // the first of the days loaded. False after a failed read, reported once: the window then
    // does not open.
    [[nodiscard]] bool open(const QStringList& times, const QStringList& days);
    // Whether the page buttons are shown: only with more rooms than columns.
    bool pagesShown() const { return rooms.size() > kColumns; }
    // The day popup's entries: the written exam days that read as a date, as day texts.
    static QStringList dayEntries(const QStringList& days);

    // ------------------------------------------------------------ day and page

    // The day popup's change: the shown day is saved and the new one loaded in one unit of work,
    // and only then shown. False when that unit rolled back: nothing changed then.
    [[nodiscard]] bool changeDay(const QString& day);
    // The page buttons: page 1 or 2, saved and loaded as for a day change. False when the page
    // is already shown or the unit rolled back (nothing changed then).
    [[nodiscard]] bool turnTo(qint64 page);

    // Writes the shown day as the columns hold it: a stored supervision or management duty goes
    // (or changes) only when the cell that showed it holds something else now; what no cell
    // showed stays. A slot whose teacher already has a block at its time is refused and, once
    // the save has committed, reported and emptied. A course-teacher supervision booked since
    // the load goes when a teacher is put at its time, as the booking is made only for a room
    // without a supervision then. False after a rollback (reported once): the columns stay as
    // they were. A room the settings removed meanwhile keeps what it has (supervisions and
    // management duty alike): the user is told once and the board shows its rooms as stored
    // now (page 1 when no second page is left).
    [[nodiscard]] bool DatenSpeichern();
    // Empties every teacher cell and management field.
    void DatenLoesch();
    // Switches every busy mark off.
    void DatenLoesch1();

    // ------------------------------------------------------------ the teacher list

    // The selection changed (to row, -1 for none): the busy marks of that teacher on day.
    // False after a failed read (reported once): the marks and selectedTeacher stay as they were.
    [[nodiscard]] bool teacherChanged(int row, const QString& day);
    // A drag from the teacher list: the selected teacher's code, recorded as the source.
    QStringList teacherDragRow();
    // Texts dropped on the teacher list: a slot dragged back is emptied and its teacher's
    // count lowered. True when the board changed.
    bool dropOnTeachers(const QStringList& texts);

    // ------------------------------------------------------------ the room columns

    // A drag from a room column: the hidden codes of its selected slotRows, the last one
    // recorded as the source; nothing when none of them holds a code.
    QStringList slotDragRows(int column);
    // Texts dropped on row of a column. True when the board changed.
    bool dropOnSlot(int column, int row, const QStringList& texts);
    // A click on row of a column: assigns the selected teacher to a free slot. True when the
    // board changed.
    bool clickSlot(int column, int row);
    // What a drop on a school-management field makes its text: the first text, or nothing.
    [[nodiscard]] static std::optional<QString> dropOnField(const QStringList& texts);

    // The clash message of a refused slot.
    static QString clashMessage(const QString& teacher, const QString& day, const QString& time);

    // A slot that a save refused: its place and its message.
    struct Refusal {
        int column = 0;
        int row = 0;
        QString message;
    };
    // What a save stored: the slots it refused, the rows it inserted for slots, the management
    // duties it wrote and the course-teacher supervisions booked and not yet shown, by column.
    struct Saved {
        struct Placed {
            int column = 0;
            int row = 0;
            ShownRow stored;
        };
        QList<Refusal> refused;
        QList<Placed> placed;
        QHash<int, qint64> duties;
        QHash<int, QList<RoomColumn::Booked>> booked;
    };

  private:
    // What the load of a day reads.
    struct Day {
        struct Block {
            qint64 id = 0;
            QString teacher;
            double time = 0;
        };
        bool hasTimes = true;  // the year group has supervision times
        QHash<QString, QList<Block>> blocksOfRoom;
        QSet<QString> examRooms;
        QHash<QString, ShownRow> dutyOfRoom;
    };
    [[nodiscard]] static std::optional<QList<TeacherRow>> readTeachers();
    void createRows(const QStringList& times);
    // The day's supervisions, exam rooms and management duties; nothing after a failed read.
    [[nodiscard]] static std::optional<Day> readDay(const QString& shownDay);
    // Fills the cleared columns with the day read for letztdat.
    void Dateneintrag(const Day& day);
    // Stores the shown day inside the open unit; nothing of a room that is gone.
    Saved store(db::UnitOfWork& unit, const BoardRooms& now) const;
    // Saves the shown day and, with a day given (or after a room was removed, for the shown
    // day), loads that day in the same unit on page `page`, only then shown. False when the
    // unit rolled back: nothing changed then.
    [[nodiscard]] bool saveThenShow(const std::optional<QString>& day, qint64 page);
    // After the commit: the cells show what is stored now; each refusal's message, and its
    // cell emptied.
    void settle(const Saved& saved);
    void relabel();
    void raiseCount(int teacherRow);
    void lowerCount(const QString& code);
    void emptySource();
};

}  // namespace supervision
