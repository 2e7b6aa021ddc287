// What the area supervision board reads, edits and stores without its window: load figures,
// busy marks, clicks and drags with their figures, loading a day, paging, and saving a day.

#include "oral/ExamSettings.h"
#include "shell/globalsModule.h"
#include "supervision/AreaBoard.h"
#include "supervision/SlotBoardTest.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using namespace slotboardtest;

namespace {

const QString kDay1 = QStringLiteral("12.05.2025");
const QString kDay2 = QStringLiteral("13.05.2025");

// Blocks as "teacher day time kind area year-group", in stored order.
QStringList blocks(const QString& where = QStringLiteral("1")) {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Art, Raum, Jahrgang "
                       "FROM SperrungLehrer WHERE %1 ORDER BY rowid")
            .arg(where));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5));
    return rows;
}

QStringList figures(const AreaBoard& board) {
    QStringList out;
    for (const AreaBoard::TeacherRow& t : board.teachers) out << t.code + "=" + t.figure;
    return out;
}

// A school of three teachers; Abi25 has two oral days on a 15-minute grid from 08.00 to 18.00,
// two written days with two supervision times, six oral areas A1..A6 and two written ones.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    explicit School(const QStringList& areas = {"A1", "A2", "A3", "A4", "A5", "A6"},
                    qint64 grid = 15, const QStringList& writtenAreas = {"H1", "H2"}) {
        f.teacher("MÜL");
        f.teacher("SCH");
        f.teacher("KRA");
        f.yearGroup("Abi24").oralDays({kDay1});
        f.yearGroup("Abi25")
            .oralDays({kDay1, kDay2})
            .writtenDays({kDay1, kDay2})
            .supervisionTimes({"", "07.45", "09.30"})
            .grid(grid, "08.00", "18.00")
            .rooms("am", areas)
            .rooms("as", writtenAreas);
    }
    // The board as its window opens it on the first day.
    AreaBoard open(bool oral) {
        f.makeCurrent();
        AreaBoard board;
        QTest::qVerify(board.open(oral), "board.open(oral)", "", __FILE__, __LINE__);
        return board;
    }
    // A block of the other year group, Abi24.
    void other(const QString& teacher, const QString& day, const QString& time, const QString& kind,
               const QString& area = {}) {
        f.insert("SperrungLehrer", {{"SperrNummer", 500 + program.count("SperrungLehrer")},
                                    {"Jahrgang", "Abi24"},
                                    {"LehrerKuerzel", teacher},
                                    {"Tag", day},
                                    {"vonZeit", time},
                                    {"Raum", area},
                                    {"Art", kind}});
    }
};

}  // namespace

class TestAreaBoard : public QObject {
    Q_OBJECT
  private slots:
    void loadFigures();
    void busyMarks();
    void editing_data();
    void editing();
    void loadingADay();
    void pagingSevenAreas();
    void savingKeepsWhatIsNotTheBoards();
    void savingDeletesOnlyWhatTheColumnsShowed();
    void savingRefusesDoubleBookings();
    void savingNumbersAndEmptyDay();
    void failedSaveKeepsTableAndDay();
    void removedAreaKeepsNothing_data();
    void removedAreaKeepsNothing();
};

void TestAreaBoard::loadFigures() {
    School school({"A1"}, 10);
    for (const char* kind : {"P", "P", "am", "v", "S", "as"})
        school.f.block("MÜL", kDay1, "08.00", kind);
    school.f.block("SCH", kDay1, "08.00", "ap");
    school.f.block("SCH", kDay1, "08.10", "as");
    school.other("KRA", kDay1, "08.00", "P");  // another year group counts for nothing

    AreaBoard oral = school.open(true);
    QCOMPARE(figures(oral), QStringList({"MÜL=40", "SCH=", "KRA="}));
    AreaBoard written = school.open(false);
    QCOMPARE(figures(written), QStringList({"MÜL=1", "SCH=2", "KRA="}));
}

void TestAreaBoard::busyMarks() {
    School school({"A1", "A2"});
    school.f.block("MÜL", kDay1, "10.00", "P");
    school.f.block("MÜL", kDay1, "11.00", "am", "A1");  // the board's own kind: not marked
    school.f.block("MÜL", kDay1, "8.15", "S");          // time texts compare exactly
    school.f.block("MÜL", kDay2, "12.00", "S");         // another day
    school.other("MÜL", kDay1, "09.00", "v");           // another year group marks too
    AreaBoard board = school.open(true);

    QVERIFY(board.markBusy("MÜL", kDay1));
    QCOMPARE(busyRows(board), QStringList({"0:09.00", "0:10.00", "1:09.00", "1:10.00"}));
    // Another teacher replaces the marks; none chosen or no day removes them.
    QVERIFY(board.markBusy("SCH", kDay1));
    QVERIFY(busyRows(board).isEmpty());
    QVERIFY(board.markBusy("MÜL", kDay1));
    QVERIFY(board.markBusy("MÜL", QString()));
    QVERIFY(busyRows(board).isEmpty());
}

void TestAreaBoard::editing_data() {
    // Steps: "click c time teacherRow", "fromList teacherRow", "fromColumn c time[,time]",
    // "drop c time" ("drop c -" outside the rows), "back" (onto the teacher list).
    QTest::addColumn<bool>("oral");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("filledSlots");
    QTest::addColumn<QStringList>("figures");

    const QStringList start{"0:08.00=MÜL", "2:08.15=SCH"};
    const QStringList unchanged{"MÜL=45", "SCH=15", "KRA="};
    QTest::newRow("click on a free slot")
        << true << QStringList{"click 1 09.00 2"}
        << QStringList{"0:08.00=MÜL", "1:09.00=KRA", "2:08.15=SCH"}
        << QStringList{"MÜL=45", "SCH=15", "KRA=15"};
    QTest::newRow("click on an occupied slot")
        << true << QStringList{"click 0 08.00 1"} << start << unchanged;
    QTest::newRow("click without a teacher")
        << true << QStringList{"click 1 09.00 -1"} << start << unchanged;
    QTest::newRow("drag in from the list")
        << true << QStringList{"fromList 0", "drop 3 10.00"}
        << QStringList{"0:08.00=MÜL", "2:08.15=SCH", "3:10.00=MÜL"}
        << QStringList{"MÜL=60", "SCH=15", "KRA="};
    QTest::newRow("move to another column")
        << true << QStringList{"fromColumn 0 08.00", "drop 3 10.00"}
        << QStringList{"2:08.15=SCH", "3:10.00=MÜL"} << unchanged;
    QTest::newRow("move within the column")
        << true << QStringList{"fromColumn 0 08.00", "drop 0 09.00"}
        << QStringList{"0:09.00=MÜL", "2:08.15=SCH"} << unchanged;
    QTest::newRow("drop on itself")
        << true << QStringList{"fromColumn 0 08.00", "drop 0 08.00"} << start << unchanged;
    QTest::newRow("drop on an occupied slot")
        << true << QStringList{"fromColumn 0 08.00", "drop 2 08.15"} << start << unchanged;
    QTest::newRow("drop outside the rows")
        << true << QStringList{"fromList 0", "drop 1 -"} << start << unchanged;
    QTest::newRow("drag of an empty slot")
        << true << QStringList{"fromColumn 1 08.00", "drop 1 09.00"} << start << unchanged;
    QTest::newRow("drag back: 45 to 30")
        << true << QStringList{"fromColumn 0 08.00", "back"} << QStringList{"2:08.15=SCH"}
        << QStringList{"MÜL=30", "SCH=15", "KRA="};
    QTest::newRow("drag back the last: 15 to 0")
        << true << QStringList{"fromColumn 2 08.15", "back"} << QStringList{"0:08.00=MÜL"}
        << QStringList{"MÜL=45", "SCH=0", "KRA="};
    QTest::newRow("list onto the list")
        << true << QStringList{"fromList 0", "back"} << start << unchanged;
    // Of several selected rows the one whose code is carried moves; the empty one stays empty.
    QTest::newRow("two rows, the last empty")
        << true << QStringList{"fromColumn 0 08.00,08.30", "drop 4 12.00"}
        << QStringList{"2:08.15=SCH", "4:12.00=MÜL"} << unchanged;
    QTest::newRow("written: click adds 1")
        << false << QStringList{"click 0 09.30 0"} << QStringList{"0:09.30=MÜL"}
        << QStringList{"MÜL=1", "SCH=", "KRA="};
    QTest::newRow("written: no teacher on a row without time")
        << false << QStringList{"click 0 - 0", "fromList 0", "drop 1 -"} << QStringList()
        << QStringList{"MÜL=", "SCH=", "KRA="};
}

void TestAreaBoard::editing() {
    QFETCH(bool, oral);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, filledSlots);
    QFETCH(QStringList, figures);

    School school;
    // MÜL has three supervisions (45 minutes), SCH one, on the other day.
    for (const char* time : {"08.00", "08.15", "08.30"})
        school.f.block("MÜL", kDay2, time, "am", "A1");
    school.f.block("SCH", kDay2, "08.00", "v");
    AreaBoard board = school.open(oral);
    if (oral) {
        put(board, 0, "08.00", "MÜL");
        put(board, 2, "08.15", "SCH");
    }
    // "-" is the row without a time on the written side, and no row on the oral side.
    const auto row = [&](const QString& time) {
        if (time == "-") return oral ? -1 : 0;
        return rowOf(board, time);
    };
    for (const QString& step : steps) {
        const QStringList w = step.split(' ');
        if (w[0] == "click") {
            board.click(w[1].toInt(), row(w[2]), w[3].toInt());
        } else if (w[0] == "fromList") {
            board.dragFromTeacherList(w[1].toInt());
        } else if (w[0] == "fromColumn") {
            QList<int> rows;
            for (const QString& t : w[2].split(',')) rows << row(t);
            board.dragFromColumn(w[1].toInt(), rows);
        } else if (w[0] == "drop") {
            // The texts the last drag carried.
            const QStringList texts =
                board.VonList < 0
                    ? QStringList{board.teachers[board.Zeile].code}
                    : QStringList{board.columns[size_t(board.VonList)].rows[board.Zeile].key};
            board.dropOnColumn(w[1].toInt(), row(w[2]), texts);
        } else if (w[0] == "back") {
            board.dropOnTeacherList();
        }
    }
    QCOMPARE(filled(board), filledSlots);
    QCOMPARE(::figures(board), figures);
}

void TestAreaBoard::loadingADay() {
    School school({"A1", "A2", "A3"});
    school.f.block("MÜL", kDay1, "8.15", "am", "A1");
    school.f.block("SCH", kDay1, "12.07", "am", "A1");  // off the grid: shown nowhere
    school.f.block("SCH", kDay1, "09.00", "am", "A2");
    school.f.block("KRA", kDay1, "09.00", "am", "A2");  // read last: wins the slot
    school.f.block("KRA", kDay1, "10.00", "S", "A3");   // another kind
    school.f.block("KRA", kDay1, "10.00", "am", "");    // no area
    school.f.block("MÜL", kDay2, "10.00", "am", "A3");  // another day
    school.other("MÜL", kDay1, "11.00", "am", "A3");    // another year group
    AreaBoard board = school.open(true);
    QCOMPARE(filled(board), QStringList({"0:08.15=MÜL", "1:09.00=KRA"}));
    QCOMPARE(board.letztdat, kDay1);

    // A popup text that is no day loads nothing.
    QVERIFY(board.changeDay(QString()));
    QVERIFY(filled(board).isEmpty());
    QVERIFY(board.columns[3].label.isEmpty() && !board.columns[3].shown);
}

void TestAreaBoard::pagingSevenAreas() {
    School school({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    school.f.block("SCH", kDay1, "09.00", "am", "A7");
    AreaBoard board = school.open(true);
    QVERIFY(board.pagingShown());
    put(board, 0, "08.00", "MÜL");
    QVERIFY(board.page(2, kDay1));
    QCOMPARE(board.raumwahl, 2);
    QCOMPARE(board.columns[0].label, QString("A2"));
    QCOMPARE(board.columns[5].label, QString("A7"));
    QCOMPARE(filled(board), QStringList({"5:09.00=SCH"}));
    QCOMPARE(blocks("Raum = 'A1'"), QStringList({"MÜL 12.05.2025 08.00 am A1 Abi25"}));

    // Pressing for the page shown does nothing, not even a save.
    put(board, 1, "08.00", "KRA");
    QVERIFY(board.page(2, kDay1));
    QCOMPARE(blocks("LehrerKuerzel = 'KRA'"), QStringList());
    QVERIFY(board.page(1, kDay1));
    QCOMPARE(board.columns[0].label, QString("A1"));
    QCOMPARE(filled(board), QStringList({"0:08.00=MÜL", "2:08.00=KRA"}));
}

void TestAreaBoard::savingKeepsWhatIsNotTheBoards() {
    School school({"A1", "A2"});
    for (const char* kind : {"as", "ap", "v", "P", "S"})
        school.f.block("KRA", kDay1, QStringLiteral("1%1.00").arg(qstrlen(kind)), kind, "A1");
    school.f.block("SCH", kDay1, "14.00", "S");         // manual block, no area: stays
    school.f.block("SCH", kDay1, "15.00", "am");        // board kind, no area: shown nowhere
    school.f.block("SCH", kDay1, "16.00", "am", "A9");  // an area not shown: stays
    school.f.block("SCH", kDay2, "08.00", "am", "A1");  // another day: stays
    school.f.block("MÜL", kDay1, "08.00", "am", "A1");
    AreaBoard board = school.open(true);
    QCOMPARE(filled(board), QStringList({"0:08.00=MÜL"}));

    // MÜL moves to A2 at the same time: stored there, without a message.
    board.dragFromColumn(0, {rowOf(board, "08.00")});
    QVERIFY(board.dropOnColumn(1, rowOf(board, "08.00"), {"MÜL"}));
    put(board, 0, "09.00", "  ");  // blanks only: neither stored nor emptied
    QVERIFY(board.DatenSpeichern());
    QVERIFY(school.dialogs.shown.isEmpty());
    QCOMPARE(blocks("Tag = '12.05.2025' AND Jahrgang = 'Abi25'"),
             QStringList({"KRA 12.05.2025 12.00 as A1 Abi25", "KRA 12.05.2025 12.00 ap A1 Abi25",
                          "KRA 12.05.2025 11.00 v A1 Abi25", "KRA 12.05.2025 11.00 P A1 Abi25",
                          "KRA 12.05.2025 11.00 S A1 Abi25", "SCH 12.05.2025 14.00 S  Abi25",
                          "SCH 12.05.2025 15.00 am  Abi25", "SCH 12.05.2025 16.00 am A9 Abi25",
                          "MÜL 12.05.2025 08.00 am A2 Abi25"}));
    QCOMPARE(blocks("Tag = '13.05.2025'").size(), 1);
    QCOMPARE(board.columns[0].rows[rowOf(board, "09.00")].teacher, QString("  "));
}

void TestAreaBoard::savingDeletesOnlyWhatTheColumnsShowed() {
    School school({"A1", "A2", "A3"});
    school.f.block("MÜL", kDay1, "8.15", "am", "A1");
    school.f.block("SCH", kDay1, "12.07", "am", "A1");  // off the grid
    school.f.block("SCH", kDay1, "09.00", "am", "A2");  // hidden by KRA in the same slot
    school.f.block("KRA", kDay1, "09.00", "am", "A2");
    school.f.block("KRA", kDay1, "10.00", "am", "A1");
    AreaBoard board = school.open(true);
    QCOMPARE(filled(board), QStringList({"0:08.15=MÜL", "0:10.00=KRA", "1:09.00=KRA"}));
    const QStringList before = school.program.rows("SperrungLehrer");

    // Unchanged: nothing is written, every number stays.
    QVERIFY(board.DatenSpeichern());
    QCOMPARE(school.program.rows("SperrungLehrer"), before);

    // The shown KRA of A2 dragged back and MÜL's slot given to SCH: those two rows go, what no
    // slot showed stays; the hidden teacher of the slot shows when the day is loaded again.
    board.dragFromColumn(1, {rowOf(board, "09.00")});
    QVERIFY(board.dropOnTeacherList());
    put(board, 0, "08.15", "SCH");
    QVERIFY(board.DatenSpeichern());
    QVERIFY(school.dialogs.shown.isEmpty());
    QCOMPARE(blocks(),
             QStringList({"SCH 12.05.2025 12.07 am A1 Abi25", "SCH 12.05.2025 09.00 am A2 Abi25",
                          "KRA 12.05.2025 10.00 am A1 Abi25", "SCH 12.05.2025 08.15 am A1 Abi25"}));
    // The slots now show what is stored: a second save writes nothing.
    const QStringList saved = school.program.rows("SperrungLehrer");
    QVERIFY(board.DatenSpeichern());
    QCOMPARE(school.program.rows("SperrungLehrer"), saved);
    QVERIFY(board.changeDay(kDay2));
    QVERIFY(board.changeDay(kDay1));
    QCOMPARE(school.program.rows("SperrungLehrer"), saved);
    QCOMPARE(filled(board), QStringList({"0:08.15=SCH", "0:10.00=KRA", "1:09.00=SCH"}));
}

void TestAreaBoard::savingRefusesDoubleBookings() {
    School school;
    school.f.block("KRA", kDay1, "10.00", "P");   // exam duty of the year group
    school.f.block("KRA", kDay1, "11.15", "S");   // another time text: no clash
    school.f.block("SCH", kDay1, "09.00", "ap");  // written room supervision
    school.other("MÜL", kDay1, "10.00", "P");     // another year group: no clash
    AreaBoard board = school.open(true);
    put(board, 4, "10.00", "MÜL");
    put(board, 1, "10.00", "MÜL");  // left of the other: stored
    put(board, 2, "10.00", "KRA");
    put(board, 3, "11.00", "KRA");
    put(board, 0, "09.00", "SCH");
    school.dialogs.allowMessages("Überschneidung");

    QVERIFY(board.DatenSpeichern());
    QCOMPARE(
        school.dialogs.messages(),
        QStringList({"Überschneidung: Sperrung und Termin bei SCH (12.05.2025, Zeit:  09.00)",
                     "Überschneidung: Sperrung und Termin bei KRA (12.05.2025, Zeit:  10.00)",
                     "Überschneidung: Sperrung und Termin bei MÜL (12.05.2025, Zeit:  10.00)"}));
    QCOMPARE(blocks("Art = 'am'"),
             QStringList({"MÜL 12.05.2025 10.00 am A2 Abi25", "KRA 12.05.2025 11.00 am A4 Abi25"}));
    // A refusal empties the slot; the figures stay.
    QCOMPARE(filled(board), QStringList({"1:10.00=MÜL", "3:11.00=KRA"}));
    QCOMPARE(figures(board), QStringList({"MÜL=", "SCH=", "KRA=15"}));

    // A supervision in an area of the other page clashes as well.
    school.f.block("SCH", kDay2, "08.00", "am", "A7");
    QVERIFY(board.changeDay(kDay2));
    put(board, 0, "08.00", "SCH");
    QVERIFY(board.DatenSpeichern());
    QCOMPARE(school.dialogs.messages().size(), 4);
    QCOMPARE(school.dialogs.messages().last(),
             QString("Überschneidung: Sperrung und Termin bei SCH (13.05.2025, Zeit:  08.00)"));
}

void TestAreaBoard::savingNumbersAndEmptyDay() {
    School school;
    school.f.insert("SperrungLehrer", {{"SperrNummer", 90},
                                       {"Jahrgang", "Abi24"},
                                       {"LehrerKuerzel", "KRA"},
                                       {"Tag", kDay2},
                                       {"vonZeit", "08.00"},
                                       {"Art", "S"}});
    AreaBoard board = school.open(true);
    // Before a day is shown nothing is stored and nothing runs.
    board.letztdat.clear();
    put(board, 0, "08.00", "MÜL");
    school.program.exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON SperrungLehrer "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    QVERIFY(board.DatenSpeichern());
    QCOMPARE(school.program.count("SperrungLehrer"), qint64(1));
    school.program.exec("DROP TRIGGER refuse");

    board.letztdat = "12.5.2025";  // read as a day
    put(board, 3, "09.00", "SCH");
    QVERIFY(board.DatenSpeichern());
    QCOMPARE(blocks("SperrNummer > 90"),
             QStringList({"MÜL 12.05.2025 08.00 am A1 Abi25", "SCH 12.05.2025 09.00 am A4 Abi25"}));
    QCOMPARE(school.program.count("SperrungLehrer", "SperrNummer IN (91, 92)"), qint64(2));
    QCOMPARE(school.program.count("SperrungLehrer", "Jahr IS NULL AND Art = 'am'"), qint64(2));
}

void TestAreaBoard::failedSaveKeepsTableAndDay() {
    School school;
    school.f.block("MÜL", kDay1, "08.00", "am", "A1");
    school.f.block("KRA", kDay1, "10.00", "P");
    AreaBoard board = school.open(true);
    put(board, 1, "10.00", "KRA");  // refused, but not told: the save rolls back
    put(board, 2, "09.00", "SCH");
    school.program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON SperrungLehrer WHEN NEW.LehrerKuerzel = 'SCH' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QStringList before = blocks();
    const QStringList shown = filled(board);
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");

    QVERIFY(!board.changeDay(kDay2));
    QCOMPARE(blocks(), before);
    QCOMPARE(board.letztdat, kDay1);
    QCOMPARE(filled(board), shown);

    // Paging stops the same way.
    QCOMPARE(school.dialogs.messages().size(), 1);
    school.dialogs.allowMessages();
    QVERIFY(!board.page(2, kDay1));
    QCOMPARE(board.raumwahl, 1);
    QCOMPARE(filled(board), shown);
}

void TestAreaBoard::removedAreaKeepsNothing_data() {
    // The side and its first two times.
    QTest::addColumn<bool>("oral");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("oral areas") << true << "08.00"
                                << "09.00";
    QTest::newRow("written areas") << false << "07.45"
                                   << "09.30";
}

void TestAreaBoard::removedAreaKeepsNothing() {
    QFETCH(bool, oral);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QString kind = oral ? "am" : "as";
    // Seven areas, the second page shown (A2 to A7); the side's settings remove A3 with its
    // supervisions while MÜL in A2 and KRA in A3 wait to be saved.
    const QStringList areas{"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
    School school(areas, 15, areas);
    school.f.block("SCH", kDay2, second, kind, "A4");
    AreaBoard board = school.open(oral);
    QVERIFY(board.page(2, kDay1));
    put(board, 0, first, "MÜL");
    put(board, 1, first, "KRA");
    QVERIFY(examsettings::deleteRooms({"A3"}, kind, kind));

    school.dialogs.expectMessage(
        "Der Aufsichtsbereich A3 wurde inzwischen entfernt; seine Aufsichten wurden nicht "
        "gespeichert.");
    QVERIFY(board.changeDay(kDay2));
    QCOMPARE(blocks("Art = '" + kind + "'"),
             QStringList({QStringLiteral("SCH %1 %2 %3 A4 Abi25").arg(kDay2, second, kind),
                          QStringLiteral("MÜL %1 %2 %3 A2 Abi25").arg(kDay1, first, kind)}));
    // Six areas are left: one page, and the new day loaded under them.
    QCOMPARE(oral ? g.amRaum : g.asRaum, QStringList({"A1", "A2", "A4", "A5", "A6", "A7"}));
    QCOMPARE(board.raumwahl, 1);
    QVERIFY(!board.pagingShown());
    QCOMPARE(board.columns[2].label, QString("A4"));
    QCOMPARE(board.columns[5].label, QString("A7"));
    QCOMPARE(board.letztdat, kDay2);
    QCOMPARE(filled(board), QStringList({"2:" + second + "=SCH"}));
}

QTEST_MAIN(TestAreaBoard)
#include "tst_areaboard.moc"
