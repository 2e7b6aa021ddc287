#pragma once

// What each menu item does, as data: the window it opens and what it sets before (the
// oral/written flag, the kind flags, the empty year group, the reloaded preparation rooms),
// or the command it runs. The windows library carries it out (menus/ui/MenuDispatch).

#include <QString>

namespace menus {

enum class Action {
    OpenWindow,         // the window of `window`
    MasterDataTab,      // the master data window on tab `tab`
    SupervisionRooms,   // the exam-room supervision board, when supervision times exist
    DataCheck,          // the exam data check
    Nothing,            // an item that changes nothing
    Quit,               // ends the program
    CloseWindow,        // closes the window in front
    PageSetup,          // page set-up, then the preferences
    SaveSnapshot,       // picture of the window in front to a JPEG file
    PrintSnapshot,      // picture of the window in front on a landscape page
    ToggleUpdateCheck,  // update check at start on or off, then the preferences
    Manual,             // the user manual "AnlQuintara.pdf"
    UpdateCheck,        // checks for a newer version now
    ChangeNotes,        // shows the change notes
    Calendar,           // the year calendar at today's date
};

enum class Side { Keep, Written, Oral };
enum class KindFlags { Keep, Abi, SEKI, PL };

struct ItemAction {
    Action action = Action::OpenWindow;
    QString window;  // class name of the window opened
    Side mndl = Side::Keep;
    KindFlags flags = KindFlags::Keep;
    bool clearYearGroup = false;
    bool reloadPrepRooms = false;
    int tab = -1;  // master data tab
};

// The action of an item; nullptr for the menus, separators, submenu heads and standard edit
// items, which have none of the program's own.
const ItemAction* actionFor(const QString& item);

// What an action sets before its window opens, in this order: the preparation rooms of the
// current year group, the oral/written flag, the kind flags, the empty year group. An action
// that empties the year group asks that first: when a working window refuses to close, or
// when the preparation rooms cannot be read (reported), nothing is set and the result is
// false: the window must not open.
[[nodiscard]] bool prepare(const ItemAction& action);

// The exam-room supervision board needs at least two supervision times (the list's last
// index above 0); otherwise the message is shown and false returned.
[[nodiscard]] bool checkSupervisionTimes();

// Switches the update check at start by the item's text and writes the preferences.
void toggleUpdateCheck();

// Opens a user manual of the program folder with the system's viewer; a missing file is
// reported.
void openManual(const QString& fileName);

}  // namespace menus
