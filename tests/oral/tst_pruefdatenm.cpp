// The oral exam settings window: its form, how it opens for each kind of year group and
// through which openers, the exam days, the three room sets with their teacher blocks, the
// grid buttons with saving and the push, and the oral room set file.

#include "menus/ui/MenuDispatch.h"
#include "oral/SettingsWindowTest.h"
#include "oral/ui/ExamSettingsUi.h"
#include "oral/ui/PruefdatenM.h"
#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/ui/QtDialogs.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ExamFileLinks.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/ShowMSG.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using globalsModule::g;
using namespace settingstest;

namespace {

const QString kNotText =
    QStringLiteral("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.");

// Returns all captions that are on rather than the first, so a comparison with a one-element list
// also fails when two buttons are on together.
QStringList gridButtonsOn(const PruefdatenM* w) {
    QStringList on;
    for (int i = 0; i <= 2; ++i)
        if (w->RasterButton(i)->Value()) on << w->RasterButton(i)->xcaption();
    return on;
}

// Gives one "role|room" pair per stored room, joined by blanks in the order of insertion: m for
// exam rooms, v for preparation rooms, am for additional areas. The role is in RaumKuerzel and the
// room's code in RaumName.
QString storedRooms(const QString& jhrg) {
    return rows("SELECT RaumKuerzel, RaumName FROM PruefRaeume WHERE Jahrgang = ? ORDER BY rowid",
                {jhrg});
}

}  // namespace

// The tests press buttons by control name. AutoButton1 deletes the selected days; AutoButton2,
// AutoButton7 and AutoButton6 delete selected exam rooms, preparation rooms and areas; AutoButton3
// saves, BevelButton1 pushes the times into the exams and AutoButton5 closes the window.
// PruefdatenM::get() opens the window if need be, while windows::find() only looks for an open
// one. A change of year group closes the window, so the pointer must be fetched again afterwards.
class TestPruefdatenM : public QObject {
    Q_OBJECT
  private slots:
    void formHasEveryControlAtItsPlace_data();
    void formHasEveryControlAtItsPlace();
    void opensPerKind_data();
    void opensPerKind();
    void openersAndTheOpenWindow();
    void examDays();
    void roomsOfEachRole();
    void failedRoomStaysAlone_data();
    void failedRoomStaysAlone();
    void gridButtonsSaveAndPush();
    void helpTexts();
    void roomSetFileWritten();
    void roomSetFileRead_data();
    void roomSetFileRead();
    void roomSetFileRefused();
    void examFileIsNoRoomSet_data();
    void examFileIsNoRoomSet();
    void questionLeftByEscapeLoadsNothing_data();
    void questionLeftByEscapeLoadsNothing();
    void withoutYearGroupNothingIsWritten();
};

// clang-format off
void TestPruefdatenM::formHasEveryControlAtItsPlace_data() {
    // An index of -1 marks a control that is not part of an indexed set. Rectangles are relative
    // to the window's content even for controls inside another one. The text is compared for push
    // buttons and labels alone, so it has no effect for other kinds of control.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parent");
    const auto row = [](const char* tag, const char* name, int index, QRect rect,
                        const char* text = "", const char* parent = "") {
        // The captions hold umlauts, so they are decoded as UTF-8 before the comparison.
        QTest::newRow(tag) << name << index << rect << QString::fromUtf8(text) << parent;
    };
    row("s 8", "s", 8, {593, 10, 131, 20}, "In Arbeit:");
    row("Pruefungsart", "Pruefungsart", -1, {591, 32, 189, 22});
    row("TagList", "TagList", -1, {20, 64, 107, 361});
    row("Datumplus", "Datumplus", -1, {9, 442, 124, 20}, "Datum hinzufügen");
    row("AutoButton1", "AutoButton1", -1, {86, 504, 24, 26});
    row("RaumName", "RaumName", -1, {153, 472, 106, 20});
    row("s 6", "s", 6, {428, 10, 137, 59},
        "Aufsichtsbereiche\n(zusätzlich zu den\nVorbereitungsräumen)");
    row("AutoButton6", "AutoButton6", -1, {531, 391, 24, 26});
    row("BevelButton3", "BevelButton3", -1, {350, 452, 141, 22}, "Räume definieren",
        "RoundRectangle2");
    row("export", "export", -1, {435, 538, 30, 32});
    row("import", "import", -1, {515, 538, 30, 32});
    row("InfoKomp211", "InfoKomp211", -1, {227, 551, 20, 20});
    row("AutoButton5", "AutoButton5", -1, {868, 547, 29, 22});
    row("Rectangle1", "Rectangle1", -1, {572, 66, 326, 458});
    row("mlBeginn", "mlBeginn", -1, {766, 102, 55, 22}, "", "Rectangle1");
    row("RasterButton 1", "RasterButton", 1, {734, 175, 41, 22}, "", "Rectangle1");
    row("Laenge", "Laenge", -1, {766, 229, 34, 22}, "", "Rectangle1");
    row("s 25", "s", 25, {586, 230, 158, 21}, "Prüfungszeit pro Prüfling", "Rectangle1");
    row("berat1 4", "berat1", 4, {857, 383, 30, 22}, "", "Rectangle1");
    row("berat1 5", "berat1", 5, {763, 342, 30, 22}, "", "Rectangle1");
    row("s 21", "s", 21, {754, 314, 49, 30}, "Präsen-\ntation", "Rectangle1");
    row("AutoButton3", "AutoButton3", -1, {842, 427, 26, 26}, "", "Rectangle1");
    row("s 26", "s", 26, {816, 454, 81, 15}, "Zeiten sichern", "Rectangle1");
    row("BevelButton1", "BevelButton1", -1, {595, 486, 252, 22},
        "Zeiten in die Prüfungen übernehmen", "RoundRectangle1");
    row("InfoKomp211111", "InfoKomp211111", -1, {865, 488, 20, 20}, "", "Rectangle1");
}
// clang-format on

void TestPruefdatenM::formHasEveryControlAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QFETCH(QString, parent);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // The window shows the settings of the current year group, so one has to exist and be current
    // before the window is opened.
    f.yearGroup("Abi25");
    f.makeCurrent();
    PruefdatenM* w = PruefdatenM::get();
    QWidget* c = w->control(name, index);
    QVERIFY(c);
    // The position is mapped through all parents to the content widget. A control nested in
    // Rectangle1 is thus checked at its place in the window, whatever its offset inside the frame.
    QCOMPARE(QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size()), rect);
    // The position alone would not show a control lying beside its frame instead of in it, so the
    // parent is checked on its own.
    if (!parent.isEmpty()) QVERIFY(w->control(parent)->isAncestorOf(c));
    if (auto* b = qobject_cast<QPushButton*>(c)) QCOMPARE(b->text(), text);
    if (auto* l = qobject_cast<QLabel*>(c)) QCOMPARE(l->text(), text);
}

// clang-format off
void TestPruefdatenM::opensPerKind_data() {
    // Without a stored exam time the field starts at 30 for the Abitur and at 15 for lower
    // secondary. The 10-minute button is expected to be hidden for lengths of 15 and 45, which are
    // no multiples of 10, but shown for 20, 25 and 30. Its visibility does not depend on the
    // stored grid, so it can be on while hidden. The fourth and fifth deliberation fields belong
    // to lower secondary only.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("examMinutes");
    QTest::addColumn<qint64>("grid");
    QTest::addColumn<QString>("laenge");
    QTest::addColumn<bool>("tenShown");
    QTest::addColumn<QString>("gridOn");
    QTest::addColumn<bool>("fourAndFive");
    QTest::addColumn<QString>("title");

    QTest::newRow("Abitur without exam time") << "Abi" << qint64(0) << qint64(15) << "30" << true << "15" << false << "Abiturprüfungen 2025";
    QTest::newRow("Abitur on grid 5 with 25 minutes") << "Abi" << qint64(25) << qint64(5) << "25" << true << "5" << false << "Abiturprüfungen 2025";
    QTest::newRow("lower secondary without exam time") << "SEKI" << qint64(0) << qint64(15) << "15" << false << "15" << true << "Prüfungen 2025";
    QTest::newRow("lower secondary with 20 minutes") << "SEKI" << qint64(20) << qint64(10) << "20" << true << "10" << true << "Prüfungen 2025";
    QTest::newRow("lower secondary on grid 10 without exam time: 10 on but hidden") << "SEKI" << qint64(0) << qint64(10) << "15" << false << "10" << true << "Prüfungen 2025";
    QTest::newRow("presentations with 45 minutes") << "PrL" << qint64(45) << qint64(15) << "45" << false << "15" << false << "Prüfungen 2025";
    QTest::newRow("presentations with 30 minutes") << "PrL" << qint64(30) << qint64(15) << "30" << true << "15" << false << "Prüfungen 2025";
    // A stored grid of 0 turns the 5-minute button on. The exam time is still shown as stored,
    // while the deliberation times come out as 0.
    QTest::newRow("no stored grid") << "Abi" << qint64(30) << qint64(0) << "30" << true << "5" << false << "Abiturprüfungen 2025";
}
// clang-format on

void TestPruefdatenM::opensPerKind() {
    QFETCH(QString, kind);
    QFETCH(qint64, examMinutes);
    QFETCH(qint64, grid);
    QFETCH(QString, laenge);
    QFETCH(bool, tenShown);
    QFETCH(QString, gridOn);
    QFETCH(bool, fourAndFive);
    QFETCH(QString, title);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Jg25", kind)
        .grid(grid, "08.15", "17.45")
        .lengths(examMinutes, {0, 20, 40, 60, 80}, 120)
        // A day text that is no date is left out.
        .oralDays({"19.05.2025", "12.05.2025", "kein Tag"})
        .rooms("m", {"R2", "R1"})
        .rooms("v", {"V1"});
    f.makeCurrent();
    PruefdatenM* w = PruefdatenM::get();

    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Mündliche Prüfungen"));
    QCOMPARE(w->content()->size(), QSize(914, 594));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->Pruefungsart()->text(), title);
    QCOMPARE(w->Jahrgang()->text(), QStringLiteral("Jg25"));
    QCOMPARE(w->Laenge()->text(), laenge);
    QCOMPARE(gridButtonsOn(w), QStringList{gridOn});
    QCOMPARE(w->RasterButton(1)->isVisible(), tenShown);
    // The element type is named because labels and input fields are different widget classes and
    // could not share a deduced list.
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->s(34), w->s(18), w->s(1), w->berat1(3), w->berat1(4)})
        QCOMPARE(c->isVisible(), fourAndFive);
    QCOMPARE(w->mlBeginn()->text(), QStringLiteral("08.15"));
    QCOMPARE(w->mlEnde()->text(), QStringLiteral("17.45"));
    // Stored minutes come back as whole grid units.
    QStringList deliberation;
    for (int i = 0; i <= 5; ++i) deliberation << w->berat1(i)->text();
    // Integer division drops what does not fill a unit: on a 15-minute grid 20 becomes 15, 40
    // becomes 30 and 80 becomes 75, while 60 and 120 stay. The test for zero avoids a division by
    // the grid that is not stored.
    const auto minutes = [grid](qint64 m) { return QString::number(grid ? m / grid * grid : 0); };
    QCOMPARE(deliberation, (QStringList{minutes(0), minutes(20), minutes(40), minutes(60),
                                        minutes(80), minutes(120)}));
    // Days are sorted by date although they were stored the other way round. The rooms below keep
    // the order in which they were stored, R2 before R1.
    QCOMPARE(column(w->TagList()), (QStringList{"12.05.2025", "19.05.2025"}));
    QCOMPARE(column(w->RaumList()), (QStringList{"R2", "R1"}));
    QCOMPARE(column(w->VorberList()), QStringList{"V1"});
    QCOMPARE(rowCount(w->amRaumList()), 0);
    // With nothing selected on opening, a delete button pressed by mistake has nothing to delete.
    QVERIFY(!w->RaumList()->selectionModel()->hasSelection());
}

void TestPruefdatenM::openersAndTheOpenWindow() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    ScriptedDialogs dialogs;

    // A menu item sets its kind flags and leaves the side as it is.
    g.mndl = false;
    QVERIFY(MenuDispatch::choose("SEKIDaten", nullptr));
    PruefdatenM* w = windows::find<PruefdatenM>();
    QVERIFY(w);
    QVERIFY(g.SEKIOk && !g.AbiOk && !g.PLOk);
    QVERIFY(!g.mndl);
    QVERIFY(w->s(34)->isVisible());

    // Another menu item brings the open window to the front as it is, unsaved input included.
    w->Laenge()->setText("45");
    QVERIFY(MenuDispatch::choose("Abidaten", nullptr));
    // The flags change to the Abitur at once, but the controls still show what they were opened
    // with: the typed 45 and the label for lower secondary remain.
    QCOMPARE(windows::find<PruefdatenM>(), w);
    QVERIFY(g.AbiOk && !g.SEKIOk);
    QCOMPARE(w->Laenge()->text(), QStringLiteral("45"));
    QVERIFY(w->s(34)->isVisible());

    // The close button closes at once; the start window's button opens a new window.
    press(w, "AutoButton5");
    QVERIFY(!windows::find<PruefdatenM>());
    auto* button = Startfenster::get()->control<QPushButton>("mTermine");
    // Qt ignores click() on a disabled button, so it is enabled first, whatever state the start
    // window left it in.
    button->setEnabled(true);
    button->click();
    w = windows::find<PruefdatenM>();
    QVERIFY(w);
    QVERIFY(g.mndl);
    // It offers the shared context menu.
    QCOMPARE(w->content()->contextMenuPolicy(), Qt::CustomContextMenu);
    // 30 is the starting value for the Abitur. The 45 typed before was never saved and went with
    // the closed window.
    QCOMPARE(w->Laenge()->text(), QStringLiteral("30"));
    QVERIFY(!w->s(34)->isVisible());

    // Another year group closes it without a question.
    f.yearGroup("Abi26");
    f.makeCurrent();
    QVERIFY(!windows::find<PruefdatenM>());
}

void TestPruefdatenM::examDays() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").oralDays({"12.05.2025", "19.05.2025"}).writtenDays({"01.04.2025"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    // Both kinds of days are read together, so that the checks also catch a write to the oral days
    // that damages the written ones.
    const auto stored = [] {
        return rows("SELECT mTage, sTage FROM Zeiten WHERE Jahrgang = ?", {g.Jhrg});
    };

    // The new day lies before the stored ones and must be sorted in front. The database, the list
    // and the shared days in g are checked separately, because the button has to update all three.
    dialogs.expectDate(day(2025, 5, 5));
    press(w, "Datumplus");
    QCOMPARE(stored(), QStringLiteral("05.05.2025;12.05.2025;19.05.2025|01.04.2025"));
    QCOMPARE(column(w->TagList()), (QStringList{"05.05.2025", "12.05.2025", "19.05.2025"}));
    QCOMPARE(g.mTage, (QStringList{"05.05.2025", "12.05.2025", "19.05.2025"}));
    QCOMPARE(g.mTageAnz, qint64(3));

    // No day, a day up to 2013, a listed day: nothing changes.
    dialogs.expectDate(0).expectDate(day(2013, 12, 31)).expectDate(day(2025, 5, 12));
    // Three days are offered but one message is scripted: no day and the day in 2013 are passed
    // over in silence, and the listed day alone is told.
    dialogs.expectMessage("Der Tag ist schon eingetragen.");
    for (int i = 0; i < 3; ++i) press(w, "Datumplus");
    dialogs.verifyAllConsumed();
    QCOMPARE(stored(), QStringLiteral("05.05.2025;12.05.2025;19.05.2025|01.04.2025"));
    dialogs.expectDate(day(2026, 1, 3));
    press(w, "Datumplus");
    // Sorting goes by date. As text, "03.01.2026" would come before "05.05.2025" and not be last.
    QCOMPARE(g.mTage.last(), QStringLiteral("03.01.2026"));

    // A write that fails changes neither the list nor the shared days.
    p.exec("CREATE TRIGGER stop BEFORE UPDATE ON Zeiten BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // The first of January 2014 is the earliest day taken, right after the refused 31.12.2013. The
    // error message proves that the day got as far as the write.
    dialogs.expectDate(day(2014, 1, 1)).expectMessage("Datenbankfehler: forced");
    press(w, "Datumplus");
    QCOMPARE(g.mTage.size(), qsizetype(4));
    // The rejected day in 2014 would have been sorted to the front, so the unchanged first entry
    // shows that it was not added to the list.
    QCOMPARE(column(w->TagList()).first(), QStringLiteral("05.05.2025"));
    selectRows(w->TagList(), {"05.05.2025"});
    p.nextAction();
    dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton1");
    QCOMPARE(g.mTage.first(), QStringLiteral("05.05.2025"));
    QCOMPARE(column(w->TagList()).first(), QStringLiteral("05.05.2025"));
    p.exec("DROP TRIGGER stop");

    // Two selected days, in one unit.
    selectRows(w->TagList(), {"05.05.2025", "19.05.2025"});
    press(w, "AutoButton1");
    QCOMPARE(stored(), QStringLiteral("12.05.2025;03.01.2026|01.04.2025"));
    QCOMPARE(column(w->TagList()), (QStringList{"12.05.2025", "03.01.2026"}));
    QCOMPARE(g.mTageAnz, qint64(2));
    // After the deletion no row is selected, so the same button pressed again leaves the stored
    // days alone.
    press(w, "AutoButton1");
    QCOMPARE(stored(), QStringLiteral("12.05.2025;03.01.2026|01.04.2025"));

    // The first day of a year group without a Zeiten row creates it.
    f.yearGroup("Abi26");
    // The fixture gives a year group its Zeiten row, which has to be removed to reach the case
    // where the row is missing.
    p.exec("DELETE FROM Zeiten WHERE Jahrgang = 'Abi26'");
    f.makeCurrent();
    w = PruefdatenM::get();
    dialogs.expectDate(day(2026, 5, 4));
    press(w, "Datumplus");
    // The new row gets the oral day. The written days are empty and AufsZeiten stays NULL.
    QCOMPARE(rows("SELECT mTage, sTage, AufsZeiten IS NULL FROM Zeiten WHERE Jahrgang = 'Abi26'"),
             QStringLiteral("04.05.2026||1"));
    selectRows(w->TagList(), {"04.05.2026"});
    press(w, "AutoButton1");
    QCOMPARE(rows("SELECT mTage FROM Zeiten WHERE Jahrgang = 'Abi26'"), QString());
    QCOMPARE(g.mTageAnz, qint64(0));

    // A day stored in a short form is shown as a day text and can still be deleted.
    f.yearGroup("Abi27").oralDays({"1.6.2027", "08.06.2027"});
    f.makeCurrent();
    w = PruefdatenM::get();
    QCOMPARE(column(w->TagList()), (QStringList{"01.06.2027", "08.06.2027"}));
    // The list shows "01.06.2027" while the table holds "1.6.2027". Deleting has to find the
    // stored entry by its date, since a comparison of the texts would miss it.
    selectRows(w->TagList(), {"01.06.2027"});
    press(w, "AutoButton1");
    QCOMPARE(rows("SELECT mTage FROM Zeiten WHERE Jahrgang = 'Abi27'"),
             QStringLiteral("08.06.2027"));
    QCOMPARE(column(w->TagList()), QStringList{"08.06.2027"});
}

void TestPruefdatenM::roomsOfEachRole() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // A code can appear under several kinds: R1 is both an exam and a preparation room, and F2 has
    // both area kinds. The entry of kind s is offered by none of the three drop-down lists.
    for (const auto& [code, kind] :
         {std::pair{"R2", "m"}, std::pair{"R1", "m"}, std::pair{"R1", "v"}, std::pair{"V1", "v"},
          std::pair{"F2", "as"}, std::pair{"F2", "am"}, std::pair{"F1", "am"},
          std::pair{"S1", "s"}})
        f.masterRoom(code, kind);
    f.yearGroup("Abi24").rooms("m", {"R1"});
    f.block("MÜL", "12.05.2024", "08.00", "P", "R1");
    f.yearGroup("Abi25").rooms("m", {"R1"}).rooms("v", {"R1"}).rooms("am", {"F1"});
    // Three blocks at the same time in the same room, differing only in kind. Deleting R1 as an
    // exam room may take P, but v belongs to its role as preparation room and S to neither.
    for (const char* kind : {"P", "v", "S"}) f.block("MÜL", "12.05.2025", "08.00", kind, "R1");
    f.block("MÜL", "12.05.2025", "09.00", "am", "F1");
    f.block("MÜL", "12.05.2025", "09.00", "as", "F1");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();

    // The codes are sorted and follow an empty entry, which is the one chosen at first. F2 comes
    // twice in the last list because that list draws on both area kinds.
    QCOMPARE(items(w->RaumName()), (QStringList{"", "R1", "R2"}));
    QCOMPARE(items(w->vRaumA()), (QStringList{"", "R1", "V1"}));
    QCOMPARE(items(w->sRaumA()), (QStringList{"", "F1", "F2", "F2"}));
    QCOMPARE(w->RaumName()->currentIndex(), 0);

    // Adding: the empty entry stores nothing, a room already there no second row.
    press(w, "RaumPlus");
    choose(w->RaumName(), "R2");
    press(w, "RaumPlus");
    press(w, "RaumPlus");
    choose(w->vRaumA(), "V1");
    press(w, "VorberPlus");
    // Index 2 is the first of the two entries F2. It is chosen by position because its text is not
    // unique, and either entry is stored under the role am.
    w->sRaumA()->setCurrentIndex(2);
    press(w, "RaumPlus1");
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("m|R1 v|R1 am|F1 m|R2 v|V1 am|F2"));
    // F2 is the seventh row of the table: one from Abi24, three from Abi25, then R2 and V1. Adding
    // it stores a capacity of 0.
    QCOMPARE(rows("SELECT RaumNummer, Kapaz FROM PruefRaeume WHERE RaumName = 'F2'"),
             QStringLiteral("7|0"));
    QCOMPARE(column(w->RaumList()), (QStringList{"R1", "R2"}));
    QCOMPARE(column(w->VorberList()), (QStringList{"R1", "V1"}));
    QCOMPARE(column(w->amRaumList()), (QStringList{"F1", "F2"}));
    // The lists in g are used outside this window, so adding a room has to refresh them together
    // with the window's own lists.
    QCOMPARE(g.mRaum, (QStringList{"R1", "R2"}));
    QCOMPARE(g.amRaum, (QStringList{"F1", "F2"}));
    // The choice stays after adding, which is why the second press above met a room already there.
    QCOMPARE(w->RaumName()->currentText(), QStringLiteral("R2"));

    // Deleting takes the role's own blocks of the room, in this year group only.
    selectRows(w->RaumList(), {"R1"});
    press(w, "AutoButton2");
    // The preparation room R1 keeps its row, as the deletion goes by role and code. The year group
    // Abi24 keeps both its room R1 and its P block.
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("v|R1 am|F1 m|R2 v|V1 am|F2"));
    QCOMPARE(rows("SELECT Jahrgang, Art FROM SperrungLehrer ORDER BY rowid"),
             QStringLiteral("Abi24|P Abi25|v Abi25|S Abi25|am Abi25|as"));
    QCOMPARE(storedRooms("Abi24"), QStringLiteral("m|R1"));
    QCOMPARE(g.mRaum, QStringList{"R2"});
    selectRows(w->VorberList(), {"R1"});
    // Deletes R1 in its remaining role, together with the v block. The block of kind S is still
    // there at the end of the test.
    press(w, "AutoButton7");
    // Room by room: a failure at the second room keeps that one, told and chosen again.
    p.exec(
        "CREATE TRIGGER stop BEFORE DELETE ON PruefRaeume WHEN old.RaumName = 'F2' BEGIN SELECT "
        "RAISE(ABORT, 'forced'); END");
    selectRows(w->amRaumList(), {"F1", "F2"});
    dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton6");
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("m|R2 v|V1 am|F2"));
    // F1 went together with its am block before F2 failed. The as block of the same room and time
    // is no part of the role and stays.
    QCOMPARE(rows("SELECT count(*) FROM SperrungLehrer WHERE Art = 'am'"), QStringLiteral("0"));
    QCOMPARE(column(w->amRaumList()), QStringList{"F2"});
    QCOMPARE(examsettings::selectedTexts(w->amRaumList()), QStringList{"F2"});
    QCOMPARE(g.amRaum, QStringList{"F2"});
    p.exec("DROP TRIGGER stop");
    p.nextAction();
    // Pressed without selecting again: the failed room was left selected, so a second try deletes
    // it.
    press(w, "AutoButton6");
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("m|R2 v|V1"));
    QCOMPARE(rows("SELECT Jahrgang, Art FROM SperrungLehrer ORDER BY rowid"),
             QStringLiteral("Abi24|P Abi25|S Abi25|as"));
    QCOMPARE(column(w->amRaumList()), QStringList());
    QVERIFY(g.amRaum.isEmpty());

    // A failure keeps that room, listed and chosen for the next try; nothing selected deletes
    // nothing.
    p.exec(
        "CREATE TRIGGER stop BEFORE DELETE ON PruefRaeume BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    selectRows(w->RaumList(), {"R2"});
    dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton2");
    QCOMPARE(column(w->RaumList()), QStringList{"R2"});
    QCOMPARE(examsettings::selectedTexts(w->RaumList()), QStringList{"R2"});
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("m|R2 v|V1"));
    p.exec("DROP TRIGGER stop");
    press(w, "AutoButton2");
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("v|V1"));
    QCOMPARE(column(w->RaumList()), QStringList());
    // The list is empty now, and pressing the button once more must leave the preparation room V1
    // in place.
    press(w, "AutoButton2");
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("v|V1"));

    // "Räume definieren" opens the master data window on its rooms tab; this one stays open.
    press(w, "BevelButton3");
    QCOMPARE(masterDataTab(), 2);
    QVERIFY(windows::find<PruefdatenM>());
}

void TestPruefdatenM::failedRoomStaysAlone_data() {
    // Each trigger fails at another point. The one on SperrungLehrer shows that a failure at a
    // block also keeps the room. The one for the first and third room shows that the loop goes on
    // after a failure and treats each room as a unit of its own.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("second room") << "BEFORE DELETE ON PruefRaeume WHEN old.RaumName = 'R2'"
                                 << QStringList{"R2"};
    QTest::newRow("second room's block")
        << "BEFORE DELETE ON SperrungLehrer WHEN old.Raum = 'R2'" << QStringList{"R2"};
    QTest::newRow("first and third")
        << "BEFORE DELETE ON PruefRaeume WHEN old.RaumName <> 'R2'" << QStringList{"R1", "R3"};
}

void TestPruefdatenM::failedRoomStaysAlone() {
    QFETCH(QString, trigger);
    QFETCH(QStringList, kept);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("m", {"R1", "R2", "R3"});
    // One block per room, so that the blocks left over tell which rooms were really deleted.
    for (const char* room : {"R1", "R2", "R3"}) f.block("MÜL", "12.05.2025", "08.00", "P", room);
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    // The trigger is created after the window has been opened and the data filled in, so it can
    // only affect the deletion under test.
    p.exec("CREATE TRIGGER stop " + trigger + " BEGIN SELECT RAISE(ABORT, 'forced'); END");

    // Each failing room is told once and keeps its row and its blocks; the others go.
    selectRows(w->RaumList(), {"R1", "R2", "R3"});
    for (qsizetype i = 0; i < kept.size(); ++i) dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton2");
    QCOMPARE(dialogs.messages().size(), kept.size());
    // Joining with " m|" puts the role in front of every kept room: R1 and R3 give "m|R1 m|R3".
    QCOMPARE(storedRooms("Abi25"), "m|" + kept.join(" m|"));
    // Blocks and rooms must match exactly. A room kept without its block would mean that its
    // deletion was only partly undone.
    QCOMPARE(rows("SELECT Raum FROM SperrungLehrer ORDER BY rowid"), kept.join(' '));
    QCOMPARE(g.mRaum, kept);
    QCOMPARE(column(w->RaumList()), kept);
    QCOMPARE(examsettings::selectedTexts(w->RaumList()), kept);
}

void TestPruefdatenM::gridButtonsSaveAndPush() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    const qint64 anna = f.student("Alt", "Anna"), ben = f.student("Berg", "Ben");
    const qint64 single = f.exam(anna, "Ma").number;
    // Two students in one group make the pushed lengths differ from those of the single exam, as
    // the group's record holds the sum over its members.
    const ExamFixture::Exam group = f.group({f.exam(anna, "De"), f.exam(ben, "De")});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    const auto lengths = [](qint64 exam) {
        return rows("SELECT PLaenge, BLaenge FROM Pruefungen WHERE PruefNummer = ?", {exam});
    };
    const QString before = lengths(single);

    // A click turns its button on and the others off; the button that is on stays on.
    QCOMPARE(gridButtonsOn(w), QStringList{"15"});
    press(w, "RasterButton", 0);
    // The buttons behave as one choice, so the captions of all three are compared and not just the
    // pressed one.
    QCOMPARE(gridButtonsOn(w), QStringList{"5"});
    // Pressing the active button again must not turn it off, or the window would be left without a
    // grid.
    press(w, "RasterButton", 0);
    QCOMPARE(gridButtonsOn(w), QStringList{"5"});
    // Closing without saving keeps the stored grid.
    w->close();
    w = PruefdatenM::get();
    QCOMPARE(gridButtonsOn(w), QStringList{"15"});

    // Saving with valid settings: silent, stored.
    press(w, "RasterButton", 1);
    const QStringList minutes{"10", "20", "20", "30", "40", "20"};
    // The fields take minutes, and all of these values are multiples of the 10-minute grid chosen
    // above, as valid settings have to be.
    for (int i = 0; i <= 5; ++i) w->berat1(i)->setText(minutes[i]);
    w->Laenge()->setText("20");
    press(w, "AutoButton3");
    // The year group's table holds minutes, not grid units. Berat1 comes from the first
    // deliberation field and BeratPP from the last, the one with index 5.
    QCOMPARE(rows("SELECT Raster, mLaenge, Berat1, BeratPP FROM Jahrgaenge WHERE Jahrgang = "
                  "'Abi25'"),
             QStringLiteral("10|20|10|20"));
    // Saving the settings leaves existing exams alone; their lengths change with the push alone.
    QCOMPARE(lengths(single), before);

    // The push refuses invalid settings after their messages.
    w->Laenge()->setText("10");
    dialogs.expectMessage("Die Prüfungsdauer ist nicht korrekt!")
        .expectMessage("Bitte die Daten korrigieren.");
    press(w, "BevelButton1");
    // The refused push has to stop before its first write, so the exam still has the lengths it
    // started with.
    QCOMPARE(lengths(single), before);

    w->Laenge()->setText("30");
    press(w, "BevelButton1");
    // The push converts minutes to grid units: 30 / 10 = 3 for the exam and 10 / 10 = 1 for the
    // deliberation. The 30 was typed but not saved before, so the push uses what the fields show.
    QCOMPARE(lengths(single), QStringLiteral("3|1"));
    // Two members of 3+1 each give the group 6+2.
    QCOMPARE(lengths(group.number), QStringLiteral("6|2"));
    // g.mLaenge is kept in grid units, unlike the column mLaenge in the database, which holds
    // minutes.
    QCOMPARE(g.mLaenge, qint64(3));
}

void TestPruefdatenM::helpTexts() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    PruefdatenM* w = PruefdatenM::get();
    // The texts are compared whole, including the line breaks at their start and end, because the
    // message window shows them as given.
    const QList<std::pair<const char*, QString>> icons{
        {"InfoKomp211",
         "Wenn bei einer Prüfung Raumkopplungen notwendig sind, (bei "
         "Präsentationsprüfungen ist i.d.R. ein zusätzlicher Raum notwendig, damit "
         "die folgende Prüfung während der Beratungszeit vorbereitet werden kann), "
         "dann lassen sich diese in 'Prüfungs- /Beratunsgräume koppeln' "
         "definieren.\n"},
        {"InfoKomp2111",
         "Alle weiteren Angaben müssen zum gewählten Raster passen. Die Rastereinheit entspricht "
         "immer einer Zeile in den Übersichten, ein kleinerer Rasterwert erzeugt dem entsprechend "
         "mehr Zeilen in den Ausdrucken.\n"},
        {"InfoKomp21111",
         "Bem Setzen der Prüfungen nimmt das Programm als benötigten "
         "Gesamtzeitumfang die Prüfungszeit + Beratungszeit.\n"},
        {"InfoKomp211111",
         "\nDie Prüfungslänge und die Beratungszeiten dürfen nicht geändert "
         "werden, wenn bereits Prüfungen gesetzt wurden.\n"}};
    for (const auto& [icon, text] : icons) {
        press(w, icon);
        // The message window is fetched anew after each press, so the check does not rest on a
        // pointer from the icon before.
        QCOMPARE(ShowMSG::get()->message()->text(), text);
    }
}

void TestPruefdatenM::roomSetFileWritten() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("m", {"R1", "R2"}).rooms("v", {"V1"});
    // The year group added last is the one made current, so the first file is written for SEKI25,
    // which has no rooms.
    f.yearGroup("SEKI25", "SEKI");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();

    // A year group without rooms writes the three headings; cancelling writes nothing.
    const QString empty = QDir(p.root()).filePath("leer.txt");
    // The two answers are used up in order: a path for the first press, and an empty path, which
    // stands for the cancelled dialog, for the second.
    dialogs.expectSaveFile(empty).expectSaveFile(QString());
    press(w, "export");
    press(w, "export");
    QCOMPARE(readFile(empty),
             QByteArray("Räume mündliche Prüfung\nVorbereitungsräume\nZusätzliche Bereiche\n"));

    // The three flags are Abitur, lower secondary and presentations, in this order. The switch
    // closes the window of SEKI25, so it is fetched again below.
    QVERIFY(globalsModule::setYearGroup("Abi25", true, false, false));
    QVERIFY(globalsModule::loadYearGroupSettings());
    w = PruefdatenM::get();
    const QString path = QDir(p.root()).filePath("m Raum Aufsicht Abi.txt");
    dialogs.expectSaveFile(path);
    press(w, "export");
    // An exam room is written with a semicolon after its code, which separates the second field
    // even when that is empty. Preparation rooms and areas are written as bare codes.
    QCOMPARE(readFile(path), QByteArray("Räume mündliche Prüfung\nR1;\nR2;\nVorbereitungsräume\n"
                                        "V1\nZusätzliche Bereiche\n"));

    // A file or folder that cannot be written.
    dialogs.expectSaveFile(QDir(p.root()).filePath("fehlt/x.txt"))
        .expectMessage("Datei oder Ordner ist schreibgeschützt!");
    press(w, "export");

    // Loaded into the lower-secondary year group: asked nothing, stored under the roles.
    QVERIFY(globalsModule::setYearGroup("SEKI25", false, true, false));
    w = PruefdatenM::get();
    dialogs.expectOpenFile(path);
    press(w, "import");
    dialogs.verifyAllConsumed();
    // The file names no year group, so rooms saved from Abi25 can be loaded here. The semicolons
    // are taken off again and the empty section of areas adds nothing.
    QCOMPARE(storedRooms("SEKI25"), QStringLiteral("m|R1 m|R2 v|V1"));
    QCOMPARE(g.mRaum, (QStringList{"R1", "R2"}));
    QCOMPARE(g.vRaum, QStringList{"V1"});
}

// clang-format off
void TestPruefdatenM::roomSetFileRead_data() {
    // The first line is a heading and is skipped. Rooms follow until a line holding "Vor" starts
    // the preparation rooms and one holding "Zus" the areas, in either case of letters. In these
    // rows a set is replaced once a line follows its marker; a marker at the very end leaves its
    // set as it was. The window then shows the file's sets, while the database just gains the new
    // codes and keeps A0, B0 and C0.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QStringList>("examRooms");  // code, or code + "|" + hidden second field
    QTest::addColumn<QStringList>("prepRooms");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<QString>("added");  // stored rows beyond those of before

    // Before: exam room A0, preparation room B0, area C0.
    QTest::newRow("plain lines, a second field kept for the next file") << QByteArray(
               "Räume mündliche Prüfung\nR1;Keller\nR2;\nVorbereitungsräume\nV1\n"
               "Zusätzliche Bereiche\nF1\n") << false << QStringList{"R1|Keller", "R2"} << QStringList{"V1"} << QStringList{"F1"} << "m|R1 m|R2 v|V1 am|F1";
    // Exam rooms are split at semicolons: "R1 ; 5 ;x" gives the code R1 and the second field 5,
    // and the third is dropped. Preparation rooms are not split, so "V;1" is one code. Blanks are
    // cut at the ends of a field but kept inside, as in "F 1".
    QTest::newRow("BOM, CR line ends, blank lines and blanks around") << QByteArray(
               "\xEF\xBB\xBFKopf\r\r  R1 ; 5 ;x \r\r vorbereitungsräume \r V;1 \r"
               "ZUSÄTZLICH\rF 1\r") << false << QStringList{"R1|5"} << QStringList{"V;1"} << QStringList{"F 1"} << "m|R1 v|V;1 am|F 1";
    // Vortrag counts as the marker and not as a room, so R2 becomes a preparation room. Once the
    // areas have begun, "Vorbereitung" is no marker any more and is listed as an area.
    QTest::newRow("a room holding Vor ends the rooms") << QByteArray("Kopf\nR1\nVortrag\nR2\nZusatz\nF1\nVorbereitung\n") << false << QStringList{"R1"} << QStringList{"R2"} << QStringList{"F1", "Vorbereitung"} << "m|R1 v|R2 am|F1 am|Vorbereitung";
    // A0 is in the file and already stored, so the list shows it but no row is added. R1 is stored
    // twice in all, once for each role.
    QTest::newRow("repeated codes: two rows, one stored") << QByteArray("Kopf\nR1\nR1\nA0\nVorbereitungsräume\nR1\n") << false << QStringList{"R1", "R1", "A0"} << QStringList{"R1"} << QStringList{"C0"} << "m|R1 v|R1";
    // The line of the second marker follows the first, so the preparation rooms come out empty,
    // and so do the exam rooms. Nothing follows the second marker, and the areas keep C0.
    QTest::newRow("markers without sets empty the preparation rooms only") << QByteArray("Kopf\nVorbereitungsräume\nZusätzliche Bereiche\n") << false << QStringList() << QStringList() << QStringList{"C0"} << "";
    // Without a marker the file may be some other text, so the user is asked. After a yes its
    // lines are taken as exam rooms and the other two sets stay.
    QTest::newRow("no marker at all, loaded after the question") << QByteArray("Kopf\nR1\nR2\n") << true << QStringList{"R1", "R2"} << QStringList{"B0"} << QStringList{"C0"} << "m|R1 m|R2";
    // The heading is skipped before markers are looked for, so this file counts as having none and
    // leads to the question.
    QTest::newRow("the plausible word only in the first line") << QByteArray("Vorbereitungsräume\nR1\n") << true << QStringList{"R1"} << QStringList{"B0"} << QStringList{"C0"} << "m|R1";
    // The row is shown with an empty code and "x" in the hidden field, but a room without a code
    // is not stored.
    QTest::newRow("an empty first field adds a row and stores nothing") << QByteArray("Kopf\n;x\nVorbereitungsräume\n") << false << QStringList{"|x"} << QStringList{"B0"} << QStringList{"C0"} << "";
}
// clang-format on

void TestPruefdatenM::roomSetFileRead() {
    QFETCH(QByteArray, file);
    QFETCH(bool, question);
    QFETCH(QStringList, examRooms);
    QFETCH(QStringList, prepRooms);
    QFETCH(QStringList, areas);
    QFETCH(QString, added);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("m", {"A0"}).rooms("v", {"B0"}).rooms("am", {"C0"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    dialogs.expectOpenFile(writeFile(p, "Räume.txt", file));
    // Choice::Alternate is the button "Laden". The default action is "Abbruch" and would leave the
    // lists unchanged.
    if (question) dialogs.expectDecision(kQuestion, Choice::Alternate);
    press(w, "import");
    dialogs.verifyAllConsumed();

    // The second column, hidden, keeps the file's second field.
    QVERIFY(w->RaumList()->isColumnHidden(1));
    const QStringList codes = column(w->RaumList(), 0);
    const QStringList seconds = column(w->RaumList(), 1);
    QStringList shown;
    // Puts the hidden field behind the code, so R1 with Keller becomes "R1|Keller" and a room
    // without a second field stays a bare code.
    for (int r = 0; r < codes.size(); ++r)
        shown << (seconds[r].isEmpty() ? codes[r] : codes[r] + "|" + seconds[r]);
    QCOMPARE(shown, examRooms);
    QCOMPARE(column(w->VorberList()), prepRooms);
    QCOMPARE(column(w->amRaumList()), areas);
    const QString stored = storedRooms("Abi25");
    // Loading adds rooms and deletes none: the three rooms of before come first and the new ones
    // follow in the order of the file.
    QCOMPARE(stored, QStringLiteral("m|A0 v|B0 am|C0") + (added.isEmpty() ? "" : " " + added));
    // The shared lists hold what is stored, not what is shown.
    QCOMPARE(g.mRaum.first(), QStringLiteral("A0"));
    QCOMPARE(g.vRaum.first(), QStringLiteral("B0"));

    // The next file carries each shown room with its second field.
    const QString next = QDir(p.root()).filePath("weiter.txt");
    dialogs.expectSaveFile(next);
    press(w, "export");
    QStringList lines;
    // The room is taken by value because replace() changes it in place. "R1|5" becomes "R1;5" and
    // a bare "R1" becomes "R1;".
    for (QString room : examRooms)
        lines << (room.contains('|') ? room.replace('|', ';') : room + ';');
    // The heading is left out with mid(1), and the number of lines compared ends the check before
    // the next heading.
    QCOMPARE(QString::fromUtf8(readFile(next)).split('\n').mid(1, lines.size()), lines);
}

void TestPruefdatenM::roomSetFileRefused() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("m", {"A0"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    // It has no marker, so loading it would lead to the question. No answer is scripted for the
    // first two files, which shows that they are refused by name before their lines are judged.
    const QByteArray suspicious("Kopf\nR1\n");
    // Used as a check after refusals. QCOMPARE returns from the lambda and not from the test, so
    // after a failure here the test still runs on.
    const auto unchanged = [&] {
        QCOMPARE(column(w->RaumList()), QStringList{"A0"});
        QCOMPARE(storedRooms("Abi25"), QStringLiteral("m|A0"));
    };

    // Refused by the file's name, not its folder.
    dialogs.expectOpenFile(writeFile(p, "Wertfach.txt", suspicious)).expectMessage(kNotText);
    // The text "doc" is enough to refuse the name although it ends in .txt. In the file before,
    // the letters "rtf" stand in the middle of "Wertfach".
    dialogs.expectOpenFile(writeFile(p, "Räume.doc.txt", suspicious)).expectMessage(kNotText);
    press(w, "import");
    press(w, "import");
    unchanged();
    dialogs.expectOpenFile(writeFile(p, "rtf/Räume.txt", "Kopf\nR9\nVorbereitungsräume\n"));
    press(w, "import");
    // The list shows the file's set only, while A0 is still stored. The window opened next reads
    // the database and therefore lists both A0 and R9.
    QCOMPARE(column(w->RaumList()), QStringList{"R9"});

    // Unreadable, too large, a line too long; the cancelled dialog.
    w->close();
    w = PruefdatenM::get();
    dialogs.expectOpenFile(QDir(p.root()).filePath("fehlt.txt"))
        .expectMessage("Die Datei konnte nicht gelesen werden.");
    // One byte more than 5 MiB, that is 5242881 bytes. The next file is small but has a single
    // line of 4001 characters.
    dialogs.expectOpenFile(writeFile(p, "gross.txt", QByteArray(5 * 1024 * 1024 + 1, 'x')))
        .expectMessage(kNotText);
    dialogs.expectOpenFile(writeFile(p, "lang.txt", "Kopf\n" + QByteArray(4001, 'x') + "\n"))
        .expectMessage(kNotText);
    // The length of 11 is given because the data holds a zero byte, at which a plain C string
    // would end after "R1".
    dialogs.expectOpenFile(writeFile(p, "binaer.txt", QByteArray("Kopf\nR1\0\x01\x02\n", 11)))
        .expectMessage(kNotText);
    dialogs.expectOpenFile(QString());
    // Five presses for the four files refused above and the cancelled dialog, in the order in
    // which they were scripted.
    for (int i = 0; i < 5; ++i) press(w, "import");
    dialogs.verifyAllConsumed();
    QCOMPARE(column(w->RaumList()), (QStringList{"A0", "R9"}));

    // The question: "Abbruch" and Escape stop; its buttons keep their captions.
    const QString path = writeFile(p, "ohne.txt", suspicious);
    // Choice::Action is the button "Abbruch" and Choice::Cancel is leaving by Escape. The same
    // file is offered twice because both answers must stop the loading.
    dialogs.expectOpenFile(path).expectDecision(kQuestion, Choice::Action);
    dialogs.expectOpenFile(path).expectDecision(kQuestion, Choice::Cancel);
    press(w, "import");
    press(w, "import");
    QCOMPARE(dialogs.decisions.last().actionCaption, QStringLiteral("Abbruch"));
    QCOMPARE(dialogs.decisions.last().alternateCaption, QStringLiteral("Laden"));
    QCOMPARE(column(w->RaumList()), (QStringList{"A0", "R9"}));

    // A file of blank lines, or a heading alone, is said to hold nothing; nothing changes.
    dialogs.expectOpenFile(writeFile(p, "leer.txt", "\n  \r\n"))
        .expectMessage("Die Datei enthält keine verwendbaren Zeilen.");
    // The heading is skipped and nothing is left. That is told at once, without the question for
    // files that have no marker.
    dialogs.expectOpenFile(writeFile(p, "kopf.txt", "Räume mündliche Prüfung\n"))
        .expectMessage("Die Datei enthält keine verwendbaren Zeilen.");
    press(w, "import");
    press(w, "import");
    QCOMPARE(column(w->RaumList()), (QStringList{"A0", "R9"}));
}

void TestPruefdatenM::examFileIsNoRoomSet_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");  // of a link
    QTest::addColumn<QString>("message");
    // The kinds are the exam file itself and links that lead to it. The name column matters for
    // the links, so the exam file has no row with an RTF name.
    for (const QString& kind : kExamFileKinds) {
        QTest::newRow(qPrintable("load: " + kind))
            << "import" << kind << "Räume.txt" << TextFile::examFileText();
        QTest::newRow(qPrintable("save: " + kind))
            << "export" << kind << "m Raum Aufsicht Abi.txt" << TextFile::examFileText();
        // A Word or RTF name is refused by its name first.
        if (kind != QLatin1String("exam file"))
            QTest::newRow(qPrintable("load of an RTF name: " + kind))
                << "import" << kind << "Räume.rtf" << kNotText;
    }
}

// Read or written over, the exam file would lose the connection's locks or its place; the window
// goes on as after its other refusals.
void TestPruefdatenM::examFileIsNoRoomSet() {
    QFETCH(QString, button);
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("m", {"A0"});
    f.makeCurrent();
    // Made before the button is pressed, so that changed() can compare the exam file with its
    // state before the attempt and report a difference as text.
    KeptExamFile exam(p);
    ScriptedDialogs dialogs;
    PruefdatenM* w = PruefdatenM::get();
    const QString picked = placeExamFile(p, QDir(p.root()).filePath(name), kind);
    if (button == QLatin1String("import"))
        dialogs.expectOpenFile(picked);
    else
        dialogs.expectSaveFile(picked);
    dialogs.expectMessage(message);
    press(w, qPrintable(button));
    // Checked before the messages: an exam file left untouched matters more than the wording of
    // the refusal.
    QCOMPARE(exam.changed(), QString());
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(windows::find<PruefdatenM>(), w);
    QCOMPARE(column(w->RaumList()), QStringList{"A0"});
}

// The program's own dialogs, with the file given: the suspicious file's question as the user
// sees it. Escape and the close box mean "Abbruch", as the default button does.
class GivenFileDialogs : public QtDialogs {
  public:
    // Registers itself as the program's dialogs for its lifetime. The pointer set here is not
    // owned by anyone else, so the destructor has to take it back before the object is gone.
    explicit GivenFileDialogs(QString path) : path_(std::move(path)) { Dialogs::setSeam(this); }
    ~GivenFileDialogs() override { Dialogs::setSeam(nullptr); }
    // Just the choice of the file is replaced. The question still goes through QtDialogs and opens
    // a real message box.
    QString openFile(const FileRequest&) override { return path_; }

  private:
    QString path_;
};

void TestPruefdatenM::questionLeftByEscapeLoadsNothing_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Escape") << false;
    QTest::newRow("close box") << true;
}

void TestPruefdatenM::questionLeftByEscapeLoadsNothing() {
    QFETCH(bool, closeBox);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("m", {"A0"});
    f.makeCurrent();
    PruefdatenM* w = PruefdatenM::get();
    GivenFileDialogs dialogs(writeFile(p, "ohne.txt", "Kopf\nR7\nR8\n"));
    QString asked;
    // The timer is started before the press because the press does not return while the question
    // is open. It fires inside the box's own event loop. The references are good that long, as the
    // locals outlive the press. If the box ignored the key, clicking "Laden" ends it, so the test
    // fails by the loaded rooms instead of hanging.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box the text stays empty, and the comparison with the question after the press
        // fails.
        if (!box) return;
        asked = box->text();
        if (closeBox)
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
        // A question still open would load the file.
        if (box->isVisible())
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String("Laden")) b->click();
    });
    press(w, "import");
    QCOMPARE(asked, kQuestion);
    QCOMPARE(column(w->RaumList()), QStringList{"A0"});
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("m|A0"));
}

void TestPruefdatenM::withoutYearGroupNothingIsWritten() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.masterRoom("R1", "m");
    f.yearGroup("Abi25");
    // An empty name leaves the program without a year group although Abi25 exists. The window can
    // still be opened, so its buttons have to refuse one by one.
    QVERIFY(globalsModule::setYearGroup(QString(), true, false, false));
    ScriptedDialogs dialogs;
    QVERIFY(MenuDispatch::choose("Abidaten", nullptr));
    PruefdatenM* w = windows::find<PruefdatenM>();
    QVERIFY(w);
    // A room is chosen so that "RaumPlus" has something to store. With the empty entry nothing
    // would be written anyway, and the check would prove nothing.
    choose(w->RaumName(), "R1");
    for (const char* button : {"Datumplus", "RaumPlus", "AutoButton3", "BevelButton1", "import"}) {
        dialogs.expectMessage("Bitte zuerst einen Jahrgang wählen.");
        press(w, button);
    }
    dialogs.verifyAllConsumed();
    QCOMPARE(p.count("PruefRaeume"), qint64(0));
    // The table already has a row for Abi25 from the fixture, so the count is limited to rows with
    // an empty year group, which a write without one would leave.
    QCOMPARE(p.count("Zeiten", "Jahrgang = ''"), qint64(0));
}

QTEST_MAIN(TestPruefdatenM)
#include "tst_pruefdatenm.moc"
