#pragma once

// What the teacher-block window shows and stores: the day columns of one side (oral days over
// the day grid, or written days over the supervision times), a teacher's exam counts and
// teacher blocks marked in those columns, and his manual blocks ('S') of one day.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace TeacherBlocks {

// The window shows at most this many day columns.
constexpr int kColumns = 10;

// The days and slot times of one side, as the window took them when it was created.
struct Side {
    bool oral = true;
    QStringList days;   // the side's whole exam day list
    QStringList times;  // one slot row per entry
};

// The side the shared state names now: oral the oral days over the day grid (entries 0 to
// mZeitenAnz), written the written days over every supervision time.
Side currentSide(bool oral);

// The date labels of the ten columns: the non-empty days among the first ten entries, each
// at its own position; shown is how many there are. Columns from shown on are hidden.
struct Labels {
    QStringList texts = QStringList(kColumns);
    int shown = 0;
};
Labels columnLabels(const QStringList& days);

// The number of non-empty entries of the whole day list (days beyond the tenth included).
qint64 dayCount(const QStringList& days);

// The day text of a column label: the date in the fixed form, or the label unchanged when it
// reads as no date.
QString dayOfLabel(const QString& label);

struct Teacher {
    QString name;
    QString code;
};
// Every teacher of the master data, in stored order; nothing after a failed read (reported
// once, or by the unit the read joins).
[[nodiscard]] std::optional<QList<Teacher>> readTeachers();

// How many exam records of the year group name the teacher as examiner, co-examiner and chair,
// as the count fields show them: the number, or empty for none.
struct Counts {
    QString ref;
    QString korref;
    QString vors;
};

// The marks of one slot row: a manual block selects it, an exam duty on the oral side makes
// it italic, any other block bold. Marks add up. manual holds the rowids of the manual blocks
// that select it: the only blocks "sperren" may delete there.
struct Mark {
    bool selected = false;
    bool italic = false;
    bool bold = false;
    QList<qint64> manual;
    bool operator==(const Mark&) const = default;
};
// marks[column][row] for the ten columns and the side's rows.
using Marks = QList<QList<Mark>>;

// What choosing a teacher shows: on the oral side his exam counts in the year group, and on
// either side his blocks of the year group marked in the columns, in one read. A block whose day
// is no readable day among the first ten, or whose time reads as no row's time, is left out.
// Nothing after a failed read (reported once): the window keeps what it showed.
struct TeacherView {
    Counts counts;
    Marks marks;
};
[[nodiscard]] std::optional<TeacherView> teacherView(const Side& side, const QString& yearGroup,
                                                     const QString& teacher);

// Why "sperren" cannot store anything, or empty.
QString refusal(const QString& teacher);

// One slot row of a day column as "sperren" stores it: its time text, whether it is selected,
// and the manual blocks the column showed there (Mark::manual).
struct ManualSlot {
    QString time;
    bool selected = false;
    QList<qint64> shown;
};

// Stores a day column's selection as the teacher's manual blocks of the day: a selected row
// keeps the blocks it showed, or gets one under the year group when it showed none; the blocks
// of a row no longer selected go. Blocks the column did not show (another year group's, a time
// off the grid) stay. A new block at a time at which the teacher holds a block of any kind in
// any year group is left out, and reported ("Überschneidung: ...") once the unit has
// committed. One unit of work: the first failed statement rolls everything back and is
// reported once, and then nothing else is. The manual blocks each row shows after the commit
// (for the next "sperren"), or nothing after a rollback; either way the window keeps the
// selection the user made.
[[nodiscard]] std::optional<QList<QList<qint64>>> storeManualBlocks(const QString& yearGroup,
                                                                    const QString& teacher,
                                                                    const QString& day,
                                                                    const QList<ManualSlot>& rows);

}  // namespace TeacherBlocks
