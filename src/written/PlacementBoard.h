#pragma once

// The state and the engine of the written placement board (`SetzeSchrftl`): the course list
// with its two row marks, twelve room columns of the shown day and room page, the drag state,
// and the operations that fill, test, move and store them. The board window shows this state
// and forwards its handlers here.
//
// Drops change only this state; the database is written by DatenSpeichern alone. Every read
// replaces what the board holds only when it succeeded. A day, page or filter change stores the
// shown day and reads the new one in one unit of work; when either fails, nothing is stored and
// the board is put back as it was: it never holds rows it did not read, so a save never stores
// a board emptied by a failed read.

#include "shell/RowIdentity.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace written {

// One row of the course list or of a room column: 0 course key, 1 "Kurs", 2 "Lhr", 3 "Sch.".
using Cells = std::array<QString, 4>;

// A row of the board's course list as shown, with its marks; its read filters and carries the
// board's row identity, so it is no globalsModule::CourseRow.
struct BoardCourse {
    Cells cells;
    bool bold = false;    // unplaced: column 1 bold
    bool italic = false;  // clash: column 3 italic

    // Only an unplaced course without a clash can be dragged.
    bool free() const { return bold && !italic; }
    QColor colour() const;
};

struct BoardColumn {
    QString room;      // the room label: the only link between the column and its room
    QString capacity;  // the capacity label, "(30)"
    QList<Cells> rows;
    qint64 occupancy = 0;
    bool visible = true;

    bool overCapacity() const;
    QColor occupancyColour() const;
};

// The whole number between the parentheses of a capacity label ("(120)" gives 120); 0 for an
// empty label.
qint64 capacityOf(const QString& label);

// The day popup's entries: the exam days that read as dates, in the list's order, as day texts.
QStringList dayEntries(const QStringList& days);
// The filter popup's entries for a lower-secondary year group or another.
QStringList filterEntries(bool seki);

// The courses among courses that share an examinee (a student of the year group with both among
// KursNummer1 to KursNummer3) with a course of placed; a placed course with an examinee shares
// with itself. One read of the year group's students; nothing after a failed read (reported
// once).
[[nodiscard]] std::optional<QSet<qint64>> clashingCourses(const QSet<qint64>& placed);

class PlacementBoard {
  public:
    static constexpr int kColumns = 12;
    static constexpr int kMaxRooms = 24;
    static constexpr qint64 kFromList = -10;

    // The drag state: set together when a drag starts, read by the drops.
    QString SchuelZahl;
    QString Lehrer;
    QString Kurs;
    qint64 VonList = 0;
    qint64 Zeile = 0;
    QString letztdat;     // the shown day, as last loaded into the room columns
    qint64 raumwahl = 1;  // room page: 1 the first twelve rooms, 2 the last twelve

    QList<BoardCourse> courses;  // ListBox1
    int selectedCourse = -1;
    std::array<BoardColumn, kColumns> columns;  // RaumList, Raum, kapaz, belegung
    int filter = -1;                            // KursPopup's choice; -1 lists like "alle"
    // The rooms read at the opening, {code, capacity}; the pages come from these.
    QList<std::array<QString, 2>> rooms;

    // Reads the year group's written-exam rooms in room-number order (at most 24) into rooms,
    // reume (rows 0 to n - 1) and sRaumAnz (n - 1), and labels page 1; columns without a room
    // hide. False after a failed read (reported once; nothing changed).
    [[nodiscard]] bool loadRooms();
    // The room and capacity labels of the page in raumwahl.
    void relabel();
    // Whether the page buttons show: more than twelve rooms.
    bool paged() const { return rooms.size() > kColumns; }

    // Empties the twelve room columns; labels stay.
    void DatenLoesch();
    // Fills each column with the courses of the day placed in its room and sets the
    // occupancy; an empty day empties them. False after a failed read (reported once; the
    // columns stay).
    [[nodiscard]] bool KursUpdate(const QString& day);
    // Stores the shown day in one unit of work: every course in a column gets the day and that
    // room, and the courses the board had in the labelled rooms on the day and no longer shows
    // there lose day and room. It clears only what it had: a course it never showed there
    // stays. A course another window placed in these rooms on the day, or moved or took off
    // since the board read it, and one whose number now names another course (merged away,
    // and the number given to a split-off course) are left as stored; the board then says so
    // once and reads the list and the day again. False after a rollback (reported once); true
    // when there was nothing to store.
    [[nodiscard]] bool DatenSpeichern();
    // Whether a store read the board again since the last call: the window then shows the
    // list and the columns anew.
    bool takeReread() { return std::exchange(reread_, false); }
    // Fills the course list for the filter with its marks. False after a failed read
    // (reported once; the list stays as it was).
    [[nodiscard]] bool KursEintrag();
    // Marks every course-list row that shares an examinee with a course in the columns. False
    // after a failed read (reported once; the marks stay).
    [[nodiscard]] bool PruefKurse();
    // The course keys standing in the twelve columns.
    QSet<qint64> placedKeys() const;

    // The window's handlers.
    // The opening: the course list under the filter "alle", the rooms, and the first day (a
    // popup text; none when empty) with its clash marks, in one read. False after a failed
    // read (reported once): the board has nothing to show. Without a room it shows
    // "Es sind keine Räume definiert.".
    [[nodiscard]] bool open(const QString& firstDay);
    // A new filter: stores the shown day, refills and tests the list. False when the store or
    // the refill failed: nothing is stored, the filter and the list stay as they were.
    [[nodiscard]] bool changeFilter(int index);
    // A new day: stores the shown one, shows the new one. False when the store failed or the
    // new day could not be read: nothing is stored, the shown day and the columns stay.
    [[nodiscard]] bool changeDay(const QString& popupText);
    // The page buttons: page 2 from page 1 and back; false when nothing changed (the store
    // failed or the other page could not be read: nothing is stored).
    [[nodiscard]] bool pageTo(qint64 page);

    // A drag from the course list's row: its key when the row is free, else nothing.
    QStringList listDragRow(int row);
    // A drag from row of column: its key.
    QStringList columnDragRow(int column, int row);
    // Drops of keys dragged from source (kFromList or a column) onto a column or the list.
    // A drop whose source is not the one the last drag started on does nothing.
    void dropOnColumn(int column, qint64 source, const QStringList& texts);
    void dropOnList(qint64 source, const QStringList& texts);

  private:
    // Where a course is stored: its day and room (empty when it is not placed).
    struct Placement {
        QString day, room;
        bool operator==(const Placement&) const = default;
    };
    // What the board read of a course it shows: what identified it, and where it stood.
    struct Known {
        db::Identity identity;
        Placement placement;
    };
    // What a store did: the courses it placed or took off, where they stand now, and how many
    // it left as stored because their number now names another course or because another
    // window changed the day meanwhile.
    struct Stored {
        QHash<qint64, Placement> placed;
        qsizetype replaced = 0;
        bool dayChanged = false;
    };
    // What a store and read replaces, to be put back when either fails.
    struct Shown {
        std::array<BoardColumn, kColumns> columns;
        QList<BoardCourse> courses;
        QString day;
        qint64 page;
        int filter;
        QSet<qint64> clashes;
        QHash<qint64, Known> known;
    };
    Shown keep() const;
    void putBack(Shown&& shown);

    void addOccupancy(int column, qint64 change);
    // Stores the shown day and runs read (which changes what the board shows) in one unit of
    // work; when either fails the board is put back as it was.
    [[nodiscard]] bool storeAndRead(const std::function<bool()>& read);
    // The statements of DatenSpeichern, in the caller's unit or one of their own: what it
    // stored, or nothing after a rollback. The board takes it over with remember() once the
    // statements are part of the unit that commits (a rollback puts the board back).
    [[nodiscard]] std::optional<Stored> store();
    // Its steps, beside it.
    class DayStore;
    void remember(const Stored& done);
    // After a store that left courses as stored: says so once and reads the list and the shown
    // day again (a failed read keeps what the board shows).
    void showStored(const Stored& done, const QString& day);

    QSet<qint64> lastClashes_;  // the clashing keys KursEintrag found last
    // What the board read of each course it shows, or stored itself; a course in a column
    // keeps what it was read with until the columns are read again.
    QHash<qint64, Known> known_;
    bool reread_ = false;
};

}  // namespace written
