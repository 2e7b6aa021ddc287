/*
 * Builds a small dark dialog with a text and a button from a form table, and closes it on a click
 * or on Escape. The constructor sets up the controls first, then the content size that the edge
 * locks are measured against.
 */
#include "widgets/ui/ShowMSG.h"

#include "shell/ui/Windows.h"

#include <QKeyEvent>

namespace {

// The table's positions refer to this size: the button is centred, (662 - 44) / 2 = 309, and ends
// 290 - 279 = 11 above the bottom.
constexpr int kWidth = 662;
constexpr int kFormHeight = 290;

QList<form::Control> formTable() {
    using namespace form;
    using K = Kind;
    // clang-format off
    return {
        {"message",   -1, K::Label,      {}, {20, 16, 622, 221}, {},   px(14).colour(0xD6D6D6).wraps()},
        {"PushClose", -1, K::PushButton, {}, {309, 259, 44, 20}, "OK", lock(Qt::LeftEdge | Qt::BottomEdge)},
    };
    // clang-format on
}

}  // namespace

ShowMSG::ShowMSG() : BaseWindow(false) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1C, 0x1C, 0x1C));
    setPalette(pal);
    setAutoFillBackground(true);

    buildForm(formTable());
    // Key presses go to the focused button first, so Escape is caught there.
    PushClose()->installEventFilter(this);
    connect(PushClose(), &QPushButton::clicked, this, &ShowMSG::PushClose_Action);

    setContentSize(kWidth, kFormHeight);
    form::keepEdgeLocks(content(), QSize(kWidth, kFormHeight));
}

ShowMSG* ShowMSG::get() {
    return windows::get<ShowMSG>();
}

void ShowMSG::setWindowHeight(int height) {
    setContentSize(kWidth, height);
}

void ShowMSG::PushClose_Action() {
    close();
}

bool ShowMSG::PushClose_KeyDown(int key) {
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

bool ShowMSG::eventFilter(QObject* watched, QEvent* event) {
    // Keys other than Escape return false and reach the button as usual.
    if (watched == PushClose() && event->type() == QEvent::KeyPress)
        return PushClose_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return BaseWindow::eventFilter(watched, event);
}
