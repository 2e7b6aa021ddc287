// The area supervision board with its real controls: opening on either side, the form, busy
// marks as painted, clicks and drops, the day change and paging that save, and the question
// before closing.

#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "supervision/SlotBoardTest.h"
#include "supervision/SupervisionTest.h"
#include "supervision/ui/Aufsichten.h"
#include "support/DropEvents.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "widgets/ui/AutoButton.h"
#include "widgets/ui/RowDrag.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using globalsModule::g;
using namespace supervisiontest;
using namespace slotboardtest;

namespace {

// The fixture stores these texts as they are, and the stored blocks and the popup entries are
// compared with them as text, so the two-digit day and month must stay.
const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
// cleanup() and closeQuestion() both answer this question, so a new wording in the window has to
// be repeated here once.
const QString kClose = QStringLiteral("Sind die Aufsichten gesichert?");

// The numbers are not padded: 3 gives A1, A2, A3, which opening() rebuilds from the column index.
// A count of 0 gives an empty list, the case of a side without areas.
QStringList areaCodes(int count) {
    QStringList codes;
    for (int n = 1; n <= count; ++n) codes << QStringLiteral("A%1").arg(n);
    return codes;
}

// Three teachers; Abi25 has two oral days (and a text that is no day) on a 15-minute grid,
// one written day with three supervision times, and oral and written areas as asked.
struct School {
    // Members are built in the order they are declared, and f needs the database that program
    // opens, so program has to stay above it.
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    // Oral areas are generated in any number, while written ones are cut from a list of three, so
    // asking for more than three still gives H1 to H3.
    explicit School(int oralAreas = 6, int writtenAreas = 2) {
        f.teacher("MÜL");
        f.teacher("SCH");
        f.teacher("KRA");
        f.yearGroup("Abi24");
        f.yearGroup("Abi25")
            .oralDays({kDay1, kDay2})
            .writtenDays({kDay2})
            .supervisionTimes({"07.45", "09.30", "11.00"})
            .grid(15, "08.00", "18.00")
            .rooms("am", areaCodes(oralAreas))
            .rooms("as", QStringList{"H1", "H2", "H3"}.mid(0, writtenAreas));
    }
    // The side is read from g.mndl when the window is created, so it is set before get(). If a
    // board is already open, get() returns that one, whatever side is asked for. The School does
    // not close the window; cleanup() does.
    Aufsichten* open(bool oral) {
        f.makeCurrent();
        g.mndl = oral;
        return Aufsichten::get();
    }
};

// Returned as text because an empty figure and "0" differ: a teacher without supervisions starts
// empty, and one whose last supervision was taken back shows 0.
QString figure(Aufsichten* w, int row) {
    return w->LehrerList()->topLevelItem(row)->text(1);
}

void chooseTeacher(Aufsichten* w, int row) {
    w->LehrerList()->setCurrentItem(w->LehrerList()->topLevelItem(row));
}

// Reads what is really stored, for both sides, leaving out kinds such as P. The order is that of
// insertion, so a row just saved comes last. In SQL a NULL in one of the joined columns would make
// the whole text NULL and the row an empty string.
QStringList areaBlocks() {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        "SELECT LehrerKuerzel || ' ' || Tag || ' ' || vonZeit || ' ' || Raum FROM SperrungLehrer "
        "WHERE Art IN ('am', 'as') ORDER BY rowid");
    while (q.next()) rows << q.text(0);
    return rows;
}

}  // namespace

// Every test builds its own School and leaves the window open at the end if it likes, since
// cleanup() runs after each test function and each data row.
class TestAufsichten : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void opening_data();
    void opening();
    void formPlaces();
    void busyMarksArePainted();
    void clicksAndDrops();
    void foreignAndMisplacedDrops();
    void dayChangeSavesAndLoads();
    void failedSaveKeepsTheDay();
    void pagingButtons();
    void closeQuestion();
    void openersKeepTheSide();
};

// By now the School of the test is gone along with its dialogs, so each window gets a fresh script
// that answers the closing question with "Ja, weiter". Without it a board left open would carry
// over, and the next get() would return it with the old data.
void TestAufsichten::cleanup() {
    for (BaseWindow* w : windows::openWindows()) {
        ScriptedDialogs dialogs;
        dialogs.expectDecision(kClose, Choice::Action);
        w->close();
    }
    // Deferred deletions normally wait for the event loop. Sending them here destroys closed
    // windows before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The number of areas and of visible columns differ only above six: seven areas fill six columns
// and bring up the paging buttons.
void TestAufsichten::opening_data() {
    QTest::addColumn<bool>("oral");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("shownColumns");
    QTest::addColumn<bool>("paging");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("times");  // first and last row
    QTest::addColumn<int>("rows");

    const QStringList oralDays{kDay1, kDay2};
    const QStringList grid{"08.00", "18.00"};
    // The row count follows from the grid: 08.00 to 18.00 is ten hours of four quarters, 40 steps,
    // and both ends have a row, which makes 41.
    QTest::newRow("oral, three areas") << true << 3 << 3 << false << oralDays << grid << 41;
    QTest::newRow("oral, six areas") << true << 6 << 6 << false << oralDays << grid << 41;
    QTest::newRow("oral, seven areas") << true << 7 << 6 << true << oralDays << grid << 41;
    QTest::newRow("oral, no area") << true << 0 << 0 << false << oralDays << grid << 41;
    // The written side takes its rows from the three supervision times instead of the grid, and
    // has just one day.
    QTest::newRow("written, two areas")
        << false << 2 << 2 << false << QStringList{kDay2} << QStringList{"07.45", "11.00"} << 3;
}

void TestAufsichten::opening() {
    QFETCH(bool, oral);
    QFETCH(int, areas);
    QFETCH(int, shownColumns);
    QFETCH(bool, paging);
    QFETCH(QStringList, days);
    QFETCH(QStringList, times);
    QFETCH(int, rows);

    // Only the side under test gets the number of areas from the row; the other keeps a different
    // number, so a board reading the wrong side would show the wrong columns.
    School school(oral ? areas : 1, oral ? 2 : areas);
    school.f.block("SCH", kDay1, "08.15", "am", "A1");
    school.f.block("KRA", kDay2, "09.30", "as", "H2");
    school.f.makeCurrent();
    // A text that is no day is left out of the popup.
    g.mTage.insert(1, "kein Tag");
    // Here the text stands first, so the written side must skip it to open on a day: the popup
    // then holds 13.05.2025 alone, at index 0.
    g.sTage.insert(0, "kein Tag");
    g.mndl = oral;
    Aufsichten* w = Aufsichten::get();
    // A second request returns the open window instead of making another.
    QCOMPARE(Aufsichten::get(), w);

    QCOMPARE(w->windowTitle(), QString(" Aufsichten (zusätzliche Bereiche)"));
    QCOMPARE(w->content()->size(), QSize(890, 529));
    QCOMPARE(w->board().Art, QString(oral ? "am" : "as"));
    QCOMPARE(w->LehrerList()->headerItem()->text(1), QString(oral ? "Minuten" : "Anzahl"));
    QCOMPARE(w->LehrerList()->topLevelItemCount(), 3);
    QCOMPARE(w->LehrerList()->topLevelItem(0)->text(0), QString("MÜL"));
    QStringList popup;
    for (int k = 0; k < w->PopupMenu1()->count(); ++k) popup << w->PopupMenu1()->itemText(k);
    QCOMPARE(popup, days);
    QCOMPARE(w->PopupMenu1()->currentIndex(), 0);
    QCOMPARE(w->board().letztdat, days.first());
    QCOMPARE(w->board().raumwahl, 1);
    // isVisibleTo() asks whether the control would show if the window did, so the result does not
    // depend on the window being on screen.
    QCOMPARE(w->RaumLinks()->isVisibleTo(w), paging);
    QCOMPARE(w->RaumRechts()->isVisibleTo(w), paging);
    for (int i = 0; i < 6; ++i) {
        const bool visible = i < shownColumns;
        QCOMPARE(w->Raum(i)->isVisibleTo(w), visible);
        QCOMPARE(w->RaumList(i)->isVisibleTo(w), visible);
        QCOMPARE(w->Raum(i)->text(),
                 visible ? QString(oral ? "A%1" : "H%1").arg(i + 1) : QString());
        QTableWidget* list = w->RaumList(i);
        // Hidden columns are checked too: they have the same time rows as the visible ones, just
        // no heading.
        QCOMPARE(list->rowCount(), rows);
        QCOMPARE(list->item(0, 1)->text(), times.first());
        QCOMPARE(list->item(rows - 1, 1)->text(), times.last());
        QVERIFY(list->isColumnHidden(0));
    }
    // The first day is loaded.
    if (shownColumns > 0)
        QCOMPARE(shown(w->RaumList(oral ? 0 : 1)), QStringList(oral ? "08.15=SCH" : "09.30=KRA"));
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestAufsichten::formPlaces() {
    School school;
    Aufsichten* w = school.open(true);
    QCOMPARE(w->LehrerList()->geometry(), QRect(13, 15, 144, 498));
    QCOMPARE(w->RaumList(3)->geometry(), QRect(525, 27, 114, 395));
    QCOMPARE(w->Raum(5)->geometry(), QRect(768, 5, 68, 20));
    QCOMPARE(w->PopupMenu1()->geometry(), QRect(261, 493, 137, 20));
    QCOMPARE(w->RaumRechts()->text(), QString("  Räume"));
    QCOMPARE(w->StaticText1()->text(), QString("Prüfungstag:"));
    QCOMPARE(w->StaticText2()->text(), QString("Sichern durch neues Datum oder:"));
    QVERIFY(w->text1()->text().startsWith("Farbig gekennzeichnet"));
    // Several slots can be marked in a column, but just one teacher in the list, which is the one
    // a click enters.
    QCOMPARE(w->RaumList(0)->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(w->LehrerList()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(w->RaumList(0)->verticalHeader()->defaultSectionSize(), 15);

    // 100 taller and 60 narrower: the lists grow, the bottom row moves, the close button keeps
    // to the corner; the headings stay. The width stops at 890.
    w->content()->resize(830, 629);
    // The content goes from 529 to 629 high, so the lists gain 100: 395 becomes 495 and 498
    // becomes 598. Their left edges and widths ignore the 60 lost in width.
    QCOMPARE(w->RaumList(3)->geometry(), QRect(525, 27, 114, 495));
    QCOMPARE(w->LehrerList()->geometry(), QRect(13, 15, 144, 598));
    QCOMPARE(w->PopupMenu1()->geometry(), QRect(261, 593, 137, 20));
    QCOMPARE(w->Speichern()->geometry(), QRect(597, 592, 26, 26));
    // The button ends at 776 + 29 = 805, 25 short of the right edge at 830, and its lower edge at
    // 610 is 19 above the bottom.
    QCOMPARE(w->AutoButton1()->geometry(), QRect(776, 588, 29, 22));
    QCOMPARE(w->Raum(2)->geometry(), QRect(410, 5, 68, 20));
    QCOMPARE(w->content()->maximumWidth(), 890);
}

void TestAufsichten::busyMarksArePainted() {
    School school(2);
    school.f.block("MÜL", kDay1, "10.00", "P");
    // This is the board's own kind, so although MÜL is on duty at 11.00 the row must stay
    // unmarked. Only the exam at 10.00 counts as busy.
    school.f.block("MÜL", kDay1, "11.00", "am", "A1");
    Aufsichten* w = school.open(true);
    chooseTeacher(w, 0);
    for (int i = 0; i < 2; ++i) {
        QTableWidget* list = w->RaumList(i);
        const int busy = rowOf(list, "10.00");
        QVERIFY(list->item(busy, 1)->font().bold());
        // The colour covers all three cells, the hidden first one included, while bold type is
        // checked on the time.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(list->item(busy, c)->foreground().color(), QColor(255, 102, 102));
        const int free = rowOf(list, "11.00");
        QVERIFY(!list->item(free, 1)->font().bold());
        // An invalid QVariant means that no colour is set at all, so the cell follows the palette.
        // A cell painted in the normal text colour would fail here.
        QCOMPARE(list->item(free, 2)->data(Qt::ForegroundRole), QVariant());
    }
    // Removing the choice removes the marks.
    w->LehrerList()->clearSelection();
    QVERIFY(!w->RaumList(0)->item(rowOf(w->RaumList(0), "10.00"), 1)->font().bold());
}

void TestAufsichten::clicksAndDrops() {
    School school;
    // The blocks lie on the second day, so the first opens with empty columns while the figure
    // already counts 3 x 15 = 45 minutes.
    for (const char* time : {"08.00", "08.15", "08.30"})
        school.f.block("MÜL", kDay2, time, "am", "A1");
    Aufsichten* w = school.open(true);
    QCOMPARE(figure(w, 0), QString("45"));
    QCOMPARE(figure(w, 1), QString());

    // A click without a teacher only selects the row.
    click(w->RaumList(0), "09.00");
    QVERIFY(shown(w->RaumList(0)).isEmpty());
    QVERIFY(w->RaumList(0)->selectionModel()->isRowSelected(rowOf(w->RaumList(0), "09.00"), {}));

    // The same click as before now enters the teacher, and the figure goes from 45 to 60.
    chooseTeacher(w, 0);
    click(w->RaumList(0), "09.00");
    QCOMPARE(shown(w->RaumList(0)), QStringList({"09.00=MÜL"}));
    QCOMPARE(figure(w, 0), QString("60"));

    // From the teacher list onto a slot: the figure rises once.
    QVERIFY(drag(w->LehrerList(), 1, w->RaumList(2), inRow(w->RaumList(2), "10.00")));
    QCOMPARE(shown(w->RaumList(2)), QStringList({"10.00=SCH"}));
    QCOMPARE(figure(w, 1), QString("15"));

    // A slot onto another column: it moves, deselected; no figure changes.
    QTableWidget* first = w->RaumList(0);
    // The row is selected first so that the later check for no selection means something; without
    // it that check would pass even if the drop left the selection alone.
    first->selectRow(rowOf(first, "09.00"));
    QVERIFY(drag(first, rowOf(first, "09.00"), w->RaumList(4), inRow(w->RaumList(4), "12.00")));
    QVERIFY(shown(first).isEmpty());
    QVERIFY(first->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(shown(w->RaumList(4)), QStringList({"12.00=MÜL"}));
    // A move takes the entry out of one slot and puts it in another, so MÜL stays at 60.
    QCOMPARE(figure(w, 0), QString("60"));

    // Back onto the teacher list: gone, one step less.
    QTableWidget* fifth = w->RaumList(4);
    fifth->selectRow(rowOf(fifth, "12.00"));
    QVERIFY(drag(fifth, rowOf(fifth, "12.00"), w->LehrerList(), QPoint(20, 40)));
    QVERIFY(shown(fifth).isEmpty());
    QCOMPARE(figure(w, 0), QString("45"));
    w->RaumList(2)->selectRow(rowOf(w->RaumList(2), "10.00"));
    QVERIFY(drag(w->RaumList(2), rowOf(w->RaumList(2), "10.00"), w->LehrerList(), QPoint(20, 40)));
    // SCH goes from 15 to 0 and shows the digit, not the empty text it started with.
    QCOMPARE(figure(w, 1), QString("0"));
}

void TestAufsichten::foreignAndMisplacedDrops() {
    School school;
    Aufsichten* w = school.open(true);
    QTableWidget* target = w->RaumList(1);
    // Plain text and rows of a list of another window are refused.
    QMimeData text;
    // The text is a real teacher code, so the refusal cannot come from its content, only from the
    // kind of data or its origin.
    text.setText("MÜL");
    QVERIFY(!dropevents::dragTo(target, &text, inRow(target, "09.00")));
    QTableWidget other(1, 1);
    other.setItem(0, 0, new QTableWidgetItem("MÜL"));
    // This makes the table a source of row drags like the board's own lists, with a valid code in
    // its row. What remains to refuse it is that it belongs to another window.
    RowDrag::makeSource(&other);
    other.selectRow(0);
    QVERIFY(!drag(&other, 0, target, inRow(target, "09.00")));
    // The heading and an occupied slot take nothing.
    QVERIFY(!drag(w->LehrerList(), 0, target, QPoint(30, 5)));
    chooseTeacher(w, 1);
    click(target, "09.00");
    QVERIFY(!drag(w->LehrerList(), 0, target, inRow(target, "09.00")));
    QCOMPARE(shown(target), QStringList({"09.00=SCH"}));
    // A refused drop must not count either: MÜL still has no figure after all these attempts.
    QCOMPARE(figure(w, 0), QString());
}

void TestAufsichten::dayChangeSavesAndLoads() {
    School school;
    school.f.block("KRA", kDay2, "08.00", "am", "A3");
    Aufsichten* w = school.open(true);
    chooseTeacher(w, 0);
    click(w->RaumList(0), "09.00");

    // Setting the index from code triggers the same change of day as a choice in the popup: the
    // day on show is saved first, then the new one is loaded.
    w->PopupMenu1()->setCurrentIndex(1);
    // MÜL is stored under 12.05.2025 although the popup already shows the 13th, so the save has to
    // use the day the board remembers. KRA was inserted by the fixture and comes first.
    QCOMPARE(areaBlocks(), QStringList({"KRA 13.05.2025 08.00 A3", "MÜL 12.05.2025 09.00 A1"}));
    QCOMPARE(w->board().letztdat, kDay2);
    QVERIFY(shown(w->RaumList(0)).isEmpty());
    QCOMPARE(shown(w->RaumList(2)), QStringList({"08.00=KRA"}));

    w->PopupMenu1()->setCurrentIndex(0);
    QCOMPARE(shown(w->RaumList(0)), QStringList({"09.00=MÜL"}));
    QVERIFY(shown(w->RaumList(2)).isEmpty());

    // The save button stores and keeps what is shown.
    click(w->RaumList(5), "17.45");
    // The teacher was not chosen again after the two changes of day; the choice outlasts them, so
    // the click at 17.45 entered MÜL.
    QTest::mouseClick(w->Speichern(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(areaBlocks().last(), QString("MÜL 12.05.2025 17.45 A6"));
    QCOMPARE(shown(w->RaumList(5)), QStringList({"17.45=MÜL"}));
    QVERIFY(school.dialogs.shown.isEmpty());
}

void TestAufsichten::failedSaveKeepsTheDay() {
    School school;
    Aufsichten* w = school.open(true);
    chooseTeacher(w, 1);
    click(w->RaumList(0), "09.00");
    // The trigger makes each insert fail while reading still works. It has to come after the
    // fixture's own inserts, which it would refuse as well.
    school.program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON SperrungLehrer "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    w->PopupMenu1()->setCurrentIndex(1);
    // The popup had already moved to the second day, so the failed save must set it back;
    // otherwise it would name a day other than the one in the columns.
    QCOMPARE(w->PopupMenu1()->currentText(), kDay1);
    QCOMPARE(w->board().letztdat, kDay1);
    QCOMPARE(shown(w->RaumList(0)), QStringList({"09.00=SCH"}));
    QVERIFY(areaBlocks().isEmpty());
}

void TestAufsichten::pagingButtons() {
    School school(7);
    school.f.block("KRA", kDay1, "08.00", "am", "A7");
    Aufsichten* w = school.open(true);
    chooseTeacher(w, 0);
    click(w->RaumList(0), "09.00");

    // The second page shows the last six areas rather than A7 alone, so it starts at A2 and
    // overlaps the first. KRA in A7 therefore appears in the sixth column.
    QTest::mouseClick(w->RaumRechts(), Qt::LeftButton);
    QCOMPARE(w->board().raumwahl, 2);
    QStringList headings;
    for (int i = 0; i < 6; ++i) headings << w->Raum(i)->text();
    QCOMPARE(headings, QStringList({"A2", "A3", "A4", "A5", "A6", "A7"}));
    QCOMPARE(shown(w->RaumList(5)), QStringList({"08.00=KRA"}));
    QVERIFY(shown(w->RaumList(0)).isEmpty());
    // Paging saved the entry in A1, which is no longer on show; this is why it can be loaded again
    // on the way back.
    QCOMPARE(areaBlocks(), QStringList({"KRA 12.05.2025 08.00 A7", "MÜL 12.05.2025 09.00 A1"}));

    QTest::mouseClick(w->RaumLinks(), Qt::LeftButton);
    QCOMPARE(w->Raum(0)->text(), QString("A1"));
    QCOMPARE(shown(w->RaumList(0)), QStringList({"09.00=MÜL"}));
    QCOMPARE(w->PopupMenu1()->currentText(), kDay1);
}

void TestAufsichten::closeQuestion() {
    School school;
    Aufsichten* w = school.open(true);
    chooseTeacher(w, 0);
    click(w->RaumList(0), "09.00");

    // The close button: "Zurück" keeps the board and its unsaved entry.
    school.dialogs.expectDecision(kClose, Choice::Cancel);
    QTest::mouseClick(w->AutoButton1(), Qt::LeftButton, {}, QPoint(5, 5));
    // The window is still registered as open, and its unsaved entry is still in the slot.
    QCOMPARE(windows::find<Aufsichten>(), w);
    QCOMPARE(shown(w->RaumList(0)), QStringList({"09.00=MÜL"}));
    // This refers to the latest entry in the list of decisions, so its texts are read before the
    // next question adds another.
    const Decision& d = school.dialogs.decisions.last();
    QCOMPARE(d.explanation, QString("(Ungesicherte Eingaben gehen verloren.)"));
    QCOMPARE(d.actionCaption, QString("Ja, weiter"));
    QCOMPARE(d.cancelCaption, QString("Zurück"));

    // The close box asks the same.
    school.dialogs.expectDecision(kClose, Choice::Cancel);
    w->close();
    QCOMPARE(windows::find<Aufsichten>(), w);

    // A change of the year group asks; "Zurück" keeps the old one current.
    school.dialogs.expectDecision(kClose, Choice::Cancel);
    // The answer of the window decides about the whole change: setYearGroup() reports false and
    // g.Jhrg keeps its value.
    QVERIFY(!globalsModule::setYearGroup("Abi24"));
    QCOMPARE(g.Jhrg, QString("Abi25"));
    QCOMPARE(windows::find<Aufsichten>(), w);

    // "Ja, weiter" closes without saving.
    school.dialogs.expectDecision(kClose, Choice::Action);
    QVERIFY(globalsModule::setYearGroup("Abi24"));
    // The window is no longer found as soon as the call returns, before cleanup() sends the
    // deferred deletions.
    QCOMPARE(windows::find<Aufsichten>(), nullptr);
    QVERIFY(areaBlocks().isEmpty());
}

void TestAufsichten::openersKeepTheSide() {
    School school;
    school.f.makeCurrent();
    // Set before the window exists, this makes it a written board.
    g.mndl = false;
    QVERIFY(windows::open("Aufsichten"));
    Aufsichten* w = windows::find<Aufsichten>();
    QVERIFY(w && !w->board().oral());
    chooseTeacher(w, 0);
    // Asked for on the oral side, the written board comes to the front unchanged.
    g.mndl = true;
    // Opening succeeds although the other side was asked for, because a board is already there.
    QVERIFY(windows::open("Aufsichten"));
    QCOMPARE(windows::find<Aufsichten>(), w);
    QCOMPARE(w->board().Art, QString("as"));
    // Three rows are the written supervision times; a switch to the oral grid would show 41.
    QCOMPARE(w->RaumList(0)->rowCount(), 3);
}

// The test class is declared in this .cpp, so the moc output for its Q_OBJECT has to be included
// at the end of the same file.
QTEST_MAIN(TestAufsichten)
#include "tst_aufsichten.moc"
