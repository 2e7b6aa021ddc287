#pragma once

// The base of every window: a fixed content area of the form's size, the shared menu bar
// above it (when the window carries one), the opening protocol and the close veto.

#include <QMainWindow>
#include <functional>

class QMenuBar;

class BaseWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BaseWindow(bool withMenuBar = true, QWidget* parent = nullptr);

    // The widget that holds the form's controls; positions are relative to it.
    QWidget* content() const { return content_; }
    // Sets the content size of the form; fixed windows cannot be resized.
    void setContentSize(int width, int height, bool fixed = true);

    // Runs the opening handlers and shows the window when its form says so. The accessor
    // calls it once after constructing the window.
    void openWindow();

    // A working window shows and saves the current year group and closes when another one
    // becomes current. Windows that choose year groups or show none say no.
    virtual bool belongsToYearGroup() const { return true; }

    // Installed by the menu subsystem: builds the shared menu bar for a window.
    static std::function<QMenuBar*(BaseWindow*)>& menuBarFactory();

  protected:
    // The controls' opening handlers and the window's own, in the form's order.
    virtual void Event_Open() {}
    // True to refuse the close (a save question answered with cancel).
    virtual bool CancelClose() { return false; }
    // Runs when the window has closed.
    virtual void Event_Close() {}
    virtual bool visibleOnCreate() const { return true; }

    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* content_;
    bool withMenuBar_;
};
