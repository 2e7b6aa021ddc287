#pragma once

// One press of a print window's preview or print button, as the shared print run
// (PrintDispatch) takes it: the check it makes once, after the page set-up and before any
// output, and the document it then draws into the preview and, from the preview's print
// button or at once, on the printer.

#include "shell/Drucken.h"

#include <functional>

namespace printing {

struct Dispatch {
    // False stops the run; the check has shown its messages (none for a document that is not
    // built yet).
    std::function<bool()> check;
    Drucken::Document document;
};

}  // namespace printing
