/*
 * Checks that saving the placement board writes the drawn columns into the exam records and the
 * teachers' duty blocks, or leaves both as they were. A typical test fills a fixture database,
 * lets PruefungsEintrag draw one day into Raum1, changes the board with Raum1Loesch and
 * PruefungInRaum, and then calls PruefSpeichern. The day must be drawn before it is changed,
 * because a store touches the records that the drawing or a placement has shown. Results are read
 * back from the tables as text. Failures are forced with SQLite triggers, so that the rollback
 * becomes visible.
 */
#include "oral/OralFixture.h"
#include "oral/PlacementBoard.h"
#include "support/ScriptedDialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>

using globalsModule::g;
using oral::PlacementBoard;
using oral::Refusal;
using namespace oraltest;

namespace {

// Every exam record: "number day time room lengths", by number.
QStringList records() {
    // Lengths are counted in grid rows: on a 15-minute grid 4+2 means 60 minutes of exam and 30 of
    // deliberation. An unplaced exam has empty day, time and room, which leaves four blanks in a
    // row, as in "1    4+2". A blank room alone leaves two, as in "16.00  4+2".
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        "SELECT PruefNummer, Tag, Zeit, Raum, PLaenge, BLaenge FROM Pruefungen ORDER BY "
        "PruefNummer");
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5+%6")
                    .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5));
    return rows;
}

QStringList dutyBlocks() {
    QStringList rows;
    // Blocks of kind 'P' are the ones the store rebuilds from the placements. There is one row per
    // teacher and grid row, listed in the order of insertion.
    db::Query q = g.PruefungDB.select(
        "SELECT LehrerKuerzel || ' ' || Tag || ' ' || vonZeit FROM SperrungLehrer WHERE Art = "
        "'P' ORDER BY rowid");
    while (q.next()) rows << q.text(0);
    return rows;
}

// Shows the override cursor's shape with every message.
class CursorDialogs : public ScriptedDialogs {
  public:
    QList<int> shapes;
    void message(const QString& text) override {
        const QCursor* c = QGuiApplication::overrideCursor();
        // Qt's cursor shapes start at 0 with the arrow, so -1 can stand for "no override cursor"
        // without being mistaken for a shape.
        shapes << (c ? int(c->shape()) : -1);
        ScriptedDialogs::message(text);
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. Each test builds a fixture of its own, so none relies on
// records left by another.
class TestPlacementStore : public QObject {
    Q_OBJECT
  private slots:
    void storeWritesWhatTheColumnsShow();
    void sequenceMembersStaggered_data();
    void sequenceMembersStaggered();
    void failedStoreKeepsEveryRecord();
    void failedRebuildStoresNoPlacement();
    void examsNeverShownStay();
    void oversizedGroupsAndShortSpans();
    void clashingStoredExams();
    void blankDayWritesNothing();
    void dayThatIsNoDate();
    void numberNamingAnotherExamNow_data();
    void numberNamingAnotherExamNow();
};

void TestPlacementStore::storeWritesWhatTheColumnsShow() {
    OralFixture f;  // R1 and R2 shown; R3 is not
    // With 3 rows of exam and 1 of deliberation, a member of a sequence takes 4 rows, which is one
    // hour.
    g.mLaenge = 3;
    g.berat[1] = 1;
    for (int s = 1; s <= 4; ++s) f.student(s, QStringLiteral("S%1").arg(s), "X");
    // Every exam has a committee of its own, so that the rebuild reports no double booking.
    const auto placed = [](const QString& day, const QString& time, const QVariant& room,
                           const QString& ref = "T") {
        return QVariantMap{{"Tag", day}, {"Zeit", time}, {"Raum", room},
                           {"Ref", ref}, {"Korref", ""}, {"Vors", ""}};
    };
    f.exam(1, placed(kDay, "09.00", "r1", "T1"));  // taken back, stored in lower case
    f.exam(2, placed(kDay, "13.00", "R1", "T2"));  // moved to R2 at 12.00
    f.exam(3, placed(kDay, "14.00", "R3", "T3"));  // a room not shown
    f.exam(4, placed(kDay2, "09.00", "R1", "T4"));
    // Same day, time and room as exam 1, but of another year group. Taking back exam 1 must not
    // clear this record.
    QVariantMap other = placed(kDay, "09.00", "R1", "T5");
    other.insert("Jahrgang", "Abi2025");
    f.exam(5, other);
    f.exam(6, placed(kDay, "15.00", "R1", "T6"));  // stays
    f.exam(7, placed(kDay, "16.00", "", "T7"));    // drawn into the hidden columns and kept
    f.group(40, 3, {1, 2, 3, 4}, placed(kDay, "10.30", "R2"));
    // The members carry the group's number in GruppNr. They are given a placement too, so that
    // taking back the group has something to clear in 41 to 44.
    f.program.exec("UPDATE Pruefungen SET Tag = ?, Zeit = '10.30', Raum = 'R2' WHERE GruppNr = 40",
                   {kDay});
    f.group(50, 4, {1, 2, 3},
            {{"Ref", "Abc"}, {"Korref", ""}, {"Vors", ""}, {"PLaenge", 9}, {"BLaenge", 3}});
    // The members start with 1+1, so the 3+1 expected below can only come from the store.
    f.program.exec("UPDATE Pruefungen SET PLaenge = 1, BLaenge = 1 WHERE GruppNr = 50");
    // No exam stands behind this block. It disappears only if the store really rebuilds the day's
    // blocks.
    f.block("OLD", kDay, "08.00", "P");

    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(kDay));
    QCOMPARE(b.Raum1[0].number(4), qint64(1));
    QCOMPARE(b.Raum1[1].number(10), qint64(40));
    b.Raum1Loesch(0, 4, 6);   // take back 1
    b.Raum1Loesch(1, 10, 6);  // take back the group
    // vonList and VonZeile tell PruefungInRaum where the exam comes from, so they are set before
    // the call: here column 0, row 20, the old place of exam 2 at 13.00.
    b.vonList = 0;
    b.VonZeile = 20;
    QCOMPARE(b.PruefungInRaum(2, 1, 16), Refusal::None);  // move 2
    // An exam from the list has no source row, hence -1.
    b.vonList = PlacementBoard::kFromList;
    b.VonZeile = -1;
    // The sequence is 9+3 = 12 rows long and covers rows 4 to 15 of R1, up to 12.00. Rows 4 to 9
    // are free because exam 1 was taken back first.
    QCOMPARE(b.PruefungInRaum(50, 0, 4), Refusal::None);  // place the sequence at 09.00
    // A copy taken before the store, against which the columns are compared afterwards.
    const oral::RoomColumns shown = b.Raum1;

    QVERIFY(b.PruefSpeichern());
    QCOMPARE(b.datu, kDay);
    QCOMPARE(records(),
             QStringList({"1    4+2", "2 12.05.2026 12.00 R2 4+2", "3 12.05.2026 14.00 R3 4+2",
                          "4 13.05.2026 09.00 R1 4+2", "5 12.05.2026 09.00 R1 4+2",
                          "6 12.05.2026 15.00 R1 4+2", "7 12.05.2026 16.00  4+2", "40    4+2",
                          "41    4+2", "42    4+2", "43    4+2", "44    4+2",
                          "50 12.05.2026 09.00 R1 9+3", "51 12.05.2026 09.00 R1 3+1",
                          "52 12.05.2026 10.00 R1 3+1", "53 12.05.2026 11.00 R1 3+1"}));
    // The board stays as it was; the duty blocks come from the stored placements.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(dump(b.Raum1[size_t(i)], 0, 40), dump(shown[size_t(i)], 0, 40));
    const QStringList duties = dutyBlocks();
    QVERIFY(!duties.contains("OLD 12.05.2026 08.00"));
    // 11.45 is row 15, the last of the sequence's twelve, so its examiner is on duty for the whole
    // span. The block at 12.00 for T2 follows the new place of exam 2, not the old one at 13.00.
    QVERIFY(duties.contains("Abc 12.05.2026 11.45"));
    QVERIFY(duties.contains("T2 12.05.2026 12.00"));
}

void TestPlacementStore::sequenceMembersStaggered_data() {
    // A member starts (length + deliberation) * grid minutes after the one before it. On the
    // 5-minute grid 4+2 gives 30 minutes, on the 15-minute grid 2+1 gives 45, and on the 10-minute
    // grid 3+1 gives 40.
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("deliberation");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("members");
    QTest::addColumn<QStringList>("times");
    QTest::newRow("5-minute grid")
        << 5 << 4 << 2 << "09.00" << 3 << QStringList{"09.00", "09.30", "10.00"};
    QTest::newRow("15-minute grid")
        << 15 << 2 << 1 << "08.15" << 3 << QStringList{"08.15", "09.00", "09.45"};
    QTest::newRow("10-minute grid, two members")
        << 10 << 3 << 1 << "11.00" << 2 << QStringList{"11.00", "11.40"};
}

void TestPlacementStore::sequenceMembersStaggered() {
    QFETCH(int, grid);
    QFETCH(int, length);
    QFETCH(int, deliberation);
    QFETCH(QString, start);
    QFETCH(int, members);
    QFETCH(QStringList, times);
    OralFixture f(true, false, grid);
    g.mLaenge = length;
    g.berat[1] = deliberation;
    QList<qint64> students;
    for (int s = 1; s <= members; ++s) {
        f.student(s, QStringLiteral("S%1").arg(s), "X");
        students << s;
    }
    // The leading record holds the sum over its members: three members of 4+2 make 12+6.
    f.group(50, 4, students,
            {{"Tag", kDay},
             {"Zeit", start},
             {"Raum", "R1"},
             {"PLaenge", members * length},
             {"BLaenge", members * deliberation}});
    // Clearing the members' own lengths shows that the store works out both their times and their
    // lengths anew.
    f.program.exec("UPDATE Pruefungen SET PLaenge = 0, BLaenge = 0 WHERE GruppNr = 50");
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(kDay));
    QVERIFY(b.PruefSpeichern());

    QStringList expected{"50 12.05.2026 " + start + " R1 " +
                         QStringLiteral("%1+%2").arg(members * length).arg(members * deliberation)};
    // Members are numbered from the group's number plus one, so member k is record 51 + k.
    for (int k = 0; k < members; ++k)
        expected << QStringLiteral("%1 12.05.2026 %2 R1 %3+%4")
                        .arg(51 + k)
                        .arg(times[k])
                        .arg(length)
                        .arg(deliberation);
    QCOMPARE(records(), expected);
}

void TestPlacementStore::failedStoreKeepsEveryRecord() {
    OralFixture f;
    f.exam(1, {{"Tag", kDay}, {"Zeit", "09.00"}, {"Raum", "R1"}});
    f.exam(2, {{"Tag", kDay}, {"Zeit", "11.00"}, {"Raum", "R1"}, {"Ref", "Abc"}});
    f.exam(3, {{"Tag", kDay}, {"Zeit", "13.00"}, {"Raum", "R2"}, {"Ref", "Xyz"}});
    f.block("OLD", kDay, "08.00", "P");
    PlacementBoard b = f.board();
    {
        // This set of dialogs ends with its block, before CursorDialogs takes over for the store.
        ScriptedDialogs quiet;
        QVERIFY(b.PruefungsEintrag(kDay));
    }
    b.Raum1Loesch(0, 4, 6);  // take back 1: its update comes first, the second one fails
    // Exam 2 has not been moved, yet the trigger hits it, because the store writes the shown exams
    // again whether they were changed or not. By then the update of exam 1 has already gone
    // through and has to be rolled back.
    f.program.exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON Pruefungen WHEN NEW.PruefNummer = 2 BEGIN "
        "SELECT RAISE(ABORT, 'forced'); END");
    const QStringList before = records();

    CursorDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(!b.PruefSpeichern());
    QCOMPARE(dialogs.messages(), QStringList{"Datenbankfehler: forced"});
    // The error is told while the wait cursor is still up. The next line checks that the cursor is
    // gone once the store has returned.
    QCOMPARE(dialogs.shapes, QList<int>{int(Qt::WaitCursor)});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(records(), before);
    // The records the duty blocks follow are unchanged: the action stops, the blocks stay.
    QCOMPARE(dutyBlocks(), QStringList{"OLD 12.05.2026 08.00"});
    // A transaction left open here would swallow the user's next writes, so the failed store has
    // to end it.
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestPlacementStore::failedRebuildStoresNoPlacement() {
    OralFixture f;
    f.exam(1, {{"Tag", kDay}, {"Zeit", "09.00"}, {"Raum", "R1"}});
    f.block("OLD", kDay, "08.00", "P");
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(kDay));
    b.Raum1Loesch(0, 4, 6);  // take back 1
    // The rebuild deletes the old blocks first, so this trigger stops it after the exam records
    // have been written.
    f.program.exec(
        "CREATE TRIGGER stop BEFORE DELETE ON SperrungLehrer BEGIN SELECT RAISE(ABORT, "
        "'forced'); END");
    const QStringList before = records();
    // The records never go without the blocks that follow them: nothing of the save stays.
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!b.PruefSpeichern());
    QCOMPARE(records(), before);
    QCOMPARE(dutyBlocks(), QStringList{"OLD 12.05.2026 08.00"});
    QCOMPARE(occupied(b.Raum1[0]), QStringList());  // the board keeps the user's change
}

void TestPlacementStore::examsNeverShownStay() {
    OralFixture f;
    for (int s = 1; s <= 3; ++s) f.student(s, QStringLiteral("S%1").arg(s), "X");
    const auto placed = [](const QString& time, const QString& ref) {
        return QVariantMap{{"Tag", kDay}, {"Zeit", time}, {"Raum", "R1"},
                           {"Ref", ref},  {"Korref", ""}, {"Vors", ""}};
    };
    f.exam(1, placed("07.00", "T1"));  // before the day's start: no row shows it
    f.exam(2, placed("09.07", "T2"));  // off the grid
    QVariantMap tooLong = placed("17.00", "T3");
    tooLong.insert("PLaenge", 8);
    f.exam(3, tooLong);                // past the day's end
    f.exam(4, placed("09.00", "T4"));  // shown, then taken back
    f.group(40, 3, {1, 2}, placed("10.30", "T5"));
    f.program.exec("UPDATE Pruefungen SET Tag = ?, Zeit = '10.30', Raum = 'R1' WHERE GruppNr = 40",
                   {kDay});
    // The start lies before the day's first row, so neither the leading record nor its member may
    // be touched.
    f.group(50, 3, {3}, placed("06.00", "T6"));
    f.program.exec("UPDATE Pruefungen SET Tag = ?, Zeit = '06.00', Raum = 'R1' WHERE GruppNr = 50",
                   {kDay});
    f.exam(5, {{"Ref", "T7"}, {"Korref", ""}, {"Vors", ""}});  // unplaced

    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Prüfung 3 überschreitet die Tagesprüfungszeit.");
    QVERIFY(b.PruefungsEintrag(kDay));
    // A group is listed under its leading number 40. Its members 41 and 42 have no entry of their
    // own, though the store clears them with the group.
    QCOMPARE(QSet<qint64>(b.shown().exams.keyBegin(), b.shown().exams.keyEnd()),
             (QSet<qint64>{4, 40}));
    b.Raum1Loesch(0, 4, 6);   // take back 4
    b.Raum1Loesch(0, 10, 6);  // take back the group
    // A placed exam counts as shown: taken back after a store, the next store takes it off.
    b.vonList = PlacementBoard::kFromList;
    b.VonZeile = -1;
    // Row 20 is 13.00. The first store writes this place and the second clears it, which is why
    // exam 5 ends up unplaced.
    QCOMPARE(b.PruefungInRaum(5, 0, 20), oral::Refusal::None);
    QVERIFY(b.PruefSpeichern());
    b.Raum1Loesch(0, 20, 6);
    QVERIFY(b.PruefSpeichern());

    QCOMPARE(records(), QStringList({"1 12.05.2026 07.00 R1 4+2", "2 12.05.2026 09.07 R1 4+2",
                                     "3 12.05.2026 17.00 R1 8+2", "4    4+2", "5    4+2",
                                     "40    4+2", "41    4+2", "42    4+2",
                                     "50 12.05.2026 06.00 R1 4+2", "51 12.05.2026 06.00 R1 4+2"}));
}

void TestPlacementStore::oversizedGroupsAndShortSpans() {
    OralFixture f;
    for (int s = 1; s <= 5; ++s) f.student(s, QStringLiteral("S%1").arg(s), "X");
    // A group naming seven members and a sequence naming five: five and three are written.
    f.group(60, 3, {1, 2, 3, 4, 5},
            {{"Tag", kDay}, {"Zeit", "08.00"}, {"Raum", "R1"}, {"PAnzSch", 7}});
    // The span is 12+6 = 18 rows, from 08.00 to 12.30. At six rows a member it holds three, at
    // 08.00, 09.30 and 11.00, so 74 and 75 stay unplaced.
    f.group(70, 4, {1, 2, 3, 4, 5},
            {{"Tag", kDay},
             {"Zeit", "08.00"},
             {"Raum", "R2"},
             {"PAnzSch", 7},
             {"PLaenge", 12},
             {"BLaenge", 6},
             {"Ref", "Def"},
             {"Korref", ""},
             {"Vors", ""}});
    // The leading records are not matched by GruppNr > 0 and keep their places. The members lose
    // theirs, so the places found below were written by the store.
    f.program.exec("UPDATE Pruefungen SET Tag = '', Zeit = '', Raum = '' WHERE GruppNr > 0");
    // No lengths: drawn on its first row only, and kept with its time.
    f.exam(90, {{"Tag", kDay}, {"Zeit", "16.00"}, {"Raum", "R1"}, {"PLaenge", 0}, {"BLaenge", 0}});
    // 16.15 is the row right after the single row of exam 90, so the two do not overlap.
    f.exam(91, {{"Tag", kDay}, {"Zeit", "16.15"}, {"Raum", "R1"}, {"Ref", "Abc"}});
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(kDay));
    QVERIFY(b.PruefSpeichern());
    const QStringList stored = records();
    for (const char* placedMember :
         {"61 12.05.2026 08.00 R1", "65 12.05.2026 08.00 R1", "71 12.05.2026 08.00 R2",
          "73 12.05.2026 11.00 R2", "90 12.05.2026 16.00 R1", "91 12.05.2026 16.15 R1"})
        QVERIFY2(stored.join(QLatin1Char(10)).contains(QString::fromUtf8(placedMember)),
                 placedMember);
    QVERIFY(stored.contains("74    4+2"));
    QVERIFY(stored.contains("75    4+2"));
}

void TestPlacementStore::clashingStoredExams() {
    OralFixture f;
    const auto placed = [&](qint64 n, const QString& time) {
        f.exam(n, {{"Tag", kDay},
                   {"Zeit", time},
                   {"Raum", "R1"},
                   {"PLaenge", 2},
                   {"BLaenge", 2},
                   {"Ref", "T" + QString::number(n)},
                   {"Korref", ""},
                   {"Vors", ""}});
    };
    placed(10, "09.00");
    placed(11, "09.30");
    // Each exam is 2+2 = 4 rows long: exam 10 covers rows 4 to 7, exam 11 rows 6 to 9 and exam 12
    // rows 3 to 6. Exam 12 therefore hides rows 4 and 6, where the other two start. An exam whose
    // first row is gone from the board is stored as unplaced.
    placed(12, "08.45");  // drawn last, over the first rows of 10 and 11
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    dialogs.allowMessages("überschneidet sich");
    QVERIFY(b.PruefungsEintrag(kDay));
    QVERIFY(b.PruefSpeichern());
    QCOMPARE(records(), QStringList({"10    2+2", "11    2+2", "12 12.05.2026 08.45 R1 2+2"}));
}

void TestPlacementStore::blankDayWritesNothing() {
    OralFixture f;
    f.exam(1, {{"Tag", kDay}, {"Zeit", "09.00"}, {"Raum", "R1"}});
    f.block("OLD", kDay, "08.00", "P");
    PlacementBoard b = f.board();
    // letztdat is the day PruefSpeichern stores. When it is blank the call succeeds without
    // writing, and the block "OLD" shows that no rebuild ran either.
    b.letztdat = QStringLiteral("  ");
    const QStringList before = records();
    ScriptedDialogs dialogs;  // no message
    QVERIFY(b.PruefSpeichern());
    QCOMPARE(records(), before);
    QCOMPARE(dutyBlocks(), QStringList{"OLD 12.05.2026 08.00"});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestPlacementStore::dayThatIsNoDate() {
    OralFixture f;
    g.mTage = QStringList{"Nachtermin"};
    f.exam(1, {{"Tag", "Nachtermin"}, {"Zeit", "09.00"}, {"Raum", "R1"}});
    f.exam(2, {{"Tag", "Nachtermin"}, {"Zeit", "11.00"}, {"Raum", "R1"}});
    PlacementBoard b = f.board();
    // The day is matched as plain text, so a name that cannot be read as a date must work for
    // drawing as well as for storing.
    b.letztdat = QStringLiteral("Nachtermin");
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(b.letztdat));
    b.Raum1Loesch(0, 12, 6);  // take back 2
    QVERIFY(b.PruefSpeichern());
    QCOMPARE(records(), QStringList({"1 Nachtermin 09.00 R1 4+2", "2    4+2"}));
}

void TestPlacementStore::numberNamingAnotherExamNow_data() {
    // Both ways of storing are covered, a save and a change of day. In the third row the student
    // is the same as before, so the subject alone tells that number 12 now names another exam.
    QTest::addColumn<bool>("dayChange");
    QTest::addColumn<qint64>("student");  // whose exam takes the number
    QTest::newRow("save") << false << qint64(2);
    QTest::newRow("day change") << true << qint64(2);
    QTest::newRow("the same student's other subject") << false << qint64(3);
}

void TestPlacementStore::numberNamingAnotherExamNow() {
    QFETCH(bool, dayChange);
    QFETCH(qint64, student);
    OralFixture f;
    f.exam(12, {{"SchNummer", 3}, {"Tag", kDay}, {"Zeit", "09.00"}, {"Raum", "R1"}});
    f.exam(10, {{"SchNummer", 1}, {"Ref", "Abc"}, {"Korref", ""}, {"Vors", ""}});
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.fillPlacedTable());
    QVERIFY(b.PruefungsEintrag(kDay));
    b.vonList = PlacementBoard::kFromList;
    b.VonZeile = -1;
    QCOMPARE(b.PruefungInRaum(10, 1, 12), Refusal::None);  // R2, 11.00
    // Meanwhile exam 12 is deleted and its number given to another exam in another subject.
    f.program.exec("DELETE FROM Pruefungen WHERE PruefNummer = 12");
    // The new exam 12 has no day, time or room. Storing the old placement under its number would
    // place an exam nobody has put on the board.
    f.exam(12, {{"SchNummer", student}, {"Fach", "Che"}});

    dialogs.expectMessage(
        "Eine angezeigte Prüfung wurde inzwischen geändert und bleibt, wie gespeichert. "
        "Angezeigt wird jetzt der gespeicherte Stand.");
    // Meeting a changed record is no failure: the message is shown, the remaining exams are stored
    // and the call still returns true.
    QVERIFY(dayChange ? b.changeDay(kDay2) : b.PruefSpeichern());
    dialogs.verifyAllConsumed();
    QCOMPARE(records(), QStringList({"10 12.05.2026 11.00 R2 4+2", "12    4+2"}));
    // Exam 10 is 4+2 = 6 rows long, which makes six blocks from 11.00 to 12.15.
    QCOMPARE(dutyBlocks().size(), 6);  // exam 10's examiner, 11.00 to 12.15
    // What is stored now: the new exam 12 is not placed, and the day shows it so.
    QVERIFY(!b.rot.isPlaced(12));
    QVERIFY(occupied(b.Raum1[0]).isEmpty());
    // Tells the caller that the board was read again from the database, so views built on the old
    // state need refreshing.
    QVERIFY(b.takeReread());
}

// The test class is declared in this source file, so the moc code has to be included after it.
// QTEST_MAIN also creates the application object that the override cursor needs.
QTEST_MAIN(TestPlacementStore)
#include "tst_placementstore.moc"
