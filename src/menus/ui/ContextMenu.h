#pragma once

// The context menu that the working windows share. A working window calls
// ContextMenu::install(this) in its constructor; a secondary click on its background then
// shows the entries of the current side (written or oral, by mndl) and runs the chosen one.

#include <QString>

class BaseWindow;
class QMenu;
class QWidget;

namespace globalsModule {

// Appends the entries of the current side to base.
void Menucontext(QMenu* base);
// Runs the entry with that text (letter case ignored) for the window in front; a text of
// no entry does nothing.
void MenueAuswahl(const QString& text, QWidget* front);

}  // namespace globalsModule

namespace ContextMenu {

void install(BaseWindow* window);

}  // namespace ContextMenu
