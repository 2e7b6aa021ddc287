#pragma once

// The overall written exam plan ("Gesamtplan"): every day of the day list, selected or not,
// with the written rooms that hold courses (course, teacher, examinees, hours, the room
// supervisor under each supervision time, the management member for Abitur year groups), the
// supervision areas of the day and a legend of the supervision times.

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

namespace printing {

// sDrucken.DruckeGesamt. Reads everything it prints first; nothing after a failed read. More
// supervision times than the seven columns the grid is laid out for widen the grid as far as
// the printable area reaches and share it, each column at least as wide as its supervisors'
// codes and its head need at 7 points (a plan then wider than the printable area is drawn
// smaller), every code and head whole, the heads in one size and in two lines where they
// cannot stand side by side.
Drucken::Prepared DruckeGesamt(const WrittenSelection& s);

}  // namespace printing
