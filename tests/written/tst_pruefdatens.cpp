// The written exam settings window: its form, its opening and opener, the exam days, the exam
// rooms with their seats and the supervision areas with their teacher blocks, the supervision
// start times, the common start time and the written room set file.

#include "oral/SettingsWindowTest.h"
#include "oral/ui/ExamSettingsUi.h"
#include "shell/Dialogs.h"
#include "shell/YearGroupSettings.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/TextList.h"
#include "written/ui/PruefdatenS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using globalsModule::g;
using namespace settingstest;

namespace {

// Shared by the test that adds a time through the entry field and the one that reads a file back,
// so both expect the same wording.
const QString kListed = QStringLiteral("Die Zeit ist schon eingetragen.");

// Joins columns with "|" and rows with a blank, for example "2|s|A1|32 3|s|Alt|10". Row order is
// insertion order, and RaumNummer comes first so that a changed or renumbered room shows up in the
// comparison.
QString storedRooms(const QString& jhrg) {
    return rows(
        "SELECT RaumNummer, RaumKuerzel, RaumName, Kapaz FROM PruefRaeume WHERE "
        "Jahrgang = ? ORDER BY rowid",
        {jhrg});
}

// Rooms as the list shows them: code and seats.
QStringList roomRows(const PruefdatenS* w) {
    // Both columns come from the same list, so the loop can index seats by the position of the
    // code. A row without seats ends in a bare "|", as in "R2|".
    const QStringList codes = column(w->RaumList(), 0);
    const QStringList seats = column(w->RaumList(), 1);
    QStringList out;
    for (int r = 0; r < codes.size(); ++r) out << codes[r] + "|" + seats[r];
    return out;
}

}  // namespace

// Each slot builds its own TestProgram and ExamFixture, so no test relies on data left by another.
// The steps follow a fixed order: store the year group, make it current, then get the window,
// because the window fills its lists from the current year group when it is created. A slot ending
// in _data supplies the rows for the slot of the same name. Expected dialogs are scripted before
// the press that raises them.
class TestPruefdatenS : public QObject {
    Q_OBJECT
  private slots:
    void formHasEveryControlAtItsPlace_data();
    void formHasEveryControlAtItsPlace();
    void opensPerKind_data();
    void opensPerKind();
    void openerAndYearGroupChange();
    void examDays();
    void capacityOfTheField_data();
    void capacityOfTheField();
    void roomsAndAreas();
    void supervisionTimeCompleted_data();
    void supervisionTimeCompleted();
    void supervisionTimes();
    void commonStartTime();
    void roomSetFileWrittenAndReadBack();
    void roomLines_data();
    void roomLines();
    void roomSetFileSections();
};

// clang-format off
void TestPruefdatenS::formHasEveryControlAtItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    // An index of -1 marks a control that is found by name alone; the "s" captions share one name
    // and need their number. The text passes through fromUtf8 because the captions contain
    // umlauts.
    const auto row = [](const char* tag, const char* name, int index, QRect rect,
                        const char* text = "") {
        QTest::newRow(tag) << name << index << rect << QString::fromUtf8(text);
    };
    // The braces are x, y, width and height, measured from the top left of the window's content.
    row("s 2", "s", 2, {42, 29, 102, 21}, "Prüfungstage");
    row("TageList", "TageList", -1, {36, 59, 109, 319});
    row("Datumplus", "Datumplus", -1, {20, 385, 135, 20}, "Datum hinzufügen");
    row("AutoButton2", "AutoButton2", -1, {101, 457, 24, 26});
    row("RaumList", "RaumList", -1, {189, 59, 131, 319});
    row("RaumPlus", "RaumPlus", -1, {167, 385, 176, 20}, "Raum hinzufügen/ergänzen");
    row("sRaum1", "sRaum1", -1, {206, 414, 92, 20});
    row("Kapa", "Kapa", -1, {301, 414, 38, 22});
    row("BevelButton1", "BevelButton1", -1, {283, 459, 113, 22}, "Räume definieren");
    row("s 11", "s", 11, {375, 7, 121, 52}, "Aufsichtsbereiche (zusätzlich zu den Prüfungsräumen)");
    row("RaumAPlus", "RaumAPlus", -1, {365, 385, 137, 20}, "Bereich hinzufügen");
    row("AutoButton7", "AutoButton7", -1, {480, 457, 24, 26});
    row("AufsList", "AufsList", -1, {545, 59, 79, 319});
    row("von", "von", -1, {572, 414, 53, 22});
    // The trailing line break belongs to the caption and is compared with it.
    row("s 15", "s", 15, {537, 444, 74, 51}, "gewählte Aufsichtszeit löschen\n");
    row("AutoButton4", "AutoButton4", -1, {609, 457, 24, 26});
    row("Pruefungsart", "Pruefungsart", -1, {662, 70, 186, 20});
    row("s 1", "s", 1, {662, 133, 65, 56}, "Prüfungs-\nbeginn (Uhrzeit)");
    row("schrBeginn", "schrBeginn", -1, {662, 186, 50, 22});
    row("AutoButton5", "AutoButton5", -1, {734, 183, 26, 26});
    row("s 20", "s", 20, {661, 216, 195, 37},
        "Ein abweichender Prüfungsbeginn kann in 'Kurse - Schüler' gesichert werden.");
    row("export", "export", -1, {747, 328, 29, 33});
    row("Import", "Import", -1, {826, 328, 29, 33});
    row("AutoButton6", "AutoButton6", -1, {829, 475, 29, 22});
}
// clang-format on

void TestPruefdatenS::formHasEveryControlAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    PruefdatenS* w = PruefdatenS::get();
    QWidget* c = w->control(name, index);
    QVERIFY(c);
    // Mapped to the content widget rather than read from geometry(), which is relative to the
    // direct parent. A control nested in another widget would otherwise be compared in the wrong
    // coordinates.
    QCOMPARE(QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size()), rect);
    // Text is compared for push buttons and labels; for lists and entry fields the row checks just
    // existence, place and size. A button whose row leaves the text out must therefore have an
    // empty caption.
    if (auto* b = qobject_cast<QPushButton*>(c)) QCOMPARE(b->text(), text);
    if (auto* l = qobject_cast<QLabel*>(c)) QCOMPARE(l->text(), text);
    // The captions: 1 to 9 and 11 to 20.
    QCOMPARE(w->controls<QLabel>("s").keys(),
             (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

// clang-format off
void TestPruefdatenS::opensPerKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("Abitur") << "Abi" << "Schriftliches Abitur 2021";
    QTest::newRow("lower secondary") << "SEKI" << "Schriftliche Prüfungen 2021";
    QTest::newRow("presentations") << "PrL" << "";
}
// clang-format on

void TestPruefdatenS::opensPerKind() {
    QFETCH(QString, kind);
    QFETCH(QString, title);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // Days and times are stored out of order and one day is no date, so the checks below show
    // sorting and the dropping of "kein Tag". Rooms go in as B2, then A1, and must stay in that
    // order.
    f.yearGroup("Jg21", kind)
        .writtenDays({"06.05.2021", "04.05.2021", "kein Tag"})
        .supervisionTimes({"10.15", "08.00", "09.30"})
        .rooms("s", {"B2"}, 30)
        .rooms("s", {"A1"})
        .rooms("as", {"Hof", "Flur"});
    // These rooms get no Kapaz and must be listed with 0 seats. Together with B2 and A1 they make
    // the 33 rows expected below.
    for (int n = 1; n <= 31; ++n)
        p.insert("PruefRaeume", {{"Jahrgang", "Jg21"},
                                 {"RaumKuerzel", "s"},
                                 {"RaumName", QStringLiteral("R%1").arg(n)}});
    // A stored value is shown whole, whatever the typing rule of its field.
    p.exec("UPDATE Jahrgaenge SET sBeginn = '08.15 Uhr'");
    f.makeCurrent();
    PruefdatenS* w = PruefdatenS::get();

    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Schriftliche Prüfungen"));
    QCOMPARE(w->content()->size(), QSize(886, 520));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->Pruefungsart()->text(), title);
    QVERIFY(w->Pruefungsart()->isReadOnly());
    QCOMPARE(w->Jahrgang()->text(), QStringLiteral("Jg21"));
    QCOMPARE(w->schrBeginn()->text(), QStringLiteral("08.15 Uhr"));
    QCOMPARE(column(w->TageList()), (QStringList{"04.05.2021", "06.05.2021"}));
    // Any number of rooms.
    QCOMPARE(roomRows(w).mid(0, 3), (QStringList{"B2|30", "A1|0", "R1|0"}));
    QCOMPARE(roomRows(w).size(), qsizetype(33));
    QCOMPARE(column(w->asRaumList()), (QStringList{"Hof", "Flur"}));
    QCOMPARE(column(w->AufsList()), (QStringList{"08.00", "09.30", "10.15"}));
    // The element type is spelled out as the common base class, so that one loop can walk all four
    // lists.
    for (const QAbstractItemView* list : std::initializer_list<const QAbstractItemView*>{
             w->TageList(), w->RaumList(), w->asRaumList(), w->AufsList()}) {
        QVERIFY(!list->selectionModel()->hasSelection());
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    }
}

void TestPruefdatenS::openerAndYearGroupChange() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    // Set to the oral side first, so that the check after the click proves the opener switches it
    // to the written side.
    g.mndl = true;
    auto* button = Startfenster::get()->control<QPushButton>("sTermin");
    button->click();
    PruefdatenS* w = windows::find<PruefdatenS>();
    QVERIFY(w);
    QVERIFY(!g.mndl);
    // It offers the shared context menu, of the written side.
    QCOMPARE(w->content()->contextMenuPolicy(), Qt::CustomContextMenu);

    // Pressed again: the same window, nothing refreshed.
    w->von()->setText("7");
    // Changed behind the open window on purpose. If the second click refreshed anything, 07.00
    // would appear in the list and the typed "7" could be lost.
    p.exec("UPDATE Zeiten SET AufsZeiten = '07.00'");
    button->click();
    QCOMPARE(windows::find<PruefdatenS>(), w);
    QCOMPARE(w->von()->text(), QStringLiteral("7"));
    QCOMPARE(w->AufsList()->topLevelItemCount(), 0);

    // The close box and the close button ask nothing.
    QVERIFY(w->close());
    w = PruefdatenS::get();
    // A newly created window reads the table, so the time missing from the old window now appears.
    // This shows that the list had stayed empty because nothing was reloaded.
    QCOMPARE(column(w->AufsList()), QStringList{"07.00"});
    press(w, "AutoButton6");
    QVERIFY(!windows::find<PruefdatenS>());

    // Another year group closes the open window.
    PruefdatenS::get();
    f.yearGroup("Abi26");
    // Making the other year group current is the step that closes the window, so a pointer fetched
    // earlier must not be used after it.
    f.makeCurrent();
    QVERIFY(!windows::find<PruefdatenS>());
}

void TestPruefdatenS::examDays() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // The oral day is there to show that writing sTage leaves mTage in the same row alone.
    f.yearGroup("Abi25").writtenDays({"06.01.2025"}).oralDays({"12.05.2025"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();
    const auto stored = [] {
        return rows("SELECT sTage, mTage FROM Zeiten WHERE Jahrgang = ?", {g.Jhrg});
    };

    // By date, not by text; no day, and days up to 2000, are ignored silently.
    dialogs.expectDate(day(2024, 12, 28)).expectDate(0).expectDate(day(2000, 12, 31));
    dialogs.expectDate(day(2001, 1, 1)).expectDate(day(2025, 1, 6));
    dialogs.expectMessage("Der Tag ist schon eingetragen.");
    // One press per scripted date, in the order above: 28.12.2024 is added, the missing day and
    // 31.12.2000 are skipped, 01.01.2001 is added as the earliest day accepted, and 06.01.2025 is
    // reported as a duplicate.
    for (int i = 0; i < 5; ++i) press(w, "Datumplus");
    dialogs.verifyAllConsumed();
    // Sorted as text, 06.01.2025 would stand before 28.12.2024, so this order proves that dates
    // are compared.
    QCOMPARE(stored(), QStringLiteral("01.01.2001;28.12.2024;06.01.2025|12.05.2025"));
    QCOMPARE(column(w->TageList()), (QStringList{"01.01.2001", "28.12.2024", "06.01.2025"}));

    // A rolled-back write leaves the shared days and the list as stored.
    p.exec("CREATE TRIGGER stop BEFORE UPDATE ON Zeiten BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // The trigger's text comes back from SQLite as the error and is shown after "Datenbankfehler:
    // ". The new day must reach neither g.sTage nor the list, since the table did not take it.
    dialogs.expectDate(day(2025, 1, 8)).expectMessage("Datenbankfehler: forced");
    press(w, "Datumplus");
    QCOMPARE(g.sTage, (QStringList{"01.01.2001", "28.12.2024", "06.01.2025"}));
    QCOMPARE(column(w->TageList()), g.sTage);
    p.exec("DROP TRIGGER stop");

    // Two rows that are not neighbours are chosen, so one press has to remove both and keep the
    // day between them.
    selectRows(w->TageList(), {"01.01.2001", "06.01.2025"});
    press(w, "AutoButton2");
    QCOMPARE(stored(), QStringLiteral("28.12.2024|12.05.2025"));
    QCOMPARE(g.sTage, QStringList{"28.12.2024"});
    QCOMPARE(column(w->TageList()), QStringList{"28.12.2024"});

    // The first day of a year group without a Zeiten row creates the row.
    f.yearGroup("Abi26");
    // The fixture creates the Zeiten row together with the year group, so it has to be removed
    // before the window is opened.
    p.exec("DELETE FROM Zeiten WHERE Jahrgang = 'Abi26'");
    f.makeCurrent();
    w = PruefdatenS::get();
    dialogs.expectDate(day(2026, 4, 20));
    press(w, "Datumplus");
    // The new row holds just the written day: mTage reads as empty and the 1 at the end says that
    // AufsZeiten is NULL.
    QCOMPARE(rows("SELECT sTage, mTage, AufsZeiten IS NULL FROM Zeiten WHERE Jahrgang = 'Abi26'"),
             QStringLiteral("20.04.2026||1"));
}

// clang-format off
void TestPruefdatenS::capacityOfTheField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("seats");
    // An emptied field means 0 seats; the room's master capacity of 28 is not used instead.
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("a word after the number") << "24 Plätze" << "24";
    // The leading whole number counts and the rest is cut off, so 12.9 becomes 12 and is not
    // rounded to 13.
    QTest::newRow("a fraction") << "12.9" << "12";
    QTest::newRow("negative") << "-5" << "-5";
    QTest::newRow("a letter first") << "x" << "0";
}
// clang-format on

void TestPruefdatenS::capacityOfTheField() {
    QFETCH(QString, typed);
    QFETCH(QString, seats);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.masterRoom("A101", "s", 28);
    f.yearGroup("Abi25");
    f.makeCurrent();
    PruefdatenS* w = PruefdatenS::get();
    choose(w->sRaum1(), "A101");
    QCOMPARE(w->Kapa()->text(), QStringLiteral("28"));
    // setText bypasses a field's validator, so these rows test how the button reads the text, not
    // what the keyboard lets through.
    w->Kapa()->setText(typed);
    press(w, "RaumPlus");
    QCOMPARE(roomRows(w), QStringList{"A101|" + seats});
}

void TestPruefdatenS::roomsAndAreas() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // A1 and a1 differ in case alone, which the selection checks below depend on. M1 is of kind
    // "m" and must not be offered among the written rooms, while areas of both kinds, "as" and
    // "am", are offered.
    for (const auto& [code, kind, seats] :
         {std::tuple{"B2", "s", 30}, std::tuple{"A1", "s", 28}, std::tuple{"a1", "s", 12},
          std::tuple{"M1", "m", 0}, std::tuple{"Flur", "as", 0}, std::tuple{"Hof", "am", 0}})
        f.masterRoom(code, kind, seats);
    // The same room code with its own block in another year group, so that the deletions below can
    // be shown to stay within Abi25. Its row also takes number 1 in PruefRaeume.
    f.yearGroup("Abi24").rooms("s", {"A1"}, 20);
    f.block("MÜL", "05.05.2024", "08.00", "ap", "A1");
    f.yearGroup("Abi25").rooms("s", {"A1"}, 25).rooms("s", {"Alt"}, 10).rooms("as", {"Hof"});
    // Four blocks that differ in kind and room. Deleting room A1 may take just the "ap" block, and
    // deleting area Hof just the "as" block at Hof; the other two must survive.
    f.block("MÜL", "05.05.2025", "08.00", "ap", "A1");
    f.block("MÜL", "05.05.2025", "08.00", "as", "A1");
    f.block("MÜL", "05.05.2025", "09.00", "as", "Hof");
    f.block("MÜL", "05.05.2025", "09.00", "am", "Hof");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();

    // The lower case a1 comes after B2, so the popup sorts with regard to case. The empty first
    // entry stands for no choice.
    QCOMPARE(items(w->sRaum1()), (QStringList{"", "A1", "B2", "a1"}));
    QCOMPARE(items(w->sRaumA()), (QStringList{"", "Flur", "Hof"}));
    QCOMPARE(w->Kapa()->text(), QString());

    // A choice shows the master capacity, the empty one 0.
    choose(w->sRaum1(), "B2");
    QCOMPARE(w->Kapa()->text(), QStringLiteral("30"));
    {
        // A capacity that cannot be read is never shown beside another room, to be stored with
        // it: the popup goes back to the room the field shows.
        HeldFile held(p, dialogs, {"PruefRaeume"});
        QVERIFY2(held.act([&] { choose(w->sRaum1(), "a1"); }), qPrintable(held.why()));
        QCOMPARE(held.messages(), 1);
        QCOMPARE(w->sRaum1()->currentText(), QStringLiteral("B2"));
        QCOMPARE(w->Kapa()->text(), QStringLiteral("30"));
        // Once the table can be read again, the same choice goes through and shows 12, so the
        // failed attempt leaves nothing behind that blocks the popup.
        held.release();
        QVERIFY2(held.act([&] { choose(w->sRaum1(), "a1"); }), qPrintable(held.why()));
        QCOMPARE(w->Kapa()->text(), QStringLiteral("12"));
    }
    w->sRaum1()->setCurrentIndex(0);
    QCOMPARE(w->Kapa()->text(), QStringLiteral("0"));
    // With the empty entry chosen the button adds nothing: the year group keeps its three rows A1,
    // Alt and Hof.
    press(w, "RaumPlus");
    QCOMPARE(p.count("PruefRaeume", "Jahrgang = 'Abi25'"), qint64(3));

    // A row chosen in the list: the last equal popup entry and the year group's seats.
    selectRows(w->RaumList(), {"A1"});
    // The match ignores case and the last hit wins, so the row A1 selects a1. The seats still come
    // from the year group's row, 25, and not from the master values 28 or 12.
    QCOMPARE(w->sRaum1()->currentText(), QStringLiteral("a1"));
    QCOMPARE(w->Kapa()->text(), QStringLiteral("25"));
    selectRows(w->RaumList(), {"Alt"});
    // Alt is not in the popup, so the popup stays on its previous entry while the seats change to
    // those of the chosen row. The two fields can therefore belong to different rooms.
    QCOMPARE(w->sRaum1()->currentText(), QStringLiteral("a1"));
    QCOMPARE(w->Kapa()->text(), QStringLiteral("10"));

    // Adding again changes the seats only; a new room continues the whole table's numbers.
    choose(w->sRaum1(), "A1");
    w->Kapa()->setText("32");
    press(w, "RaumPlus");
    choose(w->sRaum1(), "B2");
    press(w, "RaumPlus");
    // A1 keeps number 2 and its place and gets the new seats. Abi24 holds number 1 and Abi25 holds
    // 2 to 4, so B2 becomes 5. Here A1 is matched with regard to case, since no row is made or
    // changed for a1.
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("2|s|A1|32 3|s|Alt|10 4|as|Hof|0 5|s|B2|30"));
    QCOMPARE(roomRows(w), (QStringList{"A1|32", "Alt|10", "B2|30"}));
    QCOMPARE(g.sRaum, (QStringList{"A1", "Alt", "B2"}));
    // Third room, second field: the seats held in memory must follow the stored rooms along with
    // the codes.
    QCOMPARE(g.reume[2][1], QStringLiteral("30"));
    QCOMPARE(w->sRaum1()->currentText(), QStringLiteral("B2"));

    // An oral area chosen here is a written one.
    choose(w->sRaumA(), "Flur");
    press(w, "RaumAPlus");
    QCOMPARE(column(w->asRaumList()), (QStringList{"Hof", "Flur"}));
    QCOMPARE(g.asRaum, (QStringList{"Hof", "Flur"}));

    // A room whose blocks cannot go stays with them, told and chosen again; the others go.
    p.exec(
        "CREATE TRIGGER stop BEFORE DELETE ON SperrungLehrer WHEN old.Raum = 'A1' BEGIN SELECT "
        "RAISE(ABORT, 'forced'); END");
    // The trigger fires for blocks in A1 only, and B2 has none. One press therefore fails for one
    // room and succeeds for the other, which shows that rooms are deleted one by one and not in a
    // single transaction.
    selectRows(w->RaumList(), {"A1", "B2"});
    dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton3");
    QCOMPARE(roomRows(w), (QStringList{"A1|32", "Alt|10"}));
    // The failed room stays selected, so the user can see which one is left and press again.
    QCOMPARE(examsettings::selectedTexts(w->RaumList()), QStringList{"A1"});
    QCOMPARE(g.sRaum, (QStringList{"A1", "Alt"}));
    p.exec("DROP TRIGGER stop");
    p.nextAction();

    // Deleting takes the room's exam-room supervision blocks of this year group only.
    selectRows(w->RaumList(), {"A1", "B2"});
    press(w, "AutoButton3");
    QCOMPARE(roomRows(w), QStringList{"Alt|10"});
    // Abi25's "ap" block at A1 is gone. The "as" block at the same room and the block of Abi24
    // remain, so year group, kind and room all take part in the deletion.
    QCOMPARE(rows("SELECT Jahrgang, Art, Raum FROM SperrungLehrer ORDER BY rowid"),
             QStringLiteral("Abi24|ap|A1 Abi25|as|A1 Abi25|as|Hof Abi25|am|Hof"));
    selectRows(w->asRaumList(), {"Hof"});
    press(w, "AutoButton7");
    // An area takes its "as" blocks with it; the oral "am" block at the same place stays.
    QCOMPARE(rows("SELECT Jahrgang, Art, Raum FROM SperrungLehrer ORDER BY rowid"),
             QStringLiteral("Abi24|ap|A1 Abi25|as|A1 Abi25|am|Hof"));
    // Numbers are not closed up after a deletion: Alt keeps 3, and Flur keeps the 6 it got after
    // B2 had taken 5.
    QCOMPARE(storedRooms("Abi25"), QStringLiteral("3|s|Alt|10 6|as|Flur|0"));
    QCOMPARE(storedRooms("Abi24"), QStringLiteral("1|s|A1|20"));

    // "Räume definieren": the master data window on its rooms tab, this window stays.
    press(w, "BevelButton1");
    QCOMPARE(masterDataTab(), 2);
    QVERIFY(windows::find<PruefdatenS>());
}

// clang-format off
void TestPruefdatenS::supervisionTimeCompleted_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A missing hour digit is filled with a leading zero and missing minutes with 00, so 8 and 8.
    // both become 08.00.
    QTest::newRow("one digit") << "8" << "08.00";
    QTest::newRow("two digits") << "10" << "10.00";
    QTest::newRow("one digit and a point") << "8." << "08.00";
    QTest::newRow("two digits and a point") << "10." << "10.00";
    QTest::newRow("one hour digit") << "8.15" << "08.15";
    QTest::newRow("complete") << "10.15" << "10.15";
    // Completing 10.5 would be ambiguous between 10.05 and 10.50. The empty second column tells
    // the test to expect a refusal with nothing stored.
    QTest::newRow("one minute digit: refused") << "10.5" << "";
}
// clang-format on

void TestPruefdatenS::supervisionTimeCompleted() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    // Scripted before the press, since the message appears while the press is being handled.
    if (stored.isEmpty()) dialogs.expectMessage("Bitte die Zeit im Format hh.mm eingeben.");
    PruefdatenS* w = PruefdatenS::get();
    w->von()->setText(typed);
    press(w, "AufsPlus");
    QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = 'Abi25'"), stored);
    // The completed form goes to the table; the field keeps the text as it was typed, both after
    // storing and after a refusal.
    QCOMPARE(w->von()->text(), typed);
}

void TestPruefdatenS::supervisionTimes() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").supervisionTimes({"09.00", "10.30"});
    // A teacher block at a listed time, to show later that deleting the time does not delete the
    // block.
    f.block("MÜL", "05.05.2025", "09.00", "as", "Hof");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();
    const auto stored = [] {
        return rows("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = 'Abi25'");
    };

    // Typing follows hh.mm.
    w->von()->setFocus();
    // Real key events, unlike setText, pass the field's typing rule: a, the colon and x are
    // dropped, and 7.30 remains.
    QTest::keyClicks(w->von(), "7a.3:0x");
    QCOMPARE(w->von()->text(), QStringLiteral("7.30"));
    press(w, "AufsPlus");
    QCOMPARE(stored(), QStringLiteral("07.30;09.00;10.30"));
    QCOMPARE(column(w->AufsList()), (QStringList{"07.30", "09.00", "10.30"}));
    // 9 is completed to 09.00 before the comparison, so it counts as listed already.
    w->von()->setText("9");
    dialogs.expectMessage(kListed);
    press(w, "AufsPlus");
    w->von()->clear();
    p.exec("UPDATE Zeiten SET AufsZeiten = ';08.00;09.00' WHERE Jahrgang = 'Abi25'");
    // With an empty field the button stores nothing but still reloads the list, which picks up the
    // row changed above. The leading semicolon yields an empty first entry.
    press(w, "AufsPlus");
    QCOMPARE(column(w->AufsList()), (QStringList{"", "08.00", "09.00"}));

    // Deleting drops the empty entries with the chosen times; blocks stay.
    selectRows(w->AufsList(), {"08.00", "09.00"});
    // The empty entry was not selected, yet the stored text ends up empty and not as a lone
    // separator.
    press(w, "AutoButton4");
    QCOMPARE(stored(), QString());
    QCOMPARE(w->AufsList()->topLevelItemCount(), 0);
    QCOMPARE(p.count("SperrungLehrer"), qint64(1));

    // A rolled-back delete shows the stored times again.
    p.exec("UPDATE Zeiten SET AufsZeiten = '08.00' WHERE Jahrgang = 'Abi25'");
    // The field is still empty, so this press serves to load 08.00 into the list before the
    // trigger is set.
    press(w, "AufsPlus");
    p.exec("CREATE TRIGGER stop BEFORE UPDATE ON Zeiten BEGIN SELECT RAISE(ABORT, 'forced'); END");
    selectRows(w->AufsList(), {"08.00"});
    dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton4");
    QCOMPARE(column(w->AufsList()), QStringList{"08.00"});
    // The time must be back in memory as well as in the list, or the two would disagree with the
    // table.
    QCOMPARE(g.ZeitenA, QStringList{"08.00"});
}

void TestPruefdatenS::commonStartTime() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi24");
    // A course without a time in another year group; it must stay empty through every save below.
    f.course("De", "MÜL", {{"Zeit", ""}});
    f.yearGroup("Abi25");
    // An empty text, "0" and NULL all count as no time and get the common start time. 09.00 is a
    // time of its own and is kept.
    for (const QVariant& time : {QVariant(""), QVariant("0"), QVariant(), QVariant("09.00")})
        f.course("Ma", "MÜL", {{"Zeit", time}});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();
    const auto courses = [] { return rows("SELECT Jahrgang, Zeit FROM Kurse ORDER BY rowid"); };
    const auto startTime = [] {
        return rows("SELECT sBeginn FROM Jahrgaenge WHERE Jahrgang = 'Abi25'");
    };

    // The blanks around the time are trimmed before it is stored.
    w->schrBeginn()->setText(" 08.30 ");
    press(w, "AutoButton5");
    QCOMPARE(startTime(), QStringLiteral("08.30"));
    QCOMPARE(g.sBeginn, QStringLiteral("08.30"));
    QCOMPARE(courses(), QStringLiteral("Abi24| Abi25|08.30 Abi25|08.30 Abi25|08.30 Abi25|09.00"));
    // Stored as typed; courses with a time keep it.
    w->schrBeginn()->setText("8");
    press(w, "AutoButton5");
    QCOMPARE(startTime(), QStringLiteral("8"));
    // The first save turned 08.30 into the courses' own time, so a later common time no longer
    // reaches them.
    QCOMPARE(courses(), QStringLiteral("Abi24| Abi25|08.30 Abi25|08.30 Abi25|08.30 Abi25|09.00"));

    // Empty: stored empty, no course changes.
    p.exec("UPDATE Kurse SET Zeit = '' WHERE Zeit = '09.00'");
    // One course has just been emptied again, so a save that wrote to courses in spite of the
    // empty field would have a row to hit.
    w->schrBeginn()->clear();
    press(w, "AutoButton5");
    QCOMPARE(startTime(), QString());
    // No start time is held in memory as 13 blanks, while the table holds an empty text. Code that
    // compares g.sBeginn with an empty string would miss this state.
    QCOMPARE(g.sBeginn, QString(13, ' '));
    QCOMPARE(courses(), QStringLiteral("Abi24| Abi25|08.30 Abi25|08.30 Abi25|08.30 Abi25|"));

    // A rolled-back save keeps the start time in memory.
    p.exec("CREATE TRIGGER stop BEFORE UPDATE ON Kurse BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // The trigger sits on Kurse and fires because one course has no time. sBeginn in Jahrgaenge
    // must stay empty too, so both writes have to share one transaction.
    w->schrBeginn()->setText("10.00");
    dialogs.expectMessage("Datenbankfehler: forced");
    press(w, "AutoButton5");
    QCOMPARE(startTime(), QString());
    QCOMPARE(g.sBeginn, QString(13, ' '));

    // A year group without its row.
    p.exec("DELETE FROM Jahrgaenge WHERE Jahrgang = 'Abi25'");
    dialogs.expectMessage("Fehler");
    // The trigger on Kurse is still in place and a course still lacks a time. Getting "Fehler" and
    // not the forced text shows that the missing row is noticed before the courses are written.
    press(w, "AutoButton5");
    QCOMPARE(g.sBeginn, QString(13, ' '));
}

void TestPruefdatenS::roomSetFileWrittenAndReadBack() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25")
        .rooms("s", {"A101"}, 28)
        .rooms("s", {"A102"}, 30)
        .supervisionTimes({"08.00", "10.15"})
        .rooms("as", {"Flur"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();

    const QString path = QDir(p.root()).filePath("sRaum Aufsicht Abi.txt");
    dialogs.expectSaveFile(path);
    press(w, "export");
    // The file has three headings, each followed by its lines: rooms as code;seats, times, then
    // areas. The import finds its sections by these headings, so a changed heading affects reading
    // as well as writing.
    QCOMPARE(readFile(path),
             QByteArray("Räume schriftliche Prüfung\nA101;28\nA102;30\nAufsichten\n08.00\n10.15\n"
                        "Zusätzliche Bereiche\nFlur\n"));
    // The folder fehlt does not exist. The window reports this with the same message as a
    // write-protected file.
    dialogs.expectSaveFile(QDir(p.root()).filePath("fehlt/x.txt"))
        .expectMessage("Datei oder Ordner ist schreibgeschützt!");
    press(w, "export");

    // Read into the year group that wrote it: no row more, the listed times reported once.
    const QString before = storedRooms("Abi25");
    // Both times in the file are already stored, but a single message is expected. A second one
    // would not be scripted.
    dialogs.expectOpenFile(path).expectMessage(kListed);
    press(w, "Import");
    dialogs.verifyAllConsumed();
    QCOMPARE(storedRooms("Abi25"), before);
    QCOMPARE(rows("SELECT AufsZeiten FROM Zeiten WHERE Jahrgang = 'Abi25'"),
             QStringLiteral("08.00;10.15"));

    // Into another year group: everything stored, the shared rooms reloaded.
    f.yearGroup("SEKI25", "SEKI");
    f.makeCurrent();
    // Changing the year group closed the previous window, so the pointer has to be fetched anew.
    w = PruefdatenS::get();
    dialogs.expectOpenFile(path);
    press(w, "Import");
    QCOMPARE(roomRows(w), (QStringList{"A101|28", "A102|30"}));
    QCOMPARE(column(w->AufsList()), (QStringList{"08.00", "10.15"}));
    QCOMPARE(column(w->asRaumList()), QStringList{"Flur"});
    QCOMPARE(rows("SELECT RaumKuerzel, RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = "
                  "'SEKI25' ORDER BY rowid"),
             QStringLiteral("s|A101|28 s|A102|30 as|Flur|0"));
    QCOMPARE(g.sRaum, (QStringList{"A101", "A102"}));
    QCOMPARE(g.asRaum, QStringList{"Flur"});
    QCOMPARE(g.ZeitenA, (QStringList{"08.00", "10.15"}));
}

// clang-format off
void TestPruefdatenS::roomLines_data() {
    QTest::addColumn<QString>("line");
    // The list shows the seats as the file spells them, while the table gets the leading whole
    // number. That is why the two columns differ for 28 Plätze, 2.9 and viele.
    QTest::addColumn<QString>("shown");   // code|seats as listed
    QTest::addColumn<QString>("stored");  // code|seats, or "" when nothing is stored
    QTest::newRow("code and seats") << "A101;28" << "A101|28" << "A101|28";
    QTest::newRow("no seats") << "A101" << "A101|" << "A101|0";
    QTest::newRow("empty seats") << "A101;" << "A101|" << "A101|0";
    QTest::newRow("a third field") << "A101;28;Keller" << "A101|28" << "A101|28";
    QTest::newRow("blanks around") << "A101 ; 28" << "A101|28" << "A101|28";
    // A line without a code is still listed but not stored, so the list can show more rows than
    // the table holds.
    QTest::newRow("no code") << ";28" << "|28" << "";
    QTest::newRow("a word after the seats") << "A101;28 Plätze" << "A101|28 Plätze" << "A101|28";
    QTest::newRow("a fraction") << "A101;2.9" << "A101|2.9" << "A101|2";
    QTest::newRow("no number") << "A101;viele" << "A101|viele" << "A101|0";
}
// clang-format on

void TestPruefdatenS::roomLines() {
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25");
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();
    // The first line is taken as a heading and the tested line follows it. The closing
    // "Aufsichten" keeps the import from asking whether to load a file without times.
    dialogs.expectOpenFile(writeFile(p, "r.txt", ("Räume\n" + line + "\nAufsichten\n").toUtf8()));
    press(w, "Import");
    QCOMPARE(roomRows(w), QStringList{shown});
    QCOMPARE(rows("SELECT RaumName, Kapaz FROM PruefRaeume WHERE RaumKuerzel = 's'"), stored);
}

void TestPruefdatenS::roomSetFileSections() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi25").rooms("s", {"R0"}, 5).supervisionTimes({"07.00"}).rooms("as", {"B0"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    PruefdatenS* w = PruefdatenS::get();
    // Rooms, times and areas as three joined strings, so one comparison also shows which lists an
    // import left alone. The window stays open throughout, so capturing its pointer is enough.
    const auto lists = [w] {
        return QStringList{roomRows(w).join(','), column(w->AufsList()).join(','),
                           column(w->asRaumList()).join(',')};
    };
    const auto read = [&](const char* name, const QByteArray& content,
                          std::optional<Choice> answer = std::nullopt) {
        dialogs.expectOpenFile(writeFile(p, QString::fromUtf8(name), content));
        // The question is scripted only when the caller passes an answer; a call without one also
        // states that the file is read without asking.
        if (answer) dialogs.expectDecision(kQuestion, *answer);
        press(w, "Import");
    };

    // Escape at the question and "Abbruch" change nothing; "Laden" reads a file without
    // "Aufs" as rooms only.
    const QByteArray noTimes("Kopf\nR1;20\nR2\n");
    // Cancel stands for Escape, Action for "Abbruch" and Alternate for "Laden".
    read("a.txt", noTimes, Choice::Cancel);
    read("a.txt", noTimes, Choice::Action);
    QCOMPARE(lists(), (QStringList{"R0|5", "07.00", "B0"}));
    read("a.txt", noTimes, Choice::Alternate);
    // The rooms list is replaced, not extended, so R0 disappears from it. Times and areas keep
    // their rows because the file has no such sections.
    QCOMPARE(lists(), (QStringList{"R1|20,R2|", "07.00", "B0"}));

    // A heading "Aufsicht" asks, then reads as usual; a time 8 is listed as typed.
    read("b.txt", "Kopf\r\n\r\n R3;9 \r\nAufsicht\r\n8\r\nZus\r\nHof\r\n", Choice::Alternate);
    // Line ends of either kind, blank lines and blanks around R3;9 do not matter. The areas list
    // now shows Hof alone, as the file's lines replace the rows shown.
    QCOMPARE(lists(), (QStringList{"R3|9", "8", "Hof"}));
    // The stored times grow instead: 8 is completed to 08.00 and added to 07.00. After an import
    // the list and g.ZeitenA can therefore differ.
    QCOMPARE(g.ZeitenA, (QStringList{"07.00", "08.00"}));

    // A room called "Aufsatz" ends the rooms, the rooms after it are read as times (and
    // refused as such); the last line "Aufsichten" reads no times.
    dialogs.expectOpenFile(writeFile(p, "c.txt", "Kopf\nR4\nAufsatz\nR5\nZus\nAufsichten\n"))
        .expectMessage("Bitte die Zeit im Format hh.mm eingeben.");
    press(w, "Import");
    // R5 stays in the times list although it was refused as a time. "Aufsichten" comes after the
    // "Zus" heading and is therefore listed as an area.
    QCOMPARE(lists(), (QStringList{"R4|", "R5", "Aufsichten"}));
    read("d.txt", "Kopf\nR6;20\nR6;30\nAufsichten\n");
    // The file brings no times and no areas, so both lists keep what the previous import left
    // there. The repeated room is listed twice.
    QCOMPARE(lists(), (QStringList{"R6|20,R6|30", "R5", "Aufsichten"}));
    // One row is stored for R6: the second line finds the room and replaces 20 by 30, as adding a
    // room again by button does.
    QCOMPARE(rows("SELECT Kapaz FROM PruefRaeume WHERE RaumName = 'R6'"), QStringLiteral("30"));

    // The three headings alone empty the rooms and times and store nothing.
    const QString before = storedRooms("Abi25");
    read("e.txt", "Räume schriftliche Prüfung\nAufsichten\nZusätzliche Bereiche\n");
    QCOMPARE(lists(), (QStringList{"", "", "Aufsichten"}));
    // Emptying the list deletes no stored room, so an import can add or change rooms but does not
    // remove them.
    QCOMPARE(storedRooms("Abi25"), before);

    // Refused by name: a file whose name holds "rtf".
    dialogs.expectOpenFile(writeFile(p, "Wertfach.txt", "Kopf\nAufsichten\n"))
        .expectMessage("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.");
    // The letters sit inside "Wertfach", and the ending is .txt with readable content, so the name
    // alone causes the refusal. The lists stay as they were.
    press(w, "Import");
    dialogs.verifyAllConsumed();
    QCOMPARE(lists(), (QStringList{"", "", "Aufsichten"}));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPruefdatenS)
#include "tst_pruefdatens.moc"
