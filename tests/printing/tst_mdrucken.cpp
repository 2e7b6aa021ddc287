// The oral print window: how it opens for each kind of year group, its openers, the teacher
// role filter and the student filter and order, the row tints, the selection record it hands
// to the documents, saving margins and texts, and its dispatcher run through the real buttons.

#include "PrintWindowTest.h"
#include "StandInDocuments.h"
#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "printing/ui/PrintWindowParts.h"
#include "printing/ui/mDrucken.h"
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
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

using globalsModule::g;
using namespace printtest;

namespace {

// A year group of the kind with two oral days, rooms of several roles, three preparation rooms,
// three students, one exam and its extra texts; another year group with texts of its own.
void fixture(TestProgram& p, const QString& kind) {
    // Every test starts from this data, so the expected values below depend on both its contents
    // and the order in which they are stored here.
    ExamFixture f(p.openDatabase());
    for (const char* code : {"MUE", "BER", "SCH"}) f.teacher(code);
    f.yearGroup("Abi24");
    // These texts mark a row that must stay untouched: saving() writes the texts of Jg25 and then
    // checks that this row still holds 'fremd'.
    p.exec("UPDATE Jahrgaenge SET Text1 = 'fremd', Text2 = 'fremd' WHERE Jahrgang = 'Abi24'");
    // The days are given latest first and the rooms out of order on purpose. opening() expects the
    // days ascending but the rooms as stored, R2 before R1 and V12 before V03. F1 has the role
    // 'am' and must turn up in neither the exam room list nor the preparation room menu.
    f.yearGroup("Jg25", kind)
        .oralDays({"13.05.2025", "12.05.2025"})
        .rooms("m", {"R2", "R1"})
        .rooms("v", {"V12", "V03", "V07"})
        .rooms("am", {"F1"})
        .coupling("K1", "R1", "B1");
    // The three surnames test how the umlaut sorts. Ö counts as "oe", so the order is Oels,
    // Oeztürk, Ohm; by plain character codes Öztürk would come last.
    const qint64 ohm =
        f.student("Ohm", "Ida", {{"Tutor", "MUE"}, {"Klasse", "10a"}, {"Stufe", "10"}});
    f.student("Öztürk", "Can", {{"Tutor", "BER"}, {"Klasse", "9b"}, {"Stufe", "09"}});
    f.student("Oels", "Eva", {{"Tutor", "MUE"}, {"Klasse", "10a"}, {"Stufe", "10"}});
    // The position in the committee decides what the role filter finds: entry 1 of LehrerPopup
    // leaves BER, and entry 3, the chair, leaves MUE.
    f.exam(ohm, "Ma").committee("BER", "SCH", "MUE");
    // The texts are stored before the year group is made current and before a window opens, so
    // they are the ones an opening window has to show.
    p.exec(
        "UPDATE Jahrgaenge SET Text1 = 'Bitte pünktlich', Text2 = 'Raum 12' WHERE Jahrgang = "
        "'Jg25'");
    f.makeCurrent();
    printType();
}

QCheckBox* box(mDrucken* w, const char* name) {
    return w->control<QCheckBox>(QString::fromLatin1(name));
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once for each row.
class TestMDrucken : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void opening_data();
    void opening();
    void openAgainOnlyRaises();
    void openers();
    void roleFilterRefills();
    void studentFilterCountsItsOwnEntries();
    void studentHeadingsSortByKey();
    void rowTints();
    void listRowsEquallyHigh();
    void selectionRecord();
    void saving();
    void refusedMargins_data();
    void refusedMargins();
    void refusesToOpenUnread();
    void textSaveFails();
    void dispatch();
    void closing();
};

// Runs after each test and after each data row, when the locals of the test, its TestProgram
// included, are already gone. mDrucken::get() hands back a window that is still open, so one left
// over would carry its selections and typed margins into the next test.
void TestMDrucken::cleanup() {
    QVERIFY(windows::closeAll());
}

// The rows come from a shared helper. They must provide the columns "kind" and "filter", which
// opening() fetches by name.
void TestMDrucken::opening_data() {
    kindRows();
}

// Walks through the whole start state of the window once per kind of year group. What is chosen,
// filled or ticked is the same for each kind; what is visible, and the student filter, depend on
// the kind.
void TestMDrucken::opening() {
    QFETCH(QString, kind);
    QFETCH(QStringList, filter);
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, kind);
    const bool abitur = kind == QLatin1String("Abi");
    // A room added since the year group was made current, and an empty day in the shared list.
    p.exec("INSERT INTO PruefRaeume (Jahrgang, RaumKuerzel, RaumName) VALUES ('Jg25', 'm', 'R9')");
    g.mTage = QStringList{"12.05.2025", "", "13.05.2025"};
    // The saved margins are set to values other than zero, one of them negative, so that the
    // fields cannot match by being left at a default.
    g.RaObm = 12;
    g.RaLim = -3;
    // Opening must leave this flag as it was; the check comes at the end of the test.
    g.mndl = true;

    mDrucken* w = mDrucken::get();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Drucken - mündliche Prüfungen"));
    QCOMPARE(w->content()->size(), QSize(883, 532));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which goes with
    // the missing maximize button.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));

    // The empty day of the shared list gives no row, so three entries in g.mTage become two rows.
    QCOMPARE(column(list(w, "ListTage")), QStringList({"12.05.2025", "13.05.2025"}));
    // Rooms of role 'm' only, read again at opening.
    QCOMPARE(column(list(w, "ListRaum")), QStringList({"R2", "R1", "R9"}));
    // Not only the list on the screen but the shared room list as well has to contain the room
    // added behind its back.
    QCOMPARE(g.mRaum, QStringList({"R2", "R1", "R9"}));
    QCOMPARE(column(list(w, "LehrerList")), QStringList({"MUE", "BER", "SCH"}));
    QCOMPARE(w->control<QComboBox>("LehrerPopup")->currentText(), QStringLiteral("alle"));
    // Column 1 holds the surname. Column 0 is the one selectionRecord() compares with the chosen
    // values of the record.
    QCOMPARE(column(list(w, "SchuelerList"), 1), QStringList({"Oels", "Öztürk", "Ohm"}));
    QCOMPARE(items(w->control<QComboBox>("SchWahl")), filter);
    QCOMPARE(w->control<QComboBox>("SchWahl")->currentIndex(), 0);
    QCOMPARE(items(w->control<QComboBox>("PopupMenu1")),
             QStringList({"alle", "V12", "V03", "V07"}));
    QCOMPARE(w->control<QComboBox>("PopupMenu1")->currentIndex(), 0);
    for (const char* name : {"ListTage", "ListRaum", "LehrerList", "SchuelerList"})
        QVERIFY(selected(list(w, name)).isEmpty());

    // 13 choices for Abitur, 11 otherwise; none chosen.
    int shown = 0;
    // isVisibleTo(w) asks whether the choice itself is hidden, independent of whether the window
    // has been drawn on the screen yet.
    for (int i = 0; i < 14; ++i) {
        QVERIFY(!w->dru(i)->isChecked());
        shown += w->dru(i)->isVisibleTo(w) ? 1 : 0;
    }
    // There are 14 choices in all. One is hidden for each kind, which leaves 13 for Abitur, and
    // two more are hidden for the others, which leaves 11.
    QCOMPARE(shown, abitur ? 13 : 11);
    // Choice 10 keeps its index although it is never offered. The numbers of the choices after it
    // depend on that, since the selection record passes on the index.
    QVERIFY(!w->dru(10)->isVisibleTo(w) && !w->dru(10)->isEnabled());
    // These controls belong to the Abitur only: they must be visible for that kind and hidden for
    // the others, so the comparison with the flag checks both directions.
    for (const char* name :
         {"StaticText17", "StaticText171", "StaticText1711", "StaticText31", "CheckZusatz",
          "CheckKopie", "CheckPraes", "CheckUnterschr", "CheckBox1", "CheckBox2"})
        QCOMPARE(w->control(QString::fromLatin1(name))->isVisibleTo(w), abitur);
    QVERIFY(w->control<QCheckBox>("CheckKopie1")->isVisibleTo(w));
    // Start states, hidden or not.
    QVERIFY(box(w, "CheckUnterschr")->isChecked() && box(w, "CheckPraes")->isChecked());
    for (const char* name : {"CheckKopie", "CheckKopie1", "CheckBox1", "CheckBox2"})
        QVERIFY(!box(w, name)->isChecked());
    // The logo switch is a class_iOS_Button and no QCheckBox, so its state is read with Value()
    // and not through box().
    auto* logo = w->control<class_iOS_Button>("CheckLogo");
    QCOMPARE(logo->xcaption(), QStringLiteral("mit Schullogo"));
    QVERIFY(!logo->Value());

    QCOMPARE(w->control<QLineEdit>("RandOb")->text(), QStringLiteral("12"));
    QCOMPARE(w->control<QLineEdit>("RandLi")->text(), QStringLiteral("-3"));
    // Opening also copies the saved margins RaObm and RaLim into the working pair RaOb and RaLi.
    QCOMPARE(g.RaOb, qint64(12));
    QCOMPARE(g.RaLi, qint64(-3));
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(),
             QStringLiteral("Bitte pünktlich"));
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext2")->toPlainText(), QStringLiteral("Raum 12"));
    // Captions keep their blanks.
    QCOMPARE(w->control<QPushButton>("AllTag")->text(), QStringLiteral("  Alle Tage"));
    QCOMPARE(w->dru(1)->text(), QStringLiteral("Raumpläne  *) **)"));
    QCOMPARE(w->control<QLabel>("StaticText14")->text(),
             QStringLiteral("Bitte   *) Tage,   **) Räume,   +) Lehrer   bzw.   Schüler   "
                            "auswählen."));
    QVERIFY(g.mndl);
    QVERIFY(dialogs.shown.isEmpty());
}

// Changes the window by hand and the data behind it, then opens it a second time. The same window
// must come back with the user's input, and nothing may be read or filled again.
void TestMDrucken::openAgainOnlyRaises() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    selectRows(list(w, "ListTage"), {"13.05.2025"});
    w->dru(7)->click();
    w->control<QLineEdit>("RandOb")->setText("30");
    // A refilled menu would have two entries, "alle" and V99. The count of 4 further down shows
    // that it still holds "alle", V12, V03 and V07.
    g.vRaum = QStringList{"V99"};
    // This change in the database must not reach the open window either, because reading it again
    // would overwrite text the user is still editing.
    p.exec("UPDATE Jahrgaenge SET Text1 = 'neu' WHERE Jahrgang = 'Jg25'");

    QVERIFY(windows::open("mDrucken"));
    QCOMPARE(mDrucken::get(), w);
    QCOMPARE(selected(list(w, "ListTage")), QStringList({"13.05.2025"}));
    QVERIFY(w->dru(7)->isChecked());
    QCOMPARE(w->control<QLineEdit>("RandOb")->text(), QStringLiteral("30"));
    QCOMPARE(w->control<QComboBox>("PopupMenu1")->count(), 4);
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(),
             QStringLiteral("Bitte pünktlich"));
}

void TestMDrucken::openers() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // Each entry is one way a user can reach the window. They run through the same helper, so a
    // new way to open it only needs a further lambda here.
    const QList<std::function<void()>> openers{
        [] { Startfenster::get()->mDruck_Action(); },
        [] { MenuDispatch::choose("mndlDruck", nullptr); },
        [] { MenuDispatch::choose("mndlDruck0", nullptr); },
        [] { MenuDispatch::choose("PLDrucken", nullptr); },
        [] {
            g.mndl = true;
            globalsModule::MenueAuswahl(QStringLiteral("Drucken mündliche Prüfungen"), nullptr);
        },
    };
    opensOneWindow<mDrucken>(openers, true);
}

void TestMDrucken::roleFilterRefills() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    QAbstractItemView* teachers = list(w, "LehrerList");
    // Everything is selected first, so that the empty selection after the filter change proves
    // that the refill dropped it.
    press(w, "alleLhr");
    QCOMPARE(selected(teachers), QStringList({"MUE", "BER", "SCH"}));
    auto* role = w->control<QComboBox>("LehrerPopup");
    role->setCurrentIndex(3);  // "Vorsitzende"
    QCOMPARE(column(teachers), QStringList({"MUE"}));
    QVERIFY(selected(teachers).isEmpty());
    // Going back to "alle" must bring back the full list in its stored order, not in the order of
    // the filtered result.
    role->setCurrentIndex(0);
    QCOMPARE(column(teachers), QStringList({"MUE", "BER", "SCH"}));
}

void TestMDrucken::studentFilterCountsItsOwnEntries() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    // Another window's filling: no form teachers in its year group.
    g.AnzTut = 0;
    w->control<QComboBox>("SchWahl")->setCurrentIndex(2);  // "MUE"
    QCOMPARE(column(list(w, "SchuelerList"), 1), QStringList({"Oels", "Ohm"}));
    // Selecting all covers only the rows that the filter has left, here two of the three students.
    press(w, "alleSch");
    QCOMPARE(selected(list(w, "SchuelerList"), 1), QStringList({"Oels", "Ohm"}));
    w->control<QComboBox>("SchWahl")->setCurrentIndex(0);
    QCOMPARE(column(list(w, "SchuelerList"), 1), QStringList({"Oels", "Öztürk", "Ohm"}));
    // As with the teachers, a change of the filter clears the selection, so no student stays
    // chosen that the user did not pick in the new list.
    QVERIFY(selected(list(w, "SchuelerList")).isEmpty());
}

void TestMDrucken::studentHeadingsSortByKey() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    // The heading positions used for the clicks are only reliable once the window is laid out and
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* students = w->control<QTreeView>("SchuelerList");
    QHeaderView* header = students->header();
    // Clicks 5 pixels inside the left edge of the section, measured in the header's viewport, so
    // it hits the wanted heading whatever the column widths are.
    const auto clickHeading = [header](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, 5));
    };
    // By first name the order would be Can, Eva, Ida.
    clickHeading(2);
    QCOMPARE(column(students, 1), QStringList({"Oels", "Öztürk", "Ohm"}));
    // A second click on the same heading reverses the order: Ohm, Öztürk, Oels.
    clickHeading(2);
    QCOMPARE(column(students, 1), QStringList({"Ohm", "Öztürk", "Oels"}));
    // Moving to another heading starts ascending again instead of keeping the reversed direction.
    clickHeading(1);
    QCOMPARE(column(students, 1), QStringList({"Oels", "Öztürk", "Ohm"}));
    QCOMPARE(column(students, 0).size(), 3);
}

void TestMDrucken::rowTints() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // One tint per list. The rows alternate between the tint and white, beginning with the tint in
    // row 0.
    const struct {
        const char* name;
        QColor tint;
    } lists[] = {{"ListTage", QColor(255, 235, 232)},
                 {"ListRaum", QColor(229, 252, 255)},
                 {"LehrerList", QColor(255, 252, 220)},
                 {"SchuelerList", QColor(217, 255, 217)}};
    for (const auto& l : lists) {
        QAbstractItemView* t = list(w, l.name);
        const auto colourOf = [t](int row) {
            // Samples a pixel of the last column, 2 pixels in from the top right corner, where
            // neither the text nor the edge of the cell should colour it.
            const QRect cell = t->visualRect(t->model()->index(row, t->model()->columnCount() - 1));
            return QColor(t->viewport()->grab().toImage().pixel(cell.right() - 2, cell.top() + 2));
        };
        // A selected row is drawn in another colour, so the tint can only be compared while
        // nothing is selected.
        t->clearSelection();
        QCOMPARE(colourOf(0), l.tint);
        QCOMPARE(colourOf(1), QColor(Qt::white));
        // Selecting row 0 must cover its tint, while the unselected row 1 stays white.
        selectRows(t, {column(t).value(0)});
        QVERIFY(colourOf(0) != l.tint);
        QCOMPARE(colourOf(1), QColor(Qt::white));
    }
}

// The four lists side by side line up, the student list's compact rows too.
void TestMDrucken::listRowsEquallyHigh() {
    // Kept alive for the whole test, since the height of a row depends on the font in use.
    const ProgramFont font;
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // With round brackets this is a list of four entries of 18, one height for each list, and not
    // the two numbers 4 and 18.
    QCOMPARE(rowHeights(mDrucken::get()), QList<int>(4, 18));
}

// Sets controls of every sort and compares the record that the documents receive. The record
// mirrors the window as it stands, including input that has not been saved.
void TestMDrucken::selectionRecord() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "SEKI");
    mDrucken* w = mDrucken::get();
    // The choices exclude each other: clicking 4 releases 8, so the record can carry a single
    // number.
    w->dru(8)->click();
    w->dru(4)->click();
    QVERIFY(!w->dru(8)->isChecked());
    selectRows(list(w, "ListTage"), {"13.05.2025"});
    // Ohm is found by the surname in column 1, but the record holds the value of column 0 for that
    // row. In the order Oels, Öztürk, Ohm this is row 2.
    selectRows(list(w, "SchuelerList"), {"Ohm"}, 1);
    w->control<QComboBox>("PopupMenu1")->setCurrentIndex(2);
    // The filter narrows the teacher list to BER, and the record passes on just the rows the list
    // shows, without any of them being selected.
    w->control<QComboBox>("LehrerPopup")->setCurrentIndex(1);
    box(w, "CheckKopie1")->setChecked(true);
    w->control<class_iOS_Button>("CheckLogo")->setValue(true);
    // The record cuts the decimals off, so "12.9" becomes 12. Saving from the window is stricter
    // and refuses such a value, see refusedMargins().
    w->control<QLineEdit>("RandOb")->setText("12.9");
    w->control<QPlainTextEdit>("Zusatztext2")->setPlainText("nicht gesichert");

    const printing::OralSelection s = w->selection();
    QCOMPARE(s.dru, 4);
    QCOMPARE(s.ListTage.chosen(), QStringList({"13.05.2025"}));
    // The record keeps all rows of a list in texts next to the selected ones in chosen(), so a
    // document can tell the two apart.
    QCOMPARE(s.ListTage.texts, QStringList({"12.05.2025", "13.05.2025"}));
    QVERIFY(!s.ListRaum.anySelected());
    QCOMPARE(s.LehrerList.texts, QStringList({"BER"}));
    QCOMPARE(s.SchuelerList.chosen(), QStringList({column(list(w, "SchuelerList")).value(2)}));
    QCOMPARE(s.PopupMenu1, 2);
    QCOMPARE(s.PopupMenu1Text, QStringLiteral("V03"));
    QCOMPARE(s.LehrerPopup, 1);
    QVERIFY(s.CheckKopie1 && s.CheckLogo);
    // Hidden for a lower-secondary year group, the Abitur options keep their start values.
    QVERIFY(s.CheckUnterschr && s.CheckPraes && !s.CheckKopie && !s.CheckBox1 && !s.CheckBox2);
    QCOMPARE(s.RandOben(), qint64(12));
    QCOMPARE(s.Zusatztext2, QStringLiteral("nicht gesichert"));
}

void TestMDrucken::saving() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    w->control<QLineEdit>("RandOb")->setText("12");
    // A blank in front of the number is accepted; the margin is still stored as -3.
    w->control<QLineEdit>("RandLi")->setText(" -3");
    press(w, "BemLaden11");
    QCOMPARE(g.RaObm, qint64(12));
    QCOMPARE(g.RaLim, qint64(-3));
    // Reading the file back shows that the button writes the margins at once and not only into the
    // shared values.
    QFile prefs(globalsModule::prefsPath());
    QVERIFY(prefs.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(prefs.readAll());
    QVERIFY(stored.contains("#RObm 12\n") && stored.contains("#RLim -3\n"));

    w->control<QPlainTextEdit>("Zusatztext1")->setPlainText("Erste\nZeile");
    // An emptied text has to be stored as an empty string. The count compares with '', which in
    // SQL does not match NULL.
    w->control<QPlainTextEdit>("Zusatztext2")->setPlainText(QString());
    press(w, "Speichern");
    QCOMPARE(
        p.count("Jahrgaenge", "Jahrgang = 'Jg25' AND Text1 = ? AND Text2 = ''", {"Erste\nZeile"}),
        1);
    // The save must touch only the row of the current year group.
    QCOMPARE(p.count("Jahrgaenge", "Jahrgang = 'Abi24' AND Text1 = 'fremd'"), 1);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestMDrucken::refusedMargins_data() {
    QTest::addColumn<QString>("action");  // "leave", "save" or "print"
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("message");
    // The limits are half the A4 page in points, rounded down: 842 / 2 = 421 for the top margin
    // and 595 / 2 = 297 for the left one.
    const QString top =
        QStringLiteral("Der obere Rand muss eine ganze Zahl von -421 bis 421 sein.");
    const QString left =
        QStringLiteral("Der linke Rand muss eine ganze Zahl von -297 bis 297 sein.");
    QTest::newRow("left with 900") << "leave"
                                   << "900"
                                   << "7" << top;
    QTest::newRow("saved with decimals") << "save"
                                         << "7"
                                         << "12.9" << left;
    // Twenty digits do not fit into 64 bits, whose largest signed value has 19, so the value has
    // to be refused as unreadable instead of wrapping round to some other margin.
    QTest::newRow("saved with 20 digits") << "save"
                                          << "99999999999999999999"
                                          << "7" << top;
    QTest::newRow("printed with no number") << "print"
                                            << "7"
                                            << "abc" << left;
    QTest::newRow("printed with nothing") << "print"
                                          << ""
                                          << "7" << top;
}

// A margin that is no whole number or leaves no printable area: one message, nothing saved or
// printed, and the field shows the last good margin again.
void TestMDrucken::refusedMargins() {
    QFETCH(QString, action);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, message);
    TestProgram p;
    ScriptedDialogs dialogs;
    StandInDocuments documents;
    fixture(p, "Abi");
    // These are the last good margins. A refused field falls back to them, and a refused save must
    // leave them alone.
    g.RaObm = 5;
    g.RaLim = 6;
    // With a page set-up in place the print action does not stop at the set-up dialog, so the
    // margin message is the only one to appear.
    g.gThePrintSettings = kA4;
    mDrucken* w = mDrucken::get();
    QLineEdit* topField = w->control<QLineEdit>("RandOb");
    QLineEdit* leftField = w->control<QLineEdit>("RandLi");
    topField->setText(top);
    leftField->setText(left);
    // The expected message is announced before the action, because the dialog is answered while
    // the key press or click is still being handled.
    dialogs.expectMessage(message);
    if (action == "leave") {
        // Return finishes the editing of the field, which checks the margin without any button
        // being pressed.
        QTest::keyClick(topField, Qt::Key_Return);
    } else if (action == "save") {
        press(w, "BemLaden11");
    } else {
        // A document has to be chosen, or the missing choice would bring a message of its own.
        w->dru(3)->click();
        press(w, "AutoButton3");
    }
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(g.RaObm, qint64(5));
    QCOMPARE(g.RaLim, qint64(6));
    QVERIFY(documents.calls.isEmpty());
    // The refused field is back at its margin; the other keeps what was typed.
    const bool topRefused = message.startsWith("Der obere");
    QCOMPARE(topField->text(), topRefused ? QStringLiteral("5") : top);
    QCOMPARE(leftField->text(), topRefused ? left : QStringLiteral("6"));
}

// A list or the texts that cannot be read (the file held by another program): the window does
// not open, with one message, so that no list shows empty and no empty text can be saved.
void TestMDrucken::refusesToOpenUnread() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    {
        // The lock lasts as long as this object, so the block ends the lock before the window is
        // opened a second time.
        const db::Database holder = p.lockedByAnother();
        dialogs.expectMessage("Datenbankfehler: ");
        // get() returns null when the window could not read its data, so callers cannot count on
        // getting a window.
        QVERIFY(!mDrucken::get());
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.shown.size(), 1);
        // Nothing half built may stay registered, or the next attempt would raise that window
        // instead of reading again.
        QVERIFY(!windows::find<mDrucken>());
    }
    // Free again, in the user's next action: the window opens with the stored texts.
    p.nextAction();
    mDrucken* w = mDrucken::get();
    QVERIFY(w);
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(),
             QStringLiteral("Bitte pünktlich"));
}

void TestMDrucken::textSaveFails() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    // The trigger refuses updates only. Reading still works, so the last check can see what the
    // table holds after the failed save.
    p.exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Jahrgaenge BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
        "END");
    w->control<QPlainTextEdit>("Zusatztext1")->setPlainText("neu");
    dialogs.expectMessage("Datenbankfehler: ");
    press(w, "Speichern");
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), 1);
    // After the failure the typed text stays in the field and the user can try again, while the
    // database keeps the old one.
    QCOMPARE(w->control<QPlainTextEdit>("Zusatztext1")->toPlainText(), QStringLiteral("neu"));
    QCOMPARE(p.count("Jahrgaenge", "Jahrgang = 'Jg25' AND Text1 = 'Bitte pünktlich'"), 1);
}

void TestMDrucken::dispatch() {
    TestProgram p;
    ScriptedDialogs dialogs;
    StandInDocuments documents;
    fixture(p, "Abi");
    mDrucken* w = mDrucken::get();
    int beeps = 0;
    // Replaces the beep by a counter, so the test can tell a silent refusal from one that is
    // signalled.
    printwindow::beep() = [&beeps] { ++beeps; };

    // No page set-up, and its dialog cancelled: the beep, nothing else.
    dialogs.expectPageSetup(QString());
    w->dru(0)->click();
    press(w, "AutoButton3");
    dialogs.verifyAllConsumed();
    QCOMPARE(beeps, 1);

    // The messages come before the printer dialog, which then does not open.
    g.gThePrintSettings = kA4;
    // Both messages come from one press: the missing days are reported first, and because that
    // leaves nothing to print, the general message follows.
    dialogs.expectMessage("Es sind keine Tage ausgewählt").expectMessage("Was soll gedruckt");
    press(w, "AutoButton2");
    dialogs.verifyAllConsumed();
    QVERIFY(documents.calls.isEmpty());

    // Preview, then the preview's print button: the same document on the printer.
    selectRows(list(w, "ListTage"), {"12.05.2025"});
    press(w, "alleRaum");
    // The margins are typed but not saved. Printing has to take them from the fields, as the two
    // checks of RandOben and RandLinks show.
    w->control<QLineEdit>("RandOb")->setText("12");
    w->control<QLineEdit>("RandLi")->setText("-5");
    const QString pdf = p.path("plan.pdf");
    // Setting this flag during the preview has the effect of its print button, so the printer
    // dialog has to follow next.
    dialogs.expectPreview([] { Drucken::print.gPrintOkay = true; });
    dialogs.expectPrinter(true, [&](QPagedPaintDevice* device) {
        // The dialog hands over the general device class, but the output file can only be set on a
        // QPrinter. The pages then go to a PDF that can be counted.
        dynamic_cast<QPrinter*>(device)->setOutputFileName(pdf);
    });
    press(w, "AutoButton3");
    dialogs.verifyAllConsumed();
    // Read once; the preview and the printer draw what was read.
    QCOMPARE(documents.calls, QStringList({"DruckeQuintara"}));
    QCOMPARE(PdfFile::pages(pdf), 1);
    QCOMPARE(w->RandOben, qint64(12));
    QCOMPARE(w->RandLinks, qint64(-5));
    // Still the one beep from the cancelled page set-up; the messages and the successful print add
    // none.
    QCOMPARE(beeps, 1);
}

void TestMDrucken::closing() {
    TestProgram p;
    ScriptedDialogs dialogs;
    fixture(p, "Abi");
    // Margins typed and not saved are gone with the window.
    mDrucken::get()->control<QLineEdit>("RandOb")->setText("99");
    closesWithoutQuestion<mDrucken>(QStringLiteral("Abi24"));
    // The saved margin was never set in this test, so 0 shows that the typed 99 did not reach it
    // on closing.
    QCOMPARE(g.RaObm, qint64(0));
    QVERIFY(dialogs.shown.isEmpty());
}

// Generates a main() with an application object, which the widgets need. The moc file is included
// below because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestMDrucken)
#include "tst_mdrucken.moc"
