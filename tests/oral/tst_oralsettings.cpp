// The oral time settings: checking and storing them, the shared values and day grid that
// follow the stored row, the length rule of the exam records and the push into them.

#include "oral/OralSettings.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"

#include <QTest>

using globalsModule::g;

namespace {

// Expected once for every deliberation field that lies under the 30-minute minimum of lower
// secondary on grid 15, so the same text can come several times in one save.
const QString kBelow15 =
    QStringLiteral("Die Beratungszeiten sind bei einem 15-Minuten-Raster nicht darstellbar.");

// Joins the stored time columns with "|" in the same order as shared(), so the two texts can be
// read side by side. Without a row the result is an empty text.
QString row(const QString& jhrg) {
    return rowTexts(
               "SELECT mBeginn, mEnde, Raster, mLaenge, Berat1, Berat2, Berat3, Berat4, Berat5, "
               "BeratPP FROM Jahrgaenge WHERE Jahrgang = ?",
               {jhrg})
        .value(0);
}

// The values in memory, where lengths count grid units and not minutes: 30 minutes on grid 15
// appear as 2. The loop starts at 1 because berat is indexed by the number of examinees.
QString shared() {
    QStringList cells{g.mBeginn, g.mEnde, QString::number(g.Raster), QString::number(g.mLaenge)};
    for (int n = 1; n <= 5; ++n) cells << QString::number(g.berat[n]);
    cells << QString::number(g.BeratPP);
    return cells.join('|');
}

// Builds the input as the window would pass it, all texts except the grid. The deliberation list
// holds one to five examinees and then the presentation exam; a shorter list leaves the remaining
// fields empty.
oral::TimeFields fields(qint64 grid, const QString& start, const QString& end,
                        const QString& length, const QStringList& deliberation) {
    oral::TimeFields f;
    f.start = start;
    f.end = end;
    f.grid = grid;
    f.length = length;
    for (int i = 0; i < 6; ++i) f.deliberation[i] = deliberation.value(i);
    return f;
}

// A current year group of the kind: grid 15 from 08.00 to 18.00, 30 minutes per examinee,
// deliberation 15/15/30/30/45 and 15 after a presentation exam.
void currentYearGroup(ExamFixture& f, const QString& kind) {
    // The lengths are written before the year group is made current, so that the shared values
    // start out equal to the row. failedSaveKeepsRowAndMemory depends on that.
    f.yearGroup("Jg25", kind).lengths(30, {15, 15, 30, 30, 45}, 15);
    f.makeCurrent();
}

}  // namespace

// Every test builds its own TestProgram, but the code under test reads and writes the shared
// values in g. A test therefore sets up the year group or the values it needs before it calls into
// oral.
class TestOralSettings : public QObject {
    Q_OBJECT
  private slots:
    void storesTimes_data();
    void storesTimes();
    void storesNothingWithoutYearGroupOrRow();
    void failedSaveKeepsRowAndMemory();
    void lengthRule_data();
    void lengthRule();
    void pushRewritesEveryRecordOfTheYearGroup();
    void failedPushChangesNoRecord();
};

// clang-format off
void TestOralSettings::storesTimes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("grid");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QStringList>("deliberation");
    QTest::addColumn<QStringList>("messages");
    // Tells whether all entries passed the checks. It does not tell whether the row was written:
    // the rows with false here still expect a stored row.
    QTest::addColumn<bool>("ok");
    // The deliberation fields as the save hands them back, including any value it raised to the
    // minimum.
    QTest::addColumn<QStringList>("fieldsAfter");
    QTest::addColumn<QString>("stored");       // mBeginn|mEnde|Raster|mLaenge|Berat1..5|BeratPP
    QTest::addColumn<QString>("memory");       // the same in memory, lengths in grid units
    QTest::addColumn<QStringList>("dayGrid");  // first, last and the number of slots

    // Single, two, three, four, five examinees, then the presentation exam; all are multiples of
    // 15 and equal what the fixture stores.
    const QStringList usual{"15", "15", "30", "30", "45", "15"};
    // Builds the message for one group size, for example "Vierer" for four. The single exam has a
    // different wording and is written out in its own row.
    const auto offGrid = [](const char* size) {
        return QStringLiteral("Die Beratungszeit für %1prüfung ist ungültig. Das Raster wurde nicht beachtet.").arg(QString::fromUtf8(size));
    };
    //                   kind      grid         start    end      length  deliberation fields
    //                   messages                                  ok     fields afterwards
    //                   stored row                                shared values                     day grid
    QTest::newRow("empty start and end, grid 15")
        << "Abi"  << qint64(15) << ""      << ""      << "30"  << usual
        << QStringList()                                        << true  << usual
        << "08.00|18.00|15|30|15|15|30|30|45|15" << "08.00|18.00|15|2|1|1|2|2|3|1" << QStringList{"08.00", "18.00", "41"};
    // 08.00 to 16.30 is 510 minutes, 34 steps of 15. Both ends count as slots, which makes 35.
    QTest::newRow("end on the grid")
        << "Abi"  << qint64(15) << "08.00" << "16.30" << "30"  << usual
        << QStringList()                                        << true  << usual
        << "08.00|16.30|15|30|15|15|30|30|45|15" << "08.00|16.30|15|2|1|1|2|2|3|1" << QStringList{"08.00", "16.30", "35"};
    // 640 minutes hold 42 full steps, so the last slot is 18.30 and there are 43 of them. The
    // typed end of 18.40 is stored unchanged.
    QTest::newRow("end off the grid")
        << "Abi"  << qint64(15) << "08.00" << "18.40" << "30"  << usual
        << QStringList()                                        << true  << usual
        << "08.00|18.40|15|30|15|15|30|30|45|15" << "08.00|18.40|15|2|1|1|2|2|3|1" << QStringList{"08.00", "18.30", "43"};
    // Start and end together form one slot, so a day without any length is still not empty.
    QTest::newRow("end equal to start")
        << "Abi"  << qint64(15) << "09.00" << "09.00" << "30"  << usual
        << QStringList()                                        << true  << usual
        << "09.00|09.00|15|30|15|15|30|30|45|15" << "09.00|09.00|15|2|1|1|2|2|3|1" << QStringList{"09.00", "09.00", "1"};
    // Accepted and stored without a message, but the list of slots is empty and mZeitenAnz becomes
    // -1.
    QTest::newRow("end before start: no slot")
        << "Abi"  << qint64(15) << "10.00" << "09.00" << "30"  << usual
        << QStringList()                                        << true  << usual
        << "10.00|09.00|15|30|15|15|30|30|45|15" << "10.00|09.00|15|2|1|1|2|2|3|1" << QStringList{"", "", "0"};
    // Two kinds of rounding in one row. The exam time is cut from 25 to 20 minutes without a
    // message and stored as 20. The single deliberation is reported yet stored as 25, and only its
    // value in memory drops to 2 units. The empty fields for four and five become 0.
    QTest::newRow("grid 10, single deliberation 25, exam time 25 cut to 20")
        << "PrL"  << qint64(10) << "08.00" << "18.00" << "25"  << QStringList{"25", "20", "20", "", "", "10"}
        << QStringList{"Beratungszeit für Einzelprüfung ist ungültig. Das Raster wurde nicht beachtet."}
                                                                << false << QStringList{"25", "20", "20", "", "", "10"}
        << "08.00|18.00|10|20|25|20|20|0|0|10"   << "08.00|18.00|10|2|2|2|2|0|0|1" << QStringList{"08.00", "18.00", "61"};
    // The minimum is two grid units, not a fixed time: on grid 5 that is 10 minutes, which the
    // typed value just reaches. 08.00 to 12.00 gives 240 / 5 + 1 = 49 slots.
    QTest::newRow("grid 5, Abitur minimum of 10 minutes passes")
        << "Abi"  << qint64(5)  << "08.00" << "12.00" << "10"  << QStringList{"5", "10", "15", "20", "25", "5"}
        << QStringList()                                        << true  << QStringList{"5", "10", "15", "20", "25", "5"}
        << "08.00|12.00|5|10|5|10|15|20|25|5"    << "08.00|12.00|5|2|1|2|3|4|5|1"  << QStringList{"08.00", "12.00", "49"};
    // 20 minutes are less than two units of 15, so the 30 already stored stays. The other values
    // are written all the same.
    QTest::newRow("Abitur exam time under two units keeps the stored one")
        << "Abi"  << qint64(15) << "08.00" << "18.00" << "20"  << usual
        << QStringList{"Die Prüfungsdauer ist nicht korrekt!"}  << false << usual
        << "08.00|18.00|15|30|15|15|30|30|45|15" << "08.00|18.00|15|2|1|1|2|2|3|1" << QStringList{"08.00", "18.00", "41"};
    // The fields with 20, 10 and nothing are each raised to 30 with a message of their own. 40 is
    // above the minimum but off the grid, so it is reported, stored as 40 and held as 2 units. An
    // exam time of one unit passes here, unlike in the Abitur row above, and the presentation
    // field keeps its 15.
    QTest::newRow("lower secondary on grid 15: the minimum of 30, then the grid")
        << "SEKI" << qint64(15) << "08.00" << "18.00" << "15"  << QStringList{"20", "30", "10", "40", "", "15"}
        << QStringList{kBelow15, kBelow15, kBelow15, offGrid("Vierer")}
                                                                << false << QStringList{"30", "30", "30", "40", "30", "15"}
        << "08.00|18.00|15|15|30|30|30|40|30|15" << "08.00|18.00|15|1|2|2|2|2|2|1" << QStringList{"08.00", "18.00", "41"};
    // The two values of 20 are reported but neither corrected nor dropped; in memory each becomes
    // 20 / 15, cut to 1 unit.
    QTest::newRow("hidden fields off the new grid are checked all the same")
        << "Abi"  << qint64(15) << "08.00" << "18.00" << "30"  << QStringList{"15", "15", "30", "20", "20", "15"}
        << QStringList{offGrid("Vierer"), offGrid("Fünfer")}    << false << QStringList{"15", "15", "30", "20", "20", "15"}
        << "08.00|18.00|15|30|15|15|30|20|20|15" << "08.00|18.00|15|2|1|1|2|1|1|1" << QStringList{"08.00", "18.00", "41"};
    // An empty exam time counts as 0 for this kind and brings no message, although the Abitur row
    // with 20 minutes is turned down.
    QTest::newRow("presentation year group without exam time stores 0")
        << "PrL"  << qint64(15) << "08.00" << "18.00" << ""    << usual
        << QStringList()                                        << true  << usual
        << "08.00|18.00|15|0|15|15|30|30|45|15"  << "08.00|18.00|15|0|1|1|2|2|3|1" << QStringList{"08.00", "18.00", "41"};
}
// clang-format on

void TestOralSettings::storesTimes() {
    QFETCH(QString, kind);
    QFETCH(qint64, grid);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, length);
    QFETCH(QStringList, deliberation);
    QFETCH(QStringList, messages);
    QFETCH(bool, ok);
    QFETCH(QStringList, fieldsAfter);
    QFETCH(QString, stored);
    QFETCH(QString, memory);
    QFETCH(QStringList, dayGrid);
    TestProgram p;
    ExamFixture f(p.openDatabase());
    currentYearGroup(f, kind);
    ScriptedDialogs dialogs;
    // Announced before the call, because the messages come up while the save is running.
    for (const QString& m : messages) dialogs.expectMessage(m);

    const oral::TimeSave save =
        oral::PruefDatenEintrag(fields(grid, start, end, length, deliberation));
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(save.ok, ok);
    // Holds for every row of the table, also where ok is false: a failed check is reported, but
    // the row is written nevertheless.
    QVERIFY(save.stored);
    QCOMPARE(QStringList(save.deliberation.begin(), save.deliberation.end()), fieldsAfter);
    QCOMPARE(row("Jg25"), stored);
    QCOMPARE(shared(), memory);
    QCOMPARE(g.mZeiten.size(), qsizetype(dayGrid[2].toInt()));
    // mZeitenAnz is the index of the last slot and not their number, so 41 slots give 40.
    QCOMPARE(g.mZeitenAnz, qint64(dayGrid[2].toInt() - 1));
    QCOMPARE(g.mZeiten.value(0), dayGrid[0]);
    // last() must not be called on an empty list, which is what the row with the end before the
    // start produces.
    QCOMPARE(g.mZeiten.isEmpty() ? QString() : g.mZeiten.last(), dayGrid[1]);
}

// Covers the two ways a save can find no target: no year group chosen, and one chosen that has no
// row. Each brings its own message and leaves both flags false.
void TestOralSettings::storesNothingWithoutYearGroupOrRow() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // The row exists but is not made current, so the first save has to stop before it looks for
    // any row.
    f.yearGroup("Jg25");
    ScriptedDialogs dialogs;
    const oral::TimeFields typed = fields(10, "08.00", "18.00", "30", {"10", "10", "20"});

    dialogs.expectMessage("Bitte zuerst einen Jahrgang wählen.");
    oral::TimeSave save = oral::PruefDatenEintrag(typed);
    QVERIFY(!save.ok);
    QVERIFY(!save.stored);

    QVERIFY(globalsModule::setYearGroup("ohne Zeile", true, false, false));
    dialogs.expectMessage("Es sind keine Daten vorhanden.");
    save = oral::PruefDatenEintrag(typed);
    QVERIFY(!save.ok);
    QVERIFY(!save.stored);
    // The typed grid was 10. A 0 here shows that the refused input did not reach the shared
    // values.
    QCOMPARE(g.Raster, qint64(0));
    QCOMPARE(row("Jg25"), QStringLiteral("08.00|18.00|15|30|15|15|30|30|45|15"));
}

void TestOralSettings::failedSaveKeepsRowAndMemory() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    currentYearGroup(f, "Abi");
    const QString before = shared();
    // The trigger lets the update start and then aborts it, which stands in for any database
    // failure at the moment of writing.
    p.exec(
        "CREATE TRIGGER stop BEFORE UPDATE ON Jahrgaenge BEGIN SELECT RAISE(ABORT, 'forced'); "
        "END");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    // Start, end, grid and exam length all differ from the stored ones, so a value that slipped
    // through would show in the row or in memory.
    const oral::TimeSave save = oral::PruefDatenEintrag(
        fields(10, "09.00", "17.00", "40", {"10", "10", "20", "", "", "10"}));
    // The input was valid and only the writing failed, so the two flags differ. A caller that
    // looks at ok alone would take this save for done.
    QVERIFY(save.ok);
    QVERIFY(!save.stored);
    QCOMPARE(row("Jg25"), QStringLiteral("08.00|18.00|15|30|15|15|30|30|45|15"));
    QCOMPARE(shared(), before);
    // 08.00 to 18.00 on grid 15 still gives 41 slots. Had the day grid been rebuilt from the typed
    // values, 480 minutes on grid 10 would give 48.
    QCOMPARE(g.mZeitenAnz, qint64(40));
}

// clang-format off
void TestOralSettings::lengthRule_data() {
    QTest::addColumn<bool>("seki");
    QTest::addColumn<qint64>("grid");
    // The time for one examinee in grid units; the rule multiplies it by the number of examinees.
    QTest::addColumn<qint64>("examUnits");
    QTest::addColumn<qint64>("kind");
    QTest::addColumn<qint64>("count");
    // Whether the limit of one hour may apply at all. It takes effect only for lower secondary
    // groups on the finer grids.
    QTest::addColumn<bool>("cap");
    QTest::addColumn<QString>("expected");  // kind|count|exam|deliberation, or "" unchanged

    // Deliberation in grid units: 1, 2, 2, 3, 4 for one to five examinees, 2 after a
    // presentation exam.
    QTest::newRow("single") << false << qint64(10) << qint64(3) << qint64(1) << qint64(1) << true << "1|1|3|1";
    // The deliberation comes from BeratPP, 2 units, and not from the entry for one examinee, which
    // is 1.
    QTest::newRow("presentation") << false << qint64(10) << qint64(3) << qint64(2) << qint64(1) << true << "2|1|3|2";
    // Three examinees at 3 units make 9; the deliberation is entry 3 of the table, 2 units.
    QTest::newRow("group of three") << false << qint64(10) << qint64(3) << qint64(3) << qint64(3) << true << "3|3|9|2";
    QTest::newRow("sequence of two") << false << qint64(10) << qint64(3) << qint64(4) << qint64(2) << true << "4|2|6|2";
    // The exam time equals that of the group of three, but the deliberation is 3 and not the
    // table's 2: three times the single deliberation of 1.
    QTest::newRow("sequence of three") << false << qint64(10) << qint64(3) << qint64(4) << qint64(3) << true << "4|3|9|3";
    // A count of 0 turns the group into a single exam, so both the kind and the count change in
    // the result.
    QTest::newRow("no examinees: a single exam") << false << qint64(10) << qint64(3) << qint64(3) << qint64(0) << true << "1|1|3|1";
    QTest::newRow("Abitur group on grid 5: no cap") << false << qint64(5) << qint64(3) << qint64(3) << qint64(5) << true << "3|5|15|4";
    // 5 times 3 units are 15, or 75 minutes on grid 5. The limit cuts them to 12 units, 60
    // minutes; the deliberation still follows the real count of five.
    QTest::newRow("lower secondary, grid 5, five: an hour") << true << qint64(5) << qint64(3) << qint64(3) << qint64(5) << true << "3|5|12|4";
    // 4 times 3 units are exactly 60 minutes, the largest value that needs no cut.
    QTest::newRow("lower secondary, grid 5, four") << true << qint64(5) << qint64(3) << qint64(3) << qint64(4) << true << "3|4|12|3";
    QTest::newRow("lower secondary, grid 5, three") << true << qint64(5) << qint64(3) << qint64(3) << qint64(3) << true << "3|3|9|2";
    // 8 units on grid 10 would be 80 minutes, so 6 units remain. The next row has the same input
    // without the limit and keeps the 8.
    QTest::newRow("lower secondary, grid 10, four") << true << qint64(10) << qint64(2) << qint64(3) << qint64(4) << true << "3|4|6|3";
    QTest::newRow("lower secondary, grid 10, four, without the cap") << true << qint64(10) << qint64(2) << qint64(3) << qint64(4) << false << "3|4|8|3";
    // 5 units of 15 minutes are 75 minutes and stay as they are, since the limit does not apply on
    // this grid.
    QTest::newRow("lower secondary, grid 15: no cap") << true << qint64(15) << qint64(1) << qint64(3) << qint64(5) << true << "3|5|5|4";
    QTest::newRow("kind 0 unchanged") << false << qint64(10) << qint64(3) << qint64(0) << qint64(2) << true << "";
    QTest::newRow("kind 5 unchanged") << false << qint64(10) << qint64(3) << qint64(5) << qint64(2) << true << "";
    // The table has entries for one to five examinees, so a sixth gives no result at all and not a
    // guessed length.
    QTest::newRow("group of six unchanged") << false << qint64(10) << qint64(3) << qint64(3) << qint64(6) << true << "";
}
// clang-format on

void TestOralSettings::lengthRule() {
    QFETCH(bool, seki);
    QFETCH(qint64, grid);
    QFETCH(qint64, examUnits);
    QFETCH(qint64, kind);
    QFETCH(qint64, count);
    QFETCH(bool, cap);
    QFETCH(QString, expected);
    // No database is opened: the rule works from the shared values set below and its three
    // arguments alone.
    TestProgram p;
    g.SEKIOk = seki;
    g.AbiOk = !seki;
    g.Raster = grid;
    g.mLaenge = examUnits;
    // Entry n belongs to n examinees. The zeros at both ends only fill the places that stand for
    // no valid count.
    g.berat = {0, 1, 2, 2, 3, 4, 0};
    g.BeratPP = 2;
    const std::optional<oral::OralLengths> l = oral::oralLengths(kind, count, cap);
    // An empty optional means that the record is to be left alone; it becomes the empty text which
    // the "unchanged" rows expect.
    const QString got = l ? QStringLiteral("%1|%2|%3|%4")
                                .arg(l->kind)
                                .arg(l->count)
                                .arg(l->exam)
                                .arg(l->deliberation)
                          : QString();
    QCOMPARE(got, expected);
}

void TestOralSettings::pushRewritesEveryRecordOfTheYearGroup() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    // Lower secondary, grid 5: 15 minutes an examinee, deliberation 5/10/10/15/20 and 10.
    f.yearGroup("SEKI25", "SEKI").grid(5, "08.00", "14.00").lengths(15, {5, 10, 10, 15, 20}, 10);
    const qint64 a = f.student("Alt", "Anna"), b = f.student("Berg", "Ben"),
                 c = f.student("Cem", "Can"), d = f.student("Dorn", "Dana"),
                 e = f.student("Eck", "Eva");
    // The only placed exam. lengths() also reads day, time and room, so the comparison shows that
    // the push leaves a placement untouched.
    const qint64 single = f.exam(a, "Ma").placed("12.05.2025", "09.00", "R1").number;
    const qint64 presentation = f.presentation(b, "De").number;
    const ExamFixture::Exam group = f.group(
        {f.exam(a, "En"), f.exam(b, "En"), f.exam(c, "En"), f.exam(d, "En"), f.exam(e, "En")});
    // Kind 7 lies outside the kinds 1 to 4 that the length rule handles, so the push must skip
    // this record.
    const qint64 odd = f.exam(c, "Bio").set({{"PruefArt", 7}, {"PAnzSch", 2}}).number;
    // A group without examinees; the push must rewrite its kind and count too, not only the
    // lengths.
    const qint64 empty = f.exam(d, "Ge").set({{"PruefArt", 3}, {"PAnzSch", 0}}).number;
    f.yearGroup("Other25").lengths(45, {15, 15, 15, 15, 15}, 15);
    const qint64 other = f.exam(f.student("Fink", "Fee"), "Ma").number;
    const auto lengths = [&](qint64 number) {
        return rowTexts(
                   "SELECT PruefArt, PAnzSch, PLaenge, BLaenge, Tag, Zeit, Raum FROM Pruefungen "
                   "WHERE PruefNummer = ?",
                   {number})
            .value(0);
    };
    // Read before the UPDATE below, which is limited to SEKI25, so the later comparison covers
    // both statements.
    const QString otherBefore = lengths(other);
    // Puts a wrong exam time into every record the push should rewrite. None of the expected
    // results has a PLaenge of 1, so a record that was passed over is noticed.
    p.exec(
        "UPDATE Pruefungen SET PLaenge = 1, BLaenge = 1 WHERE Jahrgang = 'SEKI25' AND "
        "PruefArt <> 7");
    const QString oddBefore = lengths(odd);

    QVERIFY(globalsModule::setYearGroup("SEKI25", false, true, false));
    g.Raster = 5;
    // Grid units again: 15 minutes on grid 5 are 3, and the deliberations of 5, 10, 10, 15 and 20
    // minutes become 1, 2, 2, 3 and 4. They are set after the year group is chosen, so the push
    // finds exactly these values.
    g.mLaenge = 3;
    g.berat = {0, 1, 2, 2, 3, 4, 0};
    g.BeratPP = 2;
    ScriptedDialogs dialogs;
    QVERIFY(oral::pushLengths());
    QCOMPARE(lengths(single), QStringLiteral("1|1|3|1|12.05.2025|09.00|R1"));
    QCOMPARE(lengths(presentation), QStringLiteral("2|1|3|2|||"));
    // Header and members alike; five on grid 5 last an hour.
    QCOMPARE(lengths(group.number), QStringLiteral("3|5|12|4|||"));
    for (const qint64 member : group.members)
        QCOMPARE(lengths(member), QStringLiteral("3|5|12|4|||"));
    QCOMPARE(lengths(odd), oddBefore);
    // Kind 3 with count 0 has become kind 1 with count 1, as in the length rule's row without
    // examinees.
    QCOMPARE(lengths(empty), QStringLiteral("1|1|3|1|||"));
    QCOMPARE(lengths(other), otherBefore);

    // A second push changes nothing more.
    QVERIFY(oral::pushLengths());
    QCOMPARE(lengths(group.number), QStringLiteral("3|5|12|4|||"));
}

void TestOralSettings::failedPushChangesNoRecord() {
    TestProgram p;
    ExamFixture f(p.openDatabase());
    currentYearGroup(f, "Abi");
    const qint64 first = f.exam(f.student("Alt", "Anna"), "Ma").number;
    f.exam(f.student("Berg", "Ben"), "De");
    // 7 is a marker: a single exam of this year group would get 30 / 15 = 2 units, so every record
    // that is really rewritten loses it.
    p.exec("UPDATE Pruefungen SET PLaenge = 7");
    // The trigger lets the first record through and aborts at the other one, so the failure can
    // come after a change has already been made.
    p.exec(QStringLiteral("CREATE TRIGGER stop BEFORE UPDATE ON Pruefungen WHEN old.PruefNummer <> "
                          "%1 BEGIN SELECT RAISE(ABORT, 'forced'); END")
               .arg(first));
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    QVERIFY(!oral::pushLengths());
    // Both records must still carry the marker. If the push kept what it wrote before the failure,
    // the count would be 1.
    QCOMPARE(p.count("Pruefungen", "PLaenge = 7"), 2);

    // A year group without records: nothing, no message.
    QVERIFY(globalsModule::setYearGroup("leer", true, false, false));
    // Having nothing to rewrite counts as success, so a caller need not check for records first.
    QVERIFY(oral::pushLengths());
}

QTEST_MAIN(TestOralSettings)
#include "tst_oralsettings.moc"
