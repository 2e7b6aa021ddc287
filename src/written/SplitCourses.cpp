#include "written/SplitCourses.h"

#include "shell/CourseRows.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "written/CourseExaminees.h"

#include <QSet>

using globalsModule::g;

namespace splitcourses {

QString rowText(const QString& surname, const QString& firstName) {
    return surname + QStringLiteral(",  ") + firstName;
}

namespace {

Row rowOf(const globalsModule::StudentRow& s) {
    return {QString::number(s.number), rowText(s.surname, s.firstName)};
}

}  // namespace

std::optional<QList<Row>> courseRows(qint64 key) {
    const auto students = writtencourses::readCourseStudents(key);
    if (!students) return std::nullopt;
    QList<Row> rows;
    for (const globalsModule::StudentRow& s : *students) rows.append(rowOf(s));
    return rows;
}

namespace {

// What identifies the pair's courses as stored now, read in unit.
db::RowIdentity::Stored storedCourses(db::UnitOfWork& unit, const Pair& pair) {
    return writtencourses::courseIdentity().read(unit, {pair.keys[0], pair.keys[1]},
                                                 QStringLiteral("Jahrgang = ?"), {g.Jhrg});
}

// What changed of the pair's courses since the editor read them, as the message says it;
// empty while both numbers name the courses read.
QString changedCourses(const db::RowIdentity::Stored& stored, const Pair& pair) {
    QStringList changes;
    for (size_t k = 0; k < 2; ++k) {
        const db::Identity now = stored.at(pair.keys[k]);
        if (now.isEmpty())
            changes << QStringLiteral("Kurs %1 gibt es nicht mehr").arg(k + 1);
        else if (now != pair.identities[k])
            changes << QStringLiteral("Kurs %1 ist jetzt ein anderer Kurs").arg(k + 1);
    }
    return changes.join(QStringLiteral(", "));
}

Outcome coursesChanged(const QString& changes) {
    Dialogs::message(QStringLiteral("Die geteilten Kurse wurden inzwischen geändert: %1. Die "
                                    "Einteilung wurde nicht gespeichert; das Fenster wird "
                                    "geschlossen.")
                         .arg(changes));
    return Outcome::CoursesChanged;
}

}  // namespace

Pair handedOver() {
    return {{g.Kurs2[1], g.Kurs2[2]}, g.Fach2[1], {}};
}

std::optional<ShownPair> readPair(Pair pair) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const db::RowIdentity::Stored stored = storedCourses(read, pair);
    const auto first = read.ok() ? courseRows(pair.keys[0]) : std::nullopt;
    const auto second = first ? courseRows(pair.keys[1]) : std::nullopt;
    if (!read.commit() || !first || !second) return std::nullopt;
    for (size_t k = 0; k < 2; ++k) pair.identities[k] = stored.at(pair.keys[k]);
    return ShownPair{pair, {*first, *second}};
}

bool handOverPair(const QList<qint64>& keys) {
    if (keys.size() != 2) {
        Dialogs::message(QStringLiteral("Bitte die zwei zusammengehörenden Kurse auswählen."));
        return false;
    }
    const auto found = globalsModule::firstCourseRows(keys);
    if (!found) return false;
    // A course gone since the list was filled makes no pair either.
    if (!found->contains(keys[0]) || !found->contains(keys[1]) ||
        !writtencourses::taughtAlike(found->value(keys[0]), found->value(keys[1]), false)) {
        Dialogs::message(QStringLiteral("Die Kurse gehören nicht zusammen."));
        return false;
    }
    for (int i = 1; i <= 2; ++i) {
        const globalsModule::CourseRow c = found->value(keys[i - 1]);
        g.Kurs2[i] = keys[i - 1];
        g.Fach2[i] = c.subject;
        g.Lehrer2[i] = c.teacher;
        g.Kursnr2[i] = c.designation;
        g.Kursart2[i] = c.kind;
    }
    return true;
}

Ordering orderByLevel(const Pair& pair) {
    Ordering ordered;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const QString changes = changedCourses(storedCourses(read, pair), pair);
    if (!read.ok()) return ordered;  // reported as the unit ends
    if (!changes.isEmpty()) {
        read.rollback();
        ordered.outcome = coursesChanged(changes);
        return ordered;
    }
    Lists& lists = ordered.lists;
    for (int k = 0; k < 2; ++k) {
        const auto students = writtencourses::readCourseStudents(pair.keys[size_t(k)]);
        if (!students) break;
        for (const globalsModule::StudentRow& s : *students) {
            // The level of the first exam subject that is the courses' subject.
            QString level;
            for (int i = 0; i < 3; ++i) {
                if (s.subjects[size_t(i)].code.compare(pair.subject, Qt::CaseInsensitive) == 0) {
                    level = s.levels[size_t(i)];
                    break;
                }
            }
            // Without a level of either kind a student stays where he is stored.
            const int list = level == QLatin1String("1") ? 0 : level == QLatin1String("2") ? 1 : k;
            lists[list].append(rowOf(s));
        }
    }
    if (read.commit()) ordered.outcome = Outcome::Done;
    return ordered;
}

Outcome saveDivision(const Pair& pair, const std::array<QStringList, 2>& numbers) {
    const std::array<qint64, 2>& course = pair.keys;
    db::UnitOfWork unit(g.PruefungDB);
    const QString changes = changedCourses(storedCourses(unit, pair), pair);
    std::array<QList<writtencourses::Examinee>, 2> holders{
        writtencourses::readExaminees(unit, course[0]),
        writtencourses::readExaminees(unit, course[1])};
    if (!unit.ok()) return Outcome::Failed;  // reported as the unit ends
    if (!changes.isEmpty()) {
        unit.rollback();
        return coursesChanged(changes);
    }
    // The lists stand for exactly the students who hold either course now; a student who
    // holds both may stand in one list or in both.
    QSet<qint64> listed, holding;
    for (const QStringList& list : numbers)
        for (const QString& number : list) listed.insert(number.toLongLong());
    for (const auto& list : holders)
        for (const writtencourses::Examinee& e : list) holding.insert(e.schNummer);
    if (listed != holding) {
        unit.rollback();
        Dialogs::message(QStringLiteral(
            "Die Schüler der geteilten Kurse wurden inzwischen geändert. Die Einteilung wurde "
            "nicht gespeichert; angezeigt wird jetzt der gespeicherte Stand."));
        return Outcome::StudentsChanged;
    }

    for (size_t k = 0; k < 2; ++k) {
        const qint64 own = course[k], other = course[1 - k];
        // The holders of the other course; the second list sees the records the first list's
        // moves left, as each row sees what its predecessors left.
        QList<writtencourses::Examinee> others =
            k == 0 ? holders[1] : writtencourses::readExaminees(unit, other);
        for (const QString& number : numbers[k]) {
            const qint64 schNummer = number.toLongLong();
            for (writtencourses::Examinee& e : others)
                if (e.schNummer == schNummer && writtencourses::moveExaminee(unit, e, other, own))
                    break;
        }
    }
    for (size_t k = 0; k < 2; ++k)
        unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ") +
                      writtencourses::firstCourseRow(),
                  {qint64(numbers[k].size()), g.Jhrg, course[k]});
    return unit.commit() ? Outcome::Done : Outcome::Failed;
}

}  // namespace splitcourses
