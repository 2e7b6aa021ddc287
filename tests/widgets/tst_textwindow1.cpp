/*
 * Drives the text viewer window from outside: it loads RTF, checks the parsed document, and then
 * exercises page drawing, page labels, printing, resizing, closing and copying. Most tests open
 * the viewer through one helper, which fills the display before showing the window. Page numbers
 * reach the window through the display's page hook, which tests either listen to or call directly
 * with a recording painter. Dialogs are scripted and print output goes to a PDF or a recorder, so
 * neither a user nor a printer is needed. The viewer is a shared single window, so every test
 * function relies on the cleanup between tests to start with a new one.
 */
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/FormattedText.h"
#include "widgets/ui/Textwindow1.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using globalsModule::g;

namespace {

// An unreadable file gives an empty array, which initTestCase turns into a failure before any test
// can work on an empty document.
QByteArray changeNotes() {
    QFile f(QStringLiteral(QUINTARA_SOURCE_DIR "/tests/widgets/data/AenderungenQuintara.rtf"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// What the update check does with the downloaded notes.
Textwindow1* openViewer() {
    Textwindow1* viewer = Textwindow1::get();
    viewer->TestDisplay()->setRTF(changeNotes());
    viewer->setWindowTitle(QStringLiteral("Letzte Änderungen"));
    viewer->show();
    return viewer;
}

// What one call of the page hook drew. An empty text with size 0 means that nothing was drawn.
struct Label {
    QString text;
    QPointF pos;
    double size = 0;
};

// Calls the window's hook handler directly, so a label can be checked without drawing the page
// beneath it. The page counts from 0: page 0 is labelled "Seite 1".
Label labelOf(Textwindow1* viewer, int page, bool printing, double scale) {
    RecordingTarget target;
    QPainter painter(&target);
    viewer->TestDisplay_PostPageDraw(&painter, page, printing, scale);
    painter.end();
    // The first text is read below, so a hook that drew nothing has to leave here.
    if (target.texts.isEmpty()) return {};
    // A label may be recorded in several pieces. They are joined for the text, while position and
    // size come from the first piece.
    return {target.textLines().join(QString()), target.texts.first().pos,
            target.texts.first().font.pointSizeF()};
}

}  // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data supplies the
// rows for its namesake.
class TestTextwindow1 : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();
    void showsTheChangeNotesAsPages();
    void pageLabels();
    void printing_data();
    void printing();
    void eachLineOnOnePage_data();
    void eachLineOnOnePage();
    void anchoredControls();
    void selectAndCopy();
    void names();
};

// A failed check here keeps Qt Test from running the test functions at all, so a wrong source
// folder shows up once and not as a row of odd failures.
void TestTextwindow1::initTestCase() {
    globalsModule::setProgramFolder(QStringLiteral(QUINTARA_SOURCE_DIR));
    QVERIFY(Pictures::Print());
    QVERIFY(Pictures::Exit1());
    QVERIFY(!changeNotes().isEmpty());
}

// Runs after each test function and each data row, failed ones included. Without it the next get()
// would hand back the old viewer with its document, scale or mode 1. The test's local TestProgram
// is already gone by then.
void TestTextwindow1::cleanup() {
    for (BaseWindow* w : windows::openWindows()) delete w;
}

void TestTextwindow1::showsTheChangeNotesAsPages() {
    TestProgram program;
    Textwindow1* viewer = Textwindow1::get();
    QVERIFY(!viewer->isVisible());
    viewer = openViewer();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Letzte Änderungen"));

    const QTextDocument* doc = viewer->TestDisplay()->getDoc();
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("Letzte Änderungen"));
    QCOMPARE(doc->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(doc->firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    const QString text = doc->toPlainText();
    for (const QString& part : {QStringLiteral("Prüfungspläne"), QStringLiteral("Gebühren in €"),
                                QStringLiteral("Schnitt ∅"), QStringLiteral("„Anführungszeichen“"),
                                QStringLiteral("Schriftgrößen"), QStringLiteral("Öffnen")})
        QVERIFY2(text.contains(part), qPrintable(part));
    // A font name in the text would mean that the RTF font table was read as content; a question
    // mark would point to a character replaced by its fallback.
    QVERIFY(!text.contains(QStringLiteral("Helvetica")));
    QVERIFY(!text.contains(QLatin1Char('?')));

    // The form's page: 8.5 x 11 inches with margins of one inch; three pages of notes.
    FormattedText* display = viewer->TestDisplay();
    QVERIFY(display->isPageViewMode());
    // Despite their names these are the width and height of the text area between the margins, in
    // inches: 8.5 - 2 x 1 = 6.5 and 11 - 2 x 1 = 9.
    QCOMPARE(display->getMarginWidth(), 6.5);
    QCOMPARE(display->getMarginHeight(), 9.0);
    QCOMPARE(display->pageCount(), 3);

    // The display raises the page hook after each page it draws on the screen.
    QList<int> pages;
    // A call made for printing is noted as -1, so the expected 0, 1, 2 proves the order and the
    // screen flag together.
    connect(display, &FormattedText::PostPageDraw, this,
            [&](QPainter*, int page, bool printing, double) { pages << (printing ? -1 : page); });
    // Tall enough for all three pages at once: 3 x 11 inches at 72 pixels each are 2376. grab()
    // then paints without waiting for the event loop.
    display->resize(700, 3000);
    display->grab();
    QCOMPARE(pages, (QList<int>{0, 1, 2}));

    // The next download replaces the document in the open viewer.
    QCOMPARE(Textwindow1::get(), viewer);
    viewer->TestDisplay()->setRTF(QByteArray("{\\rtf1 neu}"));
    QCOMPARE(display->getDoc()->toPlainText(), QStringLiteral("neu"));
    QCOMPARE(display->pageCount(), 1);
}

void TestTextwindow1::pageLabels() {
    TestProgram program;
    g.FontName = QStringLiteral("DejaVu Sans");
    Textwindow1* viewer = openViewer();
    Label l = labelOf(viewer, 0, false, 0);
    QCOMPARE(l.text, QStringLiteral("Seite 1"));
    // In points on the 612 x 792 page: 6.75 inches from the left and 10.15 inches down.
    QCOMPARE(l.pos, QPointF(486, 730.8));
    QCOMPARE(l.size, 12.0);

    // At scale 2 position and font size double: 486 becomes 972 and 12 becomes 24. The scale
    // argument stays 0, so on the screen the display's own scale is what counts.
    viewer->TestDisplay()->setDisplayScale(2.0);
    l = labelOf(viewer, 2, false, 0);
    QCOMPARE(l.text, QStringLiteral("Seite 3"));
    QCOMPARE(l.pos, QPointF(972, 1461.6));
    QCOMPARE(l.size, 24.0);

    // In print the print scale counts, not the display's.
    l = labelOf(viewer, 1, true, 1.0);
    QCOMPARE(l.text, QStringLiteral("Seite 2"));
    QCOMPARE(l.pos, QPointF(486, 730.8));

    viewer->TestDisplay()->setMode(1);
    QVERIFY(labelOf(viewer, 0, false, 0).text.isEmpty());
}

// A "from" of 0 leaves the print range alone; -1 pages stands for no PDF written. With the page
// set-up cancelled the printer dialog is never expected, so that row's printerAccepted has no
// effect.
void TestTextwindow1::printing_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("setupAccepted");
    QTest::addColumn<bool>("printerAccepted");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");

    QTest::newRow("all pages") << true << true << true << 0 << 0 << 3;
    QTest::newRow("page set-up first") << false << true << true << 0 << 0 << 3;
    QTest::newRow("range from the dialog") << true << true << true << 2 << 3 << 2;
    QTest::newRow("page set-up cancelled") << false << false << false << 0 << 0 << -1;
    QTest::newRow("printer dialog cancelled") << true << true << false << 0 << 0 << -1;
}

void TestTextwindow1::printing() {
    QFETCH(bool, stored);
    QFETCH(bool, setupAccepted);
    QFETCH(bool, printerAccepted);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);

    TestProgram program;
    ScriptedDialogs dialogs;
    if (stored)
        g.gThePrintSettings = kA4;
    else
        dialogs.expectPageSetup(setupAccepted ? kA4 : QString());
    const QString pdf = program.path(QStringLiteral("notes.pdf"));
    // With the set-up cancelled no printer dialog is scripted, as printing has to end there.
    if (stored || setupAccepted) {
        dialogs.expectPrinter(printerAccepted, [&](QPagedPaintDevice* device) {
            auto* printer = dynamic_cast<QPrinter*>(device);
            // A failed check leaves only this callback, not the test function; Qt Test still
            // counts the failure.
            QVERIFY(printer);
            QCOMPARE(printer->pageLayout().fullRect(QPageLayout::Point).size(), QSizeF(595, 842));
            printer->setOutputFileName(pdf);
            if (from > 0) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(from, to);
            }
        });
    }
    Textwindow1* viewer = openViewer();
    QList<int> labelled;
    connect(viewer->TestDisplay(), &FormattedText::PostPageDraw, this,
            [&](QPainter*, int page, bool printing, double) {
                if (printing) labelled << page;
            });
    // The dialogs are answered while this click is handled, so all answers must be scripted before
    // it.
    QTest::mouseClick(viewer->AutoButton1(), Qt::LeftButton, {}, QPoint(5, 5));
    dialogs.verifyAllConsumed();
    QCOMPARE(PdfFile::pages(pdf), pages);
    if (pages > 0) {
        QCOMPARE(PdfFile::pageSize(pdf), QSize(595, 842));
        // The display keeps the printer's page size.
        QCOMPARE(viewer->TestDisplay()->pageWidth() * 72, 595.0);
        QCOMPARE(labelled.size(), pages);
        // The dialog counts pages from 1 and the hook from 0: for the range 2 to 3 the first label
        // belongs to page 1.
        QCOMPARE(labelled.first(), from > 0 ? from - 1 : 0);
    } else {
        QVERIFY(labelled.isEmpty());
    }
    QVERIFY(viewer->isVisible());
}

// Printed, every line of the notes stands on one page only, in the page's text area above its
// label: none is drawn a second time, clipped away, at the foot of the page before. With the
// page set-up's margins the printer draws from, nothing lies outside the printable page, and
// the pages keep their own margins where the set-up's are narrower.
void TestTextwindow1::eachLineOnOnePage_data() {
    QTest::addColumn<double>("margin");
    QTest::newRow("no margins") << 0.0;
    QTest::newRow("10 pt") << 10.0;
    QTest::newRow("18 pt") << 18.0;
    QTest::newRow("36 pt") << 36.0;
    QTest::newRow("90 pt") << 90.0;
}

void TestTextwindow1::eachLineOnOnePage() {
    QFETCH(double, margin);
    TestProgram program;
    Textwindow1* viewer = openViewer();
    FormattedText* display = viewer->TestDisplay();
    const QMarginsF margins(margin, margin, margin, margin);
    RecordingPages recorder({595, 842}, margins);
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins);
    QVERIFY(display->print(recorder, a4, 0, 0));
    // The display keeps its own margins.
    QCOMPARE(display->getTopMargin(), 1.0);
    // The wider margin wins on each side: at 36 pt the display's own 72 stays, at 90 pt the
    // set-up's 90 applies.
    const double left = std::max(display->getLeftMargin() * 72, margin);
    const double top = std::max(display->getTopMargin() * 72, margin);
    const double ownBottom =
        (display->pageHeight() - display->getTopMargin() - display->getMarginHeight()) * 72;
    // Text must end 18 points above the set-up's margin, or at the display's own bottom margin if
    // that is larger. At 90 pt the first amount is 108, which puts the limit no lower than 734.
    const double bottom = 842 - std::max(ownBottom, margin + 18);
    const auto pages = recorder.pages();
    // Wider margins can push lines onto further pages, so the count is fixed only for the row
    // without margins.
    if (margin == 0) QCOMPARE(pages.size(), 3);
    QString printed;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (const RecordingTarget::Text& t : pages[p]->texts) {
            // The label stands outside the text area and is no part of the document, so it is left
            // out of both checks.
            if (t.text == QStringLiteral("Seite %1").arg(p + 1)) continue;
            QVERIFY2(t.pos.y() > top && t.pos.y() < bottom && t.pos.x() >= left - 0.5,
                     qPrintable(QStringLiteral("page %1: %2 at %3, %4")
                                    .arg(p + 1)
                                    .arg(t.text)
                                    .arg(t.pos.x())
                                    .arg(t.pos.y())));
            printed += t.text;
        }
    }
    const QStringList faults = recorder.layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    const auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // Line and page breaks change the white space, so it is removed on both sides. Equality then
    // shows every other character printed once and in order; a repeated line would make the
    // printed text longer.
    QCOMPARE(bare(printed), bare(display->getDoc()->toPlainText()));
}

void TestTextwindow1::anchoredControls() {
    TestProgram program;
    Textwindow1* viewer = openViewer();
    QCOMPARE(viewer->content()->size(), QSize(792, 842));
    QCOMPARE(viewer->TestDisplay()->geometry(), QRect(20, 12, 752, 747));
    QCOMPARE(viewer->AutoButton1()->geometry(), QRect(652, 778, 30, 27));
    QCOMPARE(viewer->Ausgang1()->geometry(), QRect(741, 784, 29, 22));
    QCOMPARE(viewer->content()->minimumSize(), QSize(300, 300));

    // The content shrinks by 492 x 542. The display gives up all of it, 752 - 492 = 260 and 747 -
    // 542 = 205, while the buttons keep their distance from the right edge: 652 - 492 = 160 and
    // 741 - 492 = 249.
    viewer->content()->resize(300, 300);
    QCOMPARE(viewer->TestDisplay()->size(), QSize(260, 205));
    QCOMPARE(viewer->AutoButton1()->x(), 160);
    QCOMPARE(viewer->Ausgang1()->x(), 249);

    // The close button ends the viewer; the next opening builds a new one.
    QPointer<Textwindow1> old = viewer;
    QTest::mouseClick(viewer->Ausgang1(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!windows::find<Textwindow1>());
    QVERIFY(Textwindow1::get() != nullptr);
}

void TestTextwindow1::selectAndCopy() {
    TestProgram program;
    Textwindow1* viewer = openViewer();
    FormattedText* display = viewer->TestDisplay();
    display->setRTF(QByteArray("{\\rtf1 Erste Zeile\\par zweite Zeile}"));
    // The 612 pixel page is centred in the viewport, with its text 72 further in. For a viewport
    // 700 wide that gives 44 + 72 = 116. Downwards, 12 pixels lie above the page, then the 72 of
    // the top margin.
    display->resize(700, 900);
    // A drag from the start of the first line to beyond the end of the second.
    const int left = (display->viewport()->width() - 612) / 2 + 72;
    QTest::mousePress(display->viewport(), Qt::LeftButton, {}, QPoint(left, 12 + 72 + 4));
    // A move changes no button but reports the left one as held, which is what makes it a drag. No
    // release follows: the selection must already stand during the drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(left + 400, 12 + 72 + 26),
                     display->viewport()->mapToGlobal(QPointF(left + 400, 12 + 72 + 26)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(display->viewport(), &drag);
    // Paragraphs are parted by a plain line feed, not by the paragraph separator that
    // QTextCursor::selectedText() returns.
    QCOMPARE(display->selectedText(), QStringLiteral("Erste Zeile\nzweite Zeile"));
    QTest::keyClick(display, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Erste Zeile\nzweite Zeile"));
    // Otherwise the second copy could pass on the text left by the first.
    QGuiApplication::clipboard()->clear();
    display->selectAll();
    display->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Erste Zeile\nzweite Zeile"));
}

// The prefix ends before the last point, so "a.b.c" gives "a.b". A name without a point comes back
// whole, and one that starts with its only point gives an empty text.
void TestTextwindow1::names() {
    QCOMPARE(GUString::getPrefix(QStringLiteral("Aenderungen.rtf")), QStringLiteral("Aenderungen"));
    QCOMPARE(GUString::getPrefix(QStringLiteral("ohne")), QStringLiteral("ohne"));
    QCOMPARE(GUString::getPrefix(QStringLiteral(".rtf")), QString());
    QCOMPARE(GUString::getPrefix(QString()), QString());
    QCOMPARE(GUString::getPrefix(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
    TestProgram program;
    QCOMPARE(Textwindow1::get()->getName(), QStringLiteral("Untitled"));
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included at the end.
QTEST_MAIN(TestTextwindow1)
#include "tst_textwindow1.moc"
