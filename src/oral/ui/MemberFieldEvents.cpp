/*
 * Filters a field's mouse and drag events and checks its edits against the last text it showed. An
 * edit first passes through afterEdit, which may put another text in the field; the change signal
 * then updates shown_ and tells the window.
 */
#include "oral/ui/MemberFieldEvents.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <algorithm>

MemberFieldEvents::MemberFieldEvents(QLineEdit* field, Handlers handlers)
    : QObject(field), field_(field), handlers_(std::move(handlers)), shown_(field->text()) {
    field->installEventFilter(this);
    // The field tells an edit of the planner before it tells the change.
    QObject::connect(field, &QLineEdit::textEdited, this, &MemberFieldEvents::edited);
    QObject::connect(field, &QLineEdit::textChanged, this, [this] {
        shown_ = field_->text();
        handlers_.textChanged();
    });
}

QString MemberFieldEvents::afterEdit(const QString& shown, const QString& edited,
                                     const std::function<bool(const QString&)>& takesOut) {
    if (takesOut(edited)) return edited;
    // Part of the name deleted: what is left is the name's start and end.
    const qsizetype shorter = std::min(edited.size(), shown.size());
    // The common start and end are measured. "Anna" cut to "Ana" gives start 2 and end 1, together
    // all 3 letters left, so the field is emptied. "Axa" gives 1 and 1, not 3, so "Anna" returns.
    qsizetype start = 0;
    while (start < shorter && edited[start] == shown[start]) ++start;
    qsizetype end = 0;
    // Stopping at shorter - start keeps a letter from counting in both start and end.
    while (end < shorter - start &&
           edited[edited.size() - 1 - end] == shown[shown.size() - 1 - end])
        ++end;
    if (edited.size() < shown.size() && start + end == edited.size()) return QString();
    return shown;
}

void MemberFieldEvents::edited(const QString& text) {
    const QString kept = afterEdit(shown_, text, handlers_.takesOut);
    // setText emits textChanged but not textEdited, so this does not call edited again.
    if (kept != text) field_->setText(kept);
}

bool MemberFieldEvents::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            return handlers_.pressed();
        case QEvent::DragEnter:
            // The source is null for a drag from another application, so only the field's own drag
            // sets the flag.
            ownDrag_ = static_cast<QDragEnterEvent*>(event)->source() == field_;
            event->ignore();
            return true;
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        case QEvent::DragLeave:
            if (ownDrag_) handlers_.draggedOut();
            ownDrag_ = false;
            return false;
        default:
            return false;
    }
}
