#pragma once

// A display of a formatted document (RTF read into a QTextDocument) as pages of a page size
// with margins, in inches, at a display scale (1 = 72 pixels per inch). Text can be selected
// and copied. After each page it raises PostPageDraw with a painter whose origin is the
// page's top-left corner, on the screen and in print. Lines are drawn with the program's
// line-width setting.

#include <QAbstractScrollArea>
#include <QColor>
#include <QTextCursor>

class QPageLayout;
class QPagedPaintDevice;
class QTextDocument;

class FormattedText : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit FormattedText(QWidget* parent = nullptr);

    // The display's document is replaced by the one the RTF text describes.
    void setRTF(const QByteArray& rtf);
    void setRTF(const QString& rtf);
    QTextDocument* getDoc() const { return doc_; }

    // 0 is page view: the pages with their margins.
    int Mode() const { return mode_; }
    void setMode(int mode);
    bool isPageViewMode() const { return mode_ == 0; }
    double getDisplayScale() const { return scale_; }
    void setDisplayScale(double scale);

    void setPageSize(double widthInches, double heightInches);
    void setMargins(double left, double right, double top, double bottom);
    double pageWidth() const { return pageWidth_; }
    double pageHeight() const { return pageHeight_; }
    // The page's left and top margin, and the text area of a page, in inches.
    double getLeftMargin() const { return left_; }
    double getTopMargin() const { return top_; }
    double getMarginWidth() const { return pageWidth_ - left_ - right_; }
    double getMarginHeight() const { return pageHeight_ - top_ - bottom_; }
    int pageCount() const;

    // Lays out the pages and scroll bars for the display's current size and redraws.
    void resizeDisplay();

    // Prints the pages from..to (counted from 1; 0 or less for the first or the last) on a
    // paged device with the page size of the set-up, which the display then keeps. An empty
    // set-up prints nothing. False when nothing was printed. Margins narrower than the
    // set-up's widen to them for the print (the bottom one with room for a page label), so
    // that nothing falls outside the printable page.
    [[nodiscard]] bool print(QPagedPaintDevice& device, const QPageLayout& setup, int fromPage,
                             int toPage);

    QString selectedText() const;
    void copy() const;
    void selectAll();

  signals:
    // page counts from 0; printScale is the scale of the printed page (1 = points).
    void PostPageDraw(QPainter* g, int page, bool printing, double printScale);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void applyPageSize();
    QRectF pageRect(int page) const;  // on the viewport, scrolled
    int documentPosition(const QPoint& viewportPoint) const;
    void drawPageText(QPainter& painter, int page, bool onScreen) const;
    void drawInvisibles(QPainter& painter, const QRectF& clip) const;
    double pagePoints() const { return pageHeight_ * 72.0; }
    double areaPoints() const { return getMarginHeight() * 72.0; }
    // A new document is shown from its start.
    void shown();

    QTextDocument* doc_;
    QTextCursor selection_;
    int mode_ = 0;
    double scale_ = 1.0;
    double pageWidth_ = 8.5;
    double pageHeight_ = 11.0;
    double left_ = 1.0, right_ = 1.0, top_ = 1.0, bottom_ = 1.0;
    QColor backgroundColor_{0xA0, 0xAD, 0xCD};
    QColor invisiblesColor_{0x52, 0x6A, 0xFF};
    QColor marginGuideColor_{0xCA, 0xCA, 0xCA};
    bool showInvisibles_ = true;
    bool showPilcrows_ = true;
    bool showMarginGuides_ = true;
};
