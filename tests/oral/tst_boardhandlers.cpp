/*
 * Drives the placement board without its window: opening it, placing exams by click or drag,
 * taking them back, changing the day and paging through the rooms. openControls has to come before
 * openBoard, and both work on the global g and the database that the fixture prepares, so the
 * fixture is set up first. A placement first lives in the board alone, where the room columns, the
 * teachers' occupancy, the set of placed exams and the list styles must agree. It reaches the exam
 * table when the day or page changes or PruefSpeichern is called. The last slots check stand-alone
 * helpers for drop rows, popup entries, scaling, committee texts and the help text.
 */
#include "oral/BoardRules.h"
#include "oral/BoardSchool.h"
#include "oral/PlacementBoard.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using oral::PlacementBoard;
using oral::Refusal;
using namespace oraltest;

namespace {

// Occupied cells of the shown day: "code row".
QStringList busy(const PlacementBoard& b) {
    QStringList cells;
    // Both bounds are inclusive, so index 0, the empty entry at the head of mLehrer, is looked at
    // too; a cell occupied there by mistake would show up without a code.
    for (qint64 t = 0; t <= b.LehrerAnz; ++t)
        for (qint64 s = 0; s <= g.mZeitenAnz; ++s)
            if (b.Sperr.at(t, b.tag1, s)) cells << QStringLiteral("%1 %2").arg(b.mLehrer[t]).arg(s);
    return cells;
}

// Gives day, time and room joined by blanks. IFNULL is needed because joining with NULL gives NULL
// in SQL; an unplaced exam therefore reads as two blanks, and a number without a record as "none".
QString stored(qint64 number) {
    db::Query q = g.PruefungDB.select(
        "SELECT IFNULL(Tag, '') || ' ' || IFNULL(Zeit, '') || ' ' || IFNULL(Raum, '') FROM "
        "Pruefungen WHERE PruefNummer = ?",
        {number});
    return q.next() ? q.text(0) : QStringLiteral("none");
}

// A hidden column gives "-" whatever label it still holds, so the result has one entry per column
// and shows positions as well.
QStringList labels(const PlacementBoard& b) {
    QStringList shown;
    for (const oral::RoomColumn& c : b.Raum1) shown << (c.visible ? c.label : QStringLiteral("-"));
    return shown;
}

// An opened board, as the window opens it.
PlacementBoard opened(ScriptedDialogs& dialogs) {
    PlacementBoard b;
    // QVERIFY contains a plain return, which a function with a result cannot use, so the function
    // behind it is called directly. A failure is recorded, but the helper runs on.
    QTest::qVerify(b.openControls(), "b.openControls()", "", __FILE__, __LINE__);
    // The group's lengths differ from the settings; that check has its own test.
    dialogs.allowMessages("Bitte die Prüfungs- und Beratungszeiten");
    // The message has to be allowed before this call, during which it may come up.
    QTest::qVerify(b.openBoard(), "b.openBoard()", "", __FILE__, __LINE__);
    return b;
}

// The school with the rooms R1 to Rn, and its board opened.
PlacementBoard withRooms(OralFixture& f, ScriptedDialogs& dialogs, int n) {
    // With n = 0 the list stays empty, which gives a board without rooms.
    QStringList names;
    for (int i = 1; i <= n; ++i) names << QStringLiteral("R%1").arg(i);
    school(f, names);
    return opened(dialogs);
}

}  // namespace

// Slots that need a board create their own fixture and declare it before the dialogs and the
// board. Locals are destroyed in reverse order, so the database outlives the board that uses it.
class TestBoardHandlers : public QObject {
    Q_OBJECT
  private slots:
    void opening();
    void openingWithoutDaysOrRecords();
    void roomsAtOpening_data();
    void roomsAtOpening();

    void dragsAndClicks();
    void takeBackAGroupFromAMemberRow();
    void takeBackEmptiesTheDrawnBlock();
    void takeBackOfAHiddenExam();
    void dropsWithoutANumber();

    void failedReads();

    void dayChange();
    void failedStoreStopsTheChange();
    void failedReadKeepsTheShownDayAndPage();
    void paging_data();
    void paging();
    void pagingStoresTheShownPage();

    void dropStartRow_data();
    void dropStartRow();
    void popupEntries();
    void resizeComesBack();
    void committeeSplit_data();
    void committeeSplit();
    void helpText();
};

void TestBoardHandlers::opening() {
    OralFixture f;
    school(f);
    // The empty entry between the two days is a gap that the count of days and the day popup must
    // skip.
    g.mTage = QStringList{kDay, "", kDay2};
    f.exam(12, {{"SchNummer", 3}, {"Tag", kDay}, {"Zeit", "09.00"}, {"Raum", "R2"}});
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);

    QVERIFY(g.mndl);
    QCOMPARE(g.mTageAnz, 2);  // the days of the popup
    QCOMPARE(b.letztdat, kDay);
    // Days count from 1 here, as do the room pages in raumwahl.
    QCOMPARE(b.tag1, 1);
    QCOMPARE(b.raumwahl, 1);
    QCOMPARE(labels(b), (QStringList{"R1", "R2", "-", "-", "-", "-", "-"}));
    QCOMPARE(b.Raum1[0].rowCount(), 41);
    // Rows are quarter hours from 8.00: row 40 is 8.00 plus 40 times 15 minutes, 18.00. Column 6
    // is hidden, yet it carries the times as well.
    QCOMPARE(b.Raum1[6].text(40, 2), QStringLiteral("18.00"));
    // Entries read "row:exam". The stored time 09.00 is one hour after 8.00, hence row 4.
    QCOMPARE(occupied(b.Raum1[1]).value(0), QStringLiteral("4:12"));
    QCOMPARE(b.mLehrer, (QStringList{"", "Abc", "Kle", "Mül", "Sch", "Zan"}));
    // Exams 10, 11 and 12 and the group's header 20; the members of the group do not count
    // separately.
    QCOMPARE(b.rot.count(), 4);
    QVERIFY(b.rot.isPlaced(12));
    // The list of all exams, exam 12 placed, then the group's header.
    QCOMPARE(b.Pruefung.rows.size(), 4);
    QVERIFY(b.Pruefung.rows[b.Pruefung.find(12)].italic);
    QCOMPARE(b.Pruefung.rows.last().cells.value(1), QStringLiteral("A. Adler/B. Bauer/D. Dorn"));
    QCOMPARE(b.fachIndex, 0);
    // The opening stored nothing: only the exam-duty blocks were rebuilt.
    QCOMPARE(stored(12), kDay + " 09.00 R2");
}

void TestBoardHandlers::openingWithoutDaysOrRecords() {
    {
        OralFixture f;
        school(f);
        // Set after school, so that it replaces the days set up before; a list holding just an
        // empty entry counts as no days.
        g.mTage = QStringList{""};
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Es sind noch keine Prüfungstage definiert.");
        PlacementBoard b;
        QVERIFY(b.openControls());
        // openControls still succeeds without days; it is openBoard that reports them and gives up
        // before filling the list.
        QVERIFY(!b.openBoard());
        QCOMPARE(b.Pruefung.rows.size(), 0);
    }
    {
        OralFixture f;  // days, no exam record
        f.room("m", "R1");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(
            "Bitte die Prüfungs- und Beratungszeiten bei den Prüfungen "
            "eintragen lassen, (in 'Tage, Zeiten, Räume', unten rechts)");
        PlacementBoard b;
        QVERIFY(b.openControls());
        // An empty exam table brings up the notice about the lengths but does not keep the board
        // from opening.
        QVERIFY(b.openBoard());
        QCOMPARE(b.rot.count(), 0);
        QCOMPARE(b.Pruefung.rows.size(), 0);
    }
}

void TestBoardHandlers::roomsAtOpening_data() {
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << "- - - - - - -";
    QTest::newRow("three") << 3 << "R1 R2 R3 - - - -";
    // There are seven columns, so R8 and R9 can be reached only by paging.
    QTest::newRow("nine") << 9 << "R1 R2 R3 R4 R5 R6 R7";
}

void TestBoardHandlers::roomsAtOpening() {
    QFETCH(int, rooms);
    QFETCH(QString, shown);
    OralFixture f;
    ScriptedDialogs dialogs;
    PlacementBoard b = withRooms(f, dialogs, rooms);
    QCOMPARE(labels(b).join(' '), shown);
    QCOMPARE(b.raumwahl, 1);
}

void TestBoardHandlers::dragsAndClicks() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    const int exam10 = b.Pruefung.find(10);

    // Nothing chosen: a click only selects, a list drag carries nothing.
    b.Pruefung.selectedRow = -1;
    QVERIFY(!b.clickPlace(0, 4));
    QVERIFY(b.listDragRow().isEmpty());

    b.Pruefung.selectedRow = exam10;
    // Row 4 of column 0 becomes the start row; the exam covers six rows, 4 to 9.
    QVERIFY(b.clickPlace(0, 4));
    QCOMPARE(occupied(b.Raum1[0]).size(), 6);
    QVERIFY(b.Pruefung.rows[exam10].italic);
    // The selection is cleared after placing, so that a second click cannot place the same exam
    // again.
    QCOMPARE(b.Pruefung.selectedRow, -1);
    QCOMPARE(b.vonList, PlacementBoard::kFromList);

    // A placed row is no longer placed by a click or dragged.
    b.Pruefung.selectedRow = exam10;
    QVERIFY(!b.clickPlace(1, 20));
    QVERIFY(b.listDragRow().isEmpty());
    // Nor is a row of the same-day style.
    const int exam11 = b.Pruefung.find(11);
    // The style is set by hand to reach this case without a second exam on the same day; it is
    // taken back below because exam 11 is dragged next.
    b.Pruefung.rows[exam11].bold = true;
    b.Pruefung.selectedRow = exam11;
    QVERIFY(b.listDragRow().isEmpty());
    QVERIFY(!b.clickPlace(1, 20));
    b.Pruefung.rows[exam11].bold = false;

    // A placeable row drags its number and records the list as the source.
    b.vonList = 3;
    // vonList was set to 3 beforehand, so the next check proves that the drag itself records the
    // list as its source.
    QCOMPARE(b.listDragRow(), QStringList{"11"});
    QCOMPARE(b.vonList, PlacementBoard::kFromList);
    QCOMPARE(b.VonZeile, exam11);
    // The drop relies on the source that the drag just recorded in vonList and VonZeile, so a drag
    // call has to precede it.
    b.dropOnColumn({"11"}, 1, 8);
    QCOMPARE(occupied(b.Raum1[1]).value(0), QStringLiteral("8:11"));

    // A drag from the third row of exam 10 moves it from its start row to the drop row.
    QCOMPARE(b.columnDragRow(0, 6), QStringList{"10"});
    // The source is now a column number, and VonZeile is the start row 4 rather than the grabbed
    // row 6, so that the whole block moves.
    QCOMPARE(b.vonList, 0);
    QCOMPARE(b.VonZeile, 4);
    b.dropOnColumn({"10"}, 1, 20);
    QVERIFY(occupied(b.Raum1[0]).isEmpty());
    // Exam 11 fills the first six entries of this column, from row 8 on, so entry 6 is the first
    // row of exam 10.
    QCOMPARE(occupied(b.Raum1[1]).value(6), QStringLiteral("20:10"));
    // The move must also carry the examiner's occupancy along; a leftover at row 4 would block
    // later placements there.
    QVERIFY(busy(b).contains("Mül 20") && !busy(b).contains("Mül 4"));

    // A free row starts no drag.
    QVERIFY(b.columnDragRow(0, 30).isEmpty());
}

void TestBoardHandlers::takeBackAGroupFromAMemberRow() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    const int header = b.Pruefung.find(20);
    b.Pruefung.selectedRow = header;
    QVERIFY(b.clickPlace(0, 10));
    // The group covers eight rows, 10 to 17, and its committee is occupied up to the last of them.
    QCOMPARE(occupied(b.Raum1[0]).size(), 8);
    QVERIFY(busy(b).contains("Zan 17"));

    // The row naming the second member.
    QCOMPARE(b.Raum1[0].text(11, 3), QStringLiteral("B. Bauer"));
    const QStringList texts = b.columnDragRow(0, 11);
    // Grabbing row 11 still leads to the start row 10, which is what lets takeBack remove the
    // whole group and not just one member.
    QCOMPARE(b.VonZeile, 10);
    b.takeBack(texts);
    QVERIFY(occupied(b.Raum1[0]).isEmpty());
    // Goes through all eight rows, since the members' names and the bold style are spread over the
    // block and not just on its first row.
    for (int r = 10; r < 18; ++r) {
        QCOMPARE(b.Raum1[0].text(r, 1), QString());
        QVERIFY(!b.Raum1[0].bold(r, 0) && !b.Raum1[0].bold(r, 3));
    }
    // The time column belongs to the grid and stays: row 10 is 8.00 plus 150 minutes.
    QCOMPARE(b.Raum1[0].text(10, 2), QStringLiteral("10.30"));
    QVERIFY(busy(b).isEmpty());
    QVERIFY(!b.Pruefung.rows[header].italic);
    // The header is selected again after the take-back, which is what makes the click at the end
    // of this slot place it without choosing it anew.
    QCOMPARE(b.Pruefung.selectedRow, header);
    QVERIFY(!b.rot.isPlaced(20));
    // Nothing was written.
    QCOMPARE(stored(20), QStringLiteral("  "));

    // The next click places it again at once.
    QVERIFY(b.clickPlace(1, 2));
    QCOMPARE(occupied(b.Raum1[1]).value(0), QStringLiteral("2:20"));
}

void TestBoardHandlers::takeBackEmptiesTheDrawnBlock() {
    OralFixture f;
    school(f);
    // Exam 12 has an examiner of its own and no other committee, so its occupied cells cannot be
    // mistaken for those of exam 10.
    f.exam(12, {{"SchNummer", 3}, {"Ref", "Neu"}, {"Korref", ""}, {"Vors", ""}});
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    b.Pruefung.selectedRow = b.Pruefung.find(10);
    QVERIFY(b.clickPlace(0, 4));  // rows 4 to 9
    b.Pruefung.selectedRow = b.Pruefung.find(12);
    QVERIFY(b.clickPlace(0, 10));  // rows 10 to 15
    // The lengths grew since exam 10 was drawn.
    f.program.exec("UPDATE Pruefungen SET PLaenge = 8 WHERE PruefNummer = 10");

    // takeBack has to go by the rows as drawn, 4 to 9. Reaching further because of the grown
    // length would wipe exam 12, which starts directly below at row 10.
    b.takeBack(b.columnDragRow(0, 4));
    QCOMPARE(occupied(b.Raum1[0]).size(), 6);
    QCOMPARE(occupied(b.Raum1[0]).value(0), QStringLiteral("10:12"));
    QCOMPARE(b.Raum1[0].text(10, 1), QStringLiteral("6"));
    QVERIFY(busy(b).contains("Neu 10"));
    // Checks both ends of the removed block, the examiner at its last row 9 and the other teacher
    // at its first row 4.
    QVERIFY(!busy(b).contains("Mül 9") && !busy(b).contains("Sch 4"));
}

void TestBoardHandlers::takeBackOfAHiddenExam() {
    OralFixture f;
    school(f);
    f.exam(12, {{"SchNummer", 3}, {"Fach", "Deu"}, {"Ref", "Neu"}, {"Korref", ""}, {"Vors", ""}});
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    b.Pruefung.selectedRow = b.Pruefung.find(12);
    QVERIFY(b.clickPlace(0, 0));
    // The subject filter on "Bio" hides exam 12.
    b.fachIndex = 3;
    // The filter takes effect with the refill by PruefListEintrag; afterwards find gives -1 for
    // exam 12 although its block is still drawn in column 0.
    b.fachText = "Bio";
    QVERIFY(b.PruefListEintrag(1));
    QCOMPARE(b.Pruefung.find(12), -1);
    // A copy of the list, because takeBack has no row to restyle here and must not change another
    // row's style instead.
    const QList<oral::ExamListRow> before = b.Pruefung.rows;

    // Row 3 lies inside the block that starts at row 0. The exam must be found from the column
    // alone, as the list no longer holds it.
    b.takeBack(b.columnDragRow(0, 3));
    QVERIFY(occupied(b.Raum1[0]).isEmpty());
    QVERIFY(busy(b).isEmpty());
    QVERIFY(!b.rot.isPlaced(12));
    QCOMPARE(b.Pruefung.rows.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(b.Pruefung.rows[i].italic, before[i].italic);
    // No row is chosen, so that the next click places nothing.
    QCOMPARE(b.Pruefung.selectedRow, -1);
    QVERIFY(!b.clickPlace(0, 20));
}

void TestBoardHandlers::dropsWithoutANumber() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    b.Pruefung.selectedRow = b.Pruefung.find(10);
    QVERIFY(b.clickPlace(0, 4));

    // A list row dropped on the list: the first row is selected, nothing else changes.
    b.Pruefung.selectedRow = b.Pruefung.find(11);
    // The drag recorded the list as its source, so there is no block to remove; exam 10 keeps its
    // six rows.
    b.takeBack(b.listDragRow());
    QCOMPARE(b.Pruefung.selectedRow, 0);
    QCOMPARE(occupied(b.Raum1[0]).size(), 6);

    // A number 0 from a column, and a number dropped on a covered or missing row.
    b.columnDragRow(0, 4);
    // The drag before this made column 0 the source, so the number 0 alone has to keep takeBack
    // from clearing the block of exam 10.
    b.takeBack({"0"});
    QCOMPARE(occupied(b.Raum1[0]).size(), 6);
    b.Pruefung.selectedRow = b.Pruefung.find(11);
    // Called for its effect on vonList and VonZeile; the result is not needed, as the drops below
    // pass their texts themselves.
    b.listDragRow();
    // Row 5 is inside exam 10, which covers 4 to 9. The next two drops go just outside the grid,
    // whose rows run from 0 to 40.
    b.dropOnColumn({"11"}, 0, 5);
    b.dropOnColumn({"11"}, 0, -1);
    b.dropOnColumn({"11"}, 0, 41);
    // An empty text names no exam, so even a free row in the other column must stay empty.
    b.dropOnColumn({""}, 1, 0);
    QCOMPARE(occupied(b.Raum1[0]).size(), 6);
    QVERIFY(occupied(b.Raum1[1]).isEmpty());
}

void TestBoardHandlers::failedReads() {
    OralFixture f;
    school(f);
    ScriptedDialogs dialogs;
    // Declared outside the block, because the count is compared again after the first board is
    // gone.
    qsizetype before = 0;
    {
        PlacementBoard b = opened(dialogs);
        // Opening may already have brought up the notice about the lengths, so the failures are
        // counted from here.
        before = dialogs.messages().size();
        // The deliberation lookup fails: the drop is refused with one message.
        f.program.exec("ALTER TABLE PruefRaeume RENAME TO Gone");
        b.Pruefung.selectedRow = b.Pruefung.find(10);
        dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'PruefRaeume'.");
        // The result is true although nothing gets placed: it says that the click was taken as an
        // attempt to place, not that the attempt succeeded.
        QVERIFY(b.clickPlace(0, 4));
        QVERIFY(occupied(b.Raum1[0]).isEmpty());
        QVERIFY(busy(b).isEmpty());
        // After a refusal the row must stay placeable, or the user could not try again.
        QVERIFY(b.Pruefung.rows[b.Pruefung.find(10)].placeable());
        f.program.exec("ALTER TABLE Gone RENAME TO PruefRaeume");

        // A fill whose read fails says so once and keeps the list it shows.
        const int listed = int(b.Pruefung.rows.size());
        // With an empty list the size checks below would hold whether or not the rows are kept.
        QVERIFY(listed > 0);
        f.program.exec("ALTER TABLE Schueler RENAME TO Gone");
        f.program.nextAction();
        dialogs.expectMessage("Datenbankfehler: ");
        QVERIFY(!b.PruefListEintrag(1));
        QCOMPARE(b.Pruefung.rows.size(), listed);
        // nextAction stands between failing calls that are each expected to bring up a message of
        // their own.
        f.program.nextAction();
        dialogs.expectMessage("Datenbankfehler: ");
        QVERIFY(!b.teacherFill(1, "Mül"));
        QCOMPARE(b.Pruefung.rows.size(), listed);
        f.program.exec("ALTER TABLE Gone RENAME TO Schueler");
    }
    // The occupancy table cannot be read: the board does not open.
    f.program.exec("ALTER TABLE SperrungLehrer RENAME TO Gone");
    f.program.nextAction();
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'SperrungLehrer'.");
    PlacementBoard b;
    QVERIFY(!b.openControls());
    // The four are the refused drop, the two failed fills and the board that did not open.
    QCOMPARE(dialogs.messages().size(), before + 4);  // each failure once
}

void TestBoardHandlers::dayChange() {
    OralFixture f;
    school(f, {"R1", "R2", "R3"});
    // 08.30 is row 2, and R3 is the third column on the first page but the second after paging on.
    storedExam12(f, kDay2, "08.30", "R3");
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    QVERIFY(b.page(PlacementBoard::Page::On));  // R2, R3
    b.Pruefung.selectedRow = b.Pruefung.find(10);
    // After paging on, column 0 stands for R2, so row 4 here means 09.00 in R2.
    QVERIFY(b.clickPlace(0, 4));

    // The change of day first stores the shown day; otherwise the placement of exam 10 would be
    // lost when the columns are redrawn.
    QVERIFY(b.changeDay(kDay2));
    QCOMPARE(stored(10), kDay + " 09.00 R2");
    QCOMPARE(b.letztdat, kDay2);
    QCOMPARE(b.tag1, 2);
    // The room page is kept across the change of day, so the new day opens with R2 and not with
    // R1.
    QCOMPARE(b.raumwahl, 2);
    QCOMPARE(labels(b).mid(0, 3), (QStringList{"R2", "R3", "-"}));
    QVERIFY(occupied(b.Raum1[0]).isEmpty());
    QCOMPARE(occupied(b.Raum1[1]).value(0), QStringLiteral("2:12"));
    // The list is refilled for the new day: exam 10 is placed (on the other day).
    QVERIFY(b.Pruefung.rows[b.Pruefung.find(10)].italic);
}

void TestBoardHandlers::failedReadKeepsTheShownDayAndPage() {
    OralFixture f;
    school(f, {"R1", "R2", "R3"});
    storedExam12(f, kDay2, "08.30", "R3");
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    b.Pruefung.selectedRow = b.Pruefung.find(10);
    QVERIFY(b.clickPlace(1, 4));
    // The drawn column is kept as text, to show that neither failed change below has redrawn it.
    const QStringList shown = occupied(b.Raum1[1]);
    const int listed = int(b.Pruefung.rows.size());

    // The names of the new day or page cannot be read: the store with them is undone, the day
    // and the page shown stay, and a store afterwards writes them as they are.
    f.program.exec("ALTER TABLE Schueler RENAME TO Gone");
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!b.changeDay(kDay2));
    // The store ran before the names were read, so its write has to be rolled back together with
    // the failed change.
    QCOMPARE(stored(10), QStringLiteral("  "));
    QCOMPARE(b.letztdat, kDay);
    QCOMPARE(b.tag1, 1);
    QCOMPARE(occupied(b.Raum1[1]), shown);
    QCOMPARE(b.Pruefung.rows.size(), listed);
    // Exam 10 must still count as shown, since the later PruefSpeichern has to write it.
    QVERIFY(b.shown().exams.contains(10));
    f.program.nextAction();
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!b.page(PlacementBoard::Page::On));
    QCOMPARE(b.raumwahl, 1);
    QCOMPARE(labels(b).mid(0, 3), (QStringList{"R1", "R2", "R3"}));
    QCOMPARE(occupied(b.Raum1[1]), shown);
    f.program.exec("ALTER TABLE Gone RENAME TO Schueler");
    f.program.nextAction();
    // With the table back, a plain store writes the placement that survived both failures; exam 12
    // on the other day keeps its stored place.
    QVERIFY(b.PruefSpeichern());
    QCOMPARE(stored(10), kDay + " 09.00 R2");
    QCOMPARE(stored(12), kDay2 + " 08.30 R3");

    QVERIFY(b.changeDay(kDay2));
    QCOMPARE(occupied(b.Raum1[2]).value(0), QStringLiteral("2:12"));
}

void TestBoardHandlers::failedStoreStopsTheChange() {
    OralFixture f;
    school(f, {"R1", "R2", "R3"});
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    b.Pruefung.selectedRow = b.Pruefung.find(10);
    QVERIFY(b.clickPlace(1, 4));
    // The trigger aborts each update of an exam record, so the store itself fails, before any new
    // day or page is read.
    f.program.exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON Pruefungen BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    const QStringList shown = occupied(b.Raum1[1]);

    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!b.changeDay(kDay2));
    f.program.nextAction();
    dialogs.expectMessage("Datenbankfehler: forced");
    // With three rooms, Last would end at raumwahl 1 again, yet it stores first and therefore
    // fails as well.
    QVERIFY(!b.page(PlacementBoard::Page::Last));
    f.program.nextAction();
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!b.page(PlacementBoard::Page::On));
    // Day, page and drawn column must all be as before; moving on after a failed store would drop
    // the unsaved placement.
    QCOMPARE(b.letztdat, kDay);
    QCOMPARE(b.tag1, 1);
    QCOMPARE(b.raumwahl, 1);
    QCOMPARE(labels(b).mid(0, 3), (QStringList{"R1", "R2", "R3"}));
    QCOMPARE(occupied(b.Raum1[1]), shown);
    QCOMPARE(stored(10), QStringLiteral("  "));
}

void TestBoardHandlers::paging_data() {
    QTest::addColumn<int>("rooms");
    QTest::addColumn<QString>("steps");  // F first, L last, B back, O on
    QTest::addColumn<QStringList>("pages");

    // Each step: "-" when it did nothing, else raumwahl and the seven labels ("-" hidden).
    QTest::newRow("none") << 0 << "B O F L"
                          << QStringList{"-", "-", "1 - - - - - - -", "1 - - - - - - -"};
    // On does nothing here: it would leave R2 alone on the page. Last does run, although the page
    // stays the same.
    QTest::newRow("two") << 2 << "O L B" << QStringList{"-", "1 R1 R2 - - - - -", "-"};
    // The first On leads to R2 and R3; the second does nothing, since only R3 would be left.
    QTest::newRow("three") << 3 << "O O B L F"
                           << QStringList{"2 R2 R3 - - - - -", "-", "1 R1 R2 R3 - - - -",
                                          "1 R1 R2 R3 - - - -", "1 R1 R2 R3 - - - -"};
    // Last goes to raumwahl 4 and shows five rooms, R4 to R8, not a full page of seven. It is no
    // end stop either: On leads further, to 7.
    QTest::newRow("eight") << 8 << "L O O O B F"
                           << QStringList{"4 R4 R5 R6 R7 R8 - -", "5 R5 R6 R7 R8 - - -",
                                          "6 R6 R7 R8 - - - -",   "7 R7 R8 - - - - -",
                                          "6 R6 R7 R8 - - - -",   "1 R1 R2 R3 R4 R5 R6 R7"};
}

void TestBoardHandlers::paging() {
    QFETCH(int, rooms);
    QFETCH(QString, steps);
    QFETCH(QStringList, pages);
    OralFixture f;
    ScriptedDialogs dialogs;
    PlacementBoard b = withRooms(f, dialogs, rooms);
    const QHash<QChar, PlacementBoard::Page> step{{'F', PlacementBoard::Page::First},
                                                  {'L', PlacementBoard::Page::Last},
                                                  {'B', PlacementBoard::Page::Back},
                                                  {'O', PlacementBoard::Page::On}};
    const QStringList keys = steps.split(' ');
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const bool done = b.page(step.value(keys[i][0]));
        const QString page = QString::number(b.raumwahl) + ' ' + labels(b).join(' ');
        // The page text is compared only for steps that report success; a step that did nothing
        // must be listed as "-".
        QCOMPARE(done ? page : QStringLiteral("-"), pages[i]);
    }
}

void TestBoardHandlers::pagingStoresTheShownPage() {
    OralFixture f;
    school(f, {"R1", "R2", "R3"});
    storedExam12(f, kDay, "08.30", "R3");
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    b.Pruefung.selectedRow = b.Pruefung.find(10);
    QVERIFY(b.clickPlace(0, 4));  // R1, not yet stored
    QCOMPARE(occupied(b.Raum1[2]).value(0), QStringLiteral("2:12"));

    // Paging stores the shown rooms first and then redraws from the database, so exam 10 on R1 has
    // to be written before R1 leaves the page.
    QVERIFY(b.page(PlacementBoard::Page::On));
    QCOMPARE(stored(10), kDay + " 09.00 R1");
    // The new page is drawn from the stored plan: R3 is now column 1.
    QVERIFY(occupied(b.Raum1[0]).isEmpty());
    QCOMPARE(occupied(b.Raum1[1]).value(0), QStringLiteral("2:12"));
    QVERIFY(!b.Raum1[2].visible);
    // The column now hidden must be emptied too, or exam 12 would stand on the board twice.
    QVERIFY(occupied(b.Raum1[2]).isEmpty());

    QVERIFY(b.page(PlacementBoard::Page::First));
    // Exam 10 comes back from its stored time: 09.00 is row 4.
    QCOMPARE(occupied(b.Raum1[0]).value(0), QStringLiteral("4:10"));
    QVERIFY(b.Raum1[2].visible);
}

void TestBoardHandlers::dropStartRow_data() {
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<qint64>("row");
    QTest::newRow("heading, unscrolled") << qint64(0) << qint64(6) << qint64(-1);
    // The rows here fit scroll + floor(y / 13) - 1: y = 12 is the last pixel of the heading, so 5
    // + 0 - 1 = 4, the row just above the visible ones.
    QTest::newRow("heading, scrolled by 5") << qint64(5) << qint64(12) << qint64(4);
    QTest::newRow("first row") << qint64(0) << qint64(13) << qint64(0);
    // Each row is 13 pixels high below a heading of the same height, so row 2 covers the pixels 39
    // to 51, and 52 begins the next.
    QTest::newRow("third row, last pixel") << qint64(0) << qint64(51) << qint64(2);
    QTest::newRow("scrolled by 5, fourth row") << qint64(5) << qint64(52) << qint64(8);
    // Division has to round down and not towards zero: floor(-1 / 13) is -1, which gives 5 - 1 - 1
    // = 3, while rounding towards zero would give 4.
    QTest::newRow("above the top") << qint64(5) << qint64(-1) << qint64(3);
}

void TestBoardHandlers::dropStartRow() {
    QFETCH(qint64, scroll);
    QFETCH(qint64, y);
    QFETCH(qint64, row);
    QCOMPARE(oral::dropStartRow(scroll, y), row);
}

void TestBoardHandlers::popupEntries() {
    const QStringList subjects{"Bio", "Deu", "Mat"};
    QCOMPARE(oral::subjectEntries(true, false, subjects),
             (QStringList{"alle Prüfng.", "nicht gesetzt", "Bio", "Deu", "Mat"}));
    // Without the first flag the passed subjects are ignored, which is why Bio does not appear;
    // the second flag adds the two entries at the end.
    QCOMPARE(oral::subjectEntries(false, true, subjects),
             (QStringList{"alle Prüfng.", "nicht gesetzt", "Deu", "Mat", "Sprache", "ESA", "MSA"}));
    QCOMPARE(oral::subjectEntries(false, false, subjects),
             (QStringList{"alle Prüfng.", "nicht gesetzt", "Deu", "Mat", "Sprache"}));
    // The empty entry at the head of the teacher list gives way to the entry for all teachers, so
    // each code keeps its index.
    QCOMPARE(oral::teacherEntries({"", "Abc", "Mey", "Zan"}),
             (QStringList{"alle Lehrer", "Abc", "Mey", "Zan"}));
    // Empty days are dropped, so a position in the popup need not match a position in mTage.
    QCOMPARE(oral::dayEntries({kDay, "", kDay2}), (QStringList{kDay, kDay2}));

    // The subjects of an Abitur year group come from its exams.
    OralFixture f;
    school(f);
    f.exam(12, {{"Fach", "Mat"}});
    f.exam(13, {{"Fach", "Deu"}});
    ScriptedDialogs dialogs;
    PlacementBoard b = opened(dialogs);
    // The subjects come out sorted, although the record with Mat was added before the one with
    // Deu.
    QCOMPARE(oral::subjectEntries(g.AbiOk, g.SEKIOk, b.mFaecher),
             (QStringList{"alle Prüfng.", "nicht gesetzt", "Bio", "Deu", "Mat"}));
}

void TestBoardHandlers::resizeComesBack() {
    // 1274 -> 1000 -> 1274 gives back the form's pixels.
    QCOMPARE(oral::scaledToWidth(221, 1000), 173);
    QCOMPARE(oral::scaledToWidth(230, 1000), 180);
    // Sizes must be worked out from the form's pixels each time. Scaling 173 back up would give
    // 220.4 and lose a pixel with each resize.
    QCOMPARE(oral::scaledToWidth(221, 1274), 221);
    QCOMPARE(oral::scaledToWidth(230, 1274), 230);
    QCOMPARE(oral::scaledToWidth(1125, 2548), 2250);
}

void TestBoardHandlers::committeeSplit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("full") << "Mül Sch : Kle" << QStringList{"Mül", "Sch", "Kle"};
    // The blank after the examiner is kept even without a co-examiner, so two blanks before the
    // colon mean an empty middle entry.
    QTest::newRow("no co-examiner") << "Mül  : Kle" << QStringList{"Mül", "", "Kle"};
    QTest::newRow("no chair") << "Mül Sch : " << QStringList{"Mül", "Sch", ""};
    QTest::newRow("examiner only") << "Mül  : " << QStringList{"Mül", "", ""};
    // A leading blank marks the empty examiner; trimming the text first would move Sch into the
    // first place.
    QTest::newRow("no examiner") << " Sch : Kle" << QStringList{"", "Sch", "Kle"};
    QTest::newRow("nobody") << "  : " << QStringList{"", "", ""};
    QTest::newRow("colon only") << ":" << QStringList{"", "", ""};
    // Without blank or colon the whole text is the examiner, and the result still has three
    // entries.
    QTest::newRow("no blank") << "Mül" << QStringList{"Mül", "", ""};
}

void TestBoardHandlers::committeeSplit() {
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    const auto split = oral::splitCommittee(text);
    QCOMPARE((QStringList{split[0], split[1], split[2]}), codes);
}

void TestBoardHandlers::helpText() {
    const QStringList lines = oral::helpText().split('\n');
    QCOMPARE(lines.size(), 17);  // sixteen lines, each ended
    QCOMPARE(lines[2], QStringLiteral("Prüfungen setzen, verschieben, zurücknehmen"));
    QCOMPARE(lines[6],
             QStringLiteral("2. Prüfung per 'drag and drop' zur vorgesehene Zeit schieben."));
    QCOMPARE(
        lines[13],
        QStringLiteral("   Diese Vorgehensweise ist notwendig, wenn die Prüfung im selben Raum"));
    QCOMPARE(
        lines[15],
        QStringLiteral("2. Neuer Raum: Hier kann auch mit 'drag and drop' gearbeitet werden."));
    // The last line break leaves an empty remainder after the split, which is the seventeenth
    // entry.
    QCOMPARE(lines[16], QString());
}

QTEST_MAIN(TestBoardHandlers)
#include "tst_boardhandlers.moc"
