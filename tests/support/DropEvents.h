#pragma once

// Drag events built by hand and sent to a drop target the way Qt sends them during a drag.
// The enter comes first: Qt hands moves and the drop only to the widget that took the enter.
// Positions are in the target's own coordinates, as the target's drop function sees them.

#include <QEvent>
#include <QPoint>

class QMimeData;
class QWidget;

namespace dropevents {

// Sends one DragEnter, DragMove or Drop; true when the target accepted it.
bool send(QWidget* target, QEvent::Type type, const QMimeData* data, QPoint pos);
// A whole drag onto pos (enter, move, drop); true when the drop was taken.
bool dragTo(QWidget* target, const QMimeData* data, QPoint pos);

}  // namespace dropevents
