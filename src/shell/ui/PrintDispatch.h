#pragma once

// The print run that every print window starts: the page set-up, the window's own check of
// its selections, the document rendered into the preview pages and shown in the print
// preview, and on its print button (or at once without preview) the printer dialog and the
// same document on the printer.

#include "shell/Drucken.h"

#include <functional>
#include <memory>

class QPrinter;

namespace PrintDispatch {

struct Job {
    // Reads what the document prints, once, after the check and before any output; the
    // preview and the printer then draw the same. A failed read (reported) ends the run with
    // nothing shown or printed.
    std::function<Drucken::Prepared()> prepare;
    // A drawing that reads nothing; used when there is no prepare.
    Drucken::Document document;
    // The window's check of its selections, after the page set-up and before any output.
    // False stops the run; the check shows its own message.
    std::function<bool()> checkSelections;
    // Show the preview first (the windows pass their preview choice).
    bool preview = true;
    // The zoom of the preview pages; set back to 1.0 when the preview has closed.
    double zoom = 1.0;
};

// Where a run ended.
enum class Outcome {
    NoPageSetup,       // no page set-up stored and the page set-up dialog cancelled
    Refused,           // the window's check said no
    NotRead,           // the document's read failed: nothing shown or printed
    PreviewClosed,     // the preview was closed without its print button
    PrinterCancelled,  // the printer dialog was cancelled, or the printer did not start or
                       // stopped
    Printed
};

// Runs the job. True when the document went to the printer; outcome, when given, says where
// the run ended (a window beeps when there is no page set-up).
[[nodiscard]] bool run(const Job& job, Outcome* outcome = nullptr);

// The printer dialog for a page set-up and the document on the printer. False when the
// dialog was cancelled or the printer could not start.
[[nodiscard]] bool printDocument(const QPageLayout& setup, const Drucken::Document& document);

// A printer for a page set-up: the full page, in points.
std::unique_ptr<QPrinter> makePrinter(const QPageLayout& setup);

}  // namespace PrintDispatch
