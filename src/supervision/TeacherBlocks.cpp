/*
 * Turns a teacher's stored blocks into marks on a grid of day columns and time rows, and turns the
 * user's selection in one column back into stored manual blocks. A Side supplies the days and
 * times by which the marks are laid out. The rowids that teacherView puts into each mark come back
 * in ManualSlot when the day is stored; storeManualBlocks returns the rowids that hold afterwards,
 * and these have to replace the old ones before the next store.
 */
#include "supervision/TeacherBlocks.h"

#include "scheduling/DatumZeit.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "supervision/ShownRows.h"

#include <QHash>
#include <QSet>

using globalsModule::g;

namespace TeacherBlocks {

Side currentSide(bool oral) {
    Side side;
    side.oral = oral;
    if (oral) {
        side.days = g.mTage;
        // mZeitenAnz is used as the last index, not as a count, and is capped at the end of the
        // list. With 20 against 15 entries last is 14 and all 15 are taken; an empty list gives -1
        // and no row.
        const qint64 last = std::min<qint64>(g.mZeitenAnz, g.mZeiten.size() - 1);
        for (qint64 j = 0; j <= last; ++j) side.times << g.mZeiten[j];
    } else {
        side.days = g.sTage;
        side.times = g.ZeitenA;
    }
    return side;
}

Labels columnLabels(const QStringList& days) {
    Labels labels;
    for (int l = 0; l < kColumns && l < days.size(); ++l) {
        if (days[l].isEmpty()) continue;
        labels.texts[l] = days[l];
        ++labels.shown;
    }
    for (int i = labels.shown; i < kColumns; ++i) labels.texts[i].clear();
    return labels;
}

qint64 dayCount(const QStringList& days) {
    return std::count_if(days.begin(), days.end(), [](const QString& d) { return !d.isEmpty(); });
}

// readMarks keys its columns by the same readDay and dayText pair, so a label passed through here
// has the spelling under which blocks are looked up.
QString dayOfLabel(const QString& label) {
    const QDate day = DatumZeit::readDay(label);
    return day.isValid() ? DatumZeit::dayText(day) : label;
}

namespace {

// One read for the three counts; header and member records each count once.
[[nodiscard]] std::optional<Counts> readCounts(const QString& yearGroup, const QString& teacher) {
    const auto shown = [](qint64 n) { return n > 0 ? QString::number(n) : QString(); };
    // COUNT skips the NULL that a CASE without ELSE yields, so each column counts its own matches,
    // and a record naming the teacher in two roles counts in both. Without GROUP BY the query
    // gives exactly one row even when nothing matches, which is why value(0) below has a row to
    // take.
    const auto rows =
        db::readRows(g.PruefungDB,
                     QStringLiteral("SELECT COUNT(CASE WHEN Ref = ? THEN 1 END) AS nRef, "
                                    "COUNT(CASE WHEN Korref = ? THEN 1 END) AS nKorref, "
                                    "COUNT(CASE WHEN Vors = ? THEN 1 END) AS nVors "
                                    "FROM Pruefungen WHERE Jahrgang = ?"),
                     {teacher, teacher, teacher, yearGroup}, [&](const db::Query& q) {
                         return Counts{shown(q.integer(QStringLiteral("nRef"))),
                                       shown(q.integer(QStringLiteral("nKorref"))),
                                       shown(q.integer(QStringLiteral("nVors")))};
                     });
    if (!rows) return std::nullopt;
    return rows->value(0);
}

[[nodiscard]] std::optional<Marks> readMarks(const Side& side, const QString& yearGroup,
                                             const QString& teacher) {
    // Each day text and time value finds its first column and row.
    QHash<QString, int> columnOfDay;
    for (int i = 0; i < side.days.size(); ++i) {
        const QDate day = DatumZeit::readDay(side.days[i]);
        // The first column wins when a day occurs twice. Days past the tenth get an index as well;
        // their blocks are dropped by the kColumns test below.
        if (day.isValid() && !columnOfDay.contains(DatumZeit::dayText(day)))
            columnOfDay.insert(DatumZeit::dayText(day), i);
    }
    QHash<double, int> rowOfTime;
    for (int j = 0; j < side.times.size(); ++j) {
        const double value = DatumZeit::hhmmValue(side.times[j]);
        if (!rowOfTime.contains(value)) rowOfTime.insert(value, j);
    }

    struct Block {
        qint64 id = 0;
        QString day, time, kind;
    };
    const auto blocks = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT rowid AS id, Tag, vonZeit, Art FROM SperrungLehrer "
                       "WHERE Jahrgang = ? AND LehrerKuerzel = ? ORDER BY rowid"),
        {yearGroup, teacher}, [](const db::Query& q) {
            return Block{q.integer(QStringLiteral("id")), q.text(QStringLiteral("Tag")),
                         q.text(QStringLiteral("vonZeit")), q.text(QStringLiteral("Art"))};
        });
    if (!blocks) return std::nullopt;
    Marks marks(kColumns, QList<Mark>(side.times.size()));
    for (const Block& b : *blocks) {
        // The stored day is looked up as it stands, without being read as a date, so it must
        // already have dayText's form to find its column.
        const int i = columnOfDay.value(b.day, -1);
        const int j = rowOfTime.value(DatumZeit::hhmmValue(b.time), -1);
        if (i < 0 || i >= kColumns || j < 0) continue;
        Mark& mark = marks[i][j];
        // On the written side a P block falls through to bold. Two S blocks at one time both enter
        // manual, so storing the row deselected later deletes both.
        if (b.kind.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) {
            mark.selected = true;
            mark.manual << b.id;
        } else if (side.oral && b.kind.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
            mark.italic = true;
        else
            mark.bold = true;
    }
    return marks;
}

}  // namespace

std::optional<QList<Teacher>> readTeachers() {
    return db::readRows(
        g.PruefungDB, QStringLiteral("SELECT LehrerName, LehrerKuerzel FROM Lehrer ORDER BY rowid"),
        {}, [](const db::Query& q) {
            return Teacher{q.text(QStringLiteral("LehrerName")),
                           q.text(QStringLiteral("LehrerKuerzel"))};
        });
}

std::optional<TeacherView> teacherView(const Side& side, const QString& yearGroup,
                                       const QString& teacher) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const std::optional<Counts> counts =
        side.oral ? readCounts(yearGroup, teacher) : std::optional<Counts>(Counts{});
    const auto marks = counts ? readMarks(side, yearGroup, teacher) : std::nullopt;
    // The commit stands first so that it runs even when a read failed. marks holds a value only if
    // counts does, so testing marks covers both.
    if (!read.commit() || !marks) return std::nullopt;
    return TeacherView{*counts, *marks};
}

QString refusal(const QString& teacher) {
    // Blocks of an empty teacher code would refuse every exam with an empty committee place.
    if (teacher.isEmpty()) return QStringLiteral("Bitte zuerst einen Lehrer auswählen.");
    return {};
}

std::optional<QList<QList<qint64>>> storeManualBlocks(const QString& yearGroup,
                                                      const QString& teacher, const QString& day,
                                                      const QList<ManualSlot>& rows) {
    db::UnitOfWork unit(g.PruefungDB);
    supervision::ShownRows shown;
    // A deselected row passes an empty text, which differs from the teacher's code and puts its
    // blocks up for deletion; a selected row passes the same code and keeps them.
    for (const ManualSlot& slot : rows)
        for (const qint64 id : slot.shown)
            shown.cell({id, teacher}, slot.selected ? teacher : QString());
    // Deleting comes before reading the taken times, or a time freed in this very save would still
    // refuse a new block.
    shown.remove(unit, QStringLiteral("S"));

    // The blocks left on that day, of every kind and year group; a stored slot counts too.
    QSet<QString> taken;
    db::Query q = unit.select(
        QStringLiteral("SELECT vonZeit FROM SperrungLehrer WHERE LehrerKuerzel = ? AND Tag = ?"),
        {teacher, day});
    while (unit.next(q)) taken.insert(q.text(QStringLiteral("vonZeit")));

    // Fetched once and counted up in the loop; only inserted rows use a number, so rows kept or
    // refused leave no gap.
    qint64 number =
        unit.nextNumber(QStringLiteral("SperrungLehrer"), QStringLiteral("SperrNummer"));
    db::Query insert = unit.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer "
                       "(SperrNummer, Jahrgang, LehrerKuerzel, Tag, vonZeit, Raum, Art) "
                       "VALUES (?, ?, ?, ?, ?, '', 'S')"));
    QStringList refused;
    QList<QList<qint64>> now(rows.size());
    for (qsizetype j = 0; j < rows.size() && unit.ok(); ++j) {
        const ManualSlot& slot = rows[j];
        if (!slot.selected) continue;
        // A row that showed blocks keeps them as they are.
        if (!slot.shown.isEmpty()) {
            now[j] = slot.shown;
            continue;
        }
        if (taken.contains(slot.time)) {
            refused << slot.time;
            continue;
        }
        insert.reset();
        insert.bindAll({number, yearGroup, teacher, day, slot.time});
        if (!insert.exec()) unit.fail();
        now[j] = {unit.lastInsertRowId()};
        // A second selected row with the same time is then refused like any other taken one.
        taken.insert(slot.time);
        ++number;
    }
    if (!unit.commit()) return std::nullopt;
    for (const QString& time : refused)
        Dialogs::message(QStringLiteral("Überschneidung: Sperrung und Termin: ") + day +
                         QStringLiteral(", ") + time);
    return now;
}

}  // namespace TeacherBlocks
