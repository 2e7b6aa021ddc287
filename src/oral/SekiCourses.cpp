/*
 * Builds the course list from fixed SQL fragments picked by filter index, with the current year
 * group bound as a value, and returns each row as ready cell text. Two more calls use the same
 * Kurse table: a clean-up that deletes rows repeating a listed key, and a grade lookup by key
 * alone.
 */
#include "oral/SekiCourses.h"

#include "shell/globalsModule.h"

#include <QSet>

namespace oral {

using globalsModule::g;

namespace {

// The condition and order of each filter item. Codes compare exactly, letter case included;
// rowid keeps courses of one subject in stored order.
struct FilterStatement {
    // Pasted straight after the WHERE clause, so a non-empty one must begin with " AND".
    const char* condition;
    const char* order;
};

// clang-format off
const FilterStatement kFilters[] = {
    {"",                                          "FachKuerzel, rowid"},  // alle Kurse
    {" AND Stufe = '09'",                         "FachKuerzel, rowid"},  // Klasse 9
    {" AND Stufe = '10'",                         "FachKuerzel, rowid"},  // Klasse 10
    {" AND FachKuerzel = 'Deu'",                  "rowid"},               // Deu
    {" AND FachKuerzel = 'Mat'",                  "rowid"},               // Mat
    {" AND IFNULL(FachKuerzel, '') NOT IN ('Mat', 'Deu')", "rowid"},      // Sprache
};
// clang-format on

}  // namespace

// An item's position here is its index into kFilters, so both lists must change together.
QStringList sekiCourseFilterItems() {
    return QStringLiteral("alle Kurse,Klasse 9,Klasse 10,Deu,Mat,Sprache").split(QLatin1Char(','));
}

std::optional<QList<SekiCourse>> readSekiCourses(int filterItem) {
    // Index 5 is the last item; -1 or 6 falls through to no condition and plain rowid order.
    const bool filtered = filterItem >= 0 && filterItem < int(std::size(kFilters));
    const FilterStatement statement =
        filtered ? kFilters[filterItem] : FilterStatement{"", "rowid"};
    return db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, Stufe FROM Kurse "
                       "WHERE Jahrgang = ? AND KursSchZ > 0%1 ORDER BY %2")
            .arg(QLatin1String(statement.condition), QLatin1String(statement.order)),
        {g.Jhrg}, [](const db::Query& q) {
            return SekiCourse{q.integer(QStringLiteral("KursNummer")),
                              q.text(QStringLiteral("FachKuerzel")) + QLatin1Char(' ') +
                                  q.text(QStringLiteral("KursNr")),
                              q.text(QStringLiteral("LehrerKuerzel")),
                              q.text(QStringLiteral("Stufe"))};
        });
}

bool repairDuplicateCourses(const QList<qint64>& listedKeys) {
    db::UnitOfWork unit(g.PruefungDB);
    QList<qint64> duplicates;
    {
        QSet<qint64> seen;
        db::Query q = unit.select(QStringLiteral("SELECT rowid AS Zeile, KursNummer FROM Kurse "
                                                 "WHERE Jahrgang = ? ORDER BY rowid"),
                                  {g.Jhrg});
        while (unit.next(q)) {
            const qint64 key = q.integer(QStringLiteral("KursNummer"));
            // With rows 1, 2 and 3 holding keys 5, 5 and 7 and only 5 listed, row 2 is collected
            // and row 3 is skipped.
            if (!listedKeys.contains(key)) continue;
            if (seen.contains(key))
                duplicates << q.integer(QStringLiteral("Zeile"));
            else
                seen.insert(key);
        }
    }
    // Deleting waits until the block above has ended the query, so the table does not change under
    // a running read.
    for (const qint64 row : std::as_const(duplicates))
        unit.exec(QStringLiteral("DELETE FROM Kurse WHERE rowid = ?"), {row});
    return unit.commit();
}

}  // namespace oral

namespace globalsModule {

std::optional<QString> holeStufevonKurs(qint64 kursNummer) {
    const auto stufe = db::readRows(
        g.PruefungDB,
        QStringLiteral("SELECT Stufe FROM Kurse WHERE KursNummer = ? ORDER BY rowid LIMIT 1"),
        {kursNummer}, [](const db::Query& q) { return q.text(QStringLiteral("Stufe")); });
    if (!stufe) return std::nullopt;
    // With no row, value(0) on the empty list gives a null QString, which stays distinct from the
    // failed read above.
    return stufe->value(0);
}

}  // namespace globalsModule
