#include "written/PlacementBoard.h"

#include "scheduling/DatumZeit.h"
#include "shell/BoundValues.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "written/CourseExaminees.h"

#include <QMap>
#include <algorithm>
#include <optional>

using globalsModule::g;
using writtencourses::courseIdentity;

namespace written {

namespace {

const QColor kGreen(0, 128, 64);
const QColor kRed(255, 0, 0);
const QColor kClash(255, 102, 102);

// A course key as a column-0 text holds it; keys are read as leading whole numbers.
qint64 keyOf(const QString& text) {
    return globalsModule::leadingWholeNumber(text);
}

Cells cellsOf(const db::Query& q) {
    return {
        QString::number(q.integer(QStringLiteral("KursNummer"))),
        q.text(QStringLiteral("FachKuerzel")) + QLatin1Char(' ') + q.text(QStringLiteral("KursNr")),
        q.text(QStringLiteral("LehrerKuerzel")),
        QString::number(q.integer(QStringLiteral("KursSchZ")))};
}

// A course of the shown day in its room, with what identifies it.
struct Placed {
    QString room;
    Cells cells;
    db::Identity identity;
};

// The courses of the day placed in a room; nothing after a failed read (reported once).
[[nodiscard]] std::optional<QList<Placed>> readDay(const QString& day) {
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursSchZ, Raum, "
                       "%1 FROM Kurse WHERE Jahrgang = ? AND Tag = ? AND Raum IS NOT NULL "
                       "ORDER BY rowid")
            .arg(courseIdentity().columns()),
        {g.Jhrg, day}, [](const db::Query& q) {
            return Placed{q.text(QStringLiteral("Raum")), cellsOf(q), courseIdentity().of(q)};
        });
}

}  // namespace

QColor BoardCourse::colour() const {
    if (italic) return kClash;
    if (bold) return kGreen;
    return QColor(0, 0, 0);
}

qint64 capacityOf(const QString& label) {
    const qsizetype open = label.indexOf(QLatin1Char('('));
    return open < 0 ? 0 : globalsModule::leadingWholeNumber(label.mid(open + 1));
}

bool BoardColumn::overCapacity() const {
    return occupancy > capacityOf(capacity);
}

QColor BoardColumn::occupancyColour() const {
    return overCapacity() ? kRed : kGreen;
}

QStringList dayEntries(const QStringList& days) {
    QStringList entries;
    for (const QString& day : days) {
        const QString text = DatumZeit::datwandel(day);
        if (!text.isEmpty()) entries << text;
    }
    return entries;
}

QStringList filterEntries(bool seki) {
    return QString::fromUtf8(seki ? "alle,nicht gesetzt" : "alle,nicht gesetzt,Profilkurse, Kurse")
        .split(QLatin1Char(','));
}

std::optional<QSet<qint64>> clashingCourses(const QSet<qint64>& placed) {
    if (placed.isEmpty()) return QSet<qint64>();
    const auto students =
        db::readRows(g.PruefungDB,
                     QStringLiteral("SELECT KursNummer1, KursNummer2, KursNummer3 FROM Schueler "
                                    "WHERE Jahrgang = ?"),
                     {g.Jhrg}, [](const db::Query& q) {
                         QList<qint64> keys;
                         for (const char* column : {"KursNummer1", "KursNummer2", "KursNummer3"})
                             if (const QString name = QString::fromLatin1(column); !q.isNull(name))
                                 keys << q.integer(name);
                         return keys;
                     });
    if (!students) return std::nullopt;
    QSet<qint64> clashing;
    for (const QList<qint64>& keys : *students)
        if (std::any_of(keys.begin(), keys.end(), [&](qint64 k) { return placed.contains(k); }))
            for (qint64 k : keys) clashing.insert(k);
    return clashing;
}

// ---------------------------------------------------------------- rooms and columns

bool PlacementBoard::loadRooms() {
    const auto read = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = ? AND "
                       "RaumKuerzel = 's' ORDER BY RaumNummer, rowid LIMIT ?"),
        {g.Jhrg, kMaxRooms}, [](const db::Query& q) {
            return std::array<QString, 2>{q.text(QStringLiteral("RaumName")),
                                          QString::number(q.integer(QStringLiteral("Kapaz")))};
        });
    if (!read) return false;
    rooms = *read;
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        if (g.reume.size() <= i) g.reume.resize(i + 1);
        g.reume[i][0] = rooms[i][0];
        g.reume[i][1] = rooms[i][1];
    }
    if (!rooms.isEmpty()) g.sRaumAnz = rooms.size() - 1;
    for (int k = 0; k < kColumns; ++k) columns[size_t(k)].visible = k < rooms.size();
    raumwahl = 1;
    relabel();
    return true;
}

void PlacementBoard::relabel() {
    const qsizetype n = rooms.size();
    for (int k = 0; k < kColumns; ++k) {
        const qsizetype i = raumwahl == 2 ? n - kColumns + k : k;
        BoardColumn& c = columns[size_t(k)];
        const bool held = i >= 0 && i < n;
        c.room = held ? rooms[i][0] : QString();
        c.capacity = held ? QStringLiteral("(%1)").arg(rooms[i][1]) : QString();
    }
}

void PlacementBoard::DatenLoesch() {
    for (BoardColumn& c : columns) c.rows.clear();
}

bool PlacementBoard::KursUpdate(const QString& day) {
    const auto placed = day.isEmpty() ? QList<Placed>() : readDay(day);
    if (!placed) return false;
    // Every column of the room takes the course, the hidden ones with their empty code too.
    for (BoardColumn& c : columns) {
        c.rows.clear();
        c.occupancy = 0;
        for (const Placed& p : *placed) {
            if (p.room != c.room) continue;
            c.rows.append(p.cells);
            c.occupancy += p.cells[3].toLongLong();
        }
    }
    for (const Placed& p : *placed) known_.insert(keyOf(p.cells[0]), {p.identity, {day, p.room}});
    return true;
}

bool PlacementBoard::DatenSpeichern() {
    const auto done = store();
    if (!done) return false;
    remember(*done);
    showStored(*done, letztdat.trimmed());
    return true;
}

// One store of the shown day in named steps: what the board may act on, the year group's
// courses as stored now (read in the store's unit), what to take off and place, and the writes.
class PlacementBoard::DayStore {
  public:
    DayStore(const PlacementBoard& board, const QString& day) : board_(board), day_(day) {
        for (const BoardColumn& c : board_.columns) rooms_.insert(c.room);
        wantRooms();
        findHad();
    }

    // Inside the store's unit: which of the courses had now name other courses, and where the
    // year group's courses stand now.
    void read(db::UnitOfWork& unit) {
        replaced_ = courseIdentity().replaced(unit, had_, QStringLiteral("Jahrgang = ?"), {g.Jhrg});
        readStored(unit);
    }

    // What the store does, and what it has to tell.
    Stored decide() {
        Stored done;
        done.replaced = replaced_.size();
        keepChanged(done);
        takeOff(done);
        place(done);
        return done;
    }

    void write(db::UnitOfWork& unit) const {
        if (!clear_.isEmpty())
            unit.exec(QStringLiteral("UPDATE Kurse SET Tag = '', Raum = '' WHERE rowid IN %1")
                          .arg(db::boundList()),
                      {db::listValue(clear_)});
        // One statement for each room of the board that takes courses.
        QMap<QString, QVariantList> toRoom;
        for (auto w = write_.cbegin(); w != write_.cend(); ++w) toRoom[w.value()] << w.key();
        for (auto r = toRoom.cbegin(); r != toRoom.cend(); ++r)
            unit.exec(QStringLiteral("UPDATE Kurse SET Tag = ?, Raum = ? WHERE rowid IN %1")
                          .arg(db::boundList()),
                      {day_, r.key(), db::listValue(r.value())});
    }

  private:
    // Where each course of the columns is to stand; a key standing twice ends in its last room.
    void wantRooms() {
        for (const BoardColumn& c : board_.columns)
            for (const Cells& row : c.rows)
                if (!row[1].isEmpty()) wanted_.insert(keyOf(row[0]), c.room);
    }

    // What the board had in these rooms since it read them: what it read or stored there and
    // what stands in its columns now. Only these does it place or take off.
    void findHad() {
        const QSet<qint64> inColumns = board_.placedKeys();
        for (auto k = board_.known_.cbegin(); k != board_.known_.cend(); ++k)
            if (inColumns.contains(k.key()) ||
                (k->placement.day == day_ && rooms_.contains(k->placement.room)))
                had_.insert(k.key(), k->identity);
    }

    // Where the first record of each number stands, and which records stand on the day in
    // these rooms.
    void readStored(db::UnitOfWork& unit) {
        db::Query q = unit.select(QStringLiteral("SELECT rowid AS rid, KursNummer, Tag, Raum "
                                                 "FROM Kurse WHERE Jahrgang = ? ORDER BY rowid"),
                                  {g.Jhrg});
        while (unit.next(q)) {
            const qint64 rowid = q.integer(QStringLiteral("rid"));
            const qint64 key = q.integer(QStringLiteral("KursNummer"));
            const Placement at{q.text(QStringLiteral("Tag")), q.text(QStringLiteral("Raum"))};
            if (!first_.contains(key)) first_.insert(key, {rowid, at});
            if (!q.isNull(QStringLiteral("Tag")) && !q.isNull(QStringLiteral("Raum")) &&
                at.day == day_ && rooms_.contains(at.room))
                onDay_.append({rowid, key});
        }
    }

    // A course stands where the board read it, or another window moved it, took it off or
    // placed it meanwhile: that one stays as stored. The others the store acts on.
    void keepChanged(Stored& done) {
        for (auto h = had_.cbegin(); h != had_.cend(); ++h) {
            const qint64 key = h.key();
            if (replaced_.contains(key) || !first_.contains(key)) continue;
            if (first_.value(key).second != board_.known_.value(key).placement)
                done.dayChanged = true;
            else
                acting_.insert(key);
        }
    }

    // Taken off: the records of the day in these rooms that no column shows any more. A course
    // there that the board never had was placed by another window.
    void takeOff(Stored& done) {
        for (const auto& [rowid, key] : onDay_) {
            if (!had_.contains(key)) done.dayChanged = true;
            if (!acting_.contains(key)) continue;
            if (wanted_.contains(key) && first_.value(key).first == rowid) continue;
            clear_ << rowid;
            if (first_.value(key).first == rowid) done.placed.insert(key, Placement());
        }
    }

    // Placed: the first record of each number in a column gets the day and the column's room.
    void place(Stored& done) {
        for (const qint64 key : std::as_const(acting_)) {
            if (!wanted_.contains(key)) continue;
            const auto& [rowid, at] = first_.value(key);
            const Placement to{day_, wanted_.value(key)};
            if (at != to) write_.insert(rowid, to.room);
            done.placed.insert(key, to);
        }
    }

    const PlacementBoard& board_;
    const QString day_;
    QSet<QString> rooms_;            // of the twelve labels, the empty one included
    QHash<qint64, QString> wanted_;  // key: room
    QHash<qint64, db::Identity> had_;
    QSet<qint64> replaced_;
    QHash<qint64, std::pair<qint64, Placement>> first_;  // key: rowid, placement
    QList<std::pair<qint64, qint64>> onDay_;             // rowid, key
    QSet<qint64> acting_;
    QVariantList clear_;            // rowids
    QHash<qint64, QString> write_;  // rowid: room
};

std::optional<PlacementBoard::Stored> PlacementBoard::store() {
    const QString day = letztdat.trimmed();
    if (day.isEmpty()) return Stored();
    DayStore dayStore(*this, day);
    db::UnitOfWork unit(g.PruefungDB);
    dayStore.read(unit);
    const Stored done = dayStore.decide();
    dayStore.write(unit);
    if (!unit.commit()) return std::nullopt;
    return done;
}

void PlacementBoard::remember(const Stored& done) {
    for (auto p = done.placed.cbegin(); p != done.placed.cend(); ++p)
        if (auto k = known_.find(p.key()); k != known_.end()) k->placement = p.value();
}

void PlacementBoard::showStored(const Stored& done, const QString& day) {
    if (!done.dayChanged && done.replaced == 0) return;
    // Said so that it fits staying on the day and leaving it alike.
    Dialogs::message(
        done.dayChanged
            ? QStringLiteral("Die Prüfungen am %1 wurden inzwischen in einem anderen Fenster "
                             "geändert. Diese Änderungen bleiben, wie gespeichert; alles andere "
                             "ist gesichert.")
                  .arg(day)
            : courseIdentity().replacedText(done.replaced));
    reread_ = true;
    Shown before = keep();
    bool read = false;
    {
        db::UnitOfWork unit(g.PruefungDB, db::Access::Read);
        read = KursUpdate(letztdat) && KursEintrag();
        read = unit.commit() && read;
    }
    if (!read) putBack(std::move(before));
}

// ---------------------------------------------------------------- the course list

bool PlacementBoard::KursEintrag() {
    QString condition;
    switch (filter) {
        case 1:
            condition = QStringLiteral(" AND (Tag = '' OR Tag IS NULL)");
            break;
        case 2:
            condition = QStringLiteral(" AND KursArt LIKE 'P%'");
            break;
        case 3:
            condition = QStringLiteral(" AND KursArt LIKE 'K%'");
            break;
        default:
            break;
    }
    // The list and its clash marks in one read: one failure, one message.
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto rows = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursSchZ, Tag, "
                       "Raum, %1 FROM Kurse WHERE Jahrgang = ? AND KursSchZ > 0%2 "
                       "ORDER BY FachKuerzel, rowid")
            .arg(courseIdentity().columns(), condition),
        {g.Jhrg}, [](const db::Query& q) {
            BoardCourse row;
            row.cells = cellsOf(q);
            const Placement at{q.text(QStringLiteral("Tag")), q.text(QStringLiteral("Raum"))};
            if (!at.day.isEmpty())
                row.cells[3].clear();
            else
                row.bold = true;
            return std::pair{row, Known{courseIdentity().of(q), at}};
        });
    const auto clashing = rows ? clashingCourses(placedKeys()) : std::nullopt;
    if (!read.commit() || !rows || !clashing) return false;
    courses.clear();
    // A course in a column stays the one it was read as there.
    const QSet<qint64> placed = placedKeys();
    for (const auto& [row, known] : *rows) {
        courses << row;
        const qint64 key = keyOf(row.cells[0]);
        if (!placed.contains(key)) known_.insert(key, known);
    }
    for (BoardCourse& row : courses)
        if (row.bold) row.italic = clashing->contains(keyOf(row.cells[0]));
    selectedCourse = -1;
    lastClashes_ = *clashing;
    return true;
}

QSet<qint64> PlacementBoard::placedKeys() const {
    QSet<qint64> keys;
    for (const BoardColumn& c : columns)
        for (const Cells& row : c.rows)
            if (!row[0].isEmpty()) keys.insert(keyOf(row[0]));
    return keys;
}

bool PlacementBoard::PruefKurse() {
    const auto clashing = clashingCourses(placedKeys());
    if (!clashing) return false;
    for (BoardCourse& row : courses) row.italic = clashing->contains(keyOf(row.cells[0]));
    return true;
}

// ---------------------------------------------------------------- handlers

bool PlacementBoard::open(const QString& firstDay) {
    bool ok = false;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        filter = 0;
        ok = KursEintrag() && loadRooms();
        if (ok && !firstDay.isEmpty()) {
            letztdat = DatumZeit::datwandel(firstDay);
            ok = KursUpdate(letztdat) && PruefKurse();
        }
        ok = read.commit() && ok;
    }
    if (ok && rooms.isEmpty()) Dialogs::message(QStringLiteral("Es sind keine Räume definiert."));
    return ok;
}

PlacementBoard::Shown PlacementBoard::keep() const {
    return {columns, courses, letztdat, raumwahl, filter, lastClashes_, known_};
}

void PlacementBoard::putBack(Shown&& shown) {
    columns = std::move(shown.columns);
    courses = std::move(shown.courses);
    letztdat = std::move(shown.day);
    raumwahl = shown.page;
    filter = shown.filter;
    lastClashes_ = std::move(shown.clashes);
    known_ = std::move(shown.known);
}

bool PlacementBoard::storeAndRead(const std::function<bool()>& read) {
    Shown before = keep();
    const QString day = letztdat.trimmed();
    bool ok = false;
    std::optional<Stored> done;
    {
        db::UnitOfWork unit(g.PruefungDB);
        done = store();
        if (done) remember(*done);
        ok = done && read();
        ok = unit.commit() && ok;
    }
    if (!ok) {
        putBack(std::move(before));
        return false;
    }
    showStored(*done, day);
    return true;
}

bool PlacementBoard::changeFilter(int index) {
    return storeAndRead([&] {
        filter = index;
        if (!KursEintrag()) return false;
        // The re-test after the refill finds what the refill's own test found (the columns and
        // the stored data are the same): its marks, without reading the students again.
        for (BoardCourse& row : courses) row.italic = lastClashes_.contains(keyOf(row.cells[0]));
        return true;
    });
}

bool PlacementBoard::changeDay(const QString& popupText) {
    return storeAndRead([&] {
        letztdat = DatumZeit::datwandel(popupText);
        return KursUpdate(letztdat) && PruefKurse();
    });
}

bool PlacementBoard::pageTo(qint64 page) {
    if (page == raumwahl || (page != 1 && page != 2) || !paged()) return false;
    return storeAndRead([&] {
        raumwahl = page;
        relabel();
        return KursUpdate(letztdat);
    });
}

QStringList PlacementBoard::listDragRow(int row) {
    if (row < 0 || row >= courses.size() || !courses[row].free()) return {};
    const BoardCourse& r = courses[row];
    VonList = kFromList;
    Zeile = row;
    Kurs = r.cells[1];
    Lehrer = r.cells[2];
    SchuelZahl = r.cells[3];
    return {r.cells[0]};
}

QStringList PlacementBoard::columnDragRow(int column, int row) {
    if (column < 0 || column >= kColumns) return {};
    const BoardColumn& c = columns[size_t(column)];
    if (row < 0 || row >= c.rows.size()) return {};
    const Cells& r = c.rows[row];
    VonList = column;
    Zeile = row;
    Kurs = r[1];
    Lehrer = r[2];
    SchuelZahl = r[3];
    return {r[0]};
}

void PlacementBoard::addOccupancy(int column, qint64 change) {
    if (column >= 0 && column < kColumns) columns[size_t(column)].occupancy += change;
}

void PlacementBoard::dropOnColumn(int column, qint64 source, const QStringList& texts) {
    if (source != VonList || column < 0 || column >= kColumns) return;
    const qint64 count = keyOf(SchuelZahl);
    bool fromList = false;
    for (const QString& t : texts) {
        if (VonList == column) continue;
        if (VonList >= 0) {
            bool removed = false;
            for (BoardColumn& c : columns) {
                for (qsizetype r = 0; r < c.rows.size(); ++r)
                    if (c.rows[r][0] == t) {
                        c.rows.removeAt(r);
                        removed = true;
                        break;
                    }
                if (removed) break;
            }
            addOccupancy(int(VonList), -count);
        }
        columns[size_t(column)].rows.append({t, Kurs, Lehrer, SchuelZahl});
        addOccupancy(column, count);
        if (VonList == kFromList && Zeile >= 0 && Zeile < courses.size()) {
            courses[Zeile].bold = false;
            courses[Zeile].cells[3].clear();
            fromList = true;
        }
    }
    if (!fromList) return;
    if (!PruefKurse()) return;
}

void PlacementBoard::dropOnList(qint64 source, const QStringList& texts) {
    if (source != VonList) return;
    bool hidden = false;
    if (VonList >= 0) {
        for (const QString& t : texts) {
            const qint64 n = keyOf(t);
            if (n <= 0) continue;
            const QString key = QString::number(n);
            bool listed = false;
            for (BoardCourse& row : courses)
                if (row.cells[0] == key) {
                    row.bold = true;
                    row.cells[3] = SchuelZahl;
                    row.italic = false;
                    listed = true;
                    break;
                }
            if (!listed) hidden = true;
        }
        BoardColumn& from = columns[size_t(VonList)];
        if (Zeile >= 0 && Zeile < from.rows.size()) from.rows.removeAt(Zeile);
        addOccupancy(int(VonList), -keyOf(SchuelZahl));
        // A course the filter hides is stored as not placed at once: no row can show it. After
        // a rollback it stays off the board, and the next save stores it so.
        if (hidden && !DatenSpeichern()) return;
    }
    if (!PruefKurse()) return;
}

}  // namespace written
