#include "written/SplitCourses.h"

#include "shell/CourseRows.h"
#include "shell/Dialogs.h"
#include "shell/globalsModule.h"
#include "written/CourseExaminees.h"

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

Pair handedOver() {
    return {{g.Kurs2[1], g.Kurs2[2]}, g.Fach2[1]};
}

std::optional<std::array<QList<Row>, 2>> pairRows(const Pair& pair) {
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
    const auto first = courseRows(pair.keys[0]);
    const auto second = first ? courseRows(pair.keys[1]) : std::nullopt;
    if (!read.commit() || !first || !second) return std::nullopt;
    return std::array<QList<Row>, 2>{*first, *second};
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

std::optional<std::array<QList<Row>, 2>> orderByLevel(const Pair& pair) {
    std::array<QList<Row>, 2> lists;
    db::UnitOfWork read(g.PruefungDB, db::Access::Read);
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
    if (!read.commit()) return std::nullopt;
    return lists;
}

bool saveDivision(const Pair& pair, const std::array<QStringList, 2>& numbers) {
    const std::array<qint64, 2>& course = pair.keys;
    db::UnitOfWork unit(g.PruefungDB);
    for (int k = 0; k < 2; ++k) {
        const qint64 own = course[k], other = course[1 - k];
        // The holders of the other course are read after the first list's moves, as each row
        // sees the records its predecessors left.
        QList<writtencourses::Examinee> holders = writtencourses::readExaminees(unit, other);
        for (const QString& number : numbers[k]) {
            const qint64 schNummer = number.toLongLong();
            for (writtencourses::Examinee& e : holders)
                if (e.schNummer == schNummer && writtencourses::moveExaminee(unit, e, other, own))
                    break;
        }
    }
    for (int k = 0; k < 2; ++k)
        unit.exec(QStringLiteral("UPDATE Kurse SET KursSchZ = ? WHERE rowid = ") +
                      writtencourses::firstCourseRow(),
                  {qint64(numbers[k].size()), g.Jhrg, course[k]});
    return unit.commit();
}

}  // namespace splitcourses
