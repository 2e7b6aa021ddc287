#pragma once

// The base of every window: a fixed content area of the form's size, the shared menu bar
// above it (when the window carries one), the form's controls by name, the opening protocol
// and the one question before closing.

#include "widgets/ui/Form.h"

#include <QMainWindow>
#include <functional>

class QAbstractScrollArea;
class QMenuBar;

class BaseWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BaseWindow(bool withMenuBar = true, QWidget* parent = nullptr);

    // The widget that holds the form's controls; positions are relative to it.
    QWidget* content() const { return content_; }
    // A control of the form by its name (and index in a control array), as a T; nullptr when
    // there is none of that name and class.
    template <class T = QWidget>
    T* control(const QString& name, int index = -1) const {
        return form_.get<T>(name, index);
    }
    // The members of a control array by index.
    template <class T = QWidget>
    QMap<int, T*> controls(const QString& name) const {
        return form_.array<T>(name);
    }
    // Sets the content size of the form; fixed windows cannot be resized.
    void setContentSize(int width, int height, bool fixed = true);

    // Runs the opening handlers and shows the window when its form says so. The accessor
    // calls it once after constructing the window. False when the opening refused: the
    // window has then closed without being shown and without its question.
    [[nodiscard]] bool openWindow();

    // A working window shows and saves the current year group and closes when another one
    // becomes current. Windows that choose year groups or show none say no.
    virtual bool belongsToYearGroup() const { return true; }

    // Installed by the menu subsystem: builds the shared menu bar for a window.
    static std::function<QMenuBar*(BaseWindow*)>& menuBarFactory();

  protected:
    // Builds the form's controls on the content area (see form::Form).
    void buildForm(const QList<form::Control>& controls) { form_.build(content_, controls); }

    // The controls' opening handlers and the window's own, in the form's order.
    virtual void Event_Open() {}
    // The one place where a window asks before it closes (a board's "save first?"); true keeps
    // it open. Every way of closing runs it: the window's exit button, which only calls
    // close(), the close box, the context menu, a change of the current year group and the
    // program's quit. So a window asks the same whichever way it is closed.
    virtual bool CancelClose() { return false; }
    // Runs when the window has closed.
    virtual void Event_Close() {}
    virtual bool visibleOnCreate() const { return true; }
    // Called from Event_Open when the window cannot open (its message shown): the window closes
    // as soon as the opening returns, before it is ever shown and without Event_Close.
    void refuseOpening() { openingRefused_ = true; }

    // A list whose refill could not read keeps its rows. While unread() says so, a press on the
    // list first runs refill() again, before the press chooses a row: the user's retry.
    void retryOnPress(QAbstractScrollArea* list, std::function<bool()> unread,
                      std::function<void()> refill);

    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* content_;
    form::Form form_;
    bool withMenuBar_;
    bool openingRefused_ = false;
};
