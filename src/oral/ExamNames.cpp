#include "oral/ExamNames.h"

#include "shell/Lookups.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <QStringList>

namespace oral {

using globalsModule::g;

std::optional<QHash<qint64, QString>> examStudentNames(const QList<qint64>& numbers) {
    QHash<qint64, QString> names;
    QList<qint64> wanted;
    for (const qint64 n : numbers)
        if (!names.contains(n)) {
            names.insert(n, QString());
            wanted.append(n);
        }
    if (wanted.isEmpty()) return names;
    // Bound values in slices well below SQLite's parameter limit.
    constexpr qsizetype kSlice = 500;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    for (qsizetype from = 0; from < wanted.size(); from += kSlice) {
        const QList<qint64> slice = wanted.mid(from, kSlice);
        QStringList marks;
        QVariantList values{g.Jhrg};
        for (const qint64 n : slice) {
            marks << QStringLiteral("?");
            values << n;
        }
        // The first exam row of a number, and the first student row of its student, count.
        db::Query q = read.select(
            QStringLiteral("SELECT p.PruefNummer AS number, s.rowid AS student, s.Name AS name, "
                           "s.Vorname AS first FROM Pruefungen p LEFT JOIN Schueler s ON "
                           "s.SchNummer = p.SchNummer AND s.Jahrgang = ? WHERE p.PruefNummer IN "
                           "(%1) ORDER BY p.rowid, s.rowid")
                .arg(marks.join(QLatin1Char(','))),
            values);
        QSet<qint64> seen;
        while (q.next()) {
            const qint64 n = q.integer(QStringLiteral("number"));
            if (seen.contains(n)) continue;
            seen.insert(n);
            if (!q.isNull(QStringLiteral("student")))
                names[n] = globalsModule::studentName(globalsModule::NameFormat::SchName3,
                                                      q.text(QStringLiteral("name")),
                                                      q.text(QStringLiteral("first")));
        }
    }
    if (!read.commit()) return std::nullopt;
    return names;
}

}  // namespace oral
