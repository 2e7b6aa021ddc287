// The written placement board's engine: room pages, occupancy, storing the shown day, the
// shared-student clash test, the course filter, and the drops with their hidden take-back.

#include "support/ScriptedDialogs.h"
#include "written/CourseEditor.h"
#include "written/PlacementBoard.h"
#include "written/WrittenBoardFixture.h"

#include <QTest>

using globalsModule::g;
using written::PlacementBoard;
using namespace writtentest;

namespace {

// The board as its window opens it: course list, filter "alle", rooms, first day.
void open(PlacementBoard& b, const QString& day = kDay) {
    // A failing QVERIFY returns only from this helper: it marks the test as failed, but the
    // calling test runs on with a board that did not open.
    QVERIFY(b.open(day));
}

// Reads the course number from cell 0 of each row and keeps the column's row order, so comparing
// the result with a list checks the order as well as the content.
QStringList keys(const written::BoardColumn& c) {
    QStringList out;
    for (const auto& row : c.rows) out << row[0];
    return out;
}

// Matches the key as text against cell 0. The callers use the result directly as an index, so the
// key must be in the list under the current filter; otherwise they get -1.
int listRow(const PlacementBoard& b, qint64 key) {
    for (int r = 0; r < b.courses.size(); ++r)
        if (b.courses[r].cells[0] == QString::number(key)) return r;
    return -1;
}

// Drags course key from the list into column k.
void place(PlacementBoard& b, qint64 key, int k) {
    // The drag has to be started before the drop, because the board compares a drop with the last
    // drag. An empty result means that the row may not be dragged, and the helper then stops
    // without dropping.
    const QStringList texts = b.listDragRow(listRow(b, key));
    QVERIFY(!texts.isEmpty());
    b.dropOnColumn(k, PlacementBoard::kFromList, texts);
}

// Finds the row by its key, so callers need not know where earlier moves left the course. A
// negative target takes the course back to the list instead of into another column.
void move(PlacementBoard& b, int from, qint64 key, int to) {
    const int row = int(keys(b.columns[size_t(from)]).indexOf(QString::number(key)));
    const QStringList texts = b.columnDragRow(from, row);
    QVERIFY(!texts.isEmpty());
    if (to < 0)
        b.dropOnList(from, texts);
    else
        b.dropOnColumn(to, from, texts);
}

// What the board says when a save left another window's changes of the day as stored.
QString dayChanged(const QString& day) {
    return QStringLiteral(
               "Die Prüfungen am %1 wurden inzwischen in einem anderen Fenster "
               "geändert. Diese Änderungen bleiben, wie gespeichert; alles andere "
               "ist gesichert.")
        .arg(day);
}

}  // namespace

// Qt Test calls a slot once per row of the _data slot of the same name, or once if there is none.
// Each test builds its own fixture, scripted dialogs and board, so no rows or placements carry
// over between tests.
class TestWrittenBoard : public QObject {
    Q_OBJECT
  private slots:
    void roomPages_data();
    void roomPages();
    void occupancy_data();
    void occupancy();
    void saveRoundTrip();
    void changesOfOtherWindowsStay_data();
    void changesOfOtherWindowsStay();
    void failedSaveKeepsDayAndEntries();
    void failedReadTakesTheSaveBack();
    void clash_data();
    void clash();
    void filter_data();
    void filter();
    void drops();
    void hiddenTakeBackIsStoredAsNotPlaced();
    void staleOrUnreadableDays();
};

void TestWrittenBoard::roomPages_data() {
    QTest::addColumn<int>("rooms");
    QTest::addColumn<int>("visible");
    QTest::addColumn<bool>("paged");
    QTest::addColumn<QString>("page2First");  // column 0 on page 2
    QTest::addColumn<QString>("page2Last");   // column 11 on page 2
    QTest::newRow("1") << 1 << 1 << false << ""
                       << "";
    QTest::newRow("11") << 11 << 11 << false << ""
                        << "";
    QTest::newRow("12") << 12 << 12 << false << ""
                        << "";
    // Page 2 is filled from the end and does not start at room 13: with 13 rooms it shows 2 to 13,
    // so eleven rooms appear on both pages.
    QTest::newRow("13") << 13 << 12 << true << "2"
                        << "13";
    QTest::newRow("24") << 24 << 12 << true << "13"
                        << "24";
    // Two pages of twelve are the limit. Room 25 is on neither page, and page 2 ends with room 24
    // just as it does for 24 rooms.
    QTest::newRow("25") << 25 << 12 << true << "13"
                        << "24";
}

void TestWrittenBoard::roomPages() {
    QFETCH(int, rooms);
    BoardFixture f;
    // Codes run against the room numbers: the board keeps room-number order.
    for (int i = 1; i <= rooms; ++i) f.room(QStringLiteral("R%1").arg(100 - i), i);
    // A room of another year group must not count: in the row with one room the board still has to
    // load exactly one.
    f.room("X", 5, "Abi2027");
    // Turns a room number of the table into its code, for example "13" into R87. Sorting by code
    // would put R99, which is room 1, last, so a wrong order shows in column 0.
    const auto code = [](const QString& n) {
        return n.isEmpty() ? QString() : QStringLiteral("R%1").arg(100 - n.toInt());
    };
    ScriptedDialogs dialogs;
    PlacementBoard b;
    QVERIFY(b.loadRooms());
    const int shown = std::min(rooms, 24);
    QCOMPARE(b.rooms.size(), shown);
    // sRaumAnz holds the last index and not the count: 13 rooms give 12.
    QCOMPARE(g.sRaumAnz, shown - 1);
    QCOMPARE(g.reume[0][0], code("1"));
    QCOMPARE(g.reume[0][1], QString("1"));
    QCOMPARE(b.columns[0].room, code("1"));
    QCOMPARE(b.columns[0].capacity, QString("(1)"));
    int visible = 0;
    for (const auto& c : b.columns) visible += c.visible;
    QTEST(visible, "visible");
    QTEST(b.paged(), "paged");
    // Below twelve rooms the last column has no room and must have an empty code; from twelve on
    // it is in use.
    if (rooms < 12) QCOMPARE(b.columns[11].room, QString());

    QFETCH(bool, paged);
    QFETCH(QString, page2First);
    QFETCH(QString, page2Last);
    // The result says whether the page changed. Without a second page the call is refused, and
    // further down a second call for page 2 returns false because that page is already shown.
    QCOMPARE(b.pageTo(2), paged);
    if (paged) {
        QCOMPARE(b.columns[0].room, code(page2First));
        QCOMPARE(b.columns[11].room, code(page2Last));
        QVERIFY(!b.pageTo(2));
        QVERIFY(b.pageTo(1));
        QCOMPARE(b.columns[0].room, code("1"));
    }
}

void TestWrittenBoard::occupancy_data() {
    // The limit itself is allowed: 20 + 10 in 30 seats is full but not over, while 20 + 11 is. The
    // rows with 120 seats repeat this with three digits.
    QTest::addColumn<int>("seats");
    QTest::addColumn<QList<int>>("examinees");
    QTest::addColumn<int>("sum");
    QTest::addColumn<bool>("over");
    QTest::newRow("0 of 0") << 0 << QList<int>{} << 0 << false;
    QTest::newRow("30 of 30") << 30 << QList<int>{20, 10} << 30 << false;
    QTest::newRow("31 of 30") << 30 << QList<int>{20, 11} << 31 << true;
    QTest::newRow("100 of 120") << 120 << QList<int>{100} << 100 << false;
    QTest::newRow("121 of 120") << 120 << QList<int>{100, 21} << 121 << true;
}

void TestWrittenBoard::occupancy() {
    QFETCH(int, seats);
    QFETCH(QList<int>, examinees);
    BoardFixture f;
    f.room("A", seats);
    for (int n : examinees) f.course("De", n, {{"Tag", kDay}, {"Raum", "A"}});
    // Same room, other day. If the day were ignored, the row "30 of 30" would add up to 37 and
    // count as over capacity.
    f.course("Ma", 7, {{"Tag", kDay2}, {"Raum", "A"}});  // another day
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    QTEST(int(b.columns[0].occupancy), "sum");
    QTEST(b.columns[0].overCapacity(), "over");
    // There are just two colours, red above capacity and green otherwise, so an empty room and an
    // exactly full one are both green.
    QCOMPARE(b.columns[0].occupancyColour(),
             b.columns[0].overCapacity() ? QColor(255, 0, 0) : QColor(0, 128, 64));
    // The column keeps its capacity as text in parentheses, such as "(30)"; capacityOf has to get
    // the plain number back out of it.
    QCOMPARE(written::capacityOf(b.columns[0].capacity), qint64(seats));
}

void TestWrittenBoard::saveRoundTrip() {
    BoardFixture f;
    // Thirteen rooms give two overlapping pages: page 1 holds S1 to S12, page 2 S2 to S13. Column
    // k is therefore S(k+1) on page 1 and S(k+2) on page 2, which the column numbers below rely
    // on.
    for (int i = 1; i <= 13; ++i) f.room(QStringLiteral("S%1").arg(i), 30);
    const qint64 free = f.course("Bi", 10, {{"Zeit", "08.00"}, {"sLaenge", 3}});
    const qint64 off = f.course("Ch", 10, {{"Tag", kDay}, {"Raum", "S1"}, {"Zeit", "09.00"}});
    const qint64 moved = f.course("De", 10, {{"Tag", kDay}, {"Raum", "S2"}});
    f.course("De", 10, {{"KursNummer", moved}});  // a second record of the key: never stored
    // S13 is not on page 1, so a save from page 1 must not mistake this course for one that was
    // taken off.
    const qint64 page2 = f.course("En", 10, {{"Tag", kDay}, {"Raum", "S13"}});
    const qint64 otherDay = f.course("Ge", 10, {{"Tag", kDay2}, {"Raum", "S1"}});
    // Aula is not among the rooms, so no column ever shows this course, and saving either page has
    // to leave its placement alone.
    const qint64 noPage = f.course("Ku", 10, {{"Tag", kDay}, {"Raum", "Aula"}});
    const qint64 otherYear =
        f.course("Ma", 10, {{"Tag", kDay}, {"Raum", "S1"}, {"Jahrgang", "Abi2027"}});
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    // The course of the other year group has the same day and room but must not appear here.
    QCOMPARE(keys(b.columns[0]), QStringList{QString::number(off)});
    QCOMPARE(keys(b.columns[1]), QStringList{QString::number(moved)});

    place(b, free, 4);
    move(b, 0, off, -1);
    move(b, 1, moved, 3);
    QVERIFY(b.DatenSpeichern());
    QVERIFY(b.DatenSpeichern());  // twice as once
    QCOMPARE(f.placement(free), kDay + "|S5");
    // A placement reads as day, bar, room, so a lone bar means that both are empty.
    QCOMPARE(f.placement(off), QString("|"));
    QCOMPARE(f.placement(moved), kDay + "|S4");
    // Two records share this number, and only one may receive the placement. The other must still
    // have an empty day after both saves.
    QCOMPARE(f.program.count("Kurse", "KursNummer = ? AND Tag = ''", {moved}), qint64(1));
    QCOMPARE(f.placement(page2), kDay + "|S13");
    QCOMPARE(f.placement(otherDay), kDay2 + "|S1");
    QCOMPARE(f.placement(noPage), kDay + "|Aula");
    QCOMPARE(f.placement(otherYear), kDay + "|S1");
    // Start time and length stay, also for the course taken off.
    QCOMPARE(f.program.count("Kurse", "KursNummer = ? AND Zeit = '08.00' AND sLaenge = 3", {free}),
             qint64(1));
    QCOMPARE(f.program.count("Kurse", "KursNummer = ? AND Zeit = '09.00'", {off}), qint64(1));

    // Page 2 stores its own rooms only; a course deleted meanwhile is skipped.
    QVERIFY(b.pageTo(2));
    QCOMPARE(keys(b.columns[11]), QStringList{QString::number(page2)});
    QCOMPARE(keys(b.columns[3]), QStringList{QString::number(free)});  // S5 on both pages
    // Column 0 of page 2 is S2, so the course goes from S13 to S2.
    move(b, 11, page2, 0);
    // The deleted course still stands in column 3 of the board. The save must succeed without
    // bringing the record back and still store the other courses.
    f.program.exec("DELETE FROM Kurse WHERE KursNummer = ?", {free});
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(f.placement(page2), kDay + "|S2");
    QCOMPARE(f.placement(moved), kDay + "|S4");
    QCOMPARE(f.placement(free), QString("none"));
    QVERIFY(dialogs.messages().isEmpty());
}

void TestWrittenBoard::changesOfOtherWindowsStay_data() {
    // What the course editor does to one course while the board shows the day: that course,
    // its day and room, and where it stands afterwards.
    QTest::addColumn<QString>("course");
    // The value picks the editor's action: a date is saved together with the room, an empty text
    // clears the placement, and "-" changes only the start time.
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("stored");
    // Whether the save must report the day as changed elsewhere. That is so when the editor's
    // change touches what the board shows or what the user placed on it.
    QTest::addColumn<bool>("told");
    QTest::newRow("a listed course placed on the shown day")
        << "Ch" << kDay << "B" << kDay + "|B" << true;
    QTest::newRow("a shown course moved to another day")
        << "De" << kDay2 << "A" << kDay2 + "|A" << true;
    QTest::newRow("a shown course moved to another room of the day")
        << "De" << kDay << "B" << kDay + "|B" << true;
    QTest::newRow("a shown course taken off") << "De"
                                              << ""
                                              << ""
                                              << "|" << true;
    // Both windows placed Bi. The placement already stored wins, and the one dropped on the board
    // is given up.
    QTest::newRow("a course dropped on the board placed on another day")
        << "Bi" << kDay2 << "A" << kDay2 + "|A" << true;
    // No false refusal: changes the day does not show.
    QTest::newRow("a listed course placed on another day")
        << "Ch" << kDay2 << "A" << kDay2 + "|A" << false;
    // The editor passes an empty day and room here, yet the stored placement stays kDay and A, so
    // the board has nothing to report.
    QTest::newRow("a shown course given a start time") << "De"
                                                       << "-"
                                                       << "" << kDay + "|A" << false;
}

// Sets unsaved work on the board against a change that the course editor has already stored. The
// save has to keep the editor's change for that one course, store the rest of the board's work,
// and then show the stored state.
void TestWrittenBoard::changesOfOtherWindowsStay() {
    QFETCH(QString, course);
    QFETCH(QString, day);
    QFETCH(QString, room);
    QFETCH(bool, told);
    BoardFixture f;
    f.room("A", 30);
    f.room("B", 30);
    QHash<QString, qint64> key;
    key["De"] = f.course("De", 8, {{"Tag", kDay}, {"Raum", "A"}});
    key["Ma"] = f.course("Ma", 6, {{"Tag", kDay}, {"Raum", "A"}});
    key["Bi"] = f.course("Bi", 10);
    key["Ch"] = f.course("Ch", 5);
    // Unseen in every hidden column (no room): it keeps its day through every save.
    const qint64 roomless = f.course("Ku", 4, {{"Tag", kDay}, {"Raum", ""}});
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    // The user's own work: Biologie into room B, Mathematik taken off.
    place(b, key["Bi"], 1);
    move(b, 0, key["Ma"], -1);

    if (day == "-")
        QVERIFY(writtencourses::saveCourse(key[course], {"Mül", "", "", "10.00", "2"}));
    else if (day.isEmpty())
        QVERIFY(writtencourses::clearPlacement({key[course]}));
    else
        QVERIFY(writtencourses::saveCourse(key[course], {"Mül", day, room, "", "2"}));
    // The message has to be announced before the save that brings it up. In the untold rows
    // nothing is announced, and the count at the end proves that none came.
    if (told) dialogs.expectMessage(dayChanged(kDay));
    QVERIFY(b.DatenSpeichern());
    dialogs.verifyAllConsumed();
    QFETCH(QString, stored);
    QCOMPARE(f.placement(key[course]), stored);
    // The conflict concerns one course only. Even when the message appears, the user's other
    // placements are stored and not thrown away with it.
    if (course != "Bi") QCOMPARE(f.placement(key["Bi"]), kDay + "|B");
    if (course != "De") QCOMPARE(f.placement(key["De"]), kDay + "|A");
    QCOMPARE(f.placement(key["Ma"]), QString("|"));
    QCOMPARE(f.placement(roomless), kDay + "|");
    // The board shows what is stored now, and saving again stores the same without a word.
    QCOMPARE(b.takeReread(), told);
    // The course may stand only in the column whose room is stored for the shown day. With kDay
    // and B stored that is column 1 and not 0; with kDay2 stored it is neither.
    for (int k = 0; k < 2; ++k)
        QCOMPARE(keys(b.columns[size_t(k)]).contains(QString::number(key[course])),
                 stored == kDay + "|" + b.columns[size_t(k)].room);
    // Leaving a day saves it too, so going to kDay2 and back runs further saves. All rows must
    // stay equal to this snapshot, or a save would be undoing the editor's change after all.
    const QStringList before = f.program.everyRow();
    QVERIFY(b.DatenSpeichern());
    QVERIFY(b.changeDay(kDay2));
    QVERIFY(b.changeDay(kDay));
    QCOMPARE(f.program.everyRow(), before);
    QCOMPARE(dialogs.messages().size(), told ? 1 : 0);
}

// Changing the day, the page or the filter saves first. If that save fails, the change must be
// refused with the old view and the unsaved entries intact, since they exist nowhere else.
void TestWrittenBoard::failedSaveKeepsDayAndEntries() {
    BoardFixture f;
    // The thirteenth room is needed for a second page; without it pageTo(2) would return false
    // even with a working save.
    for (int i = 1; i <= 13; ++i) f.room(QStringLiteral("S%1").arg(i), 30);
    const qint64 c = f.course("Bi", 10);
    const qint64 stays = f.course("Ch", 5, {{"Tag", kDay}, {"Raum", "S3"}});
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    place(b, c, 0);
    // Writes are broken only after the course was placed, so the board holds an entry that it
    // cannot store.
    f.breakCourseWrites();
    dialogs.expectMessage("Datenbankfehler: kaputt");
    QVERIFY(!b.changeDay(kDay2));
    dialogs.verifyAllConsumed();
    QCOMPARE(b.letztdat, kDay);
    QCOMPARE(keys(b.columns[0]), QStringList{QString::number(c)});
    QCOMPARE(b.columns[0].occupancy, qint64(10));
    dialogs.expectMessage("Datenbankfehler: kaputt");
    QVERIFY(!b.pageTo(2));
    // The page number counts from 1, whereas the filter checked below counts from 0.
    QCOMPARE(b.raumwahl, qint64(1));
    QCOMPARE(keys(b.columns[0]), QStringList{QString::number(c)});
    dialogs.expectMessage("Datenbankfehler: kaputt");
    QVERIFY(!b.changeFilter(1));
    QCOMPARE(b.filter, 0);
    QCOMPARE(f.placement(c), QString("|"));
    // The course that was already stored must not lose its placement to a save that failed.
    QCOMPARE(f.placement(stays), kDay + "|S3");
}

// Changing the day stores the old day and then reads the new one. Both belong together: if the
// read fails, the finished store has to be undone as well.
void TestWrittenBoard::failedReadTakesTheSaveBack() {
    BoardFixture f;
    f.room("A", 30);
    const qint64 first = f.course("Bi", 10, {{"Tag", kDay}, {"Raum", "A"}});
    const qint64 second = f.course("Ch", 5, {{"Tag", kDay2}, {"Raum", "A"}});
    const qint64 moved = f.course("De", 7);
    f.student(first);
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    place(b, moved, 0);
    // The day is stored, then the new day's clash test cannot read: the store goes back with
    // it, and the board stays on the day it showed, with the course placed there.
    f.program.exec("ALTER TABLE Schueler RENAME TO Weg");
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!b.changeDay(kDay2));
    dialogs.verifyAllConsumed();
    QCOMPARE(b.letztdat, kDay);
    QCOMPARE(keys(b.columns[0]), (QStringList{QString::number(first), QString::number(moved)}));
    // 10 of the stored course plus 7 of the one just placed: the unsaved entry still counts after
    // the failure.
    QCOMPARE(b.columns[0].occupancy, qint64(17));
    // In the database the course is unplaced again, although the board still shows it in room A.
    QCOMPARE(f.placement(moved), QString("|"));
    // Once the read works the same change stores what the board showed.
    f.program.exec("ALTER TABLE Weg RENAME TO Schueler");
    f.program.nextAction();
    QVERIFY(b.changeDay(kDay2));
    QCOMPARE(keys(b.columns[0]), QStringList{QString::number(second)});
    // Returning to the first day reads it from the database, which proves that the second attempt
    // really stored the placed course.
    QVERIFY(b.changeDay(kDay));
    QCOMPARE(keys(b.columns[0]), (QStringList{QString::number(first), QString::number(moved)}));
    QCOMPARE(f.placement(first) + f.placement(second) + f.placement(moved),
             kDay + "|A" + kDay2 + "|A" + kDay + "|A");
}

void TestWrittenBoard::clash_data() {
    // The placed course is 1; the tested one 2. Each row: the student's six course numbers.
    QTest::addColumn<QVariantMap>("student");
    QTest::addColumn<bool>("clashes");
    // Fields left out are null. The row names give the field of the placed course and then that of
    // the tested one: "3 and 1" has course 1 in KursNummer3 and course 2 in KursNummer1.
    const auto s = [](QVariant k1, QVariant k2, QVariant k3, QVariant k4 = {}) {
        return QVariantMap{
            {"KursNummer1", k1}, {"KursNummer2", k2}, {"KursNummer3", k3}, {"KursNummer4", k4}};
    };
    QTest::newRow("1 and 2") << s(1, 2, {}) << true;
    QTest::newRow("3 and 1") << s(2, {}, 1) << true;
    QTest::newRow("2 and 3") << s({}, 1, 2) << true;
    // Only the first three fields count: course 2 in KursNummer4 makes no clash, even though the
    // same student takes course 1.
    QTest::newRow("through 4") << s(1, {}, {}, 2) << false;
    QTest::newRow("none") << s(1, 4, {}) << false;
    // The same student as in the first row, which clashes; only the year group differs, so that
    // alone must prevent the clash.
    QVariantMap other = s(1, 2, {});
    other.insert("Jahrgang", "Abi2027");
    QTest::newRow("other year group") << other << false;
}

void TestWrittenBoard::clash() {
    QFETCH(QVariantMap, student);
    BoardFixture f;
    f.room("A", 30);
    const qint64 placed = f.course("Bi", 1, {{"Tag", kDay}, {"Raum", "A"}});
    const qint64 tested = f.course("Ch", 1);
    // Course 3 is in no student's fields, so it must stay unmarked in every row.
    f.course("De", 1);
    // The data rows name the courses as 1 and 2, so the fixture has to number them in the order
    // they are created.
    QCOMPARE(placed, qint64(1));
    QCOMPARE(tested, qint64(2));
    f.student(0, 0, 0, student);
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    // The list shows a clash in italics.
    QTEST(b.courses[listRow(b, tested)].italic, "clashes");
    // A placed course with an examinee clashes with itself, only within its year group.
    QCOMPARE(b.courses[listRow(b, placed)].italic, student.value("Jahrgang") != "Abi2027");
    QVERIFY(!b.courses[listRow(b, 3)].italic);
    QCOMPARE(b.courses[listRow(b, tested)].free(), !b.courses[listRow(b, tested)].italic);
    QVERIFY(b.listDragRow(listRow(b, placed)).isEmpty());  // black or red: no drag
}

void TestWrittenBoard::filter_data() {
    QTest::addColumn<bool>("seki");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("listed");  // column 1, in order
    QTest::newRow("alle") << false << 0 << QStringList{"Bi 1", "Ch 1", "De 1", "Ma 1", "Ph 1"};
    // A placement on any day removes a course here: Bi stands on the shown day and Ma on another,
    // and both are missing.
    QTest::newRow("nicht gesetzt") << false << 1 << QStringList{"Ch 1", "De 1", "Ph 1"};
    QTest::newRow("Profilkurse") << false << 2 << QStringList{"Bi 1", "Ch 1"};
    // The kind of course alone decides, so Ma is listed although it is placed.
    QTest::newRow(" Kurse") << false << 3 << QStringList{"De 1", "Ma 1", "Ph 1"};
    QTest::newRow("seki alle") << true << 0 << QStringList{"Bi 1", "Ch 1", "De 1", "Ma 1", "Ph 1"};
}

void TestWrittenBoard::filter() {
    QFETCH(bool, seki);
    QFETCH(int, entry);
    BoardFixture f(!seki, seki);
    f.room("A", 30);
    // A null day must count as not placed, just like an empty one; Ph is therefore expected under
    // "nicht gesetzt".
    f.course("Ph", 3, {{"Tag", QVariant()}});
    f.course("Ma", 2, {{"Tag", kDay2}, {"Raum", "A"}});
    // A small p counts as P, so Ch belongs with the Profilkurse. The courses are created out of
    // order to show that the list sorts them by name.
    f.course("Ch", 4, {{"KursArt", "p"}});
    f.course("Bi", 5, {{"KursArt", "P"}, {"Tag", kDay}, {"Raum", "A"}});
    f.course("De", 6);
    // Courses with a count of 0 or below are never listed, and neither is the one of another year
    // group; none of the three appears in an expected list.
    f.course("Eng", 0);
    f.course("Ek", -1);
    f.course("Fr", 1, {{"Jahrgang", "Abi2027"}});
    ScriptedDialogs dialogs;
    QCOMPARE(written::filterEntries(seki).size(), seki ? 2 : 4);
    // The leading space is part of the entry's text.
    QCOMPARE(written::filterEntries(false).value(3), QString(" Kurse"));
    PlacementBoard b;
    open(b);
    // The board opens with entry 0, so the rows for "alle" choose what is already set; that must
    // succeed too.
    QVERIFY(b.changeFilter(entry));
    QStringList listed;
    for (const auto& row : b.courses) {
        listed << row.cells[1];
        // A placed course: no count, no mark; an unplaced one: bold with its count.
        QCOMPARE(row.bold, row.cells[1] != "Bi 1" && row.cells[1] != "Ma 1");
        QCOMPARE(row.cells[3].isEmpty(), !row.bold);
    }
    QTEST(listed, "listed");
}

void TestWrittenBoard::drops() {
    BoardFixture f;
    // Ten seats make the limit easy to cross: Bi with 10 fills the room exactly, and De with 7 on
    // top gives 17.
    f.room("A", 10);
    f.room("B", 30);
    // Ten more rooms fill the twelve columns, so that column 11 is a real target for the moves
    // below.
    for (int i = 3; i <= 12; ++i) f.room(QStringLiteral("R%1").arg(i), 30);
    const qint64 bio = f.course("Bi", 10);
    const qint64 che = f.course("Ch", 5);
    const qint64 deu = f.course("De", 7);
    // This student links Bi and Ch, while the next one takes De alone. Placing Bi must therefore
    // block Ch and leave De free.
    f.student(bio, che);
    f.student(deu);
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    QVERIFY(b.courses[listRow(b, bio)].free());

    place(b, bio, 0);
    const auto& row = b.courses[listRow(b, bio)];
    // Once placed, the course loses bold and its count. It is italic because its own student makes
    // it clash with itself.
    QVERIFY(!row.bold && row.italic && row.cells[3].isEmpty());
    QCOMPARE(row.colour(), QColor(255, 102, 102));
    QVERIFY(b.courses[listRow(b, che)].italic);  // shares a student
    QVERIFY(b.courses[listRow(b, deu)].free());
    QCOMPARE(b.columns[0].occupancy, qint64(10));
    QVERIFY(!b.columns[0].overCapacity());
    QVERIFY(b.listDragRow(listRow(b, che)).isEmpty());

    // Onto its own column: nothing; into column 11 and on to 0: no re-test on a move.
    move(b, 0, bio, 0);
    // The course must not be entered twice, nor its 10 examinees counted twice.
    QCOMPARE(keys(b.columns[0]).size(), 1);
    QCOMPARE(b.columns[0].occupancy, qint64(10));
    move(b, 0, bio, 11);
    place(b, deu, 0);
    QCOMPARE(b.columns[0].occupancy, qint64(7));
    move(b, 11, bio, 0);
    QCOMPARE(keys(b.columns[11]), QStringList());
    QCOMPARE(b.columns[11].occupancy, qint64(0));
    QCOMPARE(b.columns[0].occupancy, qint64(17));
    QVERIFY(b.columns[0].overCapacity());

    // Taking back: bold with its count again; the courses that shared only with it are freed.
    move(b, 0, bio, -1);
    // free() needs the clash mark gone as well: with Bi off the day, neither Bi nor Ch has a
    // placed course to clash with.
    QVERIFY(b.courses[listRow(b, bio)].free());
    QCOMPARE(b.courses[listRow(b, bio)].cells[3], QString("10"));
    QVERIFY(b.courses[listRow(b, che)].free());
    QCOMPARE(b.columns[0].occupancy, qint64(7));
    QVERIFY(!b.columns[0].overCapacity());

    // A drop that did not come from the last drag's list does nothing.
    b.listDragRow(listRow(b, che));
    // The last drag took Ch from the list, but this drop claims De from column 0. Source and texts
    // do not match the drag, so De has to stay where it is.
    b.dropOnColumn(1, 0, {QString::number(deu)});
    QVERIFY(keys(b.columns[1]).isEmpty());
    // Here the texts match the drag, but the course came from the list and is dropped on the list,
    // so there is nothing to take back.
    b.dropOnList(PlacementBoard::kFromList, {QString::number(che)});
    QCOMPARE(keys(b.columns[0]), QStringList{QString::number(deu)});
    QVERIFY(dialogs.messages().isEmpty());
}

// Under the filter for Profilkurse, De is missing from the list but still stands in its column.
// Taking it back there has no list row to return to and is stored at once, without a call to
// DatenSpeichern.
void TestWrittenBoard::hiddenTakeBackIsStoredAsNotPlaced() {
    BoardFixture f;
    f.room("A", 30);
    const qint64 kurs = f.course("De", 8, {{"Tag", kDay}, {"Raum", "A"}});
    const qint64 profil = f.course("Bi", 5, {{"KursArt", "P"}});
    ScriptedDialogs dialogs;
    PlacementBoard b;
    open(b);
    QVERIFY(b.changeFilter(2));
    // This placement is pending when the other course is taken back. It must survive on the board
    // and is stored along with the take-back.
    place(b, profil, 0);  // unsaved
    move(b, 0, kurs, -1);
    QCOMPARE(keys(b.columns[0]), QStringList{QString::number(profil)});
    QCOMPARE(b.columns[0].occupancy, qint64(5));
    QCOMPARE(f.placement(kurs), QString("|"));
    QCOMPARE(f.placement(profil), kDay + "|A");
}

void TestWrittenBoard::staleOrUnreadableDays() {
    BoardFixture f;
    f.room("A", 30);
    // The empty day of this course equals the empty day passed to open below. The board must not
    // take that for a match and load the course into room A.
    f.course("De", 8, {{"Tag", ""}, {"Raum", "A"}});
    g.sTage = QStringList{"", "kein Tag", "5.5.2026"};
    // Empty and unreadable entries are dropped, and a readable date is brought to two-digit form:
    // 5.5.2026 becomes 05.05.2026.
    QCOMPARE(written::dayEntries(g.sTage), QStringList{"05.05.2026"});
    ScriptedDialogs dialogs;
    PlacementBoard b;
    QVERIFY(b.open(QString()));
    // No day shown: nothing loaded, nothing stored.
    QVERIFY(b.DatenSpeichern());
    QVERIFY(b.changeDay(QString()));
    QVERIFY(b.columns[0].rows.isEmpty());
    // The room is still there with its empty day, so neither the save nor the day change cleared
    // it.
    QCOMPARE(f.placement(1), QString("|A"));
}

QTEST_MAIN(TestWrittenBoard)
#include "tst_writtenboard.moc"
