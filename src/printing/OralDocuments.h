#pragma once

// The documents of the oral print window by choice (dru 0 to 13): each row names the document
// routine, the selections it needs, and the routine itself. A document that is not built yet
// has no routine; choosing it does nothing. Each document adds its routine in a file of its
// own and fills its row here.

#include "printing/Dispatch.h"
#include "printing/PrintSelection.h"

#include <QList>
#include <array>
#include <functional>

class QPainter;

namespace printing {

// A document routine: it starts its document (Drucken::SeiteEinrichten), reads the data it
// prints, then draws page after page.
using OralRoutine = std::function<void(QPainter*& g, int pageWidth, int pageHeight,
                                       const OralSelection& selection)>;

struct OralDocument {
    const char* name;
    QList<Check> checks;  // in the order they run
    OralRoutine routine;  // empty while the document is not built
};

constexpr int kOralDocuments = 14;

std::array<OralDocument, kOralDocuments>& oralDocuments();

// The dispatcher of the oral print window (mDrucken.Druck1) for one button press. Its check
// finds the chosen document: no choice, or a refused selection after its own message, shows
// "Was soll gedruckt werden?".
Dispatch oralDispatch(const OralSelection& selection);

}  // namespace printing
