#include "supervision/ExamRoomBoard.h"

#include "scheduling/DatumZeit.h"
#include "shell/CourseRows.h"
#include "shell/CourseTeacher.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "supervision/BoardRooms.h"
#include "supervision/TeacherBlocks.h"

#include <QHash>

using globalsModule::g;

namespace supervision {

namespace {

// The day as the database stores it: the day text of a date, any other text unchanged.
QString storedDay(const QString& text) {
    const QDate day = DatumZeit::readDay(text);
    return day.isValid() ? DatumZeit::dayText(day) : text;
}

// A teacher and a time (or a room and a time) as one key; equality as the database compares.
QString key(const QString& a, const QString& b) {
    return a + QChar(0x1F) + b;
}

// The count a teacher-list cell reads as: its leading number, 0 when empty.
qint64 countOf(const QString& cell) {
    return qint64(DatumZeit::hhmmValue(cell));
}

// ---------------------------------------------------------------- one save of the shown day

using Refusal = ExamRoomBoard::Refusal;
using Saved = ExamRoomBoard::Saved;

// The steps of saving the shown day inside one unit of work, in the order the save takes them.
// It reads the board's columns and writes only to the database; what the board shows changes
// after the commit.
class DaySave {
  public:
    DaySave(db::UnitOfWork& unit, const QString& day, Saved& saved)
        : unit_(unit), day_(day), saved_(saved) {}

    // Only the supervisions the columns showed and no longer hold go; what no column showed
    // (a second teacher at one time, a time off the list, a course-teacher supervision at a
    // time off the list) stays.
    void deleteShown(const ShownRows& shown) { shown.remove(unit_, QStringLiteral("ap")); }

    // The year group's blocks left on the day count as taken at their teacher and time; its
    // exam-room supervisions left are the rooms' supervisions at their times.
    void readTakenTimes() {
        db::Query q = unit_.select(
            QStringLiteral("SELECT LehrerKuerzel, vonZeit, Raum, Art FROM SperrungLehrer "
                           "WHERE Jahrgang = ? AND Tag = ?"),
            {g.Jhrg, day_});
        while (unit_.next(q)) {
            const QString time = q.text(QStringLiteral("vonZeit"));
            ++taken_[key(q.text(QStringLiteral("LehrerKuerzel")), time)];
            if (q.text(QStringLiteral("Art")) == QLatin1String("ap"))
                supervised_.insert(key(q.text(QStringLiteral("Raum")), time));
        }
    }

    // The courses written on the day, by room, for the course-teacher supervisions.
    // A failed read is the unit's: it stops the save.
    void readCourses() {
        const auto courses = globalsModule::readCourseRows(QStringLiteral(" AND Tag = ?"), {day_});
        if (!courses) return;
        for (const globalsModule::CourseRow& c : *courses) coursesOfRoom_[c.room].append(c);
    }

    void prepareInserts() {
        sperrNummer_ =
            unit_.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
        slNummer_ = unit_.nextNumber(QStringLiteral("SLtng"), QStringLiteral("SLNummer"));
        insertBlock_ = unit_.prepare(
            QStringLiteral("INSERT INTO SperrungLehrer "
                           "(SperrNummer, LehrerKuerzel, Jahrgang, Tag, Raum, vonZeit, Art) "
                           "VALUES (?, ?, ?, ?, ?, ?, 'ap')"));
        insertDuty_ = unit_.prepare(QStringLiteral(
            "INSERT INTO SLtng (SLNummer, SL, Jahrgang, Tag, Raum) VALUES (?, ?, ?, ?, ?)"));
    }

    // The room's management duty, for a column with slots whose field changed: the duty it
    // showed takes the new code in its place (or goes with an emptied field), so that the
    // room's first duty, which the board shows, is the one entered; a code without a shown duty
    // is inserted.
    void storeManagement(int index, const RoomColumn& column) {
        if (column.slotRows.isEmpty() || column.management == column.duty.text) return;
        if (column.duty.id != 0) {
            if (column.management.isEmpty()) {
                unit_.exec(QStringLiteral("DELETE FROM SLtng WHERE rowid = ? AND SL = ?"),
                           {column.duty.id, column.duty.text});
                return;
            }
            unit_.exec(QStringLiteral("UPDATE SLtng SET SL = ? WHERE rowid = ? AND SL = ?"),
                       {column.management, column.duty.id, column.duty.text});
            if (unit_.changes() > 0) {
                saved_.duties.insert(index, column.duty.id);
                return;
            }
        }
        if (column.management.isEmpty()) return;
        insertDuty_.reset();
        insertDuty_.bindAll({slNummer_, column.management, g.Jhrg, day_, column.room});
        if (!insertDuty_.exec()) return;
        ++slNummer_;
        saved_.duties.insert(index, unit_.lastInsertRowId());
    }

    // One supervision per changed slot; a teacher already taken at that time is refused.
    void storeSlots(int index, const RoomColumn& column) {
        for (int r = 0; r < column.slotRows.size() && unit_.ok(); ++r) {
            const Slot& slot = column.slotRows[r];
            // An unchanged slot keeps its stored supervision as it is.
            if (slot.shown == slot.stored.text || slot.shown.trimmed().isEmpty()) continue;
            const bool placeholder = globalsModule::isCourseTeacher(slot.shown);
            if (!placeholder && taken_.value(key(slot.shown, slot.time)) > 0) {
                saved_.refused.append(
                    {index, r, ExamRoomBoard::clashMessage(slot.shown, day_, slot.time)});
                continue;
            }
            book(index, r, slot.shown, column.room, slot.time);
        }
    }

    // The teacher of the room's only course supervises it from the course's start on (the
    // first slot's time for a course without one), unless the room has a supervision then.
    void bookCourseTeacher(int index, const RoomColumn& column) {
        const QList<globalsModule::CourseRow> courses = coursesOfRoom_.value(column.room);
        if (courses.size() != 1) return;
        const globalsModule::CourseRow& course = courses.constFirst();
        const QString time = course.time.trimmed().isEmpty()
                                 ? (column.slotRows.isEmpty() ? QString() : column.slotRows[0].time)
                                 : DatumZeit::Zeitkorrekt(course.time);
        if (time.isEmpty() || supervised_.contains(key(column.room, time))) return;
        book(index, -1, course.teacher, column.room, time);
    }

  private:
    void book(int index, int row, const QString& teacher, const QString& room,
              const QString& time) {
        insertBlock_.reset();
        insertBlock_.bindAll({sperrNummer_, teacher, g.Jhrg, day_, room, time});
        if (!insertBlock_.exec()) return;
        ++sperrNummer_;
        ++taken_[key(teacher, time)];
        supervised_.insert(key(room, time));
        const ShownRow stored{unit_.lastInsertRowId(), teacher};
        if (row >= 0)
            saved_.placed.append({index, row, stored});
        else
            saved_.booked[index].append({stored, time});
    }

    db::UnitOfWork& unit_;
    const QString day_;
    Saved& saved_;
    QHash<QString, int> taken_;  // teacher + time
    QHash<QString, QList<globalsModule::CourseRow>> coursesOfRoom_;
    QSet<QString> supervised_;  // room + time of the day's exam-room supervisions
    qint64 sperrNummer_ = 0;
    qint64 slNummer_ = 0;
    db::Query insertBlock_;
    db::Query insertDuty_;
};

}  // namespace

// ---------------------------------------------------------------- opening

bool ExamRoomBoard::open(const QStringList& times, const QStringList& days) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto teacherRows = readTeachers();
    const bool roomsRead = teacherRows && globalsModule::LeseRaeume(QStringLiteral("s"));
    const QString first = days.value(0);
    const auto day = roomsRead ? readDay(first) : std::nullopt;
    if (!read.commit() || !day) return false;

    teachers = *teacherRows;
    selectedTeacher = -1;
    createRows(times);
    // The board keeps its own copy: a later reload of the shared list cannot shift its pages.
    rooms = g.sRaum;
    raumwahl = 1;
    relabel();
    letztdat = first;
    Dateneintrag(*day);
    return true;
}

std::optional<QList<TeacherRow>> ExamRoomBoard::readTeachers() {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto list = TeacherBlocks::readTeachers();
    // One grouped count for all teachers; codes compare as the database compares them.
    const auto counts = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, COUNT(*) AS n FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Art IN ('as', 'ap') GROUP BY LehrerKuerzel"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::pair(q.text(QStringLiteral("LehrerKuerzel")),
                             q.integer(QStringLiteral("n")));
        });
    if (!read.commit() || !list || !counts) return std::nullopt;
    QHash<QString, qint64> countOfTeacher;
    for (const auto& [code, n] : *counts) countOfTeacher.insert(code, n);
    QList<TeacherRow> rows;
    for (const TeacherBlocks::Teacher& t : *list) {
        const qint64 n = countOfTeacher.value(t.code);
        rows.append({t.code, n > 0 ? QString::number(n) : QString()});
    }
    return rows;
}

void ExamRoomBoard::createRows(const QStringList& times) {
    for (RoomColumn& column : columns) {
        column.slotRows.clear();
        for (const QString& time : times)
            if (!time.isEmpty()) column.slotRows.append(Slot{time, {}, {}, false, false, {}});
    }
}

QStringList ExamRoomBoard::dayEntries(const QStringList& days) {
    QStringList entries;
    for (const QString& day : days) {
        const QDate d = DatumZeit::readDay(day);
        if (d.isValid()) entries << DatumZeit::dayText(d);
    }
    return entries;
}

void ExamRoomBoard::relabel() {
    const qsizetype n = rooms.size();
    const qsizetype first = raumwahl == 2 && n > kColumns ? n - kColumns : 0;
    for (int i = 0; i < kColumns; ++i) {
        columns[size_t(i)].room = first + i < n ? rooms[first + i] : QString();
        columns[size_t(i)].visible = i < n;
    }
}

// ---------------------------------------------------------------- day and page

bool ExamRoomBoard::saveThenShow(const std::optional<QString>& day, qint64 page) {
    db::UnitOfWork unit(g.PruefungDB);
    QStringList shownRooms;
    for (const RoomColumn& column : columns) shownRooms << column.room;
    const BoardRooms now(unit, QStringLiteral("s"), shownRooms);
    const Saved saved = store(unit, now);
    // After a room was removed the shown day is read again too, under the rooms as stored now.
    std::optional<QString> load = day;
    if (!load && now.anyRemoved()) load = letztdat;
    const auto loaded = load ? readDay(*load) : std::optional(Day{});
    if (!unit.commit() || !loaded) return false;
    now.settle();
    settle(saved);
    if (!load) return true;
    if (now.anyRemoved()) rooms = now.rooms();
    raumwahl = pagesShown() ? page : 1;
    relabel();
    DatenLoesch();
    letztdat = *load;
    Dateneintrag(*loaded);
    return true;
}

bool ExamRoomBoard::changeDay(const QString& day) {
    return saveThenShow(day, raumwahl);
}

bool ExamRoomBoard::turnTo(qint64 page) {
    if (page == raumwahl || (page != 1 && page != 2)) return false;
    return saveThenShow(letztdat, page);
}

QString ExamRoomBoard::clashMessage(const QString& teacher, const QString& day,
                                    const QString& time) {
    return QStringLiteral("Überschneidung: Sperrung und Termin bei ") + teacher +
           QStringLiteral(" (") + day + QStringLiteral(", Zeit:  ") + time + QStringLiteral(")");
}

// ---------------------------------------------------------------- saving

bool ExamRoomBoard::DatenSpeichern() {
    if (letztdat.isEmpty()) return true;
    return saveThenShow(std::nullopt, raumwahl);
}

ExamRoomBoard::Saved ExamRoomBoard::store(db::UnitOfWork& unit, const BoardRooms& now) const {
    Saved saved;
    if (letztdat.isEmpty()) return saved;
    // Columns without a room are hidden and saved by nobody. A room that is gone keeps what
    // its column showed: its supervisions, its management duty, its course-teacher supervision.
    const auto kept = [&](const RoomColumn& column) {
        return !column.room.isEmpty() && !now.removed(column.room);
    };
    ShownRows shown;
    bool anyRoom = false;
    for (int i = 0; i < kColumns; ++i) {
        const RoomColumn& column = columns[size_t(i)];
        if (!kept(column)) continue;
        anyRoom = true;
        QSet<QString> filled;  // times at which a changed slot holds a teacher now
        for (const Slot& slot : column.slotRows) {
            if (shown.cell(slot.stored, slot.shown) && !slot.shown.trimmed().isEmpty())
                filled.insert(slot.time);
        }
        // A course-teacher supervision not yet shown is booked anew only while nobody else
        // supervises the room then; the rest stays as it is.
        for (const RoomColumn::Booked& b : column.booked) {
            const bool replaced = filled.contains(b.time);
            shown.cell(b.row, replaced ? QString() : b.row.text);
            if (!replaced) saved.booked[i].append(b);
        }
    }
    if (!anyRoom) return saved;

    DaySave save(unit, storedDay(letztdat), saved);
    save.deleteShown(shown);
    save.readTakenTimes();
    save.readCourses();
    save.prepareInserts();
    for (int i = 0; i < kColumns && unit.ok(); ++i) {
        const RoomColumn& column = columns[size_t(i)];
        if (!kept(column)) continue;
        save.storeManagement(i, column);
        save.storeSlots(i, column);
        save.bookCourseTeacher(i, column);
    }
    return saved;
}

void ExamRoomBoard::settle(const Saved& saved) {
    for (int i = 0; i < kColumns; ++i) {
        RoomColumn& column = columns[size_t(i)];
        if (column.room.isEmpty()) continue;
        for (Slot& slot : column.slotRows)
            if (slot.shown != slot.stored.text) slot.stored = {};
        column.booked = saved.booked.value(i);
        if (column.slotRows.isEmpty() || column.management == column.duty.text) continue;
        const auto duty = saved.duties.constFind(i);
        column.duty =
            duty == saved.duties.constEnd() ? ShownRow{} : ShownRow{*duty, column.management};
    }
    for (const Saved::Placed& p : saved.placed)
        columns[size_t(p.column)].slotRows[p.row].stored = p.stored;
    for (const Refusal& r : saved.refused) {
        Dialogs::message(r.message);
        columns[size_t(r.column)].slotRows[r.row].shown.clear();
    }
}

// ---------------------------------------------------------------- loading

std::optional<ExamRoomBoard::Day> ExamRoomBoard::readDay(const QString& shownDay) {
    Day read;
    read.hasTimes = std::any_of(g.ZeitenA.begin(), g.ZeitenA.end(),
                                [](const QString& t) { return !t.isEmpty(); });
    if (!read.hasTimes || shownDay.isEmpty()) return read;
    const QString day = storedDay(shownDay);
    db::UnitOfWork unit(g.PruefungDB, db::Access::Read);
    db::Query q = unit.select(
        QStringLiteral("SELECT rowid AS id, LehrerKuerzel, vonZeit, Raum FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Tag = ? AND Art = 'ap' ORDER BY rowid"),
        {g.Jhrg, day});
    while (unit.next(q))
        read.blocksOfRoom[q.text(QStringLiteral("Raum"))].append(
            {q.integer(QStringLiteral("id")), q.text(QStringLiteral("LehrerKuerzel")),
             DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit")))});
    q = unit.select(
        QStringLiteral("SELECT DISTINCT Raum FROM Kurse WHERE Jahrgang = ? AND Tag = ?"),
        {g.Jhrg, day});
    while (unit.next(q)) read.examRooms.insert(q.text(QStringLiteral("Raum")));
    q = unit.select(QStringLiteral("SELECT rowid AS id, Raum, SL FROM SLtng WHERE Jahrgang = ? "
                                   "AND Tag = ? ORDER BY rowid"),
                    {g.Jhrg, day});
    while (unit.next(q)) {
        const QString room = q.text(QStringLiteral("Raum"));
        if (!read.dutyOfRoom.contains(room))
            read.dutyOfRoom.insert(room,
                                   {q.integer(QStringLiteral("id")), q.text(QStringLiteral("SL"))});
    }
    if (!unit.commit()) return std::nullopt;
    return read;
}

void ExamRoomBoard::Dateneintrag(const Day& day) {
    if (!day.hasTimes) {
        Dialogs::message(QStringLiteral("Die Aufsichtszeiten müssen noch eingegeben werden."));
        return;
    }
    if (letztdat.isEmpty()) return;
    for (RoomColumn& column : columns) {
        // A block at a time the column has no row for is not shown.
        for (const Day::Block& block : day.blocksOfRoom.value(column.room))
            for (Slot& slot : column.slotRows)
                if (DatumZeit::hhmmValue(slot.time) == block.time) {
                    slot.code = slot.shown = block.teacher;
                    slot.stored = {block.id, block.teacher};
                }
        column.heading = day.examRooms.contains(column.room) ? kExamsHeading : QColor(Qt::black);
        column.duty = day.dutyOfRoom.value(column.room);
        column.management = column.duty.text;
    }
}

void ExamRoomBoard::DatenLoesch() {
    for (RoomColumn& column : columns) {
        for (Slot& slot : column.slotRows) {
            slot.code.clear();
            slot.shown.clear();
            slot.stored = {};
        }
        column.management.clear();
        column.duty = {};
        column.booked.clear();
    }
}

void ExamRoomBoard::DatenLoesch1() {
    for (RoomColumn& column : columns)
        for (Slot& slot : column.slotRows) slot.busy = false;
}

// ---------------------------------------------------------------- the teacher list

bool ExamRoomBoard::teacherChanged(int row, const QString& day) {
    const int chosen = row >= 0 && row < teachers.size() ? row : -1;
    const QString stored = storedDay(day);
    QSet<double> busy;
    if (chosen >= 0 && !stored.isEmpty()) {
        const auto times =
            db::readRows(g.PruefungDB,
                         QStringLiteral("SELECT vonZeit FROM SperrungLehrer WHERE Jahrgang = ? "
                                        "AND LehrerKuerzel = ? AND Tag = ? AND Art <> 'ap'"),
                         {g.Jhrg, teachers[chosen].code, stored}, [](const db::Query& q) {
                             return DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit")));
                         });
        if (!times) return false;
        busy = QSet<double>(times->begin(), times->end());
    }
    selectedTeacher = chosen;
    DatenLoesch1();
    for (RoomColumn& column : columns) {
        if (column.room.isEmpty()) continue;
        for (Slot& slot : column.slotRows)
            if (busy.contains(DatumZeit::hhmmValue(slot.time))) slot.busy = true;
    }
    return true;
}

QStringList ExamRoomBoard::teacherDragRow() {
    if (selectedTeacher < 0 || selectedTeacher >= teachers.size()) return {};
    VonList = kFromTeachers;
    Zeile = selectedTeacher;
    return {teachers[selectedTeacher].code};
}

bool ExamRoomBoard::dropOnTeachers(const QStringList& texts) {
    bool changed = false;
    for (const QString& text : texts) {
        if (text.isEmpty() || VonList < 0 || VonList >= kColumns) continue;
        QList<Slot>& slotRows = columns[size_t(VonList)].slotRows;
        if (Zeile < 0 || Zeile >= slotRows.size()) continue;
        // The recorded source decides, not the dropped text: its hidden code loses a count.
        if (!slotRows[Zeile].code.isEmpty()) lowerCount(slotRows[Zeile].code);
        emptySource();
        changed = true;
    }
    return changed;
}

void ExamRoomBoard::raiseCount(int teacherRow) {
    if (teacherRow < 0 || teacherRow >= teachers.size()) return;
    QString& count = teachers[teacherRow].count;
    count = QString::number(countOf(count) + 1);
}

void ExamRoomBoard::lowerCount(const QString& code) {
    for (TeacherRow& teacher : teachers)
        if (teacher.code.compare(code, Qt::CaseInsensitive) == 0) {
            teacher.count = QString::number(countOf(teacher.count) - 1);
            return;
        }
}

void ExamRoomBoard::emptySource() {
    if (VonList < 0 || VonList >= kColumns) return;
    QList<Slot>& slotRows = columns[size_t(VonList)].slotRows;
    if (Zeile < 0 || Zeile >= slotRows.size()) return;
    Slot& slot = slotRows[Zeile];
    slot.code.clear();
    slot.shown.clear();
    slot.selected = false;
}

// ---------------------------------------------------------------- the room columns

QStringList ExamRoomBoard::slotDragRows(int column) {
    if (column < 0 || column >= kColumns) return {};
    const QList<Slot>& slotRows = columns[size_t(column)].slotRows;
    QStringList texts;
    int last = -1;
    for (int r = 0; r < slotRows.size(); ++r)
        if (slotRows[r].selected) {
            texts << slotRows[r].code;
            last = r;
        }
    // Free slotRows carry nothing; a drag of nothing but free slotRows does not start.
    if (std::all_of(texts.begin(), texts.end(), [](const QString& t) { return t.isEmpty(); }))
        return {};
    VonList = column;
    Zeile = last;
    return texts;
}

bool ExamRoomBoard::dropOnSlot(int column, int row, const QStringList& texts) {
    if (column < 0 || column >= kColumns) return false;
    QList<Slot>& slotRows = columns[size_t(column)].slotRows;
    if (row < 0 || row >= slotRows.size()) return false;
    // Back onto the slot it came from: writing and then emptying the source would lose it.
    if (VonList == column && Zeile == row) return false;
    bool changed = false;
    for (const QString& text : texts) {
        if (text.isEmpty()) continue;
        slotRows[row].code = slotRows[row].shown = text;
        if (VonList < 0)
            raiseCount(int(Zeile));
        else
            emptySource();
        changed = true;
    }
    return changed;
}

bool ExamRoomBoard::clickSlot(int column, int row) {
    if (column < 0 || column >= kColumns) return false;
    QList<Slot>& slotRows = columns[size_t(column)].slotRows;
    if (row < 0 || row >= slotRows.size()) return false;
    if (selectedTeacher < 0 || selectedTeacher >= teachers.size()) return false;
    const QString code = teachers[selectedTeacher].code;
    // A click never replaces an assignment.
    if (code.isEmpty() || !slotRows[row].shown.isEmpty()) return false;
    slotRows[row].code = slotRows[row].shown = code;
    raiseCount(selectedTeacher);
    return true;
}

std::optional<QString> ExamRoomBoard::dropOnField(const QStringList& texts) {
    if (texts.isEmpty() || texts.constFirst().isEmpty()) return std::nullopt;
    return texts.constFirst();
}

}  // namespace supervision
