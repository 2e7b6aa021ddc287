#pragma once

// The message window of the info icons: one text and an OK button, as tall as the text.

#include "shell/ui/BaseWindow.h"

class QLabel;
class QPushButton;

class ShowMSG : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    ShowMSG();

    // The accessor: the open message window, or a new one.
    static ShowMSG* get();

    QLabel* message() const { return message_; }
    QPushButton* PushClose() const { return pushClose_; }

    // Sets the window's height; the OK button keeps its distance to the bottom edge.
    void setWindowHeight(int height);

    void PushClose_Action();
    // True when it handled the key (Escape closes the window).
    bool PushClose_KeyDown(int key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* message_;
    QPushButton* pushClose_;
};
