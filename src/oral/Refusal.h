#pragma once

// Why the oral placement board refuses to place or move an exam, and what it then shows.

#include <QStringList>

namespace oral {

// Why a placement was refused; None accepts it.
enum class Refusal {
    None,
    Silent,        // start row outside the column or covered, no exam record: nothing shown
    NoLengths,     // exam length plus deliberation time 0 or less
    PastDayEnd,    // the block ends after the day grid's last row
    RowTaken,      // a row of the block is taken in the target column
    Deliberation,  // a stored placement sharing the deliberation room overlaps
    ExaminerBusy,  // from the list only: the teacher is occupied in the occupancy table
    CoExaminerBusy,
    ChairBusy,
    ReadFailed,  // a read of the checks failed, reported once
};

// The messages a refusal shows, in order ("Der Termin ist nicht frei!" last where it
// follows); none for None and Silent.
QStringList refusalMessages(Refusal refusal);

}  // namespace oral
