#include "scheduling/Pruefen.h"

#include "scheduling/DatumZeit.h"
#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace Pruefen {

using globalsModule::g;

namespace {

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool listHas(const QStringList& list, const QString& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& e) { return sameText(e, text); });
}

// The last index of the day grid (never past the list).
qint64 lastSlotIndex() {
    return std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
}

// The index of time in the day grid (the last equal entry), or -1.
qint64 slotIndex(const QString& time) {
    for (qint64 i = lastSlotIndex(); i >= 0; --i)
        if (sameText(g.mZeiten[i], time)) return i;
    return -1;
}

// Each distinct text once, by number: the report keeps many blocks of few codes, days and
// times, and compares them exactly as a statement would.
class Texts {
  public:
    int id(const QString& text) {
        const auto it = ids_.constFind(text);
        if (it != ids_.cend()) return *it;
        texts_.append(text);
        return ids_.insert(text, int(texts_.size() - 1)).value();
    }
    int find(const QString& text) const { return ids_.value(text, -1); }
    const QString& operator[](int id) const { return texts_[id]; }
    qsizetype size() const { return texts_.size(); }

  private:
    QHash<QString, int> ids_;
    QStringList texts_;
};

struct Block {
    qint64 rowid;
    int teacher, day, time, room, kind;
    bool tested;    // of a kind under test: 'P', 'S', 'v', 'am'
    bool compared;  // of the year group, with teacher, day and time (in a comparison set)
};

struct SlotKey {
    int teacher, day, time;
    bool operator<(const SlotKey& o) const {
        return std::tie(teacher, day, time) < std::tie(o.teacher, o.day, o.time);
    }
};

// Reads, in stored order, every block the report can look at: those of the year group (the
// comparison sets) and the blocks under test of all year groups. A comparison set is what
// "same teacher, day and time" selects, so NULLs never take part in one. Without
// `withDuties` the year group's 'P' blocks are left out (the rebuild holds them).
[[nodiscard]] bool readBlocks(Texts& texts, std::vector<Block>& blocks, bool withDuties) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT rowid, LehrerKuerzel, Tag, vonZeit, Raum, Art, "
                       "(Jahrgang = ?1 AND LehrerKuerzel IS NOT NULL AND Tag IS NOT NULL "
                       "AND vonZeit IS NOT NULL) AS compared, "
                       "(Art IN ('P', 'S', 'v', 'am') AND LehrerKuerzel IS NOT NULL) AS tested "
                       "FROM SperrungLehrer WHERE (Jahrgang = ?1 OR Art IN ('P', 'S', 'v', 'am')) "
                       "AND (?2 OR NOT (Jahrgang IS ?1 AND Art IS 'P')) ORDER BY rowid"),
        {g.Jhrg, withDuties});
    enum { RowId, Teacher, Day, Time, Room, Kind, Compared, Tested };  // by position: bulk read
    while (q.next())
        blocks.push_back({q.integer(RowId), texts.id(q.text(Teacher)), texts.id(q.text(Day)),
                          texts.id(q.text(Time)), texts.id(q.text(Room)), texts.id(q.text(Kind)),
                          q.integer(Tested) != 0, q.integer(Compared) != 0});
    return q.ok();
}

// One message per block under test of a listed teacher whose comparison set holds two
// blocks or more and whose room differs from that of the set's first block; teacher by
// teacher as listed, each teacher's blocks in stored order.
void reportDoubleBookings(const QStringList& teachers, qint64 count, const Texts& texts,
                          const std::vector<Block>& blocks) {
    std::vector<std::pair<SlotKey, size_t>> sets;  // by teacher, day and time, then stored order
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].compared)
            sets.emplace_back(SlotKey{blocks[i].teacher, blocks[i].day, blocks[i].time}, i);
    std::sort(sets.begin(), sets.end());
    const auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };

    // The reference block of every block in a set of two or more: the set's first one.
    std::vector<qsizetype> reference(blocks.size(), -1);
    for (auto set = sets.begin(); set != sets.end();) {
        const auto end = std::upper_bound(set, sets.end(), *set, byKey);
        if (end - set >= 2)
            for (auto it = set; it != end; ++it) reference[it->second] = qsizetype(set->second);
        set = end;
    }

    std::vector<qint64> rank(size_t(texts.size()), 0);  // a teacher's place in the list
    for (qint64 i = 1; i <= count; ++i) {
        const int id = texts.find(teachers[i]);
        if (id >= 0 && !teachers[i].isEmpty()) rank[size_t(id)] = i;
    }
    std::vector<std::tuple<qint64, size_t, size_t>> clashes;  // (rank, block, reference)
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (!b.tested || rank[size_t(b.teacher)] == 0) continue;
        qsizetype f = reference[i];
        if (!b.compared) {  // not in a set itself (another year group): look its set up
            const auto set =
                std::equal_range(sets.begin(), sets.end(),
                                 std::pair(SlotKey{b.teacher, b.day, b.time}, size_t(0)), byKey);
            if (set.second - set.first >= 2) f = qsizetype(set.first->second);
        }
        if (f >= 0 && !sameText(texts[b.room], texts[blocks[size_t(f)].room]))
            clashes.emplace_back(rank[size_t(b.teacher)], i, size_t(f));
    }
    std::stable_sort(clashes.begin(), clashes.end(),
                     [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
    for (const auto& [r, index, first] : clashes) {
        const Block& b = blocks[index];
        const Block& f = blocks[first];
        Dialogs::message(
            QStringLiteral("Es gibt eine Überschneidung in den Prüfungsdaten bei Lehrer ") +
            texts[b.teacher] + QStringLiteral(" am ") + texts[b.day] + QStringLiteral(", ") +
            texts[b.time] + QStringLiteral(" Raum ") + texts[b.room] + QStringLiteral(" (") +
            texts[b.kind] + QStringLiteral(")/") + texts[f.room] + QStringLiteral(" (") +
            texts[f.kind] + QStringLiteral(")"));
    }
}

// The report after a rebuild: the 'P' blocks just written are held in memory, the others read.
void reportAfterRebuild(Texts& texts, const std::vector<Block>& written) {
    QStringList teachers;
    qint64 count = 0;
    if (!LehrerSammeln(teachers, count) || count == 0) return;
    std::vector<Block> blocks;
    if (!readBlocks(texts, blocks, false)) return;
    // New rows mostly come after every stored one; merge by rowid all the same.
    const auto byRow = [](const Block& x, const Block& y) { return x.rowid < y.rowid; };
    const auto middle = blocks.insert(blocks.end(), written.begin(), written.end());
    std::inplace_merge(blocks.begin(), middle, blocks.end(), byRow);
    reportDoubleBookings(teachers, count, texts, blocks);
}

}  // namespace

bool LehrerPruefSperrung() {
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Art = 'P'"),
              {g.Jhrg});

    struct Exam {
        QString day, time, room;
        QString teachers[3];
        qint64 span;
    };
    std::vector<Exam> exams;
    db::Query q = unit.select(
        QStringLiteral(
            "SELECT Tag, Zeit, Raum, Ref, Korref, Vors, PLaenge, BLaenge FROM Pruefungen "
            "WHERE Jahrgang = ? AND GruppNr = 0 AND Tag IS NOT NULL AND Tag <> '' "
            "ORDER BY rowid"),
        {g.Jhrg});
    while (unit.next(q))
        exams.push_back({q.text("Tag"),
                         q.text("Zeit"),
                         q.text("Raum"),
                         {q.text("Ref"), q.text("Korref"), q.text("Vors")},
                         q.integer("PLaenge") + q.integer("BLaenge")});

    if (!exams.empty() && unit.ok()) {
        // Nothing else writes inside the transaction, so the highest number is read once.
        qint64 number =
            unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
        db::Query insert = unit.prepare(
            QStringLiteral("INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Tag, "
                           "vonZeit, Raum, Art) VALUES (?, ?, ?, ?, ?, ?, 'P')"));
        const qint64 last = lastSlotIndex();
        // What is written is kept for the report, so that it need not read it back.
        Texts texts;
        std::vector<Block> written;
        const int kind = texts.id(QStringLiteral("P"));
        std::vector<int> times(size_t(last + 1), -1);
        for (const Exam& exam : exams) {
            if (!unit.ok()) break;
            const qint64 s = slotIndex(DatumZeit::Zeitkorrekt(exam.time));
            // Off the grid, or starting at the day's end: no blocks.
            if (s < 0 || s >= last) continue;
            const qint64 e = std::min(s + exam.span - 1, last);
            const int day = texts.id(exam.day), room = texts.id(exam.room);
            const int teachers[3] = {texts.id(exam.teachers[0]), texts.id(exam.teachers[1]),
                                     texts.id(exam.teachers[2])};
            for (qint64 i = s; i <= e && unit.ok(); ++i) {
                int& time = times[size_t(i)];
                if (time < 0) time = texts.id(g.mZeiten[i]);
                for (int role = 0; role < 3; ++role) {
                    const QString& teacher = exam.teachers[role];
                    if (teacher.isEmpty()) continue;
                    insert.reset();
                    insert.bind(1, number++).bind(2, teacher).bind(3, g.Jhrg).bind(4, exam.day);
                    insert.bind(5, g.mZeiten[i]).bind(6, exam.room);
                    if (!insert.exec()) break;
                    written.push_back({unit.lastInsertRowId(), teachers[role], day, time, room,
                                       kind, true, true});
                }
            }
        }
        if (unit.ok()) reportAfterRebuild(texts, written);
    }
    return unit.commit();
}

bool LehrerSammeln(QStringList& list, qint64& count) {
    QStringList found = list;
    found.append(QString());
    qint64 added = 0;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    for (const char* column : {"Ref", "Korref", "Vors"}) {
        db::Query q = read.select(
            QStringLiteral("SELECT DISTINCT %1 AS code FROM Pruefungen WHERE Jahrgang = ?")
                .arg(QLatin1String(column)),
            {g.Jhrg});
        while (q.next()) {
            const QString code = q.text("code");
            if (code.isEmpty() || listHas(found, code)) continue;
            found.append(code);
            ++added;
        }
    }
    if (!read.commit()) return false;
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    list = found;
    count = added;
    return true;
}

void PruefeUeberschneidungen() {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    QStringList teachers;
    qint64 count = 0;
    if (!LehrerSammeln(teachers, count) || count == 0) return;
    Texts texts;
    std::vector<Block> blocks;
    if (!readBlocks(texts, blocks, true) || !read.commit()) return;
    reportDoubleBookings(teachers, count, texts, blocks);
}

bool PruefeLehrerSperrung(const QString& kind) {
    int needed = 0;  // fewer non-empty fields than this make a block incomplete
    QStringList fields;
    if (sameText(kind, QStringLiteral("P")) || sameText(kind, QStringLiteral("S"))) {
        fields = {QStringLiteral("Tag"), QStringLiteral("vonZeit")};
        needed = 2;
    } else if (listHas({QStringLiteral("v"), QStringLiteral("am"), QStringLiteral("ap"),
                        QStringLiteral("as")},
                       kind)) {
        fields = {QStringLiteral("Tag"), QStringLiteral("vonZeit"), QStringLiteral("Raum")};
        needed = 2;
    }

    // Read first, then delete: each deletion is a unit of its own. Rows are deleted by their
    // rowid, so that a missing or shared running number never takes other rows along.
    QList<qint64> incomplete;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        db::Query q = read.select(
            QStringLiteral("SELECT rowid, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art = ? "
                           "ORDER BY rowid"),
            {kind});
        while (q.next()) {
            const auto filled = std::count_if(fields.begin(), fields.end(), [&](const QString& f) {
                return !q.text(f).isEmpty();
            });
            if (filled < needed) incomplete.append(q.integer(0));
        }
        if (!read.commit()) return false;
    }

    // A failed deletion is shown (once per action) and keeps its block; the others go on.
    bool all = true;
    for (const qint64 rowid : incomplete) {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(QStringLiteral("DELETE FROM SperrungLehrer WHERE rowid = ?"), {rowid});
        all = unit.commit() && all;
    }
    return all;
}

std::optional<qint64> LaengePrf(qint64 examNumber) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q =
        read.select(QStringLiteral("SELECT PLaenge, BLaenge FROM Pruefungen WHERE PruefNummer = ? "
                                   "ORDER BY rowid LIMIT 1"),
                    {examNumber});
    const qint64 span = q.next() ? q.integer("PLaenge") + q.integer("BLaenge") : 0;
    if (!read.commit()) return std::nullopt;
    return span;
}

Refusal Refusal::unreadBecause(const QString& databaseMessage) {
    Refusal r(db::errorText(databaseMessage));
    r.databaseMessage_ = databaseMessage;
    r.unread_ = true;
    return r;
}

namespace {

Refusal readFailure(const db::Query& q) {
    return Refusal::unreadBecause(q.errorMessage());
}

}  // namespace

Refusal PruefeRaum(const QString& room, const QString& day, const QString& time, qint64 span) {
    if (!listHas(g.mTage, day))
        return QStringLiteral("Das Datum ") + day + QStringLiteral(" nicht vorgesehen.");
    if (!listHas(g.mRaum, room))
        return QStringLiteral("Der Raum ") + room + QStringLiteral(" ist unbekannt.");
    const qint64 s = slotIndex(time);
    if (s < 0)
        return QStringLiteral("Die Prüfungszeit ") + time +
               QStringLiteral(" ist nicht vorgesehen.");
    const qint64 e = s + span - 1;
    if (e > lastSlotIndex()) return QStringLiteral("Die Tagesprüfungszeit wird überschritten.");
    if (span < 1) return std::nullopt;

    // An exam of the room that day is in the way when its slots meet s .. e, also when it
    // started earlier and is still running.
    db::Query q =
        g.PruefungDB.select(QStringLiteral("SELECT Zeit, PLaenge, BLaenge FROM Pruefungen "
                                           "WHERE Jahrgang = ? AND Raum = ? AND Tag = ?"),
                            {g.Jhrg, room, day});
    bool busy = false;
    while (!busy && q.next()) {
        const qint64 start = slotIndex(DatumZeit::Zeitkorrekt(q.text("Zeit")));
        if (start < 0) continue;
        const qint64 end =
            start + std::max<qint64>(q.integer("PLaenge") + q.integer("BLaenge"), 1) - 1;
        busy = start <= e && end >= s;
    }
    if (!q.ok()) return readFailure(q);
    if (busy)
        return QStringLiteral("Der Prüfungsraum ") + room + QStringLiteral(" ist nicht frei.");
    return std::nullopt;
}

Refusal PruefeLehrer(const QString& teacher, const QString& day, const QString& time, qint64 span) {
    if (!listHas(g.mTage, day))
        return QStringLiteral("Datum ") + day + QStringLiteral(" ist nicht vorgesehen.");
    const qint64 s = slotIndex(time);
    if (s < 0) return QStringLiteral("Zeit ") + time + QStringLiteral(" nicht vorgesehen.");
    if (s + span - 1 > lastSlotIndex())
        return QStringLiteral("Die Tagesprüfungszeit wird überschritten.");
    if (span < 1) return std::nullopt;

    // Every block of the teacher that day, of any kind, read once.
    QSet<QString> blocked;
    db::Query q = g.PruefungDB.select(
        QStringLiteral(
            "SELECT vonZeit FROM SperrungLehrer "
            "WHERE Jahrgang = ? AND LehrerKuerzel = ? AND Tag = ? AND vonZeit IS NOT NULL"),
        {g.Jhrg, teacher, day});
    while (q.next()) blocked.insert(q.text("vonZeit"));
    if (!q.ok()) return readFailure(q);
    for (qint64 k = s; k < s + span; ++k)
        if (blocked.contains(g.mZeiten[k]))
            return teacher + QStringLiteral(" ist nicht verfügbar.");
    return std::nullopt;
}

db::Answer PruefePruefungsDaten() {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    db::Query q =
        read.select(QStringLiteral("SELECT PruefArt, PLaenge, BLaenge, PAnzSch FROM Pruefungen "
                                   "WHERE Jahrgang = ?"),
                    {g.Jhrg});
    bool any = false;
    while (q.next()) {
        any = true;
        const qint64 p = q.integer("PLaenge");
        const qint64 b = q.integer("BLaenge");
        switch (q.integer("PruefArt")) {
            case 1:
                if (p != g.mLaenge || b != g.berat.value(1) || b < 1) return db::Answer::No;
                break;
            case 2:
                if (p != g.mLaenge || b != g.BeratPP || b < 1) return db::Answer::No;
                break;
            case 3: {
                // The settings hold deliberation times for groups of 1 to 5 only.
                const qint64 n = q.integer("PAnzSch");
                if (n < 1 || n > 5) return db::Answer::No;
                qint64 length = n * g.mLaenge;
                // A lower-secondary group lasts at most an hour, except on the 15-minute grid.
                if (g.SEKIOk && g.Raster > 0 && g.Raster != 15)
                    length = std::min(60 / g.Raster, length);
                if (p != length || b != g.berat.value(n) || b < 1) return db::Answer::No;
                break;
            }
            default:
                break;
        }
    }
    if (!read.commit()) return db::Answer::Unread;
    return any ? db::Answer::Yes : db::Answer::No;
}

namespace {

// How many students of the year group take each course as exam subject 1, 2 or 3, from one
// pass over them: a course named in two or three of the slots counts the student once, and
// NULL names no course. Course numbers are integers; a value the column could not take as a
// number still equals only the same value, as in the database.
struct ExamineeCounts {
    QHash<qint64, qint64> byNumber;
    QHash<QString, qint64> byOther;

    static QString otherKey(const QVariant& v) {
        return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
    }
    void add(const std::array<QVariant, 3>& courses) {
        for (std::size_t k = 0; k < courses.size(); ++k) {
            const QVariant& v = courses[k];
            if (!v.isValid()) continue;
            const auto same = [&](const QVariant& w) { return w.typeId() == v.typeId() && w == v; };
            if (std::any_of(courses.begin(), courses.begin() + k, same)) continue;
            if (v.typeId() == QMetaType::LongLong)
                ++byNumber[v.toLongLong()];
            else
                ++byOther[otherKey(v)];
        }
    }
    qint64 of(const QVariant& course) const {
        if (!course.isValid()) return 0;
        if (course.typeId() == QMetaType::LongLong) return byNumber.value(course.toLongLong());
        return byOther.value(otherKey(course));
    }
};

}  // namespace

bool recountCourseExaminees() {
    // The counts are derived data: read them in one pass, then write the changed ones in one
    // unit, so that a failure keeps every old count and says so once.
    struct Change {
        qint64 rowid;
        qint64 count;
    };
    QList<Change> changes;
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        ExamineeCounts counts;
        db::Query students =
            read.select(QStringLiteral("SELECT KursNummer1, KursNummer2, KursNummer3 FROM Schueler "
                                       "WHERE Jahrgang = ?"),
                        {g.Jhrg});
        while (students.next())
            counts.add({students.value(0), students.value(1), students.value(2)});
        db::Query courses = read.select(
            QStringLiteral("SELECT rowid, KursNummer, KursSchZ FROM Kurse WHERE Jahrgang = ? "
                           "ORDER BY rowid"),
            {g.Jhrg});
        while (courses.next()) {
            const qint64 count = counts.of(courses.value(1));
            if (count >= 1 && count != courses.integer(2))
                changes.append({courses.integer(0), count});
        }
        if (!read.commit()) return false;
    }
    if (changes.isEmpty()) return true;  // no transaction when no count changes

    db::UnitOfWork unit(g.PruefungDB);
    db::Query update =
        unit.prepare(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ?"));
    for (const Change& c : changes) {
        update.reset();
        update.bind(1, c.count).bind(2, c.rowid);
        if (!update.exec()) break;
    }
    // Reported on failure; the old counts stay.
    return unit.commit();
}

bool KursSchZahlS() {
    return recountCourseExaminees();
}

}  // namespace Pruefen

namespace globalsModule {

bool SchZahlKursS() {
    return Pruefen::recountCourseExaminees();
}

}  // namespace globalsModule
