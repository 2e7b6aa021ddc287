#pragma once

// Storing the shown day of the oral placement board: day, start time and room of every exam
// that the room columns show go into its exam record (group members with it, sequence
// members staggered), and the exams of that day and those rooms that the board has shown but
// the columns no longer show lose day, time and room. Then the exam-duty blocks are rebuilt.

#include "oral/RoomColumn.h"

#include <QSet>
#include <QString>
#include <array>

namespace oral {

using RoomColumns = std::array<RoomColumn, 7>;

// The whole store. shown holds the numbers of the exams the board has drawn on this day and
// page (loaded or placed): only those, with the members of shown groups, lose their placement
// when the columns no longer show them; exams of the rooms that the board never showed stay
// as stored. A blank day writes nothing and rebuilds nothing. The blocks are rebuilt only
// after a commit: a rollback leaves the records they follow unchanged. False when the store
// rolled back or the rebuild after it did (each reported once), so that a day or page change
// stops there. The wait cursor shows while it runs.
[[nodiscard]] bool storeDay(const QString& shownDay, const RoomColumns& columns,
                            const QSet<qint64>& shown);

// The store's own unit of work, without the rebuild: true when it committed or had nothing
// to write.
[[nodiscard]] bool writeDay(const QString& shownDay, const RoomColumns& columns,
                            const QSet<qint64>& shown);

}  // namespace oral
