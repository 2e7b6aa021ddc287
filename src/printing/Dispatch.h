#pragma once

// One press of a print window's preview or print button, as the shared print run
// (PrintDispatch) takes it: the check it makes once, after the page set-up and before any
// output, the read of what the document prints, once after the check, and the document it
// then draws into the preview and, from the preview's print button or at once, on the
// printer.

#include "shell/Drucken.h"

#include <functional>

namespace printing {

struct Dispatch {
    // False stops the run; the check has shown its messages (none for a document that is not
    // built yet).
    std::function<bool()> check;
    // The chosen document with its data read; nothing after a failed read (reported), when
    // nothing is shown or printed.
    std::function<Drucken::Prepared()> prepare;
    // A drawing that reads nothing; used when there is no prepare.
    Drucken::Document document;
};

}  // namespace printing
