/*
 * Keeps an on/off state, paints it as a picture with a caption, and flips it when the left mouse
 * button is released. Painting reads just the stored fields, so a state change needs a repaint to
 * show.
 */
#include "widgets/ui/class_iOS_Button.h"

#include "widgets/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

class_iOS_Button::class_iOS_Button(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void class_iOS_Button::Initialize(int textSize, const QString& caption, bool circular,
                                  const QColor& offColour, const QColor& onColour) {
    xtext_ = textSize;
    xcaption_ = caption;
    xradio_ = circular;
    colorstart_ = offColour;
    xcolor_ = onColour;
}

void class_iOS_Button::setValue(bool on) {
    if (on == xValue_) return;
    xValue_ = on;
    // Paints before returning, whereas the update() in Change leaves the painting to the event
    // loop.
    repaint();
}

void class_iOS_Button::Change(bool on) {
    xValue_ = on;
    update();
}

void class_iOS_Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (xtext_ > 0) {
        QFont f = p.font();
        f.setPixelSize(xtext_);
        p.setFont(f);
    }
    // The caption starts at 24 only for a square box with text size 12 or more; size 11 or a radio
    // button gives 22.
    const int x = (xtext_ < 12 || xradio_) ? 22 : 24;
    Picture* picture = xValue_ ? (xradio_ ? Pictures::round1() : Pictures::ButtonQuadrChecked())
                               : (xradio_ ? Pictures::round2() : Pictures::ButtonQuadr());
    // A missing picture leaves its place empty; the caption is drawn all the same.
    if (picture) p.drawImage(0, 0, picture->drawn());
    p.setPen(xValue_ ? xcolor_ : colorstart_);
    p.drawText(QPoint(x, 15), xcaption_);
}

void class_iOS_Button::mousePressEvent(QMouseEvent* event) {
    // Accepting the left press makes Qt send this widget the release too, even outside its area;
    // other buttons go on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void class_iOS_Button::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts wherever the pointer is released.
    if (event->button() != Qt::LeftButton) return;
    xValue_ = !xValue_;
    repaint();
    // Raised last, so a receiver reads the new Value().
    emit ValueChanged();
}
