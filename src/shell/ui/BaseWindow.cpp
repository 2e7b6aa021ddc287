#include "shell/ui/BaseWindow.h"

#include "shell/ui/Windows.h"

#include <QCloseEvent>
#include <QMenuBar>

BaseWindow::BaseWindow(bool withMenuBar, QWidget* parent)
    : QMainWindow(parent), content_(new QWidget(this)), withMenuBar_(withMenuBar) {
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(content_);
    if (withMenuBar_ && menuBarFactory()) {
        if (QMenuBar* bar = menuBarFactory()(this)) setMenuBar(bar);
    }
}

std::function<QMenuBar*(BaseWindow*)>& BaseWindow::menuBarFactory() {
    static std::function<QMenuBar*(BaseWindow*)> factory;
    return factory;
}

void BaseWindow::setContentSize(int width, int height, bool fixed) {
    if (fixed) {
        content_->setFixedSize(width, height);
        adjustSize();
        setFixedSize(sizeHint());
    } else {
        content_->resize(width, height);
        content_->setMinimumSize(0, 0);
        const int bar = menuBar() && withMenuBar_ ? menuBar()->sizeHint().height() : 0;
        resize(width, height + bar);
    }
}

bool BaseWindow::openWindow() {
    Event_Open();
    if (openingRefused_) {
        close();
        return false;
    }
    if (visibleOnCreate()) show();
    return true;
}

void BaseWindow::closeEvent(QCloseEvent* event) {
    // A window whose opening refused has nothing to save.
    if (!openingRefused_ && CancelClose()) {
        event->ignore();
        windows::noteCloseRefused();
        return;
    }
    event->accept();
    windows::forget(this);
    Event_Close();
}
