#pragma once

// The page a document draws on and its page end: starting the document and further pages
// through the page engine (the print settings and the text size applied again on each),
// moving a part of the document that would pass the page end to the top of a new page, and
// keeping every text within its cell and the page by the page engine's one rule (see
// Drucken::cellText). A document reads what it prints before it makes its PageFlow.

#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <utility>

class QPainter;

namespace printing {

class PageFlow {
  public:
    // end: the lowest baseline a page takes; top: where a part carried to a new page starts.
    PageFlow(QPainter*& g, int pageWidth, int pageHeight, int end, int top)
        : g_(g),
          width_(pageWidth),
          printable_(Drucken::printableWidth(pageWidth)),
          height_(pageHeight),
          printableHeight_(Drucken::printableHeight(pageHeight)),
          end_(end),
          top_(top) {}

    QPainter* g() const { return g_; }
    int width() const { return width_; }
    // Where a document reaching for the page's right edge lays out to: inset before it, and
    // never past the printable area, the page less the page set-up's margins (a printer's
    // origin sits at the left one).
    int pageRight(int inset = 0) const { return std::min(width_ - inset, printable_); }
    int height() const { return height_; }
    // Where the printable area ends below the origin, as pageRight for the width: the page
    // less the page set-up's top and bottom margins (a printer's origin sits at the top one).
    // A part placed from the page's foot, a card or a line, stays above it.
    int pageBottom() const { return std::min(height_, printableHeight_); }
    // The lowest baseline a page takes: the document's own end, and never so low that the
    // letters of the current font reach below pageBottom. Every page break of the document
    // (fit, wrap and its own) asks it, so a page breaks early enough on any margins.
    int end() const;
    // How far a part placed from the page's foot, whose lowest baseline is lowest, moves up so
    // that it ends by the page end (0 when it does).
    int lift(int lowest) const { return std::max(0, lowest - end()); }
    int top() const { return top_; }
    // Pages started so far, the first included.
    int pages() const { return pages_; }
    // True once the printer could not add a page: nothing more is drawn, and the document's
    // loops stop.
    bool stopped() const { return stopped_; }

    // Drucken::SeiteEinrichten, the print settings, the text size.
    void start(double textSize);
    // The print settings and the text size on a fresh page that the document started before
    // this flow (a later part of a document drawn part by part).
    void resume(double textSize);
    // Drucken::neueSeite, the print settings, the text size; the new page holds nothing.
    // False when the printer could not add the page (the flow has stopped).
    [[nodiscard]] bool newPage(double textSize);
    // The same, keeping the text size and the bold state in use.
    [[nodiscard]] bool newPage();

    // Texts on the current page by the one rule; each marks its baseline. An empty text
    // draws nothing.
    // From x to the page's right edge (pageRight).
    void text(int x, int y, const QString& s);
    // In the cell from x1 to x2: left, centred (as Drucken::CntrPrinting) or ending at x2.
    void cell(int x1, int x2, int y, const QString& s, Drucken::Align align = Drucken::Align::Left);
    void centred(int x1, int x2, int y, const QString& s) {
        cell(x1, x2, y, s, Drucken::Align::Centre);
    }
    // A code centred in a narrow column from x1 to x2 (a teacher's code beside another): it
    // keeps kCodeClearance off both edges, the rules and the codes beside it, and one that
    // does not fit within that is set smaller by the one rule. It sits where centred puts it.
    static constexpr int kCodeClearance = 1;
    void code(int x1, int x2, int y, const QString& s) {
        centred(x1 + kCodeClearance, x2 - kCodeClearance, y, s);
    }
    // Centred between x1 and x2 and clear of the school logo printed from logoX on: the cell
    // narrows about its centre, so a heading that fits beside the logo stays where it was.
    void centredBesideLogo(int x1, int x2, int y, const QString& s, int logoX);
    // Ending at x, from the page's left edge.
    void right(int x, int y, const QString& s) { cell(0, x, y, s, Drucken::Align::Right); }
    // The size, from the current one down as the one rule sets a text smaller, at which every
    // text fits its width: a row of heads that is drawn in one size. The current size stays.
    double sizeToFit(const QList<std::pair<QString, int>>& textsAndWidths) const;
    void line(int x1, int y1, int x2, int y2);
    void size(double points);
    void bold(bool on);
    // The height of a line in the current font.
    double lineHeight() const;

    // Whether anything was drawn on the current page (as told by mark), and the lowest
    // baseline marked on it.
    bool used() const { return used_; }
    int lowest() const { return lowest_; }
    void mark(int baseline);
    // y, or the first baseline gap below the lowest one marked on the page when that is
    // lower: what follows a text that flowed on never prints over it.
    int below(int y, int gap) const { return used_ ? std::max(y, lowest_ + gap) : y; }

    // A part of the document whose baselines run from first to last: when last passes the
    // page end, a new page is started and the part moves to the top of it. Returns how far
    // the part moves (0 when it fits).
    int fit(int first, int last);

    // Draws text as globalsModule::WrapText does (first baseline at y - 6, left edge x, within
    // width) and adds its line count; a line that would pass the page end goes on, with the
    // lines after it, at the top of a new page.
    struct Wrapped {
        int shift = 0;  // how far the lines after the first page end moved (0 when it fit)
        int last = 0;   // the baseline of the last line drawn, on the page now current
    };
    Wrapped wrap(const QString& text, qint64& lineCount, int y, int x, int width);

  private:
    QPainter*& g_;
    int width_;
    int printable_;
    int height_;
    int printableHeight_;
    int end_;
    int top_;
    int pages_ = 0;
    bool stopped_ = false;
    bool used_ = false;
    int lowest_ = 0;
};

}  // namespace printing
