#include "printing/PageFlow.h"
#include "shell/Drucken.h"
#include "shell/PageSetup.h"
#include "shell/globalsModule.h"
#include "support/ExamFileLinks.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/RecordingTarget.h"
#include "support/SampleDocument.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTest>
#include <cmath>
#include <functional>

using Drucken::print;
using globalsModule::g;

// How many pages a page kept whole takes where a page ends so far below the origin.
using PageRule = std::function<int(int pageEnd)>;
Q_DECLARE_METATYPE(PageRule)

namespace {

bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

double widthOn(QPaintDevice* device, const QFont& font, const QString& text) {
    return QFontMetricsF(font, device).horizontalAdvance(text);
}

// A painter on a recording target with the standard text properties.
struct Recording {
    RecordingTarget target;
    QPainter painter;
    Recording() {
        painter.begin(&target);
        Drucken::Texteigenschaft(&painter);
    }
    QPainter* g() { return &painter; }
    RecordingTarget& done() {
        painter.end();
        return target;
    }
};

}  // namespace

class TestDrucken : public QObject {
    Q_OBJECT
  private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void previewPageList();
    void pagePictureSize_data();
    void pagePictureSize();
    void previewPageLooksAsDrawnOnAnImage_data();
    void previewPageLooksAsDrawnOnAnImage();
    void printerModeLeavesPageListAndWritesPdf();
    void printerThatStops();
    void partMovesToANewPage_data();
    void partMovesToANewPage();
    void scaleForExtent_data();
    void scaleForExtent();
    void extentOfParts();
    void widerDocumentDrawnSmaller_data();
    void widerDocumentDrawnSmaller();
    void textProperties();
    void alignedTextPositions();
    void scaledHelpersAndDateLine();
    void fitRule_data();
    void fitRule();
    void fitRuleScaledAndTooNarrow();
    void wrapTextLineCounts_data();
    void wrapTextLineCounts();
    void logoFirstReadableFileOnce();
    void logoOncePerDocument();
    void missingLogoWarnsOnce();
    void logoThatIsTheExamFileIsPassedOver_data();
    void logoThatIsTheExamFileIsPassedOver();
    void pageSetupFixesMarginsAndStoresMenuText();
    void printSettingsWithoutSetup();
};

void TestDrucken::previewPageList() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages(QStringLiteral("Logo"));
    printType();

    QVERIFY(Drucken::renderPreview(SampleDocument::draw, 595, 842));
    QCOMPARE(print.p.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(!print.p[i].isNull(), qPrintable(QString::number(i)));
        QVERIFY2(hasInk(print.p[i].toImage()), qPrintable(QString::number(i)));
    }
    QVERIFY(print.p[3].isNull());
    QCOMPARE(print.Seitenzahl, qint64(3));
    QCOMPARE(print.bild, qint64(2));

    // The next document replaces the list whole.
    QVERIFY(Drucken::renderPreview(
        [](QPainter*& gr, int w, int h) {
            Drucken::SeiteEinrichten(gr, w, h);
            Drucken::Texteigenschaft(gr);
            gr->drawText(QPointF(40, 40), QStringLiteral("eine Seite"));
        },
        595, 842));
    QCOMPARE(print.p.size(), 2);
    QVERIFY(!print.p[0].isNull());
    QVERIFY(hasInk(print.p[0].toImage()));
    QVERIFY(print.p[1].isNull());
    QCOMPARE(print.Seitenzahl, qint64(1));
    QCOMPARE(print.bild, qint64(0));

    // A document that draws no page (its read failed) shows none of the pages before.
    QVERIFY(!Drucken::renderPreview([](QPainter*&, int, int) {}, 595, 842));
    QCOMPARE(print.Seitenzahl, qint64(0));
    QVERIFY(print.p[0].isNull());
}

// A printer that stops (its next page refused): the page flow draws no further and the run
// says the printout failed.
void TestDrucken::printerThatStops() {
    TestProgram program;
    printType();
    RecordingPages printer;
    printer.refuseFrom = 2;
    int drawnAfter = 0;
    const bool printed = Drucken::renderOn(
        printer,
        [&](QPainter*& gr, int w, int h) {
            printing::PageFlow f(gr, w, h, h - 40, 40);
            f.start(10);
            for (int page = 1; page <= 4; ++page) {
                if (page > 1 && !f.newPage(10)) QVERIFY(f.stopped());
                f.text(40, 100, QStringLiteral("Seite %1").arg(page));
                if (f.stopped()) ++drawnAfter;
            }
        },
        595, 842);
    QVERIFY(!printed);
    QCOMPARE(drawnAfter, 2);
    const auto pages = printer.pages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[1]->textLines(), QStringList{QStringLiteral("Seite 2")});
}

void TestDrucken::partMovesToANewPage_data() {
    QTest::addColumn<bool>("used");  // something stands on the page before the part
    QTest::addColumn<int>("first");  // the part's first and last baseline
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("at");       // where its first baseline stands then
    QTest::addColumn<int>("margins");  // the page set-up's top and bottom margins
    // The page ends at 802, a new page starts at 40.
    QTest::newRow("fits") << true << 500 << 802 << 1 << 500 << 0;
    QTest::newRow("passes the end: to the top of a new page") << true << 700 << 900 << 2 << 40 << 0;
    QTest::newRow("taller than a page: on a page of its own")
        << true << 300 << 1300 << 2 << 40 << 0;
    QTest::newRow("taller than a page, on an empty page: stays")
        << false << 40 << 1040 << 1 << 40 << 0;
    // The printable page of 10 pt margins ends at 822 below the origin, of 36 pt at 770, and
    // a baseline stays the font's descent above that.
    QTest::newRow("fits the printable page of 10 pt margins")
        << true << 500 << 802 << 1 << 500 << 10;
    QTest::newRow("fits the page end, not the printable page of 36 pt margins")
        << true << 500 << 780 << 2 << 40 << 36;
    QTest::newRow("ends a descent above the printable page of 36 pt margins")
        << true << 500 << 767 << 1 << 500 << 36;
    QTest::newRow("ends on the printable page's edge, its descent below")
        << true << 500 << 770 << 2 << 40 << 36;
}

// A part that would pass the page end, or the printable page where the page set-up's margins
// end it sooner, starts a new page; one taller than a page starts one only when the page holds
// something already, so it never leaves an empty page behind.
void TestDrucken::partMovesToANewPage() {
    QFETCH(bool, used);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, pages);
    QFETCH(int, at);
    QFETCH(int, margins);
    TestProgram program;
    printType();
    RecordingPages printer({595, 842}, QMarginsF(0, margins, 0, margins));
    int shift = 0;
    QVERIFY(Drucken::renderOn(
        printer,
        [&](QPainter*& gr, int w, int h) {
            printing::PageFlow f(gr, w, h, h - 40, 40);
            f.start(10);
            if (used) f.text(40, 60, QStringLiteral("Kopf"));
            shift = f.fit(first, last);
            f.text(40, first + shift, QStringLiteral("Teil"));
        },
        595, 842));
    QCOMPARE(first + shift, at);
    const auto drawn = printer.pages();
    QCOMPARE(drawn.size(), pages);
    QCOMPARE(drawn.last()->find(QStringLiteral("Teil")).pos.y(), double(at + margins));  // sheet
}

void TestDrucken::scaleForExtent_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("smallestText");
    QTest::addColumn<PageRule>("pages");  // as the document breaks its page; none: by height
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<double>("scale");
    // Seventeen rows of 100 that go on to the next page whole.
    const PageRule rows = [](int pageEnd) {
        const int perPage = std::max(1, pageEnd / 100);
        return (17 + perPage - 1) / perPage;
    };
    // A4: 595 x 842.
    QTest::newRow("nothing told") << 0 << 0 << 0.0 << PageRule() << QMarginsF(57, 57, 57, 57)
                                  << 1.0;
    QTest::newRow("fits") << 550 << 0 << 0.0 << PageRule() << QMarginsF(18, 0, 18, 0) << 1.0;
    QTest::newRow("as wide as the printable page")
        << 559 << 0 << 0.0 << PageRule() << QMarginsF(18, 0, 18, 0) << 1.0;
    QTest::newRow("wider than the printable page")
        << 550 << 0 << 0.0 << PageRule() << QMarginsF(36, 0, 36, 0) << 523.0 / 550;
    QTest::newRow("a part of a unit wider")
        << 559 << 0 << 0.0 << PageRule() << QMarginsF(18.5, 0, 18, 0) << 558.5 / 559;
    QTest::newRow("a height told fits") << 550 << 840 << 11.0 << PageRule() << QMarginsF() << 1.0;
    QTest::newRow("taller than the printable page")
        << 550 << 840 << 11.0 << PageRule() << QMarginsF(10, 10, 10, 10) << 822.0 / 840;
    QTest::newRow("taller and wider, the width asks more")
        << 550 << 840 << 11.0 << PageRule() << QMarginsF(57, 0, 57, 0) << 481.0 / 550;
    // Two pages even at 6 points: drawn as large as two pages allow.
    QTest::newRow("two pages at any size: as laid out")
        << 550 << 1590 << 11.0 << PageRule() << QMarginsF() << 1.0;
    QTest::newRow("two pages at any size: as wide as the width allows")
        << 550 << 1590 << 11.0 << PageRule() << QMarginsF(36, 36, 36, 36) << 523.0 / 550;
    QTest::newRow("three pages as laid out, two drawn smaller")
        << 550 << 1800 << 11.0 << PageRule() << QMarginsF() << 842.0 / 900;
    QTest::newRow("the document's own page breaks")
        << 550 << 1700 << 11.0 << rows << QMarginsF() << 842.0 / 900;
    QTest::newRow("its own page breaks, no smallest text: one page however small")
        << 550 << 1700 << 0.0 << rows << QMarginsF() << 842.0 / 1700;
    QTest::newRow("text that is 6 points already")
        << 550 << 1590 << 6.0 << PageRule() << QMarginsF(10, 10, 10, 10) << 1.0;
    QTest::newRow("the width asks for more than the text allows")
        << 1100 << 1590 << 11.0 << PageRule() << QMarginsF() << 595.0 / 1100;
}

// The scale of a document: 1 where its extent lies within the printable area, else as much
// smaller as its width asks, and its height where its page must stay whole, as far as its
// smallest text stays 6 points; a page that goes on to further pages even then takes the
// fewest it can and is drawn as large as they allow.
void TestDrucken::scaleForExtent() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, smallestText);
    QFETCH(PageRule, pages);
    QFETCH(QMarginsF, margins);
    QFETCH(double, scale);
    QCOMPARE(Drucken::scaleFor({width, height, smallestText, pages}, 595, 842, margins), scale);
}

// A document drawn in parts takes the pages of all of them that keep a page whole.
void TestDrucken::extentOfParts() {
    const Drucken::Extent day{550, 1590, 11, [](int pageEnd) { return pageEnd < 1590 ? 2 : 1; }};
    const Drucken::Extent sheet{560, 800, 9};
    const Drucken::Extent wide{600};
    const Drucken::Extent all = day | wide | sheet;
    QCOMPARE(all.width, 600);
    QCOMPARE(all.height, 1590);
    QCOMPARE(all.smallestText, 9.0);
    QCOMPARE(all.pagesAt(842), 2 + 1);
    QCOMPARE(all.pagesAt(700), 2 + 2);
    QCOMPARE(all.pagesAt(1600), 1 + 1);
    QCOMPARE((wide | day).pagesAt(842), 2);
    QCOMPARE(wide.pagesAt(842), 0);
}

void TestDrucken::widerDocumentDrawnSmaller_data() {
    QTest::addColumn<double>("factor");  // of the preview
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("2.0") << 2.0;
}

// A document laid out 700 wide on A4 with 36 pt margins: drawn 523 / 700 as large, on the
// printer and in the preview alike, where it lays out on a page as much larger, so that its
// right edge and its page end are the paper's; the preview's pages keep the paper's size.
void TestDrucken::widerDocumentDrawnSmaller() {
    QFETCH(double, factor);
    TestProgram program;
    printType();
    const QMarginsF margins(36, 36, 36, 36);
    const double scale = 523.0 / 700;
    struct Seen {
        int pageRight = 0, pageBottom = 0, end = 0;
    };
    Seen seen;
    const Drucken::Document document(
        [&](QPainter*& gr, int w, int h) {
            printing::PageFlow f(gr, w, h, h, 40);
            f.start(10 * Drucken::print.factor);
            seen = {f.pageRight(), f.pageBottom(), f.end()};
            Drucken::drawline1(gr, 0, 100, 700, 100);
            Drucken::drawstring1(gr, QStringLiteral("Mitte"), 650, 500);
            Drucken::drawstring1(gr, QStringLiteral("Ende"), 600, f.end());
            QVERIFY(f.newPage(10 * Drucken::print.factor));
            Drucken::drawstring1(gr, QStringLiteral("Seite 2"), 0, 100);
        },
        {700});

    RecordingPages printer({595, 842}, margins);
    QVERIFY(Drucken::renderOn(printer, document, 595, 842));
    QCOMPARE(seen.pageRight, 700);
    QCOMPARE(seen.pageBottom, int(770 / scale));
    QVERIFY(seen.end <= seen.pageBottom);
    const auto pages = printer.pages();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0]->lines.value(0).line.x2(), 36 + 523.0);
    const RecordingTarget::Text end = pages[0]->find(QStringLiteral("Ende"));
    QVERIFY2(end.bottom <= 806, qPrintable(QString::number(end.bottom)));
    QVERIFY(std::abs(end.size - 10 * scale) < 1e-9);
    QVERIFY(pages.first()->layoutFaults().isEmpty());

    print.factor = factor;
    QVERIFY(Drucken::renderPreview(document, 595, 842, margins));
    QCOMPARE(seen.pageRight, 700);
    QCOMPARE(print.Seitenzahl, qint64(2));
    QCOMPARE(print.p[0].size(), QSize(int(595 * factor), int(1263 * factor)));
    RecordingTarget preview(print.p[0].size());
    {
        QPainter painter(&preview);
        painter.scale(96.0 / 72.0, 96.0 / 72.0);  // undoes the play at the screen's resolution
        print.p[0].paint(painter, {0, 0});
    }
    const RecordingTarget::Text middle = pages[0]->find(QStringLiteral("Mitte"));
    // A recorded page plays its texts a part of a point lower.
    const QPointF shown = preview.find(QStringLiteral("Mitte")).pos;
    QCOMPARE(shown.x(), (middle.pos.x() - 36) * factor);
    QVERIFY(qAbs(shown.y() - (middle.pos.y() - 36) * factor) < 0.5 * factor);
    QCOMPARE(preview.find(QStringLiteral("Mitte")).size, middle.size * factor);
    print.factor = 1.0;
    Drucken::resetState();
}

void TestDrucken::pagePictureSize_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    QTest::newRow("1.0") << 1.0 << QSize(595, 1263);
    QTest::newRow("2.0") << 2.0 << QSize(1190, 2526);
}

void TestDrucken::pagePictureSize() {
    QFETCH(double, factor);
    QFETCH(QSize, size);
    TestProgram program;
    printType();
    print.factor = factor;
    QVERIFY(Drucken::renderPreview(
        [](QPainter*& gr, int w, int h) {
            Drucken::SeiteEinrichten(gr, w, h);
            Drucken::Texteigenschaft(gr);
            // The standard text size follows the factor.
            QCOMPARE(Drucken::textSize(gr), 10 * Drucken::print.factor);
            QVERIFY(Drucken::neueSeite(gr, w, h));
            QCOMPARE(Drucken::textSize(gr), 10 * Drucken::print.factor);
        },
        595, 842));
    QCOMPARE(print.p.size(), 3);
    QCOMPARE(print.p[0].size(), size);
    QCOMPARE(print.p[1].size(), size);
}

void TestDrucken::previewPageLooksAsDrawnOnAnImage_data() {
    QTest::addColumn<double>("factor");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("2.0") << 2.0;
}

// The recorded page paints the same pixels as the page drawn straight onto a picture of
// 72 dots per inch, as the preview pages were made before.
void TestDrucken::previewPageLooksAsDrawnOnAnImage() {
    QFETCH(double, factor);
    TestProgram program;
    printType();
    print.factor = factor;
    const auto content = [](QPainter* gr) {
        Drucken::drawstring1(gr, QStringLiteral("Prüfungsplan Abitur 2026"), 40, 40);
        Drucken::drawline1(gr, 40, 50, 550, 50);
        QFont bold = gr->font();
        bold.setBold(true);
        gr->setFont(bold);
        Drucken::CntrPrinting1(gr, 0, 595, 70, QStringLiteral("Raum A12 – Müller"));
        bold.setBold(false);
        gr->setFont(bold);
        Drucken::SpacePrinting1(gr, 40, 90, 60, QStringLiteral("Gesellschaftswissenschaften"));
        qint64 lines = 0;
        globalsModule::WrapText(gr,
                                QStringLiteral("Die Prüfung dauert zwanzig Minuten und "
                                               "findet im Raum der Fachschaft statt."),
                                lines, 120, 40, 150);
    };
    QVERIFY(Drucken::renderPreview(
        [&](QPainter*& gr, int w, int h) {
            Drucken::SeiteEinrichten(gr, w, h);
            Drucken::Texteigenschaft(gr);
            content(gr);
        },
        595, 842));

    QImage drawn(print.p[0].size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    const int dotsPerMeter = qRound(72 / 0.0254);
    drawn.setDotsPerMeterX(dotsPerMeter);
    drawn.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&drawn);
        Drucken::Texteigenschaft(&painter);
        content(&painter);
    }
    const QImage recorded = print.p[0].toImage();
    QVERIFY(hasInk(recorded));
    QCOMPARE(recorded.convertToFormat(QImage::Format_RGB32), drawn);
}

void TestDrucken::printerModeLeavesPageListAndWritesPdf() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages(QStringLiteral("Logo"));
    printType();
    QVERIFY(Drucken::renderPreview(SampleDocument::draw, 595, 842));
    const QList<Drucken::Page> before = print.p;

    print.gPrintOkay = true;
    const QString pdf = program.path(QStringLiteral("sample.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(PageSetup::fromString(kA4));
        writer.setResolution(72);
        QVERIFY(Drucken::renderOn(writer, SampleDocument::draw, 595, 842));
    }
    QCOMPARE(PdfFile::pages(pdf), 3);
    QCOMPARE(print.p.size(), before.size());
    for (int i = 0; i < before.size(); ++i) QVERIFY(print.p[i] == before[i]);
    QCOMPARE(print.Seitenzahl, qint64(3));
    QCOMPARE(print.bild, qint64(2));

    // A writer at its usual resolution gets the same pages: the painter is scaled from points.
    const QString fine = program.path(QStringLiteral("fine.pdf"));
    {
        QPdfWriter writer(fine);
        writer.setPageLayout(PageSetup::fromString(kA4));
        QVERIFY(writer.resolution() != 72);
        QVERIFY(Drucken::renderOn(writer, SampleDocument::draw, 595, 842));
    }
    QCOMPARE(PdfFile::pages(fine), 3);
}

void TestDrucken::textProperties() {
    TestProgram program;
    printType();
    g.PenW = 3;
    print.factor = 2.0;
    Recording r;
    QCOMPARE(r.g()->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(Drucken::textSize(r.g()), 20.0);
    QCOMPARE(r.g()->pen().widthF(), 3.0);  // the line width is not scaled
    QCOMPARE(r.g()->pen().color(), QColor(Qt::black));
    // On a target that goes on (a printer) the routine's own settings stay.
    QFont bold = r.g()->font();
    bold.setBold(true);
    r.g()->setFont(bold);
    Drucken::Texteigenschaft(r.g());
    QVERIFY(r.g()->font().bold());
    // A new preview page starts with the defaults.
    QVERIFY(Drucken::renderPreview(
        [](QPainter*& gr, int w, int h) {
            Drucken::SeiteEinrichten(gr, w, h);
            Drucken::Texteigenschaft(gr);
            QFont f = gr->font();
            f.setBold(true);
            gr->setFont(f);
            QVERIFY(Drucken::neueSeite(gr, w, h));
            QVERIFY(!gr->font().bold());
            QCOMPARE(gr->font().family(), QStringLiteral("DejaVu Sans"));
        },
        595, 842));
}

void TestDrucken::alignedTextPositions() {
    TestProgram program;
    printType();
    Recording r;
    const QString text = QStringLiteral("Raum");
    const double w = widthOn(&r.target, r.g()->font(), text);
    const double expected = std::trunc((200 + 250 + 1 - w) / 2);

    Drucken::CntrPrinting(r.g(), 200, 250, 100, text);
    Drucken::CntrPrinting(r.g(), 250, 200, 110, text);  // the same whichever is larger
    Drucken::RightPrinting(r.g(), 100, 120, text);
    Drucken::RightPrinting1(r.g(), 100, 130, text);
    const auto& t = r.done().texts;
    QCOMPARE(t.size(), 4);
    QCOMPARE(t[0].pos, QPointF(expected, 100));
    QCOMPARE(t[1].pos, QPointF(expected, 110));
    QCOMPARE(t[2].pos.x(), 100 - w);  // fractional
    QCOMPARE(t[2].pos.y(), 120.0);
    QCOMPARE(t[3].pos, QPointF(std::trunc(100 - w), 130));
}

void TestDrucken::scaledHelpersAndDateLine() {
    TestProgram program;
    printType();
    g.RaLi = 10;
    g.RaOb = 20;
    {
        Recording r;
        Drucken::StandRechts(r.g(), 550, 38);
        const auto& target = r.done();
        const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(target.textLines(), QStringList{QStringLiteral("Stand: ") + date});
        const auto& first = target.texts.first();
        const auto& last = target.texts.last();
        QCOMPARE(first.pos.y(), 58.0);
        const double end = last.pos.x() + last.width;
        QVERIFY2(end <= 560.0 && end > 559.0, qPrintable(QString::number(end)));
    }
    print.factor = 2.0;
    {
        Recording r;
        const double w = widthOn(&r.target, r.g()->font(), QStringLiteral("Kurs"));
        Drucken::drawstring1(r.g(), QStringLiteral("Kurs"), 30, 40);
        Drucken::drawline1(r.g(), 10, 20, 30, 40);
        Drucken::CntrPrinting1(r.g(), 100, 200, 50, QStringLiteral("Kurs"));
        Drucken::RightPrinting1(r.g(), 300, 60, QStringLiteral("Kurs"));
        const auto& target = r.done();
        QCOMPARE(target.texts[0].pos, QPointF(60, 80));
        QCOMPARE(target.lines.size(), 1);
        QCOMPARE(target.lines[0].line, QLineF(20, 40, 60, 80));
        QCOMPARE(target.texts[1].pos, QPointF(2 * std::trunc((301 - w / 2) / 2), 100));
        QCOMPARE(target.texts[2].pos, QPointF(2 * std::trunc(300 - w / 2), 120));
    }
}

void TestDrucken::fitRule_data() {
    QTest::addColumn<double>("share");   // the cell's width by the text's width at 11 points
    QTest::addColumn<double>("points");  // the size the text is drawn at
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits: as it is") << 1.0 << 11.0 << false;
    QTest::newRow("a little too wide: a point smaller") << 0.99 << 10.0 << false;
    QTest::newRow("8 points fit") << 8.05 / 11 << 8.0 << false;
    QTest::newRow("6 points fit") << 6.05 / 11 << 6.0 << false;
    QTest::newRow("too wide at 6 points: cut") << 0.3 << 6.0 << true;
}

// A text that does not fit its cell is set smaller down to 6 points, then cut with "…"; it
// stays in the cell whichever way it is aligned, and the font in use stays as it was.
void TestDrucken::fitRule() {
    QFETCH(double, share);
    QFETCH(double, points);
    QFETCH(bool, cut);
    TestProgram program;
    printType();
    g.FontSize = 11;
    Recording r;
    QFont bold = r.g()->font();
    bold.setBold(true);
    r.g()->setFont(bold);
    const QString text = QStringLiteral("Gesellschaftswissenschaften");
    const double width = share * widthOn(&r.target, r.g()->font(), text);
    const int left = 100;
    const int right = left + int(std::ceil(width));
    Drucken::CntrPrinting(r.g(), left, right, 100, text);
    Drucken::RightPrinting(r.g(), left, right, 120, text);
    Drucken::SpacePrinting(r.g(), left, 140, right - left, text);
    QCOMPARE(Drucken::textSize(r.g()), 11.0);  // SpacePrinting puts back the standard size
    QVERIFY(r.g()->font().bold());
    const auto& t = r.done().texts;
    QCOMPARE(t.size(), 3);
    for (const RecordingTarget::Text& drawn : t) {
        QCOMPARE(drawn.font.pointSizeF(), points);
        QVERIFY(drawn.font.bold());
        QVERIFY2(drawn.pos.x() >= left - 0.01 && drawn.pos.x() + drawn.width <= right + 0.01,
                 qPrintable(QStringLiteral("%1 + %2").arg(drawn.pos.x()).arg(drawn.width)));
        QCOMPARE(drawn.text.endsWith(QChar(0x2026)), cut);
        if (cut) QVERIFY(text.startsWith(drawn.text.chopped(1)));
    }
    QCOMPARE(t[0].pos.x(), std::trunc((left + right + 1 - t[0].width) / 2));
    QCOMPARE(t[1].pos.x() + t[1].width, double(right));
    QCOMPARE(t[2].pos, QPointF(left, 140));
}

void TestDrucken::fitRuleScaledAndTooNarrow() {
    TestProgram program;
    printType();
    print.factor = 2.0;
    Recording r;
    QCOMPARE(Drucken::textSize(r.g()), 20.0);
    // In page units on a target scaled by the factor: smaller by a scaled point at a time.
    const QString text = QStringLiteral("Gesellschaftswissenschaften");
    const double w = widthOn(&r.target, r.g()->font(), text) / 2;  // in page units
    Drucken::SpacePrinting1(r.g(), 10, 50, int(std::ceil(w * 7 / 10)), text);
    QCOMPARE(Drucken::textSize(r.g()), 20.0);
    // A cell narrower than "…" at 6 points takes nothing.
    Drucken::CntrPrinting1(r.g(), 10, 11, 70, text);
    const auto& t = r.done().texts;
    QCOMPARE(t.size(), 1);
    QCOMPARE(t[0].font.pointSizeF(), 14.0);
    QCOMPARE(t[0].text, text);
    QCOMPARE(t[0].pos, QPointF(20, 100));
}

void TestDrucken::wrapTextLineCounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthFactor");  // wrap width = text width / factor; 0: 300
    QTest::addColumn<int>("drawn");           // lines with text
    QTest::addColumn<int>("counted");
    QTest::newRow("empty") << QString() << 0.0 << 0 << 0;
    QTest::newRow("blank") << QStringLiteral(" \t\n ") << 0.0 << 0 << 0;
    QTest::newRow("one line") << QStringLiteral("Raum A12") << 0.0 << 1 << 2;
    QTest::newRow("CR") << QStringLiteral("Raum\rA12") << 0.0 << 2 << 2;
    QTest::newRow("LF") << QStringLiteral("Raum\nA12") << 0.0 << 2 << 2;
    QTest::newRow("CR LF") << QStringLiteral("Raum\r\nA12") << 0.0 << 2 << 2;
    QTest::newRow("vertical tab") << QStringLiteral("Raum\vA12") << 0.0 << 2 << 2;
    QTest::newRow("line separator")
        << QStringLiteral("Raum") + QChar::LineSeparator + QStringLiteral("A12") << 0.0 << 2 << 2;
    // More line ends than the width estimate: the count covers every line drawn.
    QTest::newRow("four short lines") << QStringLiteral("a\r\nb\nc\rd") << 0.0 << 4 << 4;
    QTest::newRow("blank line kept") << QStringLiteral("a\n\nb") << 0.0 << 2 << 3;
    QTest::newRow("2.3 widths") << QStringLiteral(
                                       "die Prüfung findet im Raum statt und dauert lange")
                                << 2.3 << 3 << 3;
}

void TestDrucken::wrapTextLineCounts() {
    QFETCH(QString, text);
    QFETCH(double, widthFactor);
    QFETCH(int, drawn);
    QFETCH(int, counted);
    TestProgram program;
    printType();
    Recording r;
    const int wrap =
        widthFactor > 0 ? int(widthOn(&r.target, r.g()->font(), text) / widthFactor) : 300;
    qint64 lines = 5;
    globalsModule::WrapText(r.g(), text, lines, 100, 40, wrap);
    QCOMPARE(lines, qint64(5 + counted));
    const auto& target = r.done();
    QCOMPARE(target.textLines().size(), drawn);
    if (drawn > 0) {
        QCOMPARE(target.texts.first().pos, QPointF(40, 94));  // first baseline at y - 6
        for (const auto& t : target.texts)
            QVERIFY(t.pos.x() >= 40 && t.pos.x() + t.width <= 40 + wrap + 0.5);
    }
    // The lines follow each other, none overprints another.
    double last = -1;
    for (const auto& t : target.texts) {
        QVERIFY(t.pos.y() >= last);
        last = t.pos.y();
    }
}

void TestDrucken::logoFirstReadableFileOnce() {
    TestProgram program;
    ScriptedDialogs dialogs;
    // A file of the first name that is no picture counts as absent.
    QFile bad(program.path(QStringLiteral("Logo.jpg")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();
    QImage logo(400, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(program.path(QStringLiteral("Logo.png"))));

    Recording r;
    globalsModule::logodruck(r.g(), 100, 40);
    // Read once per run: a later change of the file makes no difference.
    QVERIFY(QFile::remove(program.path(QStringLiteral("Logo.png"))));
    globalsModule::logodruck(r.g(), 200, 40);
    const auto& target = r.done();
    QCOMPARE(target.pictures.size(), 2);
    QCOMPARE(target.pictures[0].target, QRectF(40, 80, 8, 4));
    QCOMPARE(target.pictures[1].target, QRectF(40, 180, 8, 4));
    // Scaled once, to its printed size at 300 dots per inch.
    QCOMPARE(target.pictures[0].size, QSize(33, 17));
    QCOMPARE(target.pictures[1].key, target.pictures[0].key);
    QVERIFY(dialogs.shown.isEmpty());
}

// A large logo on many preview pages: decoded and scaled once for the document, and held by
// each page as the same picture, not as a copy in each page's drawing.
void TestDrucken::logoOncePerDocument() {
    TestProgram program;
    printType();
    QImage logo(2500, 2500, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QVERIFY(logo.save(program.path(QStringLiteral("Logo.png"))));
    QVERIFY(Drucken::renderPreview(
        [](QPainter*& gr, int w, int h) {
            Drucken::SeiteEinrichten(gr, w, h);
            for (int page = 0; page < 3; ++page) {
                if (page > 0) QVERIFY(Drucken::neueSeite(gr, w, h));
                globalsModule::logodruck(gr, 60, 40);
                gr->drawText(QPointF(200, 60), QStringLiteral("Brief"));
            }
        },
        595, 842));
    QCOMPARE(print.Seitenzahl, qint64(3));
    qint64 key = 0;
    for (int i = 0; i < 3; ++i) {
        RecordingTarget page(print.p[i].size());
        {
            QPainter painter(&page);
            print.p[i].paint(painter, QPoint(0, 0));
        }
        QCOMPARE(page.pictures.size(), 1);
        QCOMPARE(page.pictures[0].size, QSize(208, 208));
        if (i == 0) key = page.pictures[0].key;
        QCOMPARE(page.pictures[0].key, key);
        QCOMPARE(page.textLines(), QStringList{QStringLiteral("Brief")});
    }
    // The page shows the logo where it was drawn, under the page's texts.
    const QImage shown = print.p[1].toImage();
    QCOMPARE(shown.pixelColor(60, 60), QColor(Qt::darkGreen));
}

void TestDrucken::missingLogoWarnsOnce() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(
        QStringLiteral("Das Logo muss im Ordner des Prüfungsprogramms liegen und den Namen "
                       "'Logo.bmp', 'Logo.png', ... "
                       "haben."));
    Recording r;
    globalsModule::logodruck(r.g(), 100, 40);
    globalsModule::logodruck(r.g(), 100, 40);
    QVERIFY(r.done().pictures.isEmpty());
    QCOMPARE(dialogs.shown.size(), 1);
}

void TestDrucken::logoThatIsTheExamFileIsPassedOver_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("nextName");  // a picture under a later name
    for (const char* kind : {"link", "hard link"}) {
        QTest::newRow(qPrintable(QString(kind) + ", the next name read")) << kind << true;
        QTest::newRow(qPrintable(QString(kind) + ", no name left")) << kind << false;
    }
}

// Qt's image reader would open the exam file and close it beside SQLite, and the connection's
// locks on it would be gone.
void TestDrucken::logoThatIsTheExamFileIsPassedOver() {
    QFETCH(QString, kind);
    QFETCH(bool, nextName);
    TestProgram program;
    program.openDatabase();
    KeptExamFile exam(program);
    ScriptedDialogs dialogs;
    placeExamFile(program, program.path(QStringLiteral("Logo.jpg")), kind);
    if (nextName) {
        QImage logo(400, 200, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(program.path(QStringLiteral("Logo.png"))));
    } else {
        dialogs.expectMessage(
            QStringLiteral("Das Logo muss im Ordner des Prüfungsprogramms liegen und den Namen "
                           "'Logo.bmp', 'Logo.png', ... haben."));
    }
    Recording r;
    globalsModule::logodruck(r.g(), 100, 40);
    globalsModule::logodruck(r.g(), 100, 40);
    QCOMPARE(exam.changed(), QString());
    const auto& target = r.done();
    QCOMPARE(target.pictures.size(), nextName ? 2 : 0);
    if (nextName) QCOMPARE(g.logo.pixelColor(0, 0), QColor(Qt::darkBlue));
    QCOMPARE(dialogs.shown.size(), nextName ? 0 : 1);
}

void TestDrucken::pageSetupFixesMarginsAndStoresMenuText() {
    TestProgram program;
    ScriptedDialogs dialogs;
    const QString stored = QStringLiteral(
        "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=2500;MarginTop=2500;"
        "MarginRight=0;"
        "MarginBottom=0");
    // Cancelled: the stored text keeps its margins mended.
    g.gThePrintSettings = stored;
    dialogs.expectPageSetup(QString());
    Drucken::PageSetupDlg();
    QCOMPARE(g.gThePrintSettings,
             QString(stored)
                 .replace(QStringLiteral("Left=2500"), QStringLiteral("Left=10"))
                 .replace(QStringLiteral("Top=2500"), QStringLiteral("Top=10")));
    QVERIFY(print.pageSetUp.isValid());

    // Confirmed from the menu: the answer mended, kept, shown in the menu and written.
    const QString landscape = QStringLiteral(
        "Paper=A3;Width=1191;Height=842;Orientation=Landscape;MarginLeft=2500;MarginTop=2500;"
        "MarginRight=0;MarginBottom=0");
    dialogs.expectPageSetup(landscape);
    Drucken::PageSetupMenu();
    QVERIFY(g.gThePrintSettings.contains(QStringLiteral("MarginLeft=10;MarginTop=10")));
    QCOMPARE(Drucken::pageSize(print.pageSetUp), QSize(1191, 842));
    QCOMPARE(globalsModule::menuText(QStringLiteral("DruckPageSetup")),
             QStringLiteral("DIN A3, quer"));
    QFile prefs(program.path(QStringLiteral("Quintara.pref")));
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(prefs.readAll())
                .contains(QStringLiteral("#Seitenformat ") + g.gThePrintSettings));
}

void TestDrucken::printSettingsWithoutSetup() {
    TestProgram program;
    ScriptedDialogs dialogs;

    // None stored and the dialog cancelled: no set-up, the mode untouched.
    print.gPrintOkay = true;
    dialogs.expectPageSetup(QString());
    QPageLayout setup;
    Drucken::printsettings(setup);
    QVERIFY(!setup.isValid());
    QVERIFY(print.gPrintOkay);

    // A stored text this program cannot read counts as none.
    g.gThePrintSettings = QStringLiteral("<binary settings>");
    dialogs.expectPageSetup(kA4);
    Drucken::DruckerSetup(setup);
    QVERIFY(setup.isValid());
    QCOMPARE(Drucken::pageSize(setup), QSize(595, 842));
    QVERIFY(!print.gPrintOkay);

    // A stored set-up is used without a dialog.
    print.gPrintOkay = true;
    QPageLayout again;
    Drucken::printsettings(again);
    QVERIFY(again.isValid());
    QVERIFY(!print.gPrintOkay);
    dialogs.verifyAllConsumed();
}

QTEST_MAIN(TestDrucken)
#include "tst_drucken.moc"
