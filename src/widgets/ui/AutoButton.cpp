#include "widgets/ui/AutoButton.h"

#include "widgets/Picture.h"

#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

bool isWhite(QRgb p) {
    return (p & kWhite) == kWhite;
}

// A new opaque white canvas of the given size with the source drawn at 0, 0 at its own size.
QImage canvasWith(const Picture* source, int width, int height) {
    QImage img(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.drawImage(0, 0, source->drawn());
    return img;
}

QPoint pixelOf(const QMouseEvent* event) {
    const QPointF p = event->position();
    return {qFloor(p.x()), qFloor(p.y())};
}

}  // namespace

AutoButton::AutoButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

AutoButton::~AutoButton() = default;

QLabel* AutoButton::myText() const {
    return myText_;
}

void AutoButton::setMyText(QLabel* label) {
    myText_ = label;
}

void AutoButton::setBackdrop(Picture* picture) {
    backdrop_ = picture;
    update();
}

void AutoButton::Event_Open() {
    opened_ = true;
    if (backdrop_) {
        enabledIcon_ = backdrop_;
        // The disabled copy first: it marks the source's white transparent, which the
        // pressed copy then inherits.
        disabledIcon_ = makeDisabledIcon(enabledIcon_);
        pressedIcon_ = makePressedIcon(enabledIcon_);
        if (!isEnabled()) setBackdrop(disabledIcon_.get());
    }
    emit open();
}

std::unique_ptr<Picture> AutoButton::makePressedIcon(const Picture* source) const {
    if (!source) return nullptr;
    QImage img = canvasWith(source, width(), height());
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (isWhite(line[x])) continue;
            float h, s, v;
            QColor(line[x]).getHsvF(&h, &s, &v);
            // A value below 0.2 would go negative: it ends at black.
            line[x] = QColor::fromHsvF(h, s, qMax(0.0f, v - 0.2f)).rgb();
        }
    }
    auto copy = std::make_unique<Picture>(img);
    copy->setTransparent(true);
    return copy;
}

std::unique_ptr<Picture> AutoButton::makeDisabledIcon(Picture* source) const {
    if (!source) return nullptr;
    source->setTransparent(true);
    QImage img = canvasWith(source, width(), height());
    QImage mask(img.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* levels = mask.scanLine(y);
        // Everything but white is drawn at an opacity of 130 of 255.
        for (int x = 0; x < img.width(); ++x) levels[x] = isWhite(line[x]) ? 255 : 125;
    }
    auto copy = std::make_unique<Picture>(img);
    copy->setMask(mask);
    copy->setTransparent(true);
    return copy;
}

void AutoButton::ensurePressedIcon() {
    if (!pressedIcon_) pressedIcon_ = makePressedIcon(enabledIcon_);
}

void AutoButton::setCaptionBold(bool bold, bool redrawNow) {
    if (!myText_) return;
    QFont f = myText_->font();
    f.setBold(bold);
    myText_->setFont(f);
    if (redrawNow) myText_->repaint();
}

bool AutoButton::strictlyInside(int x, int y) const {
    return x > 0 && x < width() && y > 0 && y < height();
}

bool AutoButton::Event_MouseDown(int, int) {
    // A button without a picture has nothing to press.
    if (!enabledIcon_) return false;
    if (toggle_) toggleOn_ = !toggleOn_;
    ensurePressedIcon();
    if (backdrop_ == enabledIcon_) {
        setCaptionBold(true, false);
        setBackdrop(pressedIcon_.get());
        emit MouseDown();
        return true;
    }
    if (!toggle_) return false;
    // A press on a button that is on switches it off at once; no release follows.
    setCaptionBold(false, true);
    setBackdrop(enabledIcon_);
    QPointer<AutoButton> self(this);
    emit MouseDown();
    if (self) emit MouseUp();
    return false;
}

void AutoButton::leave() {
    setCaptionBold(false, true);
    setBackdrop(enabledIcon_);
    dragOutside_ = true;
    toggleOn_ = false;
}

void AutoButton::Event_MouseDrag(int x, int y) {
    ensurePressedIcon();
    if (backdrop_ && backdrop_ == pressedIcon_.get()) {
        // Both tests run, so a corner point leaves twice; the state is that of one leave.
        if (x < 0 || x > width()) leave();
        if (y < 0 || y > height()) leave();
    }
    if (backdrop_ && backdrop_ == enabledIcon_ && strictlyInside(x, y)) {
        setCaptionBold(true, false);
        setBackdrop(pressedIcon_.get());
        dragOutside_ = false;
        toggleOn_ = true;
    }
}

void AutoButton::Event_MouseUp(int x, int y) {
    QPointer<AutoButton> self(this);
    if (strictlyInside(x, y)) {
        if (isEnabled() && !toggle_) {
            setBackdrop(enabledIcon_);
            setCaptionBold(false, true);
        }
        emit Action();
        if (!self) return;  // the handler closed the window
    }
    if (dragOutside_) {
        dragOutside_ = false;
    } else {
        emit MouseUp();
        if (!self) return;
    }
    paintIcon();
    // A release on the edge line brings the normal picture back: the caption follows it.
    if (myText_ && myText_->font().bold() && backdrop_ != pressedIcon_.get())
        setCaptionBold(false, true);
}

void AutoButton::paintIcon() {
    if (toggle_ && toggleOn_) return;
    setBackdrop(isEnabled() ? enabledIcon_ : disabledIcon_.get());
}

void AutoButton::enableMe() {
    setBackdrop(enabledIcon_);
    setEnabled(true);
    if (myText_) myText_->setEnabled(true);
}

void AutoButton::disableMe() {
    setBackdrop(disabledIcon_.get());
    setEnabled(false);
    if (myText_) myText_->setEnabled(false);
}

bool AutoButton::event(QEvent* event) {
    // A button disabled while it is held still gets its drags and its release (Qt holds
    // mouse events back from disabled widgets).
    if (!isEnabled() && held_) {
        switch (event->type()) {
            case QEvent::MouseMove:
                mouseMoveEvent(static_cast<QMouseEvent*>(event));
                return true;
            case QEvent::MouseButtonRelease:
                mouseReleaseEvent(static_cast<QMouseEvent*>(event));
                return true;
            default:
                break;
        }
    }
    return QWidget::event(event);
}

void AutoButton::showEvent(QShowEvent* event) {
    if (!opened_) Event_Open();
    QWidget::showEvent(event);
}

void AutoButton::paintEvent(QPaintEvent*) {
    if (!backdrop_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, backdrop_->drawn());
}

void AutoButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || held_) {
        event->ignore();
        return;
    }
    const QPoint p = pixelOf(event);
    held_ = Event_MouseDown(p.x(), p.y());
    event->setAccepted(held_);
}

void AutoButton::mouseMoveEvent(QMouseEvent* event) {
    if (!held_) return;
    const QPoint p = pixelOf(event);
    Event_MouseDrag(p.x(), p.y());
}

void AutoButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!held_ || event->button() != Qt::LeftButton) return;
    held_ = false;
    const QPoint p = pixelOf(event);
    Event_MouseUp(p.x(), p.y());
}
