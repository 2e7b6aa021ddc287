#pragma once

// Runs the menu items: every choice in a window's menu bar (or its shortcut) comes here with
// the item's name and the window it was made in, the window in front.

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace MenuDispatch {

// What later parts of the program provide for the Help menu and the context menu; an
// empty hook leaves its item without effect.
struct Services {
    std::function<void()> checkVersion;              // "nach Update suchen"
    std::function<void(QWidget*)> changeNotes;       // "Neues vom Programm", with the front window
    std::function<void(const QDate&)> showCalendar;  // "Jahreskalender" at that date
};
Services& services();

// Runs the action of the item. Returns whether the choice was handled: false for Quit
// (the program then ends) and for closing a window when none was closed.
bool choose(const QString& item, QWidget* front);
// A choice in the font ("FontsFont"), size ("FSize") or line-width ("LBreite") submenu.
void chooseEntry(const QString& family, int index);

// The standard edit commands on the focused text control: whether it offers the command
// now, and carrying it out.
bool editAvailable(const QString& item, QWidget* focus);
void runEdit(const QString& item, QWidget* focus);

}  // namespace MenuDispatch
