/*
 * Supplies the lists of the print windows and stores what the windows remember. Students are first
 * filtered by admittedStudents and then sorted in one of two ways, for the oral or the written
 * side; teachers are listed by role or by supervision duty. The year group's texts are read from
 * and written to its row in Jahrgaenge, while margins go through the global settings. Reads return
 * nullopt on failure, so an empty list means that nothing matched.
 */
#include "printing/SelectionLists.h"

#include "printing/Margins.h"
#include "shell/Database.h"
#include "shell/Prefs.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"

#include <QSet>
#include <utility>

using globalsModule::g;
using globalsModule::NamedStudent;
using globalsModule::NamedStudents;
using globalsModule::StudentRow;

namespace printing {

namespace {

// Case is ignored, and a null string equals an empty one.
bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first column of every row; nothing when the read fails (reported).
[[nodiscard]] std::optional<QStringList> firstColumn(const QString& sql,
                                                     const QVariantList& values) {
    return db::readRows(g.PruefungDB, sql, values, [](const db::Query& q) { return q.text(0); });
}

}  // namespace

std::optional<NamedStudents> admittedStudents(const StudentFilter& filter) {
    // "alle Schüler" needs their names only.
    NamedStudents students;
    // Both visitors append to the same list as they go. If the visit fails midway, the part
    // already collected is dropped below.
    const bool read =
        filter.position <= 0
            ? globalsModule::visitStudentNames(
                  [&](qint64 number, const QString& surname, const QString& firstName) {
                      students.append({number, surname, firstName});
                  })
            : globalsModule::visitStudentRows(
                  globalsModule::StudentColumns::Person, QStringLiteral("rowid"),
                  [&](const StudentRow& s) {
                      if (filter.admits(s)) students.append({s.number, s.surname, s.firstName});
                  });
    if (!read) return std::nullopt;
    return students;
}

std::optional<QStringList> roleTeachers(int item) {
    const auto teachers =
        firstColumn(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid"), {});
    // This one return serves two cases: a failed read passes on its nullopt, and an item outside 1
    // to 4 gets the unfiltered teacher list.
    if (!teachers || item < 1 || item > 4) return teachers;

    // One read of the role's codes; the teachers are then taken from Lehrer in its order.
    std::optional<QStringList> codes;
    // Item 4 looks at teachers with blocks in any year group, whereas the three committee roles
    // count only within the current one.
    if (item == 4) {
        codes = firstColumn(QStringLiteral("SELECT DISTINCT LehrerKuerzel FROM SperrungLehrer "
                                           "WHERE LehrerKuerzel IS NOT NULL"),
                            {});
    } else {
        // A column name cannot be bound as a value, so it comes from this fixed array and is put
        // in for both %1 marks by the single arg call. Item 1 takes index 0, "Ref"; the range
        // check above keeps the index between 0 and 2.
        static const char* const roles[] = {"Ref", "Korref", "Vors"};
        codes = firstColumn(QStringLiteral("SELECT DISTINCT %1 FROM Pruefungen WHERE Jahrgang = ? "
                                           "AND %1 IS NOT NULL")
                                .arg(QLatin1String(roles[item - 1])),
                            {g.Jhrg});
    }
    if (!codes) return std::nullopt;
    const QSet<QString> withRole(codes->cbegin(), codes->cend());
    QStringList listed;
    // Walking the teacher list rather than the codes keeps the order of Lehrer and leaves out
    // codes that have no row there. The match is case-sensitive.
    for (const QString& code : *teachers)
        if (withRole.contains(code)) listed << code;
    return listed;
}

std::optional<QStringList> writtenSupervisors() {
    return firstColumn(QStringLiteral("SELECT DISTINCT LehrerKuerzel FROM SperrungLehrer WHERE "
                                      "Jahrgang = ? AND Art LIKE 'a%' ORDER BY LehrerKuerzel"),
                       {g.Jhrg});
}

bool StudentFilter::admits(const StudentRow& s) const {
    if (position <= 0) return true;
    // The group is compared by the entry's text, not by its position, and this comes before the
    // other criteria for both school levels.
    if (groups >= 1 && same(s.group(lowerSecondary), entry)) return true;
    if (lowerSecondary) {
        // The four fixed entries follow directly after the groups. With 3 groups, position 4 means
        // grade 09, 5 grade 10, 6 the target ESA and 7 the target MSA.
        return (position == groups + 1 && same(s.grade, QStringLiteral("09"))) ||
               (position == groups + 2 && same(s.grade, QStringLiteral("10"))) ||
               (position == groups + 3 && same(s.target, QStringLiteral("ESA"))) ||
               (position == groups + 4 && same(s.target, QStringLiteral("MSA")));
    }
    // Position groups + 1 admits students without a school; otherwise the entry has to name the
    // student's school.
    return same(s.school, entry) || (position == groups + 1 && s.school.isEmpty());
}

std::optional<NamedStudents> oralStudents(const StudentFilter& filter) {
    auto students = admittedStudents(filter);
    if (!students) return students;
    // Keys are computed once per student and stand at the same index as their student, which is
    // how putInOrderOfKeys can pair them. The comparison must be the one made for studentSortKey.
    QStringList keys;
    keys.reserve(students->size());
    for (const NamedStudent& s : std::as_const(*students))
        keys << globalsModule::studentSortKey(s.surname, s.firstName);
    globalsModule::putInOrderOfKeys(*students, std::move(keys), globalsModule::studentKeyLess);
    return students;
}

std::optional<NamedStudents> writtenStudents(const StudentFilter& filter) {
    auto students = admittedStudents(filter);
    if (students) putInWrittenOrder(*students);
    return students;
}

void putInWrittenOrder(NamedStudents& students) {
    QStringList keys;
    keys.reserve(students.size());
    // Only the surname enters the key, so first names have no say in the written order, unlike in
    // the oral one.
    for (const NamedStudent& s : std::as_const(students))
        keys << globalsModule::foldLetters(s.surname);
    globalsModule::putInOrderOfKeys(students, std::move(keys),
                                    [](const QString& a, const QString& b) {
                                        return globalsModule::compareFoldedNames(a, b) < 0;
                                    });
}

std::optional<QStringList> yearGroupTexts(const QStringList& columns) {
    // The fallback has one empty text per column, so a caller can index the result by column even
    // if no year group is set or its row is absent.
    const QStringList empty(columns.size());
    if (g.Jhrg.isEmpty()) return empty;
    const auto rows =
        db::readRows(g.PruefungDB,
                     QStringLiteral("SELECT %1 FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1")
                         .arg(columns.join(QStringLiteral(", "))),
                     {g.Jhrg}, [&columns](const db::Query& q) {
                         QStringList row;
                         for (const QString& column : columns) row << q.text(column);
                         return row;
                     });
    if (!rows) return std::nullopt;
    return rows->isEmpty() ? empty : rows->first();
}

bool saveYearGroupTexts(const QStringList& columns, const QStringList& texts) {
    if (g.Jhrg.isEmpty()) return false;
    db::UnitOfWork unit(g.PruefungDB);
    QVariant row;
    {
        // The query lives in a block of its own and is destroyed before the update runs on the
        // same database. The row id stays invalid when no row is found.
        db::Query q = unit.select(
            QStringLiteral("SELECT rowid FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {g.Jhrg});
        if (unit.next(q)) row = q.integer(0);
    }
    if (!unit.ok()) return unit.commit();  // reports the failed read
    // Without a row for the year group there is nothing to update; none is inserted, and false is
    // returned.
    if (!row.isValid()) {
        unit.rollback();
        return false;
    }
    QStringList assignments;
    QVariantList values;
    // Assignments and values grow in step because the placeholders are filled by position. Columns
    // A and B give "A = ?, B = ?" and two values, and the row id must follow last for the WHERE
    // clause. If texts is shorter than columns, the missing ones are written as empty.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        assignments << columns.at(i) + QStringLiteral(" = ?");
        // An empty text is stored as an empty text, not as NULL.
        const QString text = texts.value(i);
        values << (text.isNull() ? QStringLiteral("") : text);
    }
    values << row;
    unit.exec(QStringLiteral("UPDATE Jahrgaenge SET %1 WHERE rowid = ?")
                  .arg(assignments.join(QStringLiteral(", "))),
              values);
    return unit.commit();
}

void takeStoredMargins(Side side) {
    const qint64 top = side == Side::Oral ? g.RaObm : g.RaObs;
    const qint64 left = side == Side::Oral ? g.RaLim : g.RaLis;
    // An unusable stored margin is replaced by 0 for the current session values only; the side's
    // own stored value is left as it is.
    g.RaOb = usableMargin(top, MarginSide::Top) ? top : 0;
    g.RaLi = usableMargin(left, MarginSide::Left) ? left : 0;
}

void saveMargins(Side side, qint64 top, qint64 left) {
    g.RaOb = top;
    g.RaLi = left;
    if (side == Side::Oral) {
        g.RaObm = g.RaOb;
        g.RaLim = g.RaLi;
    } else {
        g.RaObs = g.RaOb;
        g.RaLis = g.RaLi;
    }
    // Comes last so that the preferences are saved with the new values. The margins are not
    // checked here; takeStoredMargins does that when they are taken up again.
    globalsModule::Prefspeichern();
}

}  // namespace printing
