#pragma once

// The page engine of every printout. A page unit is 1/72 inch. A document routine draws a
// whole document through a graphics reference (QPainter*&) without knowing whether it goes
// to the preview or to a printer: the print mode (print.gPrintOkay) decides whether a
// document start and a page change make a new preview page in the page list print.p or the
// next page of a printer job.
//
// A document reads what it prints first: a failed read starts no page, so nothing is shown
// or printed. Then it calls SeiteEinrichten and Texteigenschaft (documents do so through
// printing::PageFlow), draws, and starts a new page whenever the next line would pass the page
// end. Set text sizes with setTextSize so that a size in points means the same on every target.
//
// The one rule for a text in a cell or column (cellText, and every helper below that draws in
// a width): a text that fits is drawn as it is; one that does not is set smaller, a point at a
// time down to 6 points, and what still does not fit is cut with "…". A document drawn smaller
// as a whole (below) cuts in its own units, drawn smaller with the rest, so that it says with
// margins what it says without; only one whose page fit counts on a cut at 6 points as printed
// (Extent::cutAsPrinted: the deployment view and the table cards) cuts there.
//
// A document is laid out at the fixed coordinates its routine gives, from the origin a printer
// puts at the page set-up's left and top margin. A prepared document tells its extent (how far
// those coordinates reach); where that passes the printable area, the engine draws the whole
// document smaller by one factor (scaleFor), in the preview as on the printer, and gives it a
// page that much larger, so that its page end and pageRight are where the paper's are.

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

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
    friend bool neueSeite(QPainter*& g, int pageWidth, int pageHeight);
    friend void drawPicture(QPainter* g, const QRectF& target, const QImage& image);
    static Page blank(int pageWidth, int pageHeight);
    // The preview's painter on the page, at the scale of the document being drawn.
    static void beginPreviewPage(const Page& page);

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
    // The margins of the page set-up of the document being drawn, in page units: on a printer
    // the drawing's origin sits at the left and top one, so that a document has the page less
    // these to draw in (printableWidth, printableHeight). Set while renderPreview and renderOn
    // draw, in the document's units where it is drawn smaller.
    QMarginsF margins;
    // The scale the document being drawn is drawn at (scaleFor), and the size of the paper:
    // its preview pages keep that size, however large the page the document lays out on.
    double scale = 1.0;
    QSize sheet;
    // Whether the document being drawn cuts a text at kSmallestText as printed
    // (Extent::cutAsPrinted).
    bool cutAsPrinted = false;
};

extern PrintState print;

// Ends a preview page still being drawn and puts the print state back to its start.
void resetState();

// The size and resolution metrics of a page target of size page units (72 dots per inch);
// -1 for the metrics the target answers itself.
int pageMetric(QPaintDevice::PaintDeviceMetric metric, QSize size);

// The smallest size, in points, the one rule sets a text in.
constexpr double kSmallestText = 6;

// How far a document is laid out, in page units from its origin: width, the right-most x of
// the fixed coordinates it draws at (the window's left margin included), not the ink a long
// name happens to reach; height, for a document whose page must stay whole (a day of the
// deployment view, a sheet of table cards), the lowest y of such a page, with smallestText the
// smallest size any text of it is drawn in (a text the one rule sets smaller at its own size)
// and pages the number of pages one such page takes where a page ends pageEnd units below the
// origin, its rows broken as the document breaks them. 0 (or none) where a document says
// nothing; a height told without pages takes as many pages as it is page ends high.
// cutAsPrinted: a text the one rule cuts is cut at kSmallestText as printed, however small the
// document is drawn, for a page fit that counts such a text not at all (fittedSize).
struct Extent {
    int width = 0;
    int height = 0;
    double smallestText = 0;
    std::function<int(int pageEnd)> pages = {};
    bool cutAsPrinted = false;

    // The pages this extent's pages take where a page ends pageEnd below the origin: none
    // where it tells no height.
    int pagesAt(int pageEnd) const;
    // The extent of a document made of both: the wider and the lower, the smaller text, the
    // pages of both, and cut as printed where either is.
    Extent operator|(const Extent& other) const;
};

// The scale a document of this extent is drawn at on a page of pageWidth x pageHeight whose
// set-up has these margins: 1 where the extent lies within the printable area. Else the
// printable width over the laid-out width, and for a page that must stay whole the printable
// height over its height as well, as far as its smallest text stays kSmallestText. A page that
// does not stay whole even then takes the fewest pages it can take with its text no smaller,
// and is drawn as large as those pages allow (never larger than the width allows).
double scaleFor(const Extent& extent, int pageWidth, int pageHeight, const QMarginsF& margins);

// A document's drawing and its extent (none told: it is never scaled).
class Document {
  public:
    using Drawing = std::function<void(QPainter*& g, int pageWidth, int pageHeight)>;

    Document() = default;
    Document(Drawing drawing, const Extent& extent)
        : drawing_(std::move(drawing)), extent_(extent) {}
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Document> &&
                                                      std::is_constructible_v<Drawing, F>>>
    Document(F&& drawing) : drawing_(std::forward<F>(drawing)) {}

    explicit operator bool() const { return bool(drawing_); }
    void operator()(QPainter*& g, int pageWidth, int pageHeight) const {
        drawing_(g, pageWidth, pageHeight);
    }
    const Extent& extent() const { return extent_; }

  private:
    Drawing drawing_;
    Extent extent_;
};
// A document whose data has been read: it draws from what it holds. Nothing when the read
// failed (reported once): then nothing is shown or printed.
using Prepared = std::optional<Document>;
// Draws a prepared document as it is laid out, unscaled; nothing when its read failed.
inline void draw(const Prepared& prepared, QPainter*& g, int pageWidth, int pageHeight) {
    if (prepared) (*prepared)(g, pageWidth, pageHeight);
}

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
// The margins of a set-up's printable area on its page, in page units; none in full-page mode.
QMarginsF printableMargins(const QPageLayout& setup);
// The printable area of a set-up where a document draws, in page units: from the origin, which
// a printer puts at the set-up's left and top margin.
QRectF printableArea(const QPageLayout& setup);
// The width from a document's origin to the right edge of the printable area, on a page
// pageWidth wide: the page less the margins of the set-up it is drawn for (print.margins).
int printableWidth(int pageWidth);
// The same downwards: the height from the origin to the printable area's lower edge, on a
// page pageHeight high.
int printableHeight(int pageHeight);

// Rendering.

void SeiteEinrichten(QPainter*& g, int pageWidth, int pageHeight);
void Texteigenschaft(QPainter* g);
// The next page: a new preview page, or the printer's next page. False when the printer could
// not add one (it has stopped); the document then draws no further.
[[nodiscard]] bool neueSeite(QPainter*& g, int pageWidth, int pageHeight);
// Ends the painting of the last preview page; the document's pages are then complete in
// print.p.
void endPreview();

// Runs a document in preview mode into the page list, which holds nothing before, for a page
// set-up with these margins, scaled as scaleFor says. False when the document drew no page
// (its read failed).
[[nodiscard]] bool renderPreview(const Document& document, int pageWidth, int pageHeight,
                                 const QMarginsF& margins = {});
// Runs a document in printer mode on a paged device (a printer or a PDF writer), for the
// margins of the device's page layout; the painter is scaled from page units to the device,
// and as scaleFor says. False when the device cannot be painted on or could not add a page.
[[nodiscard]] bool renderOn(QPagedPaintDevice& device, const Document& document, int pageWidth,
                            int pageHeight);

// A picture on the page, in the painter's units. On a preview page it is kept by reference
// and painted under the page's drawing, so that a logo on hundreds of pages is held once.
void drawPicture(QPainter* g, const QRectF& target, const QImage& image);

// Text size in points on any target (a printer painter is scaled from points, so the font
// must not be scaled by the device's resolution a second time).
void setTextSize(QPainter* g, double points);
double textSize(QPainter* g);
// Width of a text in the target's units with its current font.
double textWidth(QPainter* g, const QString& text);
// The width of a text in page units in the print font at points, as a page measures it: for
// an extent that depends on the texts a document will draw, measured before it draws.
double measuredWidth(const QString& text, double points);
// The size the one rule sets a text in within width, starting at points, as measuredWidth
// measures it: points where it fits, else a point at a time smaller down to kSmallestText.
// Nothing for a text that fits at no size: a document that is cut as printed
// (Extent::cutAsPrinted) cuts it at kSmallestText as printed however small it is drawn, so it
// asks nothing of the scale.
std::optional<double> fittedSize(const QString& text, double width, double points);

// A text as the one rule draws it: the text, cut or whole, and the scale the painter draws it
// under. That is 1 but for a text cut at the smallest size as printed in a document drawn
// smaller: Qt sets type in whole units of the painter, so such a text is set at a whole size
// and drawn under a scale of its own that makes it print at the minimum.
struct Fitted {
    QString text;
    double scale = 1;

    // Its width as drawn, in the painter's units, with the text size fitToWidth set.
    double width(QPainter* g) const;
    // Draws it with its baseline starting at at, in the painter's units.
    void draw(QPainter* g, const QPointF& at) const;
};

// The one rule (see above) for a text within width, in the painter's units: sets the
// painter's text size the text is drawn at (smaller by step at a time, down to minimum) and
// gives the text to draw, cut with "…" when it does not fit at the minimum either (empty when
// not even "…" fits). A document drawn smaller cuts at the minimum in its own units, one cut
// as printed (print.cutAsPrinted) at the minimum as printed, never larger than it was set.
// A text that fits leaves the painter as it is. The caller puts back the font it had.
Fitted fitToWidth(QPainter* g, const QString& text, double width, double minimum = kSmallestText,
                  double step = 1);

enum class Align { Left, Centre, Right };
// A text by the one rule in the cell from left to right, in the painter's units, baseline y:
// left at left, centred as CntrPrinting centres, or ending at right. The font stays as it was.
void cellText(QPainter* g, double left, double right, double y, const QString& text, Align align);

// Drawing helpers; a y position is the text's baseline. Each keeps its text within its cell:
// CntrPrinting within x1 to x2, RightPrinting within the page's left edge and x (or left and
// x), SpacePrinting within x and x + width.
void CntrPrinting(QPainter* g, int x1, int x2, int y, const QString& text);
void RightPrinting(QPainter* g, int x, int y, const QString& text);
void RightPrinting(QPainter* g, int left, int x, int y, const QString& text);
void SpacePrinting(QPainter* g, int x, int y, int width, const QString& text);
void drawstring1(QPainter* g, const QString& text, int x, int y);
void drawline1(QPainter* g, int x1, int y1, int x2, int y2);
void CntrPrinting1(QPainter* g, int x1, int x2, int y, const QString& text);
void RightPrinting1(QPainter* g, int x, int y, const QString& text);
void RightPrinting1(QPainter* g, int left, int x, int y, const QString& text);
void SpacePrinting1(QPainter* g, int x, int y, int width, const QString& text);
void StandRechts(QPainter* g, int x, int y);

}  // namespace Drucken

namespace globalsModule {

// The text word-wrapped in wrapWidth, first baseline at y - 6; adds its line count to
// lineCount (a one-line text counts 2, and never fewer than the lines drawn).
void WrapText(QPainter* g, const QString& text, qint64& lineCount, int y, int x, int wrapWidth);
// Reads the school logo once per run, straight at the size it prints at; when there is none
// it says so once. Documents call it while they read, before they draw, so the message never
// comes in the middle of a page.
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
// The width the school logo prints at: a fiftieth of its pixel width; 0 when none was read.
double logoWidth();
// The school logo with its top-left corner at (x, y - 20), a fiftieth of its pixel size in
// page units; kept by reference on preview pages.
void logodruck(QPainter* g, int y, int x);

}  // namespace globalsModule
