/*
 * Shows the pages in the global print.p one at a time, on a canvas the user can scroll and zoom,
 * and records in print.gPrintOkay whether to print them. print.bild is the index of the page
 * shown, counted from 0; pic_ holds the page that zooming starts from, while the canvas paints the
 * entry in print.p. Turning a page or zooming changes this state and asks for a repaint, and the
 * repaint also refits the scroll bars. showModal blocks its caller until the window is destroyed.
 */
#include "widgets/ui/PrintPreview.h"

#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

using Drucken::print;

namespace {

constexpr int kFormWidth = 580;
constexpr int kFormHeight = 436;
// Must match the width of "Preview" in the table below: Event_Open takes the difference to
// kFormWidth, 580 - 565 = 15, as the strip beside the canvas.
constexpr int kCanvasWidth = 565;

QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // The canvas is tied to all four edges and so takes up the room a larger window gives; the
    // buttons stay in the bottom row, on their own side.
    const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    const Qt::Edges leftBottom = Qt::LeftEdge | Qt::BottomEdge;
    const Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;
    // clang-format off
    return {
        {"Preview",       -1, K::Canvas,        {}, {0, 0, 565, 367},    {},  lock(all)},
        {"vertScrollBar", -1, K::ScrollBar,     {}, {564, 0, 16, 366},   {},  lock(Qt::TopEdge | rightBottom)},
        {"bildz",         -1, K::Label,         {}, {44, 398, 27, 20},   "1", colour(0x0000FF).centred().lock(leftBottom)},
        {"PrintButton",   -1, K::Bevel,         {}, {454, 393, 38, 31},  {},  picture(Pictures::Print).lock(rightBottom)},
        {"AutoButton1",   -1, K::PictureButton, {}, {74, 395, 26, 26},   {},  picture(Pictures::ArrowButtonR).lock(leftBottom)},
        {"AutoButton2",   -1, K::PictureButton, {}, {14, 395, 26, 26},   {},  picture(Pictures::ArrowButtonL).lock(leftBottom)},
        // The enlarging step shows the minus picture and the reducing step the plus picture.
        {"plus1",         -1, K::PictureButton, {}, {360, 397, 26, 26},  {},  picture(Pictures::minus2mini).lock(rightBottom)},
        {"minus1",        -1, K::PictureButton, {}, {397, 397, 26, 26},  {},  picture(Pictures::plus2mini).lock(rightBottom)},
        {"HorzScrollBar", -1, K::ScrollBar,     {}, {-1, 366, 566, 15},  {},  lock(leftBottom | Qt::RightEdge)},
        {"AutoButton3",   -1, K::PictureButton, {}, {524, 401, 29, 22},  {},  picture(Pictures::Exit1).lock(rightBottom)},
    };
    // clang-format on
}

// The page list's entry, or a null page past its end.
Drucken::Page entry(qint64 index) {
    if (index < 0 || index >= print.p.size()) return {};
    return print.p.at(index);
}

}  // namespace

PrintPreview::PrintPreview() : BaseWindow(false) {
    setWindowTitle(QStringLiteral("Voransicht"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    // Has to come before the connections below, which look the controls up by name.
    buildForm(formTable());
    // Reports a change only when released: this bar alone, so the form table has no look for it.
    HorzScrollBar()->setTracking(false);

    // What the canvas paints is the page shown.
    connect(control<Canvas>(QStringLiteral("Preview")), &Canvas::Paint, this,
            [this](QPainter* g) { Preview_Paint(*g); });
    connect(vertScrollBar(), &QScrollBar::valueChanged, this, [this] {
        factor1_ = 1.0;
        Preview()->update();
    });
    connect(HorzScrollBar(), &QScrollBar::valueChanged, this, [this] {
        factor1_ = 1.0;
        Preview()->update();
    });
    connect(AutoButton1(), &AutoButton::Action, this, &PrintPreview::nextPage);
    connect(AutoButton2(), &AutoButton::Action, this, &PrintPreview::previousPage);
    connect(plus1(), &AutoButton::Action, this, &PrintPreview::plus1_Action);
    connect(minus1(), &AutoButton::Action, this, &PrintPreview::minus1_Action);
    connect(PrintButton(), &QPushButton::clicked, this, &PrintPreview::PrintButton_Action);
    connect(AutoButton3(), &AutoButton::Action, this, &PrintPreview::AutoButton3_Action);
    vertScrollBar()->installEventFilter(this);
    HorzScrollBar()->installEventFilter(this);

    setContentSize(kFormWidth, kFormHeight);
    form::keepEdgeLocks(content(), QSize(kFormWidth, kFormHeight));
}

// This and the following accessors find a control by its name in formTable, so a name changed
// there has to be changed here too.
QWidget* PrintPreview::Preview() const {
    return control<QWidget>(QStringLiteral("Preview"));
}
QScrollBar* PrintPreview::vertScrollBar() const {
    return control<QScrollBar>(QStringLiteral("vertScrollBar"));
}
QScrollBar* PrintPreview::HorzScrollBar() const {
    return control<QScrollBar>(QStringLiteral("HorzScrollBar"));
}
QLabel* PrintPreview::bildz() const {
    return control<QLabel>(QStringLiteral("bildz"));
}
QPushButton* PrintPreview::PrintButton() const {
    return control<QPushButton>(QStringLiteral("PrintButton"));
}
AutoButton* PrintPreview::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
AutoButton* PrintPreview::AutoButton2() const {
    return control<AutoButton>(QStringLiteral("AutoButton2"));
}
AutoButton* PrintPreview::AutoButton3() const {
    return control<AutoButton>(QStringLiteral("AutoButton3"));
}
AutoButton* PrintPreview::plus1() const {
    return control<AutoButton>(QStringLiteral("plus1"));
}
AutoButton* PrintPreview::minus1() const {
    return control<AutoButton>(QStringLiteral("minus1"));
}

PrintPreview* PrintPreview::get() {
    return windows::get<PrintPreview>();
}

// Returns once the window has been destroyed, not merely hidden: destroyed is what ends the loop.
void PrintPreview::showModal() {
    QPointer<PrintPreview> preview = get();
    preview->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    preview->show();
    // If the window is closed and deleted while it is being shown, destroyed has already fired,
    // and a loop started now would never be told to quit. The QPointer is null in that case.
    if (preview) loop.exec();
}

void PrintPreview::Event_Open() {
    Drucken::endPreview();  // the pages are complete before they are shown
    const int strip = kFormWidth - kCanvasWidth;
    // print outlives the window, so the index is set back to the first page before showPageNumber
    // reads it.
    print.bild = 0;
    showPageNumber();
    const Drucken::Page first = entry(0);
    const int needed = first.width() + strip;
    pic_ = first;

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    int width = needed;
    // A page too wide for the screen gets a window of at most 1200 pixels. A page 1240 wide needs
    // 1255: on a 1920-pixel screen the window is 1255 wide, but on a 1024-pixel screen 1255
    // reaches the limit of 1014 and the width becomes min(1200, 964) = 964.
    if (needed >= screenSize.width() - 10)
        width = int(std::trunc(qMin(1200, screenSize.width() - 60)));
    // The height depends on the screen alone. The size is set before the margin and the ranges are
    // worked out, since both read the canvas's extent.
    setContentSize(width, screenSize.height() - 180);
    if (needed < Preview()->width()) leftmargin_ = strip + 2;

    applyRange(HorzScrollBar(), first.width(), Preview()->width());
    applyRange(vertScrollBar(), first.height(), Preview()->height());
    factor1_ = 1.0;
    globalsModule::WindowToCenter(this);
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    factor1_ = 1.0;
    BaseWindow::resizeEvent(event);
}

// Keys pressed while a scroll bar has the focus go to the bar, not to the window, so they are
// picked up here. The base class's result then decides whether the bar gets the key as well.
bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == vertScrollBar() || watched == HorzScrollBar()) &&
        event->type() == QEvent::KeyPress)
        Event_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return BaseWindow::eventFilter(watched, event);
}

// The range runs equally far both ways from 0, where the page lies at its starting position. A
// page 800 wide on a canvas of 565 gives 800 - 282.5, cut to 517, so the bar runs from -517 to
// 517. A page no longer than half the canvas gives no positive h, and a range set earlier shrinks
// to 0.
void PrintPreview::applyRange(QScrollBar* bar, double pageExtent, int canvasExtent) {
    const int h = int(std::trunc(pageExtent - canvasExtent / 2.0));
    if (h > 0) {
        // Called from every paint that has a page: a new range can move the bar's value, which
        // asks for another paint, and that one finds the range already set.
        if (bar->minimum() != -h || bar->maximum() != h) bar->setRange(-h, h);
        bar->setEnabled(true);
    } else if (bar->minimum() < 0) {
        bar->setRange(0, 0);
        bar->update();
    }
}

void PrintPreview::Preview_Paint(QPainter& painter) {
    painter.fillRect(Preview()->rect(), QColor(0xCC, 0xCC, 0xCC));
    const Drucken::Page page = entry(print.bild);
    if (page.isNull()) return;
    // Pages may differ in size and zooming changes it, so the ranges are fitted to the page about
    // to be drawn, before the bars' values are read for its position. With a margin of 17 and a
    // value of 100 the page starts at x = -83; a negative value moves it right or down.
    applyRange(HorzScrollBar(), page.width(), Preview()->width());
    applyRange(vertScrollBar(), page.height(), Preview()->height());
    page.paint(painter, QPoint(leftmargin_ - HorzScrollBar()->value(), -vertScrollBar()->value()));
}

void PrintPreview::showPageNumber() {
    bildz()->setText(QString::number(print.bild + 1));
}

void PrintPreview::nextPage() {
    // Past the last page entry gives a null page, and the index stays where it is.
    if (entry(print.bild + 1).isNull()) return;
    print.bild += 1;
    showPageNumber();
    factor1_ = 1.0;
    pic_ = entry(print.bild);
    Preview()->update();
}

void PrintPreview::previousPage() {
    print.bild = qMax<qint64>(print.bild - 1, 0);
    showPageNumber();
    pic_ = entry(print.bild);
    factor1_ = 1.0;
    Preview()->update();
}

void PrintPreview::Event_KeyDown(int key) {
    factor1_ = 1.0;
    if (key == Qt::Key_Left) previousPage();
    if (key == Qt::Key_Right) nextPage();
}

Drucken::Page PrintPreview::ScalePicture(const Drucken::Page& source, double factor) {
    return source.scaled(factor);
}

// Scales pic_, not the page already scaled, so steps do not multiply: two steps up from 1.0 give
// 1.25 and then 1.5 times pic_. The result replaces the entry in print.p, from which Preview_Paint
// takes it.
void PrintPreview::zoomTo(double factor) {
    factor1_ = factor;
    if (print.bild >= 0 && print.bild < print.p.size())
        print.p[print.bild] = ScalePicture(pic_, factor1_);
    Preview()->update();
}

void PrintPreview::plus1_Action() {
    zoomTo(qMin(factor1_ + 0.25, 2.5));
}

void PrintPreview::minus1_Action() {
    zoomTo(qMax(factor1_ - 0.25, 0.25));
}

void PrintPreview::PrintButton_Action() {
    // Set before close(), which can destroy the window and let showModal return.
    print.gPrintOkay = true;
    print.factor = 1.0;
    close();
}

void PrintPreview::AutoButton3_Action() {
    print.gPrintOkay = false;
    close();
}

void PrintPreview::keyPressEvent(QKeyEvent* event) {
    Event_KeyDown(event->key());
    // Leaves the key marked as not used up, even when it turned a page.
    event->ignore();
}
