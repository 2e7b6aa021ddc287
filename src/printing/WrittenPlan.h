#pragma once

// The overall written exam plan ("Gesamtplan"): every day of the day list, selected or not,
// with the written rooms that hold courses (course, teacher, examinees, hours, the room
// supervisor under each supervision time, the management member for Abitur year groups), the
// supervision areas of the day and a legend of the supervision times.

#include "printing/PrintSelection.h"

class QPainter;

namespace printing {

// sDrucken.DruckeGesamt. Reads everything it prints first; after a failed read the document
// is its empty first page.
void DruckeGesamt(QPainter*& g, int pageWidth, int pageHeight, const WrittenSelection& s);

}  // namespace printing
