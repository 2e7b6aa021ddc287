// The teacher-block window: its form, how it opens on either side, what choosing a teacher
// shows, and what "Tag" and "sperren" store.

#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/LehrerSperren.h"
#include "support/DrawnCell.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/AutoButton.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using globalsModule::g;
using namespace supervisiontest;

namespace {

// The three days ascend, so their position in oralDays gives the column: kDay1 is column 0, kDay2
// column 1 and kDay3 column 2. On the written side the year group has only kDay2 and kDay3, which
// shifts kDay2 to column 0.
const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
const QString kDay3 = QStringLiteral("14.05.2025");

// A school of three teachers; the year group has three oral days on a 15-minute grid and two
// written days with two supervision times.
struct School {
    // Declaration order matters: f is initialised from program.openDatabase(), so program has to
    // be constructed before it, and it is destroyed after it.
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    School() {
        f.teacher("MÜL", "Müller");
        f.teacher("SCH", "Schmidt");
        f.teacher("KRA", "Krause");
        f.yearGroup("Abi24").oralDays({kDay1});
        // This block belongs to Abi24, not to the year group the window works on. It turns up as
        // the first row of manualBlocks() in the tests below and has to survive whatever "sperren"
        // does for Abi25.
        f.block("MÜL", kDay1, "10.00", "S");
        // Created last, so that blocks, students and exams which the tests add afterwards belong
        // to Abi25, and the window opened by open() works on it.
        f.yearGroup("Abi25")
            .oralDays({kDay1, kDay2, kDay3})
            .writtenDays({kDay2, kDay3})
            .supervisionTimes({"07.45", "09.30"})
            .grid(15, "08.00", "18.00");
    }
    // The year group and g.mndl have to be set before get(), because the window takes its side
    // when it is created. If one is already open, get() returns that one with its old side.
    LehrerSperren* open(bool oral) {
        f.makeCurrent();
        g.mndl = oral;
        return LehrerSperren::get();
    }
};

// Finds the teacher by the code in column 1; column 0 holds the name. Making the item current also
// selects it in this single-selection list, and that is what drives the window. A code that is not
// in the list changes nothing and raises no error.
void chooseTeacher(LehrerSperren* w, const QString& code) {
    QTreeWidget* list = w->LehrerList();
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(1) == code) list->setCurrentItem(list->topLevelItem(r));
}

// Returns the times in row order. A row counts only when it is selected across its whole width;
// the time is in column 2, behind the two hidden columns.
QStringList selectedTimes(QTableWidget* list) {
    QStringList times;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, QModelIndex()))
            times << list->item(r, 2)->text();
    return times;
}

// Replaces the selection, as a user would by picking slots. Times that the list does not have are
// ignored.
void selectTimes(QTableWidget* list, const QStringList& times) {
    list->clearSelection();
    for (int r = 0; r < list->rowCount(); ++r)
        if (times.contains(list->item(r, 2)->text()))
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The background a slot row is painted with.
QColor background(LehrerSperren* w, int column, int row) {
    QImage cell(10, 10, QImage::Format_RGB32);
    // Black marks a cell that was left untouched, so a handler that paints nothing can be told
    // apart from one that paints white.
    cell.fill(Qt::black);
    QPainter painter(&cell);
    w->TagZeit_CellBackgroundPaint(column, &painter, cell.size(), row);
    // Painting has to be finished before the pixel is read. The middle pixel is taken, away from
    // the edges of the cell.
    painter.end();
    return cell.pixelColor(5, 5);
}

// Lists manual blocks (Art 'S') of all teachers and year groups in the order they were inserted.
// Exam duties and supervisions are left out, so tests that care about those must look at the table
// itself.
QStringList manualBlocks() {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        "SELECT LehrerKuerzel || ' ' || Tag || ' ' || vonZeit || ' ' || Jahrgang FROM "
        "SperrungLehrer WHERE Art = 'S' ORDER BY rowid");
    while (q.next()) rows << q.text(0);
    return rows;
}

// The next control of the form in the focus chain that takes the focus by tab.
QWidget* nextFocus(QWidget* from) {
    // Inner widgets of the tables are in the chain too, but have another parent and are skipped.
    // Visibility is not looked at, so columns hidden for lack of a day still count. The loop ends
    // when the chain comes back to its start, and then the result is null.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
        if (w->parentWidget() == from->parentWidget() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

}  // namespace

class TestLehrerSperren : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void opening_data();
    void opening();
    void formPlacesAndPins();
    void choosingATeacherOnTheOralSide();
    void choosingATeacherOnTheWrittenSide();
    void deselectingKeepsTheTeacher();
    void tagAndSperren();
    void sperrenWithoutTeacher();
    void windowKeepsItsSide();
    void openersAndClosing();
};

// Qt Test runs this after each test function and each data row, also when a check failed half-way.
// A window left open would be handed out again by the next get(), with the old side and teacher.
void TestLehrerSperren::cleanup() {
    QVERIFY(windows::closeAll());
}

void TestLehrerSperren::opening_data() {
    QTest::addColumn<bool>("oral");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("times");  // first and last row
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("mTageAnz");

    // 08.00 to 18.00 is 600 minutes; in steps of 15 that makes 40 intervals and, with both ends
    // included, 41 rows.
    QTest::newRow("three oral days") << true << QStringList{kDay1, kDay2, kDay3} << 3
                                     << QStringList{"08.00", "18.00"} << 41 << 3;
    // The form has ten columns, so two of the twelve days are not shown, while mTageAnz still
    // counts all twelve.
    QTest::newRow("twelve oral days")
        << true << dayList(12) << 10 << QStringList{"08.00", "18.00"} << 41 << 12;
    QTest::newRow("no oral day") << true << QStringList() << 0 << QStringList{"08.00", "18.00"}
                                 << 41 << 0;
    // The rows are the two supervision times instead of the grid. 99 is the value set before
    // opening, so expecting it here means that the written side leaves mTageAnz alone.
    QTest::newRow("written side") << false << QStringList{kDay2, kDay3} << 2
                                  << QStringList{"07.45", "09.30"} << 2 << 99;
}

void TestLehrerSperren::opening() {
    QFETCH(bool, oral);
    QFETCH(QStringList, days);
    QFETCH(int, shown);
    QFETCH(QStringList, times);
    QFETCH(int, rows);
    QFETCH(int, mTageAnz);

    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.teacher("MÜL", "Müller");
    // Abel is added after Müller, so an alphabetically sorted list would fail the order checks
    // below.
    f.teacher("ABE", "Abel");
    ExamFixture::YearGroup yearGroup = f.yearGroup("Abi25");
    // Both the supervision times and the grid are set whichever side is opened, so the rows show
    // that the window picked the right source.
    yearGroup.supervisionTimes({"07.45", "09.30"}).grid(15, "08.00", "18.00");
    if (oral)
        yearGroup.oralDays(days);
    else
        yearGroup.writtenDays(days);
    f.makeCurrent();
    g.mTageAnz = 99;
    g.mndl = oral;
    LehrerSperren* w = LehrerSperren::get();

    QCOMPARE(w->windowTitle(), QString("Lehrersperrungen"));
    QCOMPARE(w->content()->size(), QSize(861, 529));
    QCOMPARE(w->LehrerList()->topLevelItemCount(), 2);  // stored order
    QCOMPARE(w->LehrerList()->topLevelItem(0)->text(1), QString("MÜL"));
    QCOMPARE(w->LehrerList()->topLevelItem(1)->text(0), QString("Abel"));
    QVERIFY(w->LehrerList()->selectedItems().isEmpty());
    QVERIFY(w->lehrer.isEmpty());
    QCOMPARE(g.mTageAnz, qint64(mTageAnz));
    for (int i = 0; i < 10; ++i) {
        // A column without a day keeps its label visible but empty, while its list, check box and
        // button are hidden. The condition also keeps days[i] from being read past its end.
        QCOMPARE(w->Tag(i)->text(), i < shown ? days[i] : QString());
        QVERIFY(w->Tag(i)->isVisible());
        QCOMPARE(w->TagZeit(i)->isVisible(), i < shown);
        QCOMPARE(w->SpTag(i)->isVisible(), i < shown);
        QCOMPARE(w->sperren(i)->isVisible(), i < shown);
        QTableWidget* list = w->TagZeit(i);
        // Hidden columns are filled with the same rows as the shown ones, so this holds for all
        // ten.
        QCOMPARE(list->rowCount(), rows);
        QCOMPARE(list->item(0, 2)->text(), times.first());
        QCOMPARE(list->item(rows - 1, 2)->text(), times.last());
        QCOMPARE(list->item(rows - 1, 0)->text(), QString::number(rows - 1));
        QVERIFY(list->isColumnHidden(0) && list->isColumnHidden(1));
    }
}

void TestLehrerSperren::formPlacesAndPins() {
    const ProgramFont font;
    School school;
    LehrerSperren* w = school.open(true);
    // The teacher list and the slot lists beside it line up.
    QCOMPARE(w->LehrerList()->visualItemRect(w->LehrerList()->topLevelItem(0)).height(), 18);
    QCOMPARE(w->TagZeit(0)->rowHeight(0), 18);
    QCOMPARE(w->LehrerList()->geometry(), QRect(20, 9, 68, 483));
    // The columns are not evenly spaced: Tag(4) at 399 and Tag(9) at 776 are 377 apart over five
    // columns, which no whole step gives. Positions are therefore compared as literal numbers and
    // not computed.
    QCOMPARE(w->TagZeit(7)->geometry(), QRect(623, 61, 68, 383));
    QCOMPARE(w->Tag(9)->geometry(), QRect(776, 39, 68, 20));
    QCOMPARE(w->SpTag(2)->geometry(), QRect(258, 447, 56, 20));
    QCOMPARE(w->sperren(0)->geometry(), QRect(95, 472, 68, 20));
    QCOMPARE(w->s(1)->text(), QString("Zum Sperren die Zeiten auswählen und 'sperren' anklicken."));
    QCOMPARE(w->s(0)->text(), QString("Prüfungen als Referent:"));
    QCOMPARE(w->TagZeit(0)->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(w->LehrerList()->selectionMode(), QAbstractItemView::SingleSelection);

    // 100 taller and 50 wider: the lists grow, the bottom row moves, the close button follows
    // the corner; the top row stays.
    w->content()->resize(911, 629);
    QCOMPARE(w->LehrerList()->geometry(), QRect(20, 9, 68, 583));
    QCOMPARE(w->TagZeit(4)->geometry(), QRect(398, 61, 68, 483));
    QCOMPARE(w->SpTag(4)->geometry(), QRect(409, 547, 56, 20));
    QCOMPARE(w->sperren(9)->geometry(), QRect(776, 572, 68, 20));
    QCOMPARE(w->s(1)->geometry().topLeft(), QPoint(300, 602));
    QCOMPARE(w->AutoButton1()->geometry(), QRect(865, 602, 29, 20));
    QCOMPARE(w->Tag(4)->geometry(), QRect(399, 39, 68, 20));
    QCOMPARE(w->AnzVors()->geometry(), QRect(780, 9, 40, 22));

    // The focus order runs down the first eight columns, the fields, then the buttons.
    QCOMPARE(nextFocus(w->LehrerList()), w->TagZeit(0));
    QCOMPARE(nextFocus(w->TagZeit(7)), w->LehrerNam());
    QCOMPARE(nextFocus(w->AnzVors()), w->sperren(0));
    // The last two columns come after the rest in the order, and there the list is followed
    // directly by its own button.
    QCOMPARE(nextFocus(w->SpTag(7)), w->TagZeit(8));
    QCOMPARE(nextFocus(w->TagZeit(8)), w->sperren(8));
}

void TestLehrerSperren::choosingATeacherOnTheOralSide() {
    School school;
    const qint64 anna = school.f.student("Alt", "Anna");
    // The arguments are Referent, Korreferent and Vorsitz in the order of the three counters. With
    // the next exam MÜL is counted twice in the first and once in the third; a count of zero is
    // shown as an empty field.
    school.f.exam(anna, "Ma").committee("MÜL", "SCH", "MÜL");
    school.f.exam(anna, "De").committee("MÜL");
    school.f.block("MÜL", kDay1, "08.00", "S");
    // The same slot holds a manual block and an exam duty, so its row is both selected and marked
    // in italics.
    school.f.block("MÜL", kDay1, "08.00", "P");
    // Stored without the leading zero, yet it has to mark the 08.15 row, which is row 1.
    school.f.block("MÜL", kDay2, "8.15", "P");
    school.f.block("MÜL", kDay2, "08.30", "v");
    school.f.block("SCH", kDay3, "09.00", "S");
    LehrerSperren* w = school.open(true);

    chooseTeacher(w, "MÜL");
    QCOMPARE(w->lehrer, QString("MÜL"));
    QCOMPARE(w->LehrerNam()->text(), QString("Müller"));
    QCOMPARE(QStringList({w->AnzRef()->text(), w->AnzKor()->text(), w->AnzVors()->text()}),
             QStringList({"2", "", "1"}));
    QCOMPARE(selectedTimes(w->TagZeit(0)), QStringList({"08.00"}));
    QVERIFY(selectedTimes(w->TagZeit(1)).isEmpty());
    QVERIFY(w->TagZeit(0)->item(0, 2)->font().italic());
    QCOMPARE(background(w, 1, 1), QColor(255, 128, 128));  // exam duty
    QCOMPARE(background(w, 1, 2), QColor(102, 204, 255));  // supervision
    QCOMPARE(background(w, 1, 3), QColor(Qt::white));
    QCOMPARE(background(w, 1, 41), QColor(Qt::black));  // below the rows: nothing painted

    // Another teacher's choice replaces every mark and drops a selection not stored.
    selectTimes(w->TagZeit(2), {"12.00"});
    w->SpTag(1)->setChecked(true);
    chooseTeacher(w, "SCH");
    QCOMPARE(QStringList({w->AnzRef()->text(), w->AnzKor()->text(), w->AnzVors()->text()}),
             QStringList({"", "1", ""}));
    QVERIFY(selectedTimes(w->TagZeit(0)).isEmpty());
    QCOMPARE(selectedTimes(w->TagZeit(2)), QStringList({"09.00"}));
    QVERIFY(!w->SpTag(1)->isChecked());
    QCOMPARE(background(w, 1, 1), QColor(Qt::white));
    QVERIFY(!w->TagZeit(0)->item(0, 0)->font().italic());
}

void TestLehrerSperren::choosingATeacherOnTheWrittenSide() {
    School school;
    const qint64 anna = school.f.student("Alt", "Anna");
    school.f.exam(anna, "Ma").committee("MÜL");
    school.f.block("MÜL", kDay2, "09.30", "P");  // bold on this side
    school.f.block("MÜL", kDay3, "07.45", "S");
    LehrerSperren* w = school.open(false);

    chooseTeacher(w, "MÜL");
    // The counters stay empty on this side although MÜL has an exam as Referent.
    QCOMPARE(QStringList({w->AnzRef()->text(), w->AnzKor()->text(), w->AnzVors()->text()}),
             QStringList({"", "", ""}));
    // Column 0 is kDay2 and row 1 is 09.30. The same Art 'P' that gives the exam-duty colour on
    // the oral side is painted in the supervision colour here.
    QCOMPARE(background(w, 0, 1), QColor(102, 204, 255));
    QCOMPARE(selectedTimes(w->TagZeit(1)), QStringList({"07.45"}));
}

void TestLehrerSperren::deselectingKeepsTheTeacher() {
    School school;
    const qint64 anna = school.f.student("Alt", "Anna");
    school.f.exam(anna, "Ma").committee("MÜL");
    school.f.block("MÜL", kDay1, "08.00", "P");
    LehrerSperren* w = school.open(true);
    chooseTeacher(w, "MÜL");
    QCOMPARE(w->AnzRef()->text(), QString("1"));

    w->LehrerList()->clearSelection();
    // Only the counters are cleared. Name, code and the colours of the slots stay, so the form
    // still shows whose blocks "sperren" would change.
    QVERIFY(w->AnzRef()->text().isEmpty());
    QCOMPARE(w->LehrerNam()->text(), QString("Müller"));
    QCOMPARE(w->lehrer, QString("MÜL"));
    QCOMPARE(background(w, 0, 0), QColor(255, 128, 128));

    // "sperren" still acts for him.
    selectTimes(w->TagZeit(1), {"08.00"});
    w->sperren(1)->click();
    QCOMPARE(manualBlocks(),
             QStringList({"MÜL 12.05.2025 10.00 Abi24", "MÜL 13.05.2025 08.00 Abi25"}));
}

void TestLehrerSperren::tagAndSperren() {
    School school;
    school.f.insert("SperrungLehrer", {{"SperrNummer", 90},
                                       {"LehrerKuerzel", "MÜL"},
                                       {"Jahrgang", "Abi23"},
                                       {"Tag", kDay1},
                                       {"vonZeit", "08.15"},
                                       {"Art", "P"}});  // another year group's exam duty
    LehrerSperren* w = school.open(true);
    chooseTeacher(w, "MÜL");

    // "Tag" selects the whole day; "sperren" stores all but the clashing slots, which stay
    // selected: the other year group's exam duty and its manual block, which the column does
    // not show and which stays.
    w->SpTag(0)->click();
    QVERIFY(w->SpTag(0)->isChecked());
    QCOMPARE(selectedTimes(w->TagZeit(0)).size(), 41);
    const QStringList clashes{"Überschneidung: Sperrung und Termin: 12.05.2025, 08.15",
                              "Überschneidung: Sperrung und Termin: 12.05.2025, 10.00"};
    // The clashes are reported one by one in slot order, and the remaining slots are stored all
    // the same.
    school.dialogs.expectMessage(clashes[0]).expectMessage(clashes[1]);
    w->sperren(0)->click();
    QCOMPARE(school.dialogs.messages(), clashes);
    const QStringList stored = manualBlocks();
    // 41 slots less the two clashes give 39 new blocks, and the Abi24 block from School makes 40.
    QCOMPARE(stored.size(), 40);
    QCOMPARE(stored.first(), QString("MÜL 12.05.2025 10.00 Abi24"));
    QCOMPARE(stored[1], QString("MÜL 12.05.2025 08.00 Abi25"));
    QVERIFY(!stored.contains("MÜL 12.05.2025 08.15 Abi25"));
    QCOMPARE(selectedTimes(w->TagZeit(0)).size(), 41);

    // Pressed again, what it stored stays as it is.
    const QStringList rows = school.program.rows("SperrungLehrer");
    school.dialogs.expectMessage(clashes[0]).expectMessage(clashes[1]);
    w->sperren(0)->click();
    QCOMPARE(school.program.rows("SperrungLehrer"), rows);

    // Unticking deselects; "sperren" then lifts the day's blocks that it stored.
    w->SpTag(0)->click();
    QVERIFY(selectedTimes(w->TagZeit(0)).isEmpty());
    // An empty selection means that no slot of this day is to be blocked, so the 39 blocks go. The
    // Abi24 block stays.
    w->sperren(0)->click();
    QCOMPARE(manualBlocks(), QStringList({"MÜL 12.05.2025 10.00 Abi24"}));

    // Unchecking in code selects nothing.
    selectTimes(w->TagZeit(2), {"09.00", "09.15"});
    w->SpTag(2)->setChecked(false);
    QCOMPARE(selectedTimes(w->TagZeit(2)), QStringList({"09.00", "09.15"}));
    w->sperren(2)->click();
    QCOMPARE(manualBlocks(),
             QStringList({"MÜL 12.05.2025 10.00 Abi24", "MÜL 14.05.2025 09.00 Abi25",
                          "MÜL 14.05.2025 09.15 Abi25"}));
}

void TestLehrerSperren::sperrenWithoutTeacher() {
    School school;
    LehrerSperren* w = school.open(true);
    // Slots can be selected before a teacher is chosen; pressing "sperren" then only gives the
    // message, and the table keeps just the block from School.
    selectTimes(w->TagZeit(0), {"08.00"});
    school.dialogs.expectMessage("Bitte zuerst einen Lehrer auswählen.");
    w->sperren(0)->click();
    QCOMPARE(manualBlocks(), QStringList({"MÜL 12.05.2025 10.00 Abi24"}));
}

void TestLehrerSperren::windowKeepsItsSide() {
    School school;
    school.f.block("MÜL", kDay2, "08.00", "S");
    school.f.block("MÜL", kDay2, "09.30", "S");
    LehrerSperren* w = school.open(true);
    g.mndl = false;
    // The open window is returned as it is, although g.mndl now names the other side.
    QCOMPARE(LehrerSperren::get(), w);
    chooseTeacher(w, "MÜL");
    QVERIFY(w->oral());
    // Had the window followed g.mndl, there would be two rows, no 08.00 among them, and column 1
    // would be kDay3 instead of kDay2.
    QCOMPARE(w->TagZeit(1)->rowCount(), 41);
    QCOMPARE(selectedTimes(w->TagZeit(1)), QStringList({"08.00", "09.30"}));
    QCOMPARE(w->Tag(1)->text(), kDay2);
}

void TestLehrerSperren::openersAndClosing() {
    School school;
    school.f.makeCurrent();
    g.mndl = true;
    QVERIFY(windows::open("LehrerSperren"));
    LehrerSperren* w = windows::find<LehrerSperren>();
    QVERIFY(w);
    chooseTeacher(w, "MÜL");

    // The close button closes at once.
    w->AutoButton1_Action();
    // The window is gone from here on, so w must not be used again until get() has assigned a new
    // one.
    QVERIFY(!windows::find<LehrerSperren>());

    g.mndl = false;
    w = LehrerSperren::get();
    QVERIFY(!w->oral());
    // The new window starts on the side that g.mndl now gives and without the teacher chosen in
    // the closed one.
    QVERIFY(w->lehrer.isEmpty());
    chooseTeacher(w, "SCH");

    // Another year group closes it without a question.
    QVERIFY(globalsModule::setYearGroup("Abi24"));
    QVERIFY(!windows::find<LehrerSperren>());
    QVERIFY(school.dialogs.shown.isEmpty());
}

// Supplies main() with an application object, which widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLehrerSperren)
#include "tst_lehrersperren.moc"
