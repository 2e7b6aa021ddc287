#pragma once

// The supervision notices ("Aufsicht +)"): for each selected teacher with written supervisions
// ('as' and 'ap' blocks) in the current year group a boxed notice of day, time and room, by
// month, day and time; several to a page, or one a page ("je 1 Seite").

#include "printing/PrintSelection.h"

class QPainter;

namespace printing {

// sDrucken.DruckeAufs. Without a notice, and after a failed read, the document is its empty
// first page.
void DruckeAufs(QPainter*& g, int pageWidth, int pageHeight, const WrittenSelection& s);

}  // namespace printing
