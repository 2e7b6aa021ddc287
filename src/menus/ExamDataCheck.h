#pragma once

// "Prüfungsdaten prüfen": removes the current year group's exam records whose student no
// longer exists in the year group and the exam records of all year groups whose subject is
// the empty text, then rebuilds the year group's exam-duty teacher blocks.

namespace menus {

// The whole check, one unit of work with the rebuilt exam-duty blocks. Shows nothing when it
// succeeds; false after a rollback (reported once).
[[nodiscard]] bool DatenPruef();

// The deletions, as one unit of work (or a step of the caller's): exactly the orphaned records
// found (by row id) and the subject-less records. False (after the database error message)
// when nothing was changed.
[[nodiscard]] bool deleteOrphanedExams();

}  // namespace menus
