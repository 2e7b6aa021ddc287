/*
 * Turns the name of a menu item into a record of what choosing it involves, and carries out the
 * parts that touch shared state. Small builder functions fill the records of one constant table,
 * which actionFor searches. prepare then applies a record's preconditions to the globals: year
 * group, preparation rooms, side and kind flags. It opens no window itself, and a false result
 * means the action must not go on. The remaining functions serve single commands: a check of the
 * supervision times, the switch for the update search and the opening of a manual.
 */
#include "menus/MenuActions.h"

#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

using globalsModule::g;

namespace menus {

namespace {

// With the default Side::Keep the item leaves g.mndl as the last choice set it, which suits
// windows used by both sides.
ItemAction opens(const char* window, Side mndl = Side::Keep) {
    ItemAction a;
    a.window = QString::fromLatin1(window);
    a.mndl = mndl;
    return a;
}

// Wraps a finished record, so the reload can be added to an item without losing its window or
// side.
ItemAction withPrepRooms(ItemAction a) {
    a.reloadPrepRooms = true;
    return a;
}

// The three kinds of examination share one settings window; the flags alone tell it which kind is
// meant, so they have to be set before it opens.
ItemAction settings(KindFlags flags) {
    ItemAction a = opens("PruefdatenM");
    a.flags = flags;
    return a;
}

// For the windows that manage year groups: the current one is given up before they open, see
// prepare.
ItemAction yearGroupManager(const char* window) {
    ItemAction a = opens(window);
    a.clearYearGroup = true;
    return a;
}

ItemAction command(Action action) {
    ItemAction a;
    a.action = action;
    return a;
}

// The window name alone cannot say which tab is wanted, so the record carries its own action and
// the tab number. Lehrerdat opens the same window through plain opens and asks for no tab.
ItemAction masterDataTab(int tab) {
    ItemAction a = opens("LehrerFachRaum");
    a.action = Action::MasterDataTab;
    a.tab = tab;
    return a;
}

// Carries an action of its own besides the window, so this item can be told apart from a plain
// opening of schrPrfAufs.
ItemAction supervisionRooms() {
    ItemAction a = opens("schrPrfAufs", Side::Written);
    a.action = Action::SupervisionRooms;
    return a;
}

// Built once on first use and constant afterwards; actionFor hands out pointers into it, so
// nothing may insert or remove entries at run time. Keys are matched exactly, including letter
// case. An item that does nothing, such as DatenPruef0, still has an entry, so it is not mistaken
// for an unknown name.
const QHash<QString, ItemAction>& table() {
    static const QHash<QString, ItemAction> t = {
        // Dateien
        {QStringLiteral("Start"), opens("Startfenster")},
        {QStringLiteral("Lehrerdat"), opens("LehrerFachRaum")},
        {QStringLiteral("Faecher"), masterDataTab(1)},
        {QStringLiteral("Raum"), masterDataTab(2)},
        {QStringLiteral("mLhrSperren"), opens("LehrerSperren", Side::Written)},
        {QStringLiteral("mLhrSperren0"), opens("LehrerSperren", Side::Oral)},
        {QStringLiteral("Lehrereinsatz"), opens("mndlEinsatz", Side::Oral)},
        {QStringLiteral("AppleAboutVeltrano"), opens("AboutWindow")},
        {QStringLiteral("FileQuit"), command(Action::Quit)},

        // Abitur
        {QStringLiteral("JahrgLaden"), opens("Startfenster")},
        {QStringLiteral("Abidaten"), settings(KindFlags::Abi)},
        {QStringLiteral("Pruefungen"), opens("Pruefungn")},
        {QStringLiteral("Abi_sPruefung"), opens("SchrftlPruefngen")},
        {QStringLiteral("Kurslisten"), opens("SchrftlPruefngen")},
        {QStringLiteral("SchrSetzen"), opens("SetzeSchrftl", Side::Written)},
        {QStringLiteral("SchrAufsicht"), supervisionRooms()},
        {QStringLiteral("SchrAufsicht1"), opens("Aufsichten", Side::Written)},
        {QStringLiteral("schrDruck"), opens("sDrucken", Side::Written)},
        {QStringLiteral("Abi_mPruefung"), opens("mndlPruefngen", Side::Oral)},
        {QStringLiteral("Kopplung"), opens("Raumkoppl")},
        {QStringLiteral("mAbiturGruppen"), opens("PruefungsgruppenAbi")},
        {QStringLiteral("mndlAusschuss"), withPrepRooms(opens("mndlPrfAussch", Side::Oral))},
        {QStringLiteral("mndlAufsicht"), withPrepRooms(opens("mndlPrfAufs", Side::Oral))},
        {QStringLiteral("SchrAufsicht10"), opens("Aufsichten", Side::Oral)},
        {QStringLiteral("mndlSetzen"), opens("SetzeMndl", Side::Oral)},
        {QStringLiteral("mndlDruck"), withPrepRooms(opens("mDrucken", Side::Oral))},
        {QStringLiteral("DatenPruef"), command(Action::DataCheck)},

        // Prüfungen SEK I
        {QStringLiteral("JahrgLaden0"), yearGroupManager("JahrgSEKI")},
        {QStringLiteral("SEKIDaten"), settings(KindFlags::SEKI)},
        {QStringLiteral("Pruefungen0"), opens("Pruefungn")},
        {QStringLiteral("S_Pruefungen"), opens("SchrftlPruefngen")},
        {QStringLiteral("Kurslisten1"), opens("SchrftlPruefngen")},
        {QStringLiteral("SchrSetzen0"), opens("SetzeSchrftl", Side::Written)},
        {QStringLiteral("SchrAufsicht0"), supervisionRooms()},
        {QStringLiteral("SchrAufsichtz"), opens("Aufsichten", Side::Written)},
        {QStringLiteral("schrDruck0"), opens("sDrucken", Side::Written)},
        {QStringLiteral("M_Pruefung"), opens("mndlPruefngen")},
        {QStringLiteral("Kopplung0"), opens("Raumkoppl")},
        {QStringLiteral("mSEKIGruppen"), opens("PruefungsgruppenSEKI")},
        {QStringLiteral("mndlAusschuss0"), withPrepRooms(opens("mndlPrfAussch", Side::Oral))},
        {QStringLiteral("mndlAufsicht0"), withPrepRooms(opens("mndlPrfAufs", Side::Oral))},
        {QStringLiteral("mndlAufsichtz"), opens("Aufsichten", Side::Oral)},
        {QStringLiteral("mndlSetzen0"), opens("SetzeMndl", Side::Oral)},
        {QStringLiteral("mndlDruck0"), withPrepRooms(opens("mDrucken", Side::Oral))},
        {QStringLiteral("DatenPruef0"), command(Action::Nothing)},

        // Präsentationsleistungen
        {QStringLiteral("PLEinrichten"), yearGroupManager("JahrgAbi")},
        {QStringLiteral("PLDaten"), settings(KindFlags::PL)},
        {QStringLiteral("PLPruefungen"), opens("Pruefungn")},
        {QStringLiteral("PLPruefung"), opens("mndlPruefngen")},
        {QStringLiteral("PLGruppen"), opens("PruefungsgruppenAbi")},
        {QStringLiteral("PLAusschuss"), withPrepRooms(opens("mndlPrfAussch", Side::Oral))},
        {QStringLiteral("PLAufsicht"), withPrepRooms(opens("mndlPrfAufs", Side::Oral))},
        {QStringLiteral("PLRaumkopplungen"), opens("Raumkoppl")},
        {QStringLiteral("PLPrSetzen"), opens("SetzeMndl", Side::Oral)},
        {QStringLiteral("PLDrucken"), withPrepRooms(opens("mDrucken", Side::Oral))},

        // Bearbeiten, Einstellungen, Hilfe
        {QStringLiteral("Fenster"), command(Action::CloseWindow)},
        {QStringLiteral("DruckPageSetup"), command(Action::PageSetup)},
        {QStringLiteral("BildschSpeichern"), command(Action::SaveSnapshot)},
        {QStringLiteral("BildschDruck"), command(Action::PrintSnapshot)},
        {QStringLiteral("UpdateSuche"), command(Action::ToggleUpdateCheck)},
        {QStringLiteral("HilfeAnleitung"), command(Action::Manual)},
        {QStringLiteral("HilfenachUpdatesuchen"), command(Action::UpdateCheck)},
        {QStringLiteral("Neues"), command(Action::ChangeNotes)},
        {QStringLiteral("HilfeKalender"), command(Action::Calendar)},
    };
    return t;
}

}  // namespace

// Returns null for a name that is not in the table, so the result has to be tested before use. The
// pointer belongs to the table and stays valid until the program ends.
const ItemAction* actionFor(const QString& item) {
    const auto it = table().constFind(item);
    return it == table().constEnd() ? nullptr : &*it;
}

// The two steps that can fail come first. When either returns false, the side and the kind flags
// have not been touched here, and the caller must drop the action.
bool prepare(const ItemAction& a) {
    // The working windows of the old year group close first and may refuse: then nothing acts
    // on the old year group.
    if (a.clearYearGroup && !globalsModule::setYearGroup(QString())) return false;
    if (a.reloadPrepRooms && !globalsModule::LeseRaeume(QStringLiteral("v"))) return false;
    // For example, mndlSetzen makes the flag true and SchrSetzen makes it false, while Kopplung
    // leaves it alone.
    if (a.mndl != Side::Keep) g.mndl = a.mndl == Side::Oral;
    // Each case other than Keep sets all three flags in one call, with exactly one true, so no
    // earlier kind stays switched on beside the new one.
    switch (a.flags) {
        case KindFlags::Keep:
            break;
        case KindFlags::Abi:
            globalsModule::setKindFlags(true, false, false);
            break;
        case KindFlags::SEKI:
            globalsModule::setKindFlags(false, true, false);
            break;
        case KindFlags::PL:
            globalsModule::setKindFlags(false, false, true);
            break;
    }
    return true;
}

bool checkSupervisionTimes() {
    // Position 0 does not count as an entered time: a list of one element gives 1 - 1 = 0 and
    // leads to the message, a list of two gives 1 and passes.
    if (g.ZeitenA.size() - 1 > 0) return true;
    Dialogs::message(
        QStringLiteral("Bitte die Zeiten für die Aufsichten bei den Abiturdaten eintragen."));
    return false;
}

// The menu text itself holds the state that is read here; g.updatesuchen is only written. Text and
// flag are therefore changed together, and Prefspeichern runs last, when both have their new
// values.
void toggleUpdateCheck() {
    const QString text = globalsModule::menuText(QStringLiteral("UpdateSuche"));
    // "Beim Start" is exactly ten characters long, so "Beim Start nach Update suchen" counts as on
    // and the choice switches it off. The text then reads "keine Updatesuche", whose first ten
    // characters differ, so the next choice switches it on again. Rewording the menu text must
    // keep this beginning.
    const bool wasOn =
        text.left(10).compare(QStringLiteral("Beim Start"), Qt::CaseInsensitive) == 0;
    g.updatesuchen = !wasOn;
    globalsModule::setMenuText(QStringLiteral("UpdateSuche"),
                               wasOn ? QStringLiteral("keine Updatesuche")
                                     : QStringLiteral("Beim Start nach Update suchen"));
    globalsModule::Prefspeichern();
}

// A relative file name is looked up in the program folder.
void openManual(const QString& fileName) {
    const QString path = QDir(globalsModule::programFolder()).filePath(fileName);
    // isFile is also false for a folder of that name, so only an existing file gets past the
    // message.
    if (!QFileInfo(path).isFile()) {
        Dialogs::message(QStringLiteral("Die Bedienungsanleitung (") + fileName +
                         QStringLiteral(") konnte nicht gefunden werden."));
        return;
    }
    // fromLocalFile builds a proper file URL from the path, so blanks or umlauts in the folder
    // name do not break it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace menus
