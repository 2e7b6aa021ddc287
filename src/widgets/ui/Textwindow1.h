#pragma once

// The change-notes viewer: the downloaded RTF change notes as pages, each labelled
// "Seite " and its number, with a print button and a close button.

#include "shell/ui/BaseWindow.h"

class AutoButton;
class FormattedText;
class QPainter;
class QScrollBar;

namespace GUString {
// The part of a text before its last ".", or the whole text without one.
QString getPrefix(const QString& text);
}  // namespace GUString

class Textwindow1 : public BaseWindow {
    Q_OBJECT
  public:
    bool belongsToYearGroup() const override { return false; }
    Textwindow1();

    // The accessor: the open viewer, or a new one (not yet shown).
    static Textwindow1* get();

    FormattedText* TestDisplay() const;
    // The display's own scroll bars, which it places and sizes itself.
    QScrollBar* VScrollbar() const;
    QScrollBar* HScrollbar() const;
    AutoButton* AutoButton1() const;
    AutoButton* Ausgang1() const;

    // Draws "Seite n" below the bottom margin, left of the right margin, of the page whose
    // top-left corner is the painter's origin.
    void TestDisplay_PostPageDraw(QPainter* g, int page, bool printing, double printScale);
    // Prints the document after the page set-up and the printer dialog.
    void AutoButton1_Action();
    void Ausgang1_Action();

    // The file the document came from; nothing sets it.
    QString currentFolderItem;
    QString getName() const;

  protected:
    void Event_Open() override;
    bool visibleOnCreate() const override { return false; }
};
