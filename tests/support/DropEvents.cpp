/*
 * Builds drag events and delivers them directly to the widget that takes drops for a target,
 * reporting whether each was accepted.
 */
#include "support/DropEvents.h"

#include "widgets/ui/RowDrag.h"

#include <QApplication>
#include <QDropEvent>
#include <QWidget>
#include <memory>

namespace dropevents {

bool send(QWidget* target, QEvent::Type type, const QMimeData* data, QPoint pos) {
    QWidget* site = RowDrag::dropSite(target);
    // The site may be a widget inside the target, with an origin of its own.
    const QPoint at = site == target ? pos : site->mapFrom(target, pos);
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(at, Qt::MoveAction, data, Qt::LeftButton,
                                                  Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(at, Qt::MoveAction, data, Qt::LeftButton,
                                                 Qt::NoModifier);
    else
        event =
            std::make_unique<QDropEvent>(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // Events start out accepted; without this, a target that ignores the drag would seem to take
    // it.
    event->ignore();
    QApplication::sendEvent(site, event.get());
    return event->isAccepted();
}

bool dragTo(QWidget* target, const QMimeData* data, QPoint pos) {
    // A refused step ends the drag, so no drop follows a refused enter.
    return send(target, QEvent::DragEnter, data, pos) &&
           send(target, QEvent::DragMove, data, pos) && send(target, QEvent::Drop, data, pos);
}

}  // namespace dropevents
