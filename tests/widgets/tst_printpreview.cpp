/*
 * Tests the print preview window against a small document of coloured pages. pages() renders the
 * document into the shared state Drucken::print, where p holds the page images plus a null image
 * as end mark and bild is the index of the current page. The preview reads and changes that state:
 * paging moves bild, zooming replaces the current page in p by a scaled copy, and the ending
 * buttons set gPrintOkay and factor. A test therefore fills the pages first, opens the preview
 * next, and then checks both the window and print.
 */
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/QtDialogs.h"
#include "shell/ui/Windows.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/PrintPreview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>

using Drucken::print;

namespace {

// A document of n coloured pages of the given width (1.5 page heights high) rendered into
// the page list.
void pages(int n, int width = 595) {
    // A failed check in this helper returns from the helper only; the calling test goes on.
    QVERIFY(Drucken::renderPreview(
        [n](QPainter*& gr, int w, int h) {
            Drucken::SeiteEinrichten(gr, w, h);
            for (int i = 0; i < n; ++i) {
                // The first page exists before the loop, so n pages take n - 1 calls. The painter
                // is passed by reference, which lets the call put another one in its place.
                if (i > 0) QVERIFY(Drucken::neueSeite(gr, w, h));
                gr->fillRect(QRect(0, 0, w, h), QColor::fromHsv(i * 60, 200, 250));
            }
        },
        width, 842));
    // One entry more than there are pages: the end mark.
    QCOMPARE(print.p.size(), n + 1);
}

QSize screenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

void click(AutoButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

// The preview as its caller shows it (its picture buttons open when shown).
PrintPreview* shown() {
    PrintPreview* preview = PrintPreview::get();
    preview->show();
    return preview;
}

}  // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();
    void opensSizedToThePage();
    void wideAndNarrowPages();
    void pagingStopsAtTheEndMark();
    void zoomStepsAndLimits();
    void zoomStartsFromThePageAsEntered();
    void endingButtons();
    void modalPreviewFromTheDialogs();
};

void TestPrintPreview::initTestCase() {
    // The buttons' pictures, loaded once for the whole run.
    globalsModule::setProgramFolder(QStringLiteral(QUINTARA_SOURCE_DIR));
    for (auto* picture :
         {Pictures::ArrowButtonL(), Pictures::ArrowButtonR(), Pictures::minus2mini(),
          Pictures::plus2mini(), Pictures::Print(), Pictures::Exit1()})
        QVERIFY(picture);
}

void TestPrintPreview::cleanup() {
    // Runs after a failed test too, so that no preview reaches the next one. The test's own
    // TestProgram is already destroyed by then.
    for (BaseWindow* w : windows::openWindows()) delete w;
}

void TestPrintPreview::opensSizedToThePage() {
    TestProgram program;
    pages(3);
    // Set to the last page on purpose: opening the preview must go back to page 0.
    print.bild = 2;
    PrintPreview* preview = PrintPreview::get();
    QVERIFY(!preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Voransicht"));
    QCOMPARE(print.bild, qint64(0));
    QCOMPARE(preview->bildz()->text(), QStringLiteral("1"));
    QCOMPARE(preview->factor1(), 1.0);
    QVERIFY(preview->pic() == print.p[0]);

    const QSize screen = screenSize();
    // Precondition for the sizes below: the page width plus 15, here 595 + 15 = 610, has to fit
    // the screen.
    QVERIFY(610 < screen.width() - 10);
    QCOMPARE(preview->content()->size(), QSize(610, screen.height() - 180));
    QCOMPARE(preview->Preview()->size(), QSize(595, screen.height() - 180 - 69));
    QCOMPARE(preview->leftmargin(), 0);
    // The range ends at the page size less half the canvas: 595 - 297.5, cut to 297. Vertically, a
    // screen 800 high gives a canvas of 800 - 180 - 69 = 551 and a maximum of 1263 - 275.5, cut to
    // 987.
    const int h = int(std::trunc(595 - 595 / 2.0));
    QCOMPARE(preview->HorzScrollBar()->minimum(), -h);
    QCOMPARE(preview->HorzScrollBar()->maximum(), h);
    const int v = int(std::trunc(1263 - preview->Preview()->height() / 2.0));
    QCOMPARE(preview->vertScrollBar()->maximum(), v);
    QCOMPARE(preview->HorzScrollBar()->value(), 0);
    // Controls keep their distances to the edges they are locked to.
    const QSize c = preview->content()->size();
    // The fixed numbers belong to a content size of 580 x 436. At a width of 610 a control locked
    // to the right moves by 30, so this button stands at x = 554.
    QCOMPARE(preview->AutoButton3()->pos(), QPoint(524 + c.width() - 580, 401 + c.height() - 436));
    // Locked to the left and the bottom, so only y changes.
    QCOMPARE(preview->AutoButton2()->pos(), QPoint(14, 395 + c.height() - 436));
    QCOMPARE(preview->vertScrollBar()->geometry(),
             QRect(564 + c.width() - 580, 0, 16, 366 + c.height() - 436));
    // Centred on the screen.
    QCOMPARE(preview->x(), (screen.width() - preview->width()) / 2);
    QCOMPARE(preview->y(), (screen.height() - preview->height()) / 2);
}

void TestPrintPreview::wideAndNarrowPages() {
    TestProgram program;
    const QSize screen = screenSize();
    pages(1, screen.width());
    PrintPreview* preview = shown();
    // A wide page is held to 1200 pixels or the screen width less 60. A screen 800 wide gives 740,
    // a canvas of 725 and a maximum of 800 - 362.5, cut to 437.
    const int width = qMin(1200, screen.width() - 60);
    QCOMPARE(preview->content()->width(), width);
    const int h = int(std::trunc(screen.width() - (width - 15) / 2.0));
    QCOMPARE(preview->HorzScrollBar()->maximum(), h);
    // Zoomed out below half the canvas: the range falls back to nothing, and comes back.
    click(preview->minus1());
    click(preview->minus1());
    click(preview->minus1());
    QCOMPARE(preview->factor1(), 0.25);
    // grab() paints the canvas at once, so the range is read after a paint at the new zoom. With
    // the 800 wide page, 200 pixels are left, less than half the canvas, and the range becomes 0.
    preview->Preview()->grab();
    QCOMPARE(preview->HorzScrollBar()->minimum(), 0);
    QCOMPARE(preview->HorzScrollBar()->maximum(), 0);
    click(preview->plus1());
    click(preview->plus1());
    click(preview->plus1());
    preview->Preview()->grab();
    QCOMPARE(preview->HorzScrollBar()->maximum(), h);
    QCOMPARE(preview->HorzScrollBar()->minimum(), -h);
}

void TestPrintPreview::pagingStopsAtTheEndMark() {
    TestProgram program;
    pages(3);
    PrintPreview* preview = shown();
    // AutoButton1 pages forward and AutoButton2 back. The label shows bild + 1.
    click(preview->AutoButton1());
    click(preview->AutoButton1());
    QCOMPARE(preview->bildz()->text(), QStringLiteral("3"));
    // The next entry is the end mark, so this click must change nothing.
    click(preview->AutoButton1());
    QCOMPARE(print.bild, qint64(2));
    QCOMPARE(preview->bildz()->text(), QStringLiteral("3"));
    QVERIFY(preview->pic() == print.p[2]);

    // The arrow keys page as the buttons do; every key restarts the zoom.
    click(preview->plus1());
    QTest::keyClick(preview, Qt::Key_Left);
    QCOMPARE(print.bild, qint64(1));
    QCOMPARE(preview->factor1(), 1.0);
    QTest::keyClick(preview, Qt::Key_Left);
    // One press more than there are pages to go back; bild stays at 0.
    QTest::keyClick(preview, Qt::Key_Left);
    QCOMPARE(print.bild, qint64(0));
    QCOMPARE(preview->bildz()->text(), QStringLiteral("1"));
    QTest::keyClick(preview, Qt::Key_Right);
    QCOMPARE(print.bild, qint64(1));
    click(preview->plus1());
    // A key without a paging function leaves the page alone but still resets the zoom.
    QTest::keyClick(preview, Qt::Key_A);
    QCOMPARE(preview->factor1(), 1.0);
    QCOMPARE(print.bild, qint64(1));

    // A one-page document offers no second page.
    delete preview;
    pages(1);
    preview = shown();
    click(preview->AutoButton1());
    click(preview->AutoButton2());
    QCOMPARE(print.bild, qint64(0));
    QCOMPARE(preview->bildz()->text(), QStringLiteral("1"));
    // One page and the end mark; paging has added nothing to the list.
    QCOMPARE(print.p.size(), 2);
}

void TestPrintPreview::zoomStepsAndLimits() {
    TestProgram program;
    pages(2);
    PrintPreview* preview = shown();
    // Steps of 0.25 up to 2.5, where the last click has no effect. Sizes are cut, not rounded: 595
    // * 1.25 = 743.75 gives 743.
    for (double expected : {1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.5}) {
        click(preview->plus1());
        QCOMPARE(preview->factor1(), expected);
        QCOMPARE(print.p[0].width(), int(std::trunc(595 * expected)));
    }
    // Six steps down from 2.5 arrive at 1.0 exactly, as quarters have no rounding error in a
    // double.
    for (int i = 0; i < 6; ++i) click(preview->minus1());
    QCOMPARE(preview->factor1(), 1.0);
    QVERIFY(print.p[0] == preview->pic());  // back at 1.0 the page is the source itself
    for (double expected : {0.75, 0.5, 0.25, 0.25}) {
        click(preview->minus1());
        QCOMPARE(preview->factor1(), expected);
        QCOMPARE(print.p[0].height(), int(std::trunc(1263 * expected)));
    }
    // The canvas paints the page at the size shown, grey beside it.
    const QImage canvas = preview->Preview()->grab().toImage();
    // 595 * 0.25 = 148.75, so the page ends 148 pixels right of the margin. The samples keep 3
    // pixels away from that edge on both sides.
    const int right = preview->leftmargin() + int(std::trunc(595 * 0.25));
    QCOMPARE(canvas.pixel(right - 3, 5), QColor::fromHsv(0, 200, 250).rgb());
    QCOMPARE(canvas.pixel(right + 3, 5), qRgb(0xCC, 0xCC, 0xCC));
    // Zooming replaces an entry and never adds one, and the end mark stays null.
    QCOMPARE(print.p.size(), 3);
    QVERIFY(print.p[2].isNull());
}

void TestPrintPreview::zoomStartsFromThePageAsEntered() {
    TestProgram program;
    pages(3);
    PrintPreview* preview = shown();
    // A scroll-bar change restarts the steps from the page as entered.
    click(preview->plus1());
    click(preview->plus1());
    // After two steps the factor is 1.5. The changed scroll value starts the steps again, so the
    // next click gives 595 * 1.25 = 743 and not the width for 1.75.
    preview->vertScrollBar()->setValue(10);
    click(preview->plus1());
    QCOMPARE(print.p[0].width(), int(std::trunc(595 * 1.25)));

    // A page left zoomed keeps its copy, and further steps build on it.
    click(preview->AutoButton1());
    click(preview->plus1());
    click(preview->plus1());
    const int zoomed = int(std::trunc(595 * 1.5));
    QCOMPARE(print.p[1].width(), zoomed);
    click(preview->AutoButton1());
    click(preview->AutoButton2());
    QCOMPARE(print.p[1].width(), zoomed);
    // The page was entered again at a width of 892, which now serves as the source: 892 * 1.25 =
    // 1115, where the unzoomed page would give 743.
    click(preview->plus1());
    QCOMPARE(print.p[1].width(), int(std::trunc(zoomed * 1.25)));
}

void TestPrintPreview::endingButtons() {
    TestProgram program;
    pages(1);
    // Print after a preview at 2.0: a print request at 1.0.
    print.factor = 2.0;
    PrintPreview* preview = shown();
    preview->PrintButton()->click();
    QVERIFY(print.gPrintOkay);
    QCOMPARE(print.factor, 1.0);
    QVERIFY(!windows::find<PrintPreview>());

    // The exit button withdraws it.
    preview = shown();
    QVERIFY(preview != nullptr);
    // gPrintOkay is still true from the print button, so the check sees this button clear it.
    click(preview->AutoButton3());
    QVERIFY(!print.gPrintOkay);
    QVERIFY(!windows::find<PrintPreview>());

    // The close box sets nothing.
    print.factor = 2.0;
    preview = shown();
    preview->close();
    QVERIFY(!print.gPrintOkay);
    QCOMPARE(print.factor, 2.0);
}

void TestPrintPreview::modalPreviewFromTheDialogs() {
    TestProgram program;
    pages(2);
    QtDialogs dialogs;
    // Queued before the call, because printPreview() comes back only after the preview has ended.
    // The timer fires inside the dialog's event loop and presses the button there.
    QTimer::singleShot(0, [] {
        PrintPreview* preview = windows::find<PrintPreview>();
        QVERIFY(preview && preview->isVisible() && preview->isModal());
        preview->PrintButton()->click();
    });
    dialogs.printPreview();
    QVERIFY(print.gPrintOkay);
    QVERIFY(!windows::find<PrintPreview>());
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
