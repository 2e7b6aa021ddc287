/*
 * Builds a window with a text display, a print button and a close button, and reacts to their
 * signals. The constructor creates the controls from a table; the accessors find them again by
 * name, and the signal connections depend on that. When the display reports a painted page, on
 * screen or on paper, the window adds the page number to it. Printing runs through the page
 * set-up, then the printer dialog, then the display's own print.
 */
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

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

using globalsModule::g;

namespace {

constexpr int kFormWidth = 792;
constexpr int kFormHeight = 842;

// The names are the keys the accessors look up, so a rename must be made in both places. The
// rectangles belong to the 792 by 842 form: the display ends 20 short of the right edge (792 - 20
// - 752) and 83 short of the bottom (842 - 12 - 747), which leaves room for the buttons.
QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    const Qt::Edges all = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    const Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;
    // clang-format off
    return {
        {"TestDisplay", -1, K::FormattedText, {}, {20, 12, 752, 747}, {}, lock(all)},
        {"AutoButton1", -1, K::PictureButton, {}, {652, 778, 30, 27}, {}, picture(Pictures::Print).lock(rightBottom)},
        {"Ausgang1",    -1, K::PictureButton, {}, {741, 784, 29, 22}, {}, picture(Pictures::Exit1).lock(rightBottom)},
    };
    // clang-format on
}

}  // namespace

namespace GUString {

// Only the last point cuts: "a.b.rtf" gives "a.b", and ".rtf" gives an empty text because a point
// at position 0 counts too.
QString getPrefix(const QString& text) {
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

}  // namespace GUString

Textwindow1::Textwindow1() : BaseWindow(true) {
    setWindowTitle(QStringLiteral(" "));
    // Must come before the connections below, whose accessors look up the controls created here.
    buildForm(formTable());
    connect(TestDisplay(), &FormattedText::PostPageDraw, this,
            &Textwindow1::TestDisplay_PostPageDraw);
    connect(AutoButton1(), &AutoButton::Action, this, &Textwindow1::AutoButton1_Action);
    connect(Ausgang1(), &AutoButton::Action, this, &Textwindow1::Ausgang1_Action);

    setContentSize(kFormWidth, kFormHeight, false);
    content()->setMinimumSize(300, 300);
    form::keepEdgeLocks(content(), QSize(kFormWidth, kFormHeight));
}

Textwindow1* Textwindow1::get() {
    return windows::get<Textwindow1>();
}

FormattedText* Textwindow1::TestDisplay() const {
    return control<FormattedText>(QStringLiteral("TestDisplay"));
}
AutoButton* Textwindow1::AutoButton1() const {
    return control<AutoButton>(QStringLiteral("AutoButton1"));
}
AutoButton* Textwindow1::Ausgang1() const {
    return control<AutoButton>(QStringLiteral("Ausgang1"));
}
QScrollBar* Textwindow1::VScrollbar() const {
    return TestDisplay()->verticalScrollBar();
}
QScrollBar* Textwindow1::HScrollbar() const {
    return TestDisplay()->horizontalScrollBar();
}

void Textwindow1::Event_Open() {
    TestDisplay()->setFocus();
    globalsModule::WindowToCenter(this);
}

void Textwindow1::TestDisplay_PostPageDraw(QPainter* gr, int page, bool printing,
                                           double printScale) {
    const FormattedText* display = TestDisplay();
    if (!display->isPageViewMode()) return;
    // On paper the caller's scale counts; on screen the display's own zoom does.
    const double s = printing ? printScale : display->getDisplayScale();
    QFont font(g.FontName);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    gr->setFont(font);
    // Set after setFont, which replaces the painter's whole font including its size.
    Drucken::setTextSize(gr, 12 * s);
    gr->setPen(QColor(0, 0, 0));
    const double left = display->getLeftMargin();
    const double width = display->getMarginWidth();
    const double top = display->getTopMargin();
    const double height = display->getMarginHeight();
    // The margins are scaled by 72 * s, and y is the text's baseline. With left 1, width 6.5 and s
    // = 1 the label starts at (1 + 6.5 - 0.75) * 72 = 486. Pages count from 0, so page 0 is
    // labelled "Seite 1".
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
    // The page numbers count only when the user chose a page range; otherwise -1 is passed for
    // both ends.
    const bool range = printer->printRange() == QPrinter::PageRange;
    if (!TestDisplay()->print(*printer, printer->pageLayout(), range ? printer->fromPage() : -1,
                              range ? printer->toPage() : -1))
        return;
}

void Textwindow1::Ausgang1_Action() {
    close();
}

QString Textwindow1::getName() const {
    if (currentFolderItem.isEmpty()) return QStringLiteral("Untitled");
    // fileName() drops the folders first, so a point in a folder name cannot cut the text:
    // "/a.b/notes.rtf" gives "notes".
    return GUString::getPrefix(QFileInfo(currentFolderItem).fileName());
}
