#include "supervision/ExamRoomBoard.h"

#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "supervision/TeacherBlocks.h"

#include <QHash>

using globalsModule::g;

namespace supervision {

namespace {

const QString kRef = QStringLiteral("Ref.");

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

QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

// ---------------------------------------------------------------- opening

bool ExamRoomBoard::openTeachers() {
    teachers.clear();
    selectedTeacher = -1;
    QList<TeacherBlocks::Teacher> list;
    if (!TeacherBlocks::readTeachers(list)) return false;
    // One grouped count for all teachers; codes compare as the database compares them.
    const auto counts = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT LehrerKuerzel, COUNT(*) AS n FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND Art IN ('as', 'ap') GROUP BY LehrerKuerzel"),
        {g.Jhrg}, [](const db::Query& q) {
            return std::pair(q.text(QStringLiteral("LehrerKuerzel")),
                             q.integer(QStringLiteral("n")));
        });
    if (!counts) return false;
    QHash<QString, qint64> countOfTeacher;
    for (const auto& [code, n] : *counts) countOfTeacher.insert(code, n);
    for (const TeacherBlocks::Teacher& t : list) {
        const qint64 n = countOfTeacher.value(t.code);
        teachers.append({t.code, n > 0 ? QString::number(n) : QString()});
    }
    return true;
}

void ExamRoomBoard::createRows(const QStringList& times) {
    for (RoomColumn& column : columns) {
        column.slotRows.clear();
        for (const QString& time : times)
            if (!time.isEmpty()) column.slotRows.append(Slot{time, {}, {}, false, false});
    }
}

bool ExamRoomBoard::openRooms() {
    if (!globalsModule::LeseRaeume(QStringLiteral("s"))) return false;
    // The board keeps its own copy: a later reload of the shared list cannot shift its pages.
    rooms = g.sRaum;
    raumwahl = 1;
    relabel();
    for (int i = 0; i < kColumns; ++i) columns[size_t(i)].visible = i < rooms.size();
    return true;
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
    for (int i = 0; i < kColumns; ++i)
        columns[size_t(i)].room = first + i < n ? rooms[first + i] : QString();
}

// ---------------------------------------------------------------- day and page

bool ExamRoomBoard::changeDay(const QString& day) {
    if (!DatenSpeichern()) return false;
    DatenLoesch();
    letztdat = day;
    Dateneintrag();
    return true;
}

bool ExamRoomBoard::turnTo(qint64 page) {
    if (page == raumwahl || (page != 1 && page != 2)) return false;
    if (!DatenSpeichern()) return false;
    raumwahl = page;
    relabel();
    DatenLoesch();
    Dateneintrag();
    return true;
}

QString ExamRoomBoard::clashMessage(const QString& teacher, const QString& day,
                                    const QString& time) {
    return QStringLiteral("Überschneidung: Sperrung und Termin bei ") + teacher +
           QStringLiteral(" (") + day + QStringLiteral(", Zeit:  ") + time + QStringLiteral(")");
}

bool ExamRoomBoard::DatenSpeichern() {
    if (letztdat.isEmpty()) return true;
    const QString day = storedDay(letztdat);

    // Columns without a room are hidden and saved by nobody.
    QStringList shownRooms;
    for (const RoomColumn& column : columns)
        if (!column.room.isEmpty() && !shownRooms.contains(column.room)) shownRooms << column.room;
    if (shownRooms.isEmpty()) return true;

    db::UnitOfWork unit(g.PruefungDB);

    // The year group's blocks of the day, read once and kept with this save's own deletes and
    // inserts: the clash test sees every other block, the other page and earlier columns.
    QHash<QString, int> taken;  // teacher + time
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT LehrerKuerzel, vonZeit, Raum, Art FROM SperrungLehrer "
                           "WHERE Jahrgang = ? AND Tag = ?"),
            {g.Jhrg, day});
        while (unit.next(q)) {
            // The shown rooms' supervisions are deleted below.
            if (q.text(QStringLiteral("Art")) == QLatin1String("ap") &&
                shownRooms.contains(q.text(QStringLiteral("Raum"))))
                continue;
            ++taken[key(q.text(QStringLiteral("LehrerKuerzel")),
                        q.text(QStringLiteral("vonZeit")))];
        }
    }
    struct Course {
        QString time;
        QString teacher;
    };
    QHash<QString, QList<Course>> coursesOfRoom;
    {
        db::Query q = unit.select(QStringLiteral("SELECT Raum, Zeit, LehrerKuerzel FROM Kurse "
                                                 "WHERE Jahrgang = ? AND Tag = ?"),
                                  {g.Jhrg, day});
        while (unit.next(q))
            coursesOfRoom[q.text(QStringLiteral("Raum"))].append(
                {q.text(QStringLiteral("Zeit")), q.text(QStringLiteral("LehrerKuerzel"))});
    }

    // Every shown room's supervisions go first, so that a teacher moved to a column further
    // left is not refused against the slot he has just left.
    QVariantList roomValues{g.Jhrg, day};
    for (const QString& room : shownRooms) roomValues << room;
    unit.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Tag = ? "
                             "AND Art = 'ap' AND Raum IN (") +
                  placeholders(shownRooms.size()) + QStringLiteral(")"),
              roomValues);
    QStringList slotRooms;
    for (const RoomColumn& column : columns)
        if (!column.room.isEmpty() && !column.slotRows.isEmpty() &&
            !slotRooms.contains(column.room))
            slotRooms << column.room;
    if (!slotRooms.isEmpty()) {
        QVariantList values{g.Jhrg, day};
        for (const QString& room : slotRooms) values << room;
        unit.exec(QStringLiteral("DELETE FROM SLtng WHERE Jahrgang = ? AND Tag = ? AND Raum IN (") +
                      placeholders(slotRooms.size()) + QStringLiteral(")"),
                  values);
    }

    qint64 sperrNummer =
        unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    qint64 slNummer = unit.nextNumber(QStringLiteral("SLtng"), QStringLiteral("SLNummer"));
    db::Query insertBlock = unit.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer "
                       "(SperrNummer, LehrerKuerzel, Jahrgang, Tag, Raum, vonZeit, Art) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'ap')"));
    db::Query insertDuty = unit.prepare(QStringLiteral(
        "INSERT INTO SLtng (SLNummer, SL, Jahrgang, Tag, Raum) VALUES (?, ?, ?, ?, ?)"));
    QSet<QString> supervised;  // room + time of this save's supervisions
    const auto book = [&](const QString& teacher, const QString& room, const QString& time) {
        insertBlock.reset();
        insertBlock.bindAll({sperrNummer, teacher, g.Jhrg, day, room, time});
        if (!insertBlock.exec()) return false;
        ++sperrNummer;
        ++taken[key(teacher, time)];
        supervised.insert(key(room, time));
        return true;
    };

    QList<std::pair<int, int>> refused;
    for (int i = 0; i < kColumns && unit.ok(); ++i) {
        const RoomColumn& column = columns[size_t(i)];
        if (column.room.isEmpty()) continue;
        if (!column.slotRows.isEmpty() && !column.management.isEmpty()) {
            insertDuty.reset();
            insertDuty.bindAll({slNummer, column.management, g.Jhrg, day, column.room});
            if (!insertDuty.exec()) break;
            ++slNummer;
        }
        for (int r = 0; r < column.slotRows.size() && unit.ok(); ++r) {
            const Slot& slot = column.slotRows[r];
            if (slot.shown.trimmed().isEmpty()) continue;
            const bool placeholder = slot.shown.compare(kRef, Qt::CaseInsensitive) == 0;
            if (!placeholder && taken.value(key(slot.shown, slot.time)) > 0) {
                Dialogs::message(clashMessage(slot.shown, day, slot.time));
                refused.append({i, r});
                continue;
            }
            book(slot.shown, column.room, slot.time);
        }
        if (!unit.ok()) break;

        // The teacher of the room's only course supervises it from the course's start on.
        const QList<Course> courses = coursesOfRoom.value(column.room);
        if (courses.size() != 1) continue;
        const Course& course = courses.constFirst();
        const QString time = course.time.trimmed().isEmpty()
                                 ? (column.slotRows.isEmpty() ? QString() : column.slotRows[0].time)
                                 : DatumZeit::Zeitkorrekt(course.time);
        if (time.isEmpty() || supervised.contains(key(column.room, time))) continue;
        book(course.teacher, column.room, time);
    }
    if (!unit.commit()) return false;

    for (const auto& [i, r] : refused) columns[size_t(i)].slotRows[r].shown.clear();
    return true;
}

void ExamRoomBoard::Dateneintrag() {
    if (std::none_of(g.ZeitenA.begin(), g.ZeitenA.end(),
                     [](const QString& t) { return !t.isEmpty(); })) {
        Dialogs::message(QStringLiteral("Die Aufsichtszeiten müssen noch eingegeben werden."));
        return;
    }
    if (letztdat.isEmpty()) return;
    const QString day = storedDay(letztdat);

    struct Block {
        QString teacher;
        double time;
    };
    QHash<QString, QList<Block>> blocksOfRoom;
    QSet<QString> examRooms;
    QHash<QString, QString> dutyOfRoom;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        db::Query q = read.select(
            QStringLiteral("SELECT LehrerKuerzel, vonZeit, Raum FROM SperrungLehrer "
                           "WHERE Jahrgang = ? AND Tag = ? AND Art = 'ap' ORDER BY rowid"),
            {g.Jhrg, day});
        while (read.next(q))
            blocksOfRoom[q.text(QStringLiteral("Raum"))].append(
                {q.text(QStringLiteral("LehrerKuerzel")),
                 DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit")))});
        q = read.select(
            QStringLiteral("SELECT DISTINCT Raum FROM Kurse WHERE Jahrgang = ? AND Tag = ?"),
            {g.Jhrg, day});
        while (read.next(q)) examRooms.insert(q.text(QStringLiteral("Raum")));
        q = read.select(QStringLiteral("SELECT Raum, SL FROM SLtng WHERE Jahrgang = ? AND Tag = ? "
                                       "ORDER BY rowid"),
                        {g.Jhrg, day});
        while (read.next(q)) {
            const QString room = q.text(QStringLiteral("Raum"));
            if (!dutyOfRoom.contains(room)) dutyOfRoom.insert(room, q.text(QStringLiteral("SL")));
        }
        if (!read.commit()) return;
    }

    for (RoomColumn& column : columns) {
        // A block at a time the column has no row for is not shown.
        for (const Block& block : blocksOfRoom.value(column.room))
            for (Slot& slot : column.slotRows)
                if (DatumZeit::hhmmValue(slot.time) == block.time)
                    slot.code = slot.shown = block.teacher;
        column.heading = examRooms.contains(column.room) ? kExamsHeading : QColor(Qt::black);
        column.management = dutyOfRoom.value(column.room);
    }
}

void ExamRoomBoard::DatenLoesch() {
    for (RoomColumn& column : columns) {
        for (Slot& slot : column.slotRows) {
            slot.code.clear();
            slot.shown.clear();
        }
        column.management.clear();
    }
}

void ExamRoomBoard::DatenLoesch1() {
    for (RoomColumn& column : columns)
        for (Slot& slot : column.slotRows) slot.busy = false;
}

// ---------------------------------------------------------------- the teacher list

void ExamRoomBoard::teacherChanged(int row, const QString& day) {
    selectedTeacher = row >= 0 && row < teachers.size() ? row : -1;
    DatenLoesch1();
    if (selectedTeacher < 0) return;
    const QString stored = storedDay(day);
    if (stored.isEmpty()) return;
    const auto times = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT vonZeit FROM SperrungLehrer WHERE Jahrgang = ? "
                       "AND LehrerKuerzel = ? AND Tag = ? AND Art <> 'ap'"),
        {g.Jhrg, teachers[selectedTeacher].code, stored},
        [](const db::Query& q) { return DatumZeit::hhmmValue(q.text(QStringLiteral("vonZeit"))); });
    if (!times) return;
    const QSet<double> busy(times->begin(), times->end());
    for (RoomColumn& column : columns) {
        if (column.room.isEmpty()) continue;
        for (Slot& slot : column.slotRows)
            if (busy.contains(DatumZeit::hhmmValue(slot.time))) slot.busy = true;
    }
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
