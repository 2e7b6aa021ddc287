/*
 * Names are found in two steps joined in memory: exam number to student number from Pruefungen,
 * then student number to student row. Both reads lie between the opening of the unit and its
 * commit, and names are filled in only once that commit has succeeded.
 */
#include "oral/ExamNames.h"

#include "shell/BoundValues.h"
#include "shell/Lookups.h"
#include "shell/StudentRows.h"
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
            // The empty entry drops repeats and stays as the answer for a number that finds
            // nobody: 7, 7, 9 queries only 7 and 9.
            names.insert(n, QString());
            wanted.append(n);
        }
    if (wanted.isEmpty()) return names;
    // The first exam row of a number counts; a number without a student names nobody.
    QHash<qint64, qint64> studentOf;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    {
        db::Query q = read.select(QStringLiteral("SELECT PruefNummer, SchNummer FROM Pruefungen "
                                                 "WHERE PruefNummer IN %1 ORDER BY rowid")
                                      .arg(db::boundList()),
                                  {db::listValue(wanted)});
        QSet<qint64> seen;
        while (q.next()) {
            const qint64 n = q.integer(QStringLiteral("PruefNummer"));
            // Checked before SchNummer, so a first row with NULL there still hides later rows of
            // its number.
            if (seen.contains(n)) continue;
            seen.insert(n);
            if (!q.isNull(QStringLiteral("SchNummer")))
                studentOf.insert(n, q.integer(QStringLiteral("SchNummer")));
        }
    }
    // The students' first rows in the current year group, in one read.
    const QSet<qint64> numbersOfStudents(studentOf.cbegin(), studentOf.cend());
    const auto students = globalsModule::firstStudentRows(
        QList<qint64>(numbersOfStudents.cbegin(), numbersOfStudents.cend()),
        globalsModule::StudentColumns::Names);
    // The commit stands first so that it runs even when the student read failed.
    if (!read.commit() || !students) return std::nullopt;
    for (auto e = studentOf.cbegin(); e != studentOf.cend(); ++e) {
        const auto s = students->constFind(e.value());
        if (s != students->cend()) names[e.key()] = s->name(globalsModule::NameFormat::SchName3);
    }
    return names;
}

}  // namespace oral
