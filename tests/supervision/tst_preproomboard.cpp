// What the preparation-room supervision board reads, edits and stores without its window:
// minutes, paging the days, the teacher choice, edits with their minutes, and saving.

#include "shell/globalsModule.h"
#include "supervision/PrepRoomBoard.h"
#include "supervision/SlotBoardTest.h"
#include "supervision/SupervisionTest.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;
using namespace supervisiontest;
using namespace slotboardtest;

namespace {

const QString kDay1 = QStringLiteral("01.06.2025");
const QString kDay2 = QStringLiteral("02.06.2025");

// Supervisions as "teacher day time room year year-group", in stored order.
QStringList supervisions(const QString& where = QStringLiteral("1")) {
    QStringList rows;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT LehrerKuerzel, Tag, vonZeit, Raum, Jahr, Jahrgang FROM "
                       "SperrungLehrer WHERE Art = 'v' AND %1 ORDER BY rowid")
            .arg(where));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5));
    return rows;
}

QStringList minutes(const PrepRoomBoard& board) {
    QStringList out;
    for (const SlotBoard::TeacherRow& t : board.teachers)
        out << t.code + "=" + t.fixed + "/" + t.figure;
    return out;
}
QStringList labels(const PrepRoomBoard& board) {
    QStringList out;
    for (const SlotBoard::Column& c : board.columns) out << c.label;
    return out;
}

// Three teachers; Abi25 (exam year 2025) has oral days from 01.06.2025 on a grid from 08.00 to
// 10.00 and the preparation rooms V1 and V2.
struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    explicit School(int days = 2, qint64 grid = 15) {
        f.teacher("MÜL");
        f.teacher("SCH");
        f.teacher("KRA");
        f.yearGroup("Abi24");
        f.yearGroup("Abi25")
            .oralDays(dayList(days))
            .grid(grid, "08.00", "10.00")
            .rooms("v", {"V1", "V2"});
    }
    // A block as the program stores it, with any year group and exam year.
    void block(const QString& teacher, const QString& day, const QString& time, const QString& kind,
               const QString& room = {}, const QString& yearGroup = "Abi25",
               const QVariant& year = 2025) {
        f.insert("SperrungLehrer", {{"SperrNummer", 100 + program.count("SperrungLehrer")},
                                    {"Jahrgang", yearGroup},
                                    {"Jahr", year},
                                    {"LehrerKuerzel", teacher},
                                    {"Tag", day},
                                    {"vonZeit", time},
                                    {"Raum", room},
                                    {"Art", kind}});
    }
    // The board as its window opens it on the first room.
    PrepRoomBoard open() {
        f.makeCurrent();
        PrepRoomBoard board;
        QTest::qVerify(board.open(), "board.open()", "", __FILE__, __LINE__);
        return board;
    }
};

}  // namespace

class TestPrepRoomBoard : public QObject {
    Q_OBJECT
  private slots:
    void teacherMinutes();
    void paging_data();
    void paging();
    void choosingATeacher();
    void editing();
    void savingStoresTheShownDaysOfTheRoom();
    void savingKeepsWhatNoSlotShows();
    void savingRefusesDoubleBookings();
    void roomChangeSavesTheShownRoom();
    void failedSaveKeepsRoomAndEntries();
};

void TestPrepRoomBoard::teacherMinutes() {
    {
        School school;
        for (const char* time : {"08.00", "08.15", "08.30", "08.45"})
            school.block("MÜL", kDay1, time, "P");
        school.block("SCH", kDay1, "08.00", "v", "V1");
        school.block("SCH", kDay1, "08.15", "v", "V2", "Abi25", 2024);  // any room and year
        school.block("SCH", kDay1, "08.30", "am", "Hof");
        school.block("SCH", kDay1, "08.45", "S");
        school.block("KRA", kDay1, "08.00", "P", {}, "Abi24");  // another year group
        const PrepRoomBoard board = school.open();
        QCOMPARE(minutes(board), QStringList({"MÜL=60/", "SCH=/45", "KRA=/"}));
    }
    School school(2, 5);
    school.block("KRA", kDay1, "08.00", "P");
    QCOMPARE(minutes(school.open()).last(), QString("KRA=5/"));
}

void TestPrepRoomBoard::paging_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("paging");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");  // after paging forward
    QTest::addColumn<QList<bool>>("shown");

    const QStringList d = dayList(12);
    QTest::newRow("three days") << 3 << false << (d.mid(0, 3) + QStringList{"", "", ""})
                                << (d.mid(0, 3) + QStringList{"", "", ""})
                                << QList<bool>{true, true, true, false, false, false};
    QTest::newRow("six days") << 6 << false << d.mid(0, 6) << d.mid(0, 6) << QList<bool>(6, true);
    QTest::newRow("seven days") << 7 << true << d.mid(0, 6) << QStringList{d[6], "", "", "", "", ""}
                                << QList<bool>(6, true);
    QTest::newRow("twelve days") << 12 << true << d.mid(0, 6) << d.mid(6, 6)
                                 << QList<bool>(6, true);
    QTest::newRow("no day") << 0 << false << QStringList(6) << QStringList(6)
                            << QList<bool>(6, false);
}

void TestPrepRoomBoard::paging() {
    QFETCH(int, days);
    QFETCH(bool, paging);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QList<bool>, shown);

    School school(days);
    school.block("MÜL", dayList(12)[6], "08.00", "v", "V1");
    PrepRoomBoard board = school.open();
    QCOMPARE(g.mTageAnz, qint64(days));
    QCOMPARE(board.pagingShown(), paging);
    QCOMPARE(labels(board), first);
    for (int i = 0; i < 6; ++i) QCOMPARE(board.columns[size_t(i)].shown, shown[i]);
    QCOMPARE(board.columns[0].rows.size(), 9);

    QVERIFY(board.pageForward());
    QCOMPARE(labels(board), second);
    QCOMPARE(board.zelerTag, paging ? 6 : 0);
    if (days >= 7) QCOMPARE(filled(board), QStringList({"0:08.00=MÜL"}));
    // Columns past the last day take no teacher.
    if (days == 7) QVERIFY(!board.takesTeacher(1, 1) && board.takesTeacher(0, 1));
    // Forward again only saves; back returns to the first page.
    QVERIFY(board.pageForward());
    QCOMPARE(labels(board), second);
    QVERIFY(board.pageBack());
    QCOMPARE(labels(board), first);
    QCOMPARE(board.zelerTag, 0);
}

void TestPrepRoomBoard::choosingATeacher() {
    School school(2);
    const QStringList kinds{"S", "P", "am", "as", "ap"};
    const QStringList times{"08.00", "08.15", "08.30", "08.45", "09.00"};
    for (int k = 0; k < kinds.size(); ++k)
        school.block("MÜL", kDay1, times[k], kinds[k], "X", k == 1 ? "Abi24" : "Abi25");
    school.block("MÜL", kDay1, "09.15", "v", "V2");  // another room: nothing
    school.block("MÜL", kDay2, "08.30", "v", "V1");  // his supervision of the room
    school.block("MÜL", kDay2, "08.45", "v", "V1");  // its slot has been given to SCH
    school.block("MÜL", kDay2, "09.30", "v", "V1", "Abi25", 2024);  // another exam year
    PrepRoomBoard board = school.open();
    QCOMPARE(filled(board), QStringList({"1:08.30=MÜL", "1:08.45=MÜL"}));

    // Emptied and given away since loading: his own slot is filled again, another teacher's kept.
    SlotBoard::Slot& emptied = board.columns[1].rows[rowOf(board, "08.30")];
    emptied.key.clear();
    emptied.teacher.clear();
    put(board, 1, "08.45", "SCH");
    QVERIFY(board.chooseTeacher("MÜL", "V1"));
    QCOMPARE(busyRows(board), QStringList({"0:08.00", "0:08.15", "0:08.30", "0:08.45", "0:09.00"}));
    QCOMPARE(filled(board), QStringList({"1:08.30=MÜL", "1:08.45=SCH"}));

    // No teacher, or no room, only removes the marks.
    QVERIFY(board.chooseTeacher({}, "V1"));
    QVERIFY(busyRows(board).isEmpty());
    QVERIFY(board.chooseTeacher("MÜL", {}));
    QVERIFY(busyRows(board).isEmpty());
}

void TestPrepRoomBoard::editing() {
    School school(2, 10);
    school.block("KRA", kDay1, "08.00", "v", "V2");
    PrepRoomBoard board = school.open();
    QCOMPARE(minutes(board), QStringList({"MÜL=/", "SCH=/", "KRA=/10"}));

    // A click on a free slot, then on an occupied one.
    QVERIFY(board.click(0, rowOf(board, "08.00"), 0));
    QVERIFY(board.click(0, rowOf(board, "08.10"), 0));
    QVERIFY(!board.click(0, rowOf(board, "08.10"), 1));
    QVERIFY(!board.click(0, rowOf(board, "08.20"), -1));
    QCOMPARE(minutes(board).first(), QString("MÜL=/20"));
    // Dragged in from the list, moved to the other day, onto an occupied slot.
    board.dragFromTeacherList(2);
    QVERIFY(board.dropOnColumn(0, rowOf(board, "09.00"), {"KRA"}));
    board.dragFromColumn(0, {rowOf(board, "08.00")});
    QVERIFY(board.dropOnColumn(1, rowOf(board, "08.00"), {"MÜL"}));
    board.dragFromColumn(0, {rowOf(board, "08.10")});
    QVERIFY(!board.dropOnColumn(0, rowOf(board, "09.00"), {"MÜL"}));
    QCOMPARE(filled(board), QStringList({"0:08.10=MÜL", "0:09.00=KRA", "1:08.00=MÜL"}));
    QCOMPARE(minutes(board), QStringList({"MÜL=/20", "SCH=/", "KRA=/20"}));
    // Back onto the list: 20 -> 10 -> 0 -> -10 (no lower bound).
    put(board, 0, "08.30", "MÜL");
    const QList<std::pair<int, QString>> back{{0, "08.10"}, {1, "08.00"}, {0, "08.30"}};
    const QStringList expected{"10", "0", "-10"};
    for (int k = 0; k < back.size(); ++k) {
        board.dragFromColumn(back[k].first, {rowOf(board, back[k].second)});
        QVERIFY(board.dropOnTeacherList());
        QCOMPARE(minutes(board).first(), "MÜL=/" + expected[k]);
    }
    QCOMPARE(filled(board), QStringList({"0:09.00=KRA"}));
}

void TestPrepRoomBoard::savingStoresTheShownDaysOfTheRoom() {
    School school(7);
    const QString day7 = dayList(7)[6];
    school.block("MÜL", kDay1, "08.00", "v", "V1");
    school.block("SCH", kDay1, "08.15", "v", "V2");                 // another room
    school.block("SCH", kDay1, "08.30", "v", "V1", "Abi25", 2024);  // another exam year
    school.block("KRA", day7, "08.00", "v", "V1");                  // a day not shown
    school.block("KRA", kDay1, "09.50", "v", "V1");                 // a time that is no slot: stays
    PrepRoomBoard board = school.open();
    QCOMPARE(filled(board), QStringList({"0:08.00=MÜL"}));
    board.columns[0].rows[0].key = board.columns[0].rows[0].teacher = QString();
    put(board, 0, "08.45", "MÜL");
    put(board, 0, "09.00", "MÜL");  // twice in a column: stored twice
    put(board, 5, "08.00", "MÜL");
    QVERIFY(board.AufsSpeichern());
    QVERIFY(school.dialogs.shown.isEmpty());
    QCOMPARE(
        supervisions(),
        QStringList({"SCH 01.06.2025 08.15 V2 2025 Abi25", "SCH 01.06.2025 08.30 V1 2024 Abi25",
                     "KRA 07.06.2025 08.00 V1 2025 Abi25", "KRA 01.06.2025 09.50 V1 2025 Abi25",
                     "MÜL 01.06.2025 08.45 V1 2025 Abi25", "MÜL 01.06.2025 09.00 V1 2025 Abi25",
                     "MÜL 06.06.2025 08.00 V1 2025 Abi25"}));
    // Numbers from the highest plus one.
    QCOMPARE(school.program.count("SperrungLehrer", "SperrNummer IN (105, 106, 107)"), qint64(3));
}

void TestPrepRoomBoard::savingKeepsWhatNoSlotShows() {
    School school(2);
    school.block("MÜL", kDay1, "08.00", "v", "V1");  // hidden by SCH in the same slot
    school.block("SCH", kDay1, "08.00", "v", "V1");
    school.block("KRA", kDay2, "08.15", "v", "V1");
    PrepRoomBoard board = school.open();
    QCOMPARE(filled(board), QStringList({"0:08.00=SCH", "1:08.15=KRA"}));
    const QStringList before = school.program.rows("SperrungLehrer");
    QVERIFY(board.AufsSpeichern());
    QVERIFY(board.pageBack());
    QCOMPARE(school.program.rows("SperrungLehrer"), before);

    // SCH dragged back; choosing MÜL shows his supervision in the free slot: SCH's row goes,
    // MÜL's stays as it is stored, without a message.
    board.dragFromColumn(0, {rowOf(board, "08.00")});
    QVERIFY(board.dropOnTeacherList());
    QVERIFY(board.chooseTeacher("MÜL", "V1"));
    QCOMPARE(filled(board), QStringList({"0:08.00=MÜL", "1:08.15=KRA"}));
    QVERIFY(board.AufsSpeichern());
    QVERIFY(school.dialogs.shown.isEmpty());
    QCOMPARE(school.program.rows("SperrungLehrer"), QStringList({before[0], before[2]}));
}

void TestPrepRoomBoard::savingRefusesDoubleBookings() {
    School school(2);
    school.block("MÜL", kDay1, "08.00", "v", "V2");  // another preparation room
    school.block("SCH", kDay1, "08.15", "P");
    school.block("KRA", kDay1, "08.30", "S", {}, "Abi24");  // another year group: no clash
    PrepRoomBoard board = school.open();
    put(board, 0, "08.00", "MÜL");
    put(board, 0, "08.15", "SCH");
    put(board, 0, "08.30", "KRA");
    school.dialogs.allowMessages("Überschneidung");
    QVERIFY(board.AufsSpeichern());
    QCOMPARE(
        school.dialogs.messages(),
        QStringList({"Überschneidung: Sperrung und Termin bei MÜL (01.06.2025, Zeit: 08.00)",
                     "Überschneidung: Sperrung und Termin bei SCH (01.06.2025, Zeit: 08.15)"}));
    QCOMPARE(filled(board), QStringList({"0:08.30=KRA"}));
    QCOMPARE(supervisions("Raum = 'V1'"), QStringList({"KRA 01.06.2025 08.30 V1 2025 Abi25"}));
}

void TestPrepRoomBoard::roomChangeSavesTheShownRoom() {
    School school(2);
    school.block("SCH", kDay2, "08.00", "v", "V2");
    PrepRoomBoard board = school.open();
    QCOMPARE(board.RaumAlt, QString("V1"));
    QVERIFY(supervisions().size() == 1);  // the first room saved nothing
    put(board, 0, "08.00", "MÜL");
    QVERIFY(board.changeRoom("V2"));
    QCOMPARE(board.RaumAlt, QString("V2"));
    QCOMPARE(filled(board), QStringList({"1:08.00=SCH"}));
    QCOMPARE(supervisions("Raum = 'V1'"), QStringList({"MÜL 01.06.2025 08.00 V1 2025 Abi25"}));
}

void TestPrepRoomBoard::failedSaveKeepsRoomAndEntries() {
    School school(2);
    school.block("MÜL", kDay1, "08.00", "v", "V1");
    school.block("KRA", kDay1, "08.15", "P");
    PrepRoomBoard board = school.open();
    put(board, 0, "08.15", "KRA");  // refused, but not told: the save rolls back
    put(board, 1, "08.30", "SCH");
    school.program.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON SperrungLehrer WHEN NEW.LehrerKuerzel = 'SCH' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const QStringList before = supervisions();
    const QStringList shown = filled(board);
    school.dialogs.expectMessage("Datenbankfehler: gesperrt");
    QVERIFY(!board.changeRoom("V2"));
    QCOMPARE(board.RaumAlt, QString("V1"));
    QCOMPARE(supervisions(), before);
    QCOMPARE(filled(board), shown);
}

QTEST_MAIN(TestPrepRoomBoard)
#include "tst_preproomboard.moc"
