#pragma once

// Storing the shown day of the oral placement board: day, start time and room of every exam
// that the room columns show go into its exam record (group members with it, sequence
// members staggered), and the exams of that day and those rooms that the columns no longer
// show lose day, time and room. Then the exam-duty blocks are rebuilt.

#include "oral/RoomColumn.h"

#include <QString>
#include <array>

namespace oral {

using RoomColumns = std::array<RoomColumn, 7>;

// The whole store. A blank day writes nothing and rebuilds nothing. False only when the
// store's unit of work rolled back (its message has been shown); the blocks are rebuilt
// after a commit and after a rollback alike. The wait cursor shows while it runs.
bool storeDay(const QString& shownDay, const RoomColumns& columns);

// The store's own unit of work, without the rebuild: true when it committed or had nothing
// to write.
bool writeDay(const QString& shownDay, const RoomColumns& columns);

}  // namespace oral
