#pragma once

// The written time sheet of the current year group: one row per subject and level with the
// exam day and six free texts (hand-over, set-up, reading time, tasks, special working time,
// working time). Rows come from the stored sheet (DatenSchrftl) or, when none is stored, from
// the courses with written examinees.

#include "shell/CourseRows.h"
#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace TimeSheet {

// The nine cells of a row, in the order of the list and of the stored columns.
constexpr int kCells = 9;
using Row = QStringList;

// The pre-filled tasks and special working time of a mathematics row.
extern const QString kMatTasks;    // "II.1/II.2→1 III/IV→1"
extern const QString kMatSpecial;  // "Aufg. ohne Hilfsm. "

// A subject-and-level row: subject (with a part name for "Kun"), level, exam day, and for
// mathematics the two pre-filled texts.
struct SubjectRow {
    QString subject;
    QString level;
    QString day;
    QString tasks;
    QString special;
};

// The levels of a course kind: "LK" eA; otherwise by its last character: "1" eA, "3" eA then
// gA, else gA (so also "GK" and "Krs").
QStringList levelsOf(const QString& kind);

// The courses of the current year group with written examinees, by subject code (courses of
// one code in stored order); nothing after a failed read (reported once). The rows are built
// from their subject, kind and day.
[[nodiscard]] std::optional<QList<globalsModule::CourseRow>> readCourses();

// The rows for the courses: one group per subject and level, the first course read giving
// the day ("Kun" in a practical and a theoretical row, "Mat" pre-filled).
QList<SubjectRow> rowsFromCourses(const QList<globalsModule::CourseRow>& courses);
// The rows that existing lacks for the courses, in course order; a row counts for a subject
// when its first three characters are the code (letter case ignored).
QList<SubjectRow> missingRows(const QList<globalsModule::CourseRow>& courses,
                              const QList<SubjectRow>& existing);

// A list row of a subject row: subject, level, day, and the mathematics texts in cells 6, 7.
Row listRow(const SubjectRow& row);

// The stored rows of the current year group by Fach (none stored: an empty list); nothing
// after a failed read (reported once).
[[nodiscard]] std::optional<QList<Row>> LeseFachdaten();

// What the window lists: the stored rows or, when none is stored, the rows built from the
// courses; subjects are the subject-and-level rows of either.
struct Sheet {
    QList<Row> rows;
    QList<SubjectRow> subjects;
};
// The sheet as stored, both reads in one; nothing after a failed read (reported once).
[[nodiscard]] std::optional<Sheet> readSheet();

// Replaces the current year group's stored rows by the list's rows, in one unit of work;
// rows whose nine cells are all empty are not stored. False (reported) when it rolled back.
[[nodiscard]] bool Speichern(const QList<Row>& rows);

// The sheet "Zeitplan der schriftlichen Prüfungen" of the stored rows, with the margins of
// the window's fields (an empty field keeps the margin in effect). Rows that would pass the
// page continue on a new page under the head and header again; a cell's text stays in its
// column. Reads the rows and the subject names first; nothing after a failed read or a
// margin that is refused (its message shown).
Drucken::Prepared printDocument(const QString& randOb, const QString& randLi);
// The three-line column head at y + line × lineHeight; y moves on by 24.
void Ueberschrift(QPainter* g, int& y, int& line, int lineHeight);

}  // namespace TimeSheet
