/*
 * Draws the backdrop, then lends the same painter to Paint's handlers; it lives only during that
 * signal, so a handler must use it at once.
 */
#include "widgets/ui/Canvas.h"

#include "widgets/Picture.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setBackdrop(Picture* picture) {
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (backdrop_) g.drawImage(0, 0, backdrop_->drawn());
    emit Paint(&g);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}
