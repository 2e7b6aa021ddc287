#pragma once

// The message window of the info icons: one text and an OK button, as tall as the text.

#include "shell/ui/BaseWindow.h"

#include <QLabel>
#include <QPushButton>

class ShowMSG : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    ShowMSG();

    // The accessor: the open message window, or a new one.
    static ShowMSG* get();

    QLabel* message() const { return control<QLabel>(QStringLiteral("message")); }
    QPushButton* PushClose() const { return control<QPushButton>(QStringLiteral("PushClose")); }

    // Sets the window's height; the OK button keeps its distance to the bottom edge.
    void setWindowHeight(int height);

    void PushClose_Action();
    // True when it handled the key (Escape closes the window).
    bool PushClose_KeyDown(int key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
