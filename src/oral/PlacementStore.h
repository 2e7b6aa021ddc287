#pragma once

// Storing the shown day of the oral placement board: day, start time and room of every exam
// that the room columns show go into its exam record (group members with it, sequence
// members staggered), and the exams of that day and those rooms that the board has shown but
// the columns no longer show lose day, time and room. The exam-duty blocks are rebuilt from
// the records in the same unit of work, so that the file never holds the one without the other.

#include "oral/RoomColumn.h"
#include "shell/RowIdentity.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <optional>

namespace oral {

using RoomColumns = std::array<RoomColumn, 7>;

// The exams the board has drawn on the shown day and page (loaded or placed), each with what
// identified it when it was drawn, and by header the members that a group or sequence block
// named, with what identified each of them then.
struct ShownExams {
    QHash<qint64, db::Identity> exams;
    QHash<qint64, QHash<qint64, db::Identity>> members;
};

// The whole store, one unit of work: the placements and the exam-duty blocks rebuilt from them
// commit together or not at all. Only the shown exams, with the members of shown groups, lose
// their placement when the columns no longer show them; exams of the rooms that the board never
// showed stay as stored. A shown number that now names another exam (a group taken apart and
// built anew under its number, a student deleted and his number and exam number given to a new
// one) is left as stored, and so are that exam's members. The members of a shown group or
// sequence follow their header, cleared with it and written again only where it is drawn,
// whatever became of their students meanwhile (a name corrected); a group places only the
// records that are its members (whose group number is the header's): a number it names that
// came back for another student's exam is not placed with it. A blank day writes nothing and
// rebuilds nothing. Joins the caller's unit when one is open. The numbers that changed
// meanwhile, to be told once: those left as stored, and the members named by a shown block that
// now name another exam or a renamed student; nothing when the unit rolled back (reported once).
// The wait cursor shows while it runs.
[[nodiscard]] std::optional<QSet<qint64>> storeDay(const QString& shownDay,
                                                   const RoomColumns& columns,
                                                   const ShownExams& shown);

// The store's writes without the rebuild, in a unit of their own (or the caller's): the numbers
// that changed meanwhile, or nothing after a rollback.
[[nodiscard]] std::optional<QSet<qint64>> writeDay(const QString& shownDay,
                                                   const RoomColumns& columns,
                                                   const ShownExams& shown);

}  // namespace oral
