#include "widgets/ui/ShowMSG.h"

#include "shell/ui/Windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 662;
constexpr int kFormHeight = 290;
constexpr int kButtonBottomGap = 31;  // the button's top lies this far above the bottom edge
}  // namespace

ShowMSG::ShowMSG() : BaseWindow(false) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1C, 0x1C, 0x1C));
    setPalette(pal);
    setAutoFillBackground(true);

    message_ = new QLabel(content());
    message_->setObjectName(QStringLiteral("message"));
    message_->setGeometry(20, 16, 622, 221);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    message_->setFont(f);
    QPalette lp = message_->palette();
    lp.setColor(QPalette::WindowText, QColor(0xD6, 0xD6, 0xD6));
    message_->setPalette(lp);

    pushClose_ = new QPushButton(QStringLiteral("OK"), content());
    pushClose_->setObjectName(QStringLiteral("PushClose"));
    pushClose_->setGeometry(309, 259, 44, 20);
    pushClose_->setAutoDefault(false);
    pushClose_->setDefault(false);
    pushClose_->installEventFilter(this);
    connect(pushClose_, &QPushButton::clicked, this, &ShowMSG::PushClose_Action);

    setContentSize(kWidth, kFormHeight);
}

ShowMSG* ShowMSG::get() {
    return windows::get<ShowMSG>();
}

void ShowMSG::setWindowHeight(int height) {
    setContentSize(kWidth, height);
    pushClose_->move(309, height - kButtonBottomGap);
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
    if (watched == pushClose_ && event->type() == QEvent::KeyPress)
        return PushClose_KeyDown(static_cast<QKeyEvent*>(event)->key());
    return BaseWindow::eventFilter(watched, event);
}
