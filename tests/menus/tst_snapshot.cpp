/*
 * Checks how a window's content area becomes a picture and how that picture reaches a JPEG file or
 * printed pages. Tests that need a window first create a TestProgram, install the menu bar and
 * then build the window with redWindow(). Those that save or print script the dialog answers
 * before starting the action, by menu or by direct call, and then check the file, the messages or
 * the returned result. The last two tests use neither window nor dialogs: they send a small
 * picture to a recording printer and inspect the pages it kept.
 */
#include "menus/ui/MenuBar1.h"
#include "menus/ui/MenuDispatch.h"
#include "menus/ui/Snapshot.h"
#include "shell/Drucken.h"
#include "shell/FileTypes.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "support/ExamFileLinks.h"
#include "support/PdfFile.h"
#include "support/RecordingTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QPrinter>
#include <QTest>

using globalsModule::g;

namespace {

// Records the file request of the save dialog.
class SaveRecorder : public ScriptedDialogs {
  public:
    // Holds the latest request only; a second save overwrites it.
    FileRequest lastSave;
    QString saveFile(const FileRequest& request) override {
        lastSave = request;
        return ScriptedDialogs::saveFile(request);
    }
};

// A window of 300 x 120 whose left half is red, below the shared menu bar.
BaseWindow* redWindow(const QString& title) {
    // The caller owns the returned window; the tests put it in a unique_ptr at once.
    auto* w = new BaseWindow();
    w->setWindowTitle(title);
    w->setContentSize(300, 120);
    auto* red = new QFrame(w->content());
    red->setGeometry(0, 0, 150, 120);
    // Without this a plain child frame leaves its background unpainted, and the red set in the
    // palette would not show.
    red->setAutoFillBackground(true);
    QPalette p = red->palette();
    p.setColor(QPalette::Window, Qt::red);
    red->setPalette(p);
    return w;
}

// The margins leave 842 - 20 - 20 = 802 by 595 - 20 - 20 = 555 units, the same rectangle
// printStopsAtARefusedPage() draws into.
const QString landscape = QStringLiteral(
    "Paper=A4;Width=842;Height=595;Orientation=Landscape;MarginLeft=20;MarginTop=20;"
    "MarginRight=20;MarginBottom=20");

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the rows for the test of the same name, which then runs once per row.
class TestSnapshot : public QObject {
    Q_OBJECT
  private slots:
    void pictureOfTheContentArea();
    void fileNameFromTheTitle_data();
    void fileNameFromTheTitle();
    void savedAsJpeg();
    void cancelledOrFailedSave();
    void examFileIsNoPicture_data();
    void examFileIsNoPicture();
    void noPictureThroughTooManyLinks_data();
    void noPictureThroughTooManyLinks();
    void printedOnePagePerCopy();
    void printCancelled();
    void printStopsAtARefusedPage_data();
    void printStopsAtARefusedPage();
    void printedOnThePrintableArea();
};

void TestSnapshot::pictureOfTheContentArea() {
    TestProgram program;
    MenuBar1::install();
    std::unique_ptr<BaseWindow> w(redWindow("Lehrersperrungen"));
    // The bar must exist here, or the exact height of 120 below would not prove that it is left
    // out of the picture.
    QVERIFY(w->menuBar());
    const QImage picture = globalsModule::windowSnapshot(w.get());
    QCOMPARE(picture.size(), QSize(300, 120));
    QCOMPARE(picture.depth(), 32);
    QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::red));
    // The red frame ends at x = 150, so x = 250 lies outside it; red here would mean a shifted or
    // stretched picture.
    QVERIFY(picture.pixelColor(250, 10) != QColor(Qt::red));
}

void TestSnapshot::fileNameFromTheTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("leading blank") << " Aufsichten (zusätzliche Bereiche)"
                                   << " Aufsichten (zusätzliche Bereiche)";
    // Slash and backslash each become a hyphen while the blanks around them stay; the doubled
    // backslash is a single character in the title.
    QTest::newRow("separators") << "Prüfungen 12/2 \\ Kurs"
                                << "Prüfungen 12-2 - Kurs";
    QTest::newRow("no extension added") << "Drucken - mündliche Prüfungen"
                                        << "Drucken - mündliche Prüfungen";
}

void TestSnapshot::fileNameFromTheTitle() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(globalsModule::snapshotFileName(title), name);
}

void TestSnapshot::savedAsJpeg() {
    TestProgram program;
    MenuBar1::install();
    SaveRecorder dialogs;
    std::unique_ptr<BaseWindow> w(redWindow("Räume 1/2"));
    // A name without extension is still written as JPEG.
    const QString path = program.path("Bild");
    dialogs.expectSaveFile(path);

    QVERIFY(MenuDispatch::choose("BildschSpeichern", w.get()));
    QCOMPARE(dialogs.lastSave.suggestedName, QStringLiteral("Räume 1-2"));
    QCOMPARE(dialogs.lastSave.fileType, FileTypes::Jpeg().name);
    // The path has no suffix to go by, so the reader finds the format from the file's bytes.
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(300, 120));
    // JPEG is lossy, so the red is checked by thresholds and not for equality.
    QVERIFY(saved.pixelColor(10, 10).red() > 200 && saved.pixelColor(10, 10).green() < 60);
    QVERIFY(dialogs.messages().isEmpty());
}

void TestSnapshot::cancelledOrFailedSave() {
    TestProgram program;
    MenuBar1::install();
    ScriptedDialogs dialogs;
    std::unique_ptr<BaseWindow> w(redWindow("Kurse"));
    // The cancelled case: no message is scripted for it, unlike the failed save below.
    dialogs.expectSaveFile(QString());
    globalsModule::Screenshot(w.get());

    // Nothing in this test creates the folder "fehlt", so the file cannot be opened for writing
    // there.
    dialogs.expectSaveFile(program.path("fehlt/Kurse.jpg"));
    dialogs.expectMessage("Das Bild konnte nicht gespeichert werden.");
    globalsModule::Screenshot(w.get());
    QVERIFY(!QFile::exists(program.path("fehlt/Kurse.jpg")));

    // No window: nothing is asked.
    globalsModule::Screenshot(nullptr);
}

void TestSnapshot::examFileIsNoPicture_data() {
    QTest::addColumn<QString>("kind");
    for (const QString& kind : kExamFileKinds) QTest::newRow(qPrintable(kind)) << kind;
}

// The picture would take the exam file's place, and the connection would go on in a file gone.
void TestSnapshot::examFileIsNoPicture() {
    QFETCH(QString, kind);
    TestProgram program;
    program.openDatabase();
    program.exec("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('MEY')");
    KeptExamFile exam(program);
    MenuBar1::install();
    ScriptedDialogs dialogs;
    std::unique_ptr<BaseWindow> w(redWindow("Kurse"));
    dialogs.expectSaveFile(placeExamFile(program, program.path("Kurse.jpg"), kind))
        .expectMessage(TextFile::examFileText());
    globalsModule::Screenshot(w.get());
    // Comparing with an empty string, not testing a flag, makes a failure print the text that
    // changed() returned.
    QCOMPARE(exam.changed(), QString());
    QCOMPARE(dialogs.messages(), QStringList{TextFile::examFileText()});
}

void TestSnapshot::noPictureThroughTooManyLinks_data() {
    addTooLongChainRows();
}

// Links past the system's bound are not followed by a loop of Qt's own into the exam file's log
// or a journal beside it: nothing is written, told as a picture not saved, and every save after
// it reaches the file.
void TestSnapshot::noPictureThroughTooManyLinks() {
    QFETCH(int, links);
    QFETCH(QString, beside);
    TestProgram program;
    program.openDatabase();
    KeptExamFile exam(program);
    TooLongChain chain(program, exam, links, beside);
    MenuBar1::install();
    ScriptedDialogs dialogs;
    std::unique_ptr<BaseWindow> w(redWindow("Kurse"));
    dialogs.expectSaveFile(chain.path()).expectMessage("Das Bild konnte nicht gespeichert werden.");
    globalsModule::Screenshot(w.get());
    // The list is compared whole: this one message, once, and not the exam file text that
    // examFileIsNoPicture() expects.
    QCOMPARE(dialogs.messages(), QStringList{"Das Bild konnte nicht gespeichert werden."});
    QCOMPARE(chain.changed(), QString());
}

void TestSnapshot::printedOnePagePerCopy() {
    TestProgram program;
    MenuBar1::install();
    ScriptedDialogs dialogs;
    std::unique_ptr<BaseWindow> w(redWindow("Kurse setzen"));
    // Stored as portrait while the dialog answers landscape, so the checks can tell which of the
    // two the print used.
    g.gThePrintSettings = QStringLiteral("Paper=A4;Width=595;Height=842;Orientation=Portrait");
    const QString pdf = program.path("Fenster.pdf");
    dialogs.expectPageSetup(landscape);
    // Stands in for the user's choices in the printer dialog. A failing check inside leaves only
    // the lambda; the test goes on but is counted as failed.
    dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        auto* printer = dynamic_cast<QPrinter*>(device);
        QVERIFY(printer);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
        printer->setOutputFileName(pdf);
        // Two copies must come out as two pages in the PDF.
        printer->setCopyCount(2);
    });

    QVERIFY(MenuDispatch::choose("BildschDruck", w.get()));
    QCOMPARE(PdfFile::pages(pdf), 2);
    QCOMPARE(PdfFile::pageSize(pdf), QSize(842, 595));
    // The stored page set-up stays as it was.
    QCOMPARE(g.gThePrintSettings,
             QStringLiteral("Paper=A4;Width=595;Height=842;Orientation=Portrait"));
}

void TestSnapshot::printCancelled() {
    TestProgram program;
    MenuBar1::install();
    ScriptedDialogs dialogs;
    std::unique_ptr<BaseWindow> w(redWindow("Kurse setzen"));
    dialogs.expectPageSetup(QString());
    // Cancelling the page set-up ends the print before the printer dialog, so no printer answer is
    // scripted until the second attempt.
    QVERIFY(!globalsModule::printScreenshot(w.get()));
    dialogs.expectPageSetup(landscape);
    dialogs.expectPrinter(false);
    QVERIFY(!globalsModule::printScreenshot(w.get()));
    QVERIFY(!globalsModule::printScreenshot(nullptr));
}

void TestSnapshot::printStopsAtARefusedPage_data() {
    QTest::addColumn<int>("refuseFrom");  // pages the printer takes; -1: all
    QTest::addColumn<int>("pages");

    QTest::newRow("every copy printed") << -1 << 3;
    QTest::newRow("second page refused") << 1 << 1;
    QTest::newRow("third page refused") << 2 << 2;
}

void TestSnapshot::printStopsAtARefusedPage() {
    QFETCH(int, refuseFrom);
    QFETCH(int, pages);
    TestProgram program;
    QImage picture(30, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    RecordingPages printer({842, 595});
    printer.refuseFrom = refuseFrom;
    // Three copies are asked for. With refuseFrom 1 the first page is taken and the second
    // refused, so the result is false and one page remains; with -1 all three are kept and the
    // result is true.
    const bool printed = Drucken::renderOn(
        printer, globalsModule::snapshotPages(picture, QRectF(20, 20, 802, 555), 3), 842, 595);
    QCOMPARE(printed, refuseFrom < 0);
    // Each page the printer took holds its one picture; nothing is drawn after the refusal.
    QCOMPARE(printer.pages().size(), pages);
    for (const auto& page : printer.pages()) QCOMPARE(page->pictures.size(), 1);
}

// A printer's origin sits at the page set-up's margins: the picture covers the printable area
// from there, and no more.
void TestSnapshot::printedOnThePrintableArea() {
    TestProgram program;
    QImage picture(30, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Four different margins, in the order left, top, right, bottom, so that a mix-up of sides
    // would show.
    RecordingPages printer({842, 595}, QMarginsF(20, 15, 10, 25));
    QVERIFY(globalsModule::printSnapshot(printer, picture, 1));
    QCOMPARE(printer.pages().size(), 1);
    QCOMPARE(printer.pages()[0]->pictures.size(), 1);
    // Width 842 - 20 - 10 = 812, height 595 - 15 - 25 = 555. The 30 x 12 picture is stretched to
    // fill this area, its proportions not kept.
    QCOMPARE(printer.pages()[0]->pictures[0].target, QRectF(20, 15, 812, 555));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
