/*
 * Draws text and lines while keeping track of the current page: whether it is used, its lowest
 * baseline and how many pages there are. Either start or resume must come first, as they reset
 * this state. Callers ask fit before placing a block and add its result to their positions, while
 * wrap breaks running text by itself. Once a new page is refused, stopped_ remains set until the
 * next start or resume: text and lines are then skipped, and fit returns 0.
 */
#include "printing/PageFlow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace printing {

void PageFlow::start(double textSize) {
    Drucken::SeiteEinrichten(g_, width_, height_);
    resume(textSize);
}

// For a painter whose page is already set up: the same reset as start, without the page setup.
void PageFlow::resume(double textSize) {
    Drucken::Texteigenschaft(g_);
    Drucken::setTextSize(g_, textSize);
    pages_ = 1;
    stopped_ = false;
    used_ = false;
    lowest_ = 0;
}

bool PageFlow::newPage(double textSize) {
    if (stopped_) return false;
    if (!Drucken::neueSeite(g_, width_, height_)) {
        stopped_ = true;
        return false;
    }
    Drucken::Texteigenschaft(g_);
    Drucken::setTextSize(g_, textSize);
    ++pages_;
    used_ = false;
    lowest_ = 0;
    return true;
}

bool PageFlow::newPage() {
    // Size and weight are read before the break, because the new page sets its text properties
    // afresh.
    const double points = Drucken::textSize(g_);
    const bool wasBold = g_->font().bold();
    if (!newPage(points)) return false;
    bold(wasBold);
    return true;
}

void PageFlow::text(int x, int y, const QString& s) {
    cell(x, pageRight(), y, s, Drucken::Align::Left);
}

void PageFlow::cell(int x1, int x2, int y, const QString& s, Drucken::Align align) {
    // Empty text leaves no mark, so it neither makes the page used nor lowers its lowest baseline.
    if (s.isEmpty() || stopped_) return;
    Drucken::cellText(g_, x1, std::min(x2, width_), y, s, align);
    mark(y);
}

void PageFlow::centredBesideLogo(int x1, int x2, int y, const QString& s, int logoX) {
    constexpr int kGap = 5;
    const double centre = (x1 + x2) / 2.0;
    const double logoEnd = logoX + globalsModule::logoWidth();
    // For 30 to 550 the centre is 290. A logo from 40 to 100 moves the left edge to 105, and the
    // equal halves of 185 give 105 to 475. A logo across the centre, or one without width, changes
    // nothing.
    if (logoEnd > logoX && logoEnd <= centre)
        x1 = std::max(x1, int(std::ceil(logoEnd)) + kGap);
    else if (logoEnd > logoX && logoX >= centre)
        x2 = std::min(x2, logoX - kGap);
    // The same centre on both sides.
    const int half = int(std::floor(std::min(centre - x1, x2 - centre)));
    const int from = int(std::lround(centre)) - half;
    centred(from, from + 2 * half, y, s);
}

double PageFlow::sizeToFit(const QList<std::pair<QString, int>>& textsAndWidths) const {
    const QFont before = g_->font();
    double points = Drucken::textSize(g_);
    // The size only goes down from text to text, so the result suits all of them.
    for (const auto& [text, width] : textsAndWidths) {
        Drucken::setTextSize(g_, points);
        // Leaves the size the text fits at; one cut anyway asks for the smallest size.
        const bool cut = Drucken::fitToWidth(g_, text, width).text != text;
        points = std::min({points, Drucken::textSize(g_), cut ? Drucken::kSmallestText : points});
    }
    g_->setFont(before);
    return points;
}

void PageFlow::line(int x1, int y1, int x2, int y2) {
    if (stopped_) return;
    g_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    mark(std::max(y1, y2));
}

void PageFlow::size(double points) {
    Drucken::setTextSize(g_, points);
}

void PageFlow::bold(bool on) {
    QFont f = g_->font();
    f.setBold(on);
    g_->setFont(f);
}

double PageFlow::lineHeight() const {
    return QFontMetricsF(g_->font(), g_->device()).height();
}

int PageFlow::end() const {
    const double descent =
        g_ && g_->isActive() ? QFontMetricsF(g_->font(), g_->device()).descent() : 0;
    // The descent keeps the tails of letters on the page. It depends on the current font, so the
    // size has to be set before fit is asked.
    return std::min(end_, int(std::floor(pageBottom() - descent)));
}

void PageFlow::mark(int baseline) {
    lowest_ = used_ ? std::max(lowest_, baseline) : baseline;
    used_ = true;
}

int PageFlow::fit(int first, int last) {
    // A block that starts at the top of an unused page stays there even when too long, since
    // another page would give it no more room.
    if (last <= end() || (!used_ && first <= top_)) return 0;
    if (!newPage()) return 0;
    return top_ - first;
}

PageFlow::Wrapped PageFlow::wrap(const QString& text, qint64& lineCount, int y, int x, int width) {
    qint64 counted = 0;
    const QList<globalsModule::WrappedLine> lines =
        globalsModule::WrapLines(g_, text, width, counted);
    if (lines.isEmpty() || stopped_) return {0, y - 6};
    const int end = this->end();
    const double first = y - 6;
    if (first + lines.last().baseline <= end) {
        globalsModule::WrapText(g_, text, lineCount, y, x, width);
        const int last = int(std::ceil(first + lines.last().baseline));
        mark(last);
        return {0, last};
    }
    lineCount += counted;
    double shift = 0;
    int last = y - 6;
    for (const globalsModule::WrappedLine& line : lines) {
        double baseline = first + line.baseline + shift;
        // A line that is the first on its page is drawn in any case, so no empty page arises. With
        // the end at 800 and the top at 50, a baseline of 805 makes the shift -755, and a line due
        // at 819 follows at 64.
        if (baseline > end && used_) {
            if (!newPage()) break;
            shift += top_ - baseline;
            baseline = top_;
        }
        g_->drawText(QPointF(x, baseline), line.text);
        last = int(std::ceil(baseline));
        mark(last);
    }
    return {int(std::lround(shift)), last};
}

}  // namespace printing
