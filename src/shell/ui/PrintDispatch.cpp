/*
 * Takes one document through page set-up, check, read, optional preview and printer, leaving at
 * the first step that fails. run() settles the document before anything is drawn and hands the
 * same object to the preview and to printDocument(). The shared print object carries the zoom into
 * the preview and brings gPrintOkay back out.
 */
#include "shell/ui/PrintDispatch.h"

#include "shell/Dialogs.h"

#include <QPrinter>

using Drucken::print;

namespace PrintDispatch {

std::unique_ptr<QPrinter> makePrinter(const QPageLayout& setup) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    printer->setPageLayout(setup);
    // One device unit per point where the printer allows it; otherwise the engine scales.
    printer->setResolution(72);
    return printer;
}

bool printDocument(const QPageLayout& setup, const Drucken::Document& document) {
    print.gPrintOkay = true;
    const std::unique_ptr<QPrinter> printer = makePrinter(setup);
    if (!Dialogs::seam().printerDialog(printer.get())) return false;
    // Measured only after the dialog and from the printer's own layout, because the user may have
    // changed paper or orientation there.
    const QSize page = Drucken::pageSize(printer->pageLayout());
    return Drucken::renderOn(*printer, document, page.width(), page.height());
}

bool run(const Job& job, Outcome* outcome) {
    const auto stop = [outcome](Outcome at) {
        if (outcome) *outcome = at;
        return at == Outcome::Printed;
    };
    // A default-constructed layout is invalid, so it counts as no page set-up unless
    // printsettings() fills it.
    QPageLayout setup;
    Drucken::printsettings(setup);
    if (!setup.isValid()) return stop(Outcome::NoPageSetup);
    if (job.checkSelections && !job.checkSelections()) return stop(Outcome::Refused);
    Drucken::Document document = job.document;
    if (job.prepare) {
        Drucken::Prepared prepared = job.prepare();
        if (!prepared) return stop(Outcome::NotRead);
        document = std::move(*prepared);
    }

    if (job.preview) {
        print.factor = job.zoom;
        const QSize page = Drucken::pageSize(setup);
        // Laid out for the printable area the printer will have, as it will be printed.
        const bool drawn = Drucken::renderPreview(document, page.width(), page.height(),
                                                  Drucken::printableMargins(setup));
        if (drawn) Dialogs::seam().printPreview();
        // Reset ahead of both returns below: with a zoom of 1.5, neither a failed drawing nor a
        // closed preview leaves 1.5 behind, and the printer draws at 1.0.
        if (job.zoom != 1.0) print.factor = 1.0;
        if (!drawn) return stop(Outcome::NotRead);
        if (!print.gPrintOkay) return stop(Outcome::PreviewClosed);
    }
    return stop(printDocument(setup, document) ? Outcome::Printed : Outcome::PrinterCancelled);
}

}  // namespace PrintDispatch
