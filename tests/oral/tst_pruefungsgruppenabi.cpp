// The upper-secondary sequence and group builder window: its form, how it opens, grows and
// closes, the course choice and the student list's sort and colours, driven through the real
// controls.

#include "menus/ui/MenuDispatch.h"
#include "oral/AbiFixture.h"
#include "oral/ui/PruefungsgruppenAbi.h"
#include "shell/ui/Startfenster.h"
#include "shell/ui/Windows.h"
#include "support/DropEvents.h"
#include "support/ScriptedDialogs.h"
#include "support/Texts.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/Canvas.h"
#include "widgets/ui/ShowMSG.h"
#include "widgets/ui/class_iOS_Button.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using globalsModule::g;
using namespace abitest;

namespace {

// Calls QTest::qVerify directly because QVERIFY expands to a bare return, which does not compile
// in a function with a return value. A failed opening is therefore recorded but does not stop the
// caller, which goes on with whatever find gives back.
PruefungsgruppenAbi* open() {
    QTest::qVerify(windows::open(QStringLiteral("PruefungsgruppenAbi")), "windows::open", "",
                   __FILE__, __LINE__);
    return windows::find<PruefungsgruppenAbi>();
}

// The rectangle of a control in window coordinates.
QRect place(const QWidget* w, const PruefungsgruppenAbi* window) {
    // mapTo adds up the offsets of the parents in between, so a control inside RoundRectangle2 is
    // measured from the same origin as one that sits directly on the content. The content must be
    // an ancestor of the control.
    return QRect(w->mapTo(window->content(), QPoint()), w->size());
}

// Selects the course rows of these keys, as clicks with the control key would, one by one.
void chooseCourses(PruefungsgruppenAbi* w, const QList<qint64>& keys) {
    QTableWidget* list = w->KursBox();
    // Start from an empty choice, since the Select flag below adds to what is chosen. The rows
    // then join in the order of the keys, each as a selection change of its own, so the window
    // reacts to the intermediate choices too. A key that is not listed is passed over silently.
    list->clearSelection();
    for (const qint64 key : keys)
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == QString::number(key))
                list->selectionModel()->select(
                    list->model()->index(r, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// sectionViewportPosition follows scrolling and column widths, and the 5 pixels put the click
// inside the section instead of on its border. In headingSort the first click on a heading sorts
// ascending and a second click on the same heading turns the order round.
void clickHeading(QTableWidget* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

// Finds the row by the exam number in hidden column 0, because names can repeat. It gives the
// first match when an exam is listed twice and -1 when it is missing. Look the row up again after
// a sort or a new fill, as the numbers shift.
int rowOf(PruefungsgruppenAbi* w, qint64 exam) {
    for (int r = 0; r < w->SchBox()->rowCount(); ++r)
        if (w->SchBox()->item(r, 0)->text() == QString::number(exam)) return r;
    return -1;
}

// A failed check here leaves this helper but not the calling test, which runs on without the
// click. The click aims at column 1 because column 0 is hidden and has no area to hit, and it goes
// to the viewport because visualItemRect uses viewport coordinates.
void clickStudent(PruefungsgruppenAbi* w, qint64 exam) {
    const int r = rowOf(w, exam);
    QVERIFY(r >= 0);
    QTest::mouseClick(w->SchBox()->viewport(), Qt::LeftButton, {},
                      w->SchBox()->visualItemRect(w->SchBox()->item(r, 1)).center());
}

// Placed: the subject cell bold and the row dark red.
bool marked(PruefungsgruppenAbi* w, qint64 exam) {
    const int r = rowOf(w, exam);
    if (r < 0) return false;
    const bool bold = w->SchBox()->item(r, 2)->font().bold();
    const QColor colour = w->SchBox()->item(r, 1)->foreground().color();
    // Font and colour must agree: bold with dark red, or plain with black. The result is false for
    // an exam that is not listed, for a plain row and for a row where the two disagree.
    if (colour != (bold ? QColor(128, 0, 0) : QColor(0, 0, 0))) return false;
    return bold;
}

// The places of the block grid: per block the caption, the number label, the clear button
// and the tops of the three member fields (the third of blocks 1 to 6 at left 808).
struct Block {
    QPoint caption, number, clear;
    // Just the y values; blockGrid takes the left edge from the block's column. Block 7 with {178,
    // 197, 216} has its fields at (366,178), (366,197) and (366,216).
    int tops[3];
};
// clang-format off
const Block kGrid[15] = {
    {{366,  18}, {438,  18}, {483,  19}, { 35,  54,  25}},
    {{519,  17}, {591,  17}, {636,  16}, { 34,  53,  45}},
    {{673,  18}, {745,  18}, {790,  17}, { 34,  53,  65}},
    {{366,  87}, {438,  87}, {483,  87}, {105, 124, 124}},
    {{519,  87}, {591,  87}, {636,  87}, {105, 124,  85}},
    {{673,  87}, {745,  87}, {790,  87}, {105, 124, 105}},
    {{366, 159}, {438, 161}, {483, 159}, {178, 197, 216}},
    {{519, 159}, {591, 161}, {636, 159}, {178, 197, 216}},
    {{673, 159}, {745, 159}, {790, 161}, {177, 196, 215}},
    {{366, 246}, {438, 246}, {481, 246}, {264, 283, 302}},
    {{519, 246}, {591, 248}, {636, 246}, {264, 283, 302}},
    {{673, 246}, {745, 246}, {790, 245}, {263, 282, 301}},
    {{366, 333}, {438, 333}, {483, 333}, {351, 370, 389}},
    {{519, 333}, {591, 333}, {636, 332}, {351, 370, 389}},
    {{673, 331}, {745, 331}, {790, 332}, {351, 370, 389}},
};
// clang-format on

}  // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with the one of the
// same name ending in _data, once per row. Each test builds its own AbiSchool before it opens a
// window, so no test relies on data left by another.
class TestPruefungsgruppenAbi : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each test function and each data row, even when a check has ended the test early,
    // so a window left open does not reach the next one. The school, a local of the test, is
    // already destroyed by then.
    void cleanup() { windows::reset(); }
    void blockGrid();
    void formPlaces_data();
    void formPlaces();
    void formTexts();
    void enlarging();
    void openers_data();
    void openers();
    void accessor();
    void courseChoice();
    void headingSort();
    void placedRowsDarkRed();
    void helpText();
    void loadedBlocks();
    void placing();
    void takingBack_data();
    void takingBack();
    void modes();
    void saving();
};

void TestPruefungsgruppenAbi::blockGrid() {
    AbiSchool school;
    PruefungsgruppenAbi* w = open();
    // 15 blocks with 3 fields each. The bases differ: Folge counts from 1 to 15, gru2 and loes
    // from 0 to 14, Gruppe2 from 0 to 44, while blockOf, slotOf and grup2 count from 1.
    QCOMPARE(w->controls<QLineEdit>("Gruppe2").size(), 45);
    QCOMPARE(w->controls<QLabel>("Folge").keys().first(), 1);
    QCOMPARE(w->controls<QLabel>("Folge").size(), 15);
    QCOMPARE(w->controls<QLabel>("gru2").size(), 15);
    QCOMPARE(w->controls<AutoButton>("loes").size(), 15);
    // The indexes of the s labels have a gap, so they have to be compared as keys; a count alone
    // would not notice a renumbered label.
    QCOMPARE(w->controls<QLabel>("s").keys(), (QList<int>{0, 1, 2, 18}));
    const int lefts[3] = {366, 519, 673};
    for (int b = 1; b <= 15; ++b) {
        const Block& k = kGrid[b - 1];
        // The blocks stand three to a row: block 7 gives (7 - 1) % 3 = 0 and so the left column at
        // 366, block 9 gives 2 and so 673.
        const int left = lefts[(b - 1) % 3];
        QCOMPARE(place(w->Folge(b), w), QRect(k.caption, QSize(68, 15)));
        QCOMPARE(place(w->gru2(b - 1), w), QRect(k.number, QSize(33, 15)));
        QCOMPARE(place(w->loes(b - 1), w), QRect(k.clear, QSize(16, 16)));
        QVERIFY(!w->gru2(b - 1)->isEnabled());
        for (int slot = 1; slot <= 3; ++slot) {
            // Block 7, slot 1 gives 3 * 6 + 0 = 18 and block 15, slot 3 gives 3 * 14 + 2 = 44.
            // blockOf and slotOf must undo exactly this sum, and the later tests use these field
            // numbers directly.
            const int i = 3 * (b - 1) + slot - 1;
            QCOMPARE(PruefungsgruppenAbi::blockOf(i), b);
            QCOMPARE(PruefungsgruppenAbi::slotOf(i), slot);
            // The third fields of blocks 1 to 6 (2, 5, 8, 11, 14 and 17) exist but are hidden and
            // narrow at left 808. They keep the numbering at three per block, so the sum above
            // holds for all 15 blocks.
            const bool parked = b <= 6 && slot == 3;
            const QRect expected =
                parked ? QRect(808, k.tops[2], 12, 18) : QRect(left, k.tops[slot - 1], 133, 18);
            QCOMPARE(place(w->Gruppe2(i), w), expected);
            QCOMPARE(w->Gruppe2(i)->isHidden(), parked);
        }
    }
}

// Index -1 marks a control that is looked up by its name alone, and an empty parent means the
// content widget. The rectangles count from the content even for controls in the box: the save
// button at (714,462) lies at (346,41) inside RoundRectangle2, which starts at (368,421).
void TestPruefungsgruppenAbi::formPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("parent");
    QTest::newRow("student list") << "SchBox" << -1 << QRect(163, 35, 185, 401) << "";
    QTest::newRow("course list") << "KursBox" << -1 << QRect(13, 13, 140, 424) << "";
    QTest::newRow("subject title") << "Fachnam" << -1 << QRect(165, 8, 183, 20) << "";
    QTest::newRow("instruction") << "s" << 2 << QRect(163, 452, 185, 77) << "";
    QTest::newRow("note under the courses") << "s" << 18 << QRect(13, 453, 138, 68) << "";
    QTest::newRow("close button") << "AutoButton1" << -1 << QRect(787, 491, 29, 22) << "";
    QTest::newRow("save box") << "RoundRectangle2" << -1 << QRect(368, 421, 399, 100) << "";
    const QString box = "RoundRectangle2";
    QTest::newRow("mode caption") << "s" << 1 << QRect(372, 429, 74, 21) << box;
    QTest::newRow("sequence mode") << "ZeigeFolge" << -1 << QRect(447, 429, 133, 22) << box;
    QTest::newRow("group mode") << "ZeigeGruppe" << -1 << QRect(584, 429, 154, 22) << box;
    QTest::newRow("info icon") << "InfoKomp1" << -1 << QRect(741, 430, 20, 20) << box;
    QTest::newRow("warning") << "TextFolgeGruppe" << -1 << QRect(372, 452, 324, 81) << box;
    QTest::newRow("save button") << "Sichern" << -1 << QRect(714, 462, 33, 33) << box;
    QTest::newRow("save caption") << "s" << 0 << QRect(707, 498, 51, 16) << box;
}

void TestPruefungsgruppenAbi::formPlaces() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, parent);
    AbiSchool school;
    PruefungsgruppenAbi* w = open();
    QWidget* c = w->control(name, index);
    QVERIFY(c);
    // Position and parent are checked separately, since a control moved out of the box could still
    // show at the same place. It would then no longer move or hide together with the box.
    QCOMPARE(place(c, w), rect);
    QCOMPARE(c->parentWidget()->objectName(),
             parent.isEmpty() ? w->content()->objectName() : parent);
    // isVisible also needs visible parents, so this fails as well when the box or the window
    // itself is not shown.
    QVERIFY(c->isVisible());
}

void TestPruefungsgruppenAbi::formTexts() {
    AbiSchool school;
    {
        // Built but not yet opened: the form's own texts.
        PruefungsgruppenAbi built;
        // The bare form says Gruppe, has a placeholder as subject and no lit mode button. The
        // opened window below says Folge, has an empty subject and sequence mode lit, so opening
        // must set these itself. The inner scope destroys this instance before open() builds the
        // real one.
        for (int b = 1; b <= 15; ++b)
            QCOMPARE(built.Folge(b)->text(), QStringLiteral("Gruppe %1").arg(b));
        QCOMPARE(built.Fachnam()->text(), QStringLiteral("Ohne Titel"));
        QVERIFY(!built.ZeigeFolge()->Value());
    }
    PruefungsgruppenAbi* w = open();
    QCOMPARE(w->windowTitle(),
             QStringLiteral(" Mündliche Prüfungen - Prüfungsfolgen, Prüfungsgruppen"));
    // The starting size for enlarging, which adds 100 each way and expects 939 by 634.
    QCOMPARE(w->content()->size(), QSize(839, 534));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (int b = 1; b <= 15; ++b) {
        QCOMPARE(w->Folge(b)->text(), QStringLiteral("Folge %1").arg(b));
        QCOMPARE(w->Folge(b)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    // A null QString compares equal to an empty one, so this asks for no text, whichever of the
    // two the label holds.
    QCOMPARE(w->Fachnam()->text(), QString());
    QCOMPARE(w->builder().GruppZeige, false);
    QVERIFY(w->ZeigeFolge()->Value());
    QVERIFY(!w->ZeigeGruppe()->Value());
    QCOMPARE(w->ZeigeFolge()->xcaption(), QStringLiteral("Prüfungsfolgen"));
    QCOMPARE(w->ZeigeGruppe()->xcaption(), QStringLiteral("Gruppenprüfungen"));
    QCOMPARE(w->ZeigeFolge()->xcolor(), QColor(239, 0, 0));
    QCOMPARE(w->s(2)->text(), QStringLiteral("Setzen: Schüler anklicken und dann das Feld einer "
                                             "Folge.\nZurücknehmen = 'x' oder Textfeld in der "
                                             "Folge löschen."));
    QCOMPARE(w->s(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(w->s(18)->text().startsWith(QStringLiteral("Um Schüler unterschied-\nlicher Kurse")));
    QCOMPARE(w->s(18)->font().pixelSize(), 9);
    QCOMPARE(w->s(1)->text(), QStringLiteral("In Arbeit:"));
    QCOMPARE(w->s(0)->text(), QStringLiteral("sichern"));
    QCOMPARE(w->TextFolgeGruppe()->text(),
             QStringLiteral("Bitte beachten:   Beim Sichern werden alle Prüfungsfolgen des Kurses "
                            "neu aufgebaut. Bei allen Prüfungsfolgen werden dabei bereits "
                            "eingetragene Prüfungszeiten gelöscht!"));
    for (QTableWidget* list : {w->SchBox(), w->KursBox()}) {
        // Column 0 carries the exam or course number as text. The helpers find rows by it, so it
        // has to stay filled although it is hidden.
        QVERIFY(list->isColumnHidden(0));
        QVERIFY(!list->dragEnabled());
    }
    QCOMPARE(w->SchBox()->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
    QCOMPARE(w->SchBox()->horizontalHeaderItem(2)->text(), QStringLiteral("Vorn."));
    QCOMPARE(w->KursBox()->horizontalHeaderItem(1)->text(), QStringLiteral("Kurs"));
    QCOMPARE(w->KursBox()->horizontalHeaderItem(2)->text(), QStringLiteral("Lhr"));
    QCOMPARE(w->SchBox()->selectionMode(), QAbstractItemView::SingleSelection);
    // Several courses can be chosen together, while a student is placed one at a time;
    // courseChoice and placing build on this difference.
    QCOMPARE(w->KursBox()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(w->SchBox()->columnWidth(1), 100);
    QCOMPARE(w->KursBox()->columnWidth(1), 80);
}

void TestPruefungsgruppenAbi::enlarging() {
    AbiSchool school;
    PruefungsgruppenAbi* w = open();
    // Grows the outer window relative to its present size, so the test need not know how much the
    // content differs from it.
    w->resize(w->size() + QSize(100, 100));
    // The new size may reach the content only once events are processed, so this waits for it
    // before the places are read.
    QTRY_COMPARE(w->content()->size(), QSize(939, 634));
    // The lists grow, the texts under them keep their distance to the bottom edge, the rest
    // stays.
    QCOMPARE(place(w->SchBox(), w), QRect(163, 35, 185, 501));
    QCOMPARE(place(w->KursBox(), w), QRect(13, 13, 140, 524));
    QCOMPARE(place(w->s(2), w), QRect(163, 552, 185, 77));
    QCOMPARE(place(w->s(18), w), QRect(13, 553, 138, 68));
    QCOMPARE(place(w->RoundRectangle2(), w), QRect(368, 421, 399, 100));
    QCOMPARE(place(w->AutoButton1(), w), QRect(787, 491, 29, 22));
    QCOMPARE(place(w->Gruppe2(44), w), QRect(673, 389, 133, 18));
    QCOMPARE(place(w->Fachnam(), w), QRect(165, 8, 183, 20));
}

// The second column goes to the AbiSchool constructor, so the school has to fit the opener being
// tried. The last row names a push button on the start window, not a menu entry, and openers tells
// them apart by that name.
void TestPruefungsgruppenAbi::openers_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("kind");
    QTest::newRow("Abitur menu") << "mAbiturGruppen"
                                 << "Abi";
    QTest::newRow("presentation menu") << "PLGruppen"
                                       << "PrL";
    QTest::newRow("start window button") << "mGruppen"
                                         << "Abi";
}

void TestPruefungsgruppenAbi::openers() {
    QFETCH(QString, opener);
    QFETCH(QString, kind);
    AbiSchool school(kind);
    // The button is clicked in a real start window, while the menu entries go through
    // MenuDispatch, which reports whether the choice was carried out. Both ways must end with the
    // same window class, visible.
    if (opener == "mGruppen") {
        QVERIFY(windows::open(QStringLiteral("Startfenster")));
        auto* start = windows::find<Startfenster>();
        QVERIFY(start);
        QTest::mouseClick(start->control<QPushButton>(opener), Qt::LeftButton);
    } else {
        QVERIFY(MenuDispatch::choose(opener, nullptr));
    }
    PruefungsgruppenAbi* w = windows::find<PruefungsgruppenAbi>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
}

// Follows one window through its life: opened by the menu, opened again while it is there, closed
// by its button, built anew and closed by a change of year group.
void TestPruefungsgruppenAbi::accessor() {
    AbiSchool school;
    QVERIFY(MenuDispatch::choose("mAbiturGruppen", nullptr));
    PruefungsgruppenAbi* w = windows::find<PruefungsgruppenAbi>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(column(w->KursBox(), 1), (QStringList{"DeuG1", "MatL1"}));
    QCOMPARE(column(w->KursBox(), 2), (QStringList{"Mül", "Kra"}));
    QVERIFY(w->KursBox()->selectedItems().isEmpty());
    QCOMPARE(w->SchBox()->rowCount(), 0);

    // Opening again keeps the selection and the rows.
    chooseCourses(w, {school.course["DeuG1"]});
    QCOMPARE(w->SchBox()->rowCount(), 5);
    QCOMPARE(open(), w);
    QCOMPARE(w->SchBox()->rowCount(), 5);
    // selectedItems counts cells and leaves out hidden columns, so one chosen course gives 2
    // items, its name and its teacher.
    QCOMPARE(w->KursBox()->selectedItems().size(), 2);

    // The close button closes at once; the next opening builds a new window.
    QTest::mouseClick(w->AutoButton1(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!windows::find<PruefungsgruppenAbi>());
    // w must be assigned again here, because the old pointer belonged to the window just closed.
    // The empty choice, list and Fach show that nothing is carried over from it.
    w = open();
    QVERIFY(w->KursBox()->selectedItems().isEmpty());
    QCOMPARE(w->SchBox()->rowCount(), 0);
    QVERIFY(w->builder().Fach.isEmpty());

    // Another year group closes it without a question.
    QVERIFY(globalsModule::setYearGroup("Abi24"));
    QVERIFY(!windows::find<PruefungsgruppenAbi>());
}

void TestPruefungsgruppenAbi::courseChoice() {
    AbiSchool s;
    ScriptedDialogs dialogs;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});
    QCOMPARE(column(w->SchBox(), 1),
             (QStringList{"Alt, A.", "Alt, A.", "Berg, B.", "Fink, F.", "Groß, G."}));
    QCOMPARE(column(w->SchBox(), 2), QStringList(5, "Deu"));
    QCOMPARE(column(w->SchBox(), 0).first(), QString::number(s.exam["Alt De"]));

    // Adding a course of another subject: the message once, an empty list.
    dialogs.expectMessage("Die Kurse gehören nicht zum selben Fach.");
    // The helper clears the choice and adds the courses one by one. DeuG1 alone is a valid choice,
    // and the mix arises when MatL1 joins, which is why a single message is expected. It has to be
    // announced before the call that brings it up.
    chooseCourses(w, {s.course["DeuG1"], s.course["MatL1"]});
    dialogs.verifyAllConsumed();
    QCOMPARE(w->SchBox()->rowCount(), 0);
    QCOMPARE(w->builder().Fach, QStringLiteral("Mat"));
    // Two courses with two visible cells each. The refusal empties the student list but does not
    // undo the choice.
    QCOMPARE(w->KursBox()->selectedItems().size(), 4);  // the choice stays

    // Clearing the choice: an empty list, no message, Fach kept.
    w->KursBox()->clearSelection();
    QCOMPARE(w->SchBox()->rowCount(), 0);
    QCOMPARE(w->builder().Fach, QStringLiteral("Mat"));
}

void TestPruefungsgruppenAbi::headingSort() {
    AbiSchool s;
    // A second "Alt, A.": equal keys keep their order under every sort.
    const qint64 arne = s.f.student("Alt", "Arne", {{"KursNummer1", s.course["DeuG1"]}});
    const QString twin = QString::number(s.f.exam(arne, "Deu").number);
    auto n = [&s](const char* tag) { return QString::number(s.exam[tag]); };
    // G2's teacher examines Cramer, so G2 is listed.
    s.program.exec("UPDATE Pruefungen SET Ref = 'Sch' WHERE PruefNummer = ?",
                   {s.exam["Cramer De"]});
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"], s.course["DeuG2"]});
    // The order of the fill: six rows with DeuG1 alone, then two more that DeuG2 adds. Berg De
    // appears in both parts, so the list can hold the same exam twice.
    const QStringList filled{n("Alt De"),  n("Alt Pr"),  twin,         n("Berg De"),
                             n("Fink Fo"), n("Groß Fo"), n("Berg De"), n("Cramer De")};
    QCOMPARE(column(w->SchBox(), 0), filled);
    // Row 7 is Cramer De. After the ascending sort that exam stands in row 5, and the selection
    // has to follow the exam instead of staying on the row number.
    w->SchBox()->selectRow(7);

    const QStringList ascending{n("Alt De"),  n("Alt Pr"),    twin,         n("Berg De"),
                                n("Berg De"), n("Cramer De"), n("Fink Fo"), n("Groß Fo")};
    clickHeading(w->SchBox(), 1);
    QCOMPARE(column(w->SchBox(), 0), ascending);
    QCOMPARE(w->SchBox()->selectedItems().first()->row(), 5);  // the choice moves along
    // The other heading sorts by the same key.
    clickHeading(w->SchBox(), 2);
    QCOMPARE(column(w->SchBox(), 0), ascending);
    // The second click on this heading turns the order round. The names run backwards, but Alt De,
    // Alt Pr and the twin keep their order among themselves; simply reversing the list would put
    // the twin first.
    clickHeading(w->SchBox(), 2);
    QCOMPARE(column(w->SchBox(), 0),
             (QStringList{n("Groß Fo"), n("Fink Fo"), n("Cramer De"), n("Berg De"), n("Berg De"),
                          n("Alt De"), n("Alt Pr"), twin}));
    // A new choice shows the fill's order again.
    chooseCourses(w, {s.course["DeuG1"], s.course["DeuG2"]});
    QCOMPARE(column(w->SchBox(), 0), filled);
}

void TestPruefungsgruppenAbi::placedRowsDarkRed() {
    AbiSchool s;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});
    QTableWidget* list = w->SchBox();
    // Row 2, column 2 is the subject cell of Berg De. The test changes nothing but the font of
    // this one cell and expects the colour of the whole row to follow, hidden column included.
    // This is the link between font and colour that marked() checks.
    QTableWidgetItem* subject = list->item(2, 2);
    QFont bold = subject->font();
    bold.setBold(true);
    subject->setFont(bold);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(list->item(2, c)->foreground().color(), QColor(128, 0, 0));
        // Row 1 serves as the comparison: its font was not touched, so it must stay black while
        // row 2 turns dark red.
        QCOMPARE(list->item(1, c)->foreground().color(), QColor(0, 0, 0));
    }
    // Taking the bold away must bring the black back, so the colour depends on the current font
    // and not on the row having been placed once.
    bold.setBold(false);
    subject->setFont(bold);
    QCOMPARE(list->item(2, 1)->foreground().color(), QColor(0, 0, 0));
}

void TestPruefungsgruppenAbi::helpText() {
    AbiSchool s;
    PruefungsgruppenAbi* w = open();
    QTest::mouseClick(w->InfoKomp1(), Qt::LeftButton, {}, QPoint(5, 5));
    ShowMSG* message = windows::find<ShowMSG>();
    QVERIFY(message && message->isVisible());
    const QString text = message->message()->text();
    // The window and the static function must give the same text. The checks below pin its shape:
    // 16 lines, the first of them empty because the text starts with a line break.
    QCOMPARE(text, PruefungsgruppenAbi::helpText());
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines[0], QString());
    QCOMPARE(lines[9], QStringLiteral("und entsprechend gkennzeichnet."));
    QVERIFY(lines[15].endsWith(QStringLiteral("auch in 'mündliche Prüfungen' festlegen.")));
    // The message comes up beside the builder and must not close it.
    QVERIFY(windows::find<PruefungsgruppenAbi>());
}

void TestPruefungsgruppenAbi::loadedBlocks() {
    AbiSchool s;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});
    // The stored sequence shows once, as "Name, Vorname", its header number dimmed.
    QCOMPARE(w->Gruppe2(0)->text(), QStringLiteral("Fink, Fay"));
    QCOMPARE(w->Gruppe2(1)->text(), QStringLiteral("Groß, Gus"));
    QCOMPARE(w->gru2(0)->text(), QString::number(s.exam["Folge"]));
    // Field 0 and grup2(1, 1) are the same place: the fields count from 0, the table counts blocks
    // and slots from 1.
    QCOMPARE(w->builder().grup2(1, 1), s.exam["Fink Fo"]);
    // Field 3 opens block 2. It must be empty, since both members of the sequence are in the
    // chosen course and loading it once per member would fill a second block.
    QCOMPARE(w->Gruppe2(3)->text(), QString());
    QVERIFY(marked(w, s.exam["Fink Fo"]));
    QVERIFY(marked(w, s.exam["Groß Fo"]));
    QVERIFY(!marked(w, s.exam["Alt De"]));
    // Clearing the choice empties the blocks.
    w->KursBox()->clearSelection();
    QCOMPARE(w->Gruppe2(0)->text(), QString());
    QCOMPARE(w->gru2(0)->text(), QString());
}

void TestPruefungsgruppenAbi::placing() {
    AbiSchool s;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});

    // Nothing selected: the click changes nothing.
    QTest::mouseClick(w->Gruppe2(18), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(18)->text(), QString());
    QCOMPARE(w->builder().grup2(7, 1), 0);

    clickStudent(w, s.exam["Alt De"]);
    QTest::mouseClick(w->Gruppe2(18), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(18)->text(), QStringLiteral("Alt, A."));
    QCOMPARE(w->builder().grup2(7, 1), s.exam["Alt De"]);
    // Placing uses up the selection, so a click on a further field does not set the same student
    // again.
    QVERIFY(w->SchBox()->selectedItems().isEmpty());
    QVERIFY(marked(w, s.exam["Alt De"]));
    // The mark belongs to the exam record, so the other row with the same name stays free to be
    // placed.
    QVERIFY(!marked(w, s.exam["Alt Pr"]));  // the same student's other record

    // B over A records B; A's row stays marked and cannot be set again.
    clickStudent(w, s.exam["Berg De"]);
    QTest::mouseClick(w->Gruppe2(18), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(18)->text(), QStringLiteral("Berg, B."));
    QCOMPARE(w->builder().grup2(7, 1), s.exam["Berg De"]);
    QVERIFY(marked(w, s.exam["Alt De"]));
    clickStudent(w, s.exam["Alt De"]);
    QTest::mouseClick(w->Gruppe2(19), Qt::LeftButton);
    QCOMPARE(w->Gruppe2(19)->text(), QString());
    QCOMPARE(w->builder().grup2(7, 2), 0);

    // Typed text is not kept: a field shows only names placed by a click.
    QTest::keyClicks(w->Gruppe2(20), "Neu, N.");
    QCOMPARE(w->builder().grup2(7, 3), 0);
    QCOMPARE(w->Gruppe2(20)->text(), QStringLiteral(" "));  // only its blank stays
    // Blocks 1 to 6 show no third field.
    QVERIFY(!w->Gruppe2(2)->isVisible());
    QVERIFY(w->Gruppe2(20)->isVisible());
}

// firstOut and secondOut tell whether Alt De in field 18 and Berg De in field 19 leave the table.
// In the rows where the first stays, its name must be showing again afterwards. marksKept matters
// when an entry goes but its row remains bold.
void TestPruefungsgruppenAbi::takingBack_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("firstOut");
    QTest::addColumn<bool>("secondOut");
    QTest::addColumn<bool>("marksKept");
    QTest::addColumn<QString>("shows");  // the first field afterwards
    const QString alt = QStringLiteral("Alt, A.");
    QTest::newRow("text deleted") << "delete" << true << false << false << "";
    QTest::newRow("one letter deleted: the name goes")
        << "backspace" << true << false << false << "";
    QTest::newRow("blanks only") << "blanks" << true << false << false << "  ";
    QTest::newRow("x typed over the name: undone") << "x" << false << false << false << alt;
    QTest::newRow("other text typed over the name: undone")
        << "y" << false << false << false << alt;
    QTest::newRow("another name pasted over it: undone")
        << "paste" << false << false << false << alt;
    QTest::newRow("another name dropped on it: refused")
        << "drop" << false << false << false << alt;
    QTest::newRow("clear button of block 7") << "clear" << true << true << false << "";
    QTest::newRow("its name dragged out") << "drag" << true << false << false << "";
    QTest::newRow("a drag passing over") << "pass" << false << false << false << alt;
    QTest::newRow("all blocks emptied: the marks stay") << "all" << true << true << true << "";
}

void TestPruefungsgruppenAbi::takingBack() {
    QFETCH(QString, how);
    QFETCH(bool, firstOut);
    QFETCH(bool, secondOut);
    QFETCH(bool, marksKept);
    QFETCH(QString, shows);
    AbiSchool s;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});
    // Both students go into block 7, so the clear button can be told from the actions that touch a
    // single field: it takes out both, the others at most the first.
    const qint64 alt = s.exam["Alt De"], berg = s.exam["Berg De"];
    clickStudent(w, alt);
    QTest::mouseClick(w->Gruppe2(18), Qt::LeftButton);
    clickStudent(w, berg);
    QTest::mouseClick(w->Gruppe2(19), Qt::LeftButton);

    QLineEdit* field = w->Gruppe2(18);
    if (how == "delete") {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (how == "backspace") {
        // The cursor goes to the end with nothing selected, so the key removes one character and
        // leaves "Alt, A". A name that is no longer complete counts as taken back, and the rest of
        // the text goes as well.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (how == "blanks" || how == "x" || how == "y") {
        field->selectAll();
        // The first character replaces the selected name. Two blanks leave "  " and take the
        // student back, whereas a letter is undone and the entry stays.
        QTest::keyClicks(field, how == "blanks" ? QStringLiteral("  ") : how);
    } else if (how == "paste") {
        // The pasted text is the name of a student in the list, so even a name that could be
        // placed is refused when it arrives as text instead of through a click.
        QApplication::clipboard()->setText("Berg, B.");
        field->selectAll();
        field->paste();
    } else if (how == "drop") {
        QMimeData text;
        text.setText("Berg, B.");
        QVERIFY(!dropevents::dragTo(field, &text, QPoint(5, 5)));
        // Nor does a drop that comes without its enter.
        QVERIFY(!dropevents::send(field, QEvent::Drop, &text, QPoint(5, 5)));
    } else if (how == "clear") {
        // The buttons count from 0, so loes(6) belongs to block 7, and (8,8) is the middle of its
        // 16 by 16 pixels.
        QTest::mouseClick(w->loes(6), Qt::LeftButton, {}, QPoint(8, 8));
    } else if (how == "drag") {
        // Calls the handler itself with the field number in place of a mouse drag.
        w->Gruppe2_DragExit(18);
    } else if (how == "pass") {
        // Carries the field's own name, enters and leaves without a drop. The field must not
        // accept the drag, and the leave must not be taken for dragging the name out, which would
        // remove the entry.
        QMimeData text;
        text.setText("Alt, A.");
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QVERIFY(!enter.isAccepted());
        QDragLeaveEvent leave;
        QApplication::sendEvent(field, &leave);
    } else if (how == "all") {
        // Empties the blocks with their header numbers but leaves the marks in the list, unlike
        // the clear button, which releases the students and spares the numbers of other blocks.
        w->LoescheEintrag();
    }

    QCOMPARE(w->builder().grup2(7, 1), firstOut ? 0 : alt);
    QCOMPARE(w->builder().grup2(7, 2), secondOut ? 0 : berg);
    // A row is marked if its student stayed or if the marks were kept. With "clear" that gives
    // !true || false, so unmarked; with "all" it gives !true || true, so still marked.
    QCOMPARE(marked(w, alt), !firstOut || marksKept);
    QCOMPARE(marked(w, berg), !secondOut || marksKept);
    QCOMPARE(field->text(), shows);
    if (how == "clear" || how == "all") {
        for (int i = 18; i <= 20; ++i) QCOMPARE(w->Gruppe2(i)->text(), QString());
        // The header number of a loaded block stays with its clear button.
        QCOMPARE(w->gru2(0)->text(), how == "all" ? QString() : QString::number(s.exam["Folge"]));
    }
    // A student taken back can be set again.
    if (firstOut && !marksKept) {
        clickStudent(w, alt);
        QTest::mouseClick(w->Gruppe2(21), Qt::LeftButton);
        QCOMPARE(w->builder().grup2(8, 1), alt);
    }
}

void TestPruefungsgruppenAbi::modes() {
    AbiSchool s;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});
    clickStudent(w, s.exam["Alt De"]);
    QTest::mouseClick(w->Gruppe2(18), Qt::LeftButton);

    // Group mode: its words, its list and its stored groups; the unsaved block is gone.
    QTest::mouseClick(w->ZeigeGruppe(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(w->builder().GruppZeige);
    QVERIFY(w->ZeigeGruppe()->Value());
    QVERIFY(!w->ZeigeFolge()->Value());
    for (int b = 1; b <= 15; ++b) QCOMPARE(w->Folge(b)->text(), QStringLiteral("Gruppe %1").arg(b));
    QCOMPARE(w->s(2)->text(), QStringLiteral("Setzen: Schüler anklicken und dann das Feld einer "
                                             "Gruppe.\nZurücknehmen = 'x' oder Textfeld in der "
                                             "Gruppe löschen."));
    QVERIFY(w->TextFolgeGruppe()->text().contains("alle Gruppenprüfungen des Kurses"));
    // The new warning must not keep the words of the other mode, which the check for the new words
    // alone would not show.
    QVERIFY(!w->TextFolgeGruppe()->text().contains("Prüfungsfolgen"));
    // The same student has separate exam records for the two modes, so the list changes its rows
    // and not just the captions.
    QVERIFY(rowOf(w, s.exam["Fink Gr"]) >= 0);
    QCOMPARE(rowOf(w, s.exam["Fink Fo"]), -1);
    QCOMPARE(w->Gruppe2(18)->text(), QString());
    QCOMPARE(w->builder().grup2(7, 1), 0);
    // The group shows Groß before Fink, the sequence Fink before Groß. The places must therefore
    // come from the stored record and not from a sort by name.
    QCOMPARE(w->Gruppe2(0)->text(), QStringLiteral("Groß, Gus"));
    QCOMPARE(w->Gruppe2(1)->text(), QStringLiteral("Fink, Fay"));
    QCOMPARE(w->gru2(0)->text(), QString::number(s.exam["Gruppe"]));

    // Back to sequences.
    QTest::mouseClick(w->ZeigeFolge(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!w->builder().GruppZeige);
    QVERIFY(!w->ZeigeGruppe()->Value());
    QCOMPARE(w->Folge(15)->text(), QStringLiteral("Folge 15"));
    QVERIFY(w->s(2)->text().endsWith("Textfeld in der Folge löschen."));
    QVERIFY(w->TextFolgeGruppe()->text().contains("alle Prüfungsfolgen des Kurses"));
    QCOMPARE(w->gru2(0)->text(), QString::number(s.exam["Folge"]));

    // The lit button switched off reloads the same mode and leaves both off.
    QTest::mouseClick(w->ZeigeFolge(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!w->ZeigeFolge()->Value());
    QVERIFY(!w->ZeigeGruppe()->Value());
    // The mode lives in GruppZeige, not in the buttons: with both of them off the window still
    // works on sequences. Code that needs the mode has to ask the builder.
    QVERIFY(!w->builder().GruppZeige);
    QCOMPARE(w->Folge(1)->text(), QStringLiteral("Folge 1"));
    QCOMPARE(w->Gruppe2(0)->text(), QStringLiteral("Fink, Fay"));
}

void TestPruefungsgruppenAbi::saving() {
    AbiSchool s;
    ScriptedDialogs dialogs;
    PruefungsgruppenAbi* w = open();
    chooseCourses(w, {s.course["DeuG1"]});
    clickStudent(w, s.exam["Alt De"]);
    // Fields 18 and 20 are filled and 19 is left empty, so block 7 has a gap between its two
    // members.
    QTest::mouseClick(w->Gruppe2(18), Qt::LeftButton);
    clickStudent(w, s.exam["Berg De"]);
    QTest::mouseClick(w->Gruppe2(20), Qt::LeftButton);
    // The message names the block with the gap, yet the save goes through, as the stored record
    // below shows.
    dialogs.expectMessage("Fehlerhafte Prüfungsfolge: Folge 7");
    QTest::mouseClick(w->Sichern(), Qt::LeftButton);
    dialogs.verifyAllConsumed();
    const qint64 header =
        g.PruefungDB
            .scalar("SELECT GruppNr FROM Pruefungen WHERE PruefNummer = ?", {s.exam["Berg De"]})
            .value()
            .toLongLong();
    // A member points to its group through GruppNr. A missing value would read as 0, so this also
    // fails when Berg De was not linked.
    QVERIFY(header > 0);
    // The header is a row of the same table with SchNummer 0 that lists its members. Berg De sat
    // in slot 3 but is stored second, followed by 0: saving closes the gap.
    QCOMPARE(g.PruefungDB
                 .scalar("SELECT PruefNrSch1 || ',' || PruefNrSch2 || ',' || PruefNrSch3 FROM "
                         "Pruefungen WHERE PruefNummer = ? AND SchNummer = 0",
                         {header})
                 .value()
                 .toString(),
             QStringLiteral("%1,%2,0").arg(s.exam["Alt De"]).arg(s.exam["Berg De"]));
    // The window stays as it was.
    QCOMPARE(w->Gruppe2(18)->text(), QStringLiteral("Alt, A."));
    // The name stays in field 20 although the record now holds it in second place, so saving does
    // not reload the blocks.
    QCOMPARE(w->Gruppe2(20)->text(), QStringLiteral("Berg, B."));
    QCOMPARE(w->gru2(0)->text(), QString::number(s.exam["Folge"]));
    QVERIFY(marked(w, s.exam["Alt De"]));
}

// Supplies main with a QApplication, which the widgets need. The moc include has to follow because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPruefungsgruppenAbi)
#include "tst_pruefungsgruppenabi.moc"
