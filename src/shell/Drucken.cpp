#include "shell/Drucken.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/FilePath.h"
#include "shell/PageSetup.h"
#include "shell/Prefs.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDate>
#include <QDir>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QTextLayout>
#include <cmath>
#include <utility>

using globalsModule::g;

// Qt's default resolution (the screen's), against which a QPicture scales what it plays.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();
QT_END_NAMESPACE

namespace Drucken {

PrintState print;

// The drawing commands of one preview page, on a target of 72 dots per inch, so that a point
// is a pixel at factor 1 and fonts measure as on the printer.
class PageDrawing : public QPicture {
  public:
    explicit PageDrawing(QSize size) : size_(size) {}
    QSize size() const { return size_; }

    // The pictures of the page, by reference: a picture recorded into the drawing would be
    // encoded again on every page and decoded on every paint.
    struct Picture {
        QRectF target;
        QImage image;
    };
    QList<Picture> pictures;

  protected:
    int metric(PaintDeviceMetric m) const override {
        const int value = pageMetric(m, size_);
        return value >= 0 ? value : QPicture::metric(m);
    }

  private:
    QSize size_;
};

namespace {

// The painter of the preview page being drawn. It paints into the drawing of the page list's
// entry and is always ended before the list changes.
QPainter& previewPainter() {
    static QPainter painter;
    return painter;
}

void replaceFirst(QString& s, const QString& from, const QString& to) {
    const qsizetype i = s.indexOf(from);
    if (i >= 0) s.replace(i, from.size(), to);
}

void fixStoredMargins(QString& settings) {
    replaceFirst(settings, QStringLiteral("MarginLeft=2500"), QStringLiteral("MarginLeft=10"));
    replaceFirst(settings, QStringLiteral("MarginTop=2500"), QStringLiteral("MarginTop=10"));
}

}  // namespace

int pageMetric(QPaintDevice::PaintDeviceMetric metric, QSize size) {
    switch (metric) {
        case QPaintDevice::PdmWidth:
            return size.width();
        case QPaintDevice::PdmHeight:
            return size.height();
        case QPaintDevice::PdmWidthMM:
            return qRound(size.width() * 25.4 / 72);
        case QPaintDevice::PdmHeightMM:
            return qRound(size.height() * 25.4 / 72);
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return 72;
        default:
            return -1;
    }
}

Page Page::blank(int pageWidth, int pageHeight) {
    // The paper's size, also for a document that lays out on a larger page and is drawn
    // smaller.
    if (print.sheet.isValid()) {
        pageWidth = print.sheet.width();
        pageHeight = print.sheet.height();
    }
    // One and a half page heights high, as the preview pages always were.
    const int w = int(std::trunc(pageWidth * print.factor));
    const int h = int(std::trunc(pageHeight * print.factor * 1.5));
    Page page;
    page.shown_ = QSize(qMax(w, 1), qMax(h, 1));
    page.drawing_ = std::make_shared<PageDrawing>(page.shown_);
    return page;
}

Page Page::scaled(double factor) const {
    if (isNull() || factor == 1.0) return *this;
    const int w = int(std::trunc(shown_.width() * factor));
    const int h = int(std::trunc(shown_.height() * factor));
    if (w <= 0 || h <= 0) return {};
    Page page = *this;
    page.shown_ = QSize(w, h);
    return page;
}

void Page::paint(QPainter& painter, const QPoint& topLeft) const {
    if (isNull()) return;
    painter.save();
    painter.fillRect(QRect(topLeft, shown_), Qt::white);
    painter.translate(topLeft);
    const QSize base = drawing_->size();
    painter.scale(double(shown_.width()) / base.width(), double(shown_.height()) / base.height());
    painter.setClipRect(QRect(QPoint(0, 0), base), Qt::IntersectClip);
    if (!drawing_->pictures.isEmpty()) {
        // Scaled as the drawing plays: by the device's resolution against the default one.
        painter.save();
        const QPaintDevice* device = painter.device();
        painter.scale(double(device->logicalDpiX()) / qt_defaultDpiX(),
                      double(device->logicalDpiY()) / qt_defaultDpiY());
        for (const PageDrawing::Picture& picture : drawing_->pictures)
            painter.drawImage(picture.target, picture.image);
        painter.restore();
    }
    painter.drawPicture(0, 0, *drawing_);
    painter.restore();
}

QImage Page::toImage() const {
    if (isNull()) return {};
    QImage image(shown_, QImage::Format_RGB32);
    QPainter painter(&image);
    paint(painter, QPoint(0, 0));
    return image;
}

void resetState() {
    endPreview();
    print = PrintState{};
}

void PageSetupDlg() {
    print.pageSetUp = QPageLayout();
    if (!g.gThePrintSettings.isEmpty()) {
        fixStoredMargins(g.gThePrintSettings);
        print.pageSetUp = PageSetup::fromString(g.gThePrintSettings);
    }
    QString settings = g.gThePrintSettings;
    if (!Dialogs::seam().pageSetup(settings)) return;
    fixStoredMargins(settings);
    g.gThePrintSettings = settings;
    print.pageSetUp = PageSetup::fromString(settings);
}

void PageSetupMenu() {
    PageSetupDlg();
    if (!g.gThePrintSettings.isEmpty() && print.pageSetUp.isValid())
        globalsModule::setMenuText(QStringLiteral("DruckPageSetup"),
                                   PageSetup::menuText(print.pageSetUp));
    globalsModule::Prefspeichern();
}

void printsettings(QPageLayout& setup) {
    // A stored set-up this program cannot read counts as none, or printing stays impossible.
    if (g.gThePrintSettings.isEmpty() || !PageSetup::fromString(g.gThePrintSettings).isValid())
        PageSetupDlg();
    if (g.gThePrintSettings.isEmpty()) return;
    const QPageLayout layout = PageSetup::fromString(g.gThePrintSettings);
    if (!layout.isValid()) return;
    setup = layout;
    print.gPrintOkay = false;
}

void DruckerSetup(QPageLayout& setup) {
    printsettings(setup);
}

QSize pageSize(const QPageLayout& setup) {
    const QSizeF full = setup.fullRect(QPageLayout::Point).size();
    return {int(std::trunc(full.width())), int(std::trunc(full.height()))};
}

QMarginsF printableMargins(const QPageLayout& setup) {
    if (!setup.isValid()) return {};
    const QRectF full = setup.fullRect(QPageLayout::Point);
    const QRectF paint = setup.paintRect(QPageLayout::Point);
    return {paint.left() - full.left(), paint.top() - full.top(), full.right() - paint.right(),
            full.bottom() - paint.bottom()};
}

QRectF printableArea(const QPageLayout& setup) {
    return {QPointF(0, 0), setup.paintRect(QPageLayout::Point).size()};
}

namespace {

// A length in page units that a scale may have left a hair short of a whole unit.
int wholeUnits(double length) {
    return int(std::floor(length + 1e-6));
}

}  // namespace

int printableWidth(int pageWidth) {
    return wholeUnits(pageWidth - print.margins.left() - print.margins.right());
}

int printableHeight(int pageHeight) {
    return wholeUnits(pageHeight - print.margins.top() - print.margins.bottom());
}

int Extent::pagesAt(int pageEnd) const {
    if (height <= 0) return 0;
    if (pages) return pages(pageEnd);
    return pageEnd > 0 ? (height + pageEnd - 1) / pageEnd : height;
}

Extent Extent::operator|(const Extent& other) const {
    const auto smaller = [](double a, double b) {
        return a <= 0 ? b : b <= 0 ? a : std::min(a, b);
    };
    Extent both{std::max(width, other.width), std::max(height, other.height),
                smaller(smallestText, other.smallestText)};
    both.cutAsPrinted = cutAsPrinted || other.cutAsPrinted;
    if (height > 0 && other.height > 0) {
        // Held once, so that a document of many parts combines them without copying each.
        const auto first = std::make_shared<const Extent>(*this);
        const auto second = std::make_shared<const Extent>(other);
        both.pages = [first, second](int pageEnd) {
            return first->pagesAt(pageEnd) + second->pagesAt(pageEnd);
        };
    } else {
        both.pages = height > 0 ? pages : other.pages;
    }
    return both;
}

double scaleFor(const Extent& extent, int pageWidth, int pageHeight, const QMarginsF& margins) {
    const double wide = pageWidth - margins.left() - margins.right();
    const double high = pageHeight - margins.top() - margins.bottom();
    double scale = 1;
    if (extent.width > wholeUnits(wide) && wide > 0) scale = wide / extent.width;
    if (extent.height <= wholeUnits(high) || high <= 0) return scale;
    const double whole = high / extent.height;
    const double smallest = extent.smallestText > 0 ? kSmallestText / extent.smallestText : 0;
    if (whole >= smallest || smallest >= scale) return std::min(scale, std::max(whole, smallest));
    // The page goes on to further pages even at the smallest text: it takes the fewest there.
    // Drawn larger, its page end in the document's units (as the drawing gets it) comes up and
    // its rows take as many pages or more: the largest scale is that of the highest page end
    // at which they still take the fewest, or the width's where they take no more there.
    const auto pageEnd = [&](double s) { return wholeUnits(high / s); };
    int enough = pageEnd(smallest);
    const int fewest = extent.pagesAt(enough);
    int tooHigh = pageEnd(scale);
    if (extent.pagesAt(tooHigh) <= fewest) return scale;
    while (enough - tooHigh > 1) {
        const int middle = tooHigh + (enough - tooHigh) / 2;
        (extent.pagesAt(middle) <= fewest ? enough : tooHigh) = middle;
    }
    // Below the width's scale: enough lies above tooHigh, the width's page end.
    return high / enough;
}

void Page::beginPreviewPage(const Page& page) {
    previewPainter().begin(page.drawing_.get());
    if (print.scale != 1.0) previewPainter().scale(print.scale, print.scale);
}

void SeiteEinrichten(QPainter*& gr, int pageWidth, int pageHeight) {
    if (print.gPrintOkay) return;
    endPreview();
    print.Seitenzahl = 1;
    print.p = QList<Page>{Page::blank(pageWidth, pageHeight), Page()};
    print.bild = 0;
    Page::beginPreviewPage(print.p[0]);
    gr = &previewPainter();
}

namespace {

// Set when a printer refused a page during renderOn.
bool pageRefused = false;

}  // namespace

bool neueSeite(QPainter*& gr, int pageWidth, int pageHeight) {
    if (print.gPrintOkay) {
        if (!gr || !gr->isActive()) return false;
        auto* device = dynamic_cast<QPagedPaintDevice*>(gr->device());
        if (!device) return true;  // a single-page target: the document draws on
        if (device->newPage()) return true;
        pageRefused = true;
        return false;
    }
    endPreview();
    print.bild += 1;
    print.Seitenzahl += 1;
    print.p.resize(print.Seitenzahl + 1);
    print.p[print.bild] = Page::blank(pageWidth, pageHeight);
    print.p[print.Seitenzahl] = Page();
    Page::beginPreviewPage(print.p[print.bild]);
    gr = &previewPainter();
    Texteigenschaft(gr);
    return true;
}

void endPreview() {
    if (previewPainter().isActive()) previewPainter().end();
}

namespace {

// The set-up a document is drawn for, while it is drawn: its margins and the scale of its
// extent. A document drawn smaller lays out on a page as much larger, whose printable area
// the margins put where the paper's lies.
class DrawnFor {
  public:
    DrawnFor(const Extent& extent, int pageWidth, int pageHeight, const QMarginsF& margins)
        : margins_(print.margins),
          scale_(print.scale),
          sheet_(print.sheet),
          cutAsPrinted_(print.cutAsPrinted),
          page_(pageWidth, pageHeight) {
        const double scale = scaleFor(extent, pageWidth, pageHeight, margins);
        print.margins = margins;
        print.scale = scale;
        print.sheet = {};
        print.cutAsPrinted = extent.cutAsPrinted;
        if (scale == 1.0) return;
        print.sheet = page_;
        page_ = QSize(int(std::ceil(pageWidth / scale - 1e-6)),
                      int(std::ceil(pageHeight / scale - 1e-6)));
        const double left = margins.left() / scale;
        const double top = margins.top() / scale;
        const double wide = (pageWidth - margins.left() - margins.right()) / scale;
        const double high = (pageHeight - margins.top() - margins.bottom()) / scale;
        print.margins =
            QMarginsF(left, top, page_.width() - left - wide, page_.height() - top - high);
    }
    ~DrawnFor() {
        print.margins = margins_;
        print.scale = scale_;
        print.sheet = sheet_;
        print.cutAsPrinted = cutAsPrinted_;
    }
    DrawnFor(const DrawnFor&) = delete;
    DrawnFor& operator=(const DrawnFor&) = delete;

    // The page the document lays out on.
    int pageWidth() const { return page_.width(); }
    int pageHeight() const { return page_.height(); }

  private:
    QMarginsF margins_;
    double scale_;
    QSize sheet_;
    bool cutAsPrinted_;
    QSize page_;
};

}  // namespace

bool renderPreview(const Document& document, int pageWidth, int pageHeight,
                   const QMarginsF& margins) {
    const DrawnFor drawnFor(document.extent(), pageWidth, pageHeight, margins);
    print.gPrintOkay = false;
    endPreview();
    // The pages of an earlier document never show for one that drew nothing.
    print.p = QList<Page>(2);
    print.bild = 0;
    print.Seitenzahl = 0;
    QPainter* gr = nullptr;
    if (document) document(gr, drawnFor.pageWidth(), drawnFor.pageHeight());
    endPreview();
    return print.Seitenzahl > 0;
}

bool renderOn(QPagedPaintDevice& device, const Document& document, int pageWidth, int pageHeight) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const DrawnFor drawnFor(document.extent(), pageWidth, pageHeight,
                            printableMargins(device.pageLayout()));
    print.gPrintOkay = true;
    pageRefused = false;
    painter.scale(device.logicalDpiX() / 72.0 * print.scale,
                  device.logicalDpiY() / 72.0 * print.scale);
    QPainter* gr = &painter;
    if (document) document(gr, drawnFor.pageWidth(), drawnFor.pageHeight());
    painter.end();
    return !pageRefused;
}

void drawPicture(QPainter* gr, const QRectF& target, const QImage& image) {
    if (image.isNull()) return;
    if (gr == &previewPainter() && gr->isActive() && print.bild < print.p.size() &&
        !print.p[print.bild].isNull()) {
        print.p[print.bild].drawing_->pictures.append({gr->transform().mapRect(target), image});
        return;
    }
    gr->drawImage(target, image);
}

void setTextSize(QPainter* gr, double points) {
    QFont f = gr->font();
    // Single precision, as the sizes of the printouts always were.
    const float size = float(points);
    f.setPointSizeF(qMax(0.1, double(size) * 72.0 / gr->device()->logicalDpiY()));
    gr->setFont(f);
}

double textSize(QPainter* gr) {
    return gr->font().pointSizeF() * gr->device()->logicalDpiY() / 72.0;
}

double textWidth(QPainter* gr, const QString& text) {
    return QFontMetricsF(gr->font(), gr->device()).horizontalAdvance(text);
}

double measuredWidth(const QString& text, double points) {
    // A page of 72 dots per inch, the font as Texteigenschaft and setTextSize set it.
    static const PageDrawing page(QSize(595, 842));
    QFont f;
    f.setFamily(g.FontName);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSizeF(double(float(points)));
    return QFontMetricsF(f, &page).horizontalAdvance(text);
}

void Texteigenschaft(QPainter* gr) {
    // Font, size, colour and line width; the rest (bold, italic) stays as the target has it.
    QFont f = gr->font();
    f.setFamily(g.FontName);
    f.setHintingPreference(QFont::PreferNoHinting);
    gr->setFont(f);
    setTextSize(gr, double(g.FontSize) * print.factor);
    gr->setPen(QPen(Qt::black, double(g.PenW)));
}

namespace {

// The one rule's size: from points a step at a time smaller, down to minimum, until the text
// is no wider than width, as widthAt(size) measures it; the last size measured.
template <typename WidthAt>
double fittingSize(double points, double width, double minimum, double step, WidthAt widthAt) {
    double size = points;
    while (widthAt(size) > width && size > minimum) size = qMax(minimum, size - step);
    return size;
}

}  // namespace

std::optional<double> fittedSize(const QString& text, double width, double points) {
    const double size = fittingSize(points, width, kSmallestText, 1,
                                    [&](double size) { return measuredWidth(text, size); });
    if (measuredWidth(text, size) > width) return std::nullopt;
    return size;
}

double Fitted::width(QPainter* gr) const {
    return textWidth(gr, text) * scale;
}

void Fitted::draw(QPainter* gr, const QPointF& at) const {
    if (scale == 1) {
        gr->drawText(at, text);
        return;
    }
    gr->save();
    gr->scale(scale, scale);
    gr->drawText(at / scale, text);
    gr->restore();
}

Fitted fitToWidth(QPainter* gr, const QString& text, double width, double minimum, double step) {
    if (text.isEmpty() || textWidth(gr, text) <= width) return {text};
    const double set = textSize(gr);
    fittingSize(set, width, minimum, step, [&](double size) {
        setTextSize(gr, size);
        return textWidth(gr, text);
    });
    if (textWidth(gr, text) <= width) return {text};
    Fitted fitted;
    if (print.cutAsPrinted && print.scale < 1) {
        // At a whole size, as Qt sets type, under a scale that makes it the minimum on the
        // paper; its letters measured at that size.
        const double size = std::min(set, minimum / print.scale);
        const double whole = std::max(1.0, std::round(size));
        setTextSize(gr, whole);
        fitted.scale = size / whole;
        width /= fitted.scale;
    }
    const QString ellipsis(QChar(0x2026));
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        fitted.text = text.left(n).trimmed() + ellipsis;
        if (textWidth(gr, fitted.text) <= width) return fitted;
    }
    fitted.text = textWidth(gr, ellipsis) <= width ? ellipsis : QString();
    return fitted;
}

namespace {

// The x of a text of width w aligned in the cell, in the cell's units.
double alignedX(double left, double right, double w, Align align) {
    switch (align) {
        case Align::Left:
            return left;
        case Align::Centre:
            return std::trunc((left + right + 1 - w) / 2);
        case Align::Right:
            return right - w;
    }
    return left;
}

}  // namespace

namespace {

// The one rule for a cell given in units that the target shows scale times as large; the
// scaled helpers always put a text at a whole unit.
void fittedText(QPainter* gr, double left, double right, double y, const QString& text, Align align,
                double scale, bool wholeUnits) {
    if (text.isEmpty()) return;
    if (right < left) std::swap(left, right);
    const QFont before = gr->font();
    const Fitted shown = fitToWidth(gr, text, (right - left) * scale, kSmallestText * scale, scale);
    if (!shown.text.isEmpty()) {
        double x = alignedX(left, right, shown.width(gr) / scale, align);
        if (wholeUnits) x = std::trunc(x);
        shown.draw(gr, QPointF(x * scale, y * scale));
    }
    if (gr->font() != before) gr->setFont(before);
}

void scaledCellText(QPainter* gr, int left, int right, int y, const QString& text, Align align) {
    fittedText(gr, left, right, y, text, align, print.factor, true);
}

}  // namespace

void cellText(QPainter* gr, double left, double right, double y, const QString& text, Align align) {
    fittedText(gr, left, right, y, text, align, 1.0, false);
}

void CntrPrinting(QPainter* gr, int x1, int x2, int y, const QString& text) {
    cellText(gr, x1, x2, y, text, Align::Centre);
}

void RightPrinting(QPainter* gr, int x, int y, const QString& text) {
    cellText(gr, 0, x, y, text, Align::Right);
}

void RightPrinting(QPainter* gr, int left, int x, int y, const QString& text) {
    cellText(gr, left, x, y, text, Align::Right);
}

void SpacePrinting(QPainter* gr, int x, int y, int width, const QString& text) {
    cellText(gr, x, x + width, y, text, Align::Left);
    setTextSize(gr, double(g.FontSize));
}

void drawstring1(QPainter* gr, const QString& text, int x, int y) {
    gr->drawText(QPointF(x * print.factor, y * print.factor), text);
}

void drawline1(QPainter* gr, int x1, int y1, int x2, int y2) {
    gr->drawLine(QPointF(x1 * print.factor, y1 * print.factor),
                 QPointF(x2 * print.factor, y2 * print.factor));
}

void CntrPrinting1(QPainter* gr, int x1, int x2, int y, const QString& text) {
    scaledCellText(gr, x1, x2, y, text, Align::Centre);
}

void RightPrinting1(QPainter* gr, int x, int y, const QString& text) {
    scaledCellText(gr, 0, x, y, text, Align::Right);
}

void RightPrinting1(QPainter* gr, int left, int x, int y, const QString& text) {
    scaledCellText(gr, left, x, y, text, Align::Right);
}

void SpacePrinting1(QPainter* gr, int x, int y, int width, const QString& text) {
    scaledCellText(gr, x, x + width, y, text, Align::Left);
    setTextSize(gr, double(g.FontSize) * print.factor);
}

void StandRechts(QPainter* gr, int x, int y) {
    const QString text =
        QStringLiteral("Stand: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    RightPrinting1(gr, int(x + g.RaLi), int(y + g.RaOb), text);
}

}  // namespace Drucken

namespace globalsModule {

namespace {

// The text as WrapText draws it: trimmed, every kind of line end one line separator.
QString wrapSource(const QString& text) {
    QString s = text.trimmed();
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    s.replace(QLatin1Char('\v'), QLatin1Char('\r'));
    s.replace(QChar::LineSeparator, QLatin1Char('\r'));
    s.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return s;
}

void layOut(QTextLayout& layout, int wrapWidth) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, wrapWidth));
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
}

// The line count WrapText adds: the text's width over the wrap width, rounded up, 2 for one
// line, and never fewer than the lines drawn.
qint64 countedLines(QPainter* gr, const QString& source, int wrapWidth, int drawn) {
    const double whole = Drucken::textWidth(gr, QString(source).remove(QChar::LineSeparator));
    qint64 estimate = wrapWidth > 0 ? qint64(std::ceil(whole / wrapWidth)) : 1;
    if (estimate == 1) estimate = 2;
    return qMax<qint64>(estimate, drawn);
}

}  // namespace

void WrapText(QPainter* gr, const QString& text, qint64& lineCount, int y, int x, int wrapWidth) {
    const QString s = wrapSource(text);
    if (s.isEmpty()) return;

    QTextLayout layout(s, gr->font(), gr->device());
    layOut(layout, wrapWidth);
    const int drawn = layout.lineCount();
    if (drawn > 0) {
        const double firstAscent = layout.lineAt(0).ascent();
        layout.draw(gr, QPointF(x, y - 6 - firstAscent));
    }
    lineCount += countedLines(gr, s, wrapWidth, drawn);
}

QList<WrappedLine> WrapLines(QPainter* gr, const QString& text, int wrapWidth, qint64& lineCount) {
    const QString s = wrapSource(text);
    QList<WrappedLine> lines;
    if (s.isEmpty()) return lines;
    QTextLayout layout(s, gr->font(), gr->device());
    layOut(layout, wrapWidth);
    lineCount += countedLines(gr, s, wrapWidth, layout.lineCount());
    const double firstAscent = layout.lineAt(0).ascent();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.append({s.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator),
                      line.y() + line.ascent() - firstAscent});
    }
    return lines;
}

namespace {

// The logo file's picture at the size it prints at: a fiftieth of its pixel size in page
// units, at 300 dots per inch. A format that can decode smaller (JPEG) does so straight away.
QImage readLogo(QImageReader& reader, QSizeF& printed) {
    QSize full = reader.size();
    QImage image;
    if (!full.isValid()) {
        image = reader.read();
        full = image.size();
    }
    if (full.isEmpty()) return {};
    printed = QSizeF(full) / 50.0;
    const QSize pixels = (printed * 300.0 / 72.0).toSize().expandedTo(QSize(1, 1)).boundedTo(full);
    if (image.isNull()) {
        if (pixels != full) reader.setScaledSize(pixels);
        image = reader.read();
    }
    if (!image.isNull() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace

void loadLogo() {
    if (!g.logoLoaded) {
        // Read once per run; a file Qt cannot read counts as absent.
        g.logoLoaded = true;
        const QDir folder(programFolder());
        for (const char* name : {"Logo.jpg", "Logo.bmp", "Logo.png", "Logo.tif", "Logo.pct"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            // A pipe or a device of that name would hold the program; a logo may be larger
            // than the text files' bound, and Qt bounds what it decodes. The exam file under
            // that name (a link) is read by SQLite alone.
            if (!FilePath::isRegularFile(path) || db::connectionHasOpen(path)) continue;
            QImageReader reader(path);
            QSizeF printed;
            const QImage image = readLogo(reader, printed);
            if (!image.isNull()) {
                g.logo = image;
                g.logoSize = printed;
                break;
            }
        }
        if (g.logo.isNull())
            Dialogs::message(
                QStringLiteral("Das Logo muss im Ordner des Prüfungsprogramms liegen und den Namen "
                               "'Logo.bmp', 'Logo.png', ... haben."));
    }
}

double logoWidth() {
    return g.logo.isNull() ? 0 : g.logoSize.width();
}

void logodruck(QPainter* gr, int y, int x) {
    loadLogo();
    if (g.logo.isNull()) return;
    Drucken::drawPicture(gr, QRectF(QPointF(x, y - 20), g.logoSize), g.logo);
}

}  // namespace globalsModule
