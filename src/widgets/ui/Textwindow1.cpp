#include "widgets/ui/Textwindow1.h"

#include "shell/Dialogs.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "shell/ui/WindowHelpers.h"
#include "shell/ui/Windows.h"
#include "widgets/Pictures.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/FormattedText.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

using globalsModule::g;

namespace {
constexpr int kFormWidth = 792;
constexpr int kFormHeight = 842;
}  // namespace

namespace GUString {

QString getPrefix(const QString& text) {
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

}  // namespace GUString

Textwindow1::Textwindow1() : BaseWindow(true) {
    setWindowTitle(QStringLiteral(" "));

    testDisplay_ = new FormattedText(content());
    testDisplay_->setObjectName(QStringLiteral("TestDisplay"));
    connect(testDisplay_, &FormattedText::PostPageDraw, this,
            &Textwindow1::TestDisplay_PostPageDraw);

    autoButton1_ = new AutoButton(content());
    autoButton1_->setObjectName(QStringLiteral("AutoButton1"));
    autoButton1_->resize(30, 27);
    autoButton1_->setBackdrop(Pictures::Print());
    connect(autoButton1_, &AutoButton::Action, this, &Textwindow1::AutoButton1_Action);

    ausgang1_ = new AutoButton(content());
    ausgang1_->setObjectName(QStringLiteral("Ausgang1"));
    ausgang1_->resize(29, 22);
    ausgang1_->setBackdrop(Pictures::Exit1());
    connect(ausgang1_, &AutoButton::Action, this, &Textwindow1::Ausgang1_Action);

    content()->installEventFilter(this);
    setContentSize(kFormWidth, kFormHeight, false);
    content()->setMinimumSize(300, 300);
    layoutControls();
}

Textwindow1* Textwindow1::get() {
    return windows::get<Textwindow1>();
}

QScrollBar* Textwindow1::VScrollbar() const {
    return testDisplay_->verticalScrollBar();
}

QScrollBar* Textwindow1::HScrollbar() const {
    return testDisplay_->horizontalScrollBar();
}

void Textwindow1::Event_Open() {
    testDisplay_->setFocus();
    globalsModule::WindowToCenter(this);
}

bool Textwindow1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Resize) layoutControls();
    return BaseWindow::eventFilter(watched, event);
}

void Textwindow1::layoutControls() {
    const int w = content()->width();
    const int h = content()->height();
    testDisplay_->setGeometry(20, 12, w - 40, h - 95);
    autoButton1_->move(w - 140, h - 64);
    ausgang1_->move(w - 51, h - 58);
}

void Textwindow1::TestDisplay_PostPageDraw(QPainter* gr, int page, bool printing,
                                           double printScale) {
    if (!testDisplay_->isPageViewMode()) return;
    const double s = printing ? printScale : testDisplay_->getDisplayScale();
    QFont font(g.FontName);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    gr->setFont(font);
    Drucken::setTextSize(gr, 12 * s);
    gr->setPen(QColor(0, 0, 0));
    const double left = testDisplay_->getLeftMargin();
    const double width = testDisplay_->getMarginWidth();
    const double top = testDisplay_->getTopMargin();
    const double height = testDisplay_->getMarginHeight();
    gr->drawText(QPointF((left + width - 0.75) * 72 * s, (top + height + 0.15) * 72 * s),
                 QStringLiteral("Seite ") + QString::number(page + 1));
}

void Textwindow1::AutoButton1_Action() {
    QPageLayout setup;
    Drucken::DruckerSetup(setup);
    // Without a page set-up (the dialog cancelled) nothing is printed.
    if (!setup.isValid()) return;
    const std::unique_ptr<QPrinter> printer = PrintDispatch::makePrinter(setup);
    if (!Dialogs::seam().printerDialog(printer.get())) return;
    const bool range = printer->printRange() == QPrinter::PageRange;
    testDisplay_->print(*printer, printer->pageLayout(), range ? printer->fromPage() : -1,
                        range ? printer->toPage() : -1);
}

void Textwindow1::Ausgang1_Action() {
    close();
}

QString Textwindow1::getName() const {
    if (currentFolderItem.isEmpty()) return QStringLiteral("Untitled");
    return GUString::getPrefix(QFileInfo(currentFolderItem).fileName());
}
