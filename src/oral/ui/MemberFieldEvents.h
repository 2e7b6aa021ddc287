#pragma once

// The events of one member field of a group builder that reach its window: the press (passed
// on to the field), the text change, by typing or by code, and the field's own text dragged
// out of it. Drags that only pass over the field change nothing.
//
// A member field shows only what its window puts there: a name is placed the way the window
// places names, never by typing, pasting or dropping text. So what a save stores is exactly
// what the fields show. The planner's edits do one thing: take the member out. Text that
// takes it out (nothing but blanks, or what the window also counts) stays as typed; deleting
// any part of a name empties the field; any other edit is undone. The field takes no drops.

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class MemberFieldEvents : public QObject {
  public:
    struct Handlers {
        std::function<bool()> pressed;  // true: the press was handled, the field gets none
        std::function<void()> textChanged;
        std::function<void()> draggedOut;
        // Whether typed text takes the member out (the window's own rule).
        std::function<bool(const QString&)> takesOut;
    };
    // Owned by the field.
    MemberFieldEvents(QLineEdit* field, Handlers handlers);

    // What an edit of the planner leaves in a field that showed `shown`: `edited` when it
    // takes the member out, "" when it deleted part of the name, else `shown` again.
    static QString afterEdit(const QString& shown, const QString& edited,
                             const std::function<bool(const QString&)>& takesOut);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void edited(const QString& text);

    QLineEdit* field_;
    Handlers handlers_;
    QString shown_;  // the text before the planner's edit
    bool ownDrag_ = false;
};
