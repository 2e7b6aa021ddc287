/*
 * Carries a window from construction through opening to closing. openWindow() runs the derived
 * class's Event_Open() first, and a refusal noted there sends the window through close() instead
 * of show(). closeEvent() is where all closing meets: it asks CancelClose(), and only an accepted
 * close reaches windows::forget() and Event_Close(). The flag openingRefused_ links the two paths,
 * switching off both the question and the close handling.
 */
#include "shell/ui/BaseWindow.h"

#include "shell/ui/Windows.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QMenuBar>

namespace {

class RetryOnPress : public QObject {
  public:
    RetryOnPress(QObject* parent, std::function<bool()> unread, std::function<void()> refill)
        : QObject(parent), unread_(std::move(unread)), refill_(std::move(refill)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && unread_()) refill_();
        // The press is passed on, not consumed, so the list still selects a row, now from the
        // refilled rows.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> unread_;
    std::function<void()> refill_;
};

}  // namespace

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
        // The bar's height is added on top of the form's: a 600 x 400 form under a 22-pixel bar
        // needs a 600 x 422 window.
        const int bar = menuBar() && withMenuBar_ ? menuBar()->sizeHint().height() : 0;
        resize(width, height + bar);
    }
    form::placeEdgeLocks(content_);
}

bool BaseWindow::openWindow() {
    Event_Open();
    if (openingRefused_) {
        windows::noteOpenRefused();
        // close() runs closeEvent() at once, and WA_DeleteOnClose then deletes the window, so a
        // caller that gets false must not keep its pointer.
        close();
        return false;
    }
    if (visibleOnCreate()) show();
    return true;
}

void BaseWindow::retryOnPress(QAbstractScrollArea* list, std::function<bool()> unread,
                              std::function<void()> refill) {
    QWidget* area = list->viewport();
    // Presses arrive at the viewport, not at the list itself. The viewport also owns the filter,
    // which therefore goes with it.
    area->installEventFilter(new RetryOnPress(area, std::move(unread), std::move(refill)));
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
    // A window that never opened has no close handling to run (a manager would bring back
    // the start window and read its list again).
    if (!openingRefused_) Event_Close();
}
