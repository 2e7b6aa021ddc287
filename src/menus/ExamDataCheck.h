#pragma once

// "Prüfungsdaten prüfen": removes the current year group's exam records whose student no
// longer exists in the year group and the exam records of all year groups whose subject is
// the empty text, then rebuilds the year group's exam-duty teacher blocks.

namespace menus {

// The whole check. Shows nothing when it succeeds.
void DatenPruef();

// The deletions, as one unit of work: exactly the orphaned records found (by row id) and the
// subject-less records. False (after the database error message) when nothing was changed.
[[nodiscard]] bool deleteOrphanedExams();

}  // namespace menus
