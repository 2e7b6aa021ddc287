#include "oral/PlacementStore.h"

#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/ExamIdentity.h"
#include "shell/ExamRecord.h"
#include "shell/globalsModule.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <vector>

namespace oral {

using globalsModule::examIdentity;
using globalsModule::ExamRecord;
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

// The store's working copy of a record, not an ExamRecord: the few columns it reads by
// position and what it will write.
struct Exam {
    qint64 rowid = 0;
    qint64 number = 0;
    qint64 group = 0;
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

// The year group's exam records in stored order; a number names its first record.
struct Records {
    std::vector<Exam> exams;
    QHash<qint64, size_t> byNumber;

    Exam* find(qint64 number) {
        const auto found = byNumber.constFind(number);
        return found == byNumber.cend() ? nullptr : &exams[*found];
    }
};

Records readRecords(db::UnitOfWork& unit) {
    Records records;
    db::Query q = unit.select(
        QStringLiteral("SELECT rowid, PruefNummer, GruppNr, PruefArt, PAnzSch, PruefNrSch1, "
                       "PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag IS NULL, Tag, "
                       "Raum FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid"),
        {g.Jhrg});
    enum { RowId, Number, Group, Kind, Count, Member1, DayNull = Member1 + 5, Day, Room };
    while (unit.next(q)) {
        Exam e;
        e.rowid = q.integer(RowId);
        e.number = q.integer(Number);
        e.group = q.integer(Group);
        e.kind = q.integer(Kind);
        e.count = q.integer(Count);
        for (int k = 0; k < 5; ++k) e.members[k] = q.integer(Member1 + k);
        e.dayNull = q.integer(DayNull) != 0;
        e.day = q.text(Day);
        e.room = q.text(Room);
        if (!records.byNumber.contains(e.number))
            records.byNumber.insert(e.number, records.exams.size());
        records.exams.push_back(std::move(e));
    }
    return records;
}

// The day as the records store it: a day that does not read as a date is used as it stands,
// as the drawing used it.
QString storedDay(const QString& shownDay) {
    const QDate date = DatumZeit::readDay(shownDay);
    return date.isValid() ? DatumZeit::dayText(date) : shownDay;
}

// Clearing: the exams of the day in the rooms of the seven labels (an empty label included)
// that the board has shown, and the members of shown groups. Rooms compare as the drawing
// compares them, without regard to letter case.
void clearShown(Records& records, const QString& day, const RoomColumns& columns,
                const QSet<qint64>& shown) {
    for (Exam& e : records.exams) {
        if (e.dayNull || e.day != day) continue;
        if (!shown.contains(e.number) && !(e.group > 0 && shown.contains(e.group))) continue;
        for (const RoomColumn& column : columns)
            if (e.room.compare(column.label, Qt::CaseInsensitive) == 0) {
                e.place(QString(), QString(), QString());
                break;
            }
    }
}

// The members of a drawn group take its placement; those of a sequence one after the other,
// with the lengths of a single exam. A group has at most five members and a sequence three:
// the columns and the start times go no further. Membership alone decides, whatever became of
// a member's student meanwhile: the header names the record and the record carries the
// header's number. A number it names that came back for another student's exam is no member.
void placeMembers(Records& records, const Exam& header, const QString& day, const QString& time,
                  const QString& room) {
    const bool sequence = ExamRecord::isSequenceKind(header.kind);
    const qint64 last = std::min<qint64>(header.count, sequence ? 3 : 5);
    const qint64 step = g.mLaenge + g.berat.value(1);
    const qint64 slot = DatumZeit::ZeitnachNr(time);
    for (qint64 k = 1; k <= last; ++k) {
        const qint64 m = header.members[k - 1];
        Exam* e = m > 0 ? records.find(m) : nullptr;
        if (!e || e->group != header.number) continue;
        if (!sequence) {
            e->place(day, time, room);
            continue;
        }
        e->place(day, k == 1 ? time : DatumZeit::NrnachZeit(slot + (k - 1) * step), room);
        e->lengths = true;
        e->newP = g.mLaenge;
        e->newB = g.berat.value(1);
    }
}

// Writing: every drawn block from its start row. A block goes on while its rows carry the
// same number with an offset, so a short span or a block cut by a clash neither stalls the
// pass nor makes a later row a new start.
void placeDrawn(Records& records, const QString& day, const RoomColumns& columns,
                const QSet<qint64>& replaced) {
    for (const RoomColumn& column : columns) {
        int r = 0;
        while (r < column.rowCount()) {
            if (column.number(r) <= 0 || column.offset(r) < 0) {
                ++r;
                continue;
            }
            const qint64 n = column.number(r);
            const QString time = column.text(r, 2);
            r += column.drawnBlockLength(r);
            Exam* header = replaced.contains(n) ? nullptr : records.find(n);
            if (!header) continue;
            header->place(day, time, column.label);
            if (ExamRecord::isGroupKind(header->kind) || ExamRecord::isSequenceKind(header->kind))
                placeMembers(records, *header, day, time, column.label);
        }
    }
}

void writeTouched(db::UnitOfWork& unit, const Records& records) {
    db::Query place = unit.prepare(
        QStringLiteral("UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ? WHERE rowid = ?"));
    db::Query placeWithLengths = unit.prepare(
        QStringLiteral("UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ?, PLaenge = ?, "
                       "BLaenge = ? WHERE rowid = ?"));
    for (const Exam& e : records.exams) {
        if (!unit.ok()) return;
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
}

}  // namespace

std::optional<QSet<qint64>> writeDay(const QString& shownDay, const RoomColumns& columns,
                                     const ShownExams& shown) {
    const QString datu = shownDay.trimmed();
    if (datu.isEmpty()) return QSet<qint64>();
    const QString day = storedDay(datu);
    db::UnitOfWork unit(g.PruefungDB);
    // What the drawn exams and the members their blocks named are now, in one read.
    QList<qint64> numbers = shown.exams.keys();
    for (const auto& named : shown.members) numbers += named.keys();
    const db::RowIdentity::Stored stored =
        examIdentity().read(unit, numbers, QStringLiteral("Jahrgang = ?"), {g.Jhrg});
    const auto replacedOf = [&stored](const QHash<qint64, db::Identity>& drawn) {
        QSet<qint64> changed;
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
            if (stored.replaced(it.key(), it.value())) changed.insert(it.key());
        return changed;
    };
    const QSet<qint64> replaced = replacedOf(shown.exams);
    // A member changed meanwhile is still written with its header; it only asks for the
    // message. The members of a header left as stored stay with it anyway.
    QSet<qint64> changedMembers;
    for (auto it = shown.members.cbegin(); it != shown.members.cend(); ++it)
        if (!replaced.contains(it.key())) changedMembers += replacedOf(it.value());
    Records records = readRecords(unit);
    // A failed read stops the unit: its commit rolls back and reports.
    if (!unit.ok() && !unit.commit()) return std::nullopt;
    QSet<qint64> ours;
    for (auto it = shown.exams.cbegin(); it != shown.exams.cend(); ++it)
        if (!replaced.contains(it.key())) ours.insert(it.key());
    clearShown(records, day, columns, ours);
    placeDrawn(records, day, columns, replaced);
    writeTouched(unit, records);
    if (!unit.commit()) return std::nullopt;
    return replaced + changedMembers;
}

std::optional<QSet<qint64>> storeDay(const QString& shownDay, const RoomColumns& columns,
                                     const ShownExams& shown) {
    WaitCursor wait;
    if (shownDay.trimmed().isEmpty()) return QSet<qint64>();
    db::UnitOfWork unit(g.PruefungDB);
    auto replaced = writeDay(shownDay, columns, shown);
    // The blocks follow the records in the same unit: a program stopped anywhere in between
    // leaves both as they were.
    const bool rebuilt = replaced && Pruefen::LehrerPruefSperrung();
    if (!unit.commit() || !rebuilt) return std::nullopt;
    return replaced;
}

}  // namespace oral
