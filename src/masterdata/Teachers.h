#pragma once

// The master teacher list `Lehrer`. A teacher is found by its code alone, compared exactly
// (letter case and blanks count); where several rows share a code the one stored first
// counts. Every change is one unit of work.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace masterdata {

struct Teacher {
    QString code;
    QString name;
    QString salutation;
};

// Every teacher in the database's text order of the names; nothing after a failed read
// (reported).
[[nodiscard]] std::optional<QList<Teacher>> teachersByName();
// The first stored teacher with exactly this code; nothing when there is none or the read
// failed (reported).
[[nodiscard]] std::optional<Teacher> findTeacher(const QString& code);

// The salutation a new teacher is stored with: "Herr" for a text beginning with H or h,
// else "Frau".
QString newTeacherSalutation(const QString& typed);
// Adds the teacher, or changes the first stored one with that code (its salutation is then
// kept as typed).
[[nodiscard]] bool saveTeacher(const Teacher& teacher);
// Removes every row with one of the codes.
[[nodiscard]] bool deleteTeachers(const QStringList& codes);
// Keeps the first stored row of each code and removes the later ones and every row without
// a code.
[[nodiscard]] bool cleanUpTeachers();

// The order of the teacher list's heading sort: names with their letters folded (umlauts and
// "ß" spelled out, other letters with diacritics as their base letter), compared without
// regard to letter case; negative, 0 or positive.
int compareTeacherNames(const QString& a, const QString& b);

}  // namespace masterdata
