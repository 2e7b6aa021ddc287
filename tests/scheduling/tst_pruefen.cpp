/*
 * Exercises the scheduling checks against a test database: rebuilding the teachers' exam duty
 * blocks, reporting double bookings, deleting incomplete blocks, asking whether a room or teacher
 * is free, validating exam lengths and recounting course sizes. A test builds a Fixture, writes
 * exam, block, course or student rows through it, and usually scripts the dialogs before it calls
 * the function under test. The calls take no database or year group; they work on what the Fixture
 * has made current, which the tests also reach through the global g. Results are judged by return
 * value, message texts and the rows left in the tables, and after several writing calls also by
 * whether a transaction is still open.
 */
#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;

namespace {

// The SQL conditions below spell this value out as 'Abi2026', and the expected messages and rows
// spell out kDay, so a change here has to be made in those literals as well.
const QString kYear = QStringLiteral("Abi2026");
const QString kDay = QStringLiteral("12.05.2026");
// Ends with a space because the expected texts append the teacher code directly, as in "Lehrer ABC
// am 12.05.2026, 09.00 Raum R2 (P)/R1 (P)".
const QString kClash =
    QStringLiteral("Es gibt eine Überschneidung in den Prüfungsdaten bei Lehrer ");

// A year group with a 15-minute grid from 08.00 to 18.00 (slots 0 .. 40), two exam days and
// the rooms R1 .. R3, made current. Its exam records and blocks are written row by row with
// the numbers, spans and odd values each case needs.
struct Fixture {
    // Must stay declared before exams: members are initialised in declaration order, and exams is
    // built from the database that program opens. Destruction runs the other way round, so exams
    // goes first.
    TestProgram program;
    ExamFixture exams{program.openDatabase()};

    Fixture() {
        exams.yearGroup(kYear)
            .oralDays({kDay, QStringLiteral("13.05.2026")})
            .grid(15, QStringLiteral("08.00"), QStringLiteral("18.00"))
            .rooms(QStringLiteral("m"),
                   {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        // Comes after days, grid and rooms have been described. The functions under test get no
        // year group as an argument, so this call decides whose records they read.
        exams.makeCurrent();
    }

    // A placed single exam unless extra says otherwise.
    void exam(qint64 number, const QString& time, const QString& room, const QString& ref,
              const QString& korref, const QString& vors, qint64 p, qint64 b,
              const QVariantMap& extra = {}) {
        QVariantMap row{{"PruefNummer", number}, {"Jahrgang", kYear}, {"PruefArt", 1},
                        {"GruppNr", 0},          {"PAnzSch", 1},      {"Tag", kDay},
                        {"Zeit", time},          {"Raum", room},      {"Ref", ref},
                        {"Korref", korref},      {"Vors", vors},      {"PLaenge", p},
                        {"BLaenge", b}};
        // Inserting a map replaces the values of keys that already exist, so extra overrides the
        // defaults above. For example {{"Tag", QString()}} turns the placed exam into one without
        // a day, and {{"PruefArt", 3}, {"GruppNr", 1}} into a member of a group.
        row.insert(extra);
        exams.insert(QStringLiteral("Pruefungen"), row);
    }

    // One call stores one row for one start time; a duty of several slots takes several calls. The
    // default number is an invalid QVariant, so blocks stored without a number differ in order
    // only by when they were inserted.
    void block(const QString& teacher, const QString& year, const QString& time,
               const QString& room, const QString& kind, const QVariant& number = {},
               const QString& day = kDay) {
        exams.insert(QStringLiteral("SperrungLehrer"), {{"SperrNummer", number},
                                                        {"LehrerKuerzel", teacher},
                                                        {"Jahrgang", year},
                                                        {"Tag", day},
                                                        {"vonZeit", time},
                                                        {"Raum", room},
                                                        {"Art", kind}});
    }

    // The blocks that where selects, one text each, by number.
    QStringList blocks(const QString& where,
                       const QString& columns = "LehrerKuerzel || ' ' || vonZeit") {
        // The condition and the column expression are pasted into the SQL as they are, so callers
        // pass complete SQL text with its own quotes. In SQLite a NULL operand makes a whole ||
        // chain NULL, which is why a caller that shows a nullable column wraps it in coalesce.
        // Rows with equal or NULL numbers fall back to rowid, that is, to insertion order.
        QStringList rows;
        db::Query q = g.PruefungDB.select(QStringLiteral("SELECT ") + columns +
                                          QStringLiteral(" FROM SperrungLehrer WHERE ") + where +
                                          QStringLiteral(" ORDER BY SperrNummer, rowid"));
        while (q.next()) rows << q.text(0);
        return rows;
    }
    QStringList dutyBlocks() {
        return blocks(QStringLiteral("Jahrgang = 'Abi2026' AND Art = 'P'"));
    }
};

// Records whether a transaction was open while each message was shown.
class MessagesInTransaction : public ScriptedDialogs {
  public:
    // Runs parallel to messages(): entry i belongs to message i, because the state is noted before
    // the call is handed on to the base class.
    QList<bool> open;
    void message(const QString& text) override {
        open << g.PruefungDB.inTransaction();
        ScriptedDialogs::message(text);
    }
};

}  // namespace

// Qt Test runs the private slots as tests and pairs a slot with its _data function by name, so
// both have to be renamed together. A paired test runs once per data row and builds a new Fixture
// for each.
class TestPruefen : public QObject {
    Q_OBJECT
  private slots:
    void rebuildWritesOneBlockPerTeacherAndSlot();
    void rebuildAtTheEdgesOfTheDay_data();
    void rebuildAtTheEdgesOfTheDay();
    void rebuildReadsOnlyPlacedExamsOfTheYearGroup();
    void rebuildWithoutPlacedExamsOnlyDeletes();
    void failedInsertKeepsTheOldBlocks();
    void rebuildReportsClashesBeforeCommitting();
    void rebuildReportsAgainstStoredBlocks();

    void doubleBookingMessages_data();
    void doubleBookingMessages();
    void teachersCollectedOnceAndSorted();

    void incompleteBlocksDeleted_data();
    void incompleteBlocksDeleted();
    void failedDeletionDoesNotStopTheCleanUp();

    void examSpan();
    void roomCheck_data();
    void roomCheck();
    void teacherCheck_data();
    void teacherCheck();
    void checksRefuseWhenTheyCannotRead();

    void examLengths_data();
    void examLengths();

    void courseCounts_data();
    void courseCounts();
};

void TestPruefen::rebuildWritesOneBlockPerTeacherAndSlot() {
    Fixture f;
    f.block("OLD", kYear, "09.00", "R1", "P", 3);  // replaced
    // The highest number in the table belongs to another year group. The new blocks are expected
    // from 58 on, so numbering continues after the maximum of the whole table and not after that
    // of the current year group, which is 14.
    f.block("ABC", "Abi2025", "10.00", "R1", "P", 57);
    f.block("XYZ", kYear, "12.00", "", "S", 10);
    f.block("XYZ", kYear, "12.15", "V1", "v", 11);
    f.block("XYZ", kYear, "12.30", "A1", "am", 12);
    f.block("XYZ", kYear, "12.45", "S1", "as", 13);
    f.block("XYZ", kYear, "13.00", "S1", "ap", 14);
    const QString others = QStringLiteral("NOT (Jahrgang = 'Abi2026' AND Art = 'P')");
    const QString all =
        QStringLiteral("SperrNummer || LehrerKuerzel || Jahrgang || Tag || vonZeit || Raum || Art");
    // Taken before the call, so that blocks of other kinds and other year groups can be compared
    // column by column afterwards, including their numbers.
    const QStringList untouched = f.blocks(others, all);
    f.exam(1, "10.00", "R1", "ABC", "DEF", "", 2, 1);
    ScriptedDialogs dialogs;

    QVERIFY(Pruefen::LehrerPruefSperrung());

    // The exam spans 2 + 1 = 3 slots from 10.00, and two of its three roles are filled, which
    // gives 3 x 2 = 6 blocks. The order is slot by slot with the teachers inside each slot, and
    // the empty third role gives no block. The old block number 3 is gone.
    QCOMPARE(f.blocks("Jahrgang = 'Abi2026' AND Art = 'P'",
                      "SperrNummer || ' ' || LehrerKuerzel || ' ' || Tag || ' ' || vonZeit || ' ' "
                      "|| Raum || ' ' || coalesce(Jahr, 'null')"),
             QStringList({"58 ABC 12.05.2026 10.00 R1 null", "59 DEF 12.05.2026 10.00 R1 null",
                          "60 ABC 12.05.2026 10.15 R1 null", "61 DEF 12.05.2026 10.15 R1 null",
                          "62 ABC 12.05.2026 10.30 R1 null", "63 DEF 12.05.2026 10.30 R1 null"}));
    QCOMPARE(f.blocks(others, all), untouched);
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestPruefen::rebuildAtTheEdgesOfTheDay_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("vors");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("blocks");
    // With 15 minutes per slot, 17.30 is slot 38 and a span of 3 + 1 would reach slot 41. The grid
    // ends at slot 40, so the blocks stop at 18.00 and the rebuild still succeeds.
    QTest::newRow("cut at the day's end")
        << "17.30"
        << "" << 3 << 1 << QStringList{"ABC 17.30", "ABC 17.45", "ABC 18.00"};
    QTest::newRow("last slot before the end") << "17.45"
                                              << "" << 1 << 0 << QStringList{"ABC 17.45"};
    // 18.00 can be the last block of an exam that began earlier, as in the first row, but an exam
    // starting there gets no block at all. Like a time off the grid or an empty one, this is
    // passed over without failing the rebuild.
    QTest::newRow("starts at the day's end") << "18.00"
                                             << "" << 1 << 1 << QStringList{};
    QTest::newRow("off the grid") << "08.20"
                                  << "" << 1 << 1 << QStringList{};
    QTest::newRow("no time") << ""
                             << "" << 1 << 1 << QStringList{};
    // The time is brought to two-digit hours before it is looked up and stored, so 8.15 finds its
    // slot and the blocks read 08.15 and 08.30.
    QTest::newRow("typed short") << "8.15"
                                 << "" << 1 << 1 << QStringList{"ABC 08.15", "ABC 08.30"};
    QTest::newRow("no span") << "10.00"
                             << "" << 0 << 0 << QStringList{};
    // Blocks are written per role, not per person: the same teacher as Ref and Vors gets two
    // identical rows for the slot. They share a room, so they do not count as a clash.
    QTest::newRow("examiner is chair") << "10.00"
                                       << "ABC" << 1 << 0 << QStringList{"ABC 10.00", "ABC 10.00"};
}

void TestPruefen::rebuildAtTheEdgesOfTheDay() {
    QFETCH(QString, time);
    QFETCH(QString, vors);
    QFETCH(int, p);
    QFETCH(int, b);
    Fixture f;
    f.exam(1, time, "R1", "ABC", "", vors, p, b);
    ScriptedDialogs dialogs;  // a teacher in two roles of one exam is no clash
    QVERIFY(Pruefen::LehrerPruefSperrung());
    QTEST(f.dutyBlocks(), "blocks");
}

void TestPruefen::rebuildReadsOnlyPlacedExamsOfTheYearGroup() {
    // Exam 1 keeps the default GruppNr 0 and is the header of the group; exams 2 and 3 carry
    // GruppNr 1 and point to it. The other exams cover an empty day, a NULL day and another year
    // group.
    Fixture f;
    // A group exam: its header carries committee and span, its members give no blocks.
    f.exam(1, "09.00", "R1", "ABC", "", "", 2, 1, {{"PruefArt", 3}, {"PAnzSch", 2}});
    f.exam(2, "09.00", "R1", "MEM", "", "", 2, 1, {{"PruefArt", 3}, {"GruppNr", 1}});
    f.exam(3, "09.00", "R1", "MEM", "", "", 2, 1, {{"PruefArt", 3}, {"GruppNr", 1}});
    f.exam(4, "11.00", "R1", "UNP", "", "", 1, 1, {{"Tag", QString()}});
    f.exam(5, "11.00", "R1", "UNP", "", "", 1, 1, {{"Tag", QVariant()}});
    f.exam(6, "11.00", "R1", "OTH", "", "", 1, 1, {{"Jahrgang", "Abi2025"}});
    ScriptedDialogs dialogs;
    QVERIFY(Pruefen::LehrerPruefSperrung());
    QCOMPARE(f.dutyBlocks(), QStringList({"ABC 09.00", "ABC 09.15", "ABC 09.30"}));
    // dutyBlocks filters by year group and kind. Counting the whole table as well shows that no
    // block for MEM, UNP or OTH was stored under some other year group or kind.
    QCOMPARE(f.program.count("SperrungLehrer"), qint64(3));
}

void TestPruefen::rebuildWithoutPlacedExamsOnlyDeletes() {
    Fixture f;
    f.block("OLD", kYear, "09.00", "R1", "P", 1);
    f.block("OLD", kYear, "09.00", "R2", "P", 2);  // would clash, but no report runs
    f.exam(1, "09.00", "R1", "OLD", "", "", 1, 1, {{"Tag", QString()}});
    ScriptedDialogs dialogs;
    QVERIFY(Pruefen::LehrerPruefSperrung());
    QCOMPARE(f.program.count("SperrungLehrer"), qint64(0));
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestPruefen::failedInsertKeepsTheOldBlocks() {
    Fixture f;
    f.block("OLD", kYear, "09.00", "R1", "P", 1);
    f.block("OLD", kYear, "09.15", "R1", "P", 2);
    f.exam(1, "10.00", "R1", "ABC", "DEF", "", 2, 0);
    f.exam(2, "10.00", "R2", "ABC", "", "", 1, 0);  // a clash the report would name
    // The trigger stops the second DEF block of exam 1, after blocks such as ABC 10.00 and DEF
    // 10.00 have gone in. RAISE(ABORT) undoes just the failing statement and leaves the
    // transaction open, so the old blocks come back only if the rebuild itself rolls back.
    f.program.exec(
        "CREATE TRIGGER stop BEFORE INSERT ON SperrungLehrer WHEN NEW.LehrerKuerzel = "
        "'DEF' AND NEW.vonZeit = '10.15' BEGIN SELECT RAISE(ABORT, 'forced'); END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!Pruefen::LehrerPruefSperrung());
    // A single message proves that the clash report did not run after the failure, although exams
    // 1 and 2 book ABC into R1 and R2 at 10.00.
    QCOMPARE(dialogs.messages(), QStringList{"Datenbankfehler: forced"});
    QCOMPARE(f.dutyBlocks(), QStringList({"OLD 09.00", "OLD 09.15"}));
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestPruefen::rebuildReportsClashesBeforeCommitting() {
    Fixture f;
    f.exam(1, "09.00", "R1", "ABC", "", "", 1, 0);
    f.exam(2, "09.00", "R2", "ABC", "", "", 1, 0);
    f.exam(3, "09.00", "R3", "ABC", "", "", 1, 0);
    // The report has to see the newly written blocks before they are committed, so the state of
    // the transaction is recorded with each message. A clash is only reported: the rebuild returns
    // true and all three blocks stay.
    MessagesInTransaction dialogs;
    dialogs.expectMessage().expectMessage();
    QVERIFY(Pruefen::LehrerPruefSperrung());
    QCOMPARE(dialogs.messages(),
             QStringList({kClash + "ABC am 12.05.2026, 09.00 Raum R2 (P)/R1 (P)",
                          kClash + "ABC am 12.05.2026, 09.00 Raum R3 (P)/R1 (P)"}));
    QCOMPARE(dialogs.open, QList<bool>({true, true}));
    QCOMPARE(f.dutyBlocks(), QStringList({"ABC 09.00", "ABC 09.00", "ABC 09.00"}));
}

void TestPruefen::rebuildReportsAgainstStoredBlocks() {
    Fixture f;
    // Stored before the new duties: a user block of the year group, and an exam duty of
    // another year group at the same time.
    f.block("ABC", kYear, "09.00", "", "S", 1);
    f.block("ABC", "Abi2025", "09.00", "R9", "P", 2);
    f.block("ABC", kYear, "09.15", "", "S", 3);
    // The new duty is stored behind the blocks above, so the user block without a room comes first
    // at 09.00. R9 and R1 are each reported against it, but not against each other, and the empty
    // room leaves "/ (S)" in the text. The block at 09.15 stands alone and is not reported.
    f.exam(1, "09.00", "R1", "ABC", "", "", 1, 0);
    ScriptedDialogs dialogs;
    dialogs.expectMessage().expectMessage();
    QVERIFY(Pruefen::LehrerPruefSperrung());
    QCOMPARE(dialogs.messages(),
             QStringList({kClash + "ABC am 12.05.2026, 09.00 Raum R9 (P)/ (S)",
                          kClash + "ABC am 12.05.2026, 09.00 Raum R1 (P)/ (S)"}));
}

void TestPruefen::doubleBookingMessages_data() {
    // Blocks in stored order: teacher|year group|time|room|kind (day 12.05.2026); the
    // year group's exams name ABC and DEF.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("messages");
    const QString y = kYear;
    QTest::newRow("two rooms") << QStringList{"ABC|" + y + "|09.00|R1|P",
                                              "ABC|" + y + "|09.00|R2|P"}
                               << QStringList{"ABC am 12.05.2026, 09.00 Raum R2 (P)/R1 (P)"};
    // Every further room is compared with the first stored block of that time, so three rooms give
    // two messages and the pair R3/R2 is not named.
    QTest::newRow("three rooms, each against the first")
        << QStringList{"ABC|" + y + "|09.00|R1|P", "ABC|" + y + "|09.00|R2|P",
                       "ABC|" + y + "|09.00|R3|P"}
        << QStringList{"ABC am 12.05.2026, 09.00 Raum R2 (P)/R1 (P)",
                       "ABC am 12.05.2026, 09.00 Raum R3 (P)/R1 (P)"};
    QTest::newRow("user block without room")
        << QStringList{"ABC|" + y + "|09.00|R1|P", "ABC|" + y + "|09.00||S"}
        << QStringList{"ABC am 12.05.2026, 09.00 Raum  (S)/R1 (P)"};
    QTest::newRow("supervision blocks")
        << QStringList{"ABC|" + y + "|09.00|V1|v", "ABC|" + y + "|09.00|A1|am"}
        << QStringList{"ABC am 12.05.2026, 09.00 Raum A1 (am)/V1 (v)"};
    // Room names are compared without regard to letter case, so R1 and r1 are one room and two
    // blocks there do not clash.
    QTest::newRow("same room") << QStringList{"ABC|" + y + "|09.00|R1|P",
                                              "ABC|" + y + "|09.00|r1|P"}
                               << QStringList{};
    QTest::newRow("other times") << QStringList{"ABC|" + y + "|09.00|R1|P",
                                                "ABC|" + y + "|09.15|R2|P"}
                                 << QStringList{};
    QTest::newRow("other year group alone")
        << QStringList{"ABC|" + y + "|09.00|R1|P", "ABC|Abi2025|09.00|R2|P"} << QStringList{};
    // One block of the year group and one of another give no message, as the row before shows.
    // Once the year group has two blocks in different rooms at that time, the other year group's
    // block is listed too.
    QTest::newRow("other year group against a clash")
        << QStringList{"ABC|" + y + "|09.00|R1|P", "ABC|" + y + "|09.00|R2|P",
                       "ABC|Abi2025|09.00|R3|P"}
        << QStringList{"ABC am 12.05.2026, 09.00 Raum R2 (P)/R1 (P)",
                       "ABC am 12.05.2026, 09.00 Raum R3 (P)/R1 (P)"};
    // The stored order matters here: a block of kind as that comes first serves as the block
    // others are compared with, whereas in the next row a block of kind ap that follows the exam
    // duty is not reported against it.
    QTest::newRow("written supervision stored first")
        << QStringList{"ABC|" + y + "|09.00|S9|as", "ABC|" + y + "|09.00|R1|P"}
        << QStringList{"ABC am 12.05.2026, 09.00 Raum R1 (P)/S9 (as)"};
    QTest::newRow("written supervision stored later")
        << QStringList{"ABC|" + y + "|09.00|R1|P", "ABC|" + y + "|09.00|S9|ap"} << QStringList{};
    QTest::newRow("teacher of no exam")
        << QStringList{"XYZ|" + y + "|09.00|R1|P", "XYZ|" + y + "|09.00|R2|P"} << QStringList{};
    // Unlike room names, teacher codes are matched exactly: the exams name ABC, so blocks of abc
    // are not looked at.
    QTest::newRow("code in other letter case")
        << QStringList{"abc|" + y + "|09.00|R1|P", "abc|" + y + "|09.00|R2|P"} << QStringList{};
    // Messages follow the sorted list of teachers and not the order of the blocks, so ABC at 10.00
    // comes before DEF at 09.00, which was stored first.
    QTest::newRow("teachers in order")
        << QStringList{"DEF|" + y + "|09.00|R1|P", "DEF|" + y + "|09.00|R2|P",
                       "ABC|" + y + "|10.00|R1|P", "ABC|" + y + "|10.00|R2|P"}
        << QStringList{"ABC am 12.05.2026, 10.00 Raum R2 (P)/R1 (P)",
                       "DEF am 12.05.2026, 09.00 Raum R2 (P)/R1 (P)"};
}

void TestPruefen::doubleBookingMessages() {
    QFETCH(QStringList, stored);
    QFETCH(QStringList, messages);
    Fixture f;
    // This exam has no day and serves only to name ABC and DEF. The teachers to examine come from
    // the year group's exams whether or not these are placed, which is why blocks of XYZ are
    // ignored.
    f.exam(1, "", "", "ABC", "DEF", "", 1, 1, {{"Tag", QString()}});
    for (const QString& s : stored) {
        // split keeps empty parts, so a text with "||" still yields five fields and stores an
        // empty room. The blocks get no number, which leaves insertion order as the stored order.
        const QStringList p = s.split('|');
        f.block(p[0], p[1], p[2], p[3], p[4]);
    }
    ScriptedDialogs dialogs;
    // The number of messages varies from row to row, so they are let through here and compared as
    // a whole list below, order included.
    dialogs.allowMessages();
    Pruefen::PruefeUeberschneidungen();
    for (QString& m : messages) m.prepend(kClash);
    QCOMPARE(dialogs.messages(), messages);
}

void TestPruefen::teachersCollectedOnceAndSorted() {
    Fixture f;
    f.exam(1, "", "", "ghi", "DEF", "", 1, 1, {{"Vors", QVariant()}});
    f.exam(2, "", "", "abc", "", "GHI", 1, 1);
    f.exam(3, "", "", "ZZZ", "", "", 1, 1, {{"Jahrgang", "Abi2025"}});
    QStringList list;
    qint64 count = -1;
    QVERIFY(Pruefen::LehrerSammeln(list, count));
    QCOMPARE(count, qint64(3));
    // ghi and GHI are one teacher, listed once, and sorting ignores letter case. The empty Korref
    // and the NULL and empty Vors values collapse into one empty entry at the front, so the list
    // has four entries while count is 3. ZZZ belongs to another year group and is left out.
    QCOMPARE(list, QStringList({"", "abc", "DEF", "ghi"}));
}

void TestPruefen::incompleteBlocksDeleted_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("deleted");
    // What makes a block incomplete depends on its kind. An exam duty needs a day and a time but
    // no room, so P-complete stays with its room empty. P-no-day belongs to Abi2025 and is deleted
    // too: the clean-up is not limited to the current year group.
    QTest::newRow("exam duty") << "P" << QStringList{"P-no-time", "P-no-day", "P-null-day"};
    QTest::newRow("user block") << "S" << QStringList{"S-no-time"};
    // For this kind the room counts: v-no-time has a room but no time and stays, whereas
    // v-day-only lacks both and goes.
    QTest::newRow("preparation room") << "v" << QStringList{"v-day-only"};
    QTest::newRow("oral area") << "am" << QStringList{"am-time-only"};
    QTest::newRow("written room") << "ap" << QStringList{"ap-room-only"};
    QTest::newRow("written area") << "as" << QStringList{};
    // The kind is compared with regard to letter case, so p selects none of the P blocks. An
    // unknown kind deletes nothing either, even where a matching block such as X-empty has no day,
    // time or room.
    QTest::newRow("kind matched exactly") << "p" << QStringList{};
    QTest::newRow("unknown kind") << "X" << QStringList{};
}

void TestPruefen::incompleteBlocksDeleted() {
    QFETCH(QString, kind);
    QFETCH(QStringList, deleted);
    Fixture f;
    // Teacher codes name the cases; numbers 0 and NULL must not take other rows along.
    f.block("P-complete", kYear, "09.00", "", "P", 0);
    f.block("P-no-time", kYear, "", "R1", "P", 2);
    f.block("P-no-day", "Abi2025", "09.00", "R1", "P", 3, "");
    f.block("P-null-day", kYear, "09.00", "R1", "P", QVariant(), QString());
    // Sets a real SQL NULL, whatever the insert stored for a null QString, so that a NULL day is
    // tested beside the empty one of P-no-day.
    f.program.exec("UPDATE SperrungLehrer SET Tag = NULL WHERE LehrerKuerzel = 'P-null-day'");
    f.block("S-no-time", kYear, "", "", "S", 5);
    f.block("v-no-time", kYear, "", "V1", "v", 6);
    f.block("v-day-only", kYear, "", "", "v", 7);
    f.block("am-time-only", kYear, "09.00", "", "am", 8, "");
    f.block("ap-room-only", kYear, "", "S1", "ap", 9, "");
    f.block("as-complete", kYear, "09.00", "S1", "as", 10);
    f.block("X-empty", kYear, "", "", "X", 11, "");
    const QStringList before = f.blocks("1", "LehrerKuerzel");
    ScriptedDialogs dialogs;
    QVERIFY(Pruefen::PruefeLehrerSperrung(kind));
    QStringList expected = before;
    for (const QString& d : deleted) expected.removeOne(d);
    QCOMPARE(f.blocks("1", "LehrerKuerzel"), expected);
}

void TestPruefen::failedDeletionDoesNotStopTheCleanUp() {
    Fixture f;
    f.block("FIRST", kYear, "", "R1", "P", 1);
    f.block("SECOND", kYear, "", "R1", "P", 2);
    f.program.exec(
        "CREATE TRIGGER stop BEFORE DELETE ON SperrungLehrer WHEN OLD.LehrerKuerzel = "
        "'FIRST' BEGIN SELECT RAISE(ABORT, 'forced'); END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    // One refused deletion makes the result false but does not undo or prevent the others: SECOND
    // is still deleted and FIRST remains. The rebuild behaves differently and keeps all or
    // nothing.
    QVERIFY(!Pruefen::PruefeLehrerSperrung("P"));
    QCOMPARE(f.blocks("1", "LehrerKuerzel"), QStringList{"FIRST"});
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestPruefen::examSpan() {
    Fixture f;
    f.exam(7, "10.00", "R1", "ABC", "", "", 2, 1, {{"Jahrgang", "Abi2025"}});
    // The span is PLaenge plus BLaenge, here 2 + 1 = 3, and the exam is found by number although
    // it belongs to another year group. An unknown number gives 0, while a failed read gives
    // nullopt and a message, so callers can tell the two apart.
    QCOMPARE(Pruefen::LaengePrf(7), std::optional<qint64>(3));
    QCOMPARE(Pruefen::LaengePrf(8), std::optional<qint64>(0));
    f.program.exec("ALTER TABLE Pruefungen RENAME TO Weg");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'Pruefungen'.");
    QCOMPARE(Pruefen::LaengePrf(7), std::nullopt);
}

void TestPruefen::roomCheck_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("span");
    QTest::addColumn<QString>("refusal");  // empty: the room may take the exam
    const QString d = kDay;
    QTest::newRow("free") << "R2" << d << "10.00" << qint64(3) << "";
    QTest::newRow("unknown day") << "R2"
                                 << "14.05.2026"
                                 << "10.00" << qint64(1)
                                 << "Das Datum 14.05.2026 nicht vorgesehen.";
    QTest::newRow("unknown room") << "R7" << d << "10.00" << qint64(1)
                                  << "Der Raum R7 ist unbekannt.";
    QTest::newRow("time off the grid")
        << "R2" << d << "08.20" << qint64(1) << "Die Prüfungszeit 08.20 ist nicht vorgesehen.";
    // An exam may occupy the final grid point: 17.15 is slot 37, and four slots reach 37 + 3 = 40,
    // which is 18.00. Starting one slot later would need slot 41 and is refused.
    QTest::newRow("fits up to the day's end") << "R2" << d << "17.15" << qint64(4) << "";
    QTest::newRow("past the day's end")
        << "R2" << d << "17.30" << qint64(4) << "Die Tagesprüfungszeit wird überschritten.";
    const QString busy = QStringLiteral("Der Prüfungsraum R1 ist nicht frei.");
    QTest::newRow("same start") << "R1" << d << "10.00" << qint64(1) << busy;
    QTest::newRow("exam still running") << "R1" << d << "10.30" << qint64(1) << busy;
    // Both ends are checked slot by slot. Three slots from 09.30 cover 09.30, 09.45 and 10.00 and
    // meet the exam; with two slots the last is 09.45 and the room is free. The exam's own last
    // slot is 10.30, so 10.45 is free again.
    QTest::newRow("runs into the exam") << "R1" << d << "09.30" << qint64(3) << busy;
    QTest::newRow("ends before the exam") << "R1" << d << "09.30" << qint64(2) << "";
    QTest::newRow("starts after the exam") << "R1" << d << "10.45" << qint64(2) << "";
    QTest::newRow("other day") << "R1"
                               << "13.05.2026"
                               << "10.00" << qint64(1) << "";
    // A span of 0 covers no slot, so there is nothing to collide with, even at the start of the
    // exam in R1.
    QTest::newRow("no span") << "R1" << d << "10.00" << qint64(0) << "";
}

void TestPruefen::roomCheck() {
    QFETCH(QString, room);
    QFETCH(QString, day);
    QFETCH(QString, time);
    QFETCH(qint64, span);
    QFETCH(QString, refusal);
    Fixture f;
    f.exam(1, "10.00", "R1", "ABC", "", "", 2, 1);  // 10.00 .. 10.30
    // Occupies R2 at 10.00 for another year group. The row "free" expects R2 to be available at
    // that time, so the room check considers exams of the current year group only.
    f.exam(2, "10.00", "R2", "ABC", "", "", 2, 1, {{"Jahrgang", "Abi2025"}});
    ScriptedDialogs dialogs;  // a check shows nothing itself
    QCOMPARE(Pruefen::PruefeRaum(room, day, time, span).value_or(QString()), refusal);
}

void TestPruefen::teacherCheck_data() {
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("span");
    QTest::addColumn<QString>("refusal");
    const QString d = kDay;
    QTest::newRow("unknown day") << "ABC"
                                 << "14.05.2026"
                                 << "10.00" << qint64(1)
                                 << "Datum 14.05.2026 ist nicht vorgesehen.";
    QTest::newRow("time off the grid")
        << "ABC" << d << "08.20" << qint64(1) << "Zeit 08.20 nicht vorgesehen.";
    QTest::newRow("past the day's end")
        << "ABC" << d << "17.30" << qint64(4) << "Die Tagesprüfungszeit wird überschritten.";
    QTest::newRow("ends before the block") << "ABC" << d << "10.30" << qint64(2) << "";
    // The slots are 10.30, 10.45 and 11.00, and the last one meets the block of ABC. With a span
    // of 2 the exam ends in slot 10.45 and passes.
    QTest::newRow("covers the block")
        << "ABC" << d << "10.30" << qint64(3) << "ABC ist nicht verfügbar.";
    QTest::newRow("starts after the block") << "ABC" << d << "11.15" << qint64(2) << "";
    QTest::newRow("other year group's block") << "ABC" << d << "09.00" << qint64(1) << "";
    QTest::newRow("exam duty") << "DEF" << d << "12.00" << qint64(1) << "DEF ist nicht verfügbar.";
    QTest::newRow("other day") << "DEF"
                               << "13.05.2026"
                               << "12.00" << qint64(1) << "";
    // An empty code is looked up like any other and matches only the block stored with an empty
    // code at 14.00, so the text starts with a space. Blocks of named teachers, such as ABC at
    // 11.00, do not affect it.
    QTest::newRow("empty code") << "" << d << "14.00" << qint64(1) << " ist nicht verfügbar.";
    QTest::newRow("empty code, others' block") << "" << d << "11.00" << qint64(1) << "";
    QTest::newRow("no span") << "ABC" << d << "11.00" << qint64(0) << "";
}

void TestPruefen::teacherCheck() {
    QFETCH(QString, teacher);
    QFETCH(QString, day);
    QFETCH(QString, time);
    QFETCH(qint64, span);
    QFETCH(QString, refusal);
    Fixture f;
    // The blocks cover three kinds, v, P and S, and those of the current year group make the
    // teacher unavailable whatever the kind. The Abi2025 block at 09.00 does not count.
    f.block("ABC", kYear, "11.00", "V1", "v");
    f.block("ABC", "Abi2025", "09.00", "R1", "P");
    f.block("DEF", kYear, "12.00", "R1", "P");
    f.block("", kYear, "14.00", "", "S");
    ScriptedDialogs dialogs;
    QCOMPARE(Pruefen::PruefeLehrer(teacher, day, time, span).value_or(QString()), refusal);
}

void TestPruefen::checksRefuseWhenTheyCannotRead() {
    Fixture f;
    f.program.exec("DROP TABLE Pruefungen");
    f.program.exec("DROP TABLE SperrungLehrer");
    ScriptedDialogs dialogs;
    // A read that fails is no free room and no free teacher, and says that it could not read.
    const Pruefen::Refusal room = Pruefen::PruefeRaum("R1", kDay, "10.00", 1);
    QCOMPARE(room, Pruefen::Refusal::unreadBecause("Es fehlt die Tabelle 'Pruefungen'."));
    QCOMPARE(*room, "Datenbankfehler: Es fehlt die Tabelle 'Pruefungen'.");
    QVERIFY(room.unread());
    const Pruefen::Refusal teacher = Pruefen::PruefeLehrer("ABC", kDay, "10.00", 1);
    QCOMPARE(teacher, Pruefen::Refusal::unreadBecause("Es fehlt die Tabelle 'SperrungLehrer'."));
    // The day is not one of the exam days, so this is an ordinary refusal and not an unread one,
    // even though the table of blocks is gone.
    QVERIFY(!Pruefen::PruefeLehrer("ABC", "14.05.2026", "10.00", 1).unread());
    // The checks show nothing themselves.
    QVERIFY(dialogs.messages().isEmpty());
}

void TestPruefen::examLengths_data() {
    // Records: "kind P B n"; deliberation times for 1 .. 5 examinees.
    QTest::addColumn<bool>("lowerSecondary");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<qint64>>("berat");
    QTest::addColumn<int>("beratPP");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<bool>("passes");
    const QList<qint64> ones{1, 1, 1, 1, 1};
    const QList<qint64> twos{2, 2, 2, 2, 2};
    QTest::newRow("no records") << false << 15 << 1 << ones << 1 << QStringList{} << false;
    QTest::newRow("single") << false << 15 << 1 << ones << 1 << QStringList{"1 1 1 1"} << true;
    // The stored deliberation of 0 equals the configured value for one examinee and is still
    // rejected: a match is not enough, the time must also not be 0.
    QTest::newRow("single without deliberation")
        << false << 15 << 1 << QList<qint64>{0, 1, 1, 1, 1} << 1 << QStringList{"1 1 0 1"} << false;
    // Kind 2 takes its deliberation from beratPP, here 2, and not from the list by number of
    // examinees. The next row stores 1, which would fit the list, and fails.
    QTest::newRow("presentation") << false << 15 << 1 << ones << 2 << QStringList{"2 1 2 1"}
                                  << true;
    QTest::newRow("presentation, other deliberation")
        << false << 15 << 1 << ones << 2 << QStringList{"2 1 1 1"} << false;
    // Five examinees of 3 slots each make 15 slots, or 75 minutes on the 5-minute grid. The limit
    // of an hour is 60 / 5 = 12 slots, so 12 passes here and the full 15 fails in the next row. On
    // the 15-minute grid the same 75 minutes are 5 slots and are accepted.
    QTest::newRow("lower-secondary group capped at an hour")
        << true << 5 << 3 << twos << 1 << QStringList{"3 12 2 5"} << true;
    QTest::newRow("lower-secondary group uncapped")
        << true << 5 << 3 << twos << 1 << QStringList{"3 15 2 5"} << false;
    QTest::newRow("lower-secondary group on the 15-minute grid")
        << true << 15 << 1 << twos << 1 << QStringList{"3 5 2 5"} << true;
    QTest::newRow("upper-school group never capped")
        << false << 5 << 3 << twos << 1 << QStringList{"3 9 2 3"} << true;
    // Kind 4 is skipped, so values that match no setting do no harm. The record still counts as
    // present; without records the answer is No.
    QTest::newRow("sequence not examined")
        << false << 15 << 1 << ones << 1 << QStringList{"4 99 99 2"} << true;
    // The lengths would fit, 6 x 1 slots and a deliberation of 1, but deliberation times exist for
    // 1 to 5 examinees only. A group of 0 falls outside that range in the same way.
    QTest::newRow("group of six") << false << 15 << 1 << ones << 1 << QStringList{"3 6 1 6"}
                                  << false;
    QTest::newRow("group of none")
        << false << 15 << 1 << ones << 1 << QStringList{"3 0 1 0"} << false;
    QTest::newRow("one record off")
        << false << 15 << 1 << ones << 1 << QStringList{"1 1 1 1", "1 2 1 1", "1 1 1 1"} << false;
}

void TestPruefen::examLengths() {
    QFETCH(bool, lowerSecondary);
    QFETCH(int, grid);
    QFETCH(int, length);
    QFETCH(QList<qint64>, berat);
    QFETCH(int, beratPP);
    QFETCH(QStringList, records);
    Fixture f;
    // The settings are assigned after the Fixture has made its year group with the 15-minute grid
    // current, so the values of the data row are the ones in force during the check.
    g.SEKIOk = lowerSecondary;
    g.Raster = grid;
    g.mLaenge = length;
    // g.berat is indexed by the number of examinees from 1, the list from 0: berat[0] goes to
    // g.berat[1], the time for one examinee.
    for (int n = 1; n <= 5; ++n) g.berat[n] = berat[n - 1];
    g.BeratPP = beratPP;
    qint64 number = 0;
    for (const QString& r : records) {
        const QStringList v = r.split(' ');
        f.exam(++number, "", "", "", "", "", v[1].toInt(), v[2].toInt(),
               {{"PruefArt", v[0].toInt()}, {"PAnzSch", v[3].toInt()}});
    }
    // Lengths of 7 and 7 match none of the data rows, so a check that also read other year groups
    // would fail the rows that should pass. It also means the table is not empty in the row
    // without records.
    f.exam(++number, "", "", "", "", "", 7, 7,
           {{"Jahrgang", "Abi2025"}});  // not of this year group
    QFETCH(bool, passes);
    QVERIFY(Pruefen::PruefePruefungsDaten() == (passes ? db::Answer::Yes : db::Answer::No));
}

void TestPruefen::courseCounts_data() {
    QTest::addColumn<bool>("atChoice");  // the start window's twin of the recount
    QTest::addColumn<QList<qint64>>("stored");
    QTest::addColumn<qint64>("refused");  // the course whose update fails, after course 1's
    QTest::addColumn<QList<qint64>>("counts");
    const QList<qint64> stored{0, 9, 7, 4, 3};
    // Position k - 1 belongs to course k. Only courses 1 and 2 change, from 0 to 5 and from 9 to
    // 1; the other three keep their stored values 7, 4 and 3.
    const QList<qint64> counted{5, 1, 7, 4, 3};
    for (const bool atChoice : {false, true}) {
        const QString when = atChoice ? "at a choice" : "after saving";
        QTest::newRow(qPrintable(when)) << atChoice << stored << qint64(0) << counted;
        // Course 1 is updated before course 2 fails. Expecting the stored list unchanged, with 0
        // for course 1, proves that the first update is rolled back too.
        QTest::newRow(qPrintable(when + ", error keeps every count"))
            << atChoice << stored << qint64(2) << stored;
        // Only the counts that changed are written: course 1's update would fail.
        QTest::newRow(qPrintable(when + ", a right count is not written"))
            << atChoice << QList<qint64>{5, 9, 7, 4, 3} << qint64(1) << counted;
    }
}

void TestPruefen::courseCounts() {
    QFETCH(bool, atChoice);
    QFETCH(QList<qint64>, stored);
    QFETCH(qint64, refused);
    QFETCH(QList<qint64>, counts);
    Fixture f;
    // Course 3 is only an oral subject's course, course 4 has lost its students, and course 5
    // belongs to another year group.
    for (qint64 k = 1; k <= 5; ++k)
        f.program.insert("Kurse", {{"Jahrgang", k == 5 ? "Abi2025" : kYear},
                                   {"KursNummer", k},
                                   {"KursSchZ", stored[k - 1]}});
    // Passing {} for a course leaves an invalid QVariant, meaning no course in that position.
    auto student = [&](const QString& year, QVariant k1, QVariant k2, QVariant k3, QVariant k4) {
        f.program.insert("Schueler", {{"Jahrgang", year},
                                      {"KursNummer1", k1},
                                      {"KursNummer2", k2},
                                      {"KursNummer3", k3},
                                      {"KursNummer4", k4}});
    };
    // Course 1 gets 3 students through KursNummer1 and 2 through KursNummer3, so the recount must
    // add up several columns to reach 5. The Abi2025 student further down also has course 1 and
    // must not make it 6.
    for (int i = 0; i < 3; ++i) student(kYear, 1, {}, {}, {});
    for (int i = 0; i < 2; ++i) student(kYear, {}, {}, 1, {});
    // Counts as one student although course 2 appears in two columns. Course 3 stands only in
    // KursNummer4, which the recount leaves out, so its stored 7 remains.
    student(kYear, 2, 2, {}, 3);  // one student, course 2 twice
    student("Abi2025", 1, 5, 5, {});
    // The trigger fires on any update of that course, even one that writes the same value. With
    // course 1 already at 5, success therefore shows that no update was issued for it.
    if (refused != 0)
        f.program.exec(QString("CREATE TRIGGER stop BEFORE UPDATE ON Kurse WHEN NEW.KursNummer = "
                               "%1 BEGIN SELECT RAISE(ABORT, 'forced'); END")
                           .arg(refused));
    // A row is a failure case when it does not end in the recounted values. The list repeats
    // counted from the data function, so the two must be changed together. A refused course alone
    // is no sign of failure, as the third kind of row shows.
    const bool failing = counts != QList<qint64>{5, 1, 7, 4, 3};
    ScriptedDialogs dialogs;  // one message, not one per course
    if (failing) dialogs.expectMessage("Datenbankfehler: forced");
    // Both functions are held to the same contract: true on success, false on a database error, no
    // change of counts after an error and no transaction left open.
    QCOMPARE(atChoice ? globalsModule::SchZahlKursS() : Pruefen::KursSchZahlS(), !failing);
    QList<qint64> now;
    db::Query q = g.PruefungDB.select("SELECT KursSchZ FROM Kurse ORDER BY KursNummer");
    while (q.next()) now << q.integer(0);
    QCOMPARE(now, counts);
    QVERIFY(!g.PruefungDB.inTransaction());
}

// Runs the tests without a GUI application object. The moc output is included below because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestPruefen)
#include "tst_pruefen.moc"
