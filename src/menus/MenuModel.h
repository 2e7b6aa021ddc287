#pragma once

// The menu bar as data: the seven menus with their items, names, texts, shortcuts and
// pictures in display order; which items follow the current year group's kind; and the
// entries of the font, font-size and line-width submenus. The windows build their bars from
// this (menus/ui/MenuBar1).

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace menus {

enum class ItemKind {
    Command,       // an item with an action of the program
    Separator,     // text "-"
    SubmenuHead,   // opens the entries of its family
    Quit,          // ends the program
    StandardEdit,  // undo, cut, copy, paste, clear, select all on the focused text control
};

struct MenuItem {
    QString name;
    QString text;  // as built; some texts are set later (shownText)
    ItemKind kind = ItemKind::Command;
    QKeySequence shortcut;
    QString picture;  // name of the picture (Pictures::<name>), empty for none
    QString family;   // for a submenu head: the item name its entries bear
};

struct Menu {
    QString name;
    QString text;
    QList<MenuItem> items;
};

// The seven menus in bar order.
const QList<Menu>& menuBar();
// The item of that name in any menu; nullptr for a menu, a submenu entry or an unknown name.
const MenuItem* findItem(const QString& name);

// The text an item shows now: the text that start-up, the preferences or an action set
// (globalsModule::setMenuText), else the text it was built with.
QString shownText(const MenuItem& item);

// Whether the item is enabled only for some kinds of year group.
bool isKindDependent(const QString& name);
// Whether the item is enabled for these kind flags; items that no kind rule names always are.
bool isEnabled(const QString& name, bool abiOk, bool sekiOk, bool plOk);
// The same for the current kind flags of the shared state.
bool isEnabled(const QString& name);

// Submenu entry families: "FontsFont" (print font), "FSize" (font size), "LBreite" (line
// width). Built with one entry each ("Font", "9", "0"); start-up fills them.
QStringList submenuEntries(const QString& family);
void setSubmenuEntries(const QString& family, const QStringList& texts);
// The start-up filling: line widths, then the installed fonts in the system's order, then
// the sizes.
void fillSubmenus();
// Back to the one entry each they were built with, telling no one (the process-wide reset).
void resetSubmenus();

// The choices of the three submenus by the chosen entry's index.
void chooseFont(int index);
void chooseSize(int index);
// Also writes the preferences file.
void chooseLineWidth(int index);

class MenuSignals : public QObject {
    Q_OBJECT
  public:
    static MenuSignals& instance();
  signals:
    void entriesChanged(const QString& family);
};

}  // namespace menus
