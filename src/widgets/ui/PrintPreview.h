#pragma once

// The print preview "Voransicht": shows the pages of the page engine's page list one at a
// time, with paging, scrolling and zoom steps. Its print button asks the dispatcher to print
// (print mode on, factor 1.0); its exit button and the close box end without printing.

#include "shell/Drucken.h"
#include "shell/ui/BaseWindow.h"

class AutoButton;
class QLabel;
class QPushButton;
class QScrollBar;

class PrintPreview : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    PrintPreview();

    // The accessor: the open preview, or a new one set up for the page list (not shown).
    static PrintPreview* get();
    // Opens a preview of the page list and waits until it has closed.
    static void showModal();

    QWidget* Preview() const;
    QScrollBar* vertScrollBar() const;
    QScrollBar* HorzScrollBar() const;
    QLabel* bildz() const;
    QPushButton* PrintButton() const;
    AutoButton* AutoButton1() const;
    AutoButton* AutoButton2() const;
    AutoButton* AutoButton3() const;
    AutoButton* plus1() const;
    AutoButton* minus1() const;

    double factor1() const { return factor1_; }
    const Drucken::Page& pic() const { return pic_; }
    int leftmargin() const { return leftmargin_; }

    // The source shown at factor times its size; source itself for a factor of exactly 1.0 or
    // a null source; a null page when nothing would be left to show.
    static Drucken::Page ScalePicture(const Drucken::Page& source, double factor);

    void Preview_Paint(QPainter& painter);
    void nextPage();
    void previousPage();
    void PrintButton_Action();
    void AutoButton3_Action();
    void plus1_Action();
    void minus1_Action();
    // Every key restarts the zoom; the arrow keys page. The key stays unhandled.
    void Event_KeyDown(int key);

  protected:
    void Event_Open() override;
    bool visibleOnCreate() const override { return false; }
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void zoomTo(double factor);
    void showPageNumber();
    void applyRange(QScrollBar* bar, double pageExtent, int canvasExtent);

    Drucken::Page pic_;
    double factor1_ = 1.0;
    int leftmargin_ = 0;
};
