#pragma once

// A student's exam subjects: what the student exam subjects editor loads into its form, the
// courses it assigns, saving the student with his oral exam records, and the clean-up of
// nameless and duplicate students.
//
// Exam subject n (1 to 6) is the student's columns PFn, Ln and KursNummern and row n - 1 of
// the form. Rows 1 to 4 serve every year group, rows 5 and 6 a lower-secondary one only. Row 4
// has the oral exam record of exam-subject number 4, rows 5 and 6 (lower secondary) those of
// numbers 2 and 3.

#include "printing/SelectionLists.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace oral {

// The current year group's students that an entry of the student filter admits; nothing after
// a failed read (reported once).
[[nodiscard]] std::optional<globalsModule::NamedStudents> filteredStudents(
    const printing::StudentFilter& filter);

// One exam-subject row as the form shows it.
struct SubjectRow {
    QString subject;       // the subject's name
    QString courseNumber;  // empty for course number 0
    QString course;        // "subject nr" of the course, empty when there is none
    QString examiner;      // teacher code
};

struct StudentSubjects {
    QString name;
    QString firstName;
    QString group;  // Klasse in a lower-secondary year group, else Tutor
    QString school;
    QString target;  // Abschl
    bool presentation = false;
    QList<SubjectRow> rows;  // 4 rows, 6 in a lower-secondary year group
};

// The student of the current year group with that number, his subjects named through the
// subject lookup (which reports unknown three-character codes); none when there is no such
// student, nothing at all after a failed read (reported once).
[[nodiscard]] std::optional<std::optional<StudentSubjects>> loadStudentSubjects(qint64 number);

// What the form holds for a save.
struct SubjectEntry {
    QString subject;  // the subject's name as shown
    QString examiner;
    QString courseNumber;  // read as a whole number
};

struct StudentEntry {
    qint64 number = 0;
    QString name;
    QString firstName;
    QString group;
    QString school;
    QString target;
    bool presentation = false;
    std::array<SubjectEntry, 6> rows;
};

enum class SaveOutcome { NotFound, Saved, Failed };

// Stores the student and creates or updates his oral exam records, in one unit of work: a
// new record is a single or presentation exam; an existing member of a group or sequence keeps
// its kind and lengths. A student missing from the current year group writes nothing and shows
// nothing. Failed after a failed read or write (reported once). The course counts are the
// caller's business.
[[nodiscard]] SaveOutcome saveStudentSubjects(const StudentEntry& entry);

// Removes every nameless student of every year group and the later-stored duplicates (equal
// name and first name) of the current year group, in one unit of work; their exam records
// stay. False when it rolled back (reported).
[[nodiscard]] bool cleanUpStudents();

}  // namespace oral
