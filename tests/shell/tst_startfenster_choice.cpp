/*
 * Plays the user at the start window with real mouse clicks and checks what the choice of a year
 * group does to the shared state g, to the two lists, to the panels and to the other open windows.
 * Each test gets a fresh database and a fresh window from init, with the openers of other windows
 * replaced by recorders, so a press on a button shows up as a text instead of a real window. The
 * checks then compare g with what the window displays, because both must change together or, when
 * a choice is refused, both must stay as they were. cleanup closes everything before the database
 * goes.
 */
#include "masterdata/ui/LehrerFachRaum.h"
#include "shell/globalsModule.h"
#include "shell/ui/App.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/WriterSteps.h"
#include "support/Pixels.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/WorkingWindow.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <optional>

using namespace globalsModule;

// Qt Test runs init and cleanup around each test function and around each row of a data-driven
// one, on this one object. Members therefore carry over from row to row unless init or cleanup
// resets them. Slots ending in _data supply the rows for the slot of the same name.
class TestStartfensterChoice : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void opensWithListsAndDisabledPanels();
    void choice_data();
    void choice();
    void blankTeacherBlocksGoOnUpperSchoolChoice();
    void lockedDatabaseKeepsTheYearGroup_data();
    void lockedDatabaseKeepsTheYearGroup();
    void listsUnreadAtOpeningAreTriedAgain();
    void barFollowsYearGroupFromAnyWindow();
    void reopenedWindowShowsCurrentYearGroup();
    void listRefillKeepsCurrentYearGroup();
    void panelLabelsFollowTheirPanel();
    void choiceClosesTheOldYearGroupsWindows();
    void refusedChoiceKeepsTheOldYearGroup_data();
    void refusedChoiceKeepsTheOldYearGroup();
    void panelButtons_data();
    void panelButtons();
    void groupButtonFollowsKind();
    void endButtons_data();
    void endButtons();

  private:
    void yearGroup(const QString& name, const QString& kind, qint64 year);
    void choose(QTreeWidget* list, const QString& name);
    QStringList rows(QTreeWidget* list) const;
    QPushButton* button(const QString& name) const { return window_->control<QPushButton>(name); }

    // Owned here: made in init and deleted in cleanup, so that no row sees the rows another one
    // stored.
    TestProgram* program_ = nullptr;
    // Not deleted by this class. cleanup closes it along with the other open windows and sets the
    // pointer to null; a test that closes it itself must fetch a new one before the next use.
    Startfenster* window_ = nullptr;
    QStringList opened_;  // window classes opened, with the year group at the time
};

// Stores a year group without its Zeiten row, which init adds where a test needs one. The fixed
// times matter to the checks: from 08.00 to 18.00 are 600 minutes, and a Raster of 15 divides them
// into the 40 slots that choice() expects in g.mZeitenAnz.
void TestStartfensterChoice::yearGroup(const QString& name, const QString& kind, qint64 year) {
    program_->insert("Jahrgaenge", {{"Jahrgang", name},
                                    {"JhrgArt", kind},
                                    {"Jahr", year},
                                    {"Raster", 15},
                                    {"mBeginn", "08.00"},
                                    {"mEnde", "18.00"}});
}

// Chooses a row as a user does, by a click on its middle, so that the window's own handling of the
// press runs. The name must match exactly one row. A failing QCOMPARE leaves just this helper, not
// the calling test, which goes on and reports its own failures after this one.
void TestStartfensterChoice::choose(QTreeWidget* list, const QString& name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The list shows two rows at a time: the user scrolls to the one he chooses.
    list->scrollToItem(found.first());
    // Item views receive mouse events on their viewport, and visualItemRect answers in the
    // viewport's coordinates. The rectangle is right only after the scrolling above, since a row
    // out of sight has no place that could be clicked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

// The first column of the top-level rows, in the order shown, so that a comparison checks the
// sorting as well as the content.
QStringList TestStartfensterChoice::rows(QTreeWidget* list) const {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names << list->topLevelItem(i)->text(0);
    return names;
}

// Builds the data that the tests share: two year groups of kind Abi, one PrL, one SEKI and one of
// a kind that neither list shows. They are stored out of alphabetical order, and the exam days of
// Abi25 are stored with the later one first, so that the tests notice when sorting is lost.
void TestStartfensterChoice::init() {
    program_ = new TestProgram;
    program_->openDatabase();
    yearGroup("Abi25", "Abi", 2025);
    yearGroup("PrL25", "PrL", 2025);
    yearGroup("SEKI24", "SEKI", 2024);
    yearGroup("Abi23", "Abi", 2023);  // no Zeiten row
    yearGroup("Alt", "Xyz", 2020);    // listed nowhere
    program_->insert("Zeiten", {{"Jahrgang", "Abi25"},
                                {"mTage", "12.05.2025;11.05.2025"},
                                {"sTage", "01.04.2025"},
                                {"AufsZeiten", "10.00;08.00"}});
    // Empty texts for the oral days and the supervision times stand for a year group with a Zeiten
    // row that is only partly filled; the choice must turn an empty text into an empty list, not
    // into a list with one blank entry.
    program_->insert(
        "Zeiten",
        {{"Jahrgang", "SEKI24"}, {"mTage", ""}, {"sTage", "03.06.2024"}, {"AufsZeiten", ""}});
    // RaumNummer counts from 1 to 4 across both year groups. Abi25 has one room for each of the
    // roles m, k and s, so that g.mRaum can be seen to take the room of role m, "101", and leave
    // out "K1" and "Aula".
    int n = 1;
    for (const auto& [jhrg, role, room] :
         QList<std::tuple<QString, QString, QString>>{{"Abi25", "m", "101"},
                                                      {"Abi25", "k", "K1"},
                                                      {"Abi25", "s", "Aula"},
                                                      {"SEKI24", "m", "201"}})
        program_->insert(
            "PruefRaeume",
            {{"RaumNummer", n++}, {"Jahrgang", jhrg}, {"RaumKuerzel", role}, {"RaumName", room}});

    // Puts a recorder in place of each window that the panels can open. The name is captured by
    // value because the loop variable is gone when a button is pressed, while g.Jhrg is read at
    // the moment of the press. A press on sDruck with Abi25 chosen thus adds "sDrucken:Abi25".
    for (const QString name :
         {"sDrucken", "PruefdatenS", "SchrftlPruefngen", "schrPrfAufs", "Aufsichten",
          "SetzeSchrftl", "LehrerSperren", "ZeitenSchrftl", "mDrucken", "PruefdatenM",
          "mndlPrfAussch", "PruefungsgruppenAbi", "PruefungsgruppenSEKI", "mndlPruefngen",
          "mndlPrfAufs", "Raumkoppl", "SetzeMndl", "JahrgAbi", "JahrgSEKI"})
        windows::openers().insert(name, [this, name] { opened_ << name + ":" + g.Jhrg; });
    // The test object outlives each row, so entries of the row before would still be here.
    opened_.clear();
    window_ = Startfenster::get();
}

// Runs after failed tests too, so it must cope with whatever state they left. The order counts:
// first the windows are made willing to close, then they are closed, and the database goes last,
// while nothing on the screen works with it any more.
void TestStartfensterChoice::cleanup() {
    windows::openers().clear();
    // A test that failed between setting refuse and taking it back would otherwise leave a window
    // that resists the close below and stays open into the next row.
    if (auto* working = windows::find<WorkingWindow>()) working->refuse = false;
    for (BaseWindow* w : windows::openWindows()) w->close();
    // Deletions asked for by deleteLater wait in the event queue. No event loop runs between two
    // tests here, so they are carried out by hand; without this the old windows would still exist
    // when init asks for a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    delete program_;
    program_ = nullptr;
}

void TestStartfensterChoice::opensWithListsAndDisabledPanels() {
    // "Alt" is missing from both lists because of its kind, and the upper-school list holds the
    // kinds Abi and PrL together, sorted by name.
    QCOMPARE(rows(window_->AbiturList()), (QStringList{"Abi23", "Abi25", "PrL25"}));
    QCOMPARE(rows(window_->SEKIList()), QStringList{"SEKI24"});
    QVERIFY(!window_->Rectangle1()->isEnabled());
    QVERIFY(!window_->Rectangle2()->isEnabled());
    QVERIFY(window_->PruefArt()->text().isEmpty());
    QVERIFY(window_->JgBezeichnung()->text().isEmpty());
    // No panel button reacts before a choice.
    QTest::mouseClick(button("sDruck"), Qt::LeftButton);
    QTest::mouseClick(button("mDruck"), Qt::LeftButton);
    QVERIFY(opened_.isEmpty());
    // A press on mDruck that gets through sets this flag, as panelButtons shows. That it is still
    // false proves that the disabled button did nothing at all, not merely that no window opened.
    QCOMPARE(g.mndl, false);
    QCOMPARE(Startfenster::get(), window_);
}

void TestStartfensterChoice::choice_data() {
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("flags");  // AbiOk, SEKIOk, PLOk as 0/1
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("pruefArt");
    QTest::addColumn<QString>("gruppen");  // caption, "-" when disabled
    QTest::addColumn<bool>("schrZeiten");
    QTest::addColumn<QStringList>("mTage");
    QTest::addColumn<QStringList>("sTage");
    QTest::addColumn<QStringList>("mRaum");

    // The days come out in order of date although the database holds "12.05.2025;11.05.2025".
    QTest::newRow("Abi") << true << "Abi25"
                         << "100" << true << "Abiturprüfungen 2025"
                         << "Prüfungsfolgen / -gruppen" << true
                         << QStringList{"11.05.2025", "12.05.2025"} << QStringList{"01.04.2025"}
                         << QStringList{"101"};
    QTest::newRow("PrL") << true << "PrL25"
                         << "001" << false << "Präsentationsleistungen"
                         << "-" << true << QStringList{} << QStringList{} << QStringList{};
    // This row covers the lower-secondary side: other captions, no SchrZeiten button, and no oral
    // days, since the stored text is empty, while the written day and the room are still loaded.
    QTest::newRow("SEKI") << false << "SEKI24"
                          << "010" << true << "Abschlussprüfungen 2024"
                          << "Prüfungsgruppen" << false << QStringList{}
                          << QStringList{"03.06.2024"} << QStringList{"201"};
    // Without a Zeiten row the choice still succeeds and leaves the days empty. As Abi25 was
    // chosen just before, days left over from it would show up here.
    QTest::newRow("Abi without Zeiten row")
        << true << "Abi23"
        << "100" << true << "Abiturprüfungen 2023"
        << "Prüfungsfolgen / -gruppen" << true << QStringList{} << QStringList{} << QStringList{};
}

void TestStartfensterChoice::choice() {
    QFETCH(bool, upper);
    QFETCH(QString, name);
    QFETCH(QString, flags);
    QFETCH(bool, written);
    QFETCH(QString, pruefArt);
    QFETCH(QString, gruppen);
    QFETCH(bool, schrZeiten);
    QFETCH(QStringList, mTage);
    QFETCH(QStringList, sTage);
    QFETCH(QStringList, mRaum);

    // A choice replaces whatever the year group chosen before had loaded.
    choose(window_->SEKIList(), "SEKI24");
    choose(window_->AbiturList(), "Abi25");
    // The list that was not pressed must lose its selection, so that the two lists together never
    // show two chosen year groups; other is checked for that below.
    QTreeWidget* list = upper ? window_->AbiturList() : window_->SEKIList();
    QTreeWidget* other = upper ? window_->SEKIList() : window_->AbiturList();
    if (!upper) choose(window_->AbiturList(), "Abi25");
    choose(list, name);

    QCOMPARE(g.Jhrg, name);
    // Joins the three flags to one text, so that a single comparison shows that exactly the right
    // one is set: "010" stands for SEKIOk alone.
    QCOMPARE(QString("%1%2%3").arg(int(g.AbiOk)).arg(int(g.SEKIOk)).arg(int(g.PLOk)), flags);
    QVERIFY(other->selectedItems().isEmpty());
    QCOMPARE(window_->Rectangle2()->isEnabled(), true);
    QCOMPARE(window_->Rectangle1()->isEnabled(), written);
    QCOMPARE(button("sDruck")->isEnabled(), written);
    QCOMPARE(window_->PruefArt()->text(), pruefArt);
    QCOMPARE(window_->JgBezeichnung()->text(), name);
    // The caption is compared only where the button is enabled; for presentation exams the row
    // holds "-" and the text does not matter.
    QCOMPARE(button("mGruppen")->isEnabled(), gruppen != "-");
    if (gruppen != "-") QCOMPARE(button("mGruppen")->text(), gruppen);
    QCOMPARE(!button("SchrZeiten")->isHidden(), schrZeiten);
    QCOMPARE(g.mTage, mTage);
    QCOMPARE(g.mTageAnz, qint64(mTage.size()));
    QCOMPARE(g.sTage, sTage);
    QCOMPARE(g.mRaum, mRaum);
    // Unlike mTageAnz, which is the number of days, mRaumAnz is the highest index: one room gives
    // 0, and no room gives -1.
    QCOMPARE(g.mRaumAnz, qint64(mRaum.size() - 1));
    QCOMPARE(g.Raster, qint64(15));
    QCOMPARE(g.mZeitenAnz, qint64(40));
}

// Blocks without a teacher's code are removed when an upper-school year group is chosen. Two of
// the four rows have no code, one in each of two year groups, and neither belongs to PrL25, which
// is chosen in the end: the removal goes by the blank code and not by the year group.
void TestStartfensterChoice::blankTeacherBlocksGoOnUpperSchoolChoice() {
    for (const auto& [code, jhrg] : QList<std::pair<QString, QString>>{
             {"", "Abi25"}, {"", "SEKI24"}, {"Bec", "SEKI24"}, {"Kra", "Abi25"}})
        program_->insert("SperrungLehrer",
                         {{"LehrerKuerzel", code}, {"Jahrgang", jhrg}, {"Art", "S"}});
    choose(window_->SEKIList(), "SEKI24");
    // The lower-secondary choice has left both blank rows in place.
    QCOMPARE(program_->count("SperrungLehrer", "LehrerKuerzel = ''"), qint64(2));
    choose(window_->AbiturList(), "PrL25");
    QCOMPARE(program_->count("SperrungLehrer", "LehrerKuerzel = ''"), qint64(0));
    // The two rows with a code, "Bec" and "Kra", have survived.
    QCOMPARE(program_->count("SperrungLehrer"), qint64(2));
}

void TestStartfensterChoice::lockedDatabaseKeepsTheYearGroup_data() {
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("name");
    QTest::newRow("upper-school list") << true << "PrL25";
    QTest::newRow("lower-secondary list") << false << "SEKI24";
}

// A choice that cannot read the database must change nothing. The state is noted with Abi25
// chosen, the second choice is made while the file is held, and then g and the window are compared
// with what they were. The rows cover a press in the same list and one in the other list.
void TestStartfensterChoice::lockedDatabaseKeepsTheYearGroup() {
    QFETCH(bool, upper);
    QFETCH(QString, name);
    choose(window_->AbiturList(), "Abi25");
    // Flattens the parts of g that a choice loads into texts, so that before and after compare in
    // one step and a difference shows which part changed.
    const auto state = [] {
        return QStringList{g.Jhrg,
                           QString("%1%2%3").arg(int(g.AbiOk)).arg(int(g.SEKIOk)).arg(int(g.PLOk)),
                           QString::number(g.Jahr),
                           g.mTage.join(','),
                           g.sTage.join(','),
                           g.mRaum.join(','),
                           g.ZeitenA.join(',')};
    };
    const QStringList before = state();
    {
        // The inner block ends the hold on the file. The checks after it therefore look at a
        // window whose database can be read again.
        ScriptedDialogs dialogs;
        HeldFile held(*program_, dialogs);
        QVERIFY2(
            held.act([&] { choose(upper ? window_->AbiturList() : window_->SEKIList(), name); }),
            qPrintable(held.why()));
        // One message for the whole choice, however many tables it would have read.
        QCOMPARE(held.messages(), 1);
    }
    QCOMPARE(state(), before);
    QCOMPARE(window_->JgBezeichnung()->text(), QStringLiteral("Abi25"));
    QCOMPARE(window_->PruefArt()->text(), QStringLiteral("Abiturprüfungen 2025"));
    // The press itself had moved the selection, or set one in the other list. It has to be put
    // back on Abi25, or the lists would contradict the bar.
    QCOMPARE(window_->AbiturList()->selectedItems().size(), 1);
    QCOMPARE(window_->AbiturList()->selectedItems().first()->text(0), QStringLiteral("Abi25"));
    QVERIFY(window_->SEKIList()->selectedItems().isEmpty());
    // Once the file is free again the same choice works.
    choose(upper ? window_->AbiturList() : window_->SEKIList(), name);
    QCOMPARE(g.Jhrg, name);
}

void TestStartfensterChoice::listsUnreadAtOpeningAreTriedAgain() {
    // init has already opened a window with filled lists. It has to be gone, its pending deletion
    // included, for the next call of get to build a new one that reads its lists while the file is
    // held.
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScriptedDialogs dialogs;
    {
        HeldFile held(*program_, dialogs);
        // The start window opens all the same (it stores nothing from its lists), with one
        // message; a press on a list tries again.
        QVERIFY2(held.act([&] { window_ = Startfenster::get(); }), qPrintable(held.why()));
        QCOMPARE(held.messages(), 1);
        QVERIFY(window_->isVisible());
        QVERIFY(rows(window_->AbiturList()).isEmpty());
        QVERIFY2(
            held.act([&] { QTest::mouseClick(window_->AbiturList()->viewport(), Qt::LeftButton); }),
            qPrintable(held.why()));
        QCOMPARE(held.messages(), 1);
    }
    program_->nextAction();
    QTest::mouseClick(window_->AbiturList()->viewport(), Qt::LeftButton);
    QCOMPARE(rows(window_->AbiturList()), (QStringList{"Abi23", "Abi25", "PrL25"}));
    // A press fills just the list that was pressed. The other one stays empty until it is pressed
    // itself or the window is opened again.
    QVERIFY(rows(window_->SEKIList()).isEmpty());
    // Brought up again through the menu, the window tries the other list too.
    QVERIFY(windows::open("Startfenster"));
    QCOMPARE(rows(window_->SEKIList()), QStringList{"SEKI24"});
    // One message came from the opening and one from the press during the hold; the later
    // successful readings added none.
    QCOMPARE(dialogs.messages().size(), 2);
}

// The bar and the panels follow the current year group no matter who changes it: a button of this
// window that starts a new year group, or setYearGroup called from elsewhere. The steps build on
// each other, so their order cannot be changed freely.
void TestStartfensterChoice::barFollowsYearGroupFromAnyWindow() {
    choose(window_->AbiturList(), "Abi25");
    QTest::mouseClick(button("AbiNeu"), Qt::LeftButton);
    // Nothing follows the colon, which shows that the old year group was already given up when the
    // other window was asked to open.
    QCOMPARE(opened_, QStringList{"JahrgAbi:"});
    // No year group: nothing can be opened from the panels.
    QVERIFY(!window_->Rectangle1()->isEnabled());
    QVERIFY(!window_->Rectangle2()->isEnabled());
    QVERIFY(!button("mTermine")->isEnabled());
    QVERIFY(window_->PruefArt()->text().isEmpty());
    QVERIFY(window_->JgBezeichnung()->text().isEmpty());
    QVERIFY(window_->AbiturList()->selectedItems().isEmpty());

    // A year-group manager makes a year group current.
    QVERIFY(setYearGroup("SEKI24", false, true, false));
    QCOMPARE(window_->PruefArt()->text(), QStringLiteral("Abschlussprüfungen 2024"));
    QCOMPARE(window_->JgBezeichnung()->text(), QStringLiteral("SEKI24"));
    QVERIFY(window_->Rectangle1()->isEnabled());
    QVERIFY(window_->Rectangle2()->isEnabled());
    QVERIFY(button("SchrZeiten")->isHidden());
    // The flags after the name stand in the order upper school, lower secondary, presentation
    // exams. Going straight from SEKI24 to PrL25 checks that the written panel is switched off
    // again and not just left disabled from before.
    QVERIFY(setYearGroup("PrL25", false, false, true));
    QCOMPARE(window_->PruefArt()->text(), QStringLiteral("Präsentationsleistungen"));
    QVERIFY(!window_->Rectangle1()->isEnabled());
    QVERIFY(window_->Rectangle2()->isEnabled());
    QVERIFY(!button("mGruppen")->isEnabled());

    QTest::mouseClick(button("SEKINeu"), Qt::LeftButton);
    QCOMPARE(opened_.last(), QStringLiteral("JahrgSEKI:"));
    QVERIFY(!window_->Rectangle2()->isEnabled());
    QVERIFY(window_->JgBezeichnung()->text().isEmpty());
    // The same row can be chosen again.
    choose(window_->AbiturList(), "Abi25");
    QCOMPARE(g.Jhrg, QStringLiteral("Abi25"));
}

// A new window takes the bar and the panels from g, not from its lists: no row is selected, yet
// PrL25 is shown and the oral panel can be used.
void TestStartfensterChoice::reopenedWindowShowsCurrentYearGroup() {
    choose(window_->AbiturList(), "PrL25");
    window_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = Startfenster::get();
    QVERIFY(window_->AbiturList()->selectedItems().isEmpty());
    QVERIFY(!window_->Rectangle1()->isEnabled());
    QVERIFY(window_->Rectangle2()->isEnabled());
    QCOMPARE(window_->PruefArt()->text(), QStringLiteral("Präsentationsleistungen"));
    QCOMPARE(window_->JgBezeichnung()->text(), QStringLiteral("PrL25"));
    // From then on the bar follows the current year group.
    QVERIFY(setYearGroup("Abi25", true, false, false));
    QCOMPARE(window_->JgBezeichnung()->text(), QStringLiteral("Abi25"));
}

// Refilling drops the rows and with them the selection. This must not count as a choice of
// nothing: g, the bar and the panels keep Abi25, and Abi26 appears at its place in the order.
void TestStartfensterChoice::listRefillKeepsCurrentYearGroup() {
    choose(window_->AbiturList(), "Abi25");
    yearGroup("Abi26", "Abi", 2026);
    window_->AbiListUpdate();
    QCOMPARE(rows(window_->AbiturList()), (QStringList{"Abi23", "Abi25", "Abi26", "PrL25"}));
    QVERIFY(window_->AbiturList()->selectedItems().isEmpty());
    QCOMPARE(g.Jhrg, QStringLiteral("Abi25"));
    QCOMPARE(window_->JgBezeichnung()->text(), QStringLiteral("Abi25"));
    QVERIFY(window_->Rectangle1()->isEnabled());
}

// Compares painted pixels, because a caption can keep its colour although its panel is disabled.
// The window has to be exposed first, as nothing is painted before that. The colours must match
// those that the window uses when enabled.
void TestStartfensterChoice::panelLabelsFollowTheirPanel() {
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    const QColor writtenBlue(5, 17, 255), oralRed(210, 6, 11);
    // Without a year group both panels and their captions look disabled.
    QVERIFY(!showsColour(window_->s(1), writtenBlue));
    QVERIFY(!showsColour(window_->s(13), oralRed));
    choose(window_->AbiturList(), "Abi25");
    QVERIFY(showsColour(window_->s(1), writtenBlue));
    QVERIFY(showsColour(window_->s(13), oralRed));
    // Presentation exams have no written panel.
    choose(window_->AbiturList(), "PrL25");
    QVERIFY(!showsColour(window_->s(1), writtenBlue));
    QVERIFY(showsColour(window_->s(13), oralRed));
}

void TestStartfensterChoice::choiceClosesTheOldYearGroupsWindows() {
    choose(window_->AbiturList(), "Abi25");
    // A QPointer, because the choice below may delete the window, and a plain pointer would then
    // dangle. The check further down accepts either outcome: the window is deleted, or it is
    // closed and no longer found.
    QPointer<WorkingWindow> working = windows::get<WorkingWindow>();
    LehrerFachRaum* masterData = LehrerFachRaum::get();
    choose(window_->SEKIList(), "SEKI24");
    QCOMPARE(g.Jhrg, QStringLiteral("SEKI24"));
    QVERIFY(!working || !windows::find<WorkingWindow>());
    // Windows of no year group stay open.
    QCOMPARE(windows::find<LehrerFachRaum>(), masterData);
    QCOMPARE(windows::find<Startfenster>(), window_);
}

void TestStartfensterChoice::refusedChoiceKeepsTheOldYearGroup_data() {
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("name");
    QTest::newRow("in the same list") << true << "PrL25";
    QTest::newRow("in the other list") << false << "SEKI24";
}

// An open window may refuse to close, and then the choice as a whole is called off. The test goes
// through what a half-done change would leave behind: the name, the flags, the days, the lists,
// the selection, the bar and the panels.
void TestStartfensterChoice::refusedChoiceKeepsTheOldYearGroup() {
    QFETCH(bool, upper);
    QFETCH(QString, name);
    choose(window_->AbiturList(), "Abi25");
    WorkingWindow* working = windows::get<WorkingWindow>();
    working->refuse = true;
    QTreeWidget* list = upper ? window_->AbiturList() : window_->SEKIList();
    choose(list, name);

    QCOMPARE(g.Jhrg, QStringLiteral("Abi25"));
    QVERIFY(g.AbiOk && !g.SEKIOk);
    QCOMPARE(g.mTage, (QStringList{"11.05.2025", "12.05.2025"}));
    // The same window as before, not one that was closed and made anew.
    QCOMPARE(windows::find<WorkingWindow>(), working);
    QCOMPARE(rows(window_->AbiturList()), (QStringList{"Abi23", "Abi25", "PrL25"}));
    const auto chosen = window_->AbiturList()->selectedItems();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first()->text(0), QStringLiteral("Abi25"));
    QVERIFY(window_->SEKIList()->selectedItems().isEmpty());
    QCOMPARE(window_->JgBezeichnung()->text(), QStringLiteral("Abi25"));
    QCOMPARE(window_->PruefArt()->text(), QStringLiteral("Abiturprüfungen 2025"));
    QVERIFY(window_->Rectangle1()->isEnabled());

    // Once the window lets go, the same row can be chosen.
    working->refuse = false;
    // The earlier, refused press must not have left the row marked as chosen, or this press would
    // change nothing.
    choose(list, name);
    QCOMPARE(g.Jhrg, name);
    QVERIFY(!windows::find<WorkingWindow>());
}

// Sets mndl before each press to the opposite of the button's side, so that a button which forgets
// to set it is noticed. For sDruck, a button of the written side, it is true before and has to be
// false after.
void TestStartfensterChoice::panelButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("days");  // the button's side has an exam day
    QTest::addColumn<bool>("mndlBefore");
    QTest::addColumn<bool>("mndlAfter");
    QTest::addColumn<QString>("opens");  // empty: refused

    const QList<std::tuple<const char*, bool, const char*>> buttons = {
        // button, oral side, window
        {"sDruck", false, "sDrucken"},
        {"sTermin", false, "PruefdatenS"},
        {"mKursTeil", false, "SchrftlPruefngen"},
        {"SchrZeiten", false, "ZeitenSchrftl"},
        {"mDruck", true, "mDrucken"},
        {"mTermine", true, "PruefdatenM"},
        {"mAussch", true, "mndlPrfAussch"},
        {"mZusatz", true, "mndlPruefngen"},
        {"mGruppen", true, "PruefungsgruppenAbi"},
    };
    // These buttons open their window even when no exam day has been entered.
    for (const auto& [name, oral, window] : buttons) {
        QTest::addRow("%s without days", name) << name << false << !oral << oral << window;
    }
    const QList<std::tuple<const char*, bool, bool, const char*>> checked = {
        // button, oral side, mndl set before the test, window
        {"sAufsicht", false, true, "schrPrfAufs"},  {"sAufsicht1", false, true, "Aufsichten"},
        {"sKurssetz", false, true, "SetzeSchrftl"}, {"mSperren1", false, false, "LehrerSperren"},
        {"mAufsSetz", true, true, "mndlPrfAufs"},   {"mPruefSetz", true, true, "SetzeMndl"},
        {"mAufsSetz1", true, true, "Aufsichten"},   {"mSperren", true, false, "LehrerSperren"},
    };
    for (const auto& [name, oral, before, window] : checked) {
        // A refused press leaves mndl changed if the button sets it before looking for days, and
        // unchanged otherwise. sAufsicht sets it first, so true becomes false; mSperren1 looks
        // first, so true stays true.
        QTest::addRow("%s refused", name)
            << name << false << !oral << (before ? oral : !oral) << "";
        QTest::addRow("%s opens", name) << name << true << !oral << oral << window;
    }
    // Belongs to neither side: two rows, one for each value, show that the press leaves mndl
    // alone.
    QTest::newRow("RazmKopp keeps mndl true") << "RazmKopp" << false << true << true << "Raumkoppl";
    QTest::newRow("RazmKopp keeps mndl false")
        << "RazmKopp" << false << false << false << "Raumkoppl";
}

void TestStartfensterChoice::panelButtons() {
    QFETCH(QString, name);
    QFETCH(bool, days);
    QFETCH(bool, mndlBefore);
    QFETCH(bool, mndlAfter);
    QFETCH(QString, opens);

    // The choice loads the days and so has to come before they are replaced below.
    choose(window_->AbiturList(), "Abi25");
    // Lists without a day: empty entries do not count.
    g.sTage = days ? QStringList{"01.04.2025"} : QStringList{"", ""};
    // The blank entry in front of the real day checks that the search does not stop at the first
    // entry.
    g.mTage = days ? QStringList{"", "11.05.2025"} : QStringList{};
    g.mndl = mndlBefore;
    ScriptedDialogs dialogs;
    if (opens.isEmpty()) dialogs.expectMessage("Bitte zuvor die Prüfungstage eingeben.");
    QTest::mouseClick(button(name), Qt::LeftButton);
    QCOMPARE(g.mndl, mndlAfter);
    QCOMPARE(opened_, opens.isEmpty() ? QStringList() : QStringList{opens + ":Abi25"});
}

void TestStartfensterChoice::groupButtonFollowsKind() {
    choose(window_->SEKIList(), "SEKI24");
    QTest::mouseClick(button("mGruppen"), Qt::LeftButton);
    QCOMPARE(opened_, QStringList{"PruefungsgruppenSEKI:SEKI24"});
    QCOMPARE(g.mndl, true);
}

// The rows differ in what stands in the way of the backup copy: nothing, a failure when the copy
// is given its name, or another reader of the database. In all of them the program must end.
void TestStartfensterChoice::endButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("message");  // empty: none
    const auto row = [](const char* tag, const char* name, const char* trouble,
                        const QString& message) {
        QTest::newRow(tag) << QString(name) << QString(trouble) << message;
    };
    row("Ende", "PEnde", "", {});
    row("Sicherungskopie + Ende", "PEnde1", "", "Es wurde eine Sicherungskopie gespeichert.");
    // The run ends whether or not the copy succeeded.
    row("Sicherungskopie + Ende, the copy cannot take its name", "PEnde1", "naming",
        "Kopierfehler");
    // Nothing can be tried again: the message says that no copy was stored.
    row("Sicherungskopie + Ende, another program reads the file", "PEnde1", "read",
        "Datenbankfehler: Die Datenbank wird gerade von einem anderen Programm benutzt. Es wurde "
        "keine Sicherungskopie gespeichert.");
}

// Ends the program by one of its two buttons and checks that it says exactly what the row names,
// closes the database and all windows, and leaves either one finished copy or an empty folder.
void TestStartfensterChoice::endButtons() {
    QFETCH(QString, name);
    QFETCH(QString, trouble);
    QFETCH(QString, message);
    const QString backups = QDir(program_->root()).filePath("Sicherungskopien");
    QDir().mkpath(backups);
    g.SicherungsPfad = backups;
    choose(window_->AbiturList(), "Abi25");
    // Set up only for the row that needs it, and kept until the end of the function, so that the
    // failure is in force during the press.
    std::optional<CopySteps> failing;
    if (trouble == "naming") failing.emplace(namingFails);
    // Another program keeps the file with a write-ahead log that holds a save of the program's,
    // and is reading it: the log cannot be written into the file.
    db::Database other;
    // Declared after the connection it works on: C++ destroys in reverse order, so the read ends
    // before the connection goes.
    std::optional<db::UnitOfWork> reading;
    if (trouble == "read") {
        QVERIFY(other.open(g.DBPfad, db::Database::ReadWrite));
        // The journal mode is stored in the file itself, so the program's own connection writes
        // its next change to the log as well. That is why this line stands before the UPDATE.
        QVERIFY(other.exec("PRAGMA journal_mode = WAL"));
        program_->exec("UPDATE Jahrgaenge SET Jahr = 2026 WHERE Jahrgang = 'Abi25'");
        reading.emplace(other, db::Access::Read);
        // SQLite fixes what a deferred reader sees at its first read, not at BEGIN. The query
        // makes sure that the reader really holds the file when the button is pressed.
        QVERIFY(other.scalar("SELECT COUNT(*) FROM Jahrgaenge"));
    }
    ScriptedDialogs dialogs;  // never asks about a backup copy
    if (!message.isEmpty()) dialogs.expectMessage(message);
    QTest::mouseClick(button(name), Qt::LeftButton);
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(g.ok_ende);
    QVERIFY(!g.PruefungDB.isOpen());
    // The windows are closed by the button, not by cleanup, which has not run yet.
    QVERIFY(windows::openWindows().isEmpty());
    // A copy stored, or nothing: no hidden file either.
    QCOMPARE(QDir(backups).entryList(QDir::Files | QDir::Hidden).size(),
             message.startsWith("Es wurde") ? 1 : 0);
}

// Written out instead of a QTEST macro because the tests need the program's own App object, which
// has to exist before the first window is made.
int main(int argc, char** argv) {
    App app(argc, argv);
    // Closing the last window in a test must not end the run.
    QObject::disconnect(&app, &QGuiApplication::lastWindowClosed, nullptr, nullptr);
    TestStartfensterChoice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startfenster_choice.moc"
