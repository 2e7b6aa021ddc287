#pragma once

// The page a document draws on and its page end: starting the document and further pages
// through the page engine (the print settings and the text size applied again on each), and
// moving a part of the document that would pass the page end to the top of a new page.

#include <QString>

class QPainter;

namespace printing {

class PageFlow {
  public:
    // end: the lowest baseline a page takes; top: where a part carried to a new page starts.
    PageFlow(QPainter*& g, int pageWidth, int pageHeight, int end, int top)
        : g_(g), width_(pageWidth), height_(pageHeight), end_(end), top_(top) {}

    QPainter* g() const { return g_; }
    int height() const { return height_; }
    int end() const { return end_; }
    int top() const { return top_; }
    // Pages started so far, the first included.
    int pages() const { return pages_; }

    // Drucken::SeiteEinrichten, the print settings, the text size.
    void start(double textSize);
    // Drucken::neueSeite, the print settings, the text size; the new page holds nothing.
    void newPage(double textSize);
    // The same, keeping the text size in use.
    void newPage();

    // Drawing on the current page; each marks its baseline (a line its lower end). An empty
    // text draws nothing.
    void text(int x, int y, const QString& s);
    void centred(int x1, int x2, int y, const QString& s);  // Drucken::CntrPrinting
    void right(int x, int y, const QString& s);             // Drucken::RightPrinting
    void line(int x1, int y1, int x2, int y2);
    void size(double points);
    void bold(bool on);

    // Whether anything was drawn on the current page (as told by mark), and the lowest
    // baseline marked on it.
    bool used() const { return used_; }
    int lowest() const { return lowest_; }
    void mark(int baseline);

    // A part of the document whose baselines run from first to last: when last passes the
    // page end, a new page is started and the part moves to the top of it. Returns how far
    // the part moves (0 when it fits).
    int fit(int first, int last);

    // Draws text as globalsModule::WrapText does (first baseline at y - 6, left edge x, within
    // width) and adds its line count; a line that would pass the page end goes on, with the
    // lines after it, at the top of a new page. Returns how far everything after the text
    // moves (0 when it fit).
    int wrap(const QString& text, qint64& lineCount, int y, int x, int width);

  private:
    QPainter*& g_;
    int width_;
    int height_;
    int end_;
    int top_;
    int pages_ = 0;
    bool used_ = false;
    int lowest_ = 0;
};

}  // namespace printing
