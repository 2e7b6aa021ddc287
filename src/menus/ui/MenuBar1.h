#pragma once

// The shared menu bar. Linux has no screen-wide menu bar, so every window that carries one
// gets its own copy, built from the menu model; all copies follow the same texts, submenu
// entries and enabling rules. A choice runs the item's action for the window whose bar (or
// shortcut) was used.

#include <QHash>
#include <QList>
#include <QMenuBar>

class QAction;
class QMenu;

namespace menus {
struct MenuItem;
}

class MenuBar1 : public QMenuBar {
    Q_OBJECT
  public:
    // Builds the bar for window (its parent).
    explicit MenuBar1(QWidget* window);

    // Makes every new window carry the bar.
    static void install();

    // The item of that name; for the entry families "FontsFont", "FSize" and "LBreite" the
    // entry of that index. nullptr when there is none.
    QAction* item(const QString& name, int index = 0) const;
    // A menu or submenu head by name.
    QMenu* menuNamed(const QString& name) const;

    // Enables the kind-dependent items by the current year group's kind flags.
    void EnableMenuItems();

  private:
    void addItem(QMenu* menu, const menus::MenuItem& item);
    void fillEntries(const QString& family);
    void updateText(const QString& name);
    void updateEditItems();

    QWidget* window_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;        // menus and submenu heads
    QHash<QString, QMenu*> familyMenus_;  // entry family -> its submenu
    QHash<QString, QList<QAction*>> entries_;
};
