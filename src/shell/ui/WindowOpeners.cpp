/*
 * Maps window class names to functions that open these windows, so that callers need no window
 * header. The table is built from ownOpeners on first use and handed out by reference, so entries
 * can be added or replaced at run time until resetOpeners restores the built-in set. A call to
 * open looks up the name, and the opener then goes through the class's accessor, which creates the
 * window or finds the open one.
 */
#include "calendar/ui/Calendar1.h"
#include "masterdata/ui/LehrerFachRaum.h"
#include "oral/ui/PruefdatenM.h"
#include "oral/ui/Pruefungn.h"
#include "oral/ui/PruefungsgruppenAbi.h"
#include "oral/ui/PruefungsgruppenSEKI.h"
#include "oral/ui/Raumkoppl.h"
#include "oral/ui/SetzeMndl.h"
#include "oral/ui/mndlPrfAussch.h"
#include "oral/ui/mndlPruefngen.h"
#include "printing/ui/mDrucken.h"
#include "printing/ui/sDrucken.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "supervision/ui/Aufsichten.h"
#include "supervision/ui/LehrerSperren.h"
#include "supervision/ui/mndlEinsatz.h"
#include "supervision/ui/mndlPrfAufs.h"
#include "supervision/ui/schrPrfAufs.h"
#include "update/ui/AboutWindow.h"
#include "written/ui/PruefdatenS.h"
#include "written/ui/SchrftlPruefngen.h"
#include "written/ui/SetzeSchrftl.h"
#include "written/ui/ZeitenSchrftl.h"
#include "yeargroups/ui/JahrgAbi.h"
#include "yeargroups/ui/JahrgSEKI.h"

// The working windows that buttons, menu items and the context menu open by class name.
// A window's subsystem adds its include and one line to the table, e.g.
//     {QStringLiteral("PruefdatenS"), showWindow<PruefdatenS>},

namespace {

// The accessor opens a window that is not open; an open one is only brought to the front.
template <class W>
void showWindow() {
    // The accessor has already run the window's own opening when it had to create one; the calls
    // below then bring a new or an existing window to the front alike.
    W* window = W::get();
    if (!window) return;  // its opening refused
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

namespace windows {

namespace {

// Builds a fresh table at each call, so changes made to the live table never reach the built-in
// entries. The keys must match the names callers pass exactly, including case. The Calendar1 entry
// reads the current date when it is called, not when the table is built.
QHash<QString, Opener> ownOpeners() {
    return {
        {QStringLiteral("Startfenster"),
         [] {
             showWindow<Startfenster>();
             // Uses find rather than the accessor: if the opening was refused there is no window,
             // and the accessor would try to open it a second time.
             if (Startfenster* w = windows::find<Startfenster>()) w->retryUnreadLists();
         }},
        {QStringLiteral("JahrgAbi"), showWindow<JahrgAbi>},
        {QStringLiteral("JahrgSEKI"), showWindow<JahrgSEKI>},
        {QStringLiteral("LehrerFachRaum"), showWindow<LehrerFachRaum>},
        {QStringLiteral("LehrerSperren"), showWindow<LehrerSperren>},
        {QStringLiteral("Aufsichten"), showWindow<Aufsichten>},
        {QStringLiteral("mDrucken"), showWindow<mDrucken>},
        {QStringLiteral("mndlEinsatz"), showWindow<mndlEinsatz>},
        {QStringLiteral("mndlPrfAufs"), showWindow<mndlPrfAufs>},
        {QStringLiteral("Raumkoppl"), showWindow<Raumkoppl>},
        {QStringLiteral("mndlPrfAussch"), showWindow<mndlPrfAussch>},
        {QStringLiteral("PruefdatenM"), showWindow<PruefdatenM>},
        {QStringLiteral("PruefdatenS"), showWindow<PruefdatenS>},
        {QStringLiteral("ZeitenSchrftl"), showWindow<ZeitenSchrftl>},
        {QStringLiteral("PruefungsgruppenSEKI"), showWindow<PruefungsgruppenSEKI>},
        {QStringLiteral("PruefungsgruppenAbi"), showWindow<PruefungsgruppenAbi>},
        {QStringLiteral("SchrftlPruefngen"), showWindow<SchrftlPruefngen>},
        {QStringLiteral("Pruefungn"), showWindow<Pruefungn>},
        {QStringLiteral("sDrucken"), showWindow<sDrucken>},
        {QStringLiteral("SetzeMndl"), showWindow<SetzeMndl>},
        {QStringLiteral("SetzeSchrftl"), showWindow<SetzeSchrftl>},
        {QStringLiteral("mndlPruefngen"), showWindow<mndlPruefngen>},
        {QStringLiteral("schrPrfAufs"), showWindow<schrPrfAufs>},
        {QStringLiteral("Calendar1"), [] { Calendar1::openAt(QDate::currentDate()); }},
        {QStringLiteral("AboutWindow"), showWindow<AboutWindow>},
    };
}

}  // namespace

QHash<QString, Opener>& openers() {
    static QHash<QString, Opener> table = ownOpeners();
    return table;
}

void resetOpeners() {
    // Assigns into the same static object, so references obtained from openers() stay valid.
    openers() = ownOpeners();
}

[[nodiscard]] bool open(const QString& windowClass) {
    // The opener is copied out of the table, so it can run even if it changes the table meanwhile.
    // An unknown name yields an empty function, which the next line turns into false.
    const Opener opener = openers().value(windowClass);
    if (!opener) return false;
    opener();
    // True means that an opener ran, not that the window came up; openRefusals tells a refused
    // opening apart.
    return true;
}

}  // namespace windows
