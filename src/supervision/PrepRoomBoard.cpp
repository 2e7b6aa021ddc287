/*
 * Loads the stored 'v' blocks of one room into a paged grid of day columns and time rows, and
 * writes changed cells back. Opening reads the teachers and the first room before it fills any
 * state. Changing the room, paging and saving share one routine, which stores the shown cells,
 * reads what comes next in the same unit of work, commits, and only then touches the columns.
 * RaumAlt and zelerTag say which room and first day the cells belong to, so they may change only
 * once those cells are stored. A slot remembers the row it showed, so that a save can leave
 * unchanged ones alone.
 */
#include "supervision/PrepRoomBoard.h"

#include "shell/BoundValues.h"
#include "shell/globalsModule.h"
#include "supervision/BoardRooms.h"
#include "supervision/TeacherBlocks.h"

#include <QHash>
#include <QSet>

using globalsModule::g;

namespace {

// One text key for set and hash lookups; the line breaks keep neighbouring parts from running
// together. The save passes the teacher, while chooseTeacher leaves him empty because its hash
// holds one teacher only.
QString teacherDayTime(const QString& teacher, const QString& day, const QString& time) {
    return teacher + QLatin1Char('\n') + day + QLatin1Char('\n') + time;
}

}  // namespace

std::optional<QList<SlotBoard::TeacherRow>> PrepRoomBoard::readTeachers() const {
    QList<TeacherRow> rows;
    QHash<QString, std::pair<qint64, qint64>> counts;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q = read.select(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid"));
    while (q.next()) rows.append({q.text(QStringLiteral("LehrerKuerzel")), {}, {}});
    db::Query c = read.select(
        QStringLiteral("SELECT LehrerKuerzel, SUM(CASE WHEN Art = 'P' THEN 1 ELSE 0 END) AS p, "
                       "SUM(CASE WHEN Art IN ('am', 'v') THEN 1 ELSE 0 END) AS a "
                       "FROM SperrungLehrer WHERE Jahrgang = ? GROUP BY LehrerKuerzel"),
        {g.Jhrg});
    while (c.next())
        counts.insert(c.text(QStringLiteral("LehrerKuerzel")),
                      {c.integer(QStringLiteral("p")), c.integer(QStringLiteral("a"))});
    if (!read.commit()) return std::nullopt;
    // Blocks become minutes by the grid step: 3 blocks at a step of 20 give "60". No blocks give
    // an empty text, not "0".
    const auto minutes = [](qint64 count) {
        return count > 0 ? QString::number(count * g.Raster) : QString();
    };
    for (TeacherRow& row : rows) {
        // A teacher without blocks has no entry in counts; the default pair of zeros then leaves
        // both figures empty.
        const auto [exam, supervision] = counts.value(row.code);
        row.fixed = minutes(exam);
        row.figure = minutes(supervision);
    }
    return rows;
}

bool PrepRoomBoard::open() {
    QStringList roomList;
    for (const QString& room : g.vRaum)
        if (!room.isEmpty()) roomList << room;
    const QString first = roomList.value(0);
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto teacherRows = readTeachers();
    const auto stored = teacherRows ? readRoom(first) : std::nullopt;
    // A failed teacher read leaves stored empty too, so this one test covers both reads. Nothing
    // of the board has been set up to here.
    if (!read.commit() || !stored) return false;

    step_ = g.Raster;
    teachers = *teacherRows;
    zelerTag = 0;
    days = g.mTage;
    g.mTageAnz = days.size();
    rooms = roomList;
    buildRows(TeacherBlocks::currentSide(true).times);
    setLabels();
    // With 4 days, columns 0 to 3 show and the rest stay hidden. With paging every column stays
    // visible, even on a last page that has fewer days than columns.
    for (int i = 0; i < kColumns; ++i) columns[size_t(i)].shown = pagingShown() || i < days.size();
    RaumAlt = first;
    ZeitEintrag(*stored);
    return true;
}

void PrepRoomBoard::setLabels() {
    // Past the end of the day list value() gives an empty text. With 8 days and zelerTag 6,
    // columns 0 and 1 get a day and the others an empty label, which keeps them from being filled
    // or taking a teacher.
    for (int i = 0; i < kColumns; ++i) columns[size_t(i)].label = days.value(zelerTag + i);
}

bool PrepRoomBoard::saveThenShow(const std::optional<QString>& room, int firstDay) {
    db::UnitOfWork unit(g.PruefungDB);
    // A room the settings removed meanwhile keeps nothing: the board then shows the rooms as
    // stored now, on the chosen room while it is still there.
    const supervision::BoardRooms now(unit, QStringLiteral("v"), {RaumAlt});
    const Saved saved = now.anyRemoved() ? Saved{} : store(unit);
    QStringList roomList;
    for (const QString& r : now.rooms())
        if (!r.isEmpty()) roomList << r;
    std::optional<QString> shown = room;
    // After a removal something must be shown even if the caller only wanted to save: the
    // requested room if it still exists, else the first one, or an empty name when no room is
    // left.
    if (now.anyRemoved() && !(room && roomList.contains(*room))) shown = roomList.value(0);
    // Runs after store, so that the read sees the rows just written. With no room to load, an
    // empty list stands in, which leaves a missing value to mean a failed read.
    const auto stored = shown ? readRoom(*shown) : std::optional(QList<Stored>());
    if (!unit.commit() || !stored) return false;
    now.settle();
    // The saved positions are column and row indexes of the page just stored, so they must be
    // applied before the labels and cells are replaced below.
    settle(saved);
    if (!shown) return true;
    if (now.anyRemoved()) rooms = roomList;
    RaumAlt = *shown;
    zelerTag = firstDay;
    setLabels();
    AufsLoesch();
    ZeitEintrag(*stored);
    return true;
}

bool PrepRoomBoard::changeRoom(const QString& popupText) {
    return saveThenShow(popupText, zelerTag);
}

bool PrepRoomBoard::pageBack() {
    // On the first page this stays at 0, but still saves and loads the room again.
    return saveThenShow(RaumAlt, std::max(zelerTag - kColumns, 0));
}

bool PrepRoomBoard::pageForward() {
    // On the last page there is nothing to turn to, so this only saves. With 8 days and six
    // columns, 0 + 6 is below 8 and turns to 6; from there 6 + 6 is not.
    if (zelerTag + kColumns >= days.size()) return AufsSpeichern();
    return saveThenShow(RaumAlt, zelerTag + kColumns);
}

bool PrepRoomBoard::AufsSpeichern() {
    // Without a room there is nothing the columns could be stored under.
    if (RaumAlt.isEmpty()) return true;
    return saveThenShow(std::nullopt, zelerTag);
}

void PrepRoomBoard::AufsLoesch() {
    ++clearings;
    clearCells();
    DatenLoesch1();
}

bool PrepRoomBoard::takesTeacher(int column, int row) const {
    return !RaumAlt.isEmpty() && column >= 0 && column < kColumns &&
           !columns[size_t(column)].label.isEmpty() && SlotBoard::takesTeacher(column, row);
}

SlotBoard::Saved PrepRoomBoard::store(db::UnitOfWork& unit) const {
    // Without a room there is nothing the columns could be stored under.
    if (RaumAlt.isEmpty()) return {};

    // Only the supervisions the columns showed and no longer hold go; what no column showed
    // (a second teacher in a slot, a time off the grid) stays.
    shownRows().remove(unit, QStringLiteral("v"));

    // The year group's blocks left on the shown days, as the clash test counts them.
    QStringList shownDays;
    for (const Column& column : columns) shownDays << column.label;
    QSet<QString> taken;
    // Read after the removal above, so that a supervision just given up no longer blocks its
    // teacher. Blocks of any kind and room count, but only when day and start time match as texts.
    db::Query q = unit.select(QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit "
                                             "FROM SperrungLehrer WHERE Jahrgang = ? AND Tag IN ") +
                                  db::boundList(),
                              {g.Jhrg, db::listValue(shownDays)});
    while (unit.next(q))
        taken.insert(teacherDayTime(q.text(QStringLiteral("LehrerKuerzel")),
                                    q.text(QStringLiteral("Tag")),
                                    q.text(QStringLiteral("vonZeit"))));

    // Fetched once and then counted up here for each insert. Starting at 41 with three new slots,
    // the second of them refused, the rows get 41 and 42.
    qint64 number =
        unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    db::Query insert = unit.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer "
                       "(SperrNummer, LehrerKuerzel, Jahrgang, Jahr, Tag, vonZeit, Raum, Art) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'v')"));
    Saved saved;
    for (int i = 0; i < kColumns && unit.ok(); ++i) {
        const Column& column = columns[size_t(i)];
        const QString day = column.label;
        for (int r = 0; r < column.rows.size() && unit.ok(); ++r) {
            const Slot& slot = column.rows[r];
            // An unchanged slot keeps its stored supervision as it is.
            if (!changed(slot) || slot.teacher.isEmpty()) continue;
            const QString key = teacherDayTime(slot.teacher, day, slot.time);
            if (taken.contains(key)) {
                saved.refused.append(refusal(i, r, slot, day, QStringLiteral(" ")));
                continue;
            }
            insert.reset();
            insert.bindAll({number, slot.teacher, g.Jhrg, g.Jahr, day, slot.time, RaumAlt});
            // A failed insert ends both loops through unit.ok(). The entry still appended to
            // placed does no harm, because saveThenShow applies it only after a successful commit.
            if (!insert.exec()) unit.fail();
            saved.placed.append({i, r, unit.lastInsertRowId()});
            // The new row counts at once, so the same teacher in a second slot of that day and
            // time is refused within this save.
            taken.insert(key);
            ++number;
        }
    }
    return saved;
}

// The rowid order matters to ZeitEintrag, where a later row replaces an earlier one in the same
// slot.
std::optional<QList<PrepRoomBoard::Stored>> PrepRoomBoard::readRoom(const QString& room) {
    if (room.isEmpty()) return QList<Stored>();
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT rowid AS id, LehrerKuerzel, Tag, vonZeit FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Jahr = ? AND Art = 'v' AND Raum = ? ORDER BY rowid"),
        {g.Jhrg, g.Jahr, room}, [](const db::Query& q) {
            return Stored{q.integer(QStringLiteral("id")), q.text(QStringLiteral("LehrerKuerzel")),
                          q.text(QStringLiteral("Tag")), q.text(QStringLiteral("vonZeit"))};
        });
}

// If rows 12 and 15 share a day and time, the slot ends up with the teacher and id of 15. Row 12
// is then shown nowhere, so a save does not delete it. Rows of days on other pages match no label
// and are skipped.
void PrepRoomBoard::ZeitEintrag(const QList<Stored>& stored) {
    for (const Stored& s : stored) {
        // The first column of that day and its first row of that time.
        for (Column& column : columns) {
            if (column.label.isEmpty() || column.label != s.day) continue;
            for (Slot& slot : column.rows)
                if (slot.time == s.time) {
                    slot.key = slot.teacher = s.teacher;
                    slot.stored = {s.id, s.teacher};
                    break;
                }
            break;
        }
    }
}

// Both reads finish before any state changes, so a failure leaves the old choice and marks in
// place. Without a teacher, a room or a labelled column nothing is read, and the old marks are
// just cleared.
bool PrepRoomBoard::chooseTeacher(const QString& teacher, const QString& room) {
    QStringList shownDays;
    for (const Column& column : columns)
        if (!column.label.isEmpty()) shownDays << column.label;
    QList<std::pair<QString, QString>> busy;
    QHash<QString, qint64> own;  // day and time: his last supervision there
    if (!teacher.isEmpty() && !room.isEmpty() && !shownDays.isEmpty()) {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        // Not limited to the year group, so his blocks in other year groups mark him busy too.
        // IFNULL keeps blocks without a kind in the result, as a plain comparison with NULL would
        // drop them.
        db::Query b = read.select(QStringLiteral("SELECT Tag, vonZeit FROM SperrungLehrer WHERE "
                                                 "LehrerKuerzel = ? AND IFNULL(Art, '') <> 'v' "
                                                 "AND Tag IN ") +
                                      db::boundList(),
                                  {teacher, db::listValue(shownDays)});
        while (b.next())
            busy.append({b.text(QStringLiteral("Tag")), b.text(QStringLiteral("vonZeit"))});
        // His supervisions of the room as loading reads them: of the year group and its exam
        // year.
        db::Query s = read.select(
            QStringLiteral("SELECT rowid AS id, Tag, vonZeit FROM SperrungLehrer WHERE "
                           "LehrerKuerzel = ? AND Raum = ? AND Art = 'v' AND Jahrgang = ? AND "
                           "Jahr = ? ORDER BY rowid"),
            {teacher, room, g.Jhrg, g.Jahr});
        while (s.next())
            own.insert(teacherDayTime({}, s.text(QStringLiteral("Tag")),
                                      s.text(QStringLiteral("vonZeit"))),
                       s.integer(QStringLiteral("id")));
        if (!read.commit()) return false;
    }

    chosenTeacher = teacher;
    DatenLoesch1();
    for (Column& column : columns) {
        if (column.label.isEmpty()) continue;
        for (Slot& slot : column.rows) {
            const auto it = own.constFind(teacherDayTime({}, column.label, slot.time));
            // Only an empty slot is filled; one that holds another teacher keeps him.
            if (it != own.constEnd() && slot.teacher.isEmpty()) {
                slot.key = slot.teacher = teacher;
                // The slot shows that stored supervision now; what it showed before goes with
                // the next save, as if emptied. A supervision of another room than the one
                // stored under is stored anew.
                if (room == RaumAlt && slot.stored.id != *it) {
                    // Say the slot showed row 12, was emptied, and the chosen teacher has row 15
                    // there: 12 moves to released_ and the slot now stands for 15. If his row is
                    // the one the slot already remembers, putting him back simply undoes the
                    // emptying.
                    if (slot.stored.id != 0) released_.append(slot.stored);
                    slot.stored = {*it, teacher};
                }
            }
            if (busy.contains({column.label, slot.time})) slot.busy = true;
        }
    }
    return true;
}
