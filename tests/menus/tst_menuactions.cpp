/*
 * Sends menu item names through MenuDispatch::choose and checks what a window finds in the shared
 * state g at the moment it opens. Before each test, init puts a recording opener in place of the
 * real one for every listed window class; the opener copies g into openings, so a state change
 * that came after the opening would show up as a wrong value. A few tests swap in or create small
 * real windows instead, where tabs, refusal to close or quitting matter. ScriptedDialogs answers
 * the dialogs and records those shown, so the tests run unattended. cleanup has to undo the
 * openers and windows because both are process-wide.
 */
#include "menus/ui/MenuBar1.h"
#include "menus/ui/MenuDispatch.h"
#include "shell/globalsModule.h"
#include "shell/ui/BaseWindow.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/UrlRecorder.h"

#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

using globalsModule::g;

namespace {

// What a window found in the shared state when it was asked to open.
struct Opening {
    QString window;
    bool mndl;
    bool abi;
    bool seki;
    bool pl;
    QString jhrg;
    // Taken with value(0), so an empty room list gives an empty string and not an out-of-range
    // access.
    QString firstPrepRoom;
};

// Filled by the openers that init registers and read by the tests. The entries are copies, so
// later changes to g do not alter them.
QList<Opening> openings;

// Every window class an item opens, as a recording fake.
const QStringList windowClasses = {"Startfenster",  "LehrerFachRaum",   "LehrerSperren",
                                   "mndlEinsatz",   "AboutWindow",      "PruefdatenM",
                                   "Pruefungn",     "SchrftlPruefngen", "SetzeSchrftl",
                                   "schrPrfAufs",   "Aufsichten",       "sDrucken",
                                   "mndlPruefngen", "Raumkoppl",        "PruefungsgruppenAbi",
                                   "mndlPrfAussch", "mndlPrfAufs",      "SetzeMndl",
                                   "mDrucken",      "JahrgSEKI",        "PruefungsgruppenSEKI",
                                   "JahrgAbi"};

// A real window with three tabs, used where the test must see which tab an item selects. The
// caption is split at the tab characters: index 0 is "Lehrer", 1 "Fächer", 2 "Räume/Bereiche".
class FakeMasterData : public BaseWindow {
  public:
    FakeMasterData() {
        setObjectName("LehrerFachRaum");
        buildForm({{"TabPanel1",
                    -1,
                    form::Kind::TabPanel,
                    {},
                    {0, 0, 300, 200},
                    "Lehrer\tFächer\tRäume/Bereiche"}});
    }
    int tab() const { return control<QTabWidget>("TabPanel1")->currentIndex(); }
};

// Answers true to CancelClose, which keeps the window open. A test that creates one must forget
// and delete it itself, or closeAll in cleanup would fail.
class RefusingWindow : public BaseWindow {
  protected:
    bool CancelClose() override { return true; }
};

}  // namespace

class TestMenuActions : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void itemsSetStateThenOpen_data();
    void itemsSetStateThenOpen();
    void masterDataTabs();
    void nothingOpensWhenTheYearGroupMustStay_data();
    void nothingOpensWhenTheYearGroupMustStay();
    void supervisionTimesRequired_data();
    void supervisionTimesRequired();
    void closeFrontWindow();
    void pageSetupAndManual();
    void laterServicesAndQuit();

  private:
    // Rebuilt for every test, so database, folder and settings do not carry over from one to the
    // next.
    std::unique_ptr<TestProgram> program_;
};

// Qt Test calls this before each test function and, for the data-driven ones, before each row. The
// database must be open before the room is inserted.
void TestMenuActions::init() {
    program_ = std::make_unique<TestProgram>();
    MenuBar1::install();
    program_->openDatabase();
    // The "V12" in the expected rows comes from this record. itemsSetStateThenOpen blanks g.vRaum
    // before each choice, so a window sees V12 only if the item had the rooms read again.
    program_->insert("PruefRaeume",
                     {{"Jahrgang", "Abi26"}, {"RaumKuerzel", "v"}, {"RaumName", "V12"}});
    openings.clear();
    for (const QString& name : windowClasses) {
        // The state is read when the opener runs, not when it is registered; that is what makes
        // the order of setting and opening testable.
        windows::openers().insert(name, [name] {
            openings << Opening{name, g.mndl, g.AbiOk, g.SEKIOk, g.PLOk, g.Jhrg, g.vRaum.value(0)};
        });
    }
}

// Windows go before the program they work on. QVERIFY leaves the function at once on failure, so a
// window that still refuses to close here also stops the steps below it.
void TestMenuActions::cleanup() {
    windows::openers().clear();
    QVERIFY(windows::closeAll());
    // A window closed with deleteLater would otherwise outlive program_, which the next line
    // destroys.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program_.reset();
}

// Two rows expect an empty year group, JahrgLaden0 and PLEinrichten: these items clear it before
// their window opens. The others must leave "Abi26" in place.
void TestMenuActions::itemsSetStateThenOpen_data() {
    // mndl and kind: "" keeps what was there; jhrg: the year group the window finds;
    // room: the preparation room it finds ("" when not reloaded).
    QTest::addColumn<QString>("item");
    // Several items lead to the same window, so the name alone does not tell them apart.
    // SchrAufsicht1 and SchrAufsicht10 both open Aufsichten, the first with the written side set,
    // the second with the oral one.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mndl");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("jhrg");
    QTest::addColumn<QString>("room");
    const struct {
        const char* item;
        const char* window;
        const char* mndl;
        const char* kind;
        const char* jhrg;
        const char* room;
    } rows[] = {
        {"Start", "Startfenster", "", "", "Abi26", ""},
        {"Lehrerdat", "LehrerFachRaum", "", "", "Abi26", ""},
        {"mLhrSperren", "LehrerSperren", "written", "", "Abi26", ""},
        {"mLhrSperren0", "LehrerSperren", "oral", "", "Abi26", ""},
        {"Lehrereinsatz", "mndlEinsatz", "oral", "", "Abi26", ""},
        {"AppleAboutVeltrano", "AboutWindow", "", "", "Abi26", ""},
        {"JahrgLaden", "Startfenster", "", "", "Abi26", ""},
        {"Abidaten", "PruefdatenM", "", "Abi", "Abi26", ""},
        {"Pruefungen", "Pruefungn", "", "", "Abi26", ""},
        {"Abi_sPruefung", "SchrftlPruefngen", "", "", "Abi26", ""},
        {"Kurslisten", "SchrftlPruefngen", "", "", "Abi26", ""},
        {"SchrSetzen", "SetzeSchrftl", "written", "", "Abi26", ""},
        {"SchrAufsicht1", "Aufsichten", "written", "", "Abi26", ""},
        {"schrDruck", "sDrucken", "written", "", "Abi26", ""},
        {"Abi_mPruefung", "mndlPruefngen", "oral", "", "Abi26", ""},
        {"Kopplung", "Raumkoppl", "", "", "Abi26", ""},
        {"mAbiturGruppen", "PruefungsgruppenAbi", "", "", "Abi26", ""},
        {"mndlAusschuss", "mndlPrfAussch", "oral", "", "Abi26", "V12"},
        {"mndlAufsicht", "mndlPrfAufs", "oral", "", "Abi26", "V12"},
        {"SchrAufsicht10", "Aufsichten", "oral", "", "Abi26", ""},
        {"mndlSetzen", "SetzeMndl", "oral", "", "Abi26", ""},
        {"mndlDruck", "mDrucken", "oral", "", "Abi26", "V12"},
        {"JahrgLaden0", "JahrgSEKI", "", "", "", ""},
        {"SEKIDaten", "PruefdatenM", "", "SEKI", "Abi26", ""},
        {"Pruefungen0", "Pruefungn", "", "", "Abi26", ""},
        {"S_Pruefungen", "SchrftlPruefngen", "", "", "Abi26", ""},
        {"Kurslisten1", "SchrftlPruefngen", "", "", "Abi26", ""},
        {"SchrSetzen0", "SetzeSchrftl", "written", "", "Abi26", ""},
        {"SchrAufsichtz", "Aufsichten", "written", "", "Abi26", ""},
        {"schrDruck0", "sDrucken", "written", "", "Abi26", ""},
        {"M_Pruefung", "mndlPruefngen", "", "", "Abi26", ""},
        {"Kopplung0", "Raumkoppl", "", "", "Abi26", ""},
        {"mSEKIGruppen", "PruefungsgruppenSEKI", "", "", "Abi26", ""},
        {"mndlAusschuss0", "mndlPrfAussch", "oral", "", "Abi26", "V12"},
        {"mndlAufsicht0", "mndlPrfAufs", "oral", "", "Abi26", "V12"},
        {"mndlAufsichtz", "Aufsichten", "oral", "", "Abi26", ""},
        {"mndlSetzen0", "SetzeMndl", "oral", "", "Abi26", ""},
        {"mndlDruck0", "mDrucken", "oral", "", "Abi26", "V12"},
        {"PLEinrichten", "JahrgAbi", "", "", "", ""},
        {"PLDaten", "PruefdatenM", "", "PL", "Abi26", ""},
        {"PLPruefungen", "Pruefungn", "", "", "Abi26", ""},
        {"PLPruefung", "mndlPruefngen", "", "", "Abi26", ""},
        {"PLGruppen", "PruefungsgruppenAbi", "", "", "Abi26", ""},
        {"PLAusschuss", "mndlPrfAussch", "oral", "", "Abi26", "V12"},
        {"PLAufsicht", "mndlPrfAufs", "oral", "", "Abi26", "V12"},
        {"PLRaumkopplungen", "Raumkoppl", "", "", "Abi26", ""},
        {"PLPrSetzen", "SetzeMndl", "oral", "", "Abi26", ""},
        {"PLDrucken", "mDrucken", "oral", "", "Abi26", "V12"},
    };
    // The item name doubles as the row's tag, so a failure report names the menu item directly.
    for (const auto& r : rows) {
        QTest::newRow(r.item) << r.item << r.window << r.mndl << r.kind << r.jhrg << r.room;
    }
}

void TestMenuActions::itemsSetStateThenOpen() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, mndl);
    QFETCH(QString, kind);
    QFETCH(QString, jhrg);
    QFETCH(QString, room);
    ScriptedDialogs dialogs;

    // Start from the state each setter must change: the other side, another kind.
    for (bool startOral : {false, true}) {
        // Without this the second pass would count the opening of the first and find two entries.
        openings.clear();
        // All three kind flags start false, so a flag that the window finds true was set by the
        // item itself.
        QVERIFY(globalsModule::setYearGroup("Abi26", false, false, false));
        g.mndl = startOral;
        // Twenty-one empty strings: a list of rooms with nothing in it, so that firstPrepRoom
        // stays "" unless the item reloads them.
        g.vRaum = QStringList(21);

        QVERIFY(MenuDispatch::choose(item, nullptr));
        QCOMPARE(openings.size(), 1);
        const Opening& o = openings.first();
        QCOMPARE(o.window, window);
        // With mndl "written" both passes expect false, and the pass that starts oral proves the
        // change. With "" the expected value is startOral, so false stays false and true stays
        // true.
        QCOMPARE(o.mndl, mndl.isEmpty() ? startOral : mndl == "oral");
        QCOMPARE(o.abi, kind == "Abi");
        QCOMPARE(o.seki, kind == "SEKI");
        QCOMPARE(o.pl, kind == "PL");
        QCOMPARE(o.jhrg, jhrg);
        QCOMPARE(o.firstPrepRoom, room);
    }
    // Checked after both passes: none of these items may ask or report anything on the way to its
    // window.
    QVERIFY(dialogs.shown.isEmpty());
}

// Raum and Faecher each select their own tab, while Lehrerdat leaves an open window on the tab it
// shows.
void TestMenuActions::masterDataTabs() {
    // Replaces the recording opener from init, because the dispatcher needs a real tab panel to
    // switch.
    windows::openers().insert("LehrerFachRaum", [] { windows::get<FakeMasterData>(); });
    QVERIFY(MenuDispatch::choose("Raum", nullptr));
    auto* window = windows::find<FakeMasterData>();
    QVERIFY(window);
    QCOMPARE(window->tab(), 2);
    // The window still stands on tab 2 from the choice before; a reset to the first tab would give
    // 0 here.
    QVERIFY(MenuDispatch::choose("Lehrerdat", nullptr));
    QCOMPARE(window->tab(), 2);
    QVERIFY(MenuDispatch::choose("Faecher", nullptr));
    // The same pointer shows that the open window was used again and no second one was built.
    QCOMPARE(windows::find<FakeMasterData>(), window);
    QCOMPARE(window->tab(), 1);
}

// Covers two obstacles: a window that will not close when the year group is to be cleared, and a
// database file that cannot be read when the rooms are to be reloaded.
void TestMenuActions::nothingOpensWhenTheYearGroupMustStay_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("held");  // the file held by another program instead of a refusal
    QTest::newRow("lower-secondary manager, window refuses") << "JahrgLaden0" << false;
    QTest::newRow("upper-school manager, window refuses") << "PLEinrichten" << false;
    QTest::newRow("preparation rooms unread") << "mndlAusschuss" << true;
}

// The state is set to values a half-finished action would disturb: mndlAusschuss would turn mndl
// to true and replace "alt" with V12. All of it must be as before when no window opens.
void TestMenuActions::nothingOpensWhenTheYearGroupMustStay() {
    QFETCH(QString, item);
    QFETCH(bool, held);
    ScriptedDialogs dialogs;
    QVERIFY(globalsModule::setYearGroup("Abi26", true, false, false));
    g.mndl = false;
    g.vRaum = QStringList{"alt"};
    // A working window of the year group that refuses to close, as a board asking to save does.
    auto* working = held ? nullptr : windows::get<RefusingWindow>();
    // Optional because the file is held in one case only. It is declared after dialogs, which it
    // is given, and so is destroyed before it.
    std::optional<HeldFile> file;
    if (held) file.emplace(*program_, dialogs);
    // When the file is held, answered is the result of act and the answer of choose is dropped.
    // Otherwise it is the answer of choose itself, which is true here although no window opened.
    const bool answered = held ? file->act([&] { MenuDispatch::choose(item, nullptr); })
                               : MenuDispatch::choose(item, nullptr);
    QVERIFY(answered);
    QVERIFY(openings.isEmpty());
    QCOMPARE(g.Jhrg, QStringLiteral("Abi26"));
    QVERIFY(g.AbiOk);
    QVERIFY(!g.mndl);
    QCOMPARE(g.vRaum, QStringList{"alt"});
    // The held file leads to one message; a window that refuses to close causes none.
    QCOMPARE(dialogs.messages().size(), held ? 1 : 0);
    if (working) {
        // Taken out of the window list before it is deleted, so that cleanup does not meet it in
        // closeAll.
        windows::forget(working);
        delete working;
    }
}

void TestMenuActions::supervisionTimesRequired_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<bool>("opens");
    QTest::newRow("two times") << "SchrAufsicht" << QStringList{"08.00", "10.00"} << true;
    QTest::newRow("one time") << "SchrAufsicht" << QStringList{"08.00"} << false;
    QTest::newRow("none") << "SchrAufsicht0" << QStringList() << false;
    QTest::newRow("SEK I, two") << "SchrAufsicht0" << QStringList{"08.00", "09.00"} << true;
}

void TestMenuActions::supervisionTimesRequired() {
    QFETCH(QString, item);
    QFETCH(QStringList, times);
    QFETCH(bool, opens);
    ScriptedDialogs dialogs;
    if (!opens)
        dialogs.expectMessage("Bitte die Zeiten für die Aufsichten bei den Abiturdaten eintragen.");
    g.ZeitenA = times;
    // Starts on the oral side so that the switch to written can be seen.
    g.mndl = true;

    MenuDispatch::choose(item, nullptr);
    // Holds for the refused rows too: the item sets the side even when the times are missing and
    // no window follows.
    QVERIFY(!g.mndl);
    QCOMPARE(openings.size(), opens ? 1 : 0);
    if (opens) QCOMPARE(openings.first().window, QStringLiteral("schrPrfAufs"));
}

// Fenster closes the window passed as the front one, and choose answers whether that worked: false
// for no window, true for a willing one, false for one that refuses.
void TestMenuActions::closeFrontWindow() {
    QVERIFY(!MenuDispatch::choose("Fenster", nullptr));

    auto* front = windows::get<BaseWindow>();
    QVERIFY(MenuDispatch::choose("Fenster", front));
    QVERIFY(!windows::find<BaseWindow>());

    auto* refusing = windows::get<RefusingWindow>();
    QVERIFY(!MenuDispatch::choose("Fenster", refusing));
    QCOMPARE(windows::find<RefusingWindow>(), refusing);
    windows::forget(refusing);
    delete refusing;
}

// The expectations are queued before the choice that uses them, since the dialogs come up while
// choose is still running.
void TestMenuActions::pageSetupAndManual() {
    ScriptedDialogs dialogs;
    const QString landscape =
        "Paper=A4;Width=842;Height=595;Orientation=Landscape;MarginLeft=10;MarginTop=10;"
        "MarginRight=10;MarginBottom=10";
    dialogs.expectPageSetup(landscape);
    QVERIFY(MenuDispatch::choose("DruckPageSetup", nullptr));
    // The menu text is derived from the stored set-up: Paper=A4 with Orientation=Landscape becomes
    // "DIN A4, quer".
    QCOMPARE(globalsModule::menuText("DruckPageSetup"), QStringLiteral("DIN A4, quer"));
    QFile prefs(program_->path("Quintara.pref"));
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    QVERIFY(prefs.readAll().contains("#Seitenformat Paper=A4"));

    // A cancelled set-up still writes the preferences.
    prefs.close();
    // Removed so that the file found below can only come from the second choice.
    QFile::remove(prefs.fileName());
    dialogs.expectPageSetup(QString());
    MenuDispatch::choose("DruckPageSetup", nullptr);
    QVERIFY(QFile::exists(prefs.fileName()));

    // Catches the addresses the program asks to open, so no viewer starts and the list can be
    // compared.
    UrlRecorder viewer;
    dialogs.expectMessage(
        "Die Bedienungsanleitung (AnlQuintara.pdf) konnte nicht gefunden werden.");
    MenuDispatch::choose("HilfeAnleitung", nullptr);
    QVERIFY(viewer.opened.isEmpty());

    // An empty file will do, as the item needs to find the manual but does not read it.
    QFile manual(program_->path("AnlQuintara.pdf"));
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.close();
    MenuDispatch::choose("HilfeAnleitung", nullptr);
    QCOMPARE(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(manual.fileName())});
    dialogs.verifyAllConsumed();
}

void TestMenuActions::laterServicesAndQuit() {
    ScriptedDialogs dialogs;
    // Without the later parts the items do nothing.
    for (const char* item : {"HilfenachUpdatesuchen", "Neues", "HilfeKalender", "DatenPruef0"})
        QVERIFY(MenuDispatch::choose(item, nullptr));

    QDate calendarDate;
    QWidget* notesFront = nullptr;
    int checks = 0;
    // The hooks capture local variables by reference. They must be removed before this function
    // ends, or a later choice would write to variables that no longer exist.
    MenuDispatch::services().checkVersion = [&] { ++checks; };
    MenuDispatch::services().changeNotes = [&](QWidget* w) { notesFront = w; };
    MenuDispatch::services().showCalendar = [&](const QDate& d) { calendarDate = d; };
    QWidget front;
    MenuDispatch::choose("HilfenachUpdatesuchen", &front);
    MenuDispatch::choose("Neues", &front);
    MenuDispatch::choose("HilfeKalender", &front);
    MenuDispatch::services() = {};
    // Three items, three hooks: one call counted, the front widget passed through unchanged, and
    // the current date handed to the calendar.
    QCOMPARE(checks, 1);
    QCOMPARE(notesFront, &front);
    QCOMPARE(calendarDate, QDate::currentDate());

    // Quitting closes the windows, then the database, then offers the backup.
    windows::get<BaseWindow>();
    dialogs.expectDecision("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?",
                           Choice::Cancel);
    // The answer is false with the backup cancelled, yet the windows and the database are already
    // closed by then.
    QVERIFY(!MenuDispatch::choose("FileQuit", nullptr));
    QVERIFY(windows::openWindows().isEmpty());
    QVERIFY(!g.PruefungDB.isOpen());
    // The quitting mark is shared by the whole process, so it is taken back before cleanup and
    // later tests run.
    windows::setQuitting(false);
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMenuActions)
#include "tst_menuactions.moc"
