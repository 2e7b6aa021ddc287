#pragma once

// The protocol set of one written-exam room on one exam day ("Prüfungsraum  *)"): the minutes
// with the absence sheet, the seating-plan form, the room's students course by course and the
// cover sheet of the exam folder, each part as its option asks, in this order, each after the
// first on a new page.

#include "printing/WrittenDocuments.h"

namespace printing {

// sDrucken.DruckeProtok for one day and room; the first pair starts the document. Minutes,
// seating plan, student list and cover sheet go on on a new page under the page heading
// where the next row would pass the page end. Nothing after a failed read.
Drucken::Prepared DruckeProtok(const WrittenSelection& s, const RoomDay& pair);

}  // namespace printing
