// The oral exam record editor through its controls: its form, the resize, the openers, a
// student's records with the step button, the exam list and its double-click, the kind buttons
// and sequence fields, the save, the extra exam and the deletion.

#include "menus/ui/ContextMenu.h"
#include "menus/ui/MenuDispatch.h"
#include "oral/SettingsWindowTest.h"
#include "oral/ui/mndlPruefngen.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/SelectCellLB.h"
#include "widgets/ui/ShowMSG.h"
#include "widgets/ui/TextList.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using globalsModule::g;
using namespace settingstest;

namespace {

// Brings the row whose first column holds the record number into the selection, then emits
// doubleClicked itself, so no screen position is involved. The function has to return void because
// QVERIFY leaves it with a plain return; for a number that is not listed, indexOf gives -1 and the
// check stops before an index is built from it.
void doubleClick(QAbstractItemView* list, const QString& number) {
    chooseRows(list, number, 0);
    const int row = int(column(list).indexOf(number));
    QVERIFY(row >= 0);
    emit list->doubleClicked(list->model()->index(row, 1));
}

// Reads the four kind buttons back as a list of the indexes that are on, so one comparison checks
// the whole set: {"4"} means that button 4 is on and 1 to 3 are off, an empty list that none is
// on.
QStringList kinds(const mndlPruefngen* w) {
    QStringList on;
    for (int i = 1; i <= 4; ++i)
        if (w->CheckArt(i)->Value()) on << QString::number(i);
    return on;
}

// Sends a real mouse click, so the window's own rules for switching kinds run. The point lies 5
// pixels from the left edge at half height, not in the middle of the control.
void clickKind(mndlPruefngen* w, int index) {
    QWidget* b = w->CheckArt(index);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
}

// The stock of records shared by the tests: Anna has three exams (Mat, Bio, Eng), Ben and Cem one
// each in Mat. Only a1 is placed on a day, and only Anna has a tutor and a PF1 subject, which is
// why the filter "MUE" leaves her alone. It is built from a TestProgram, so that must be declared
// first and outlive it.
struct School {
    explicit School(TestProgram& p, const QString& kind = QStringLiteral("Abi"))
        : f(p.openDatabase()) {
        f.subject("Mat", "Mathematik");
        f.subject("Bio", "Biologie");
        f.subject("Eng", "Englisch");
        f.yearGroup("Jg25", kind)
            .oralDays({"12.05.2025", "13.05.2025"})
            .rooms("m", {"R1", "R2"})
            .rooms("v", {"V1"});
        anna = f.student("Alt", "Anna", {{"Tutor", "MUE"}, {"PF1", "Eng"}});
        ben = f.student("Berg", "Ben");
        cem = f.student("Cem", "Can");
        // The order of creation matters: c1 comes last and so has the highest number. The tests
        // rely on this when they expect a new exam to get c1 + 1, or to get c1 again after that
        // record has been deleted.
        a1 = f.exam(anna, "Mat")
                 .committee("REF", "KOR", "VOR")
                 .placed("12.05.2025", "10.00", "R1")
                 .number;
        a2 = f.exam(anna, "Bio").number;
        a3 = f.exam(anna, "Eng").number;
        b1 = f.exam(ben, "Mat").number;
        c1 = f.exam(cem, "Mat").number;
    }
    // Declared before the numbers, and set up in the initializer list, because the constructor
    // body creates its records through it. The zeros below are in place before the body runs and
    // are then overwritten.
    ExamFixture f;
    qint64 anna = 0, ben = 0, cem = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0, c1 = 0;
};

}  // namespace

// Qt Test runs the private slots one by one and feeds a slot from the one of the same name with
// _data, once per row. The tests build their own program, dialog script and School, so records
// changed in one do not reach the next.
class TestMndlPruefngen : public QObject {
    Q_OBJECT
  private slots:
    void formOpeningAndResize_data();
    void formOpeningAndResize();
    void openers();
    void studentRecordsAndStepping();
    void lettersAndFilter();
    void examListAndDoubleClick();
    void examListOrder();
    void kindButtonsAndSequenceFields();
    void saveThroughTheWindow();
    void extraExamAndDeletion();
    void recordNumberGivenToAnotherExam_data();
    void recordNumberGivenToAnotherExam();
    void memberNumberGivenToAnotherExam_data();
    void memberNumberGivenToAnotherExam();
};

// The two rows differ only in the kind of year group. The form is expected to have the same
// geometry for both; what changes is the visibility of the controls checked against abitur.
void TestMndlPruefngen::formOpeningAndResize_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Abitur") << "Abi";
    QTest::newRow("lower secondary") << "SEKI";
}

void TestMndlPruefngen::formOpeningAndResize() {
    QFETCH(QString, kind);
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p, kind);
    s.f.makeCurrent();
    // The flag is global and may still be set from an earlier opening. Clearing it first makes the
    // check below show that this opening sets it.
    g.mndl = false;
    mndlPruefngen* w = mndlPruefngen::get();
    const bool abitur = kind == "Abi";

    QVERIFY(g.mndl);
    QCOMPARE(w->windowTitle(), QStringLiteral("Mündliche Prüfungen"));
    QCOMPARE(w->content()->size(), QSize(998, 537));
    // Equal minimum and maximum sizes would fix the window, and the resize further down could not
    // take effect.
    QVERIFY(w->minimumSize() != w->maximumSize());
    // The indexes of the S labels have a gap: 13 does not exist. Code that walks them by index has
    // to expect a null pointer there.
    QCOMPARE(w->controls<QLabel>("S").size(), qsizetype(23));
    QVERIFY(!w->S(13));
    QCOMPARE(w->controls<QLineEdit>("PrFolge").keys(), (QList<int>{1, 2, 3}));
    QCOMPARE(w->controls<class_iOS_Button>("CheckArt").keys(), (QList<int>{1, 2, 3, 4}));
    // Samples of the layout before any resize; index -1 stands for a control that is not part of
    // an indexed set. The positions are mapped to the content widget, so a control inside another
    // container is still measured from the same origin.
    for (const auto& [name, index, rect] :
         {std::tuple{"SchuelerList", -1, QRect(20, 29, 209, 419)},
          std::tuple{"Pruefung", -1, QRect(773, 29, 205, 417)},
          std::tuple{"PopTage", -1, QRect(290, 130, 133, 20)},
          std::tuple{"CheckArt", 4, QRect(251, 296, 140, 22)},
          std::tuple{"PrFolge", 3, QRect(630, 326, 131, 22)},
          std::tuple{"PrFz", 2, QRect(483, 423, 60, 20)},
          std::tuple{"AutoButton1", -1, QRect(943, 497, 29, 22)}}) {
        QWidget* c = w->control(QString::fromLatin1(name), index);
        QVERIFY2(c, name);
        QCOMPARE(QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size()), rect);
    }
    QCOMPARE(w->CheckArt(2)->xcaption(), QStringLiteral("Präsentation"));
    // The popups begin with a blank entry, so index 0 means that nothing is chosen. The oral rooms
    // of kind "m" and the "v" room go to separate popups.
    QCOMPARE(items(w->PopTage()), (QStringList{"", "12.05.2025", "13.05.2025"}));
    QCOMPARE(items(w->PopRaum()), (QStringList{"", "R1", "R2"}));
    QCOMPARE(items(w->PopRaum1()), (QStringList{"", "V1"}));
    QCOMPARE(w->PopZeit()->itemText(w->PopZeit()->count() - 1), QStringLiteral("18.00"));
    QCOMPARE(w->PruefZahl()->text(), QStringLiteral("3 Schüler"));
    // Five exams are stored but three are counted: the list opens with the Mat exams of Anna, Ben
    // and Cem, and Anna's Bio and Eng exams have no row in it.
    QCOMPARE(w->PruefZahl1()->text(), QStringLiteral("3 Prüfungen"));
    QVERIFY(w->SchPrfZahl()->text().isEmpty());
    for (QWidget* c : {static_cast<QWidget*>(w->LaengeGr()), static_cast<QWidget*>(w->BeratGr()),
                       static_cast<QWidget*>(w->aufruf())})
        QVERIFY(!c->isVisible());
    // Compared with abitur instead of being checked for true, so the same loop demands that these
    // controls show for "Abi" and are hidden for "SEKI".
    for (QWidget* c :
         {w->control("GroupBox1"), w->control("StaticText8"), static_cast<QWidget*>(w->Zusatzpr()),
          static_cast<QWidget*>(w->weiterPrf()), static_cast<QWidget*>(w->PrF(0))})
        QCOMPARE(c->isVisible(), abitur);

    // Taller and wider: the lists grow, the bottom row moves down, the close button follows
    // the corner; everything else stays.
    w->resize(w->width() + 100, w->height() + 50);
    // Lets pending resize events be handled before the geometry is read. The expected values are
    // the old ones plus the growth of 100 by 50: the student list goes from 419 to 469 in height,
    // the exam list from 205 x 417 to 305 x 467, the close button from (943, 497) to (1043, 547).
    QCoreApplication::processEvents();
    QCOMPARE(w->SchuelerList()->height(), 469);
    QCOMPARE(w->Pruefung()->size(), QSize(305, 467));
    QCOMPARE(w->Pruefung()->header()->sectionSize(2), 60);
    QCOMPARE(w->Aendern()->pos(), QPoint(588, 536));
    QCOMPARE(w->control("AutoButton1")->pos(), QPoint(1043, 547));
    QCOMPARE(w->PopTage()->pos(), QPoint(290, 130));

    // The info icons' help texts; the clean-up button stays hidden.
    press(w, "InfoKomp1");
    // The text is copied before the second icon is pressed, because both help texts are read
    // through ShowMSG::get().
    const QString times = ShowMSG::get()->message()->text();
    QVERIFY(times.startsWith("\nPrüfungen:\n\nAn dieser Stelle sollten keine Prüfungszeiten"));
    QVERIFY(times.endsWith("\neingetragen werden, die dem Programm unbekannt sind.\n"));
    press(w, "InfoKomp11");
    const QString groups = ShowMSG::get()->message()->text();
    QVERIFY(groups.startsWith("\nGruppenprüfungen:\n\nAn dieser Stelle kann nur"));
    QVERIFY(groups.endsWith("als Folge definieren und dann \nin eine Gruppe umwandeln."));
    QVERIFY(!w->control("AutoButton2")->isVisible());
}

void TestMndlPruefngen::openers() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    g.mndl = false;
    QVERIFY(MenuDispatch::choose("Abi_mPruefung", nullptr));
    mndlPruefngen* w = windows::find<mndlPruefngen>();
    QVERIFY(w);
    QVERIFY(g.mndl);
    // The other items bring the open window to the front as it is.
    chooseRows(w->SchuelerList(), "Alt", 1);
    QVERIFY(MenuDispatch::choose("M_Pruefung", nullptr));
    QVERIFY(MenuDispatch::choose("PLPruefung", nullptr));
    QCOMPARE(windows::find<mndlPruefngen>(), w);
    QCOMPARE(w->SchName1()->text(), QStringLiteral("Alt"));
    QCOMPARE(w->content()->contextMenuPolicy(), Qt::CustomContextMenu);

    // Each of its three context entries closes it and opens a fresh one.
    for (const char* entry : {"Mündliche Prüfungen", "Prüfungsgruppen", "Prüfungsfolgen"}) {
        globalsModule::MenueAuswahl(QString::fromUtf8(entry), w);
        // Deletions posted with deleteLater wait for the event loop, which does not run here, so
        // they are carried out by hand. The old pointer must not be used after this, hence the new
        // lookup. In the first round the old window showed Alt, so an empty name means a new form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = windows::find<mndlPruefngen>();
        QVERIFY2(w, entry);
        QVERIFY(w->SchName1()->text().isEmpty());
    }
    press(w, "AutoButton1");
    QVERIFY(!windows::find<mndlPruefngen>());

    // Without oral rooms the opening says so once and goes on.
    p.exec("DELETE FROM PruefRaeume WHERE RaumKuerzel = 'm'");
    // Expected dialogs are announced before the call that raises them, since the message appears
    // while get() is still opening the window. Only the "m" rooms are deleted; the room popup
    // keeps its blank entry and the students are listed as usual.
    dialogs.expectMessage("Es sind keine Prüfungsräume definiert.");
    w = mndlPruefngen::get();
    QCOMPARE(items(w->PopRaum()), QStringList{""});
    QCOMPARE(rowCount(w->SchuelerList()), 3);

    // Another year group closes it.
    s.f.yearGroup("Jg26");
    s.f.makeCurrent();
    QVERIFY(!windows::find<mndlPruefngen>());
}

void TestMndlPruefngen::studentRecordsAndStepping() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();

    // The students are picked by surname in column 1. Choosing one fills the form from the first
    // record, here a1, the only placed one, so committee, day, time and room can all be checked
    // against School.
    chooseRows(w->SchuelerList(), "Alt", 1);
    QCOMPARE(w->SchName1()->text(), QStringLiteral("Alt"));
    QCOMPARE(w->SchTutor1()->text(), QStringLiteral("MUE"));
    QCOMPARE(w->PrFz(0)->text(), QStringLiteral("Eng"));
    QCOMPARE(w->SchPrfZahl()->text(), QStringLiteral("3 Prüfungen"));
    QVERIFY(w->weiterPrf()->isVisible());
    QVERIFY(w->aufruf()->isVisible());
    QCOMPARE(w->PruefID()->text(), QString::number(s.a1));
    QCOMPARE(w->Fach()->text(), QStringLiteral("Mat: Mathematik"));
    QCOMPARE((QStringList{w->Refe()->text(), w->Korr()->text(), w->PVors()->text()}),
             (QStringList{"REF", "KOR", "VOR"}));
    QCOMPARE((QStringList{w->PopTage()->currentText(), w->PopZeit()->currentText(),
                          w->PopRaum()->currentText()}),
             (QStringList{"12.05.2025", "10.00", "R1"}));
    // ZeitNeu stays false when the stored day, time and room are all found in the popups. The save
    // test shows the other case, a room that is not in the list.
    QVERIFY(!w->ZeitNeu());
    QCOMPARE(w->PruefLaenge()->text(), QStringLiteral("30"));
    QCOMPARE(w->PruefBerat()->text(), QStringLiteral("15"));
    QCOMPARE(kinds(w), QStringList{"1"});
    QVERIFY(w->LaengeE()->isVisible());
    QVERIFY(w->PrF(3)->isChecked());

    // The step button goes through all records and starts again.
    QStringList shown;
    // The form stands on a1, so three steps give a2, a3 and then a1 again. The number is read
    // after the press, which is why a1 comes last in the expected list.
    for (int i = 0; i < 3; ++i) {
        press(w, "weiterPrf");
        shown << w->PruefID()->text();
    }
    QCOMPARE(shown,
             (QStringList{QString::number(s.a2), QString::number(s.a3), QString::number(s.a1)}));
    QVERIFY(w->ZeitNeu() == false);

    // One record: no step button; none: "keine Prüfung".
    chooseRows(w->SchuelerList(), "Berg", 1);
    QCOMPARE(w->SchPrfZahl()->text(), QStringLiteral("1 Prüfung"));
    QVERIFY(!w->weiterPrf()->isVisible());
    // Deleted directly in the database while the window is open. The empty result shows that
    // choosing a student reads the records at that moment and does not rely on what was there at
    // opening.
    p.exec("DELETE FROM Pruefungen WHERE SchNummer = ?", {s.cem});
    chooseRows(w->SchuelerList(), "Cem", 1);
    QCOMPARE(w->SchPrfZahl()->text(), QStringLiteral("keine Prüfung"));
    QVERIFY(w->PruefID()->text().isEmpty());
}

void TestMndlPruefngen::lettersAndFilter() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    // Makes Zahl00 to Zahl44, padded to two digits. With School's three students and "nagel" that
    // gives 3 + 45 + 1 = 49, enough for the letter grid to show.
    for (int i = 0; i < 45; ++i)
        s.f.student(QStringLiteral("Zahl%1").arg(i, 2, 10, QLatin1Char('0')), "Z");
    s.f.student("nagel", "Nina");
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    SelectCellLB* letters = w->Alpha();
    QCOMPARE(w->PruefZahl()->text(), QStringLiteral("49 Schüler"));
    QVERIFY(letters->isVisible());
    // The alphabet lies in two rows of 13, so a letter's place is row * 13 + column: M is 0 * 13 +
    // 12, N is 1 * 13 + 0 and Z is 1 * 13 + 12.
    QCOMPARE(letters->item(0, 12)->text(), QStringLiteral("M"));
    QCOMPARE(letters->item(1, 0)->text(), QStringLiteral("N"));
    QCOMPARE(letters->item(1, 12)->text(), QStringLiteral("Z"));

    // "N" marks the lower-case surname; "Z" marks 45 and scrolls to the first of them.
    const auto click = [&](int row, int column) {
        QTest::mouseClick(letters->viewport(), Qt::LeftButton, {},
                          letters->visualRect(letters->model()->index(row, column)).center());
    };
    const auto bold = [&] { return boldTexts(w->SchuelerList(), 1); };
    click(1, 0);
    QCOMPARE(bold(), QStringList{"nagel"});
    click(1, 12);
    QCOMPARE(bold().size(), qsizetype(45));
    QVERIFY(w->SchuelerList()->verticalScrollBar()->value() > 0);
    // Marking by letter is only a change of font. No student may become selected by it, since a
    // selection would load a record into the form.
    QVERIFY(selectedTexts(w->SchuelerList()).isEmpty());

    // A filter of fewer students hides the letters.
    choose(w->PopupWahl(), "MUE");
    QCOMPARE(w->PruefZahl()->text(), QStringLiteral("1 Schüler"));
    QVERIFY(!letters->isVisible());
}

void TestMndlPruefngen::examListAndDoubleClick() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    // group() returns the header record, which has a number of its own besides those of its two
    // members. In the list the header stands for them: one row with both short names, and no
    // separate Bio rows for Ben and Cem.
    const ExamFixture::Exam grp = s.f.group({s.f.exam(s.ben, "Bio"), s.f.exam(s.cem, "Bio")});
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    QCOMPARE(column(w->Pruefung(), 1),
             (QStringList{"Alt, Anna", "Berg, Ben", "Cem, Can", "Berg, B./Cem, C."}));
    // Placed, and the header, in bold dark red.
    QCOMPARE(boldTexts(w->Pruefung(), 1), (QStringList{"Alt, Anna", "Berg, B./Cem, C."}));
    QCOMPARE(w->Pruefung()->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor(128, 0, 0));
    // Any heading sorts by the folded name, then the subject; the marks go with their rows.
    emit w->Pruefung()->header()->sectionClicked(2);
    QCOMPARE(column(w->Pruefung(), 1),
             (QStringList{"Alt, Anna", "Berg, B./Cem, C.", "Berg, Ben", "Cem, Can"}));
    QCOMPARE(boldTexts(w->Pruefung(), 1), (QStringList{"Alt, Anna", "Berg, B./Cem, C."}));

    // The double-click loads the record and makes its student the chosen one, also when the
    // filter hid him.
    chooseRows(w->SchuelerList(), "Alt", 1);
    QCOMPARE(w->PrFz(0)->text(), QStringLiteral("Eng"));
    // Ben is now out of the student list. To make him the chosen one the double-click has to take
    // the filter back to index 0, and PrFz(0) must lose Anna's "Eng", as Ben has no such subject.
    choose(w->PopupWahl(), "MUE");
    QCOMPARE(column(w->SchuelerList(), 1), QStringList{"Alt"});
    doubleClick(w->Pruefung(), QString::number(s.b1));
    QCOMPARE(w->PruefID()->text(), QString::number(s.b1));
    QCOMPARE(w->SchName1()->text(), QStringLiteral("Berg"));
    QVERIFY(w->PrFz(0)->text().isEmpty());
    QCOMPARE(w->PopupWahl()->currentIndex(), 0);
    QCOMPARE(selectedTexts(w->SchuelerList(), 1).value(0), QStringLiteral("Berg"));

    // A header row leaves the form cleared.
    doubleClick(w->Pruefung(), QString::number(grp.number));
    QVERIFY(w->PruefID()->text().isEmpty());

    // "Prüfungen im Fach" after a student's first record.
    chooseRows(w->SchuelerList(), "Alt", 1);
    // The subject is that of the record in the form, a1 in Mat, so the list holds the three Mat
    // exams and the Bio header drops out.
    choose(w->PopupPF(), "Prüfungen im Fach");
    QCOMPARE(column(w->Pruefung(), 2), (QStringList{"Mat", "Mat", "Mat"}));
}

// A click on a heading orders the list by the names shown, the header rows among the students,
// and the exams of the same names by their subjects.
void TestMndlPruefngen::examListOrder() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    // Eng is stored before Bio on purpose of the check: the list opens in stored order, Eng then
    // Bio, and only a sort that goes on to the subject for equal names turns them round.
    s.f.group({s.f.exam(s.ben, "Eng"), s.f.exam(s.cem, "Eng")});
    s.f.group({s.f.exam(s.ben, "Bio"), s.f.exam(s.cem, "Bio")});
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    QCOMPARE(column(w->Pruefung(), 2), (QStringList{"Mat", "Mat", "Mat", "Eng", "Bio"}));
    emit w->Pruefung()->header()->sectionClicked(2);
    QCOMPARE(column(w->Pruefung(), 1), (QStringList{"Alt, Anna", "Berg, B./Cem, C.",
                                                    "Berg, B./Cem, C.", "Berg, Ben", "Cem, Can"}));
    QCOMPARE(column(w->Pruefung(), 2), (QStringList{"Mat", "Bio", "Eng", "Mat", "Mat"}));
}

void TestMndlPruefngen::kindButtonsAndSequenceFields() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    chooseRows(w->SchuelerList(), "Alt", 1);
    QCOMPARE(kinds(w), QStringList{"1"});
    // The buttons are not a plain radio group. Button 1 stays on when clicked again and does not
    // give way to 3, but it does give way to 4. From 4 the change to 3 works, and a second click
    // on 3 switches it off and leaves no kind at all.
    clickKind(w, 1);
    QCOMPARE(kinds(w), QStringList{"1"});
    clickKind(w, 3);
    QCOMPARE(kinds(w), QStringList{"1"});
    clickKind(w, 4);
    QCOMPARE(kinds(w), QStringList{"4"});
    clickKind(w, 3);
    QCOMPARE(kinds(w), QStringList{"3"});
    clickKind(w, 3);
    QVERIFY(kinds(w).isEmpty());

    // A click into a sequence field takes the exam chosen in the exam list.
    QTest::mouseClick(w->PrFolge(2), Qt::LeftButton);
    QVERIFY(w->PrFolge(2)->text().isEmpty());
    chooseRows(w->Pruefung(), QString::number(s.b1), 0);
    QTest::mouseClick(w->PrFolge(2), Qt::LeftButton);
    QCOMPARE(w->PrFolge(2)->text(), QString::number(s.b1) + ":Berg, B.");
}

void TestMndlPruefngen::saveThroughTheWindow() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();

    // Anna's second record into a sequence with Ben's.
    chooseRows(w->SchuelerList(), "Berg", 1);
    chooseRows(w->SchuelerList(), "Alt", 1);
    press(w, "weiterPrf");
    // Ben's exam is moved from Mat to Bio in the database, so that both members of the sequence
    // have the same subject.
    p.exec("UPDATE Pruefungen SET Fach = 'Bio' WHERE PruefNummer = ?", {s.b1});
    clickKind(w, 4);
    chooseRows(w->Pruefung(), QString::number(s.b1), 0);
    // The first field is filled as text and the second by a click from the list, so the save has
    // to read both ways of entering a member.
    w->PrFolge(1)->setText(QString::number(s.a2) + ":Alt, A.");
    QTest::mouseClick(w->PrFolge(2), Qt::LeftButton);
    w->Refe()->setText("NEU");
    press(w, "Aendern");
    // rows() joins columns with "|" and records with a blank. The committee entry was typed once
    // but is expected in both records, together with kind 4 and the count of 2 members.
    QCOMPARE(rows("SELECT PruefArt, PAnzSch, Ref FROM Pruefungen WHERE PruefNummer IN (?, ?)",
                  {s.a2, s.b1}),
             QStringLiteral("4|2|NEU 4|2|NEU"));
    QCOMPARE(rows("SELECT Praes FROM Schueler WHERE SchNummer = ?", {s.anna}), QStringLiteral("4"));
    // The form shows the student again from his first record.
    QCOMPARE(w->PruefID()->text(), QString::number(s.a1));
    QCOMPARE(w->records().size(), qsizetype(3));
    // The position counts from 1, so 1 is the first of Anna's three records, although the save was
    // made from the second.
    QCOMPARE(w->position(), 1);

    // A placed record saved without touching its popups keeps its placement, also when its
    // room is no longer in the year group's list.
    p.exec("UPDATE Pruefungen SET Raum = 'R9' WHERE PruefNummer = ?", {s.a1});
    // Going to Berg and back loads a1 again after the change in the database. R9 is in no popup
    // entry, so the room falls back to the blank index 0 and ZeitNeu is set; the save must still
    // not write that blank over the stored room.
    chooseRows(w->SchuelerList(), "Berg", 1);
    chooseRows(w->SchuelerList(), "Alt", 1);
    QVERIFY(w->ZeitNeu());
    QCOMPARE(w->PopRaum()->currentIndex(), 0);
    press(w, "Aendern");
    QCOMPARE(rows("SELECT Tag, Zeit, Raum FROM Pruefungen WHERE PruefNummer = ?", {s.a1}),
             QStringLiteral("12.05.2025|10.00|R9"));
}

void TestMndlPruefngen::extraExamAndDeletion() {
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();

    // At this point no student and no subject are chosen, so the button can only ask for one.
    dialogs.expectMessage("Bitte das Prüfungsfach auswählen.");
    w->Zusatzpr()->click();
    chooseRows(w->SchuelerList(), "Alt", 1);
    // PrFz(0) carries Anna's PF1 subject, so the extra exam is stored with Eng and PrF 1. It joins
    // the end of her records and is shown at once, which makes it the record that the deletion
    // below works on.
    w->PrFz(0)->setChecked(true);
    w->Zusatzpr()->click();
    const qint64 added = s.c1 + 1;
    QCOMPARE(w->PruefID()->text(), QString::number(added));
    QCOMPARE(w->SchPrfZahl()->text(), QStringLiteral("4 Prüfungen"));
    QCOMPARE(w->records().last(), added);
    QCOMPARE(rows("SELECT Fach, PrF FROM Pruefungen WHERE PruefNummer = ?", {added}),
             QStringLiteral("Eng|1"));

    // "Abbruch" keeps it; "Löschen" deletes the record in the form.
    dialogs.expectDecision("Soll die Prüfung von Alt wirklich gelöscht werden?", Choice::Cancel);
    // The same question is answered twice, first with Cancel and then with Action, and the count
    // in the database tells them apart: 1 after the first, 0 after the second. After the deletion
    // the record leaves the form but Alt stays chosen.
    press(w, "Loeschen");
    QCOMPARE(p.count("Pruefungen", "PruefNummer = ?", {added}), qint64(1));
    dialogs.expectDecision("Soll die Prüfung von Alt wirklich gelöscht werden?", Choice::Action);
    press(w, "Loeschen");
    QCOMPARE(p.count("Pruefungen", "PruefNummer = ?", {added}), qint64(0));
    QVERIFY(w->PruefID()->text().isEmpty());
    QCOMPARE(selectedTexts(w->SchuelerList(), 1).value(0), QStringLiteral("Alt"));
}

void TestMndlPruefngen::recordNumberGivenToAnotherExam_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("save") << "Aendern";
    QTest::newRow("deletion") << "Loeschen";
}

// A record number alone does not prove that the stored exam is still the one in the form. Save and
// deletion both have to notice that the number now belongs to someone else and leave that record
// alone.
void TestMndlPruefngen::recordNumberGivenToAnotherExam() {
    QFETCH(QString, button);
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    chooseRows(w->SchuelerList(), "Cem", 1);
    QCOMPARE(w->PruefID()->text(), QString::number(s.c1));

    // Meanwhile Cem's exam is deleted, and the next new exam (Ben's second in Mat) gets its
    // number.
    p.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {s.c1});
    // Makes sure that the situation really arises: c1 was the highest number, so the next exam
    // takes it again. The new one has the same subject as the old, Mat, and differs by its
    // student.
    QCOMPARE(s.f.exam(s.ben, "Mat").number, s.c1);

    w->Refe()->setText("NEU");
    // Only the deletion asks first, so its question is scripted ahead of the message that both
    // buttons lead to.
    if (button == "Loeschen")
        dialogs.expectDecision("Soll die Prüfung von Cem wirklich gelöscht werden?",
                               Choice::Action);
    dialogs.expectMessage(
        "Eine angezeigte Prüfung wurde inzwischen geändert und bleibt, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    press(w, qPrintable(button));
    // Fails if a scripted dialog did not appear, so a silent refusal would not pass.
    dialogs.verifyAllConsumed();
    // IFNULL turns an unset Ref into an empty text. The expected value therefore ends in "|",
    // which shows that "NEU" was not written into Ben's exam.
    QCOMPARE(rows("SELECT SchNummer, Fach, IFNULL(Ref, '') FROM Pruefungen WHERE PruefNummer = ?",
                  {s.c1}),
             QString::number(s.ben) + QStringLiteral("|Mat|"));
    // The form shows what is stored now: Cem has no exam left.
    QVERIFY(w->PruefID()->text().isEmpty());
    QCOMPARE(w->SchPrfZahl()->text(), QStringLiteral("keine Prüfung"));
}

// Covers the ways a member can get into the form: clicked from the list into a sequence field,
// typed into that field, or typed into the text of group members.
void TestMndlPruefngen::memberNumberGivenToAnotherExam_data() {
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("typed");
    QTest::newRow("sequence field, from the list") << false << false;
    QTest::newRow("sequence field, typed") << false << true;
    QTest::newRow("group members, typed") << true << true;
}

void TestMndlPruefngen::memberNumberGivenToAnotherExam() {
    QFETCH(bool, group);
    QFETCH(bool, typed);
    TestProgram p;
    ScriptedDialogs dialogs;
    School s(p);
    // The record in the form, the member that stays, and the member whose number comes back
    // (the highest); group: Ben's and Cem's Bio group, Dorn's Bio exam typed in as a third.
    qint64 shown = s.a1, kept = s.b1, gone = s.c1;
    if (group) {
        // The members come back in the order given, Ben's exam first and Cem's second. Dorn's exam
        // is created after the group, so it has the highest number and that number is free again
        // once it is deleted.
        const ExamFixture::Exam bio = s.f.group({s.f.exam(s.ben, "Bio"), s.f.exam(s.cem, "Bio")});
        shown = bio.members[0];
        kept = bio.members[1];
        gone = s.f.exam(s.f.student("Dorn", "Dirk"), "Bio").number;
    }
    s.f.makeCurrent();
    mndlPruefngen* w = mndlPruefngen::get();
    const auto fromList = [&](qint64 exam, int field) {
        chooseRows(w->Pruefung(), QString::number(exam), 0);
        QTest::mouseClick(w->PrFolge(field), Qt::LeftButton);
    };
    if (group) {
        // Ben's first record is his Mat exam, so one step is needed to reach his Bio exam in the
        // group.
        chooseRows(w->SchuelerList(), "Berg", 1);
        press(w, "weiterPrf");
        choose(w->PopupPF(), "Prüfungen im Fach");
        QVERIFY(column(w->Pruefung()).contains(QString::number(gone)));
        // The members stand in one text, each as number, colon and short name, separated by " / ".
        // Dorn is added in the same form after the two already there.
        w->TextArea1()->setPlainText(w->TextArea1()->toPlainText() + " / " + QString::number(gone) +
                                     ":Dorn, D.");
    } else {
        chooseRows(w->SchuelerList(), "Alt", 1);
        clickKind(w, 4);
        fromList(shown, 1);
        fromList(kept, 2);
        if (typed)
            w->PrFolge(3)->setText(QString::number(gone) + ":Cem, C.");
        else
            fromList(gone, 3);
    }
    QCOMPARE(w->PruefID()->text(), QString::number(shown));

    // Meanwhile that exam is deleted, and the next new exam (Anna's or Ben's second in the
    // subject) gets its number.
    const QString subject = group ? "Bio" : "Mat";
    const qint64 other = group ? s.anna : s.ben;
    p.exec("DELETE FROM Pruefungen WHERE PruefNummer = ?", {gone});
    QCOMPARE(s.f.exam(other, subject).number, gone);

    // The save leaves the new exam as stored, writes the rest of the form, says so once.
    w->Refe()->setText("NEU");
    dialogs.expectMessage(
        "Eine angezeigte Prüfung wurde inzwischen geändert und bleibt, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    press(w, "Aendern");
    dialogs.verifyAllConsumed();
    // The new exam must look as it did when created: its own student and subject, kind 1, group
    // number 0 and no Ref. Nothing of the sequence or group in the form may have reached it.
    QCOMPARE(rows("SELECT SchNummer, Fach, PruefArt, GruppNr, IFNULL(Ref, '') FROM Pruefungen "
                  "WHERE PruefNummer = ?",
                  {gone}),
             QStringLiteral("%1|%2|1|0|").arg(other).arg(subject));
    // GruppNr of a member holds the number of the header record. Reading it from the shown exam
    // lets the next checks follow it: both remaining members must point to the same header, and
    // that header must list them in places 1 and 2, with 0 in the third place and a count of 2.
    const QString header = rows("SELECT GruppNr FROM Pruefungen WHERE PruefNummer = ?", {shown});
    QCOMPARE(rows("SELECT Ref, GruppNr FROM Pruefungen WHERE PruefNummer IN (?, ?)", {shown, kept}),
             QStringLiteral("NEU|%1 NEU|%1").arg(header));
    QCOMPARE(rows("SELECT PruefNrSch1, PruefNrSch2, PruefNrSch3, PAnzSch FROM Pruefungen WHERE "
                  "PruefNummer = ?",
                  {header.toLongLong()}),
             QStringLiteral("%1|%2|0|2").arg(shown).arg(kept));
    // The form shows what is stored now.
    QVERIFY(w->PrFolge(3)->text().isEmpty());
    // Searches for the number with its colon, the form in which a member is entered in the text.
    QVERIFY(!w->TextArea1()->toPlainText().contains(QString::number(gone) + ":"));
}

// Supplies main() with the application object that widgets need. The moc file has to be included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMndlPruefngen)
#include "tst_mndlpruefngen.moc"
