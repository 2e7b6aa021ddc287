#include "printing/PageFlow.h"

#include "shell/Drucken.h"

#include <QPainter>
#include <cmath>

namespace printing {

void PageFlow::start(double textSize) {
    Drucken::SeiteEinrichten(g_, width_, height_);
    Drucken::Texteigenschaft(g_);
    Drucken::setTextSize(g_, textSize);
    pages_ = 1;
    used_ = false;
    lowest_ = 0;
}

void PageFlow::newPage(double textSize) {
    Drucken::neueSeite(g_, width_, height_);
    Drucken::Texteigenschaft(g_);
    Drucken::setTextSize(g_, textSize);
    ++pages_;
    used_ = false;
    lowest_ = 0;
}

void PageFlow::newPage() {
    const double points = Drucken::textSize(g_);
    const bool wasBold = g_->font().bold();
    newPage(points);
    bold(wasBold);
}

void PageFlow::text(int x, int y, const QString& s) {
    if (s.isEmpty()) return;
    g_->drawText(QPointF(x, y), s);
    mark(y);
}

void PageFlow::centred(int x1, int x2, int y, const QString& s) {
    if (s.isEmpty()) return;
    Drucken::CntrPrinting(g_, x1, x2, y, s);
    mark(y);
}

void PageFlow::right(int x, int y, const QString& s) {
    if (s.isEmpty()) return;
    Drucken::RightPrinting(g_, x, y, s);
    mark(y);
}

void PageFlow::line(int x1, int y1, int x2, int y2) {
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

void PageFlow::mark(int baseline) {
    lowest_ = used_ ? std::max(lowest_, baseline) : baseline;
    used_ = true;
}

int PageFlow::fit(int first, int last) {
    if (last <= end_ || (!used_ && first <= top_)) return 0;
    newPage();
    return top_ - first;
}

int PageFlow::wrap(const QString& text, qint64& lineCount, int y, int x, int width) {
    qint64 counted = 0;
    const QList<globalsModule::WrappedLine> lines =
        globalsModule::WrapLines(g_, text, width, counted);
    if (lines.isEmpty()) return 0;
    const double first = y - 6;
    if (first + lines.last().baseline <= end_) {
        globalsModule::WrapText(g_, text, lineCount, y, x, width);
        mark(int(std::ceil(first + lines.last().baseline)));
        return 0;
    }
    lineCount += counted;
    double shift = 0;
    for (const globalsModule::WrappedLine& line : lines) {
        double baseline = first + line.baseline + shift;
        if (baseline > end_ && used_) {
            newPage();
            shift += top_ - baseline;
            baseline = top_;
        }
        g_->drawText(QPointF(x, baseline), line.text);
        mark(int(std::ceil(baseline)));
    }
    return int(std::lround(shift));
}

}  // namespace printing
