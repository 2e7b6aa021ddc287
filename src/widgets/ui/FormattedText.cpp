/*
 * Lays out an RTF document as a column of pages, paints them with scrolling, lets text be selected
 * and copied, and prints them. One QTextDocument serves screen and print; it is paginated in
 * points to the text area alone, and the painters add the margins. Changes to page size or margins
 * go through applyPageSize, which repaginates and then sets the scroll ranges. Painting and mouse
 * hits both take page places from pageRect, so their arithmetic has to agree. print changes the
 * same layout: the new page size stays, the margins are put back.
 */
#include "widgets/ui/FormattedText.h"

#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "widgets/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr int kGap = 12;  // around the pages on the screen
// Below a printed page's text area, in inches: the page label PostPageDraw puts there.
constexpr double kFootRoom = 0.25;

// The document is laid out in points: one unit is 1/72 inch.
QPaintDevice* pointDevice() {
    // Static because the document layout keeps the pointer it is given, so the image has to
    // outlive every display.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 72 / 0.0254 is 2834.6, rounded to 2835 dots per metre, which the image reports back as
        // 72 dots per inch.
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// paintEvent uses this pen on the unscaled viewport painter, so page borders and margin guides
// keep their width at any display scale.
QPen linePen(const QColor& color) {
    return QPen(color, double(globalsModule::g.PenW));
}

// Lengths in text formats (tab stops) are taken in units of the default resolution and
// scaled to the layout's device.
double formatUnitsPerInch() {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

}  // namespace

FormattedText::FormattedText(QWidget* parent)
    : QAbstractScrollArea(parent), doc_(new QTextDocument(this)) {
    // Measuring on the point device makes line breaks and page breaks independent of the screen
    // and the printer; both only scale the finished layout.
    doc_->documentLayout()->setPaintDevice(pointDevice());
    QFont font = QApplication::font();
    font.setPointSizeF(14);
    // Unhinted glyph widths scale evenly, so lines broken at one size still fit when painted at
    // another scale.
    font.setHintingPreference(QFont::PreferNoHinting);
    doc_->setDefaultFont(font);
    QTextOption option = doc_->defaultTextOption();
    // At 96 units per inch this is 48 units, which the layout scales by 72/96 to 36 points, half
    // an inch.
    option.setTabStopDistance(0.5 * formatUnitsPerInch());
    doc_->setDefaultTextOption(option);
    applyPageSize();

    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0xA0, 0xA0, 0xA0));  // the border
    setPalette(pal);
    verticalScrollBar()->setObjectName(QStringLiteral("VScrollbar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HScrollbar"));
    verticalScrollBar()->setSingleStep(8);
    horizontalScrollBar()->setSingleStep(8);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::IBeamCursor);
    // The page count can change whenever the document's content or layout does, so the scroll
    // ranges are recomputed on each size change.
    connect(doc_->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &FormattedText::resizeDisplay);
}

void FormattedText::setRTF(const QByteArray& rtf) {
    RtfReader::read(rtf, *doc_);
    shown();
}

void FormattedText::setRTF(const QString& rtf) {
    RtfReader::read(rtf, *doc_);
    shown();
}

// Both setRTF overloads end here. The old selection pointed into the replaced text; a null cursor
// also makes mouseMoveEvent ignore drags until the next press. The page size is applied again
// after reading, before the scroll bars go back to the start.
void FormattedText::shown() {
    selection_ = QTextCursor();
    applyPageSize();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

// The mode decides whether paintEvent draws the sheet, its guides and PostPageDraw. Pagination and
// scroll ranges stay the same, so a repaint is enough.
void FormattedText::setMode(int mode) {
    mode_ = mode;
    viewport()->update();
}

void FormattedText::setDisplayScale(double scale) {
    // documentPosition divides by the scale, so zero and negative values are ignored and the old
    // scale stays.
    if (scale <= 0) return;
    scale_ = scale;
    // The document is laid out in points whatever the scale, so no repagination is needed here,
    // just new scroll ranges.
    resizeDisplay();
}

void FormattedText::setPageSize(double widthInches, double heightInches) {
    pageWidth_ = widthInches;
    pageHeight_ = heightInches;
    applyPageSize();
}

void FormattedText::setMargins(double left, double right, double top, double bottom) {
    left_ = left;
    right_ = right;
    top_ = top;
    bottom_ = bottom;
    applyPageSize();
}

void FormattedText::applyPageSize() {
    // The document is paginated in text areas; the display puts the margins around them.
    doc_->setDocumentMargin(0);
    // With the default 8.5 x 11 inch page and margins of 1 inch, a text area is 6.5 * 72 = 468 by
    // 9 * 72 = 648 points. Page n of the document therefore starts at y = n * 648, which
    // drawPageText and documentPosition rely on.
    doc_->setPageSize(QSizeF(getMarginWidth() * 72, areaPoints()));
    resizeDisplay();
}

int FormattedText::pageCount() const {
    // At least one page, so an empty document still shows a sheet and documentPosition has a valid
    // range to clamp to.
    return qMax(1, doc_->pageCount());
}

void FormattedText::resizeDisplay() {
    const QSize view = viewport()->size();
    const int width = int(std::ceil(pageWidth_ * 72 * scale_)) + 2 * kGap;
    // Each page takes its rounded-up height and the gap below it, plus one gap above the first.
    // Two 11 inch pages at scale 1 need 2 * (792 + 12) + 12 = 1620 pixels. The rounding has to
    // match pageRect and documentPosition, or the last page would not scroll fully into view.
    const int height = pageCount() * (int(std::ceil(pagePoints() * scale_)) + kGap) + kGap;
    horizontalScrollBar()->setRange(0, qMax(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    viewport()->update();
}

// Pages are spaced by the rounded-up height, while the returned rectangle keeps the exact one.
// Unscrolled at scale 1, page 1 of 11 inches starts at 12 + 804 = 816. A page that fits the width
// is centred; otherwise it starts at the gap and follows the horizontal scroll bar.
QRectF FormattedText::pageRect(int page) const {
    const double w = pageWidth_ * 72 * scale_;
    const double h = std::ceil(pagePoints() * scale_);
    const double x = horizontalScrollBar()->maximum() > 0 ? kGap - horizontalScrollBar()->value()
                                                          : (viewport()->width() - w) / 2;
    const double y = kGap + page * (h + kGap) - verticalScrollBar()->value();
    return {std::floor(x), y, w, pagePoints() * scale_};
}

// Expects a painter in points with its origin at the sheet's corner, which paintEvent and print
// each set up. Page counts from 0.
void FormattedText::drawPageText(QPainter& painter, int page, bool onScreen) const {
    painter.save();
    painter.translate(left_ * 72, top_ * 72);
    // The page's strip in document coordinates, widened to both sheet edges so that marks or text
    // reaching into the side margins are not cut off.
    const QRectF area(-left_ * 72, page * areaPoints(), pageWidth_ * 72, areaPoints());
    // The clip is set before the shift to document coordinates, hence its top of 0. After the
    // shift below, document y = page * area height falls on the top of the text area.
    painter.setClipRect(QRectF(area.left(), 0, area.width(), area.height()));
    painter.translate(0, -area.top());
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout draws every line that touches its clip: the next page's first line begins
    // where this page's area ends, and would be drawn here as well, clipped away below the
    // area but still on the page. Half a point in from either end, a page draws its own lines
    // only.
    context.clip = area.adjusted(0, 0.5, 0, -0.5);
    context.palette = palette();
    // The sheet is painted white, so text without a colour of its own must be black even where the
    // program's palette has light text.
    context.palette.setColor(QPalette::Text, Qt::black);
    // The selection belongs to the display; a print leaves out the highlight and the invisible
    // marks.
    if (onScreen && selection_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selected;
        selected.cursor = selection_;
        selected.format.setBackground(palette().highlight());
        selected.format.setForeground(palette().highlightedText());
        context.selections.append(selected);
    }
    doc_->documentLayout()->draw(&painter, context);
    if (onScreen) drawInvisibles(painter, area);
    painter.restore();
}

// Draws in document coordinates after drawPageText has shifted the painter. A block running over a
// page break is visited for both pages, and the painter's clip hides the marks outside the page
// being drawn.
void FormattedText::drawInvisibles(QPainter& painter, const QRectF& clip) const {
    if (!showInvisibles_ && !showPilcrows_) return;
    QFont font = doc_->defaultFont();
    font.setPixelSize(11);  // units of the painter: points
    painter.setFont(font);
    painter.setPen(invisiblesColor_);
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) continue;
        const QRectF bounds = doc_->documentLayout()->blockBoundingRect(block);
        if (!bounds.intersects(clip)) continue;
        const QPointF origin = layout->position();
        const QString text = block.text();
        if (showInvisibles_) {
            for (int i = 0; i < text.size(); ++i) {
                if (text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('\t')) continue;
                const QTextLine line = layout->lineForTextPosition(i);
                if (!line.isValid()) continue;
                const double x1 = line.cursorToX(i);
                const double x2 = line.cursorToX(i + 1);
                const double baseline = origin.y() + line.y() + line.ascent();
                const bool tab = text.at(i) == QLatin1Char('\t');
                const QString mark = tab ? QStringLiteral("\u2192") : QStringLiteral("\u00B7");
                const double w = painter.fontMetrics().horizontalAdvance(mark);
                // A tab's arrow stands at the start of its gap, a space's dot in the middle:
                // between 10 and 14 a dot 2 wide starts at (10 + 14 - 2) / 2 = 11.
                painter.drawText(QPointF(origin.x() + (tab ? x1 : (x1 + x2 - w) / 2), baseline),
                                 mark);
            }
        }
        if (showPilcrows_) {
            // The pilcrow follows the end of the block's last line, so a wrapped paragraph gets
            // one mark.
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            const double x = last.cursorToX(last.textStart() + last.textLength());
            painter.drawText(QPointF(origin.x() + x + 1, origin.y() + last.y() + last.ascent()),
                             QStringLiteral("\u00B6"));
        }
    }
}

void FormattedText::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backgroundColor_);
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        const QRectF r = pageRect(page);
        // Pages come in order from the top: those above the viewport are skipped, and the first
        // one below it ends the loop.
        if (r.bottom() < 0) continue;
        if (r.top() > viewport()->height()) break;
        if (isPageViewMode()) {
            painter.fillRect(r, Qt::white);
            painter.setPen(linePen(Qt::black));
            painter.drawRect(r);
            if (showMarginGuides_) {
                painter.setPen(linePen(marginGuideColor_));
                painter.drawRect(
                    QRectF(r.left() + left_ * 72 * scale_, r.top() + top_ * 72 * scale_,
                           getMarginWidth() * 72 * scale_, getMarginHeight() * 72 * scale_));
            }
        }
        painter.save();
        painter.translate(r.topLeft());
        painter.scale(scale_, scale_);
        drawPageText(painter, page, true);
        painter.restore();
        if (isPageViewMode()) {
            painter.save();
            painter.translate(r.topLeft());
            // The painter is moved to the page corner but not scaled, so receivers draw in
            // viewport pixels here and in points when printing.
            emit PostPageDraw(&painter, page, false, 1.0);
            painter.restore();
        }
    }
}

bool FormattedText::print(QPagedPaintDevice& device, const QPageLayout& setup, int fromPage,
                          int toPage) {
    if (!setup.isValid()) return false;
    const QSizeF points = setup.fullRect(QPageLayout::Point).size();
    // Set before the margins and the page count, because both the text area and the number of
    // pages depend on the sheet.
    setPageSize(points.width() / 72, points.height() / 72);
    // The pages are laid out on the whole sheet, their margins counted from its edges, while
    // the device draws from the set-up's margins: the painter goes back to the sheet's corner,
    // and a page margin narrower than the set-up's widens to it for this print, the bottom one
    // with room for what is drawn below the text area, so nothing falls off the printable page.
    const QMarginsF setupMargins = Drucken::printableMargins(setup);
    const double left = left_, right = right_, top = top_, bottom = bottom_;
    const auto inches = [](double points) { return points / 72; };
    // A set-up margin of 18 points at the bottom is 0.25 inch and becomes 0.5 with the foot room;
    // a page margin of 1 inch is wider and stays.
    setMargins(std::max(left, inches(setupMargins.left())),
               std::max(right, inches(setupMargins.right())),
               std::max(top, inches(setupMargins.top())),
               std::max(bottom, inches(setupMargins.bottom()) + kFootRoom));
    // Runs at every return from here on, including the early ones, and repaginates the display
    // with its own margins on the new page size.
    const auto ownMargins = qScopeGuard([&] { setMargins(left, right, top, bottom); });
    // Counted after the margins are widened, since a smaller text area can take more pages.
    const int pages = pageCount();
    const int first = fromPage >= 1 ? fromPage : 1;
    const int last = toPage >= 1 ? qMin(toPage, pages) : pages;
    // Reached when the range starts beyond the last page or is reversed; the painter has not
    // begun, so the device gets no output.
    if (first > last) return false;

    QPainter painter;
    if (!painter.begin(&device)) return false;
    // Turns points into device dots: at 600 dots per inch one point is 600 / 72 = 8.33 dots. The
    // shift after it is therefore given in points.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painter.translate(-setupMargins.left(), -setupMargins.top());
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already opened the first sheet, so a new one is asked for just
        // between pages.
        if (page > first) device.newPage();
        drawPageText(painter, page - 1, false);
        painter.save();
        emit PostPageDraw(&painter, page - 1, true, 1.0);
        painter.restore();
    }
    painter.end();
    return true;
}

void FormattedText::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    resizeDisplay();
}

void FormattedText::scrollContentsBy(int, int) {
    // pageRect reads the scroll bars at paint time, so scrolling needs no more than a full
    // repaint.
    viewport()->update();
}

// The inverse of pageRect and drawPageText. At scale 1 with default sizes and no scrolling, y =
// 900 gives (900 - 12) / 804 = 1.1, so page 1; its top is 816, and 900 - 816 - 72 + 648 = 660 is
// the document y. Points above the first or below the last page are clamped to that page.
int FormattedText::documentPosition(const QPoint& point) const {
    const double pitch = std::ceil(pagePoints() * scale_) + kGap;
    const int page =
        qBound(0, int(std::floor((point.y() + verticalScrollBar()->value() - kGap) / pitch)),
               pageCount() - 1);
    const QRectF r = pageRect(page);
    const QPointF inDocument((point.x() - r.left()) / scale_ - left_ * 72,
                             (point.y() - r.top()) / scale_ - top_ * 72 + page * areaPoints());
    // hitTest returns -1 when it finds no position; that becomes the document's start.
    return qMax(0, doc_->documentLayout()->hitTest(inDocument, Qt::FuzzyHit));
}

void FormattedText::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selection_ = QTextCursor(doc_);
    // Moves anchor and position together, so a plain click drops the old selection and sets the
    // start of a drag.
    selection_.setPosition(documentPosition(event->position().toPoint()));
    viewport()->update();
}

void FormattedText::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || selection_.isNull()) return;
    // Keeps the anchor from the press, so dragging back past it selects in the other direction.
    selection_.setPosition(documentPosition(event->position().toPoint()), QTextCursor::KeepAnchor);
    viewport()->update();
}

void FormattedText::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::SelectAll)
        selectAll();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

QString FormattedText::selectedText() const {
    QString text = selection_.selectedText();
    // QTextCursor marks paragraph and line ends with Unicode separators; other programs expect
    // ordinary line ends from the clipboard.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void FormattedText::copy() const {
    // Without a selection the clipboard keeps what it holds.
    if (selection_.hasSelection()) QApplication::clipboard()->setText(selectedText());
}

void FormattedText::selectAll() {
    selection_ = QTextCursor(doc_);
    selection_.select(QTextCursor::Document);
    viewport()->update();
}
