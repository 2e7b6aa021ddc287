#pragma once

// The look of the year calendar's day buttons: at 19 x 17 pixels a push button would cut its
// caption beside its picture, so the button paints its mark picture in the middle and the day
// number over it, both always visible.

#include <QObject>

class QPushButton;

class DayButtonLook : public QObject {
  public:
    explicit DayButtonLook(QObject* parent) : QObject(parent) {}

    // Paints button this way from now on.
    void apply(QPushButton* button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
