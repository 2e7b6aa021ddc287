#include "widgets/ui/PrintPreview.h"

#include "shell/globalsModule.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"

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
constexpr int kCanvasWidth = 565;
constexpr int kCanvasHeight = 367;

class PreviewCanvas : public QWidget {
  public:
    PreviewCanvas(PrintPreview* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_->Preview_Paint(painter);
    }

  private:
    PrintPreview* owner_;
};

// The page list's entry, or a null page past its end.
Drucken::Page entry(qint64 index) {
    if (index < 0 || index >= print.p.size()) return {};
    return print.p.at(index);
}

AutoButton* pictureButton(QWidget* parent, const char* name, const QRect& geometry,
                          Picture* picture) {
    auto* b = new AutoButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setBackdrop(picture);
    return b;
}

QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

}  // namespace

PrintPreview::PrintPreview() : BaseWindow(false) {
    setWindowTitle(QStringLiteral("Voransicht"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

    preview_ = new PreviewCanvas(this, content());
    preview_->setObjectName(QStringLiteral("Preview"));
    vertScrollBar_ = scrollBar(content(), "vertScrollBar", Qt::Vertical);
    horzScrollBar_ = scrollBar(content(), "HorzScrollBar", Qt::Horizontal);
    horzScrollBar_->setTracking(false);  // reports a change only when released

    autoButton2_ =
        pictureButton(content(), "AutoButton2", {14, 395, 26, 26}, Pictures::ArrowButtonL());
    bildz_ = new QLabel(QStringLiteral("1"), content());
    bildz_->setObjectName(QStringLiteral("bildz"));
    bildz_->setAlignment(Qt::AlignCenter);
    QPalette pal = bildz_->palette();
    pal.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    bildz_->setPalette(pal);
    autoButton1_ =
        pictureButton(content(), "AutoButton1", {74, 395, 26, 26}, Pictures::ArrowButtonR());
    // The enlarging step shows the minus picture and the reducing step the plus picture.
    plus1_ = pictureButton(content(), "plus1", {360, 397, 26, 26}, Pictures::minus2mini());
    minus1_ = pictureButton(content(), "minus1", {397, 397, 26, 26}, Pictures::plus2mini());
    printButton_ = new QPushButton(content());
    printButton_->setObjectName(QStringLiteral("PrintButton"));
    printButton_->setFocusPolicy(Qt::NoFocus);
    printButton_->setAutoDefault(false);
    if (Picture* print = Pictures::Print()) {
        printButton_->setIcon(QPixmap::fromImage(print->drawn()));
        printButton_->setIconSize(print->size());
    }
    autoButton3_ = pictureButton(content(), "AutoButton3", {524, 401, 29, 22}, Pictures::Exit1());

    connect(vertScrollBar_, &QScrollBar::valueChanged, this, [this] {
        factor1_ = 1.0;
        preview_->update();
    });
    connect(horzScrollBar_, &QScrollBar::valueChanged, this, [this] {
        factor1_ = 1.0;
        preview_->update();
    });
    connect(autoButton1_, &AutoButton::Action, this, &PrintPreview::nextPage);
    connect(autoButton2_, &AutoButton::Action, this, &PrintPreview::previousPage);
    connect(plus1_, &AutoButton::Action, this, &PrintPreview::plus1_Action);
    connect(minus1_, &AutoButton::Action, this, &PrintPreview::minus1_Action);
    connect(printButton_, &QPushButton::clicked, this, &PrintPreview::PrintButton_Action);
    connect(autoButton3_, &AutoButton::Action, this, &PrintPreview::AutoButton3_Action);
    vertScrollBar_->installEventFilter(this);
    horzScrollBar_->installEventFilter(this);
    content()->installEventFilter(this);

    setContentSize(kFormWidth, kFormHeight);
}

PrintPreview* PrintPreview::get() {
    return windows::get<PrintPreview>();
}

void PrintPreview::showModal() {
    QPointer<PrintPreview> preview = get();
    preview->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
    preview->show();
    if (preview) loop.exec();
}

void PrintPreview::Event_Open() {
    Drucken::endPreview();  // the pages are complete before they are shown
    const int strip = kFormWidth - kCanvasWidth;
    print.bild = 0;
    showPageNumber();
    const Drucken::Page first = entry(0);
    const int needed = first.width() + strip;
    pic_ = first;

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    int width = needed;
    if (needed >= screenSize.width() - 10)
        width = int(std::trunc(qMin(1200, screenSize.width() - 60)));
    setContentSize(width, screenSize.height() - 180);
    layoutControls();
    if (needed < preview_->width()) leftmargin_ = strip + 2;

    applyRange(horzScrollBar_, first.width(), preview_->width());
    applyRange(vertScrollBar_, first.height(), preview_->height());
    factor1_ = 1.0;
    globalsModule::WindowToCenter(this);
}

void PrintPreview::layoutControls() {
    const int dw = content()->width() - kFormWidth;
    const int dh = content()->height() - kFormHeight;
    preview_->setGeometry(0, 0, kCanvasWidth + dw, kCanvasHeight + dh);
    vertScrollBar_->setGeometry(564 + dw, 0, 16, 366 + dh);
    horzScrollBar_->setGeometry(-1, 366 + dh, 566 + dw, 15);
    autoButton2_->move(14, 395 + dh);
    bildz_->setGeometry(44, 398 + dh, 27, 20);
    autoButton1_->move(74, 395 + dh);
    plus1_->move(360 + dw, 397 + dh);
    minus1_->move(397 + dw, 397 + dh);
    printButton_->setGeometry(454 + dw, 393 + dh, 38, 31);
    autoButton3_->move(524 + dw, 401 + dh);
}

void PrintPreview::resizeEvent(QResizeEvent* event) {
    factor1_ = 1.0;
    BaseWindow::resizeEvent(event);
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Resize) layoutControls();
    if ((watched == vertScrollBar_ || watched == horzScrollBar_) &&
        event->type() == QEvent::KeyPress)
        Event_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return BaseWindow::eventFilter(watched, event);
}

void PrintPreview::applyRange(QScrollBar* bar, double pageExtent, int canvasExtent) {
    const int h = int(std::trunc(pageExtent - canvasExtent / 2.0));
    if (h > 0) {
        if (bar->minimum() != -h || bar->maximum() != h) bar->setRange(-h, h);
        bar->setEnabled(true);
    } else if (bar->minimum() < 0) {
        bar->setRange(0, 0);
        bar->update();
    }
}

void PrintPreview::Preview_Paint(QPainter& painter) {
    painter.fillRect(preview_->rect(), QColor(0xCC, 0xCC, 0xCC));
    const Drucken::Page page = entry(print.bild);
    if (page.isNull()) return;
    applyRange(horzScrollBar_, page.width(), preview_->width());
    applyRange(vertScrollBar_, page.height(), preview_->height());
    page.paint(painter, QPoint(leftmargin_ - horzScrollBar_->value(), -vertScrollBar_->value()));
}

void PrintPreview::showPageNumber() {
    bildz_->setText(QString::number(print.bild + 1));
}

void PrintPreview::nextPage() {
    if (entry(print.bild + 1).isNull()) return;
    print.bild += 1;
    showPageNumber();
    factor1_ = 1.0;
    pic_ = entry(print.bild);
    preview_->update();
}

void PrintPreview::previousPage() {
    print.bild = qMax<qint64>(print.bild - 1, 0);
    showPageNumber();
    pic_ = entry(print.bild);
    factor1_ = 1.0;
    preview_->update();
}

void PrintPreview::Event_KeyDown(int key) {
    factor1_ = 1.0;
    if (key == Qt::Key_Left) previousPage();
    if (key == Qt::Key_Right) nextPage();
}

Drucken::Page PrintPreview::ScalePicture(const Drucken::Page& source, double factor) {
    return source.scaled(factor);
}

void PrintPreview::zoomTo(double factor) {
    factor1_ = factor;
    if (print.bild >= 0 && print.bild < print.p.size())
        print.p[print.bild] = ScalePicture(pic_, factor1_);
    preview_->update();
}

void PrintPreview::plus1_Action() {
    zoomTo(qMin(factor1_ + 0.25, 2.5));
}

void PrintPreview::minus1_Action() {
    zoomTo(qMax(factor1_ - 0.25, 0.25));
}

void PrintPreview::PrintButton_Action() {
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
    event->ignore();
}
