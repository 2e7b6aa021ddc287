#pragma once

// Renaming a teacher code or a room code throughout the exam database. A rename is one unit
// of work over every table it touches: a failure leaves no code half renamed. Empty codes
// are refused (nothing is written).

#include <QString>

namespace masterdata {

// The master list, the courses and the teacher blocks of all year groups (exact match), and
// the students' form teachers and examiners, the committees and the exam records of
// yearGroup (letter case ignored).
[[nodiscard]] bool renameTeacher(const QString& oldCode, const QString& newCode,
                                 const QString& yearGroup);

// The master rows and the room assignments of that role in all year groups, and by role the
// exam rooms ('m'), preparation rooms ('v') or written-exam rooms of the courses ('s') with
// the teacher blocks of the matching kind ('P', 'v', 'ap', 'am', 'as'). Committees, room
// couplings and the school management's rooms keep their references.
[[nodiscard]] bool renameRoom(const QString& oldCode, const QString& newCode, const QString& role);

}  // namespace masterdata
