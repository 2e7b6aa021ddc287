/*
 * Tracks the left arrow through a filter on the application object, which sees events before their
 * receivers do. poll() raises polling_ just while it runs the event loop, and eventFilter()
 * returns that flag for input events: true drops the event, false lets it through.
 */
#include "written/ui/AbortKey.h"

#include <QCoreApplication>
#include <QKeyEvent>

AbortKey::AbortKey() {
    QCoreApplication::instance()->installEventFilter(this);
}

AbortKey::~AbortKey() {
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool AbortKey::poll() {
    polling_ = true;
    QCoreApplication::processEvents();
    polling_ = false;
    // The key has to be still held: a press and release handled within one poll() read as not
    // down.
    return down_;
}

bool AbortKey::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Auto-repeats come as release and press pairs while the key stays down.
            if (key->key() == Qt::Key_Left && !key->isAutoRepeat())
                down_ = event->type() == QEvent::KeyPress;
            return polling_;
        }
        // A release in another program is never seen here.
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
                Qt::ApplicationActive)
                down_ = false;
            break;
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return polling_;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
