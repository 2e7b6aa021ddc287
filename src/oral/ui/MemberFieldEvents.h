#pragma once

// The events of one member field of a group builder that reach its window: the press (passed
// on to the field), the text change, by typing or by code, and the field's own text dragged
// out of it. Drags that only pass over the field change nothing.

#include <QObject>
#include <functional>

class QLineEdit;

class MemberFieldEvents : public QObject {
  public:
    struct Handlers {
        std::function<bool()> pressed;  // true: the press was handled, the field gets none
        std::function<void()> textChanged;
        std::function<void()> draggedOut;
    };
    // Owned by the field.
    MemberFieldEvents(QLineEdit* field, Handlers handlers);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* field_;
    Handlers handlers_;
    bool ownDrag_ = false;
};
