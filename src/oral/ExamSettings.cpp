#include "oral/ExamSettings.h"

#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/TextFile.h"
#include "shell/TextSet.h"
#include "shell/TextSort.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

namespace examsettings {

using globalsModule::g;

namespace {

QString dayColumn(Side side) {
    return side == Side::Oral ? QStringLiteral("mTage") : QStringLiteral("sTage");
}

void setDays(Side side, const QStringList& list) {
    days(side) = list;
    if (side == Side::Oral) g.mTageAnz = list.size();
}

// Two day texts name the same day when they read as one date, or as texts apart from case.
bool sameDay(const QString& a, const QString& b) {
    const QDate da = DatumZeit::readDay(a);
    if (da.isValid() && da == DatumZeit::readDay(b)) return true;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

RoomLine roomLine(const QString& line) {
    // The first two ";"-separated fields, trimmed; a field the line lacks is empty. A file at
    // the bound holds half a million lines, so no list of fields is made.
    const qsizetype first = line.indexOf(QLatin1Char(';'));
    if (first < 0) return {line.trimmed(), QString()};
    const qsizetype second = line.indexOf(QLatin1Char(';'), first + 1);
    return {QStringView(line).left(first).trimmed().toString(),
            QStringView(line)
                .mid(first + 1, second < 0 ? -1 : second - first - 1)
                .trimmed()
                .toString()};
}

}  // namespace

bool yearGroupChosen() {
    if (!g.Jhrg.isEmpty()) return true;
    Dialogs::message(QStringLiteral("Bitte zuerst einen Jahrgang wählen."));
    return false;
}

QStringList& days(Side side) {
    return side == Side::Oral ? g.mTage : g.sTage;
}

QString pickedDay(qint64 seconds, int lastIgnoredYear) {
    if (seconds == 0) return {};
    const QDate day = Dialogs::dateFrom1904Seconds(seconds);
    if (!day.isValid() || day.year() <= lastIgnoredYear) return {};
    return DatumZeit::dayText(day);
}

QString dayRefusal(const QStringList& listed, const QString& day) {
    for (const QString& shown : listed)
        if (shown.compare(day, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Der Tag ist schon eingetragen.");
    return {};
}

bool addDay(Side side, const QString& day) {
    QStringList list = days(side);
    list.append(day);
    globalsModule::TageOrdnen(list);
    if (!storeZeiten(dayColumn(side), list.join(QLatin1Char(';')), true)) return false;
    setDays(side, list);
    return true;
}

bool removeDays(Side side, const QStringList& gone) {
    if (gone.isEmpty()) return true;
    QStringList list;
    for (const QString& entry : std::as_const(days(side)))
        if (!entry.isEmpty() && std::none_of(gone.begin(), gone.end(), [&](const QString& day) {
                return sameDay(entry, day);
            }))
            list << entry;
    if (!storeZeiten(dayColumn(side), list.join(QLatin1Char(';')), false)) return false;
    setDays(side, list);
    return true;
}

bool storeZeiten(const QString& column, const QString& value, bool create) {
    db::UnitOfWork unit(g.PruefungDB);
    std::optional<qint64> row;
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid FROM Zeiten WHERE Jahrgang = ? LIMIT 1"), {g.Jhrg});
        if (unit.next(q)) row = q.integer(0);
    }
    if (row) {
        unit.exec(QStringLiteral("UPDATE Zeiten SET %1 = ? WHERE rowid = ?").arg(column),
                  {value, *row});
    } else if (create) {
        QStringList columns{QStringLiteral("Jahrgang"), column};
        QVariantList values{g.Jhrg, value};
        for (const Side other : {Side::Oral, Side::Written}) {
            if (dayColumn(other) == column) continue;
            columns << dayColumn(other);
            values << QString();
        }
        unit.exec(QStringLiteral("INSERT INTO Zeiten (%1) VALUES (?, ?%2)")
                      .arg(columns.join(QStringLiteral(", ")),
                           QStringLiteral(", ?").repeated(columns.size() - 2)),
                  values);
    }
    return unit.commit();
}

std::optional<QStringList> masterRooms(const QString& kind) {
    const bool areas = kind == QLatin1String("a");
    return db::readRows(
        g.PruefungDB,
        areas ? QStringLiteral(
                    "SELECT RaumKuerzel FROM Raeume WHERE Art LIKE 'a%' ORDER BY RaumKuerzel")
              : QStringLiteral("SELECT RaumKuerzel FROM Raeume WHERE Art = ? ORDER BY RaumKuerzel"),
        areas ? QVariantList{} : QVariantList{kind}, [](const db::Query& q) { return q.text(0); });
}

namespace {

// Deletes the rooms numbered first to last in the set, with their blocks, as one step. A step
// that fails is undone and tried again in halves, down to the single room, which tells its
// failure and stays: a failing room costs a few passes over the tables, not one per room.
void deleteRoomSteps(db::UnitOfWork& unit, const db::TextSet& rooms, qsizetype first,
                     qsizetype last, const QStringList& codes, const QString& role,
                     const QString& blockKind, QStringList& stayed) {
    db::Savepoint step(unit);
    const QVariantList range = db::TextSet::between(first, last);
    unit.exec(
        QStringLiteral("DELETE FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ? AND ") +
            rooms.holds({QStringLiteral("RaumName")}),
        QVariantList{g.Jhrg, role} + range);
    unit.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Art = ? AND ") +
                  rooms.holds({QStringLiteral("Raum")}),
              QVariantList{g.Jhrg, blockKind} + range);
    if (first == last) {
        if (!step.end() && unit.ok()) stayed << codes.at(first);
        return;
    }
    // A failure that stops the whole unit is not tried again.
    if (step.endQuietly() || !unit.ok()) return;
    const qsizetype middle = first + (last - first) / 2;
    deleteRoomSteps(unit, rooms, first, middle, codes, role, blockKind, stayed);
    deleteRoomSteps(unit, rooms, middle + 1, last, codes, role, blockKind, stayed);
}

}  // namespace

std::optional<QStringList> deleteRooms(const QStringList& codes, const QString& role,
                                       const QString& blockKind) {
    // A room listed twice (a room set file may name it twice) goes, or stays, once.
    db::TextSet rooms(g.PruefungDB);
    rooms.reserve(codes.size());
    QStringList distinct;
    for (const QString& code : codes)
        if (rooms.add({code})) distinct << code;
    QStringList stayed;
    if (distinct.isEmpty()) return stayed;
    db::UnitOfWork unit(g.PruefungDB);
    deleteRoomSteps(unit, rooms, 0, distinct.size() - 1, distinct, role, blockKind, stayed);
    if (!unit.commit()) return std::nullopt;
    return stayed;
}

const RoomSetWords& roomSetWords(Side side) {
    static const RoomSetWords oral{QStringLiteral("Räume mündliche Prüfung"),
                                   QStringLiteral("Vorbereitungsräume"),
                                   QStringLiteral("Zusätzliche Bereiche"),
                                   QStringLiteral("Vor"),
                                   QStringLiteral("Zus"),
                                   QStringLiteral("Vorbereitung")};
    static const RoomSetWords written{QStringLiteral("Räume schriftliche Prüfung"),
                                      QStringLiteral("Aufsichten"),
                                      QStringLiteral("Zusätzliche Bereiche"),
                                      QStringLiteral("Aufs"),
                                      QStringLiteral("Zus"),
                                      QStringLiteral("Aufsichten")};
    return side == Side::Oral ? oral : written;
}

QStringList roomSetLines(Side side, const QList<RoomLine>& rooms, const QStringList& second,
                         const QStringList& third) {
    const RoomSetWords& w = roomSetWords(side);
    QStringList lines{w.heading};
    for (const RoomLine& room : rooms) lines << room.code + QLatin1Char(';') + room.second;
    lines << w.secondMarker << second << w.thirdMarker << third;
    return lines;
}

QStringList keptLines(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines)
        if (const QString t = line.trimmed(); !t.isEmpty()) kept << t;
    return kept;
}

bool plausibleRoomSet(Side side, const QStringList& kept) {
    for (qsizetype i = 1; i < kept.size(); ++i)
        if (kept.at(i).contains(roomSetWords(side).plausible, Qt::CaseInsensitive)) return true;
    return false;
}

bool refusedRoomSetName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1String(".doc"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("rtf"), Qt::CaseInsensitive);
}

std::optional<QStringList> roomSetFileLines(const QString& path) {
    QString text;
    const TextFile::ReadResult read =
        refusedRoomSetName(path) ? TextFile::ReadResult::NotText
                                 : TextFile::readBoundedText(path, TextFile::Encoding::Utf8, text);
    if (read != TextFile::ReadResult::Ok) {
        Dialogs::message(TextFile::refusalText(read));
        return std::nullopt;
    }
    // Kept as keptLines keeps them, straight from the text: a file at the bound holds over half
    // a million lines.
    QStringList kept;
    TextFile::forEachLine(text, [&](QStringView line) {
        if (const QStringView t = line.trimmed(); !t.isEmpty()) kept << t.toString();
    });
    // The first line is the heading, which is never loaded.
    if (kept.size() < 2) {
        Dialogs::message(TextFile::noUsableRowsText());
        return std::nullopt;
    }
    return kept;
}

RoomSet readRoomSet(Side side, const QStringList& kept) {
    const RoomSetWords& w = roomSetWords(side);
    RoomSet set;
    // The texts after the rooms' ";" repeat (a capacity, mostly nothing): one string each.
    QHash<QString, QString> seconds;
    // The first line is the heading, whatever it holds.
    qsizetype i = 1;
    for (; i < kept.size() && !kept.at(i).contains(w.secondTest, Qt::CaseInsensitive); ++i) {
        RoomLine room = roomLine(kept.at(i));
        if (!room.second.isEmpty()) {
            const auto known = seconds.constFind(room.second);
            if (known != seconds.cend())
                room.second = *known;
            else if (seconds.size() < 1000)
                seconds.insert(room.second, room.second);
        }
        set.rooms << std::move(room);
    }
    // A section follows only a marker that is not the last line.
    if (i + 1 >= kept.size()) return set;
    QStringList second;
    for (++i; i < kept.size() && !kept.at(i).contains(w.thirdTest, Qt::CaseInsensitive); ++i)
        second << kept.at(i);
    set.second = second;
    if (i + 1 >= kept.size()) return set;
    set.third = kept.mid(i + 1);
    return set;
}

namespace {

// The rooms of a file's section, all of one role, in the order of the file.
struct Section {
    QString role;
    qsizetype size = 0;
    std::function<QString(qsizetype)> room;
    std::function<qint64(qsizetype)> capacity;
};

// The supervision times with the file's: each typed time completed, wrong ones and ones listed
// already left out and told once. Nothing when no time was added.
[[nodiscard]] std::optional<QStringList> timesAfter(const QStringList& typed) {
    QStringList times = g.ZeitenA;
    const qsizetype before = times.size();
    QSet<QString> known(times.cbegin(), times.cend());
    bool wrong = false;
    bool listed = false;
    for (const QString& text : typed) {
        if (text.isEmpty()) continue;
        const QString t = globalsModule::completedTime(text);
        if (!globalsModule::isClockTime(t)) {
            wrong = true;
        } else if (known.contains(t)) {
            listed = true;
        } else {
            known.insert(t);
            times.append(t);
        }
    }
    if (wrong) Dialogs::message(DatumZeit::timeRefusal());
    if (listed) Dialogs::message(QStringLiteral("Die Zeit ist schon eingetragen."));
    if (times.size() == before) return std::nullopt;
    globalsModule::ZeitenOrdnen(times);
    return times;
}

// One row of a role as stored once the store commits.
struct StoredRoom {
    QString name;
    qint64 capacity = 0;
    qint64 rowid = 0;      // 0 for a room the store inserts
    bool changed = false;  // a stored row whose capacity the store rewrites
};

// The rows of one role in stored order: what LeseRaeume reads of them.
struct RoleRows {
    QList<StoredRoom> rows;
    qsizetype firstNew = 0;           // the rows from here on are inserted by the store
    QHash<QString, qsizetype> first;  // a name's first row
};

// Inserts the new rooms of one role (numbered from next on), many to a statement (a file at
// the bound holds half a million); the role and the year group are bound once a statement.
void insertRooms(db::UnitOfWork& unit, const QString& role, const RoleRows& r, qint64 next) {
    // SQLite takes at most 999 values in a statement.
    constexpr qsizetype kPerStatement = 332;
    const auto sql = [](qsizetype count) {
        return QStringLiteral("WITH file (number, room, capacity) AS (VALUES ") +
               QStringList(count, QStringLiteral("(?, ?, ?)")).join(QStringLiteral(", ")) +
               QStringLiteral(
                   ") INSERT INTO PruefRaeume (RaumNummer, RaumKuerzel, RaumName, "
                   "Jahrgang, Kapaz) SELECT number, ?, room, ?, capacity FROM file");
    };
    db::Query full;
    const qsizetype end = r.rows.size();
    for (qsizetype first = r.firstNew; first < end && unit.ok(); first += kPerStatement) {
        const qsizetype count = std::min(kPerStatement, end - first);
        QVariantList values;
        values.reserve(count * 3 + 2);
        for (qsizetype i = first; i < first + count; ++i)
            values << next + (i - r.firstNew) << r.rows.at(i).name << r.rows.at(i).capacity;
        values << role << g.Jhrg;
        if (count == kPerStatement && !full.isValid()) full = unit.prepare(sql(count));
        db::Query rest = count == kPerStatement ? db::Query() : unit.prepare(sql(count));
        db::Query& insert = count == kPerStatement ? full : rest;
        insert.reset();
        static_cast<void>(insert.bindAll(values).exec());
    }
}

// Assigns every room as RaumSpeichern does one: the year group's rows of the roles are read
// once, a room already there (or earlier in the file) takes the new capacity, the others are
// inserted. rows then holds each role's rows as they are stored once the unit commits.
void storeRooms(db::UnitOfWork& unit, const QStringList& roles, const QList<Section>& sections,
                QHash<QString, RoleRows>& rows) {
    // The roles are the room set's own two or three codes, never the data's: bound one by one.
    QString marks;
    QVariantList values{g.Jhrg};
    for (const QString& role : roles) {
        rows[role];
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values << role;
    }
    db::Query stored = unit.select(
        QStringLiteral("SELECT rowid, RaumKuerzel, RaumName, Kapaz FROM PruefRaeume WHERE "
                       "Jahrgang = ? AND RaumKuerzel IN (%1) ORDER BY rowid")
            .arg(marks),
        values);
    while (unit.next(stored)) {
        RoleRows& r = rows[stored.text(1)];
        const QString name = stored.text(2);
        if (!stored.isNull(QStringLiteral("RaumName")) && !r.first.contains(name))
            r.first.insert(name, r.rows.size());
        r.rows.append({name, stored.integer(3), stored.integer(0)});
    }
    if (!unit.ok()) return;
    QStringList order;  // the roles in the order of the file
    for (const Section& section : sections) {
        RoleRows& r = rows[section.role];
        if (!order.contains(section.role)) {
            order << section.role;
            r.firstNew = r.rows.size();
        }
        r.first.reserve(r.first.size() + section.size);
        r.rows.reserve(r.rows.size() + section.size);
        for (qsizetype i = 0; i < section.size; ++i) {
            const QString room = section.room(i);
            const qint64 capacity = section.capacity(i);
            const qsizetype known = r.first.size();
            qsizetype& at = r.first[room];
            if (r.first.size() == known) {
                StoredRoom& row = r.rows[at];
                row.capacity = capacity;
                row.changed = row.rowid != 0;
            } else if (room.isEmpty()) {
                r.first.remove(room);
            } else {
                at = r.rows.size();
                r.rows.append({room, capacity});
            }
        }
    }
    // Each role's new rooms are inserted together, in the order of the file.
    qint64 next = unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
    for (const QString& role : std::as_const(order)) {
        if (!unit.ok()) return;
        const RoleRows& r = rows[role];
        insertRooms(unit, role, r, next);
        next += r.rows.size() - r.firstNew;
    }
    db::Query update =
        unit.prepare(QStringLiteral("UPDATE PruefRaeume SET Kapaz = ? WHERE rowid = ?"));
    for (const RoleRows& r : std::as_const(rows))
        for (const StoredRoom& row : r.rows) {
            if (!row.changed) continue;
            if (!unit.ok()) return;
            update.reset();
            static_cast<void>(update.bindAll({row.capacity, row.rowid}).exec());
        }
}

void storeTimes(db::UnitOfWork& unit, const QStringList& times) {
    const QString stored = times.join(QLatin1Char(';'));
    db::Query q = unit.select(QStringLiteral("SELECT rowid FROM Zeiten WHERE Jahrgang = ? LIMIT 1"),
                              {g.Jhrg});
    if (unit.next(q))
        unit.exec(QStringLiteral("UPDATE Zeiten SET AufsZeiten = ? WHERE rowid = ?"),
                  {stored, q.integer(0)});
    else
        unit.exec(
            QStringLiteral(
                "INSERT INTO Zeiten (Jahrgang, AufsZeiten, mTage, sTage) VALUES (?, ?, '', '')"),
            {g.Jhrg, stored});
}

}  // namespace

bool storeRoomSet(Side side, const RoomSet& set) {
    const bool oral = side == Side::Oral;
    const QString roomRole = oral ? QStringLiteral("m") : QStringLiteral("s");
    const QString areaRole = oral ? QStringLiteral("am") : QStringLiteral("as");
    const auto none = [](qsizetype) { return qint64(0); };
    const auto codes = [](const QStringList& list) {
        return [&list](qsizetype i) { return list.at(i); };
    };
    QList<Section> sections{
        {roomRole, set.rooms.size(), [&](qsizetype i) { return set.rooms.at(i).code; },
         [&](qsizetype i) {
             return oral ? 0 : globalsModule::leadingWholeNumber(set.rooms.at(i).second);
         }}};
    if (oral && set.second)
        sections.append({QStringLiteral("v"), set.second->size(), codes(*set.second), none});
    if (set.third) sections.append({areaRole, set.third->size(), codes(*set.third), none});
    const std::optional<QStringList> times =
        oral || !set.second ? std::nullopt : timesAfter(*set.second);

    // Other windows see the year group's rooms as stored now: the unit knows them.
    const QStringList roles = oral ? QStringList{roomRole, QStringLiteral("v"), areaRole}
                                   : QStringList{roomRole, areaRole};
    QHash<QString, RoleRows> stored;
    {
        db::UnitOfWork unit(g.PruefungDB);
        storeRooms(unit, roles, sections, stored);
        if (times) storeTimes(unit, *times);
        if (!unit.commit()) return false;
    }
    if (times) g.ZeitenA = *times;
    QHash<qint64, QString> numbers;  // capacities repeat: one text each
    for (const QString& role : roles) {
        const RoleRows& r = stored[role];
        QStringList names, seats;
        names.reserve(r.rows.size());
        seats.reserve(r.rows.size());
        for (const StoredRoom& row : r.rows) {
            names << row.name;
            QString& seat = numbers[row.capacity];
            if (seat.isEmpty()) seat = QString::number(row.capacity);
            seats << seat;
        }
        globalsModule::setRooms(role, names, seats);
    }
    return true;
}

}  // namespace examsettings
