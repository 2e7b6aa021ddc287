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

// The cards of the current year group's courses in the room on the day, course by course in
// stored order and within a course the students in stored order. Nothing after a failed read
// (reported). A day text that is no date gives none.
[[nodiscard]] std::optional<QList<TableCard>> tableCards(const QString& day, const QString& room);

// sDrucken.DruckeKarten for one day and room; the first pair starts the document. A new page
// begins only before a further card pair, and no card row or grid line passes the page end.
Drucken::Prepared DruckeKarten(const WrittenSelection& s, const RoomDay& pair);

}  // namespace printing
