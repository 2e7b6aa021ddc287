// The written print window: how it opens for each kind of year group, its openers, the
// supervisors and the student list with its filter, the selection record, saving margins and
// the extra text, and its dispatcher run through the real buttons.

#include "PrintWindowTest.h"
#include "StandInDocuments.h"
#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "printing/ui/PrintWindowParts.h"
#include "printing/ui/sDrucken.h"
#include "shell/Prefs.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/DrawnCell.h"
#include "support/ExamFixture.h"
#include "support/PdfFile.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTreeView>

using globalsModule::g;
using namespace printtest;

namespace {

// A year group of the kind with two written days, two written rooms, supervisors of every
// kind and three students; another year group with a text and a supervisor of its own.
void fixture(TestProgram& p, const QString& kind) {
    // The order of the calls decides who owns a row: a block goes to the year group created last.
    // OTH is written before Jg25 exists, so it stays with Abi24, and the window's supervisor list
    // must leave it out although its kind "as" would qualify.
    ExamFixture f(p.openDatabase());
    f.yearGroup("Abi24");
    p.exec("UPDATE Jahrgaenge SET Text3 = 'fremd' WHERE Jahrgang = 'Abi24'");
    f.block("OTH", "02.04.2024", "08.00", "as");
    // Days and rooms are given out of order on purpose. The window sorts the days but keeps the
    // rooms as entered, so tidying either list here would let a wrong order go unnoticed.
    f.yearGroup("Jg25", kind)
        .writtenDays({"02.04.2025", "01.04.2025"})
        .rooms("s", {"S2", "S1"}, 30)
        .rooms("as", {"F1"});
    // ZED comes before ASP, and ASP has two blocks, so the supervisor list has to sort and to drop
    // the repeat. PRF with kind "P" checks that other kinds stay out.
    f.block("ZED", "01.04.2025", "08.00", "am");
    f.block("ASP", "01.04.2025", "08.00", "as", "F1");
    f.block("ASP", "01.04.2025", "10.00", "ap", "S1");
    f.block("PRF", "01.04.2025", "10.00", "P");
    f.student("von der Heide", "Tim", {{"Tutor", "MUE"}, {"Klasse", "10a"}});
    f.student("Berg", "Bo", {{"Tutor", "BER"}, {"Klasse", "9b"}});
    f.student("Adam", "Al", {{"Tutor", "BER"}, {"Klasse", "9b"}});
    p.exec("UPDATE Jahrgaenge SET Text3 = 'Bitte Ausweis mitbringen' WHERE Jahrgang = 'Jg25'");
    f.makeCurrent();
    printType();
}

QCheckBox* box(sDrucken* w, const char* name) {
    return w->control<QCheckBox>(QString::fromLatin1(name));
}

}  // namespace

class TestSDrucken : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void opening_data();
    void opening();
    void openAgainKeepsEverything();
    void openers();
    void studentFilter();
    void selectionRecord();
    void saving();
    void listRowsEquallyHigh();
    void refusesToOpenUnread();
    void dispatch();
    void closing();
};

void TestSDrucken::cleanup() {
    // The window outlives the test function that opened it, and get() would hand the same one to
    // the next test. QtTest calls cleanup after each test function, when that function's local
    // TestProgram is already gone.
    QVERIFY(windows::closeAll());
}

void TestSDrucken::opening_data() {
    kindRows();
}

void TestSDrucken::opening() {
    QFETCH(QString, kind);
    QFETCH(QStringList, filter);
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, kind);
    // The margins must be set before get(), because the window copies them into its fields while
    // it opens. g.mndl starts as true so that the check below proves the opening itself turns it
    // off.
    g.RaObs = 7;
    g.RaLis = -8;
    g.mndl = true;

    sDrucken* w = sDrucken::get();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Drucken - schriftliches Abitur"));
    QCOMPARE(w->content()->size(), QSize(887, 481));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!g.mndl);

    QCOMPARE(column(list(w, "ListTage")), QStringList({"01.04.2025", "02.04.2025"}));
    QCOMPARE(column(list(w, "ListRaum")), QStringList({"S2", "S1"}));
    // Blocks of a kind beginning with "a" in this year group, once each, by code.
    QCOMPARE(column(list(w, "LehrerList")), QStringList({"ASP", "ZED"}));
    // The shared student list: particles set aside for the order, shortened for the eye.
    QCOMPARE(column(list(w, "SchuelerList"), 1), QStringList({"Adam", "Berg", "v.d.Heide"}));
    // Column 0 is hidden but still carries the key that the selection record returns; the name the
    // user sees is in column 1. Code that reads the list has to pick the right column.
    QVERIFY(w->control<QTreeView>("SchuelerList")->isColumnHidden(0));
    QCOMPARE(items(w->control<QComboBox>("SchWahl")), filter);

    // Option 6 and its label StaticText4 go together: both show for the kind "Abi" and are hidden
    // for the other kinds.
    const bool abitur = kind == QLatin1String("Abi");
    QCOMPARE(w->dru(6)->isVisibleTo(w), abitur);
    QCOMPARE(w->control<QLabel>("StaticText4")->isVisibleTo(w), abitur);
    // No option is preselected, which is why printing straight after opening ends in the question
    // what to print, as dispatch() checks.
    for (int i : {0, 3, 4, 5, 6}) QVERIFY(!w->dru(i)->isChecked());
    for (const char* name : {"CheckProto", "CheckSitz", "CheckSchuel", "CheckLogo"})
        QVERIFY(box(w, name)->isChecked());
    QVERIFY(!box(w, "CheckAufkl")->isChecked() && !box(w, "CheckKopie1")->isChecked());
    QCOMPARE(w->control<QLineEdit>("RandOb")->text(), QStringLiteral("7"));
    QCOMPARE(w->control<QLineEdit>("RandLi")->text(), QStringLiteral("-8"));
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(),
             QStringLiteral("Bitte Ausweis mitbringen"));
    QCOMPARE(w->dru(5)->text(), QStringLiteral("Prüfungsraum  *)"));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestSDrucken::openAgainKeepsEverything() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    sDrucken* w = sDrucken::get();
    // One control of each sort is changed (list, option, check box, text), so a partial refill on
    // the second opening would be noticed whichever part it touched.
    selectRows(list(w, "ListRaum"), {"S1"});
    w->dru(5)->click();
    box(w, "CheckProto")->setChecked(false);
    w->control<QPlainTextEdit>("Zusatztext1")->setPlainText("getippt");

    QVERIFY(windows::open("sDrucken"));
    QCOMPARE(sDrucken::get(), w);
    QCOMPARE(selected(list(w, "ListRaum")), QStringList({"S1"}));
    QVERIFY(w->dru(5)->isChecked() && !box(w, "CheckProto")->isChecked());
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(), QStringLiteral("getippt"));

    // Closed and opened again: the form's start.
    w->close();
    // The pointer is fetched again because closing ends the old window's state; get() builds the
    // start state anew, reading the text from the database instead of keeping "getippt".
    w = sDrucken::get();
    QVERIFY(!w->dru(5)->isChecked() && box(w, "CheckProto")->isChecked());
    QVERIFY(selected(list(w, "ListRaum")).isEmpty());
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(),
             QStringLiteral("Bitte Ausweis mitbringen"));
}

void TestSDrucken::openers() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // Four ways lead to the window: the start form's action, two menu names and the menu text. The
    // last one sets g.mndl itself, so its result does not depend on what the openers before it
    // left there.
    const QList<std::function<void()>> openers{
        [] { Startfenster::get()->sDruck_Action(); },
        [] { MenuDispatch::choose("schrDruck", nullptr); },
        [] { MenuDispatch::choose("schrDruck0", nullptr); },
        [] {
            g.mndl = false;
            globalsModule::MenueAuswahl(QStringLiteral("Drucken schriftliche Prüfungen"), nullptr);
        },
    };
    opensOneWindow<sDrucken>(openers, false);
}

void TestSDrucken::studentFilter() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    sDrucken* w = sDrucken::get();
    QAbstractItemView* students = list(w, "SchuelerList");
    auto* filter = w->control<QComboBox>("SchWahl");
    // Another window's filling: no form teachers in its year group.
    g.AnzTut = 0;
    filter->setCurrentIndex(2);  // "MUE"
    // After a filter change the list shows names as stored, while the opening showed "v.d.Heide"
    // for the same student. Comparing list texts from before and after a filter change therefore
    // fails even when the rows match.
    QCOMPARE(column(students, 1), QStringList({"von der Heide"}));
    press(w, "alleLhr1");
    QCOMPARE(selected(students, 1), QStringList({"von der Heide"}));
    // "alle Schüler": by surname as stored; the selection goes with the rows.
    filter->setCurrentIndex(0);
    QCOMPARE(column(students, 1), QStringList({"Adam", "Berg", "von der Heide"}));
    QVERIFY(selected(students).isEmpty());
}

void TestSDrucken::selectionRecord() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "SEKI");
    sDrucken* w = sDrucken::get();
    // The options exclude each other: clicking 4 clears 0, so the record can hold one number in
    // dru.
    w->dru(0)->click();
    w->dru(4)->click();
    QVERIFY(!w->dru(0)->isChecked());
    press(w, "alleTage");
    selectRows(list(w, "SchuelerList"), {"Berg"}, 1);
    box(w, "CheckSitz")->setChecked(false);
    box(w, "CheckAufkl")->setChecked(true);
    box(w, "CheckLogo")->setChecked(false);
    // A decimal comma is accepted and the fraction dropped, so "2,5" is read as the margin 2.
    w->control<QLineEdit>("RandLi")->setText("2,5");

    const printing::WrittenSelection s = w->selection();
    QCOMPARE(s.dru, 4);
    QCOMPARE(s.ListTage.chosen(), QStringList({"01.04.2025", "02.04.2025"}));
    // The row was selected by its name in column 1, but the record returns the key from column 0.
    // Berg is the second row after Adam, hence value(1).
    QCOMPARE(s.SchuelerList.chosen(), QStringList({column(list(w, "SchuelerList")).value(1)}));
    QVERIFY(s.CheckProto && !s.CheckSitz && s.CheckSchuel && s.CheckAufkl && !s.CheckLogo);
    QCOMPARE(s.RandLinks(), qint64(2));
    QCOMPARE(s.Zusatztext1, QStringLiteral("Bitte Ausweis mitbringen"));
}

void TestSDrucken::saving() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // The second pair of margins has no field in this window. It is set to 5 and 6 to show that
    // saving writes the pair into the preferences again instead of losing it.
    g.RaObm = 5;
    g.RaLim = 6;
    sDrucken* w = sDrucken::get();
    w->control<QLineEdit>("RandOb")->setText("12");
    w->control<QLineEdit>("RandLi")->setText("-3");
    press(w, "BemLaden11");
    QCOMPARE(g.RaObs, qint64(12));
    QCOMPARE(g.RaLis, qint64(-3));
    QFile prefs(globalsModule::prefsPath());
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(prefs.readAll());
    // Each expected line includes its line end, so "#RObs 12" is not satisfied by a longer number
    // such as 120.
    for (const char* line : {"#RObs 12\n", "#RLis -3\n", "#RObm 5\n", "#RLim 6\n"})
        QVERIFY2(stored.contains(QLatin1String(line)), line);

    w->control<QPlainTextEdit>("Zusatztext1")->setPlainText(QString());
    press(w, "Speichern");
    // An emptied text is stored as an empty string, not as NULL: in SQL the comparison Text3 = ''
    // does not match NULL, and the count would be 0.
    QCOMPARE(p.count("Jahrgaenge", "Jahrgang = 'Jg25' AND Text3 = ''"), 1);
    QCOMPARE(p.count("Jahrgaenge", "Jahrgang = 'Abi24' AND Text3 = 'fremd'"), 1);
    QVERIFY(dialogs.shown.isEmpty());
}

// A list or the text that cannot be read: the window does not open, with one message.
// The four lists side by side line up, the student list's compact rows too.
void TestSDrucken::listRowsEquallyHigh() {
    // Row heights follow from the font, so it is set up before the program and the window and
    // stays alive until the heights are measured. The expected value is a list of four entries of
    // 18.
    const ProgramFont font;
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    QCOMPARE(rowHeights(sDrucken::get()), QList<int>(4, 18));
}

void TestSDrucken::refusesToOpenUnread() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // The table is renamed after the fixture has filled it, so the first query to fail is the one
    // for the supervisor list during the opening.
    p.exec("ALTER TABLE SperrungLehrer RENAME TO Gesperrt");
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!sDrucken::get());
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), 1);
    // A failed opening must not leave a half-filled window registered, or the next get() would
    // return it. Callers have to expect a null pointer.
    QVERIFY(!windows::find<sDrucken>());
}

void TestSDrucken::dispatch() {
    TestProgram p;
    ScriptedDialogs dialogs;
    StandInDocuments documents;
    fixture(p, "Abi");
    sDrucken* w = sDrucken::get();
    int beeps = 0;
    // The beep is a replaceable function reached by reference; the counter takes its place so the
    // test can tell a silent refusal from one with a beep.
    printwindow::beep() = [&beeps] { ++beeps; };

    // Without page settings the button asks for the page setup first. The empty answer ends the
    // press with one beep, before the choice of document is looked at.
    dialogs.expectPageSetup(QString());
    press(w, "AutoButton2");
    dialogs.verifyAllConsumed();
    QCOMPARE(beeps, 1);

    // Refusals come before the printer dialog, which then does not open.
    g.gThePrintSettings = kA4;
    dialogs.expectMessage("Was soll gedruckt werden?");
    press(w, "AutoButton2");
    w->dru(6)->click();
    // Neither days nor rooms are selected at this point, yet the message names the rooms, so the
    // room check runs before any check of the days.
    dialogs.expectMessage("Es sind keine Räume ausgewählt");
    press(w, "AutoButton2");
    dialogs.verifyAllConsumed();
    QVERIFY(documents.calls.isEmpty());

    // Two pairs of table cards, printed at once: one pair a page, in loop order.
    selectRows(list(w, "ListTage"), {"01.04.2025"});
    press(w, "alleRaum");
    w->control<QLineEdit>("RandOb")->setText("20");
    const QString pdf = p.path("cards.pdf");
    // The printer dialog is answered with yes, and the device is redirected to a PDF file. The
    // cast needs a QPrinter, since QPagedPaintDevice has no output file name.
    dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        dynamic_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    press(w, "AutoButton2");
    dialogs.verifyAllConsumed();
    // One day and two rooms give two calls, with S2 before S1 as in the room list. The first call
    // alone carries the mark "first"; the second call accounts for the second page.
    QCOMPARE(documents.calls,
             QStringList({"DruckeKarten 01.04.2025 S2 first", "DruckeKarten 01.04.2025 S1"}));
    QCOMPARE(PdfFile::pages(pdf), 2);
    QCOMPARE(w->Randoben, qint64(20));
    QCOMPARE(beeps, 1);
}

void TestSDrucken::closing() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // Margins typed and not saved are gone with the window.
    sDrucken::get()->control<QLineEdit>("RandOb")->setText("99");
    closesWithoutQuestion<sDrucken>(QStringLiteral("Abi24"));
    // Typing alone does not reach the globals: the field held 99, but without the save button
    // g.RaObs keeps its start value 0.
    QCOMPARE(g.RaObs, qint64(0));
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestSDrucken)
#include "tst_sdrucken.moc"
