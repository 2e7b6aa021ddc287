// Renaming a teacher code or a room code: exactly which cells of which tables and year
// groups follow, and that a failed rename changes nothing.

#include "masterdata/CodeRename.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;

namespace {

// One column to watch, with the SQL text that cells() puts into its SELECT. The label must not
// contain the code being renamed, or the key of the row would change with the value; Lehrer is
// therefore labelled by name and not by code.
struct Column {
    const char* table;
    const char* label;  // expression that names the row
    // The column that holds the code. In PruefRaeume this is RaumName, while RaumKuerzel holds the
    // role and serves as the label.
    const char* column;
};

// Every cell that holds a teacher code.
const QList<Column> kTeacherCells = {
    {"Lehrer", "LehrerName", "LehrerKuerzel"},
    {"Kurse", "Jahrgang || KursNr", "LehrerKuerzel"},
    {"SperrungLehrer", "Jahrgang || Art", "LehrerKuerzel"},
    {"Schueler", "Jahrgang || SchNummer", "Tutor"},
    {"Schueler", "Jahrgang || SchNummer", "L1"},
    {"Schueler", "Jahrgang || SchNummer", "L2"},
    {"Schueler", "Jahrgang || SchNummer", "L3"},
    {"Schueler", "Jahrgang || SchNummer", "L4"},
    {"Schueler", "Jahrgang || SchNummer", "L5"},
    {"Schueler", "Jahrgang || SchNummer", "L6"},
    {"Ausschuss", "Jahrgang", "Ref"},
    {"Ausschuss", "Jahrgang", "Kor"},
    {"Ausschuss", "Jahrgang", "Vrs"},
    {"Pruefungen", "Jahrgang || PruefNummer", "Ref"},
    {"Pruefungen", "Jahrgang || PruefNummer", "Korref"},
    {"Pruefungen", "Jahrgang || PruefNummer", "Vors"},
    {"SLtng", "Jahrgang", "SL"},
};

// Every cell that holds a room code.
const QList<Column> kRoomCells = {
    {"Raeume", "'(' || Art || ')' || RaumName", "RaumKuerzel"},
    {"PruefRaeume", "Jahrgang || RaumKuerzel", "RaumName"},
    {"PruefRaeume", "Jahrgang || RaumKuerzel", "RaumP"},
    {"PruefRaeume", "Jahrgang || RaumKuerzel", "RaumB"},
    {"Pruefungen", "Jahrgang", "Raum"},
    {"Pruefungen", "Jahrgang", "VorbRaum"},
    {"Kurse", "Jahrgang", "Raum"},
    {"SperrungLehrer", "Jahrgang || Art", "Raum"},
    {"Ausschuss", "Jahrgang", "VorbRaum"},
    {"SLtng", "Jahrgang", "Raum"},
};

// "Table:label.Column" -> value, for the non-empty cells.
QMap<QString, QString> cells(const QList<Column>& columns) {
    // Keys have to be unique, since a second insert under the same key would replace the first.
    // The course 1 of year group A, for example, becomes "Kurse:A1.LehrerKuerzel".
    QMap<QString, QString> out;
    for (const Column& c : columns) {
        db::Query q = g.PruefungDB.select(QStringLiteral("SELECT %1 AS label, %2 AS value FROM %3")
                                              .arg(c.label, c.column, c.table));
        // Leaving out empty cells also keeps the keys apart when both fixtures are loaded: rows
        // that one fixture adds without a teacher or room code do not collide with those of the
        // other.
        while (q.next())
            if (!q.text("value").isEmpty())
                out.insert(QStringLiteral("%1:%2.%3").arg(c.table, q.text("label"), c.column),
                           q.text("value"));
    }
    return out;
}

// The cells whose value differs, in key order; each must now hold newCode.
QStringList changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after,
                    const QString& newCode) {
    QStringList keys;
    // Only cells filled before the rename are visited. A cell that was empty and gets a value does
    // not show up here; comparing two whole maps, as the failure tests do, finds that too.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value()) {
            // A cell that was emptied is missing from the second map, so value() gives an empty
            // string and the cell is reported as wrong. The added words match no expected key,
            // which makes the comparison fail and names the cell.
            keys << (after.value(it.key()) == newCode ? it.key() : "wrong value in " + it.key());
        }
    return keys;
}

// Two year groups, A and B, that name the teacher MEY (and mey, Mey) in every column.
void teacherFixture(TestProgram& p) {
    // MEY and mey are two separate teachers in the master list, so renaming one must leave the
    // other's row alone.
    p.insert("Lehrer", {{"LehrerKuerzel", "MEY"}, {"LehrerName", "Meyer"}});
    p.insert("Lehrer", {{"LehrerKuerzel", "mey"}, {"LehrerName", "Mey"}});
    p.insert("Lehrer", {{"LehrerKuerzel", "KOH"}, {"LehrerName", "Kohl"}});
    // Both year groups get the same rows. Whatever changes in B when A is the current one shows
    // which tables are renamed across all year groups.
    for (const char* y : {"A", "B"}) {
        const QString j = QString::fromLatin1(y);
        p.insert("Kurse", {{"Jahrgang", j}, {"KursNr", "1"}, {"LehrerKuerzel", "MEY"}});
        p.insert("Kurse", {{"Jahrgang", j}, {"KursNr", "2"}, {"LehrerKuerzel", "mey"}});
        p.insert("Kurse", {{"Jahrgang", j}, {"KursNr", "3"}, {"LehrerKuerzel", ""}});
        p.insert("SperrungLehrer", {{"Jahrgang", j}, {"Art", "P"}, {"LehrerKuerzel", "MEY"}});
        p.insert("SperrungLehrer", {{"Jahrgang", j}, {"Art", "S"}, {"LehrerKuerzel", "mey"}});
        // Student 1 holds all three spellings, another teacher and an empty cell. L5 is not set
        // here; student 2 covers it.
        p.insert("Schueler", {{"Jahrgang", j},
                              {"SchNummer", 1},
                              {"Tutor", "MEY"},
                              {"L1", "mey"},
                              {"L2", "KOH"},
                              {"L3", "Mey"},
                              {"L4", ""},
                              {"L6", "MEY"}});
        p.insert("Schueler", {{"Jahrgang", j}, {"SchNummer", 2}, {"Tutor", "KOH"}, {"L5", "MEY"}});
        p.insert("Ausschuss", {{"Jahrgang", j}, {"Ref", "MEY"}, {"Kor", "mey"}, {"Vrs", "KOH"}});
        // A group header and its member.
        p.insert("Pruefungen", {{"Jahrgang", j},
                                {"PruefNummer", 1},
                                {"GruppNr", 0},
                                {"Ref", "MEY"},
                                {"Korref", "KOH"},
                                {"Vors", "mey"}});
        p.insert("Pruefungen", {{"Jahrgang", j},
                                {"PruefNummer", 2},
                                {"GruppNr", 1},
                                {"Ref", "MEY"},
                                {"Korref", ""},
                                {"Vors", "KOH"}});
        // SLtng names the teacher as well, but no expected list contains it: the rename has to
        // leave it as it is.
        p.insert("SLtng", {{"Jahrgang", j}, {"SL", "MEY"}});
    }
}

// Two year groups that use the room R1 in every role and column; r1 and R2 stand beside it.
void roomFixture(TestProgram& p) {
    // The same room once per role, the empty role included, so that a rename for one role can be
    // seen to spare the master rows of the others.
    for (const char* role : {"s", "m", "v", "as", "am", "b", ""})
        p.insert("Raeume", {{"Art", role}, {"RaumKuerzel", "R1"}, {"RaumName", "R1"}});
    // r1 differs only in case and shares the role m with R1. It has to survive the rename for m,
    // which shows that room codes are matched exactly.
    p.insert("Raeume", {{"Art", "m"}, {"RaumKuerzel", "r1"}, {"RaumName", "r1"}});
    p.insert("Raeume", {{"Art", "m"}, {"RaumKuerzel", "R2"}, {"RaumName", "R2"}});
    for (const char* y : {"A", "B"}) {
        const QString j = QString::fromLatin1(y);
        // In this table RaumKuerzel holds the role and RaumName the room, so each year group
        // assigns R1 to every role.
        for (const char* role : {"s", "m", "v", "as", "am", "b", ""})
            p.insert("PruefRaeume", {{"Jahrgang", j}, {"RaumKuerzel", role}, {"RaumName", "R1"}});
        // A coupling named like the room, joining it with itself.
        p.insert("PruefRaeume", {{"Jahrgang", j},
                                 {"RaumKuerzel", "k"},
                                 {"RaumName", "R1"},
                                 {"RaumP", "R1"},
                                 {"RaumB", "R1"}});
        p.insert("Pruefungen", {{"Jahrgang", j}, {"Raum", "R1"}, {"VorbRaum", "R1"}});
        p.insert("Kurse", {{"Jahrgang", j}, {"Raum", "R1"}});
        // Five of these kinds follow one role each: P follows m, v follows v, ap follows s, as and
        // am follow their namesakes. S belongs to no role, so its room never changes.
        for (const char* kind : {"P", "v", "ap", "as", "am", "S"})
            p.insert("SperrungLehrer", {{"Jahrgang", j}, {"Art", kind}, {"Raum", "R1"}});
        p.insert("Ausschuss", {{"Jahrgang", j}, {"VorbRaum", "R1"}});
        p.insert("SLtng", {{"Jahrgang", j}, {"Raum", "R1"}});
    }
}

}  // namespace

// Each test builds its own TestProgram, loads a fixture, takes a snapshot with cells(), renames
// and takes another. Successful renames are checked against a list of the keys that changed,
// refused and failed ones by comparing the whole snapshots.
class TestCodeRename : public QObject {
    Q_OBJECT
  private slots:
    void teacherRename_data();
    void teacherRename();
    void roomRename_data();
    void roomRename();
    void failedRenameChangesNothing_data();
    void failedRenameChangesNothing();
    void emptyCodesAreRefused();
};

// The third column lists the changed cells as keys separated by spaces. That works because no key
// contains a space, and the order is free because the test sorts the list.
void TestCodeRename::teacherRename_data() {
    QTest::addColumn<QString>("oldCode");
    QTest::addColumn<QString>("yearGroup");
    QTest::addColumn<QString>("changed");
    // The cells of year group A that change whichever spelling is renamed, which is why the rows
    // for MEY and mey share this text. Exam 1 shows it: Ref holds MEY and Vors holds mey, and both
    // are in the list.
    const QString yearGroupA =
        "Ausschuss:A.Kor Ausschuss:A.Ref Pruefungen:A1.Ref Pruefungen:A1.Vors Pruefungen:A2.Ref "
        "Schueler:A1.L1 Schueler:A1.L3 Schueler:A1.L6 Schueler:A1.Tutor Schueler:A2.L5";
    // Master list, courses and blocks match exactly in all year groups; the current year
    // group's students, committees and exams ignore letter case.
    QTest::newRow("MEY in A") << "MEY"
                              << "A"
                              << "Kurse:A1.LehrerKuerzel Kurse:B1.LehrerKuerzel "
                                 "Lehrer:Meyer.LehrerKuerzel " +
                                     yearGroupA +
                                     " SperrungLehrer:AP.LehrerKuerzel "
                                     "SperrungLehrer:BP.LehrerKuerzel";
    // The exact matches now fall on the other rows: course 2 instead of 1, Mey instead of Meyer,
    // block S instead of P.
    QTest::newRow("mey in A") << "mey"
                              << "A"
                              << "Kurse:A2.LehrerKuerzel Kurse:B2.LehrerKuerzel "
                                 "Lehrer:Mey.LehrerKuerzel " +
                                     yearGroupA +
                                     " SperrungLehrer:AS.LehrerKuerzel "
                                     "SperrungLehrer:BS.LehrerKuerzel";
    // Without a current year group, students, committees and exams are left out altogether; the
    // tables matched across all year groups still follow.
    QTest::newRow("no current year group")
        << "MEY"
        << ""
        << "Kurse:A1.LehrerKuerzel Kurse:B1.LehrerKuerzel Lehrer:Meyer.LehrerKuerzel "
           "SperrungLehrer:AP.LehrerKuerzel SperrungLehrer:BP.LehrerKuerzel";
    // A code that nobody has is no error: the rename returns true, changes nothing and shows no
    // message.
    QTest::newRow("unknown code") << "XYZ"
                                  << "A"
                                  << "";
}

void TestCodeRename::teacherRename() {
    QFETCH(QString, oldCode);
    QFETCH(QString, yearGroup);
    QFETCH(QString, changed);
    TestProgram p;
    p.openDatabase();
    teacherFixture(p);
    // Stands in for the real dialogs and records what is shown; a successful rename must show
    // nothing.
    ScriptedDialogs dialogs;
    const auto before = cells(kTeacherCells);
    QVERIFY(masterdata::renameTeacher(oldCode, "NEU", yearGroup));
    QStringList expected = changed.split(' ', Qt::SkipEmptyParts);
    // changed() delivers its keys in the order of the map, so the expected ones have to be sorted
    // to be comparable.
    expected.sort();
    // The leading :: is needed because the local string of the same name hides the function.
    QCOMPARE(::changed(before, cells(kTeacherCells), "NEU"), expected);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestCodeRename::roomRename_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("changed");
    // The master row and the assignments of the role, in both year groups, and what the role
    // names elsewhere. Committees, couplings and the management's rooms never change.
    const auto rows = [](const QString& role, const QString& more) {
        QString keys = "PruefRaeume:A" + role + ".RaumName PruefRaeume:B" + role +
                       ".RaumName Raeume:(" + role + ")R1.RaumKuerzel";
        return more.isEmpty() ? keys : (keys + " " + more);
    };
    // Role s also reaches the rooms of the courses and the blocks of kind ap.
    QTest::newRow("s") << "s"
                       << "Kurse:A.Raum Kurse:B.Raum " +
                              rows("s", "SperrungLehrer:Aap.Raum SperrungLehrer:Bap.Raum");
    // Role m reaches Raum in the exams and the blocks of kind P, but not VorbRaum, which belongs
    // to role v.
    QTest::newRow("m") << "m"
                       << rows("m", "") +
                              " Pruefungen:A.Raum Pruefungen:B.Raum SperrungLehrer:AP.Raum "
                              "SperrungLehrer:BP.Raum";
    QTest::newRow("v") << "v"
                       << rows("v", "") +
                              " Pruefungen:A.VorbRaum Pruefungen:B.VorbRaum SperrungLehrer:Av.Raum "
                              "SperrungLehrer:Bv.Raum";
    QTest::newRow("as") << "as" << rows("as", "SperrungLehrer:Aas.Raum SperrungLehrer:Bas.Raum");
    QTest::newRow("am") << "am" << rows("am", "SperrungLehrer:Aam.Raum SperrungLehrer:Bam.Raum");
    // Nothing outside the master list and the assignments follows role b.
    QTest::newRow("b") << "b" << rows("b", "");
    // The empty role is a role like the others here: only the rows whose role is empty change, not
    // those of all roles. Their keys read "Raeume:()R1.RaumKuerzel" and "PruefRaeume:A.RaumName".
    QTest::newRow("no role") << "" << rows("", "");
}

void TestCodeRename::roomRename() {
    QFETCH(QString, role);
    QFETCH(QString, changed);
    TestProgram p;
    p.openDatabase();
    roomFixture(p);
    ScriptedDialogs dialogs;
    const auto before = cells(kRoomCells);
    QVERIFY(masterdata::renameRoom("R1", "NEU", role));
    QStringList expected = changed.split(' ', Qt::SkipEmptyParts);
    expected.sort();
    QCOMPARE(::changed(before, cells(kRoomCells), "NEU"), expected);
    QVERIFY(dialogs.shown.isEmpty());
}

void TestCodeRename::failedRenameChangesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("failingTable");
    // The last table each rename touches fails; the tables before it are taken back.
    QTest::newRow("teacher, exams") << "teacher"
                                    << "Pruefungen";
    // A failure in another table, to show that taking back does not depend on where the rename
    // stops.
    QTest::newRow("teacher, courses") << "teacher"
                                      << "Kurse";
    QTest::newRow("room, teacher blocks") << "room"
                                          << "SperrungLehrer";
}

// Both fixtures are loaded for either kind of rename, so the test also shows that a failed teacher
// rename leaves the rooms alone and the other way round.
void TestCodeRename::failedRenameChangesNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, failingTable);
    TestProgram p;
    p.openDatabase();
    teacherFixture(p);
    roomFixture(p);
    // In SQLite, RAISE(ABORT) undoes only the statement that hit the trigger. Changes made earlier
    // in the same transaction stay until it is rolled back, so equal snapshots prove that the
    // rename rolls back by itself. The trigger fires per updated row, so the table needs a row
    // that matches the code.
    p.exec(QStringLiteral("CREATE TRIGGER stop BEFORE UPDATE ON %1 BEGIN "
                          "SELECT RAISE(ABORT, 'forced'); END")
               .arg(failingTable));
    const auto teachers = cells(kTeacherCells);
    const auto rooms = cells(kRoomCells);
    ScriptedDialogs dialogs;
    // The text given to RAISE has to reach the user behind the prefix for database errors, and in
    // this one message only.
    dialogs.expectMessage("Datenbankfehler: forced");
    if (kind == "teacher")
        QVERIFY(!masterdata::renameTeacher("MEY", "NEU", "A"));
    else
        QVERIFY(!masterdata::renameRoom("R1", "NEU", "m"));
    QCOMPARE(cells(kTeacherCells), teachers);
    QCOMPARE(cells(kRoomCells), rooms);
    QCOMPARE(dialogs.shown.size(), 1);
}

// An empty code on either side is turned down without a message. An empty old code would match
// blank cells such as the teacher of course 3, and an empty new code would wipe out the cells that
// hold the old one.
void TestCodeRename::emptyCodesAreRefused() {
    TestProgram p;
    p.openDatabase();
    teacherFixture(p);
    roomFixture(p);
    const auto teachers = cells(kTeacherCells);
    const auto rooms = cells(kRoomCells);
    ScriptedDialogs dialogs;
    QVERIFY(!masterdata::renameTeacher("", "NEU", "A"));
    QVERIFY(!masterdata::renameTeacher("MEY", "", "A"));
    QVERIFY(!masterdata::renameRoom("", "NEU", "s"));
    QVERIFY(!masterdata::renameRoom("R1", "", "m"));
    // The whole maps are compared, so a blank cell that was filled would show up as an additional
    // key and a cell that was wiped as a missing one.
    QCOMPARE(cells(kTeacherCells), teachers);
    QCOMPARE(cells(kRoomCells), rooms);
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_GUILESS_MAIN(TestCodeRename)
#include "tst_coderename.moc"
