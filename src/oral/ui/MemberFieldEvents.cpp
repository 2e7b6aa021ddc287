#include "oral/ui/MemberFieldEvents.h"

#include <QDragEnterEvent>
#include <QLineEdit>

MemberFieldEvents::MemberFieldEvents(QLineEdit* field, Handlers handlers)
    : QObject(field), field_(field), handlers_(std::move(handlers)) {
    field->installEventFilter(this);
    QObject::connect(field, &QLineEdit::textChanged, this, [this] { handlers_.textChanged(); });
}

bool MemberFieldEvents::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return handlers_.pressed();
        case QEvent::DragEnter:
            ownDrag_ = static_cast<QDragEnterEvent*>(event)->source() == field_;
            return false;
        case QEvent::DragLeave:
            if (ownDrag_) handlers_.draggedOut();
            ownDrag_ = false;
            return false;
        case QEvent::Drop:
            ownDrag_ = false;
            return false;
        default:
            return false;
    }
}
