#pragma once

// The About window: the program's name, logo, maker and version date, the change notes, the
// edition installers and the choice of the backup folder. A window of no year group, without
// menu bar or context menu; whenever it closes it brings up the start window.

#include "shell/ui/BaseWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class Canvas;

class AboutWindow : public BaseWindow {
    Q_OBJECT
  public:
    AboutWindow();
    bool belongsToYearGroup() const override { return false; }

    // The accessor: the open window, or a new one (filled, centred, shown).
    static AboutWindow* get();
    // Closes the open About window, which brings up the start window; with none open, brings
    // up the start window directly.
    static void closeThroughAccessor();
    // The start window, opened when closed, shown and in front.
    static void showStartWindow();

    QLabel* StaticText9() const { return control<QLabel>(QStringLiteral("StaticText9")); }
    QLabel* StaticText10() const { return control<QLabel>(QStringLiteral("StaticText10")); }
    QPlainTextEdit* PfadSichern() const {
        return control<QPlainTextEdit>(QStringLiteral("PfadSichern"));
    }
    QFrame* Separator1() const { return control<QFrame>(QStringLiteral("Separator1")); }
    Canvas* Canvas2() const;
    QPushButton* BevelButton1() const {
        return control<QPushButton>(QStringLiteral("BevelButton1"));
    }
    QPushButton* BevelButton2() const {
        return control<QPushButton>(QStringLiteral("BevelButton2"));
    }
    QPushButton* BevelButton3() const {
        return control<QPushButton>(QStringLiteral("BevelButton3"));
    }
    QPushButton* BevelButton4() const {
        return control<QPushButton>(QStringLiteral("BevelButton4"));
    }

    // Handlers.
    bool StaticText9_MouseDown();
    bool StaticText10_MouseDown();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void BevelButton4_Action();

  protected:
    void Event_Open() override;
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace globalsModule {
// Starts the installer of an edition (2: upper-secondary, else lower-secondary) and ends the
// run without the backup question; or says why it cannot, and the program goes on.
void Updateladen(int edition);
}  // namespace globalsModule
