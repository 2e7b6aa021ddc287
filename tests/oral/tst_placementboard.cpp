/*
 * Checks the oral-exam placement board against a small stored data set: which teachers are busy
 * when, how stored exams are drawn into room columns, and when placing or moving an exam is
 * refused. Records go into an OralFixture, board() builds the teacher list and the occupancy table
 * Sperr from them, PruefungsEintrag draws one day into the columns Raum1, and PruefungInRaum then
 * changes both. Rows are quarter hours from row 0 at 08.00 to row 40 at 18.00, so 10.30 is row 10.
 * Days and databases are reached through the global g, so the fixture must exist before a board is
 * used.
 */
#include "oral/OralFixture.h"
#include "oral/PlacementBoard.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

using globalsModule::g;
using oral::PlacementBoard;
using oral::Refusal;
using namespace oraltest;

// The data tables below keep Refusal values by meta type, so this must stand before the first
// addColumn<Refusal> or QFETCH of one.
Q_DECLARE_METATYPE(Refusal)

namespace {

// Closes the message list of a refusal for a busy teacher, a taken row or room, or the day's end.
// Silent refusals and missing lengths do not show it.
const QString kNotFree = QStringLiteral("Der Termin ist nicht frei!");

// Every occupied cell of the table: "code day row".
QStringList occupiedCells(const PlacementBoard& b) {
    QStringList cells;
    // The three loops include index 0 and one index past the end, so that a mark written outside
    // the real teachers, days or rows is seen too. Teacher 0 has an empty code and prints as " 1
    // 20"; value() gives the same empty text past the end of the list.
    for (qint64 t = 0; t <= b.LehrerAnz + 1; ++t)
        for (qint64 d = 0; d <= g.mTage.size() + 1; ++d)
            for (qint64 s = 0; s <= g.mZeitenAnz + 1; ++s)
                if (b.Sperr.at(t, d, s))
                    cells << QStringLiteral("%1 %2 %3").arg(b.mLehrer.value(t)).arg(d).arg(s);
    return cells;
}

// Students A. Adler .. E. Ernst with the numbers 1 to 5.
void fiveStudents(OralFixture& f) {
    f.student(1, "Adler", "Anna");
    f.student(2, "Bauer", "Ben");
    // The drawn name shortens the prefix as well as the first name: "C. v.d.Heide".
    f.student(3, "von der Heide", "Carl");
    f.student(4, "Dorn", "Dana");
    f.student(5, "Ernst", "Eva");
}

}  // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data
// first, to fill the table for its namesake. Every test slot builds its own fixture, so none
// relies on records left by another.
class TestPlacementBoard : public QObject {
    Q_OBJECT
  private slots:
    void occupancyFromStoredBlocks();
    void teacherListAndLookups();

    void drawLayouts_data();
    void drawLayouts();
    void drawMatchesTimesAndRoomsLeniently();
    void drawReportsBlocksPastTheDayOnce();
    void drawReportsClashesInStoredOrder();

    void placeFromTheList_data();
    void placeFromTheList();
    void placingMarksListTeachersAndFlags();
    void moves_data();
    void moves();
    void moveAfterTheLengthsChanged();

    void displayRecord();
    void groupHeaderOfAnExam();
    void subjectsOfTheYearGroup();
    void shiftColumns();
};

void TestPlacementBoard::occupancyFromStoredBlocks() {
    OralFixture f;
    // Must follow the fixture, which brings its own days, and precede board(), which turns block
    // dates into day numbers by position in this list, counted from 1.
    g.mTage = QStringList{"12.5.2026", kDay2, "kein Tag"};  // read leniently; the last no day
    f.exam(1, {{"Ref", "Mül"}, {"Korref", "Sch"}, {"Vors", ""}});
    f.exam(2, {{"Ref", "Abc"}, {"Korref", "mül"}, {"Vors", "Sch"}});
    f.block("Mül", kDay, "08.00", "P");
    f.block("mül", kDay, "08.30", "S");  // only blocks of the code as first met count
    f.block("Sch", kDay2, "8.15", "v");
    f.block("Sch", kDay, "18.00", "am");  // the day's end: the last row
    f.block("Sch", kDay, "09.00", "as");
    f.block("Sch", kDay, "09.00", "ap");
    f.block("Abc", kDay, "10.00", "S", "Abi2025");  // another year group, a shared date
    f.block("Abc", kDay, "08.05", "P");             // between two grid times
    f.block("Abc", "14.05.2026", "08.00", "P");     // no oral day of the year group
    f.block("Abc", kDay, "07.45", "P");             // before the day's start
    f.block("Xyz", kDay, "08.00", "S");             // no teacher of the year group

    const PlacementBoard b = f.board();
    // 10.00 lies eight quarter hours after 08.00, hence row 8; 8.15 is row 1. Had they counted,
    // the blocks "as" and "ap" would have added Sch at row 4, and the one at 08.30 Mül at row 2.
    QCOMPARE(occupiedCells(b), QStringList({"Abc 1 8", "Mül 1 0", "Sch 1 40", "Sch 2 1"}));
}

void TestPlacementBoard::teacherListAndLookups() {
    OralFixture f;
    PlacementBoard b = f.board();
    // Entry 0 stands for no teacher and is there even without exams, so real teachers are numbered
    // from 1.
    QCOMPARE(b.mLehrer, QStringList{""});  // no exams: only the empty entry
    QCOMPARE(b.LehrerNr("Mül"), qint64(0));

    f.exam(1, {{"Ref", "Zan"}, {"Korref", "mey"}, {"Vors", ""}});
    f.exam(2, {{"Ref", "Mey"}, {"Korref", "Abc"}, {"Vors", "Zan"}});
    f.exam(3, {{"Ref", "Xyz"}, {"Jahrgang", "Abi2025"}});
    // The list is a snapshot taken by board(); exams stored later need a new board.
    b = f.board();
    // Codes are sorted and merged regardless of case. The spelling kept is exam 2's examiner
    // "Mey", not exam 1's co-examiner "mey", so record order alone does not decide which spelling
    // is met first.
    QCOMPARE(b.mLehrer, QStringList({"", "Abc", "Mey", "Zan"}));
    QCOMPARE(b.LehrerAnz, qint64(3));
    QCOMPARE(b.LehrerNr("MEY"), qint64(2));
    QCOMPARE(b.LehrerNr(""), qint64(0));
    // An unknown code gives 0, the same as an empty one. A caller that marks occupancy with it
    // would hit the no-teacher entry.
    QCOMPARE(b.LehrerNr("Xyz"), qint64(0));
    QCOMPARE(b.TagNr("13.05.2026"), qint64(2));
    // Unlike an unknown teacher, an unknown day gives -1, not 0.
    QCOMPARE(b.TagNr("14.05.2026"), qint64(-1));
}

void TestPlacementBoard::drawLayouts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("span");
    QTest::addColumn<QList<qint64>>("students");
    QTest::addColumn<QString>("time");
    // First row to dump. It may lie above the block, to show that the row before stays empty.
    QTest::addColumn<int>("from");
    // Each entry reads number|offset|text|bold cells. The offset is the span in a block's first
    // row and minus the distance from that row below it; "|||" is an empty row.
    QTest::addColumn<QStringList>("rows");

    const QString f = QStringLiteral("***********");
    const QString c = QStringLiteral("Mül Sch : Kle");
    // 09.00 is row 4 and the span 6, so the block fills rows 4 to 9. The dump covers rows 3 to 10
    // and must show an empty row on both sides.
    QTest::newRow("single exam, span 6, from row 4") << 1 << 6 << QList<qint64>{} << "09.00" << 3
                                                     << QStringList{"|||",
                                                                    "57|6|A. Adler|0123",
                                                                    "57|-1|Bio|",
                                                                    "57|-2|" + c + "|",
                                                                    "57|-3|" + f + "|",
                                                                    "57|-4|" + f + "|",
                                                                    "57|-5|" + f + "|",
                                                                    "|||"};
    // The members share one subject row and one teacher row below their names: 3 + 2 rows of text
    // leave three filler rows in a span of 8.
    QTest::newRow("group of three")
        << 3 << 8 << QList<qint64>{1, 2, 3} << "10.30" << 10
        << QStringList{"57|8|A. Adler|0123", "57|-1|B. Bauer|3", "57|-2|C. v.d.Heide|3",
                       "57|-3|Bio|",         "57|-4|" + c + "|", "57|-5|" + f + "|",
                       "57|-6|" + f + "|",   "57|-7|" + f + "|", "|||"};
    // A 0 among the later members is skipped without leaving a blank row, so member 4 moves up to
    // offset -2.
    QTest::newRow("gap before member 4")
        << 3 << 6 << QList<qint64>{1, 2, 0, 4} << "08.00" << 0
        << QStringList{"57|6|A. Adler|0123", "57|-1|B. Bauer|3", "57|-2|D. Dorn|3",
                       "57|-3|Bio|",         "57|-4|" + c + "|", "57|-5|" + f + "|"};
    // Member 2 decides whether the block counts as a group at all. Without it member 3 is not
    // drawn, although its number is stored.
    QTest::newRow("no member 2: member 1 alone")
        << 3 << 4 << QList<qint64>{1, 0, 3} << "08.00" << 0
        << QStringList{"57|4|A. Adler|0123", "57|-1|Bio|", "57|-2|" + c + "|", "57|-3|" + f + "|"};
    QStringList sequence;
    for (int m = 0; m < 3; ++m) {
        const QString name = QStringList{"A. Adler", "B. Bauer", "C. v.d.Heide"}[m];
        // In a sequence each member has a run of its own, 18 / 3 = 6 rows with name, subject,
        // teachers and filler. Offsets still count from the start of the whole block: the second
        // member's name row is r = 6 and reads "57|-6|B. Bauer|3".
        for (int k = 0; k < 6; ++k) {
            const int r = m * 6 + k;
            const QString text = k == 0 ? name : k == 1 ? "Bio" : k == 2 ? c : f;
            const QString bold = r == 0 ? "0123" : k == 0 ? "3" : "";
            sequence << QStringLiteral("57|%1|%2|%3").arg(r == 0 ? 18 : -r).arg(text, bold);
        }
    }
    QTest::newRow("sequence of three")
        << 4 << 18 << QList<qint64>{1, 2, 3} << "08.00" << 0 << sequence;
    // A single member takes all 8 rows as one run; the rows left over are filler, not a second
    // run.
    QTest::newRow("sequence longer than its members")
        << 4 << 8 << QList<qint64>{1} << "08.00" << 0
        << QStringList{"57|8|A. Adler|0123", "57|-1|Bio|",       "57|-2|" + c + "|",
                       "57|-3|" + f + "|",   "57|-4|" + f + "|", "57|-5|" + f + "|",
                       "57|-6|" + f + "|",   "57|-7|" + f + "|", "|||"};
    // The span wins over the text: two rows hold two names, and the third name, subject and
    // teachers are dropped rather than written into the rows below.
    QTest::newRow("block shorter than its layout")
        << 3 << 2 << QList<qint64>{1, 2, 3} << "08.00" << 0
        << QStringList{"57|2|A. Adler|0123", "57|-1|B. Bauer|3", "|||"};
    // A zero span still draws one row, with offset 0.
    QTest::newRow("span below 1: the first row only")
        << 1 << 0 << QList<qint64>{} << "08.00" << 0 << QStringList{"57|0|A. Adler|0123", "|||"};
}

void TestPlacementBoard::drawLayouts() {
    QFETCH(int, kind);
    QFETCH(int, span);
    QFETCH(QList<qint64>, students);
    QFETCH(QString, time);
    QFETCH(int, from);
    QFETCH(QStringList, rows);
    OralFixture f;
    fiveStudents(f);
    // The span is stored as two lengths that the board adds up. Taking the second as the remainder
    // keeps the sum right for an odd span too.
    const QVariantMap placed{{"Tag", kDay},
                             {"Zeit", time},
                             {"Raum", "R1"},
                             {"PLaenge", span / 2},
                             {"BLaenge", span - span / 2}};
    // A single exam names its student in its own record, while group() stores a header 57 with
    // member records.
    if (kind == 1) {
        QVariantMap single = placed;
        single.insert("SchNummer", 1);
        f.exam(57, single);
    } else {
        f.group(57, kind, students, placed);
    }
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(kDay));
    QCOMPARE(dump(b.Raum1[0], from, from + int(rows.size()) - 1), rows);
    QCOMPARE(occupied(b.Raum1[1]), QStringList{});
}

void TestPlacementBoard::drawMatchesTimesAndRoomsLeniently() {
    OralFixture f;
    f.rooms({"R12", "R2", ""});  // column 2 shows no room
    const auto placed = [&](qint64 n, const QString& day, const QString& time, const QVariant& room,
                            const QVariantMap& extra = {}) {
        QVariantMap row{
            {"Tag", day}, {"Zeit", time}, {"Raum", room}, {"PLaenge", 1}, {"BLaenge", 1}};
        // Inserted last, so an extra value replaces a default of the same key.
        row.insert(extra);
        f.exam(n, row);
    };
    placed(1, kDay, "9.00", "r12");    // 09.00 in R12
    placed(2, kDay, "08.05", "R12");   // between two grid times
    placed(3, kDay, "07.00", "R12");   // before the day's start
    placed(4, kDay, "10.00", "R3");    // a room of no label
    placed(5, kDay2, "10.00", "R12");  // another day
    placed(6, kDay, "11.00", "R12", {{"Jahrgang", "Abi2025"}});
    placed(7, kDay, "12.00", "R12", {{"GruppNr", 9}});  // a member record
    placed(8, "12.5.2026", "13.00", "R2");              // not the day text as stored
    placed(9, kDay, "14.00", QVariant());               // no room: the hidden column's label
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag("12.5.2026"));  // read as a day, then compared as text
    // Only exam 1 reaches this column: 9.00 reads as row 4, "r12" matches R12 despite its case,
    // and 1 + 1 gives rows 4 and 5.
    QCOMPARE(occupied(b.Raum1[0]), QStringList({"4:1", "5:1"}));
    QCOMPARE(occupied(b.Raum1[1]), QStringList{});
    QCOMPARE(occupied(b.Raum1[2]), QStringList({"24:9", "25:9"}));
}

void TestPlacementBoard::drawReportsBlocksPastTheDayOnce() {
    OralFixture f;
    f.rooms({"R1", "R2"});  // columns 2 to 6 are hidden and share the empty label
    // The span is 3 + 1 = 4. From 17.15, row 37, the last row is 40 and still fits; from 17.30,
    // row 38, it would be 41.
    f.exam(57, {{"Tag", kDay}, {"Zeit", "17.15"}, {"Raum", "R1"}, {"PLaenge", 3}, {"BLaenge", 1}});
    f.exam(58, {{"Tag", kDay}, {"Zeit", "17.30"}, {"Raum", "R2"}, {"PLaenge", 3}, {"BLaenge", 1}});
    f.exam(59, {{"Tag", kDay}, {"Zeit", "17.30"}, {"Raum", ""}, {"PLaenge", 3}, {"BLaenge", 1}});
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    QVERIFY(b.PruefungsEintrag(kDay));
    // Rows 37 to 40 are the last four: 57 fits, 58 and 59 do not (59 once, in five columns).
    QCOMPARE(dialogs.messages(), QStringList({"Prüfung 58 überschreitet die Tagesprüfungszeit.",
                                              "Prüfung 59 überschreitet die Tagesprüfungszeit."}));
    QCOMPARE(occupied(b.Raum1[0]), QStringList({"37:57", "38:57", "39:57", "40:57"}));
    // A block that is too long is left out whole, not cut at the day's end.
    for (int i = 1; i < 7; ++i) QCOMPARE(occupied(b.Raum1[size_t(i)]), QStringList{});
}

void TestPlacementBoard::drawReportsClashesInStoredOrder() {
    OralFixture f;
    const auto placed = [&](qint64 n, const QString& time) {
        f.exam(n, {{"Tag", kDay}, {"Zeit", time}, {"Raum", "R1"}, {"PLaenge", 2}, {"BLaenge", 2}});
    };
    placed(10, "09.00");  // rows 4 to 7
    placed(11, "09.30");  // rows 6 to 9: over the end of 10
    placed(12, "08.45");  // rows 3 to 6: over the start of 10 and of 11
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    QVERIFY(b.PruefungsEintrag(kDay));
    // Each pair is reported once, however many rows it shares: 11 covers rows 6 and 7 of exam 10
    // but gives one message. The later drawn exam is named first.
    QCOMPARE(dialogs.messages(), QStringList({"Prüfung 11 überschneidet sich mit Prüfung 10.",
                                              "Prüfung 12 überschneidet sich mit Prüfung 10.",
                                              "Prüfung 12 überschneidet sich mit Prüfung 11."}));
    // 12 is drawn last and whole; 10 is gone and 11 has lost its first row.
    QCOMPARE(b.Raum1[0].offset(3), qint64(4));
    // Row 7 is the second row of 11 and keeps its offset -1, although row 6, where 11 began, now
    // belongs to 12.
    QCOMPARE(b.Raum1[0].offset(7), qint64(-1));
    QCOMPARE(occupied(b.Raum1[0]),
             QStringList({"3:12", "4:12", "5:12", "6:12", "7:11", "8:11", "9:11"}));
}

// One board on the first day: R1 in column 0 and the coupling K1 in column 1, whose
// deliberation room B1 it shares with K2. Column 0 holds exam 10 at rows 20 to 23, which
// marks the no-teacher row there (it has neither co-examiner nor chair). Exam 1 (span 6) has
// examiner Mül, co-examiner Sch and chair Kle; Mül is busy at row 10, Sch at 15, Kle at 7, 14
// and 29.
void TestPlacementBoard::placeFromTheList_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    QTest::newRow("accepted") << qint64(1) << 0 << 0 << Refusal::None << none;
    QTest::newRow("start row before the column") << qint64(1) << 0 << -1 << Refusal::Silent << none;
    QTest::newRow("start row after the column") << qint64(1) << 0 << 41 << Refusal::Silent << none;
    // A covered start row is refused without a word; a covered row further down gives a message,
    // as in the case "a later row taken".
    QTest::newRow("start row covered") << qint64(1) << 0 << 21 << Refusal::Silent << none;
    QTest::newRow("no exam record") << qint64(99) << 0 << 0 << Refusal::Silent << none;
    QTest::newRow("no number") << qint64(0) << 0 << 0 << Refusal::Silent << none;
    // Here the missing-lengths text stands alone, without the closing "not free" message.
    QTest::newRow("no lengths")
        << qint64(2) << 0 << 0 << Refusal::NoLengths
        << QStringList{
               "Die Längen von Prüfungs- und Beratungszeit fehlen. Bitte in 'Tage, "
               "Räume, Zeiten' eintragen lassen."};
    // Rows 35 to 40: the last row of the column may be used.
    QTest::newRow("last row is the day's end") << qint64(1) << 0 << 35 << Refusal::None << none;
    QTest::newRow("one row past the day's end")
        << qint64(1) << 0 << 36 << Refusal::PastDayEnd
        << QStringList{"Prüfung überschreitet die vorgesehene Prüfungszeit des Tages.", kNotFree};
    // Rows 17 to 22 run into exam 10 at row 20.
    QTest::newRow("a later row taken")
        << qint64(1) << 0 << 17 << Refusal::RowTaken << QStringList{kNotFree};
    // Rows 6 to 11 meet Kle at 7 and Mül at 10. The examiner is reported although the chair is
    // busy earlier, so roles are checked one after another over the whole span, not row by row.
    QTest::newRow("examiner before an earlier busy chair")
        << qint64(1) << 0 << 6 << Refusal::ExaminerBusy
        << QStringList{"Referent nicht verfügbar.", kNotFree};
    // Rows 12 to 17 meet Kle at 14 and Sch at 15: the co-examiner comes before the chair as well.
    QTest::newRow("co-examiner before an earlier busy chair")
        << qint64(1) << 0 << 12 << Refusal::CoExaminerBusy
        << QStringList{"Korreferent nicht verfügbar.", kNotFree};
    QTest::newRow("chair busy") << qint64(1) << 0 << 24 << Refusal::ChairBusy
                                << QStringList{"Vorsitz nicht verfügbar.", kNotFree};
    QTest::newRow("empty examiner meets the no-teacher row")
        << qint64(3) << 1 << 22 << Refusal::ExaminerBusy
        << QStringList{"Referent nicht verfügbar.", kNotFree};
    // Exam 4 starts on the same row as the case above, and its empty chair would meet the same
    // mark there. Only an empty examiner leads to a refusal in these two cases.
    QTest::newRow("empty chair is not looked at") << qint64(4) << 1 << 22 << Refusal::None << none;
    // Rows 11 to 16 also contain busy rows of Kle and Sch, yet the room is reported: the
    // deliberation room is checked before the teachers.
    QTest::newRow("deliberation room taken")
        << qint64(1) << 1 << 11 << Refusal::Deliberation
        << QStringList{"Besprechungsraum nicht frei.", kNotFree};
    // Exam 21 holds B1 through K2 at rows 12 and 13; exam 4 takes one row.
    QTest::newRow("deliberation room, the row before a stored exam")
        << qint64(4) << 1 << 11 << Refusal::None << none;
    QTest::newRow("deliberation room, a stored exam's first row")
        << qint64(4) << 1 << 12 << Refusal::Deliberation
        << QStringList{"Besprechungsraum nicht frei.", kNotFree};
    QTest::newRow("deliberation room, a stored exam's last row")
        << qint64(4) << 1 << 13 << Refusal::Deliberation
        << QStringList{"Besprechungsraum nicht frei.", kNotFree};
    QTest::newRow("deliberation room, the row after a stored exam")
        << qint64(4) << 1 << 14 << Refusal::None << none;
    // At row 28 exam 22 holds B1 only on the second day, and exam 23 holds B2.
    QTest::newRow("deliberation room free that day and under its coupling")
        << qint64(4) << 1 << 28 << Refusal::None << none;
    // 13.05 matches no row, so exam 24 blocks nothing, not even row 21, which it would cover if
    // its time were rounded down to 13.00.
    QTest::newRow("stored placement off the grid is ignored")
        << qint64(4) << 1 << 21 << Refusal::None << none;
}

void TestPlacementBoard::placeFromTheList() {
    QFETCH(qint64, number);
    QFETCH(int, column);
    QFETCH(int, start);
    QFETCH(Refusal, refusal);
    QFETCH(QStringList, messages);

    OralFixture f;
    f.rooms({"R1", "K1"});
    f.room("m", "R1");
    f.room("k", "K1", "B1");
    f.room("k", "K2", "B1");
    f.room("k", "K3", "B2");
    // Each stored exam has an examiner code of its own and no other teacher, so a refusal it
    // causes can come only from its room.
    const auto stored = [&](qint64 n, const QString& day, const QString& time,
                            const QString& room) {
        f.exam(n, {{"Tag", day},
                   {"Zeit", time},
                   {"Raum", room},
                   {"Ref", "Z" + QString::number(n)},
                   {"Korref", ""},
                   {"Vors", ""},
                   {"PLaenge", 1},
                   {"BLaenge", 1}});
    };
    // Neither column shows K2 or K3, so the board has to find these placements in the stored
    // records, not in its drawn rows.
    stored(20, kDay, "08.00", "K2");   // rows 0 and 1
    stored(21, kDay, "11.00", "K2");   // rows 12 and 13
    stored(22, kDay2, "15.00", "K2");  // row 28, another day
    stored(23, kDay, "15.00", "K3");   // row 28, another deliberation room
    stored(24, kDay, "13.05", "K2");   // off the grid (13.00 would be rows 20 and 21)
    f.exam(1, {{"Ref", "Mül"}, {"Korref", "Sch"}, {"Vors", "Kle"}});
    f.exam(2, {{"PLaenge", 0}, {"BLaenge", 0}});
    // Exams 3 and 4 have the span 1 + 0 = 1, so their cases test exactly one row.
    f.exam(3, {{"Ref", ""}, {"Korref", ""}, {"Vors", ""}, {"PLaenge", 1}, {"BLaenge", 0}});
    f.exam(4, {{"Ref", "Abc"}, {"Korref", "Sch"}, {"Vors", ""}, {"PLaenge", 1}, {"BLaenge", 0}});
    f.exam(10, {{"Ref", "Oth"}, {"Korref", ""}, {"Vors", ""}, {"PLaenge", 2}, {"BLaenge", 2}});
    // Built after the exams, because the teacher list comes from them. Without it LehrerNr would
    // give 0 and the marks set below would all land in the no-teacher entry.
    PlacementBoard b = f.board();
    b.vonList = PlacementBoard::kFromList;
    {
        // Exam 10 goes in through the call under test but with a dialog script of its own, which
        // ends before the script of the tested call begins.
        ScriptedDialogs quiet;
        QCOMPARE(b.PruefungInRaum(10, 0, 20), Refusal::None);
    }
    for (const auto& [code, row] : QList<std::pair<QString, int>>{
             {"Mül", 10}, {"Sch", 15}, {"Kle", 7}, {"Kle", 14}, {"Kle", 29}})
        b.Sperr.set(b.LehrerNr(code), 1, row, true);

    // A full copy of columns and occupancy; a refusal must leave both as they were.
    const PlacementBoard before = b;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    QCOMPARE(b.PruefungInRaum(number, column, start), refusal);
    QCOMPARE(dialogs.messages(), messages);
    if (refusal == Refusal::None) {
        QCOMPARE(b.Raum1[size_t(column)].number(start), number);
    } else {
        for (int i = 0; i < 2; ++i)
            QCOMPARE(dump(b.Raum1[size_t(i)], 0, 40), dump(before.Raum1[size_t(i)], 0, 40));
        QCOMPARE(occupiedCells(b), occupiedCells(before));
    }
}

void TestPlacementBoard::placingMarksListTeachersAndFlags() {
    OralFixture f;
    f.student(1, "Adler", "Anna");
    f.exam(1, {{"SchNummer", 1}});
    f.exam(2, {{"SchNummer", 1}, {"Ref", "Abc"}});
    PlacementBoard b = f.board();
    QVERIFY(b.fillPlacedTable());
    QVERIFY(b.PruefListEintrag(0));
    QCOMPARE(b.Pruefung.find(2), 1);
    // Selected only so that the test can see the successful placing clear it again.
    b.Pruefung.selectedRow = 1;
    b.vonList = PlacementBoard::kFromList;
    // With kFromList the source row is a row of the exam list, and this is the row that turns
    // italic. In a move it is a row of a column.
    b.VonZeile = 1;
    ScriptedDialogs dialogs;
    QCOMPARE(b.PruefungInRaum(2, 1, 4), Refusal::None);

    QVERIFY(b.Pruefung.rows[1].italic);
    QVERIFY(!b.Pruefung.rows[0].italic);
    QCOMPARE(b.Pruefung.selectedRow, -1);
    QVERIFY(b.rot.isPlaced(2));
    QVERIFY(!b.rot.isPlaced(1));
    // Span 6 from row 4 gives rows 4 to 9 for each of exam 2's three teachers. Mül belongs to exam
    // 1, which was not placed, and stays free.
    QCOMPARE(occupiedCells(b),
             QStringList({"Abc 1 4", "Abc 1 5", "Abc 1 6", "Abc 1 7", "Abc 1 8", "Abc 1 9",
                          "Kle 1 4", "Kle 1 5", "Kle 1 6", "Kle 1 7", "Kle 1 8", "Kle 1 9",
                          "Sch 1 4", "Sch 1 5", "Sch 1 6", "Sch 1 7", "Sch 1 8", "Sch 1 9"}));
    QCOMPARE(dump(b.Raum1[1], 4, 5), QStringList({"2|6|A. Adler|0123", "2|-1|Bio|"}));
}

// Exam 1 (Mül Sch : Kle, span 6) stands in column 0 at rows 10 to 15; exam 2 (Abc) in column
// 1 at rows 20 to 25.
void TestPlacementBoard::moves_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("start");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QStringList>("messages");
    // Row 11 lies inside the exam's own block, and its own rows count as covered: the old place is
    // not cleared before the check.
    QTest::newRow("down by one onto its own rows") << 0 << 11 << Refusal::Silent << QStringList{};
    // Row 9 is free, but row 10 is the exam's own first row. Together with the case above this
    // means that a move cannot overlap the old place.
    QTest::newRow("up by one onto a free row")
        << 0 << 9 << Refusal::RowTaken << QStringList{kNotFree};
    // Sch and Kle are marked busy at rows 20 and 21 by exam 2 in the other column, yet rows 16 to
    // 21 are accepted.
    QTest::newRow("clear of its own rows") << 0 << 16 << Refusal::None << QStringList{};
    // Mül's manual block at row 1 does not stop the move. Unlike placing from the list, moving
    // does not look at teacher occupancy.
    QTest::newRow("onto a busy examiner") << 1 << 0 << Refusal::None << QStringList{};
    QTest::newRow("onto another exam") << 1 << 18 << Refusal::RowTaken << QStringList{kNotFree};
}

void TestPlacementBoard::moves() {
    QFETCH(int, column);
    QFETCH(int, start);
    QFETCH(Refusal, refusal);
    QFETCH(QStringList, messages);
    OralFixture f;
    f.exam(1, {{"Tag", kDay}, {"Zeit", "10.30"}, {"Raum", "R1"}});
    f.exam(2, {{"Tag", kDay}, {"Zeit", "13.00"}, {"Raum", "R2"}, {"Ref", "Abc"}});
    f.block("Mül", kDay, "08.15", "S");  // a manual block at row 1 ...
    f.block("Mül", kDay, "10.45", "S");  // ... and one under the exam's own row 11
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    QVERIFY(b.PruefungsEintrag(kDay));
    // The exam-duty blocks the stored placements would have given.
    b.SperreLehrer("Mül", "Sch", "Kle", 10, true, 6);
    b.SperreLehrer("Abc", "Sch", "Kle", 20, true, 6);
    // Any value other than kFromList is the source column, here 0, and VonZeile is the first row
    // of the block in it. Both must be set before the call, as they tell it what to clear.
    b.vonList = 0;
    b.VonZeile = 10;

    QCOMPARE(b.PruefungInRaum(1, column, start), refusal);
    QCOMPARE(dialogs.messages(), messages);
    if (refusal != Refusal::None) {
        // A refused move must leave the drawn block and its teachers' marks in place.
        QCOMPARE(occupied(b.Raum1[0]).size(), 6);
        QVERIFY(b.Sperr.at(b.LehrerNr("Mül"), 1, 11));
        return;
    }
    // The old rows are empty and freed outright, the manual block's cell included.
    QCOMPARE(b.Raum1[size_t(column)].number(start), qint64(1));
    for (int r = 10; r < 16; ++r) {
        if (column == 0 && r >= start) continue;
        QVERIFY(b.Raum1[0].isFree(r));
        QVERIFY(!b.Sperr.at(b.LehrerNr("Mül"), 1, r));
    }
    for (int r = start; r < start + 6; ++r) QVERIFY(b.Sperr.at(b.LehrerNr("Mül"), 1, r));
    // In column 1 the moved exam joins the six rows of exam 2; in column 0 it only changes rows,
    // and exam 2 stays alone here.
    QCOMPARE(occupied(b.Raum1[1]).size(), column == 1 ? 12 : 6);
}

void TestPlacementBoard::moveAfterTheLengthsChanged() {
    OralFixture f;
    f.exam(1, {{"Tag", kDay}, {"Zeit", "10.00"}, {"Raum", "R1"}, {"PLaenge", 2}, {"BLaenge", 2}});
    f.exam(2, {{"Tag", kDay},
               {"Zeit", "11.00"},
               {"Raum", "R1"},
               {"Ref", "Abc"},
               {"Korref", ""},
               {"Vors", ""}});
    PlacementBoard b = f.board();
    ScriptedDialogs dialogs;
    QVERIFY(b.PruefungsEintrag(kDay));  // exam 1 at rows 8 to 11, exam 2 right below from row 12
    b.SperreLehrer("Mül", "Sch", "Kle", 8, true, 4);
    b.SperreLehrer("Abc", "", "", 12, true, 6);
    // Changed after drawing, so the record says 4 + 2 = 6 while the drawn block still covers four
    // rows.
    f.program.exec("UPDATE Pruefungen SET PLaenge = 4 WHERE PruefNummer = 1");  // span now 6

    b.vonList = 0;
    b.VonZeile = 8;
    QCOMPARE(b.PruefungInRaum(1, 1, 0), Refusal::None);
    // Only the drawn block is emptied and freed; the neighbour keeps its rows.
    QCOMPARE(occupied(b.Raum1[0]), QStringList({"12:2", "13:2", "14:2", "15:2", "16:2", "17:2"}));
    // The new place uses the changed length, rows 0 to 5. Clearing the old place with it too would
    // have emptied rows 12 and 13 of exam 2.
    QCOMPARE(occupied(b.Raum1[1]).size(), 6);
    QVERIFY(b.Sperr.at(b.LehrerNr("Abc"), 1, 12));
    QVERIFY(!b.Sperr.at(b.LehrerNr("Mül"), 1, 11));
    QVERIFY(!b.Sperr.at(b.LehrerNr("Mül"), 1, 12));
    // Row 5 is the sixth row, marked only if the occupancy follows the new span as well.
    QVERIFY(b.Sperr.at(b.LehrerNr("Mül"), 1, 5));
}

void TestPlacementBoard::displayRecord() {
    OralFixture f;
    f.exam(17, {{"Fach", "Deu"}, {"Ref", "Mey"}, {"Korref", "Sch"}, {"Vors", "Vog"}});
    f.exam(18, {{"Ref", "Mey"}, {"Korref", QVariant()}, {"Vors", ""}, {"PLaenge", QVariant()}});
    f.exam(40, {{"PruefArt", 3}, {"PruefNrSch1", 31}, {"PruefNrSch2", 32}, {"PruefNrSch3", 33}});
    // LeseDatenPruefung reads the record the query stands on, so next() has to succeed first.
    const auto read = [](qint64 number) {
        db::Query q =
            g.PruefungDB.select("SELECT * FROM Pruefungen WHERE PruefNummer = ?", {number});
        oral::DisplayRecord data;
        // Entry 10 is not filled from the record; the marker shows that an old value survives the
        // call.
        data[10] = "kept";
        if (q.next()) oral::LeseDatenPruefung(q, data);
        return QStringList(data.begin(), data.end());
    };
    QCOMPARE(read(17), QStringList({"17", "Deu", "Mey Sch : Vog", "17", "0", "0", "0", "0", "1",
                                    "6", "kept"}));
    // Null teachers become empty text, but the separators stay, hence two blanks before the colon.
    // A null length counts as 0, so the span is 0 + 2 = 2.
    QCOMPARE(read(18).mid(2, 8), QStringList({"Mey  : ", "18", "0", "0", "0", "0", "1", "2"}));
    // Entries 3 to 7 hold the member exams of a group; a single exam has its own number in the
    // first of them, as exam 17 shows. Entry 8 is the exam's kind.
    QCOMPARE(read(40).mid(0, 9),
             QStringList({"40", "Bio", "Mül Sch : Kle", "31", "32", "33", "0", "0", "3"}));
}

void TestPlacementBoard::groupHeaderOfAnExam() {
    OralFixture f;
    f.group(40, 3, {1, 2});  // members 41 and 42
    f.exam(17);
    f.exam(50, {{"GruppNr", 0}, {"Jahrgang", "Abi2025"}});
    f.exam(51, {{"GruppNr", 50}, {"Jahrgang", "Abi2025"}});  // any year group
    QCOMPARE(PlacementBoard::holePruefnumReal(42), qint64(40));
    QCOMPARE(PlacementBoard::holePruefnumReal(40), qint64(40));
    // GruppNr 0 marks a record that is its own header, so its number comes back unchanged.
    QCOMPARE(PlacementBoard::holePruefnumReal(17), qint64(17));
    QCOMPARE(PlacementBoard::holePruefnumReal(51), qint64(50));
    // An unknown number comes back as it is; the result does not prove that such an exam exists.
    QCOMPARE(PlacementBoard::holePruefnumReal(99), qint64(99));
}

void TestPlacementBoard::subjectsOfTheYearGroup() {
    OralFixture f;
    PlacementBoard b;
    // An old entry shows that the list is replaced, not extended, even when no subject is found.
    b.mFaecher = QStringList{"old"};
    QVERIFY(b.FaecherSuchen());
    QCOMPARE(b.mFaecher, QStringList{});
    f.exam(1, {{"Fach", "Mat"}});
    f.exam(2, {{"Fach", "Deu"}});
    f.exam(3, {{"Fach", "Mat"}});
    f.exam(4, {{"Fach", ""}});
    f.exam(5, {{"Fach", QVariant()}});
    f.exam(6, {{"Fach", "Bio"}, {"Jahrgang", "Abi2025"}});
    QVERIFY(b.FaecherSuchen());
    // Sorted and without repeats; empty and null subjects are left out, as is the other year
    // group's Bio.
    QCOMPARE(b.mFaecher, QStringList({"Deu", "Mat"}));
}

void TestPlacementBoard::shiftColumns() {
    OralFixture f;
    PlacementBoard b = f.board();
    // Every column carries its own index in two cells of row 3, so the texts afterwards tell which
    // column each one was copied from.
    for (int i = 0; i < 7; ++i) {
        b.Raum1[size_t(i)].rows[3].cells[3].text = QString::number(i);
        b.Raum1[size_t(i)].rows[3].cells[0].text = QString::number(i);
    }
    b.Raum1[2].rows[3].cells[3].bold = true;

    PlacementBoard left = b;
    left.Verschiebe(1, 6);
    QStringList texts;
    for (const auto& c : left.Raum1) texts << c.text(3, 3) + (c.bold(3, 3) ? "b" : "");
    // Each column takes the content of its right neighbour, bold included. The last has none and
    // keeps its own, so "6" appears twice.
    QCOMPARE(texts, QStringList({"1", "2b", "3", "4", "5", "6", "6"}));
    QCOMPARE(left.Raum1[0].text(3, 2), b.Raum1[1].text(3, 2));

    PlacementBoard right = b;
    right.Verschiebe(-1, -6);
    texts.clear();
    for (const auto& c : right.Raum1) texts << c.text(3, 0) + (c.bold(3, 3) ? "b" : "");
    // Copying to the right has to start at the last column. Begun at column 1, it would pass the
    // "0" on from column to column.
    QCOMPARE(texts, QStringList({"0", "0", "1", "2b", "3", "4", "5"}));

    // A source column without rows moves nothing.
    b.Raum1[3].rows.clear();
    b.Verschiebe(-1, -6);
    // Column 4 would take its content from the emptied column 3 and keeps its "4" instead; column
    // 3 gains no rows from column 2.
    QCOMPARE(b.Raum1[4].text(3, 3), QString("4"));
    QCOMPARE(b.Raum1[3].rowCount(), 0);
}

// Runs the tests with a core application only, so nothing used here may need a real window.
QTEST_GUILESS_MAIN(TestPlacementBoard)
#include "tst_placementboard.moc"
