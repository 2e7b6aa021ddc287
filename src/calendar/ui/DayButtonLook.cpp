/*
 * Takes over the painting of push buttons by filtering their paint events; each paint reads its
 * state from the watched button, so one filter serves many.
 */
#include "calendar/ui/DayButtonLook.h"

#include <QEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

void DayButtonLook::apply(QPushButton* button) {
    button->installEventFilter(this);
}

bool DayButtonLook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button) return false;

    QStylePainter p(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.state |= button->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QIcon mark = button->icon();
    if (!mark.isNull()) {
        // Two pixels stay free on each side: a 19 x 17 button leaves the mark at most 15 x 13.
        QRect place(QPoint(), mark.actualSize(button->size() - QSize(4, 4)));
        place.moveCenter(button->rect().center());
        mark.paint(&p, place);
    }
    p.setPen(button->palette().color(QPalette::ButtonText));
    p.drawText(button->rect(), Qt::AlignCenter, button->text());
    // True ends the event here; otherwise the button's own painting would cover this one.
    return true;
}
