#include "oral/PlacementStore.h"

#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <vector>

namespace oral {

using globalsModule::g;

namespace {

// The wait cursor for the life of a scope, put back on every path.
class WaitCursor {
  public:
    WaitCursor() : app_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (app_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (app_) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    QGuiApplication* app_;
};

struct Exam {
    qint64 rowid = 0;
    qint64 number = 0;
    qint64 kind = 0;
    qint64 count = 0;
    qint64 members[5] = {};
    bool dayNull = false;
    QString day, room;
    // What the store writes; untouched records are not written.
    bool touched = false;
    bool lengths = false;
    QString newDay, newTime, newRoom;
    qint64 newP = 0, newB = 0;

    void place(const QString& d, const QString& t, const QString& r) {
        touched = true;
        newDay = d;
        newTime = t;
        newRoom = r;
    }
};

}  // namespace

bool writeDay(const QString& shownDay, const RoomColumns& columns) {
    const QString datu = shownDay.trimmed();
    if (datu.isEmpty()) return true;
    // A day that does not read as a date is used as it stands, as the drawing used it.
    const QDate date = DatumZeit::readDay(datu);
    const QString day = date.isValid() ? DatumZeit::dayText(date) : datu;

    db::UnitOfWork unit(g.PruefungDB);
    std::vector<Exam> exams;
    QHash<qint64, size_t> byNumber;  // the first record of a number
    {
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid, PruefNummer, PruefArt, PAnzSch, PruefNrSch1, "
                           "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag IS NULL, "
                           "Tag, Raum FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid"),
            {g.Jhrg});
        enum { RowId, Number, Kind, Count, Member1, DayNull = Member1 + 5, Day, Room };
        while (unit.next(q)) {
            Exam e;
            e.rowid = q.integer(RowId);
            e.number = q.integer(Number);
            e.kind = q.integer(Kind);
            e.count = q.integer(Count);
            for (int k = 0; k < 5; ++k) e.members[k] = q.integer(Member1 + k);
            e.dayNull = q.integer(DayNull) != 0;
            e.day = q.text(Day);
            e.room = q.text(Room);
            if (!byNumber.contains(e.number)) byNumber.insert(e.number, exams.size());
            exams.push_back(std::move(e));
        }
    }
    if (!unit.ok()) return unit.commit();

    // Clearing: the day's exams in the rooms of the seven labels, an empty label included.
    // Rooms compare as the drawing compares them, without regard to letter case.
    for (Exam& e : exams) {
        if (e.dayNull || e.day != day) continue;
        for (const RoomColumn& column : columns)
            if (e.room.compare(column.label, Qt::CaseInsensitive) == 0) {
                e.place(QString(), QString(), QString());
                break;
            }
    }

    // Writing: every drawn block from its start row. A block goes on while its rows carry
    // the same number with an offset, so a short span or a block cut by a clash neither
    // stalls the pass nor makes a later row a new start.
    const qint64 step = g.mLaenge + g.berat.value(1);
    for (const RoomColumn& column : columns) {
        int r = 0;
        while (r < column.rowCount()) {
            if (column.number(r) <= 0 || column.offset(r) < 0) {
                ++r;
                continue;
            }
            const qint64 n = column.number(r);
            const QString time = column.text(r, 2);
            const int length = column.drawnBlockLength(r);
            r += length;
            const auto found = byNumber.constFind(n);
            if (found == byNumber.cend()) continue;
            Exam& header = exams[*found];
            header.place(day, time, column.label);
            if (header.kind != 3 && header.kind != 4) continue;

            // A group has at most five members and a sequence three: the columns and the
            // start times go no further.
            const bool sequence = header.kind == 4;
            const qint64 last = std::min<qint64>(header.count, sequence ? 3 : 5);
            const qint64 slot = DatumZeit::ZeitnachNr(time);
            for (qint64 k = 1; k <= last; ++k) {
                const qint64 m = header.members[k - 1];
                if (m <= 0) continue;
                const auto member = byNumber.constFind(m);
                if (member == byNumber.cend()) continue;
                Exam& e = exams[*member];
                if (!sequence) {
                    e.place(day, time, column.label);
                    continue;
                }
                e.place(day, k == 1 ? time : DatumZeit::NrnachZeit(slot + (k - 1) * step),
                        column.label);
                e.lengths = true;
                e.newP = g.mLaenge;
                e.newB = g.berat.value(1);
            }
        }
    }

    db::Query place = g.PruefungDB.prepare(
        QStringLiteral("UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ? WHERE rowid = ?"));
    db::Query placeWithLengths = g.PruefungDB.prepare(
        QStringLiteral("UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ?, PLaenge = ?, "
                       "BLaenge = ? WHERE rowid = ?"));
    if (!place.isValid() || !placeWithLengths.isValid()) unit.fail();
    for (const Exam& e : exams) {
        if (!unit.ok()) break;
        if (!e.touched) continue;
        db::Query& update = e.lengths ? placeWithLengths : place;
        update.reset();
        update.bind(1, e.newDay).bind(2, e.newTime).bind(3, e.newRoom);
        if (e.lengths)
            update.bind(4, e.newP).bind(5, e.newB).bind(6, e.rowid);
        else
            update.bind(4, e.rowid);
        if (!update.exec()) unit.fail();
    }
    return unit.commit();
}

bool storeDay(const QString& shownDay, const RoomColumns& columns) {
    WaitCursor wait;
    if (shownDay.trimmed().isEmpty()) return true;
    const bool committed = writeDay(shownDay, columns);
    Pruefen::LehrerPruefSperrung();
    return committed;
}

}  // namespace oral
