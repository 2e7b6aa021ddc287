/*
 * Builds the bar description once and hands the same read-only copy to every caller, while submenu
 * entries, current captions and kind flags are kept apart and may change at run time. The enabling
 * rules are derived from the finished bar on first use, so the bar must not depend on them. A
 * submenu choice goes by index: the entry's text is looked up, stored in the shared state and
 * passed on as the caption of the submenu head. New entries are stored first and then announced
 * through MenuSignals, which is how existing bars learn to rebuild their submenus. Item names tie
 * these parts together and must stay unique across all menus.
 */
#include "menus/MenuModel.h"

#include "shell/Prefs.h"
#include "shell/globalsModule.h"

#include <QFontDatabase>
#include <QHash>
#include <functional>

using globalsModule::g;

namespace menus {

namespace {

// Names and pictures pass through fromLatin1, so keep them plain ASCII; captions arrive as
// finished QStrings because many hold umlauts. The shortcut stays empty here, and a caller that
// needs one sets it on the returned item.
MenuItem command(const char* name, const QString& text, const char* picture = "") {
    return {QString::fromLatin1(name),    text, ItemKind::Command, {},
            QString::fromLatin1(picture), {}};
}

// Separators share the text "-", so only the name tells them apart; MenuBar1 files their actions
// under it.
MenuItem separator(const char* name) {
    return {QString::fromLatin1(name), QStringLiteral("-"), ItemKind::Separator, {}, {}, {}};
}

// An edit item runs no action of the program: MenuBar1 hands its name and the focused widget to
// MenuDispatch. A further item of this kind must also be added to the name list in
// MenuBar1::updateEditItems, or its enabled state is not kept up to date.
MenuItem edit(const char* name, const QString& text, const char* keys) {
    return {QString::fromLatin1(name),
            text,
            ItemKind::StandardEdit,
            QKeySequence(QString::fromLatin1(keys)),
            {},
            {}};
}

// A head has two keys: its own name finds the submenu and its caption, the family finds the
// entries. "SchriftFonts" is the head whose entries are stored and chosen under "FontsFont".
MenuItem head(const char* name, const QString& text, const char* family) {
    return {QString::fromLatin1(name),  text, ItemKind::SubmenuHead, {}, {},
            QString::fromLatin1(family)};
}

// The order of the append calls and of the items within them is the display order. In the three
// exam menus the position also decides about enabling, since rules() exempts the item at index 0.
QList<Menu> buildBar() {
    QList<Menu> bar;

    // Built as an ordinary command and then given the Quit kind, from which MenuBar1 derives the
    // platform's quit role.
    MenuItem quit = command("FileQuit", QStringLiteral("Beenden"));
    quit.kind = ItemKind::Quit;
    quit.shortcut = QKeySequence(QStringLiteral("Ctrl+Q"));
    // Of these items only mLhrSperren, mLhrSperren0 and Lehrereinsatz have a rule, each entered
    // singly in rules(); the rest stay enabled for every kind of year group.
    bar.append(
        {QStringLiteral("Dateien"),
         QStringLiteral("Dateien"),
         {
             command("Start", QStringLiteral("Startfenster")),
             separator("UntitledSeparator310000"),
             command("Lehrerdat", QStringLiteral("Lehrer")),
             command("Faecher", QStringLiteral("Fächer")),
             command("Raum", QStringLiteral("Räume / Aufsichtsbereiche")),
             separator("UntitledSeparator31000"),
             command("mLhrSperren", QStringLiteral("Lehrer sperren (schriftliche Prüfungen)")),
             command("mLhrSperren0", QStringLiteral("Lehrer sperren (mündliche Prüfungen)")),
             command("Lehrereinsatz", QStringLiteral("Lehrereinsatz")),
             separator("UntitledSeparator3100"),
             command("AppleAboutVeltrano", QStringLiteral("Über \"Quintara\"")),
             quit,
         }});

    // JahrgLaden must stay first: it gets no rule and so remains usable while AbiOk is false. The
    // caption "Aufsichten zusätzliche Bereiche" occurs twice in this menu, as SchrAufsicht1 and
    // SchrAufsicht10, so items can be told apart only by name.
    bar.append(
        {QStringLiteral("FileMenuAbi"),
         QStringLiteral("Abitur"),
         {
             command("JahrgLaden", QStringLiteral("Abiturdatei einrichten / Schüler")),
             command("Abidaten", QStringLiteral("Tage, Zeiten, Räume")),
             separator("UntitledSeparator6"),
             command("Pruefungen", QStringLiteral("Schüler - Prüfungen"), "Schueler"),
             separator("UntitledSeparator3"),
             command("Abi_sPruefung", QStringLiteral("schriftliche Prüfungen"), "Bemerk"),
             command("Kurslisten", QStringLiteral("Kurse/Schüler")),
             command("SchrSetzen", QStringLiteral("Kurse setzen")),
             command("SchrAufsicht", QStringLiteral("Aufsichten Prüfungsräume")),
             command("SchrAufsicht1", QStringLiteral("Aufsichten zusätzliche Bereiche")),
             command("schrDruck", QStringLiteral("Drucken schriftliches Abitur"), "printMini"),
             separator("UntitledSeparator310"),
             command("Abi_mPruefung", QStringLiteral("mündliche Prüfungen"), "muendl"),
             command("Kopplung", QStringLiteral("Raumkopplungen")),
             command("mAbiturGruppen", QStringLiteral("Prüfungsfolgen, Prüfungsgruppen")),
             command("mndlAusschuss", QStringLiteral("Prüfungsausschüsse")),
             command("mndlAufsicht", QStringLiteral("Aufsichten Vorbereitungsräume")),
             command("SchrAufsicht10", QStringLiteral("Aufsichten zusätzliche Bereiche")),
             command("mndlSetzen", QStringLiteral("Prüfungen setzen")),
             command("mndlDruck", QStringLiteral("Drucken mündliches Abitur"), "printMini"),
             separator("UntitledSeparator700"),
             command("DatenPruef", QStringLiteral("Prüfungsdaten prüfen")),
         }});

    // Many captions match those of the Abitur menu, but the names differ, such as Kopplung and
    // Kopplung0. MenuBar1 keeps the actions of all menus in one table by name, where a repeated
    // name would replace the earlier action.
    bar.append(
        {QStringLiteral("FileMenuSEKI"),
         QStringLiteral("Prüfungen SEK I"),
         {
             command("JahrgLaden0", QStringLiteral("Prüfungsdatei einrichten / Schüler")),
             command("SEKIDaten", QStringLiteral("Tage, Zeiten, Räume")),
             separator("UntitledSeparator60"),
             command("Pruefungen0", QStringLiteral("Schüler - Prüfungen"), "Schueler"),
             separator("UntitledSeparator32"),
             command("S_Pruefungen", QStringLiteral("schriftliche Prüfungen"), "Bemerk"),
             command("Kurslisten1", QStringLiteral("Kurse / Schüler")),
             command("SchrSetzen0", QStringLiteral("Kurse setzen")),
             command("SchrAufsicht0", QStringLiteral("Aufsichten Prüfungsräume")),
             command("SchrAufsichtz", QStringLiteral("Aufsichten zusätzliche Bereiche")),
             command("schrDruck0", QStringLiteral("Drucken (schriftliche Prüfungen)"), "printMini"),
             separator("UntitledSeparator3101"),
             command("M_Pruefung", QStringLiteral("mündliche Prüfungen"), "muendl"),
             command("Kopplung0", QStringLiteral("Raumkopplungen")),
             command("mSEKIGruppen", QStringLiteral("Prüfungsfolgen, Prüfungsgruppen")),
             command("mndlAusschuss0", QStringLiteral("Prüfungsausschüsse")),
             command("mndlAufsicht0", QStringLiteral("Aufsichten Vorbereitungsräume")),
             command("mndlAufsichtz", QStringLiteral("Aufsichten zusätzliche Bereiche")),
             command("mndlSetzen0", QStringLiteral("Prüfungen setzen")),
             command("mndlDruck0", QStringLiteral("Drucken (mündliche Prüfungen)"), "printMini"),
             separator("UntitledSeparator7000"),
             command("DatenPruef0", QStringLiteral("Prüfungsdaten prüfen")),
         }});

    // The menu name is compared letter for letter in rules(). If the spelling changed in one place
    // only, no rule would be entered and these items would stay enabled for every kind.
    bar.append({QStringLiteral("PrsentationsleistungenMenu"),
                QStringLiteral("Präsentationsleistungen"),
                {
                    command("PLEinrichten", QStringLiteral("Datei einrichten / Schüler")),
                    separator("UntitledSeparator"),
                    command("PLDaten", QStringLiteral("Tage, Zeiten, Räume")),
                    separator("UntitledSeparator4"),
                    command("PLPruefungen", QStringLiteral("Schüler - Prüfungen"), "Schueler"),
                    separator("UntitledSeparator9"),
                    command("PLPruefung", QStringLiteral("Prüfungen"), "muendl"),
                    command("PLGruppen", QStringLiteral("Prüfungsfolgen")),
                    command("PLAusschuss", QStringLiteral("Prüfungsausschüsse")),
                    command("PLAufsicht", QStringLiteral("Aufsichten")),
                    command("PLRaumkopplungen", QStringLiteral("Raumkopplungen")),
                    separator("UntitledSeparator12"),
                    command("PLPrSetzen", QStringLiteral("Prüfungen setzen")),
                    separator("UntitledSeparator13"),
                    command("PLDrucken", QStringLiteral("Drucken"), "printMini"),
                }});

    MenuItem closeWindow = command("Fenster", QStringLiteral("Fenster schließen"));
    closeWindow.shortcut = QKeySequence(QStringLiteral("Ctrl+W"));
    // The ampersands mark access keys. MenuBar1 recognises this menu by the name "EditMenu" and
    // leaves its title and edit items unescaped; elsewhere an ampersand is shown as a character.
    bar.append({QStringLiteral("EditMenu"),
                QStringLiteral("&Bearbeiten"),
                {
                    edit("EditUndo", QStringLiteral("&Widerrufen"), "Ctrl+Z"),
                    separator("UntitledMenu1"),
                    edit("EditCut", QStringLiteral("&Ausschneiden"), "Ctrl+X"),
                    edit("EditCopy", QStringLiteral("&Kopieren"), "Ctrl+C"),
                    edit("EditPaste", QStringLiteral("&Einfügen"), "Ctrl+V"),
                    edit("EditClear", QStringLiteral("&Löschen"), ""),
                    separator("UntitledMenu0"),
                    edit("EditSelectAll", QStringLiteral("&Alles auswählen"), "Ctrl+A"),
                    closeWindow,
                }});

    // The names of the three heads are used again by chooseFont, chooseSize and chooseLineWidth to
    // change the captions, so they must be renamed together.
    bar.append({QStringLiteral("Schrift"),
                QStringLiteral("Einstellungen ..."),
                {
                    head("SchriftFonts", QStringLiteral("Fonts"), "FontsFont"),
                    head("FontGroesse", QStringLiteral("Fontgröße"), "FSize"),
                    head("Linienbreite", QStringLiteral("Linienbreite"), "LBreite"),
                    command("DruckPageSetup", QStringLiteral("Drucker einstellen")),
                    separator("UntitledSeparator5"),
                    command("BildschSpeichern", QStringLiteral("Fenster speichern")),
                    command("BildschDruck", QStringLiteral("Fenster drucken")),
                    separator("UntitledSeparator2"),
                    command("UpdateSuche", QString()),
                }});

    bar.append({QStringLiteral("HilfeMenu"),
                QStringLiteral("Hilfe"),
                {
                    command("HilfeAnleitung", QStringLiteral("Bedienungsanleitung"), "Frage2"),
                    command("HilfenachUpdatesuchen", QStringLiteral("nach Update suchen")),
                    command("Neues", QStringLiteral("Neues vom Programm")),
                    separator("UntitledSeparator10"),
                    command("HilfeKalender", QStringLiteral("Jahreskalender"), "Kalender"),
                }});
    return bar;
}

// Item -> the flags that enable it.
const QHash<QString, std::function<bool(bool, bool, bool)>>& rules() {
    // Filled on the first call, which also builds the bar through menuBar(). buildBar() must
    // therefore not ask for rules: that would re-enter an unfinished static initialisation, which
    // C++ leaves undefined.
    static const QHash<QString, std::function<bool(bool, bool, bool)>> table = [] {
        QHash<QString, std::function<bool(bool, bool, bool)>> t;
        const auto abi = [](bool a, bool, bool) { return a; };
        const auto seki = [](bool, bool s, bool) { return s; };
        const auto pl = [](bool, bool, bool p) { return p; };
        // The two items differ only for a year group with plOk alone: with the flags false, false,
        // true this rule gives false and the next one true.
        t.insert(QStringLiteral("mLhrSperren"), [](bool a, bool s, bool) { return a || s; });
        t.insert(QStringLiteral("mLhrSperren0"),
                 [](bool a, bool s, bool p) { return a || s || p; });
        t.insert(QStringLiteral("Lehrereinsatz"), abi);
        // Every item of an exam menu but its first follows the menu's kind.
        const QList<std::pair<QString, std::function<bool(bool, bool, bool)>>> menus = {
            {QStringLiteral("FileMenuAbi"), abi},
            {QStringLiteral("FileMenuSEKI"), seki},
            {QStringLiteral("PrsentationsleistungenMenu"), pl},
        };
        for (const auto& [menuName, rule] : menus) {
            for (const Menu& m : menuBar()) {
                if (m.name != menuName) continue;
                // Starting at 1 leaves the set-up item without a rule, so a file can be set up
                // before its kind flag is true. A new item placed before it would take over the
                // exemption. Separators are skipped and so do not count as kind-dependent.
                for (qsizetype i = 1; i < m.items.size(); ++i)
                    if (m.items[i].kind != ItemKind::Separator) t.insert(m.items[i].name, rule);
            }
        }
        return t;
    }();
    return table;
}

// Returns a fresh table on each call, so the reset gets the built state whatever was changed in
// the live table since.
QHash<QString, QStringList> builtEntries() {
    return {
        {QStringLiteral("FontsFont"), {QStringLiteral("Font")}},
        {QStringLiteral("FSize"), {QStringLiteral("9")}},
        {QStringLiteral("LBreite"), {QStringLiteral("0")}},
    };
}

// Unlike the bar, this table is handed out for writing; setSubmenuEntries and resetSubmenus change
// it in place.
QHash<QString, QStringList>& entries() {
    static QHash<QString, QStringList> table = builtEntries();
    return table;
}

// Guards the choice functions against an index that no longer fits, for instance 3 from a filled
// font list after resetSubmenus has cut the family back to one entry. On false, text is left
// untouched and the caller changes nothing.
[[nodiscard]] bool entryText(const QString& family, int index, QString& text) {
    const QStringList list = submenuEntries(family);
    if (index < 0 || index >= list.size()) return false;
    text = list.at(index);
    return true;
}

}  // namespace

// The list is never altered after it is built, so references and pointers into it stay valid while
// the program runs.
const QList<Menu>& menuBar() {
    static const QList<Menu> bar = buildBar();
    return bar;
}

// Returns a pointer into the static bar, which the caller must not delete. The first match in bar
// order wins.
const MenuItem* findItem(const QString& name) {
    for (const Menu& m : menuBar())
        for (const MenuItem& item : m.items)
            if (item.name == name) return &item;
    return nullptr;
}

// The stored caption is looked up by item name and wins over the built one; the model item itself
// stays as it was.
QString shownText(const MenuItem& item) {
    const auto it = g.menuTexts.constFind(item.name);
    return it != g.menuTexts.constEnd() ? *it : item.text;
}

// MenuBar1 asks this before it touches an item's enabled state, so that items without a rule, such
// as the edit items, keep the state set elsewhere.
bool isKindDependent(const QString& name) {
    return rules().contains(name);
}

bool isEnabled(const QString& name, bool abiOk, bool sekiOk, bool plOk) {
    const auto it = rules().constFind(name);
    // The comparison with constEnd() must come first: it answers true for an item without a rule
    // and keeps the end iterator from being dereferenced.
    return it == rules().constEnd() || (*it)(abiOk, sekiOk, plOk);
}

bool isEnabled(const QString& name) {
    return isEnabled(name, g.AbiOk, g.SEKIOk, g.PLOk);
}

// An unknown family gives an empty list and adds no key. The caller gets its own copy, which later
// changes to the table do not affect.
QStringList submenuEntries(const QString& family) {
    return entries().value(family);
}

// Replaces the whole list of the family. The entries must be stored before the signal goes out,
// because MenuBar1::fillEntries reads them back through submenuEntries.
void setSubmenuEntries(const QString& family, const QStringList& texts) {
    entries().insert(family, texts);
    emit MenuSignals::instance().entriesChanged(family);
}

// As no signal goes out, bars that already exist go on showing their old entries; a bar built
// afterwards shows the single ones.
void resetSubmenus() {
    entries() = builtEntries();
}

// Each of the three calls sends its own signal, so an open bar rebuilds one submenu at a time. The
// font query needs a running GUI application.
void fillSubmenus() {
    setSubmenuEntries(QStringLiteral("LBreite"), {QStringLiteral("0"), QStringLiteral("1")});
    QStringList fonts = QFontDatabase::families();
    // Keeps the font submenu from being empty on a system that reports no font families.
    if (fonts.isEmpty()) fonts << QStringLiteral("Font");
    setSubmenuEntries(QStringLiteral("FontsFont"), fonts);
    setSubmenuEntries(QStringLiteral("FSize"),
                      {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                       QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("24")});
}

// Sets the font for the shared state and shows its name as the caption of the submenu head. Unlike
// chooseLineWidth, it does not write the preferences itself.
void chooseFont(int index) {
    QString text;
    if (!entryText(QStringLiteral("FontsFont"), index, text)) return;
    g.FontName = text;
    globalsModule::setMenuText(QStringLiteral("SchriftFonts"), g.FontName);
}

// The index counts positions, not sizes: after fillSubmenus, index 4 stands for "14" and the head
// then reads "Größe 14".
void chooseSize(int index) {
    QString text;
    if (!entryText(QStringLiteral("FSize"), index, text)) return;
    g.FontSize = globalsModule::leadingWholeNumber(text);
    globalsModule::setMenuText(QStringLiteral("FontGroesse"), QStringLiteral("Größe ") + text);
}

void chooseLineWidth(int index) {
    QString text;
    if (!entryText(QStringLiteral("LBreite"), index, text)) return;
    g.PenW = globalsModule::leadingWholeNumber(text);
    // The caption is made from the stored number rather than from the entry's text, so it shows
    // the width actually in use.
    globalsModule::setMenuText(QStringLiteral("Linienbreite"),
                               QStringLiteral("Linienbreite ") + QString::number(g.PenW));
    // Comes last, so that the new width is already in the shared state when the preferences are
    // written.
    globalsModule::Prefspeichern();
}

// One sender for the whole process, created on first use, so every bar can connect without being
// known to the model. The variable ends in an underscore because "signals" is a Qt macro.
MenuSignals& MenuSignals::instance() {
    static MenuSignals signals_;
    return signals_;
}

}  // namespace menus
