#include "oral/ExamSettings.h"

#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/TextFile.h"
#include "shell/TextSort.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"

#include <QFileInfo>
#include <QHash>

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
    // A fresh list for every line: fields the line lacks are empty.
    QStringList fields;
    qint64 count = 0;
    globalsModule::zerlege(line, QStringLiteral(";"), fields, count);
    return {fields.value(1), fields.value(2)};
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

bool removeDay(Side side, const QString& day) {
    QStringList list;
    for (const QString& entry : std::as_const(days(side)))
        if (!entry.isEmpty() && !sameDay(entry, day)) list << entry;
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
    db::Query q = g.PruefungDB.select(
        areas ? QStringLiteral(
                    "SELECT RaumKuerzel FROM Raeume WHERE Art LIKE 'a%' ORDER BY RaumKuerzel")
              : QStringLiteral("SELECT RaumKuerzel FROM Raeume WHERE Art = ? ORDER BY RaumKuerzel"),
        areas ? QVariantList{} : QVariantList{kind});
    QStringList codes;
    while (q.next()) codes << q.text(0);
    if (!q.isValid() || !q.ok()) {
        Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
        return std::nullopt;
    }
    return codes;
}

bool deleteRoom(const QString& role, const QString& blockKind, const QString& code) {
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ? AND "
                             "RaumName = ?"),
              {g.Jhrg, role, code});
    unit.exec(
        QStringLiteral("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Art = ? AND Raum = ?"),
        {g.Jhrg, blockKind, code});
    return unit.commit();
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
    QStringList lines;
    const TextFile::ReadResult read =
        refusedRoomSetName(path)
            ? TextFile::ReadResult::NotText
            : TextFile::readBoundedLines(path, TextFile::Encoding::Utf8, lines);
    if (read != TextFile::ReadResult::Ok) {
        Dialogs::message(TextFile::refusalText(read));
        return std::nullopt;
    }
    // The first line is the heading, which is never loaded.
    QStringList kept = keptLines(lines);
    if (kept.size() < 2) {
        Dialogs::message(TextFile::noUsableRowsText());
        return std::nullopt;
    }
    return kept;
}

RoomSet readRoomSet(Side side, const QStringList& kept) {
    const RoomSetWords& w = roomSetWords(side);
    RoomSet set;
    // The first line is the heading, whatever it holds.
    qsizetype i = 1;
    for (; i < kept.size() && !kept.at(i).contains(w.secondTest, Qt::CaseInsensitive); ++i)
        set.rooms << roomLine(kept.at(i));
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

struct RoomAssignment {
    QString role;
    QString room;
    qint64 capacity = 0;
};

// The supervision times with the file's: each typed time completed, wrong ones and ones listed
// already left out and told once. Nothing when no time was added.
std::optional<QStringList> timesAfter(const QStringList& typed) {
    QStringList times = g.ZeitenA;
    const qsizetype before = times.size();
    bool wrong = false;
    bool listed = false;
    for (const QString& text : typed) {
        if (text.isEmpty()) continue;
        const QString t = globalsModule::completedTime(text);
        if (!globalsModule::isClockTime(t)) {
            wrong = true;
        } else if (times.contains(t)) {
            listed = true;
        } else {
            times.append(t);
        }
    }
    if (wrong) Dialogs::message(QStringLiteral("Bitte die Zeit im Format hh.mm eingeben."));
    if (listed) Dialogs::message(QStringLiteral("Die Zeit ist schon eingetragen."));
    if (times.size() == before) return std::nullopt;
    globalsModule::ZeitenOrdnen(times);
    return times;
}

// Assigns every room as RaumSpeichern does one: the year group's rows are read once, and one
// prepared statement of each kind does the writing.
void storeRooms(db::UnitOfWork& unit, const QList<RoomAssignment>& rooms) {
    QHash<std::pair<QString, QString>, qint64> rowOf;
    db::Query stored = unit.select(
        QStringLiteral("SELECT rowid, RaumKuerzel, RaumName FROM PruefRaeume WHERE Jahrgang = ? "
                       "AND RaumKuerzel IS NOT NULL AND RaumName IS NOT NULL ORDER BY rowid"),
        {g.Jhrg});
    while (unit.next(stored)) {
        const std::pair<QString, QString> key{stored.text(1), stored.text(2)};
        if (!rowOf.contains(key)) rowOf.insert(key, stored.integer(0));
    }
    qint64 next = unit.nextNumber(QStringLiteral("PruefRaeume"), QStringLiteral("RaumNummer"));
    db::Query update =
        unit.prepare(QStringLiteral("UPDATE PruefRaeume SET Kapaz = ? WHERE rowid = ?"));
    db::Query insert = unit.prepare(
        QStringLiteral("INSERT INTO PruefRaeume (RaumNummer, RaumKuerzel, RaumName, Jahrgang, "
                       "Kapaz) VALUES (?, ?, ?, ?, ?)"));
    for (const RoomAssignment& r : rooms) {
        if (!unit.ok()) return;
        const std::pair<QString, QString> key{r.role, r.room};
        if (const auto row = rowOf.constFind(key); row != rowOf.cend()) {
            update.reset();
            static_cast<void>(update.bindAll({r.capacity, *row}).exec());
        } else if (!r.room.isEmpty()) {
            insert.reset();
            static_cast<void>(insert.bindAll({next++, r.role, r.room, g.Jhrg, r.capacity}).exec());
            rowOf.insert(key, unit.lastInsertRowId());
        }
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
    QList<RoomAssignment> rooms;
    for (const RoomLine& room : set.rooms)
        rooms.append(
            {roomRole, room.code, oral ? 0 : globalsModule::leadingWholeNumber(room.second)});
    if (oral)
        for (const QString& code : set.second.value_or(QStringList()))
            rooms.append({QStringLiteral("v"), code, 0});
    for (const QString& code : set.third.value_or(QStringList())) rooms.append({areaRole, code, 0});
    const std::optional<QStringList> times =
        oral || !set.second ? std::nullopt : timesAfter(*set.second);

    {
        db::UnitOfWork unit(g.PruefungDB);
        storeRooms(unit, rooms);
        if (times) storeTimes(unit, *times);
        if (!unit.commit()) return false;
    }
    if (times) g.ZeitenA = *times;
    // Other windows see the year group's rooms as stored now.
    const QStringList roles = oral ? QStringList{QStringLiteral("m"), QStringLiteral("v"), areaRole}
                                   : QStringList{roomRole, areaRole};
    for (const QString& role : roles) globalsModule::LeseRaeume(role);
    return true;
}

}  // namespace examsettings
