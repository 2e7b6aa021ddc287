// Previewing a text document of 500 A4 pages: the pages rendered into the page list and the
// print preview opened on its first page; then paging through every page (each painted once).
// Prints the medians of five runs and the peak memory of the process.

#include "BenchTiming.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/PrintSettings.h"
#include "support/TestProgram.h"
#include "widgets/ui/PrintPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

using bench::peakKilobytes;
using globalsModule::g;

namespace {

constexpr int kPages = 500;

// 60 lines a page: a heading, the date line and a table of teachers and rooms.
void textDocument(QPainter*& gr, int pageWidth, int pageHeight) {
    Drucken::SeiteEinrichten(gr, pageWidth, pageHeight);
    Drucken::Texteigenschaft(gr);
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1) bench::must(Drucken::neueSeite(gr, pageWidth, pageHeight));
        Drucken::CntrPrinting(
            gr, 0, pageWidth, 50,
            QStringLiteral("Protokoll der mündlichen Prüfungen, Seite %1").arg(page));
        Drucken::StandRechts(gr, pageWidth - 60, 50);
        Drucken::drawline1(gr, 40, 60, pageWidth - 40, 60);
        for (int line = 0; line < 60; ++line) {
            const int y = 80 + line * 12;
            Drucken::drawstring1(gr, QStringLiteral("%1").arg(page * 100 + line), 40, y);
            Drucken::drawstring1(gr, QStringLiteral("Müller-Lüdenscheidt, Johanna"), 80, y);
            Drucken::SpacePrinting(gr, 260, y, 120, QStringLiteral("Gesellschaftswissenschaften"));
            Drucken::RightPrinting(gr, pageWidth - 40, y, QStringLiteral("Raum A%1").arg(line));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    printType(10, QStringLiteral("Liberation Sans"));

    std::vector<qint64> preview, paging;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        bench::must(Drucken::renderPreview(textDocument, 595, 842));
        PrintPreview* window = PrintPreview::get();
        window->show();
        window->Preview()->grab();
        preview.push_back(t.elapsed());

        t.restart();
        for (int page = 1; page < kPages; ++page) {
            window->nextPage();
            window->Preview()->grab();
        }
        paging.push_back(t.elapsed());
        delete window;
    }
    std::sort(preview.begin(), preview.end());
    std::sort(paging.begin(), paging.end());
    std::printf("pages: %lld\n", qint64(Drucken::print.p.size() - 1));
    std::printf("preview (render and open) median: %lld ms\n", preview[preview.size() / 2]);
    std::printf("paging through every page median: %lld ms\n", paging[paging.size() / 2]);
    std::printf("peak memory: %ld MB\n", peakKilobytes() / 1024);
    return 0;
}
