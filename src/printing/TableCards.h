#pragma once

// The table cards of one written-exam room on one exam day ("Tischkarten  *)"): one folded
// card per course written there and student who writes it, six to a page, with the date, the
// room, the course label ("K1/2D1" for kind K3) and the name, the label also upside down for
// the other side of the fold.

#include "printing/WrittenDocuments.h"

#include <QList>
#include <QString>
#include <optional>

namespace printing {

struct TableCard {
    QString label;
    QString name;  // first name, one blank, surname
};

class PairReads;

// The cards of the current year group's courses in the pair's room on its day, course by course
// in stored order and within a course the students in stored order, from what the pass read. A
// day text that is no date gives none.
QList<TableCard> tableCards(const PairReads& reads, const RoomDay& pair);

// sDrucken.DruckeKarten for each day and room of a pass, in their order: the part that draws the
// pair; the first pair starts the document. A new page begins only before a further card pair,
// and no card row or grid line passes the page end. What the pairs print is read once for all of
// them; nothing after a failed read (reported).
[[nodiscard]] std::optional<QList<Drucken::Document>> DruckeKarten(const WrittenSelection& s,
                                                                   const QList<RoomDay>& pairs);

}  // namespace printing
