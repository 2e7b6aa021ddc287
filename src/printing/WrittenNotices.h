#pragma once

// The supervision notices ("Aufsicht +)"): for each selected teacher with written supervisions
// ('as' and 'ap' blocks) in the current year group a boxed notice of day, time and room, by
// month, day and time; several to a page, or one a page ("je 1 Seite").

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

namespace printing {

// sDrucken.DruckeAufs. Without a notice the document is its empty first page; after a failed
// read there is none.
Drucken::Prepared DruckeAufs(const WrittenSelection& s);

}  // namespace printing
