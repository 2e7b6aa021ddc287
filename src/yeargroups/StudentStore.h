#pragma once

// The students of the current year group as both managers keep them: the list rows, one
// student, adding (with the first exam record), changing, deleting and the clean-up of
// copies. The school levels differ only where noted.

#include "shell/StudentRows.h"
#include "yeargroups/YearGroupStore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace yeargroups {

// The students of the current year group in the order of their folded surnames (umlauts
// spelled out, the first "von der ", "von ", "ten " removed); equal surnames by first name, then as
// stored. Each is handed to listed with its number and the two name columns of a shared student
// list (StudentRow::listCells; the views last for the call), once all are read; only their names
// are kept meanwhile, for a year group may hold a whole imported file's students. Nothing is
// handed on with no current year group, nor after a failed read (reported; false).
[[nodiscard]] bool listStudents(
    const std::function<void(qint64 number, QStringView name, QStringView firstName)>& listed);

// The first stored row of that number in the current year group; nothing when there is none
// or the read failed (reported).
[[nodiscard]] std::optional<globalsModule::StudentRow> findStudent(qint64 number);

// What the student fields hold; an empty numberText is a new student.
struct StudentInput {
    QString numberText;
    QString name;
    QString firstName;
    QString group;
    QString school;
};

enum class StudentSave { NothingCurrent, Added, Changed, Vanished, Failed };

// Saves the fields in one transaction. A new student takes the next number of all year
// groups and gets his first exam record (the next exam number of all year groups); a stored
// student without any exam record in the year group gets one. A new lower-secondary student
// takes his grade from the first two characters of the shared Stufe. A student that no
// longer exists shows "Der Schüler ist nicht mehr vorhanden." and nothing is written.
[[nodiscard]] StudentSave saveStudent(SchoolLevel level, const StudentInput& in);

// Deletes the student's rows and exam records of the current year group; false after a
// rollback or with no current year group.
[[nodiscard]] bool deleteStudent(qint64 number);

// Walks the listed numbers from the top: where the current year group holds two or more
// students of a number, the copy stored first is deleted and the next listed row is skipped.
// Nothing happens with no current year group; false after a rollback.
[[nodiscard]] bool removeDuplicates(const QList<qint64>& listed);

// The day the program takes as today; tests put a fixed day here.
std::function<QDate()>& today();
// From September to January new students are better left to the import.
bool warnsAboutNewStudents(const QDate& day);
extern const QString kNewStudentWarning;

}  // namespace yeargroups
