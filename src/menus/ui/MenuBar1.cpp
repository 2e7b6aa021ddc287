/*
 * Turns the menu model into live Qt menus for one window and keeps them in step with it. The
 * constructor creates all menus and actions, files them by name and then connects to the signals
 * for a changed year group, caption, entry list or focus. Later updates find their target through
 * those name tables, so they work only for names filed while building. A chosen item goes to
 * MenuDispatch with its name, a submenu entry with its family and index.
 */
#include "menus/ui/MenuBar1.h"

#include "menus/MenuModel.h"
#include "menus/ui/MenuDispatch.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "widgets/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>

namespace {

// A picture name missing from this table gives an empty icon without any message, so a new picture
// in the model needs an entry here too.
QIcon pictureIcon(const QString& name) {
    using Accessor = Picture* (*)();
    static const QHash<QString, Accessor> accessors = {
        {QStringLiteral("Schueler"), &Pictures::Schueler},
        {QStringLiteral("Bemerk"), &Pictures::Bemerk},
        {QStringLiteral("muendl"), &Pictures::muendl},
        {QStringLiteral("printMini"), &Pictures::printMini},
        {QStringLiteral("Frage2"), &Pictures::Frage2},
        {QStringLiteral("Kalender"), &Pictures::Kalender},
    };
    const Accessor get = accessors.value(name);
    Picture* picture = get ? get() : nullptr;
    return picture ? QIcon(QPixmap::fromImage(picture->drawn())) : QIcon();
}

// Texts outside the edit menu carry no access keys; a font name may hold an "&".
QString literal(const QString& text) {
    // Works on a copy. Qt shows a doubled ampersand as one, so "A & B" becomes "A && B" and
    // appears as written.
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

MenuBar1::MenuBar1(QWidget* window) : QMenuBar(window), window_(window) {
    setObjectName(QStringLiteral("MenuBar1"));
    for (const menus::Menu& m : menus::menuBar()) {
        const bool editMenu = m.name == QLatin1String("EditMenu");
        QMenu* menu = addMenu(editMenu ? m.text : literal(m.text));
        menu->setObjectName(m.name);
        menus_.insert(m.name, menu);
        for (const menus::MenuItem& item : m.items) addItem(menu, item);
        // Refreshes just before the menu is shown, since the kind flags or the state inside the
        // focused control can change without any of the signals connected below.
        connect(menu, &QMenu::aboutToShow, this, [this, editMenu] {
            EnableMenuItems();
            if (editMenu) updateEditItems();
        });
    }
    EnableMenuItems();
    updateEditItems();

    connect(&globalsModule::Notifier::instance(), &globalsModule::Notifier::yearGroupChanged, this,
            &MenuBar1::EnableMenuItems);
    connect(&globalsModule::Notifier::instance(), &globalsModule::Notifier::menuTextChanged, this,
            &MenuBar1::updateText);
    connect(&menus::MenuSignals::instance(), &menus::MenuSignals::entriesChanged, this,
            &MenuBar1::fillEntries);
    // A disabled edit item leaves its key to the focused control.
    connect(qApp, &QApplication::focusChanged, this, &MenuBar1::updateEditItems);
}

void MenuBar1::install() {
    // Sets a process-wide factory, so it affects only windows that ask for their bar afterwards.
    // The window becomes the bar's parent and thereby owns it.
    BaseWindow::menuBarFactory() = [](BaseWindow* window) -> QMenuBar* {
        return new MenuBar1(window);
    };
}

void MenuBar1::addItem(QMenu* menu, const menus::MenuItem& item) {
    using menus::ItemKind;
    if (item.kind == ItemKind::Separator) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(item.name);
        items_.insert(item.name, separator);
        return;
    }
    if (item.kind == ItemKind::SubmenuHead) {
        QMenu* sub = menu->addMenu(literal(menus::shownText(item)));
        sub->setObjectName(item.name);
        menus_.insert(item.name, sub);
        // Must come before fillEntries, which finds the submenu through this table and returns at
        // once when the family is not in it.
        familyMenus_.insert(item.family, sub);
        fillEntries(item.family);
        return;
    }
    const bool edit = item.kind == ItemKind::StandardEdit;
    const QString text = menus::shownText(item);
    QAction* action = menu->addAction(edit ? text : literal(text));
    action->setObjectName(item.name);
    action->setShortcut(item.shortcut);
    if (!item.picture.isEmpty()) action->setIcon(pictureIcon(item.picture));
    if (item.kind == ItemKind::Quit) action->setMenuRole(QAction::QuitRole);
    items_.insert(item.name, action);
    const QString name = item.name;
    if (edit) {
        // An edit item acts on whatever control has the focus when it is triggered; the other
        // items act for the window this bar was built for.
        connect(action, &QAction::triggered, this,
                [name] { MenuDispatch::runEdit(name, QApplication::focusWidget()); });
    } else {
        connect(action, &QAction::triggered, this,
                [this, name] { MenuDispatch::choose(name, window_); });
    }
}

void MenuBar1::fillEntries(const QString& family) {
    QMenu* sub = familyMenus_.value(family);
    if (!sub) return;
    QList<QAction*>& list = entries_[family];
    // Deleting an action also takes it out of its submenu, so the old entries vanish before the
    // new ones are added. The list must then be cleared, or it would hold dangling pointers.
    qDeleteAll(list);
    list.clear();
    const QStringList texts = menus::submenuEntries(family);
    for (int i = 0; i < texts.size(); ++i) {
        QAction* entry = sub->addAction(literal(texts[i]));
        // Entries of a family share one object name; the index in the data tells them apart.
        entry->setObjectName(family);
        entry->setData(i);
        connect(entry, &QAction::triggered, this,
                [family, i] { MenuDispatch::chooseEntry(family, i); });
        list << entry;
    }
}

QAction* MenuBar1::item(const QString& name, int index) const {
    // Families are looked up first, and only they use the index; a head or menu gives the action
    // that opens it.
    const auto family = entries_.constFind(name);
    if (family != entries_.constEnd())
        return index >= 0 && index < family->size() ? family->at(index) : nullptr;
    if (QMenu* head = menus_.value(name)) return head->menuAction();
    return items_.value(name);
}

QMenu* MenuBar1::menuNamed(const QString& name) const {
    return menus_.value(name);
}

void MenuBar1::EnableMenuItems() {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (menus::isKindDependent(it.key())) it.value()->setEnabled(menus::isEnabled(it.key()));
}

void MenuBar1::updateText(const QString& name) {
    // Caption changes for names outside the model, such as a whole menu, are ignored here.
    const menus::MenuItem* item = menus::findItem(name);
    if (!item) return;
    const QString text = literal(menus::shownText(*item));
    // Submenu heads are filed in menus_ and not in items_, so their caption is set as a menu
    // title.
    if (QMenu* head = menus_.value(name))
        head->setTitle(text);
    else if (QAction* action = items_.value(name))
        action->setText(text);
}

void MenuBar1::updateEditItems() {
    QWidget* focus = QApplication::focusWidget();
    for (const char* name :
         {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        const QString item = QString::fromLatin1(name);
        if (QAction* action = items_.value(item))
            action->setEnabled(MenuDispatch::editAvailable(item, focus));
    }
}
