// Teachers, subjects and rooms of the master lists: identity by exact code (rooms by code and
// role), saving, deleting and the clean-ups.

#include "masterdata/Rooms.h"
#include "masterdata/Subjects.h"
#include "masterdata/Teachers.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;

namespace {

// "code|name|salutation" of every teacher in stored order.
QStringList teacherRows() {
    // Sorting by rowid lists the rows in the order the fixtures stored them, so a test can tell
    // the first of two equal codes from the later one. Blanks and case come through untouched; a
    // null code reads as empty text.
    QStringList rows;
    db::Query q = g.PruefungDB.select(QStringLiteral("SELECT * FROM Lehrer ORDER BY rowid"));
    while (q.next())
        rows << q.text("LehrerKuerzel") + '|' + q.text("LehrerName") + '|' + q.text("LehrerAnrede");
    return rows;
}

// Gives "code|name" in stored order. A null and an empty code both start the row with "|", so the
// name has to show which of the two is meant.
QStringList subjectRows() {
    QStringList rows;
    db::Query q = g.PruefungDB.select(QStringLiteral("SELECT * FROM Faecher ORDER BY rowid"));
    while (q.next()) rows << q.text("FachKuerzel") + '|' + q.text("Fachname");
    return rows;
}

// Gives "role|code|name|capacity" in stored order. The role stands first, as in the braces that
// build a room for saveRoom and deleteRooms.
QStringList roomRows() {
    QStringList rows;
    db::Query q = g.PruefungDB.select(QStringLiteral("SELECT * FROM Raeume ORDER BY rowid"));
    while (q.next())
        rows << q.text("Art") + '|' + q.text("RaumKuerzel") + '|' + q.text("RaumName") + '|' +
                    QString::number(q.integer("Kapaz"));
    return rows;
}

// Writes the row straight into the table instead of going through saveTeacher, so a test can store
// the same code twice. The code is a QVariant so that a null can be stored as well as an empty
// string.
void addTeacher(TestProgram& p, const QVariant& code, const QString& name,
                const QString& salutation = QStringLiteral("Herr")) {
    p.insert("Lehrer",
             {{"LehrerKuerzel", code}, {"LehrerName", name}, {"LehrerAnrede", salutation}});
}

void addSubject(TestProgram& p, const QVariant& code, const QString& name) {
    p.insert("Faecher", {{"FachKuerzel", code}, {"Fachname", name}});
}

void addRoom(TestProgram& p, const QString& role, const QVariant& code, const QString& name,
             int capacity = 0) {
    p.insert("Raeume",
             {{"Art", role}, {"RaumKuerzel", code}, {"RaumName", name}, {"Kapaz", capacity}});
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data", so the two names must stay in step. Tests that touch the tables open their own
// TestProgram database and share no rows.
class TestMasterData : public QObject {
    Q_OBJECT
  private slots:
    void newTeacherSalutation_data();
    void newTeacherSalutation();
    void teacherSaveFindsTheExactCode();
    void teacherNamesOrder();
    void deletionRemovesEveryRowOfTheCode();
    void subjectCodeRule_data();
    void subjectCodeRule();
    void subjectSaveFindsTheExactCode();
    void roomIsThePairOfCodeAndRole();
    void cleanUps_data();
    void cleanUps();
    void failedChangeLeavesTheTableAsItWas_data();
    void failedChangeLeavesTheTableAsItWas();
};

// The rows pin the rule for a new teacher: a first character h, in either case, stores "Herr", and
// anything else stores "Frau". "Schule" contains an h, but not in first place.
void TestMasterData::newTeacherSalutation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("h") << "h"
                       << "Herr";
    QTest::newRow("Hr.") << "Hr."
                         << "Herr";
    QTest::newRow("Herr") << "Herr"
                          << "Herr";
    QTest::newRow("Frau") << "Frau"
                          << "Frau";
    QTest::newRow("Dr.") << "Dr."
                         << "Frau";
    QTest::newRow("Schule") << "Schule"
                            << "Frau";
    // The typed text is not trimmed before the first character is looked at, so the leading blank
    // decides and the result is "Frau".
    QTest::newRow("blank first") << " Herr"
                                 << "Frau";
}

// The table starts empty, so the save adds a row and the salutation is normalised. Changing an
// existing teacher keeps the text as typed, which teacherSaveFindsTheExactCode checks with "h".
void TestMasterData::newTeacherSalutation() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    QVERIFY(masterdata::saveTeacher({"MEY", "Meyer", typed}));
    QCOMPARE(teacherRows(), QStringList{"MEY|Meyer|" + stored});
}

void TestMasterData::teacherSaveFindsTheExactCode() {
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    addTeacher(p, "MEY", "Meyer");
    addTeacher(p, "KOH", "Kohl", "Frau");
    addTeacher(p, "KOH", "Kohlmann", "Herr");

    // An existing code changes that teacher, salutation as typed; case and blanks count.
    QVERIFY(masterdata::saveTeacher({"MEY", "Meier", "h"}));
    // Neither "mey" nor " MEY" matches the stored "MEY", so both saves add a row at the end of the
    // table.
    QVERIFY(masterdata::saveTeacher({"mey", "Mey", "Frau"}));
    QVERIFY(masterdata::saveTeacher({" MEY", "Blank", "Herr"}));
    // Of a code stored twice only the first stored row changes.
    QVERIFY(masterdata::saveTeacher({"KOH", "Kohle", "Frau"}));
    // Changed rows keep their place, which shows an update and not a delete followed by an insert.
    // The parentheses around the list are needed because the QCOMPARE macro would otherwise split
    // its arguments at the commas inside the braces.
    QCOMPARE(teacherRows(), (QStringList{"MEY|Meier|h", "KOH|Kohle|Frau", "KOH|Kohlmann|Herr",
                                         "mey|Mey|Frau", " MEY|Blank|Herr"}));

    // With two rows under "KOH" the lookup returns the first stored one, the same row that the
    // save changed.
    QCOMPARE(masterdata::findTeacher("KOH")->name, QStringLiteral("Kohle"));
    QVERIFY(!masterdata::findTeacher("koh"));
    // The apostrophe would end a quoted SQL text early, so lookup and save must both handle it as
    // data. The first lookup has to find nothing without failing.
    QCOMPARE(masterdata::findTeacher("O'N").has_value(), false);
    QVERIFY(masterdata::saveTeacher({"O'N", "O'Neill", "Herr"}));
    QCOMPARE(masterdata::findTeacher("O'N")->name, QStringLiteral("O'Neill"));
}

void TestMasterData::teacherNamesOrder() {
    TestProgram p;
    p.openDatabase();
    // All four teachers share the code "X"; the list must still hold every row, not one for each
    // code.
    for (const char* name : {"Möller", "Weber", "Moll", "van Dyk"}) addTeacher(p, "X", name);
    QStringList filled;
    // By bytes "Moll" precedes "Möller", because l is 0x6C and the UTF-8 form of ö starts with
    // 0xC3. "van Dyk" comes last, because small v (0x76) is above capital W (0x57).
    const auto teachers = masterdata::teachersByName();
    QVERIFY(teachers);
    for (const masterdata::Teacher& t : *teachers) filled << t.name;
    // The database's byte order...
    QCOMPARE(filled, (QStringList{"Moll", "Möller", "Weber", "van Dyk"}));
    // ...and the heading sort's folded order without regard to case.
    std::stable_sort(filled.begin(), filled.end(), [](const QString& a, const QString& b) {
        // The comparison returns a negative, zero or positive number. Testing for less than zero
        // makes equal names compare as false, which the sort requires of its predicate.
        return masterdata::compareTeacherNames(a, b) < 0;
    });
    // Folding turns "Möller" into "moeller", which precedes "moll" because e comes before l.
    // Without regard to case, "van Dyk" goes before "Weber".
    QCOMPARE(filled, (QStringList{"Möller", "Moll", "van Dyk", "Weber"}));
    QVERIFY(masterdata::compareTeacherNames("Möller", "Moll") < 0);
    QCOMPARE(masterdata::compareTeacherNames("Müßig", "MUESSIG"), 0);
    QCOMPARE(masterdata::compareTeacherNames("Ärger", "aerger"), 0);
    // Other letters with diacritics as their base letter.
    QVERIFY(masterdata::compareTeacherNames("Çelik", "Cramer") < 0);
    // Ł has no Unicode decomposition into L and a mark, unlike ę, so stripping combining marks
    // alone would not make these names equal.
    QCOMPARE(masterdata::compareTeacherNames("Łęcka", "lecka"), 0);
}

void TestMasterData::deletionRemovesEveryRowOfTheCode() {
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    addTeacher(p, "MEY", "Meyer");
    addTeacher(p, "mey", "Mey");
    addTeacher(p, "MEY", "Meyer 2");
    addTeacher(p, "O'N", "O'Neill");
    addTeacher(p, "KOH", "Kohl");
    // One code removes both "MEY" rows, while "mey" stays because case counts.
    QVERIFY(masterdata::deleteTeachers({"MEY", "O'N"}));
    QCOMPARE(teacherRows(), (QStringList{"mey|Mey|Herr", "KOH|Kohl|Herr"}));

    addSubject(p, "Deu", "Deutsch");
    addSubject(p, QVariant(), "ohne Kürzel");
    addSubject(p, "Deu", "Deutsch 2");
    addSubject(p, "", "leer");
    // Deleting the empty code takes "leer" but must leave the row whose code is null; in SQL a
    // null does not equal an empty string.
    QVERIFY(masterdata::deleteSubjects({"Deu", ""}));
    QCOMPARE(subjectRows(), QStringList{"|ohne Kürzel"});

    addRoom(p, "s", "A1", "Aula", 30);
    addRoom(p, "m", "A1", "Aula");
    addRoom(p, "s", "A1", "Aula 2");
    // The pair is code and role, not the two run together.
    addRoom(p, "1s", "A", "Anbau");
    // Name and capacity are left blank here, yet both "A1" rows with role "s" go, so the pair
    // alone selects the rows. Run together, "A1" + "s" and "A" + "1s" would both read "A1s" and
    // the annexe would be lost too.
    QVERIFY(masterdata::deleteRooms({{"s", "A1", {}, 0}}));
    QCOMPARE(roomRows(), (QStringList{"m|A1|Aula|0", "1s|A|Anbau|0"}));
    QVERIFY(dialogs.shown.isEmpty());
}

// An empty error text means the code is accepted.
void TestMasterData::subjectCodeRule_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("error");
    const QString length = QStringLiteral("Das Fachkürzel muss dreistellig sein");
    const QString slash =
        QStringLiteral("Fehler: Das Fachkürzel darf nicht das Zeichen '/' enthalten.");
    QTest::newRow("three letters") << "MAT"
                                   << "";
    QTest::newRow("umlaut counts once") << "Phä"
                                        << "";
    QTest::newRow("three blanks") << "   "
                                  << "";
    // U+1D538 takes two UTF-16 units, so this QString has size 4 but three characters. The rule
    // therefore has to count code points, not QString::size().
    QTest::newRow("beyond the basic plane") << QString::fromUtf8("A\U0001D538B") << "";
    QTest::newRow("two") << "MA" << length;
    QTest::newRow("one") << "M" << length;
    QTest::newRow("four") << "MATH" << length;
    QTest::newRow("slash") << "M/A" << slash;
    // Both rules are broken here, and the length message wins.
    QTest::newRow("short with slash") << "M/" << length;
}

void TestMasterData::subjectCodeRule() {
    QFETCH(QString, code);
    QFETCH(QString, error);
    QCOMPARE(masterdata::subjectCodeError(code), error);
}

void TestMasterData::subjectSaveFindsTheExactCode() {
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    addSubject(p, "Deu", "Deutsch");
    addSubject(p, "Deu", "Deutsch alt");
    QVERIFY(masterdata::saveSubject({"Deu", "Deutsch neu"}));
    // "DEU" differs from "Deu" in case and is added; the second "Deu" row keeps its old name.
    QVERIFY(masterdata::saveSubject({"DEU", "Groß"}));
    QVERIFY(masterdata::saveSubject({"   ", "Blanks"}));
    QCOMPARE(subjectRows(),
             (QStringList{"Deu|Deutsch neu", "Deu|Deutsch alt", "DEU|Groß", "   |Blanks"}));
    QCOMPARE(masterdata::findSubject("DEU")->name, QStringLiteral("Groß"));
    QVERIFY(!masterdata::findSubject("deu"));
}

void TestMasterData::roomIsThePairOfCodeAndRole() {
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    addRoom(p, "s", "A1", "Aula", 30);
    QVERIFY(masterdata::saveRoom({"m", "A1", "Aula", 30}));   // same code, new role: added
    QVERIFY(masterdata::saveRoom({"s", "A1", "Halle", 12}));  // same pair: changed
    QVERIFY(masterdata::saveRoom({"s", "a1", "klein", 0}));   // case counts: added
    QVERIFY(masterdata::saveRoom({"s", "", "ohne", 0}));      // an empty code is a room too
    QCOMPARE(roomRows(),
             (QStringList{"s|A1|Halle|12", "m|A1|Aula|30", "s|a1|klein|0", "s||ohne|0"}));
    // findRoom takes the code first and the role second, the reverse of the order in the room
    // braces. Both are strings, so a swap would compile unnoticed.
    QCOMPARE(masterdata::findRoom("A1", "m")->capacity, 30);
    QVERIFY(!masterdata::findRoom("A1", "S"));

    // Positions 0 and 7 have no role code and give an empty string instead of failing.
    QCOMPARE(masterdata::roleCode(0), QString());
    QCOMPARE(masterdata::roleCode(4), QStringLiteral("as"));
    QCOMPARE(masterdata::roleCode(5), QStringLiteral("am"));
    QCOMPARE(masterdata::roleCode(7), QString());
    // Captions ignore the case of the role, although findRoom above does not match "S" with "s".
    // An unknown role comes back unchanged as its own caption.
    QCOMPARE(masterdata::roleCaption("S"), QStringLiteral("Prüfungsraum (schr.)"));
    QCOMPARE(masterdata::roleCaption("b"), QStringLiteral("Besprechungsraum"));
    QCOMPARE(masterdata::roleCaption("x"), QStringLiteral("x"));
}

void TestMasterData::cleanUps_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("teachers") << "Lehrer";
    QTest::newRow("subjects") << "Faecher";
    QTest::newRow("rooms") << "Raeume";
}

void TestMasterData::cleanUps() {
    QFETCH(QString, table);
    TestProgram p;
    p.openDatabase();
    ScriptedDialogs dialogs;
    // Copies, case and blank variants, empty and missing codes; the names tell the rows apart.
    const QList<QPair<QVariant, QString>> fixture = {
        {"MEY", "first"}, {"mey", "small"},     {"MEY", "second"}, {"", "empty"},
        {"MEY", "third"}, {QVariant(), "null"}, {"MEY ", "blank"}, {"KOH", "single"}};
    // One test row names one table, so a single branch applies per run and the same eight rows
    // serve all three clean-ups.
    for (const auto& [code, name] : fixture) {
        if (table == "Lehrer") addTeacher(p, code, name);
        if (table == "Faecher") addSubject(p, code, name);
        if (table == "Raeume") addRoom(p, "m", code, name);
    }
    if (table == "Raeume") {
        addRoom(p, "s", "MEY", "other role");  // one code under two roles keeps both
        addRoom(p, "s", "MEY", "other role again");
    }

    const auto cleanUp = [&] {
        return table == "Lehrer"    ? masterdata::cleanUpTeachers()
               : table == "Faecher" ? masterdata::cleanUpSubjects()
                                    : masterdata::cleanUpRooms();
    };
    QVERIFY(cleanUp());

    QStringList names;
    // A table name cannot be bound as an SQL parameter, so it is joined into the text; it comes
    // from the fixed list in cleanUps_data.
    db::Query q = g.PruefungDB.select("SELECT * FROM " + table + " ORDER BY rowid");
    while (q.next())
        names << q.text(table == "Lehrer"    ? "LehrerName"
                        : table == "Faecher" ? "Fachname"
                                             : "RaumName");
    // Of the three exact "MEY" rows the first stays, and the rows with an empty or null code go.
    // "mey" and "MEY " count as codes of their own. For rooms this means that an empty code, which
    // saveRoom accepts, does not survive a clean-up.
    QStringList expected{"first", "small", "blank", "single"};
    if (table == "Raeume") expected << "other role";
    QCOMPARE(names, expected);
    QVERIFY(dialogs.shown.isEmpty());

    // A clean table stays as it is.
    const qint64 before = p.count(table);
    // Having nothing to remove still counts as success.
    QVERIFY(cleanUp());
    QCOMPARE(p.count(table), before);
}

void TestMasterData::failedChangeLeavesTheTableAsItWas_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("teacher clean-up") << "cleanUpTeachers";
    QTest::newRow("teacher deletion") << "deleteTeachers";
    QTest::newRow("subject clean-up") << "cleanUpSubjects";
    QTest::newRow("subject deletion") << "deleteSubjects";
    QTest::newRow("room clean-up") << "cleanUpRooms";
    QTest::newRow("room deletion") << "deleteRooms";
}

void TestMasterData::failedChangeLeavesTheTableAsItWas() {
    QFETCH(QString, what);
    TestProgram p;
    p.openDatabase();
    addTeacher(p, "MEY", "Meyer");
    addTeacher(p, "MEY", "Meyer 2");
    addTeacher(p, "KOH", "Kohl");
    addSubject(p, "Deu", "Deutsch");
    addSubject(p, "", "leer");
    addRoom(p, "m", "A1", "Aula");
    addRoom(p, "m", "A1", "Aula 2");
    addRoom(p, "m", "B2", "Bib");
    // Deleting these rows fails; the deletions before them in the unit are taken back.
    p.exec(
        "CREATE TRIGGER stopL BEFORE DELETE ON Lehrer WHEN OLD.LehrerName = 'Meyer 2' "
        "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // In SQLite, RAISE(ABORT) undoes the failing statement but leaves earlier statements of an
    // open transaction in place. Restoring those takes a rollback by the function under test.
    p.exec(
        "CREATE TRIGGER stopF BEFORE DELETE ON Faecher WHEN OLD.Fachname = 'leer' "
        "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    p.exec(
        "CREATE TRIGGER stopR BEFORE DELETE ON Raeume WHEN OLD.RaumName = 'Aula 2' "
        "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // The snapshots are taken before the call and cover all three tables, so a change to an
    // unrelated table would be noticed too.
    const QStringList teachers = teacherRows();
    const QStringList subjects = subjectRows();
    const QStringList rooms = roomRows();

    ScriptedDialogs dialogs;
    dialogs.expectMessage("Datenbankfehler: forced");
    // Starting with true makes a row whose name matches no branch fail at the check below instead
    // of passing without a call.
    bool done = true;
    if (what == "cleanUpTeachers") done = masterdata::cleanUpTeachers();
    // "KOH" is listed ahead of "MEY" so that there is a deletion to take back when "Meyer 2" stops
    // the run. The subject and room lists are ordered the same way.
    if (what == "deleteTeachers") done = masterdata::deleteTeachers({"KOH", "MEY"});
    if (what == "cleanUpSubjects") done = masterdata::cleanUpSubjects();
    if (what == "deleteSubjects") done = masterdata::deleteSubjects({"Deu", ""});
    if (what == "cleanUpRooms") done = masterdata::cleanUpRooms();
    if (what == "deleteRooms")
        done = masterdata::deleteRooms({{"m", "B2", {}, 0}, {"m", "A1", {}, 0}});
    QVERIFY(!done);
    QCOMPARE(teacherRows(), teachers);
    QCOMPARE(subjectRows(), subjects);
    QCOMPARE(roomRows(), rooms);
}

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestMasterData)
#include "tst_masterdata.moc"
