#pragma once

// The documents of the oral print window by choice (dru 0 to 13): each row names the document
// routine, the selections it needs, and the routine itself, which lives in a file of its own.

#include "printing/Dispatch.h"
#include "printing/PrintSelection.h"

#include <QList>
#include <array>
#include <functional>

namespace printing {

// A document routine: it reads what it prints for the selection and returns the document
// that draws it page after page; nothing after a failed read (reported once).
using OralRoutine = std::function<Drucken::Prepared(const OralSelection& selection)>;

struct OralDocument {
    const char* name;
    QList<Check> checks;  // in the order they run
    OralRoutine routine;
};

constexpr int kOralDocuments = 14;

std::array<OralDocument, kOralDocuments>& oralDocuments();

// The dispatcher of the oral print window (mDrucken.Druck1) for one button press. Its check
// finds the chosen document: no choice, or a refused selection after its own message, shows
// "Was soll gedruckt werden?". Its prepare reads the chosen document's data.
Dispatch oralDispatch(const OralSelection& selection);

}  // namespace printing
