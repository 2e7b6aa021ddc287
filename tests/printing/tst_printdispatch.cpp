/*
 * Drives PrintDispatch::run through page set-up, selection check, preview and printer dialog, with
 * scripted dialogs standing in for the user. A test fills a Job and registers the dialogs its run
 * should reach before starting it; verifyAllConsumed then shows whether each of them appeared. The
 * preview callback answers by setting the global Drucken::print.gPrintOkay, and the printer
 * callback sends the output to a PDF whose pages can be counted. The page set-up lives in the
 * global g.gThePrintSettings, so it has to be in place, or a dialog for it expected, before the
 * run.
 */
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/SampleDocument.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QPrinter>
#include <QTest>

// Lets QTest carry an Outcome as a column type. The macro must stand outside any namespace and
// before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(PrintDispatch::Outcome)

using Drucken::print;
using globalsModule::g;

namespace {}  // namespace

class TestPrintDispatch : public QObject {
    Q_OBJECT
  private slots:
    void run_data();
    void run();
    void zoomedPreviewResetsFactor();
    void previewAndPrinterShareThePrintableWidth();
};

// One row for each place where a run can end. Answers for stages behind that place are not used:
// "selections refused" asks for a preview, yet none may open.
void TestPrintDispatch::run_data() {
    QTest::addColumn<bool>("stored");         // a page set-up is stored
    QTest::addColumn<bool>("setupAccepted");  // the page set-up dialog, when it is shown
    QTest::addColumn<bool>("selectionsOk");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("printPressed");  // the preview's print button
    QTest::addColumn<bool>("printerAccepted");
    // -1 is also what PdfFile::pages is to give for a file that was never written, so one column
    // serves both the page count and, as pages > 0, the result of run.
    QTest::addColumn<int>("pages");  // pages printed, -1 for none
    QTest::addColumn<PrintDispatch::Outcome>("outcome");

    using O = PrintDispatch::Outcome;
    QTest::newRow("preview, then printed")
        << false << true << true << true << true << true << 3 << O::Printed;
    QTest::newRow("printed at once")
        << true << true << true << false << false << true << 3 << O::Printed;
    QTest::newRow("page set-up cancelled")
        << false << false << true << true << false << false << -1 << O::NoPageSetup;
    QTest::newRow("selections refused")
        << true << true << false << true << false << false << -1 << O::Refused;
    QTest::newRow("preview closed")
        << true << true << true << true << false << false << -1 << O::PreviewClosed;
    QTest::newRow("printer dialog cancelled")
        << true << true << true << true << true << false << -1 << O::PrinterCancelled;
}

void TestPrintDispatch::run() {
    QFETCH(bool, stored);
    QFETCH(bool, setupAccepted);
    QFETCH(bool, selectionsOk);
    QFETCH(bool, preview);
    QFETCH(bool, printPressed);
    QFETCH(bool, printerAccepted);
    QFETCH(int, pages);
    QFETCH(PrintDispatch::Outcome, outcome);

    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages(QStringLiteral("Logo"));
    printType();
    // A stored set-up must keep the set-up dialog away. Without one the dialog is expected, and a
    // null string as its answer means cancelled.
    if (stored)
        g.gThePrintSettings = kA4;
    else
        dialogs.expectPageSetup(setupAccepted ? kA4 : QString());
    const bool setUp = stored || setupAccepted;

    bool checked = false;
    PrintDispatch::Job job;
    job.document = SampleDocument::draw;
    job.preview = preview;
    // The flag shows that the check was called at all; it must stay false when the set-up was
    // cancelled.
    job.checkSelections = [&] {
        checked = true;
        return selectionsOk;
    };
    const bool reachesOutput = setUp && selectionsOk;
    if (reachesOutput && preview) {
        dialogs.expectPreview([&] {
            // The preview sees the whole document and its end mark.
            QCOMPARE(print.p.size(), 4);
            // The document has three pages, at 0 to 2, so the null entry at 3 ends the list.
            QVERIFY(!print.p[2].isNull());
            QVERIFY(print.p[3].isNull());
            // A true left over from an earlier run would count as a press of the print button.
            QVERIFY(!print.gPrintOkay);
            if (printPressed) print.gPrintOkay = true;
        });
    }
    const QString pdf = program.path(QStringLiteral("out.pdf"));
    if (reachesOutput && (!preview || printPressed)) {
        dialogs.expectPrinter(printerAccepted, [&](QPagedPaintDevice* device) {
            // The output file can only be set on a QPrinter. QVERIFY leaves just this lambda on
            // failure, before the null pointer is used.
            auto* printer = dynamic_cast<QPrinter*>(device);
            QVERIFY(printer);
            printer->setOutputFileName(pdf);
        });
    }

    PrintDispatch::Outcome endedAt{};
    QCOMPARE(PrintDispatch::run(job, &endedAt), pages > 0);
    QCOMPARE(endedAt, outcome);
    dialogs.verifyAllConsumed();
    QCOMPARE(checked, setUp);
    QCOMPARE(PdfFile::pages(pdf), pages);
    if (pages > 0) QCOMPARE(PdfFile::pageSize(pdf), QSize(595, 842));
}

void TestPrintDispatch::zoomedPreviewResetsFactor() {
    TestProgram program;
    ScriptedDialogs dialogs;
    g.FontSize = 10;
    g.gThePrintSettings = kA4;
    PrintDispatch::Job job;
    job.zoom = 2.0;
    job.document = [](QPainter*& gr, int w, int h) {
        Drucken::SeiteEinrichten(gr, w, h);
        Drucken::Texteigenschaft(gr);
        Drucken::drawstring1(gr, QStringLiteral("Zeitplan"), 40, 40);
    };
    dialogs.expectPreview([] {
        QCOMPARE(print.factor, 2.0);
        // Twice the A4 width: 2.0 * 595 = 1190.
        QCOMPARE(print.p[0].width(), 1190);
    });
    // The callback leaves gPrintOkay alone, so the preview counts as closed and the factor has to
    // be reset on this way out too.
    QVERIFY(!PrintDispatch::run(job));
    QCOMPARE(print.factor, 1.0);
}

// A printer's origin sits at the page set-up's margins: the document has the page less them
// to draw in, in the preview as on the printer, and only while it is drawn.
void TestPrintDispatch::previewAndPrinterShareThePrintableWidth() {
    TestProgram program;
    ScriptedDialogs dialogs;
    printType();
    g.gThePrintSettings = QStringLiteral(
        "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=18;MarginTop=18;"
        "MarginRight=18;MarginBottom=18");
    QList<int> widths;
    PrintDispatch::Job job;
    job.document = [&](QPainter*& gr, int w, int h) {
        Drucken::SeiteEinrichten(gr, w, h);
        widths << Drucken::printableWidth(w);
    };
    dialogs.expectPreview([] { print.gPrintOkay = true; });
    dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        dynamic_cast<QPrinter*>(device)->setOutputFileName(program.path(QStringLiteral("a.pdf")));
    });
    QVERIFY(PrintDispatch::run(job));
    // 595 - 18 - 18 = 559, noted once while drawing for the preview and once for the printer.
    QCOMPARE(widths, (QList<int>{559, 559}));
    // After the run the margins no longer count, and the full width comes back.
    QCOMPARE(Drucken::printableWidth(595), 595);
}

QTEST_MAIN(TestPrintDispatch)
#include "tst_printdispatch.moc"
