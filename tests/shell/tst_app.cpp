/*
 * Checks the App object that main builds: the German texts, German numbers and millimetres it
 * brings although the process runs under an English locale, and the reset of process-wide state.
 * main sets the locale before it constructs App, and the tests share that one App. The reset test
 * first puts openers, handlers, a window, caches, a half-drawn document and globals out of their
 * starting state, calls the reset once, then looks at what is left. It ends by dragging, changing
 * the year group and printing again, so a reset that leaves these unusable fails too.
 */
#include "menus/MenuModel.h"
#include "menus/ui/MenuDispatch.h"
#include "scheduling/DatumZeit.h"
#include "shell/Drucken.h"
#include "shell/PageSetup.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/QtDialogs.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/Pictures.h"
#include "widgets/ui/RowDrag.h"
#include "yeargroups/StudentStore.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;

namespace {

// A window that refuses every close, as one with an unanswered save question does.
class RefusingWindow : public BaseWindow {
  protected:
    bool CancelClose() override { return true; }
};

}  // namespace

class TestApp : public QObject {
    Q_OBJECT
  private slots:
    void qtTextsAreGerman();
    void germanNumbersAndMillimetres();
    void resetPutsEverythingProcessWideBack();
};

void TestApp::qtTextsAreGerman() {
    // With a German system the texts below would be German without App's help and prove nothing.
    QVERIFY(QLocale::system().language() != QLocale::German);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    // An action's text may carry its shortcut after a tab, as "&Undo\tCtrl+Z"; the part before the
    // tab is compared, with its ampersand.
    for (QAction* a : menu->actions()) texts << a->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("Alles auswählen")), qPrintable(texts.join('|')));
}

// Whatever the machine's language: German numbers, and Qt's page set-up in millimetres.
void TestApp::germanNumbersAndMillimetres() {
    // The system must measure in inches, or the millimetres found below could come from it.
    QCOMPARE(QLocale::system().measurementSystem(), QLocale::ImperialSystem);
    QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    // As the program's page set-up shows it: with the stored page, kept in points.
    QPrinter printer(QPrinter::HighResolution);
    // In points, 72 to the inch: 595 / 72 * 25.4 gives 209.9, the 210 mm width of A4.
    printer.setPageLayout(PageSetup::fromString(QStringLiteral(
        "Paper=A4;Width=595;Height=842;Orientation=Portrait;MarginLeft=28;MarginTop=28;"
        "MarginRight=28;MarginBottom=28")));
    QPageSetupDialog setup(&printer);
    // The name belongs to Qt's own dialog; a Qt that names the box otherwise gives null here.
    auto* units = setup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    QVERIFY(units);
    QCOMPARE(units->currentData().value<QPageLayout::Unit>(), QPageLayout::Millimeter);
}

// State the reset has to cover is changed above the call and checked below it; a value left at its
// default above would pass without any reset.
void TestApp::resetPutsEverythingProcessWideBack() {
    TestProgram program;
    windows::openers().clear();
    // The one opener left, so the reset must both bring back its own and drop this one.
    windows::openers().insert(QStringLiteral("Test"), [] {});
    MenuDispatch::services().checkVersion = [] {};
    QtDialogs::previewHandler() = [] {};
    QtDialogs::datePickerHandler() = [](const QDate&) { return qint64(1); };
    yeargroups::today() = [] { return QDate(2000, 1, 1); };
    int notified = 0;
    // Connected without a context object, so leaving this function's other objects alone does not
    // end it: the reset must, or the change to Abi27 below would count.
    QObject::connect(&globalsModule::Notifier::instance(),
                     &globalsModule::Notifier::yearGroupChanged, [&notified] { ++notified; });
    QPointer<BaseWindow> window = windows::get<RefusingWindow>();
    QVERIFY(window);
    bool guardAsked = false;
    globalsModule::setYearGroupGuard([&guardAsked](const QString&) {
        guardAsked = true;
        return false;
    });
    // A picture loaded, then gone from the disk: only a reloaded cache misses it.
    QVERIFY(Pictures::rose());
    QVERIFY(QDir(program.path(QStringLiteral("resources"))).removeRecursively());
    QVERIFY(Pictures::rose());
    // A document broken off in the middle of its first page.
    Drucken::print.factor = 2.0;
    QPainter* gr = nullptr;
    Drucken::SeiteEinrichten(gr, 595, 842);
    QVERIFY(gr && gr->isActive());
    g.Jhrg = QStringLiteral("Abi26");
    auto* dialogs = new ScriptedDialogs;
    DatumZeit::Feiertage(2025);
    menus::fillSubmenus();
    BaseWindow::menuBarFactory() = [](BaseWindow*) { return new QMenuBar; };
    // A list that stays while everything else goes: its earlier drag must not read as ours.
    QTreeWidget list;
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("7")}));
    RowDrag::makeSource(&list);
    const std::unique_ptr<QMimeData> drag(RowDrag::pack(&list, {QStringLiteral("7")}));
    // Readable now, so the refusal after the reset is the reset's doing.
    QVERIFY(RowDrag::readDrag(drag.get()));

    App::resetProcessState();

    QVERIFY(!window);  // deleted although it refuses to close
    QVERIFY(windows::openWindows().isEmpty());
    QVERIFY(windows::openers().contains(QStringLiteral("Startfenster")));
    QVERIFY(!windows::openers().contains(QStringLiteral("Test")));
    QVERIFY(!MenuDispatch::services().checkVersion);
    QVERIFY(!QtDialogs::previewHandler());
    QVERIFY(!QtDialogs::datePickerHandler());
    QCOMPARE(yeargroups::today()(), QDate::currentDate());
    QCOMPARE(Pictures::rose(), nullptr);
    // The painter is ended but not deleted: gr is still used here.
    QVERIFY(!gr->isActive());
    QCOMPARE(Drucken::print.factor, 1.0);
    // Two entries here and after the one-page preview below; only p[0], null or filled, tells the
    // states apart.
    QCOMPARE(Drucken::print.p.size(), 2);
    QVERIFY(Drucken::print.p[0].isNull());
    QVERIFY(g.Jhrg.isEmpty());
    for (const QString& day :
         {DatumZeit::Ostermo, DatumZeit::Himmelf, DatumZeit::Karfr, DatumZeit::Pfingstmo})
        QVERIFY(day.isEmpty());
    QCOMPARE(menus::submenuEntries(QStringLiteral("FSize")), QStringList{QStringLiteral("9")});
    QCOMPARE(menus::submenuEntries(QStringLiteral("LBreite")), QStringList{QStringLiteral("0")});
    QVERIFY(!BaseWindow::menuBarFactory());
    QVERIFY(!BaseWindow().findChild<QMenuBar*>());
    QVERIFY(!RowDrag::readDrag(drag.get()));
    // A source made after the reset drags again.
    QTreeWidget later;
    RowDrag::makeSource(&later);
    const std::unique_ptr<QMimeData> laterDrag(RowDrag::pack(&later, {QStringLiteral("8")}));
    const auto laterRead = RowDrag::readDrag(laterDrag.get());
    QVERIFY(laterRead);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(laterRead->source, static_cast<QAbstractItemView*>(&later));
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Abi27")));
    QVERIFY(!guardAsked);
    QCOMPARE(notified, 0);
    // The next document starts cleanly.
    QVERIFY(Drucken::renderPreview(
        [](QPainter*& p, int w, int h) {
            // Sets up p for the page, so it comes before any drawing.
            Drucken::SeiteEinrichten(p, w, h);
            p->drawLine(0, 0, 10, 10);
        },
        595, 842));
    QCOMPARE(Drucken::print.p.size(), 2);
    QVERIFY(!Drucken::print.p[0].isNull());
    delete dialogs;
}

// Written out instead of QTEST_MAIN because the tests need App as the application object, and
// LC_ALL has to be set before its constructor reads the locale.
int main(int argc, char** argv) {
    // A machine set to English, which measures in inches.
    qputenv("LC_ALL", "en_US.UTF-8");
    App app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
