#include "shell/Drucken.h"

#include "shell/Dialogs.h"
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

using globalsModule::g;

namespace Drucken {

PrintState print;

// The drawing commands of one preview page, on a target of 72 dots per inch, so that a point
// is a pixel at factor 1 and fonts measure as on the printer.
class PageDrawing : public QPicture {
  public:
    explicit PageDrawing(QSize size) : size_(size) {}
    QSize size() const { return size_; }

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

void SeiteEinrichten(QPainter*& gr, int pageWidth, int pageHeight) {
    if (print.gPrintOkay) return;
    endPreview();
    print.Seitenzahl = 1;
    print.p = QList<Page>{Page::blank(pageWidth, pageHeight), Page()};
    print.bild = 0;
    previewPainter().begin(print.p[0].drawing_.get());
    gr = &previewPainter();
}

void neueSeite(QPainter*& gr, int pageWidth, int pageHeight) {
    if (print.gPrintOkay) {
        if (gr) {
            if (auto* device = dynamic_cast<QPagedPaintDevice*>(gr->device())) device->newPage();
        }
        return;
    }
    endPreview();
    print.bild += 1;
    print.Seitenzahl += 1;
    print.p.resize(print.Seitenzahl + 1);
    print.p[print.bild] = Page::blank(pageWidth, pageHeight);
    print.p[print.Seitenzahl] = Page();
    previewPainter().begin(print.p[print.bild].drawing_.get());
    gr = &previewPainter();
    Texteigenschaft(gr);
}

void endPreview() {
    if (previewPainter().isActive()) previewPainter().end();
}

void renderPreview(const Document& document, int pageWidth, int pageHeight) {
    print.gPrintOkay = false;
    QPainter* gr = nullptr;
    document(gr, pageWidth, pageHeight);
    endPreview();
}

bool renderOn(QPagedPaintDevice& device, const Document& document, int pageWidth, int pageHeight) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    print.gPrintOkay = true;
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    QPainter* gr = &painter;
    document(gr, pageWidth, pageHeight);
    painter.end();
    return true;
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

void Texteigenschaft(QPainter* gr) {
    // Font, size, colour and line width; the rest (bold, italic) stays as the target has it.
    QFont f = gr->font();
    f.setFamily(g.FontName);
    f.setHintingPreference(QFont::PreferNoHinting);
    gr->setFont(f);
    setTextSize(gr, double(g.FontSize) * print.factor);
    gr->setPen(QPen(Qt::black, double(g.PenW)));
}

void CntrPrinting(QPainter* gr, int x1, int x2, int y, const QString& text) {
    const double w = textWidth(gr, text);
    gr->drawText(QPointF(std::trunc((x1 + x2 + 1 - w) / 2), y), text);
}

void RightPrinting(QPainter* gr, int x, int y, const QString& text) {
    gr->drawText(QPointF(x - textWidth(gr, text), y), text);
}

namespace {

// Makes the text size one point (step) smaller until the text fits or the minimum is reached.
void shrinkToFit(QPainter* gr, const QString& text, double width, double divisor, double minimum,
                 double step) {
    if (textWidth(gr, text) / divisor <= width) return;
    for (double size = textSize(gr);
         textWidth(gr, text) / divisor >= width + 1 && size > minimum;) {
        size -= step;
        setTextSize(gr, size);
    }
}

}  // namespace

void SpacePrinting(QPainter* gr, int x, int y, int width, const QString& text) {
    shrinkToFit(gr, text, width, 1.0, 7.0, 1.0);
    const double w = textWidth(gr, text);
    if (w > width && w > 0) {
        // Condensed into the width.
        gr->save();
        gr->translate(x, y);
        gr->scale(qMax(0, width) / w, 1.0);
        gr->drawText(QPointF(0, 0), text);
        gr->restore();
    } else {
        gr->drawText(QPointF(x, y), text);
    }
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
    const double w = textWidth(gr, text) / print.factor;
    drawstring1(gr, text, int(std::trunc((x1 + x2 + 1 - w) / 2)), y);
}

void RightPrinting1(QPainter* gr, int x, int y, const QString& text) {
    drawstring1(gr, text, int(std::trunc(x - textWidth(gr, text) / print.factor)), y);
}

void SpacePrinting1(QPainter* gr, int x, int y, int width, const QString& text) {
    shrinkToFit(gr, text, width, print.factor, 7.0 * print.factor, print.factor);
    drawstring1(gr, text, x, y);
    setTextSize(gr, double(g.FontSize) * print.factor);
}

void StandRechts(QPainter* gr, int x, int y) {
    const QString text =
        QStringLiteral("Stand: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    RightPrinting1(gr, int(x + g.RaLi), int(y + g.RaOb), text);
}

}  // namespace Drucken

namespace globalsModule {

QString Truncate(QPainter* gr, const QString& text, int maxWidth) {
    if (Drucken::textWidth(gr, text) <= maxWidth) return text;
    for (qsizetype n = text.size() - 2; n >= 0; --n) {
        const QString candidate = text.left(n) + QStringLiteral("...");
        if (Drucken::textWidth(gr, candidate) <= maxWidth) return candidate;
    }
    return QStringLiteral("...");
}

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

void loadLogo() {
    if (!g.logoLoaded) {
        // Read once per run; a file Qt cannot read counts as absent.
        g.logoLoaded = true;
        const QDir folder(programFolder());
        for (const char* name : {"Logo.jpg", "Logo.bmp", "Logo.png", "Logo.tif", "Logo.pct"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            // A pipe or a device of that name would hold the program; a logo may be larger
            // than the text files' bound, and Qt bounds what it decodes.
            if (!TextFile::isRegularFile(path)) continue;
            QImageReader reader(path);
            const QImage image = reader.read();
            if (!image.isNull()) {
                g.logo = image;
                break;
            }
        }
        if (g.logo.isNull())
            Dialogs::message(
                QStringLiteral("Das Logo muss im Ordner des Prüfungsprogramms liegen und den Namen "
                               "'Logo.bmp', 'Logo.png', ... haben."));
    }
}

void logodruck(QPainter* gr, int y, int x) {
    loadLogo();
    if (g.logo.isNull()) return;
    gr->drawImage(QRectF(x, y - 20, g.logo.width() / 50.0, g.logo.height() / 50.0), g.logo);
}

}  // namespace globalsModule
