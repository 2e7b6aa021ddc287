#pragma once

// The protocol set of one written-exam room on one exam day ("Prüfungsraum  *)"): the minutes
// with the absence sheet, the seating-plan form, the room's students course by course and the
// cover sheet of the exam folder, each part as its option asks, in this order, each after the
// first on a new page.

#include "printing/WrittenDocuments.h"

namespace printing {

// sDrucken.DruckeProtok for each day and room of a pass, in their order: the part that draws the
// pair; the first pair starts the document. Minutes, seating plan, student list and cover sheet
// go on on a new page under the page heading where the next row would pass the page end. What
// the pairs print is read once for all of them; nothing after a failed read.
[[nodiscard]] std::optional<QList<Drucken::Document>> DruckeProtok(const WrittenSelection& s,
                                                                   const QList<RoomDay>& pairs);

}  // namespace printing
