#pragma once

// The page engine of every printout. A page unit is 1/72 inch. A document routine draws a
// whole document through a graphics reference (QPainter*&) without knowing whether it goes
// to the preview or to a printer: the print mode (print.gPrintOkay) decides whether a
// document start and a page change make a new preview page in the page list print.p or the
// next page of a printer job.
//
// A document routine calls SeiteEinrichten and Texteigenschaft first, then draws, and calls
// neueSeite whenever the next line would pass the page end. Set text sizes with setTextSize
// so that a size in points means the same on every target.

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace Drucken {

class PageDrawing;

// One preview page: its drawing, recorded once as drawing commands, and the size at which it
// is shown. A zoomed page shares the drawing of the page it was made from, so a preview of
// hundreds of pages stays small and every zoom is painted sharp.
class Page {
  public:
    Page() = default;  // the empty entry that ends the page list

    bool isNull() const { return !drawing_; }
    QSize size() const { return shown_; }
    int width() const { return shown_.width(); }
    int height() const { return shown_.height(); }

    // The same drawing shown at factor times this page's size; the page itself for a null
    // page or a factor of exactly 1.0; a null page when nothing would be left to show.
    Page scaled(double factor) const;
    // Paints the white page and its drawing with the page's top-left corner at topLeft.
    void paint(QPainter& painter, const QPoint& topLeft) const;
    // The page as a picture of its shown size.
    QImage toImage() const;

    // The same drawing at the same size.
    bool operator==(const Page& other) const {
        return drawing_ == other.drawing_ && shown_ == other.shown_;
    }

  private:
    friend void SeiteEinrichten(QPainter*& g, int pageWidth, int pageHeight);
    friend void neueSeite(QPainter*& g, int pageWidth, int pageHeight);
    static Page blank(int pageWidth, int pageHeight);

    std::shared_ptr<PageDrawing> drawing_;
    QSize shown_;
};

// The state of the page engine, shared by the documents, the print dispatch and the preview.
struct PrintState {
    // Print mode: true draws on the printer, false into the preview pages.
    bool gPrintOkay = false;
    // The preview pages of the document last rendered: entries 0 to n - 1, then one null
    // entry that ends the list.
    QList<Page> p = QList<Page>(2);
    // The page shown in the preview, and the number of pages drawn so far.
    qint64 bild = 0;
    qint64 Seitenzahl = 0;
    // The scale at which preview pages are drawn.
    double factor = 1.0;
    // The printer page set-up made from the stored page set-up string.
    QPageLayout pageSetUp;
};

extern PrintState print;

// Ends a preview page still being drawn and puts the print state back to its start.
void resetState();

// The size and resolution metrics of a page target of size page units (72 dots per inch);
// -1 for the metrics the target answers itself.
int pageMetric(QPaintDevice::PaintDeviceMetric metric, QSize size);

using Document = std::function<void(QPainter*& g, int pageWidth, int pageHeight)>;

// Printer set-up. The set-up object is a QPageLayout; an invalid one is "empty".

// Runs the page set-up dialog through the seam and keeps its outcome in g.gThePrintSettings
// and print.pageSetUp. Does not write the preferences.
void PageSetupDlg();
// The page set-up menu item: the dialog, the menu text of the set-up, then the preferences.
void PageSetupMenu();
// Makes sure a page set-up exists (running the dialog when none or none readable is stored),
// puts it into setup and switches to preview mode. Leaves setup as it was when there is none.
void printsettings(QPageLayout& setup);
void DruckerSetup(QPageLayout& setup);
// The full page of a set-up in page units, truncated.
QSize pageSize(const QPageLayout& setup);

// Rendering.

void SeiteEinrichten(QPainter*& g, int pageWidth, int pageHeight);
void Texteigenschaft(QPainter* g);
void neueSeite(QPainter*& g, int pageWidth, int pageHeight);
// Ends the painting of the last preview page; the document's pages are then complete in
// print.p.
void endPreview();

// Runs a document in preview mode into the page list.
void renderPreview(const Document& document, int pageWidth, int pageHeight);
// Runs a document in printer mode on a paged device (a printer or a PDF writer); the painter
// is scaled from page units to the device. False when the device cannot be painted on.
bool renderOn(QPagedPaintDevice& device, const Document& document, int pageWidth, int pageHeight);

// Text size in points on any target (a printer painter is scaled from points, so the font
// must not be scaled by the device's resolution a second time).
void setTextSize(QPainter* g, double points);
double textSize(QPainter* g);
// Width of a text in the target's units with its current font.
double textWidth(QPainter* g, const QString& text);

// Drawing helpers; a y position is the text's baseline.
void CntrPrinting(QPainter* g, int x1, int x2, int y, const QString& text);
void RightPrinting(QPainter* g, int x, int y, const QString& text);
void SpacePrinting(QPainter* g, int x, int y, int width, const QString& text);
void drawstring1(QPainter* g, const QString& text, int x, int y);
void drawline1(QPainter* g, int x1, int y1, int x2, int y2);
void CntrPrinting1(QPainter* g, int x1, int x2, int y, const QString& text);
void RightPrinting1(QPainter* g, int x, int y, const QString& text);
void SpacePrinting1(QPainter* g, int x, int y, int width, const QString& text);
void StandRechts(QPainter* g, int x, int y);

}  // namespace Drucken

namespace globalsModule {

// The text shortened with "..." until it fits maxWidth.
QString Truncate(QPainter* g, const QString& text, int maxWidth);
// The text word-wrapped in wrapWidth, first baseline at y - 6; adds its line count to
// lineCount (a one-line text counts 2, and never fewer than the lines drawn).
void WrapText(QPainter* g, const QString& text, qint64& lineCount, int y, int x, int wrapWidth);
// Reads the school logo once per run; when there is none it says so once. Documents call it
// before they draw, so the message never comes in the middle of a page.
void loadLogo();
// One line of a text as WrapText lays it out: its characters and its baseline below the
// first line's baseline (which WrapText puts at y - 6).
struct WrappedLine {
    QString text;
    double baseline = 0;
};
// The lines WrapText draws for text in wrapWidth, top to bottom, for documents that carry a
// long text on to the next page line by line; adds to lineCount what WrapText adds.
QList<WrappedLine> WrapLines(QPainter* g, const QString& text, int wrapWidth, qint64& lineCount);
// The school logo with its top-left corner at (x, y - 20).
void logodruck(QPainter* g, int y, int x);

}  // namespace globalsModule
