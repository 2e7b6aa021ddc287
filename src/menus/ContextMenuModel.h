#pragma once

// The context menu that the working windows share: one list of entries for the written
// side and one for the oral side, chosen by the shared flag mndl. Each entry opens a window
// (closing the window in front first) or, in the last three positions, saves a picture of
// the window in front, checks for updates or opens the second user manual.

#include <QString>
#include <QStringList>

namespace menus {

enum class ContextAction { None, OpenWindow, Snapshot, UpdateCheck, Manual };

struct ContextEntry {
    QString text;
    bool closesFront = false;
    ContextAction action = ContextAction::None;
    QString window;  // class name for OpenWindow
};

// The entries of one side, in position order (11 written, 15 oral).
const QList<ContextEntry>& contextEntries(bool oral);
// Puts the entry texts of that side into positions 0 to L of globalsModule::g.men.
void fillContextTexts(bool oral);
// The position of the chosen text in the current side's texts of g.men, letter case
// ignored; -1 when no position of that side carries it.
int contextPosition(const QString& text, bool oral);

}  // namespace menus
