/*
 * Checks the menu bar that each window gets once MenuBar1::install() has run, and the edit
 * commands that act on a text field. Every window has its own bar and actions, but all bars follow
 * one shared state: the kind flags, menu texts and submenu entries. The tests therefore change
 * that state through globalsModule, menus or a triggered action and then look at two windows.
 * Windows are built after install() and are deleted by the test before its TestProgram goes out of
 * scope.
 */
#include "menus/MenuModel.h"
#include "menus/ui/MenuBar1.h"
#include "menus/ui/MenuDispatch.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "support/TestProgram.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

using globalsModule::g;

namespace {

// Gives null when the window has some other menu bar, so the tests can check the type with a plain
// QVERIFY.
MenuBar1* barOf(QMainWindow* w) {
    return qobject_cast<MenuBar1*>(w->menuBar());
}

// Lists the actions in menu order and writes "-" for a separator, so one comparison covers texts,
// order and grouping.
QStringList visibleTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

}  // namespace

class TestMenuBar : public QObject {
    Q_OBJECT
  private slots:
    void everyWindowCarriesTheBar();
    void enablingFollowsTheYearGroup();
    void textsAndEntriesReachEveryBar();
    void editCommandsOnTheFocusedField();
};

void TestMenuBar::everyWindowCarriesTheBar() {
    TestProgram program;
    MenuBar1::install();
    auto* window = new BaseWindow();
    MenuBar1* bar = barOf(window);
    QVERIFY(bar);

    QStringList titles;
    QList<int> counts;
    for (QAction* a : bar->actions()) {
        titles << a->text();
        // Separators and submenus count as well: the help menu has four items and one separator,
        // hence 5.
        counts << int(a->menu()->actions().size());
    }
    QCOMPARE(titles, (QStringList{"Dateien", "Abitur", "Prüfungen SEK I", "Präsentationsleistungen",
                                  "&Bearbeiten", "Einstellungen ...", "Hilfe"}));
    QCOMPARE(counts, (QList<int>{12, 22, 22, 15, 9, 9, 5}));
    QCOMPARE(visibleTexts(bar->menuNamed("HilfeMenu")),
             (QStringList{"Bedienungsanleitung", "nach Update suchen", "Neues vom Programm", "-",
                          "Jahreskalender"}));
    QCOMPARE(bar->item("FileQuit")->shortcut(), QKeySequence("Ctrl+Q"));
    QCOMPARE(bar->item("EditClear")->text(), QStringLiteral("&Löschen"));
    // An entry sits in its submenu, not in "Einstellungen ..." itself.
    QCOMPARE(bar->item("FSize", 0)->text(), QStringLiteral("9"));
    QVERIFY(bar->menuNamed("FontGroesse")->actions().contains(bar->item("FSize", 0)));
    QVERIFY(!bar->menuNamed("Schrift")->actions().contains(bar->item("FSize", 0)));

    // A second window gets a bar of its own: shortcuts act in the window in front.
    auto* second = new BaseWindow();
    QVERIFY(barOf(second) && barOf(second) != bar);
    delete second;
    delete window;
}

// The first checks run with no kind set: Abidaten depends on one and is off, while JahrgLaden must
// stay usable to load a year group.
void TestMenuBar::enablingFollowsTheYearGroup() {
    TestProgram program;
    MenuBar1::install();
    auto* first = new BaseWindow();
    auto* second = new BaseWindow();
    QVERIFY(!barOf(first)->item("Abidaten")->isEnabled());
    QVERIFY(barOf(first)->item("JahrgLaden")->isEnabled());

    // Both windows already exist, so this shows that the setter updates open bars and not just new
    // ones.
    QVERIFY(globalsModule::setYearGroup("Abi26", true, false, false));
    for (BaseWindow* w : {first, second}) {
        QVERIFY(barOf(w)->item("Abidaten")->isEnabled());
        QVERIFY(barOf(w)->item("Lehrereinsatz")->isEnabled());
        QVERIFY(!barOf(w)->item("SEKIDaten")->isEnabled());
        QVERIFY(!barOf(w)->item("PLDrucken")->isEnabled());
    }

    // Clearing the year group keeps the kind's items.
    QVERIFY(globalsModule::setYearGroup(QString()));
    QVERIFY(barOf(first)->item("DatenPruef")->isEnabled());

    // Flags written without the setter are applied when a menu opens.
    g.AbiOk = false;
    g.PLOk = true;
    // Emitting the signal by hand has the effect of opening the menu without showing a popup.
    // Opening one menu refreshes items in the others too, as the checks below look outside
    // "Dateien".
    emit barOf(first)->menuNamed("Dateien")->aboutToShow();
    QVERIFY(!barOf(first)->item("Abidaten")->isEnabled());
    QVERIFY(barOf(first)->item("PLDrucken")->isEnabled());
    QVERIFY(barOf(first)->item("mLhrSperren0")->isEnabled());
    // With PLOk as the sole flag, mLhrSperren0 is on and mLhrSperren off.
    QVERIFY(!barOf(first)->item("mLhrSperren")->isEnabled());
    delete first;
    delete second;
}

void TestMenuBar::textsAndEntriesReachEveryBar() {
    TestProgram program;
    MenuBar1::install();
    auto* first = new BaseWindow();
    // The text starts empty and is filled in while the program runs.
    QVERIFY(barOf(first)->item("UpdateSuche")->text().isEmpty());
    globalsModule::setMenuText("UpdateSuche", "keine Updatesuche");
    globalsModule::setMenuText("DruckPageSetup", "DIN A4, quer");
    QCOMPARE(barOf(first)->item("UpdateSuche")->text(), QStringLiteral("keine Updatesuche"));
    QCOMPARE(barOf(first)->item("DruckPageSetup")->text(), QStringLiteral("DIN A4, quer"));

    // Called between the two windows on purpose: the first must rebuild its submenus, the second
    // must build them from the filled lists.
    menus::fillSubmenus();
    auto* second = new BaseWindow();
    for (BaseWindow* w : {first, second}) {
        QCOMPARE(visibleTexts(barOf(w)->menuNamed("FontGroesse")),
                 (QStringList{"9", "10", "11", "12", "14", "24"}));
        QCOMPARE(visibleTexts(barOf(w)->menuNamed("Linienbreite")), (QStringList{"0", "1"}));
        QCOMPARE(barOf(w)->menuNamed("SchriftFonts")->actions().size(),
                 menus::submenuEntries("FontsFont").size());
    }

    // A choice in one window's submenu shows in every window's head.
    barOf(second)->item("FSize", 3)->trigger();
    QCOMPARE(g.FontSize, 12);
    QCOMPARE(barOf(first)->menuNamed("FontGroesse")->title(), QStringLiteral("Größe 12"));
    QCOMPARE(barOf(second)->menuNamed("FontGroesse")->title(), QStringLiteral("Größe 12"));

    // A font name with "&" shows it as a character, not as an access key.
    globalsModule::setMenuText("SchriftFonts", "A&B Sans");
    QCOMPARE(barOf(first)->menuNamed("SchriftFonts")->title(), QStringLiteral("A&&B Sans"));
    delete first;
    delete second;
}

// Commands are given the field directly, so the test does not depend on which widget has the
// keyboard focus.
void TestMenuBar::editCommandsOnTheFocusedField() {
    TestProgram program;
    MenuBar1::install();
    QLineEdit field;
    field.setText("Raum 12");
    field.setSelection(0, 4);
    QVERIFY(MenuDispatch::editAvailable("EditCopy", &field));
    // setText clears the undo history of a QLineEdit, so there is nothing to undo until EditClear
    // has changed the text.
    QVERIFY(!MenuDispatch::editAvailable("EditUndo", &field));
    MenuDispatch::runEdit("EditCopy", &field);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Raum"));
    // Removes the selected "Raum" and leaves the rest, including the leading space.
    MenuDispatch::runEdit("EditClear", &field);
    QCOMPARE(field.text(), QStringLiteral(" 12"));
    QVERIFY(MenuDispatch::editAvailable("EditUndo", &field));
    MenuDispatch::runEdit("EditUndo", &field);
    QCOMPARE(field.text(), QStringLiteral("Raum 12"));

    // The clipboard still holds "Raum", so paste is refused here because the field is read-only
    // and not for lack of text. Copying changes nothing and stays available.
    field.setReadOnly(true);
    field.selectAll();
    QVERIFY(!MenuDispatch::editAvailable("EditCut", &field));
    QVERIFY(!MenuDispatch::editAvailable("EditPaste", &field));
    QVERIFY(MenuDispatch::editAvailable("EditCopy", &field));

    QPlainTextEdit area;
    area.setPlainText("Zeile");
    // Cutting needs a selection, and setPlainText leaves none.
    QVERIFY(!MenuDispatch::editAvailable("EditCut", &area));
    MenuDispatch::runEdit("EditSelectAll", &area);
    QCOMPARE(area.textCursor().selectedText(), QStringLiteral("Zeile"));
    MenuDispatch::runEdit("EditCut", &area);
    QCOMPARE(area.toPlainText(), QString());
    // Puts back what the cut placed on the clipboard, which proves that the cut did more than
    // delete.
    MenuDispatch::runEdit("EditPaste", &area);
    QCOMPARE(area.toPlainText(), QStringLiteral("Zeile"));

    // Nothing for a control that is no text control.
    QWidget other;
    QVERIFY(!MenuDispatch::editAvailable("EditCopy", &other));
    QVERIFY(!MenuDispatch::editAvailable("EditSelectAll", nullptr));
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
