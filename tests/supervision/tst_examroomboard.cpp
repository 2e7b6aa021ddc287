// What the exam-room supervision board reads, edits and saves: the room pages, the load of a
// day, the teacher list with its counts and busy marks, the edits by click and drop, and the
// save with its clash test, course-teacher bookings and management duties.

#include "shell/globalsModule.h"
#include "supervision/ExamRoomBoard.h"
#include "supervision/SupervisionTest.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using supervision::ExamRoomBoard;

namespace {

const QString kDay = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");
const QStringList kTimes{"08.00", "08.15", "10.00"};

QStringList roomCodes(int n) {
    QStringList codes;
    for (int k = 1; k <= n; ++k) codes << QStringLiteral("S%1").arg(k);
    return codes;
}

// A year group "Abi25" with two written days, the given rooms and supervision times, teachers
// T01 to T04 (and any others given).
void school(ExamFixture& f, int rooms = 3, const QStringList& times = kTimes,
            const QStringList& teachers = supervisiontest::teacherCodes(4)) {
    for (const QString& t : teachers) f.teacher(t);
    f.yearGroup("Abi25")
        .writtenDays({kDay, kDay2})
        .supervisionTimes(times)
        .rooms("s", roomCodes(rooms));
    f.makeCurrent();
}

// The board as the window opens it, on the first day.
void open(ExamRoomBoard& b) {
    QVERIFY(b.open(g.ZeitenA, ExamRoomBoard::dayEntries(g.sTage)));
}

int teacherRow(const ExamRoomBoard& b, const QString& code) {
    for (int r = 0; r < b.teachers.size(); ++r)
        if (b.teachers[r].code == code) return r;
    return -1;
}

// The assigned slots as "column/time:code" (the hidden code after a bar when it differs).
QStringList assigned(const ExamRoomBoard& b) {
    QStringList out;
    for (int i = 0; i < ExamRoomBoard::kColumns; ++i)
        for (const supervision::Slot& s : b.columns[size_t(i)].slotRows) {
            if (s.code.isEmpty() && s.shown.isEmpty()) continue;
            out << QStringLiteral("%1/%2:%3%4")
                       .arg(i)
                       .arg(s.time, s.shown, s.code == s.shown ? QString() : "|" + s.code);
        }
    return out;
}

// The stored 'ap' blocks as "room time teacher" of a day, in stored order.
QStringList stored(const QString& day = kDay) {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Raum, vonZeit, LehrerKuerzel FROM SperrungLehrer "
                       "WHERE Jahrgang = 'Abi25' AND Tag = ? AND Art = 'ap' ORDER BY rowid"),
        {day});
    while (q.next()) rows << QStringLiteral("%1 %2 %3").arg(q.text(0), q.text(1), q.text(2));
    return rows;
}

QStringList duties(const QString& day = kDay) {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Raum, SL FROM SLtng WHERE Jahrgang = 'Abi25' AND Tag = ? "
                       "ORDER BY rowid"),
        {day});
    while (q.next()) rows << QStringLiteral("%1 %2").arg(q.text(0), q.text(1));
    return rows;
}

void assign(ExamRoomBoard& b, int column, int row, const QString& code) {
    b.columns[size_t(column)].slotRows[row].code = code;
    b.columns[size_t(column)].slotRows[row].shown = code;
}

}  // namespace

class TestExamRoomBoard : public QObject {
    Q_OBJECT
  private slots:
    void roomPages_data();
    void roomPages();
    void samePageDoesNothing();
    void dayEntries();

    void load();
    void loadWithoutSupervisionTimes();

    void teacherCounts();
    void busyMarks();

    void edits();
    void dragBack();
    void dropOnField();

    void saveRefusesClashes();
    void savePlaceholder();
    void saveMovedToTheLeft();
    void courseTeacher_data();
    void courseTeacher();
    void courseTeacherGivesWayToATeacher();
    void saveManagementDuties();
    void saveDeletesOnlyWhatTheColumnsShowed();
    void saveWithoutSupervisionTimes();
    void saveSkipsHiddenColumns();
    void failedSaveKeepsEverything();
};

// ---------------------------------------------------------------- pages

void TestExamRoomBoard::roomPages_data() {
    QTest::addColumn<int>("rooms");
    QTest::addColumn<int>("visible");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<QString>("page1");  // first and last room of page 1
    QTest::addColumn<QString>("page2");
    QTest::newRow("5") << 5 << 5 << false << "S1-S5"
                       << "";
    QTest::newRow("12") << 12 << 12 << false << "S1-S12"
                        << "";
    QTest::newRow("13") << 13 << 12 << true << "S1-S12"
                        << "S2-S13";
    QTest::newRow("20") << 20 << 12 << true << "S1-S12"
                        << "S9-S20";
    QTest::newRow("30") << 30 << 12 << true << "S1-S12"
                        << "S19-S30";
}

void TestExamRoomBoard::roomPages() {
    QFETCH(int, rooms);
    QFETCH(int, visible);
    QFETCH(bool, pages);
    QFETCH(QString, page1);
    QFETCH(QString, page2);
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, rooms);
    ExamRoomBoard b;
    open(b);
    const auto span = [&] {
        int last = ExamRoomBoard::kColumns - 1;
        while (last > 0 && b.columns[size_t(last)].room.isEmpty()) --last;
        return b.columns[0].room + "-" + b.columns[size_t(last)].room;
    };
    QCOMPARE(b.raumwahl, 1);
    QCOMPARE(b.pagesShown(), pages);
    QCOMPARE(span(), page1);
    for (int i = 0; i < ExamRoomBoard::kColumns; ++i) {
        QCOMPARE(b.columns[size_t(i)].visible, i < visible);
        QCOMPARE(b.columns[size_t(i)].room.isEmpty(), i >= visible);
    }
    if (!pages) return;
    QVERIFY(b.turnTo(2));
    QCOMPARE(b.raumwahl, 2);
    QCOMPARE(span(), page2);
    QVERIFY(b.turnTo(1));
    QCOMPARE(span(), page1);
}

void TestExamRoomBoard::samePageDoesNothing() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 13);
    ExamRoomBoard b;
    open(b);
    assign(b, 0, 0, "T01");
    // Neither saves nor reloads: the unsaved edit stays and nothing is stored.
    QVERIFY(!b.turnTo(1));
    QCOMPARE(assigned(b), QStringList{"0/08.00:T01"});
    QVERIFY(stored().isEmpty());
    // Turning the page saves the page being left, then shows the other one.
    QVERIFY(b.turnTo(2));
    QCOMPARE(stored(), QStringList{"S1 08.00 T01"});
    QVERIFY(assigned(b).isEmpty());
    QVERIFY(!b.turnTo(2));
    QVERIFY(b.turnTo(1));
    QCOMPARE(assigned(b), QStringList{"0/08.00:T01"});
}

void TestExamRoomBoard::dayEntries() {
    QCOMPARE(ExamRoomBoard::dayEntries({"", "kein Tag", "5.5.2025", kDay2}),
             (QStringList{"05.05.2025", kDay2}));
}

// ---------------------------------------------------------------- load

void TestExamRoomBoard::load() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").writtenDays({kDay});
    f.block("T04", kDay, "08.00", "ap", "S1");  // another year group
    f.insert("SLtng",
             {{"SLNummer", 1}, {"Jahrgang", "Abi24"}, {"Tag", kDay}, {"Raum", "S1"}, {"SL", "X"}});
    school(f);
    f.block("T01", kDay, "8.15", "ap", "S1");   // written short: fills 08.15
    f.block("T02", kDay, "09.00", "ap", "S1");  // no row at 09.00: not shown
    f.block("T03", kDay, "10.00", "ap", "S2");
    f.block("T04", kDay, "10.00", "ap", "S2");  // fetched later: shown
    f.block("T01", kDay2, "08.00", "ap", "S3");
    f.block("T02", kDay, "08.00", "S");  // another kind
    f.course("Ma", "T01", {{"Tag", kDay}, {"Raum", "S2"}});
    f.insert(
        "SLtng",
        {{"SLNummer", 2}, {"Jahrgang", "Abi25"}, {"Tag", kDay}, {"Raum", "S2"}, {"SL", "Bos"}});
    f.insert(
        "SLtng",
        {{"SLNummer", 3}, {"Jahrgang", "Abi25"}, {"Tag", kDay}, {"Raum", "S2"}, {"SL", "Zwei"}});
    ExamRoomBoard b;
    open(b);
    QCOMPARE(assigned(b), (QStringList{"0/08.15:T01", "1/10.00:T04"}));
    QCOMPARE(b.columns[0].heading, QColor(Qt::black));
    QCOMPARE(b.columns[1].heading, supervision::kExamsHeading);
    QCOMPARE(b.columns[0].management, QString());
    QCOMPARE(b.columns[1].management, QStringLiteral("Bos"));

    // Another day: cleared first, then the new day's rows; the old field is emptied.
    b.columns[0].management = "alt";
    QVERIFY(b.changeDay(kDay2));
    // The day being left was saved: what it showed unchanged stays as stored, and so does what
    // it did not show (the unlisted 09.00, T03 behind T04, the second duty of S2).
    // The course's teacher, without a start time, is booked at the first time.
    QCOMPARE(stored(), (QStringList{"S1 8.15 T01", "S1 09.00 T02", "S2 10.00 T03", "S2 10.00 T04",
                                    "S2 08.00 T01"}));
    QCOMPARE(duties(), (QStringList{"S2 Bos", "S2 Zwei", "S1 alt"}));
    QCOMPARE(assigned(b), QStringList{"2/08.00:T01"});
    QCOMPARE(b.columns[0].management, QString());
    QCOMPARE(b.columns[1].heading, QColor(Qt::black));
}

void TestExamRoomBoard::loadWithoutSupervisionTimes() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 3, {""});
    f.block("T01", kDay, "08.00", "ap", "S1");
    ExamRoomBoard b;
    dialogs.expectMessage("Die Aufsichtszeiten müssen noch eingegeben werden.");
    open(b);
    QVERIFY(b.columns[0].slotRows.isEmpty());
    QCOMPARE(b.columns[0].heading, QColor(0, 0, 255));
}

// ---------------------------------------------------------------- the teacher list

void TestExamRoomBoard::teacherCounts() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").writtenDays({kDay});
    f.block("T01", kDay, "08.00", "ap", "S1");  // another year group
    school(f);
    f.block("T01", kDay, "08.00", "as", "Flur");
    f.block("T01", kDay2, "10.00", "ap", "S2");
    f.block("T02", kDay, "08.00", "S");
    f.block("T02", kDay, "10.00", "v");
    f.block("t03", kDay, "10.00", "ap", "S3");  // counts for "t03" only
    ExamRoomBoard b;
    open(b);
    QStringList rows;
    for (const auto& t : b.teachers) rows << t.code + ":" + t.count;
    QCOMPARE(rows, (QStringList{"T01:2", "T02:", "T03:", "T04:"}));
}

void TestExamRoomBoard::busyMarks() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").writtenDays({kDay});
    f.block("T01", kDay, "08.00", "S");  // another year group
    school(f, 2);
    f.block("T01", kDay, "8.15", "S");
    f.block("T01", kDay, "10.00", "am", "A1");
    f.block("T01", kDay2, "08.00", "P");
    f.block("T01", kDay, "08.00", "ap", "S9");  // own supervision: not marked
    f.block("T02", kDay, "08.00", "v");
    ExamRoomBoard b;
    open(b);
    const auto busy = [&] {
        QStringList out;
        for (int i = 0; i < ExamRoomBoard::kColumns; ++i)
            for (const auto& s : b.columns[size_t(i)].slotRows)
                if (s.busy) out << QStringLiteral("%1/%2").arg(i).arg(s.time);
        return out;
    };
    QVERIFY(b.teacherChanged(teacherRow(b, "T01"), kDay));
    // Only columns with a room get marks.
    QCOMPARE(busy(), (QStringList{"0/08.15", "0/10.00", "1/08.15", "1/10.00"}));
    QVERIFY(b.teacherChanged(teacherRow(b, "T02"), kDay));
    QCOMPARE(busy(), (QStringList{"0/08.00", "1/08.00"}));
    // A day change keeps the marks; no selection or no day switches them off.
    QVERIFY(b.changeDay(kDay2));
    QCOMPARE(busy().size(), 2);
    QVERIFY(b.teacherChanged(teacherRow(b, "T01"), QString()));
    QVERIFY(busy().isEmpty());
    QVERIFY(b.teacherChanged(teacherRow(b, "T01"), kDay2));
    QCOMPARE(busy(), (QStringList{"0/08.00", "1/08.00"}));
    QVERIFY(b.teacherChanged(-1, kDay2));
    QVERIFY(busy().isEmpty());
}

// ---------------------------------------------------------------- edits

void TestExamRoomBoard::edits() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 12);
    f.block("T03", kDay, "08.00", "ap", "X9");
    f.block("T03", kDay, "10.00", "ap", "X9");
    f.block("T03", kDay, "10.00", "as", "Flur");
    ExamRoomBoard b;
    open(b);
    const int t1 = teacherRow(b, "T01"), t3 = teacherRow(b, "T03");
    const auto count = [&](int row) { return b.teachers[row].count; };

    // A click without a teacher, then with one: "" becomes 1, "3" becomes 4.
    QVERIFY(!b.clickSlot(0, 0));
    QVERIFY(b.teacherChanged(t1, kDay));
    QVERIFY(b.clickSlot(0, 0));
    QCOMPARE(count(t1), QStringLiteral("1"));
    QVERIFY(b.teacherChanged(t3, kDay));
    QVERIFY(b.clickSlot(1, 2));
    QCOMPARE(count(t3), QStringLiteral("4"));
    // A click on an assigned slot changes nothing; one beyond the rows neither.
    QVERIFY(!b.clickSlot(0, 0));
    QVERIFY(!b.clickSlot(0, 3));
    QCOMPARE(assigned(b), (QStringList{"0/08.00:T01", "1/10.00:T03"}));

    // A drop from the teacher list replaces without a question: T03 up, T01 stays.
    QCOMPARE(b.teacherDragRow(), QStringList{"T03"});
    QCOMPARE(b.VonList, ExamRoomBoard::kFromTeachers);
    QVERIFY(b.dropOnSlot(0, 0, {"T03"}));
    QCOMPARE(count(t3), QStringLiteral("5"));
    QCOMPARE(count(t1), QStringLiteral("1"));
    // Outside the rows, or with nothing to carry: ignored.
    QVERIFY(!b.dropOnSlot(0, -1, {"T03"}));
    QVERIFY(!b.dropOnSlot(0, 3, {"T03"}));
    QVERIFY(!b.dropOnSlot(0, 1, {""}));

    // A move to the lower row: the source is emptied and deselected, no count changes.
    b.columns[1].slotRows[2].selected = true;
    QCOMPARE(b.slotDragRows(1), QStringList{"T03"});
    QCOMPARE(b.VonList, 1);
    QCOMPARE(b.Zeile, 2);
    QVERIFY(b.dropOnSlot(7, 1, {"T03"}));
    QVERIFY(!b.columns[1].slotRows[2].selected);
    QCOMPARE(assigned(b), (QStringList{"0/08.00:T03", "7/08.15:T03"}));
    QCOMPARE(count(t3), QStringLiteral("5"));
    // The values of the drag stay after its drop.
    QCOMPARE(b.VonList, 1);

    // Back onto the slot it came from: kept.
    b.columns[7].slotRows[1].selected = true;
    QCOMPARE(b.slotDragRows(7), QStringList{"T03"});
    QVERIFY(!b.dropOnSlot(7, 1, {"T03"}));
    QCOMPARE(assigned(b), (QStringList{"0/08.00:T03", "7/08.15:T03"}));

    // Free slots carry nothing: such a drag does not start and records nothing.
    b.columns[7].slotRows[1].selected = false;
    b.columns[7].slotRows[0].selected = true;
    QVERIFY(b.slotDragRows(7).isEmpty());
    QCOMPARE(b.Zeile, 1);

    // Several rows: the drag carries each code, the last selected row is moved.
    assign(b, 2, 0, "T02");
    assign(b, 2, 1, "T04");
    b.columns[2].slotRows[0].selected = true;
    b.columns[2].slotRows[1].selected = true;
    QCOMPARE(b.slotDragRows(2), (QStringList{"T02", "T04"}));
    QVERIFY(b.dropOnSlot(3, 2, {"T02", "T04"}));
    QCOMPARE(assigned(b),
             (QStringList{"0/08.00:T03", "2/08.00:T02", "3/10.00:T04", "7/08.15:T03"}));
}

void TestExamRoomBoard::dragBack() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 3, kTimes, {"T01", "ab", "AB", "T02"});
    ExamRoomBoard b;
    open(b);
    const auto counts = [&] {
        QStringList out;
        for (const auto& t : b.teachers) out << t.count;
        return out.join(",");
    };
    QVERIFY(b.teacherChanged(teacherRow(b, "T01"), kDay));
    QVERIFY(b.clickSlot(0, 0));
    // Back to the list: the count falls to "0", not to an empty cell.
    b.columns[0].slotRows[0].selected = true;
    QCOMPARE(b.slotDragRows(0), QStringList{"T01"});
    QVERIFY(b.dropOnTeachers({"T01"}));
    QCOMPARE(counts(), QStringLiteral("0,,,"));
    QVERIFY(assigned(b).isEmpty());
    QVERIFY(!b.columns[0].slotRows[0].selected);

    // Codes that differ in case: the first row loses the count; several items: once.
    assign(b, 1, 1, "AB");
    b.columns[1].slotRows[1].selected = true;
    (void)b.slotDragRows(1);
    QVERIFY(b.dropOnTeachers({"AB", "AB"}));
    QCOMPARE(counts(), QStringLiteral("0,-1,,"));
    // A refused slot: its hidden code still lowers a count.
    b.columns[1].slotRows[2].code = "T02";
    b.columns[1].slotRows[2].selected = true;
    QCOMPARE(b.slotDragRows(1), QStringList{"T02"});
    QVERIFY(b.dropOnTeachers({"T02"}));
    QCOMPARE(counts(), QStringLiteral("0,-1,,-1"));
    // A code not in the list: the slot is emptied, no count changes.
    assign(b, 2, 0, "XY");
    b.columns[2].slotRows[0].selected = true;
    (void)b.slotDragRows(2);
    QVERIFY(b.dropOnTeachers({"XY"}));
    QVERIFY(assigned(b).isEmpty());
    QCOMPARE(counts(), QStringLiteral("0,-1,,-1"));
    // From the list onto the list: nothing.
    QVERIFY(b.teacherChanged(teacherRow(b, "T01"), kDay));
    (void)b.teacherDragRow();
    QVERIFY(!b.dropOnTeachers({"T01"}));
    QCOMPARE(counts(), QStringLiteral("0,-1,,-1"));
}

void TestExamRoomBoard::dropOnField() {
    QCOMPARE(ExamRoomBoard::dropOnField({"T01", "T02"}), std::optional<QString>("T01"));
    QCOMPARE(ExamRoomBoard::dropOnField({""}), std::nullopt);
    QCOMPARE(ExamRoomBoard::dropOnField({}), std::nullopt);
}

// ---------------------------------------------------------------- save

void TestExamRoomBoard::saveRefusesClashes() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi24").writtenDays({kDay});
    f.block("T02", kDay, "08.00", "S");  // another year group: no clash
    school(f, 13);
    f.block("T01", kDay, "08.00", "S");
    f.block("T04", kDay, "8.15", "S");           // another text for 08.15: no clash
    f.block("T03", kDay, "10.00", "ap", "S13");  // on the other page
    ExamRoomBoard b;
    open(b);
    assign(b, 0, 0, "T01");
    assign(b, 1, 0, "T02");
    assign(b, 2, 2, "T04");
    assign(b, 7, 2, "T04");  // the same time further right
    assign(b, 3, 1, "T04");
    assign(b, 4, 2, "T03");
    dialogs.expectMessage(ExamRoomBoard::clashMessage("T01", kDay, "08.00"));
    dialogs.expectMessage("Überschneidung: Sperrung und Termin bei T03 (12.05.2025, Zeit:  10.00)");
    dialogs.expectMessage("Überschneidung: Sperrung und Termin bei T04 (12.05.2025, Zeit:  10.00)");
    QVERIFY(b.DatenSpeichern());
    dialogs.verifyAllConsumed();
    // Refused cells lose their teacher; their hidden code stays.
    QCOMPARE(assigned(b), (QStringList{"0/08.00:|T01", "1/08.00:T02", "2/10.00:T04", "3/08.15:T04",
                                       "4/10.00:|T03", "7/10.00:|T04"}));
    const QStringList rows{"S13 10.00 T03", "S2 08.00 T02", "S3 10.00 T04", "S4 08.15 T04"};
    QCOMPARE(stored(), rows);
    // Running numbers go on from the highest in the whole table.
    QCOMPARE(program.count("SperrungLehrer", "SperrNummer BETWEEN 5 AND 7 AND Art = 'ap'"), 3);

    // Saving again without a change keeps the rows as they are stored.
    const QStringList all = program.rows("SperrungLehrer");
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), rows);
    QCOMPARE(program.rows("SperrungLehrer"), all);
}

void TestExamRoomBoard::savePlaceholder() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 3);
    f.block("Ref.", kDay, "08.00", "S");
    ExamRoomBoard b;
    open(b);
    assign(b, 0, 0, "Ref.");
    assign(b, 1, 0, "ref.");
    assign(b, 2, 0, "REF.");
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), (QStringList{"S1 08.00 Ref.", "S2 08.00 ref.", "S3 08.00 REF."}));
}

void TestExamRoomBoard::saveMovedToTheLeft() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 12);
    ExamRoomBoard b;
    open(b);
    assign(b, 7, 0, "T01");
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), QStringList{"S8 08.00 T01"});
    // Moved further left and saved: he supervises the new room, without a message.
    b.columns[7].slotRows[0].selected = true;
    (void)b.slotDragRows(7);
    QVERIFY(b.dropOnSlot(2, 0, {"T01"}));
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), QStringList{"S3 08.00 T01"});
    QCOMPARE(assigned(b), QStringList{"2/08.00:T01"});
}

void TestExamRoomBoard::courseTeacher_data() {
    QTest::addColumn<QStringList>("courses");  // "room time teacher", time "-" for none
    QTest::addColumn<QStringList>("slotsS1");  // "row:teacher"
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one course at 8.30")
        << QStringList{"S1 8.30 KT"} << QStringList{} << QStringList{"S1 08.30 KT"};
    QTest::newRow("at a listed time, free")
        << QStringList{"S1 8.15 KT"} << QStringList{} << QStringList{"S1 08.15 KT"};
    QTest::newRow("at a listed time, taken")
        << QStringList{"S1 8.15 KT"} << QStringList{"1:T01"} << QStringList{"S1 08.15 T01"};
    QTest::newRow("Ref. at that time")
        << QStringList{"S1 08.15 KT"} << QStringList{"1:Ref."} << QStringList{"S1 08.15 Ref."};
    QTest::newRow("Ref. elsewhere") << QStringList{"S1 9 KT"} << QStringList{"0:Ref."}
                                    << QStringList{"S1 08.00 Ref.", "S1 09.00 KT"};
    QTest::newRow("two courses") << QStringList{"S1 8.30 KT", "S1 8.30 KU"} << QStringList{}
                                 << QStringList{};
    QTest::newRow("no start time")
        << QStringList{"S1 - KT"} << QStringList{} << QStringList{"S1 08.00 KT"};
    QTest::newRow("another room") << QStringList{"S2 8.30 KT", "s1 8.30 KU"} << QStringList{}
                                  << QStringList{"S2 08.30 KT"};
}

void TestExamRoomBoard::courseTeacher() {
    QFETCH(QStringList, courses);
    QFETCH(QStringList, slotsS1);
    QFETCH(QStringList, expected);
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 2);
    for (const QString& c : courses) {
        const QStringList p = c.split(' ');
        QVariantMap extra{{"Tag", kDay}, {"Raum", p[0]}};
        if (p[1] != "-") extra.insert("Zeit", p[1]);
        f.course("Ma", p[2], extra);
    }
    f.course("De", "KX", {{"Tag", kDay2}, {"Raum", "S1"}, {"Zeit", "8.30"}});  // another day
    ExamRoomBoard b;
    open(b);
    for (const QString& s : slotsS1) assign(b, 0, s.section(':', 0, 0).toInt(), s.section(':', 1));
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), expected);
    // A booking is made once: the next save keeps it.
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), expected);
}

void TestExamRoomBoard::courseTeacherGivesWayToATeacher() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 2);
    f.course("Ma", "KT", {{"Tag", kDay}, {"Raum", "S1"}, {"Zeit", "8.15"}});
    ExamRoomBoard b;
    open(b);
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), QStringList{"S1 08.15 KT"});
    // Not shown before the next load; a teacher put at its time takes its place, the course
    // teacher himself too.
    for (const char* teacher : {"T01", "KT"}) {
        assign(b, 0, 1, teacher);
        QVERIFY(b.DatenSpeichern());
        QCOMPARE(stored(), QStringList{QStringLiteral("S1 08.15 ") + teacher});
        QVERIFY(b.DatenSpeichern());
        QCOMPARE(stored(), QStringList{QStringLiteral("S1 08.15 ") + teacher});
        assign(b, 0, 1, {});
        QVERIFY(b.DatenSpeichern());
        QCOMPARE(stored(), QStringList{"S1 08.15 KT"});
    }
    QVERIFY(dialogs.shown.isEmpty());
}

void TestExamRoomBoard::saveManagementDuties() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 3);
    f.insert(
        "SLtng",
        {{"SLNummer", 4}, {"Jahrgang", "Abi25"}, {"Tag", kDay}, {"Raum", "S1"}, {"SL", "Alt"}});
    f.insert(
        "SLtng",
        {{"SLNummer", 5}, {"Jahrgang", "Abi25"}, {"Tag", kDay2}, {"Raum", "S1"}, {"SL", "Bleibt"}});
    ExamRoomBoard b;
    open(b);
    QCOMPARE(b.columns[0].management, QStringLiteral("Alt"));
    b.columns[0].management.clear();  // deletes the duty
    b.columns[2].management = "Neu Lang Text";
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(duties(), QStringList{"S3 Neu Lang Text"});
    QCOMPARE(duties(kDay2), QStringList{"S1 Bleibt"});
    QCOMPARE(program.count("SLtng", "SLNummer = 6"), 1);
}

void TestExamRoomBoard::saveDeletesOnlyWhatTheColumnsShowed() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 3);
    f.block("T01", kDay, "08.00", "ap", "S1");  // hidden by T02 at the same time
    f.block("T02", kDay, "08.00", "ap", "S1");
    f.block("T03", kDay, "09.10", "ap", "S1");  // a time off the list
    f.course("Ma", "KT", {{"Tag", kDay}, {"Raum", "S2"}, {"Zeit", "9.05"}});
    f.block("KT", kDay, "09.05", "ap", "S2");  // its course teacher, booked by an earlier save
    for (const char* sl : {"Alt", "Zweit"})
        f.insert("SLtng", {{"SLNummer", program.count("SLtng") + 1},
                           {"Jahrgang", "Abi25"},
                           {"Tag", kDay},
                           {"Raum", "S1"},
                           {"SL", sl}});
    ExamRoomBoard b;
    open(b);
    QCOMPARE(assigned(b), QStringList{"0/08.00:T02"});
    QCOMPARE(b.columns[0].management, QStringLiteral("Alt"));
    const QStringList blocksBefore = program.rows("SperrungLehrer");
    const QStringList dutiesBefore = program.rows("SLtng");

    // Unchanged, the day is saved and loaded again without a write.
    QVERIFY(b.DatenSpeichern());
    QVERIFY(b.changeDay(kDay2));
    QVERIFY(b.changeDay(kDay));
    QCOMPARE(program.rows("SperrungLehrer"), blocksBefore);
    QCOMPARE(program.rows("SLtng"), dutiesBefore);

    // T02 taken out and the field changed: his row goes, the duty shown takes the new code in
    // its place; what no cell showed stays, and the hidden teacher shows after the next load.
    b.columns[0].slotRows[0].selected = true;
    (void)b.slotDragRows(0);
    QVERIFY(b.dropOnTeachers({"T02"}));
    b.columns[0].management = "Neu";
    QVERIFY(b.changeDay(kDay2));
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(stored(), (QStringList{"S1 08.00 T01", "S1 09.10 T03", "S2 09.05 KT"}));
    QCOMPARE(duties(), (QStringList{"S1 Neu", "S1 Zweit"}));
    QVERIFY(b.changeDay(kDay));
    QCOMPARE(assigned(b), QStringList{"0/08.00:T01"});
    QCOMPARE(b.columns[0].management, QStringLiteral("Neu"));
}

void TestExamRoomBoard::saveWithoutSupervisionTimes() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 2, {});
    f.block("T01", kDay, "08.00", "ap", "S1");
    f.insert(
        "SLtng",
        {{"SLNummer", 1}, {"Jahrgang", "Abi25"}, {"Tag", kDay}, {"Raum", "S1"}, {"SL", "Alt"}});
    f.course("Ma", "KT", {{"Tag", kDay}, {"Raum", "S1"}, {"Zeit", "9.30"}});
    f.course("Ma", "KU", {{"Tag", kDay}, {"Raum", "S2"}});  // no time and no fallback
    ExamRoomBoard b;
    dialogs.expectMessage("Die Aufsichtszeiten müssen noch eingegeben werden.");
    open(b);
    b.columns[1].management = "Neu";
    QVERIFY(b.DatenSpeichern());
    // Without a slot the board showed no supervision: it stays.
    QCOMPARE(stored(), (QStringList{"S1 08.00 T01", "S1 09.30 KT"}));
    QCOMPARE(duties(), QStringList{"S1 Alt"});
}

void TestExamRoomBoard::saveSkipsHiddenColumns() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 2);
    f.block("T01", kDay, "08.00", "S");
    f.block("T02", kDay, "08.00", "ap");                      // without a room
    f.course("Ma", "KT", {{"Tag", kDay}, {"Zeit", "8.30"}});  // without a room
    ExamRoomBoard b;
    open(b);
    assign(b, 5, 0, "T03");  // a hidden column
    QVERIFY(b.DatenSpeichern());
    QCOMPARE(stored(), QStringList{" 08.00 T02"});
    QCOMPARE(program.count("SperrungLehrer", "Art = 'S'"), 1);
}

void TestExamRoomBoard::failedSaveKeepsEverything() {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f(program.openDatabase());
    school(f, 3);
    f.block("T01", kDay, "08.00", "S");
    f.block("T02", kDay, "10.00", "ap", "S1");
    f.insert(
        "SLtng",
        {{"SLNummer", 1}, {"Jahrgang", "Abi25"}, {"Tag", kDay}, {"Raum", "S1"}, {"SL", "Alt"}});
    ExamRoomBoard b;
    open(b);
    program.exec(
        "CREATE TRIGGER fail BEFORE INSERT ON SLtng WHEN NEW.Raum = 'S3' "
        "BEGIN SELECT RAISE(ABORT, 'kein Platz'); END");
    assign(b, 0, 0, "T01");  // refused
    assign(b, 1, 1, "T03");
    b.columns[2].management = "X";
    // The refusal is not told: the save rolls back.
    dialogs.expectMessage("Datenbankfehler: kein Platz");
    QVERIFY(!b.changeDay(kDay2));
    dialogs.verifyAllConsumed();
    QCOMPARE(b.letztdat, kDay);
    QCOMPARE(stored(), QStringList{"S1 10.00 T02"});
    QCOMPARE(duties(), QStringList{"S1 Alt"});
    QCOMPARE(program.count("SperrungLehrer"), 2);
    // The board keeps what the user had, the refused cell included.
    QCOMPARE(assigned(b), (QStringList{"0/08.00:T01", "0/10.00:T02", "1/08.15:T03"}));
    QCOMPARE(b.columns[2].management, QStringLiteral("X"));
}

QTEST_GUILESS_MAIN(TestExamRoomBoard)
#include "tst_examroomboard.moc"
