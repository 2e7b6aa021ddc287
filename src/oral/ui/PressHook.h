#pragma once

// Runs a handler on a left press in a widget and lets the press go on to the widget, for the
// fields of the oral editors that take the item chosen in a list when they are clicked.

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class PressHook : public QObject {
  public:
    PressHook(QWidget* widget, std::function<void()> pressed)
        : QObject(widget), pressed_(std::move(pressed)) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressed_();
        return false;
    }

  private:
    std::function<void()> pressed_;
};
