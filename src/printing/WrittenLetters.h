#pragma once

// The student notice letters ("Prüfling"): for each selected student a letter with the written
// exams of exam subjects 1 to 3 (subject, day, time, room), the report and closing sentences
// ("Sie" for Abitur year groups, "Dich" and "Dir" for the others), the extra text and the
// school logo on request; two letters to a page, or one ("je 1 Seite").

#include "printing/PrintSelection.h"
#include "shell/Drucken.h"

namespace printing {

// sDrucken.DruckeSch. A second letter shares a page only when the first ends at least 30
// above half the page; an extra text that would pass the page end goes on at the top of a
// new page. Without a letter the document is its empty first page; after a failed read there
// is none.
Drucken::Prepared DruckeSch(const WrittenSelection& s);

}  // namespace printing
