// What the teacher-block window reads and stores: exam counts, a teacher's blocks marked in the
// day columns of either side, and replacing his manual blocks of a day.

#include "shell/globalsModule.h"
#include "supervision/SupervisionTest.h"
#include "supervision/TeacherBlocks.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using TeacherBlocks::Mark;

namespace {

// Days are handled as text in the form dd.MM.yyyy, which is why messages and SQL conditions
// further down can repeat them literally.
const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
const QString kDay3 = QStringLiteral("14.05.2025");

// Blocks as "teacher day time kind year-group number", in stored order.
QStringList blocks(const QString& where = QStringLiteral("1")) {
    // where goes into the SQL as it stands; the default "1" is true for any row, so blocks() lists
    // the whole table, year groups and teachers mixed. The room is added only when there is one,
    // so rows without one end with the block number and no trailing blank.
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Art, Jahrgang, SperrNummer, Raum "
                       "FROM SperrungLehrer WHERE %1 ORDER BY rowid")
            .arg(where));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6%7")
                    .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5),
                         q.text(6).isEmpty() ? QString() : QStringLiteral(" ") + q.text(6));
    return rows;
}

// The marked cells as "column/row:flags" (s selected, i italic, b bold).
QStringList marked(const TeacherBlocks::Marks& marks) {
    QStringList out;
    for (int i = 0; i < marks.size(); ++i)
        for (int j = 0; j < marks[i].size(); ++j) {
            const Mark& m = marks[i][j];
            // Unmarked cells drop out, so comparing the result with a list also proves that no
            // further cell is marked.
            if (m == Mark{}) continue;
            out << QStringLiteral("%1/%2:%3%4%5")
                       .arg(i)
                       .arg(j)
                       .arg(m.selected ? "s" : "")
                       .arg(m.italic ? "i" : "")
                       .arg(m.bold ? "b" : "");
        }
    return out;
}

// Slot rows as "sperren" hands them over: each time selected or not, with the manual blocks the
// column showed there.
QList<TeacherBlocks::ManualSlot> slotsOf(const QStringList& times, const QStringList& selected,
                                         const QList<QList<qint64>>& shown = {}) {
    QList<TeacherBlocks::ManualSlot> rows;
    // shown may be shorter than times or left out, as value(j) gives an empty list past its end.
    // {{1}} thus says that the first row showed block 1 and the other rows none.
    for (int j = 0; j < times.size(); ++j)
        rows.append({times[j], selected.contains(times[j]), shown.value(j)});
    return rows;
}

// The manual blocks a column of the marks shows, row by row.
QList<QList<qint64>> manualOf(const TeacherBlocks::Marks& marks, int column) {
    QList<QList<qint64>> rows;
    // The rows keep the order of the side's times, so the result can go straight into slotsOf as
    // shown. A column that does not exist gives no rows.
    for (const Mark& m : marks.value(column)) rows << m.manual;
    return rows;
}

// What choosing the teacher shows; the read must succeed.
TeacherBlocks::TeacherView viewOf(const TeacherBlocks::Side& side, const QString& teacher) {
    const auto view = TeacherBlocks::teacherView(side, g.Jhrg, teacher);
    // QVERIFY contains a bare return and does not compile in a function with a result, so the
    // check behind it is called directly. It records a failure but does not leave the function;
    // the empty view returned then spares the caller from opening an empty optional.
    QTest::qVerify(view.has_value(), "teacherView", "", __FILE__, __LINE__);
    return view.value_or(TeacherBlocks::TeacherView{});
}

}  // namespace

// Each test that stores blocks opens its own database, so block numbers start at 1 and follow the
// order of the f.block() calls, whatever the year group or teacher. The expected lists rely on
// this: a block added in the middle of a setup shifts the later numbers. The program is declared
// before the fixture and therefore outlives it.
class TestTeacherBlocks : public QObject {
    Q_OBJECT
  private slots:
    void examCountsPerRole();
    void marksOfTheOralSide();
    void marksOfTheWrittenSide();
    void marksOnlyOnTheFirstTenDays();
    void storeReplacesTheShownManualBlocksOfTheDay();
    void storeRefusesSlotsTakenInAnyYearGroup();
    void storeTwiceKeepsTheStoredBlocks();
    void failedStoreKeepsTheOldBlocks();
    void noTeacherIsRefused();
};

void TestTeacherBlocks::examCountsPerRole() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").oralDays({kDay1});
    const qint64 other = f.student("Alt", "Olga");
    f.exam(other, "Ma").committee("MÜL");  // another year group: not counted
    f.yearGroup("Abi25").oralDays({kDay1});
    const qint64 anna = f.student("Alt", "Anna"), ben = f.student("Berg", "Ben");
    f.exam(anna, "Ma").committee("MÜL", "SCH", "MÜL");
    f.exam(ben, "Ma").committee("MÜL", "SCH", "KRA");
    f.exam(anna, "Ph").committee("MÜL");
    f.makeCurrent();

    const TeacherBlocks::Side oral = TeacherBlocks::currentSide(true);
    TeacherBlocks::Counts c = viewOf(oral, "MÜL").counts;
    // MÜL stands first in three committees (Anna's Ma and Ph, Ben's Ma) and third in one, hence
    // ref 3 and vors 1; the exam where he has both roles counts in both. A count of zero is empty
    // text, not "0".
    QCOMPARE(QStringList({c.ref, c.korref, c.vors}), QStringList({"3", "", "1"}));
    // The same exams give no counts on the written side.
    c = viewOf(TeacherBlocks::currentSide(false), "MÜL").counts;
    QCOMPARE(QStringList({c.ref, c.korref, c.vors}), QStringList({"", "", ""}));

    // A group of two names him in its header and both members.
    f.group({f.exam(anna, "De").committee("MÜL"), f.exam(ben, "De").committee("MÜL")});
    c = viewOf(oral, "MÜL").counts;
    // The three exams from before plus the group's header and its two members make 6.
    QCOMPARE(c.ref, QString("6"));
    // The short name is matched with its case, so "mül" finds none of these exams.
    c = viewOf(oral, "mül").counts;
    QCOMPARE(QStringList({c.ref, c.korref, c.vors}), QStringList({"", "", ""}));

    // A failed read is reported once and gives nothing, not empty counts.
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'Pruefungen'.");
    f.block("MÜL", kDay1, "08.00", "S");
    program.exec("DROP TABLE Pruefungen");
    // The block stored above could still be read, but one failed read voids the whole view.
    QVERIFY(!TeacherBlocks::teacherView(oral, g.Jhrg, "MÜL"));
    dialogs.verifyAllConsumed();
}

void TestTeacherBlocks::marksOfTheOralSide() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").oralDays({kDay1});
    f.block("MÜL", kDay1, "09.00", "S");  // another year group: not shown
    f.yearGroup("Abi25").oralDays({kDay1, kDay2, kDay3}).grid(15, "08.00", "18.00");
    f.block("MÜL", kDay1, "8.00", "S");  // short time text finds "08.00"
    f.block("MÜL", kDay1, "08.00", "P");
    f.block("MÜL", kDay2, "08.15", "p");  // kinds in any case
    f.block("MÜL", kDay2, "08.15", "v");  // a double booking: italic and bold
    f.block("MÜL", kDay3, "18.00", "ap");
    f.block("MÜL", kDay3, "07.55", "S");         // no row
    f.block("MÜL", "15.05.2025", "08.00", "S");  // no exam day
    f.block("SCH", kDay1, "10.00", "S");         // another teacher
    f.makeCurrent();

    const TeacherBlocks::Side side = TeacherBlocks::currentSide(true);
    // Ten hours of four quarter hours make 40 steps, and both ends have a row: 08.00 is row 0 and
    // 18.00 is row 40.
    QCOMPARE(side.times.size(), 41);
    const TeacherBlocks::Marks marks = viewOf(side, "MÜL").marks;
    // There is a list for every column the window has, though only three days are in use here.
    QCOMPARE(marks.size(), TeacherBlocks::kColumns);
    // Flags of blocks in one cell add up: on the first day S gives selected and P italic, on the
    // second p gives italic and v bold. The third day has ap in the last row, which is bold. The
    // blocks at 07.55 and on 15.05. have no cell and vanish without a message.
    QCOMPARE(marked(marks), QStringList({"0/0:si", "1/1:ib", "2/40:b"}));

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: Es fehlt die Tabelle 'SperrungLehrer'.");
    program.exec("DROP TABLE SperrungLehrer");
    // Here the exams are still readable and only the blocks are gone; again there is no partial
    // view.
    QVERIFY(!TeacherBlocks::teacherView(side, g.Jhrg, "MÜL"));
}

void TestTeacherBlocks::marksOfTheWrittenSide() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25")
        .oralDays({kDay1})
        .writtenDays({kDay1, kDay3})
        .supervisionTimes({"07.45", "09.30"})
        .grid(15, "08.00", "18.00");
    f.block("MÜL", kDay1, "09.30", "P");  // an exam duty is bold on this side
    f.block("MÜL", kDay3, "7.45", "as");
    f.block("MÜL", kDay3, "09.30", "S");
    f.block("MÜL", kDay1, "08.00", "S");  // an oral slot, no supervision time
    f.makeCurrent();

    const TeacherBlocks::Side side = TeacherBlocks::currentSide(false);
    QCOMPARE(side.times, QStringList({"07.45", "09.30"}));
    QCOMPARE(side.days, QStringList({kDay1, kDay3}));
    // Columns follow this side's own days, so 14.05. is column 1 although it is no oral day. P is
    // bold here where the oral side shows italic, and "7.45" finds the row 07.45. The block at
    // 08.00 matches no supervision time and leaves no mark.
    QCOMPARE(marked(viewOf(side, "MÜL").marks), QStringList({"0/1:b", "1/0:b", "1/1:s"}));
}

void TestTeacherBlocks::marksOnlyOnTheFirstTenDays() {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    const QStringList days = supervisiontest::dayList(12);
    f.yearGroup("Abi25").oralDays(days).grid(15, "08.00", "09.00");
    f.block("MÜL", days[9], "08.00", "S");
    f.block("MÜL", days[10], "08.00", "S");
    f.block("MÜL", days[11], "08.00", "S");
    f.makeCurrent();

    const TeacherBlocks::Side side = TeacherBlocks::currentSide(true);
    const TeacherBlocks::Labels labels = TeacherBlocks::columnLabels(side.days);
    QCOMPARE(labels.shown, 10);
    QCOMPARE(labels.texts, days.mid(0, 10));
    // dayCount tells the real number of days, while the labels stop at ten; the two differ as soon
    // as there are more days than columns.
    QCOMPARE(TeacherBlocks::dayCount(side.days), 12);
    // The tenth day is the last with a column (index 9). The blocks of the eleventh and twelfth
    // are left out instead of running past the end.
    QCOMPARE(marked(viewOf(side, "MÜL").marks), QStringList({"9/0:s"}));

    QCOMPARE(TeacherBlocks::columnLabels({}).shown, 0);
    // A single empty day counts as no day, yet the texts still fill ten columns, so labels of days
    // shown earlier can be overwritten.
    QCOMPARE(TeacherBlocks::columnLabels({QString()}).texts, QStringList(10));
    QCOMPARE(TeacherBlocks::dayCount({QString()}), 0);
}

void TestTeacherBlocks::storeReplacesTheShownManualBlocksOfTheDay() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").oralDays({kDay1});
    f.block("MÜL", kDay1, "10.00", "S");  // another year group's manual block: not shown, stays
    f.yearGroup("Abi25").oralDays({kDay1, kDay2}).grid(15, "08.00", "10.00");
    f.block("MÜL", kDay1, "08.00", "S");
    f.block("MÜL", kDay1, "8.00", "S");   // the same row: shown with it
    f.block("MÜL", kDay1, "12.07", "S");  // a time off the grid: stays
    f.block("MÜL", kDay2, "08.00", "S");  // another day
    f.block("SCH", kDay1, "08.00", "S");  // another teacher
    f.block("MÜL", kDay1, "09.00", "am", "F1");
    f.makeCurrent();
    const TeacherBlocks::Side side = TeacherBlocks::currentSide(true);
    // Row 0 holds blocks 2 and 3, since "08.00" and "8.00" fall into the same row. Block 4 at
    // 12.07 has no row and so is not among the shown numbers.
    const QList<QList<qint64>> shown = manualOf(viewOf(side, "MÜL").marks, 0);

    // 08.00 no longer selected; 10.00 is taken by the other year group's block.
    dialogs.expectMessage("Überschneidung: Sperrung und Termin: 12.05.2025, 10.00");
    // Blocks 2 and 3 go because their row is no longer selected, and 08.15 and 08.30 become blocks
    // 8 and 9. The clash at 10.00 costs only that slot: it is told and skipped, and the store
    // still succeeds.
    const auto stored = TeacherBlocks::storeManualBlocks(
        g.Jhrg, "MÜL", kDay1, slotsOf(side.times, {"08.15", "08.30", "10.00"}, shown));
    QVERIFY(stored);
    QCOMPARE(blocks(),
             QStringList({"MÜL 12.05.2025 10.00 S Abi24 1", "MÜL 12.05.2025 12.07 S Abi25 4",
                          "MÜL 13.05.2025 08.00 S Abi25 5", "SCH 12.05.2025 08.00 S Abi25 6",
                          "MÜL 12.05.2025 09.00 am Abi25 7 F1", "MÜL 12.05.2025 08.15 S Abi25 8",
                          "MÜL 12.05.2025 08.30 S Abi25 9"}));
    // The result has the shape of a fresh read, here 8 in row 1 and 9 in row 2, so it can serve as
    // shown for the next store without reading again.
    QCOMPARE(manualOf(viewOf(side, "MÜL").marks, 0), *stored);

    // No slot selected lifts the day's shown manual blocks.
    QVERIFY(
        TeacherBlocks::storeManualBlocks(g.Jhrg, "MÜL", kDay1, slotsOf(side.times, {}, *stored)));
    QCOMPARE(blocks("Tag = '12.05.2025' AND LehrerKuerzel = 'MÜL'"),
             QStringList({"MÜL 12.05.2025 10.00 S Abi24 1", "MÜL 12.05.2025 12.07 S Abi25 4",
                          "MÜL 12.05.2025 09.00 am Abi25 7 F1"}));
    QCOMPARE(dialogs.messages().size(), 1);
}

void TestTeacherBlocks::storeRefusesSlotsTakenInAnyYearGroup() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").oralDays({kDay1});
    f.block("MÜL", kDay1, "08.15", "P");
    f.yearGroup("Abi25").oralDays({kDay1});
    f.block("MÜL", kDay1, "09.00", "v");
    f.block("MÜL", kDay1, "8.30", "as");  // another time text is no clash
    f.makeCurrent();

    dialogs.expectMessage("Überschneidung: Sperrung und Termin: 12.05.2025, 08.15")
        .expectMessage("Überschneidung: Sperrung und Termin: 12.05.2025, 09.00");
    const QStringList times{"08.00", "08.15", "08.30", "09.00", "09.15"};
    // No shown blocks are passed, so nothing is replaced. The clash check looks at the teacher's
    // blocks of any kind and year group: P in Abi24 and v in Abi25 both refuse their slot. It
    // compares the time text literally, unlike the marks, where a short time finds its row.
    QVERIFY(TeacherBlocks::storeManualBlocks(g.Jhrg, "MÜL", kDay1, slotsOf(times, times)));
    QCOMPARE(dialogs.messages(),
             QStringList({"Überschneidung: Sperrung und Termin: 12.05.2025, 08.15",
                          "Überschneidung: Sperrung und Termin: 12.05.2025, 09.00"}));
    // Refused slots use up no number: after the three blocks of the setup, the stored ones are 4,
    // 5 and 6.
    QCOMPARE(blocks("Art = 'S'"),
             QStringList({"MÜL 12.05.2025 08.00 S Abi25 4", "MÜL 12.05.2025 08.30 S Abi25 5",
                          "MÜL 12.05.2025 09.15 S Abi25 6"}));
}

void TestTeacherBlocks::storeTwiceKeepsTheStoredBlocks() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").writtenDays({kDay1}).supervisionTimes({"07.45", "09.30"});
    f.makeCurrent();

    const QStringList times{"07.45", "09.30"};
    const auto stored =
        TeacherBlocks::storeManualBlocks(g.Jhrg, "MÜL", kDay1, slotsOf(times, times));
    QVERIFY(stored);
    // This block takes number 3, so blocks deleted and written anew would no longer come out as 1
    // and 2 by counting on from the highest number.
    f.block("SCH", kDay1, "07.45", "S");
    // A slot that is selected and already shows its manual block is neither a clash with itself
    // nor written again.
    QVERIFY(TeacherBlocks::storeManualBlocks(g.Jhrg, "MÜL", kDay1, slotsOf(times, times, *stored)));
    QCOMPARE(blocks("LehrerKuerzel = 'MÜL'"),
             QStringList({"MÜL 12.05.2025 07.45 S Abi25 1", "MÜL 12.05.2025 09.30 S Abi25 2"}));
}

void TestTeacherBlocks::failedStoreKeepsTheOldBlocks() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").oralDays({kDay1});
    f.block("MÜL", kDay1, "08.00", "S");
    f.block("MÜL", kDay1, "08.30", "P");  // a clash that is not told: the unit rolls back
    f.makeCurrent();
    // ABORT undoes only the failing insert and leaves the transaction open, so the removal of
    // block 1 is undone only if the store rolls back as a whole. The trigger's text becomes the
    // end of the error message.
    program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON SperrungLehrer WHEN NEW.vonZeit = '09.00' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");

    // The column showed the manual block at 08.00 (the first row), which goes.
    dialogs.expectMessage("Datenbankfehler: gesperrt");
    QVERIFY(!TeacherBlocks::storeManualBlocks(
        g.Jhrg, "MÜL", kDay1,
        slotsOf({"08.00", "08.30", "09.00", "09.30"}, {"08.30", "09.00", "09.30"}, {{1}})));
    // The clash at 08.30 comes before the failing 09.00 and still goes untold, so clash messages
    // have to wait until the unit is through.
    QCOMPARE(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    QCOMPARE(blocks(),
             QStringList({"MÜL 12.05.2025 08.00 S Abi25 1", "MÜL 12.05.2025 08.30 P Abi25 2"}));
}

void TestTeacherBlocks::noTeacherIsRefused() {
    QCOMPARE(TeacherBlocks::refusal(QString()), QString("Bitte zuerst einen Lehrer auswählen."));
    // An empty text means that there is no objection.
    QVERIFY(TeacherBlocks::refusal("MÜL").isEmpty());
}

// The class with Q_OBJECT stands in a source file, so its moc file has to be included below it.
QTEST_MAIN(TestTeacherBlocks)
#include "tst_teacherblocks.moc"
