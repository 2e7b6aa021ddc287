#pragma once

// The accessor of every window class: the one open window of a class, created and opened
// on first use. A closed window is forgotten at once, so the next call builds a new one.

#include "shell/ui/BaseWindow.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <typeindex>

namespace windows {

BaseWindow* findByType(std::type_index type);
void remember(std::type_index type, BaseWindow* window);
void forget(BaseWindow* window);
// All open windows of the registry, oldest first.
QList<BaseWindow*> openWindows();

// The open window of class W, or nullptr.
template <class W>
W* find() {
    return static_cast<W*>(findByType(std::type_index(typeid(W))));
}

// The open window of class W, created and opened when there is none; nullptr when its
// opening refused (the new window has closed again).
template <class W>
W* get() {
    if (W* w = find<W>()) return w;
    W* w = new W();
    remember(std::type_index(typeid(W)), w);
    if (!w->openWindow()) return nullptr;
    return w;
}

// Closes every open window, newest first. False when a window refused to close.
[[nodiscard]] bool closeAll();
// Closes the open windows that belong to the current year group, newest first, each through
// its own close handling. False when one refused (the others closed before it stay closed).
[[nodiscard]] bool closeYearGroupWindows();
void noteCloseRefused();
// How many openings have refused so far (a window whose first read failed closes again at
// once): a caller compares it before and after an opening to tell whether the window came up.
int openRefusals();
void noteOpenRefused();

// Opening a window by its class name: the start window's buttons, the menu items and the
// context menu go through this table, which each window's subsystem fills (WindowOpeners.cpp).
using Opener = std::function<void()>;
QHash<QString, Opener>& openers();
// Puts back the table's own entries, dropping what was added or removed since.
void resetOpeners();
// Opens (or brings to the front) the window of that class; false when none is registered.
[[nodiscard]] bool open(const QString& windowClass);

// Deletes every open window of the registry without its close handling and forgets them;
// the openers table gets back its own entries.
void reset();

// True while the program quits: closing windows must not open others.
bool quitting();
void setQuitting(bool on);

}  // namespace windows
