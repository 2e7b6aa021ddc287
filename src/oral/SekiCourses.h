#pragma once

// The course list of the lower-secondary group builder: the courses of the current year group
// that have examinees, under the six items of the course filter, and the grade of a course.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace oral {

// One row of the course list: the key (hidden) and the three shown cells. A list row with the
// grade (Stufe), which globalsModule::CourseRow does not read.
struct SekiCourse {
    qint64 key = 0;
    QString kurs;  // subject code, one blank, course designation
    QString lehrer;
    QString stufe;

    // The course's subject code: the first three characters of its "Kurs" cell.
    QString subject() const { return kurs.left(3); }
};

// The filter items in the popup's order: "alle Kurse", "Klasse 9", "Klasse 10", "Deu",
// "Mat", "Sprache".
QStringList sekiCourseFilterItems();

// The courses of the current year group with KursSchZ above 0 that the filter item admits,
// in the item's order; kUnordered gives all of them in stored order (the list's opening
// fill). Nothing after a failed read, which is reported once.
inline constexpr int kUnordered = -1;
[[nodiscard]] std::optional<QList<SekiCourse>> readSekiCourses(int filterItem);

// Deletes the course rows of the current year group that repeat the key of an earlier row,
// for the keys of the listed courses; the first row of each key stays. Rows are deleted by
// row id, so a row that already had key 0 stays. One unit of work; false when it rolled
// back (reported).
[[nodiscard]] bool repairDuplicateCourses(const QList<qint64>& listedKeys);

}  // namespace oral

namespace globalsModule {

// The grade code (Stufe) of the first course row with that key in any year group; empty
// when there is none, nothing after a failed read (reported once).
[[nodiscard]] std::optional<QString> holeStufevonKurs(qint64 kursNummer);

}  // namespace globalsModule
