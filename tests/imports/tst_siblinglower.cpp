/*
 * Imports a year group from a sibling database into the exam database and compares the rows
 * written and the dialogs shown with fixed results. init() opens an exam database that already
 * holds a little data, and the tests build a sibling file where they need one. SchImportSEKI()
 * gets the whole panel, makes its checks and opens the sibling itself; ImportSEKI() needs
 * connectLower() and start() first, as it works on the connection, target name and grade code held
 * in g. cleanup() then checks that no transaction is left open.
 */
#include "SiblingFixture.h"
#include "imports/LowerSiblingImport.h"
#include "imports/SiblingDatabase.h"
#include "shell/globalsModule.h"
#include "support/ChangedFiles.h"
#include "support/ExamFileLinks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>

using globalsModule::g;
using siblingtest::fillLower;
using siblingtest::rows;
using siblingtest::Sibling;

namespace {

const QString kMissing = QStringLiteral("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?");
const QString kSaved = QStringLiteral("Es wurde eine Sicherungskopie gespeichert.");
// Row counts of these six tables decide whether an import left the exam database alone; a change
// to a table missing here would go unnoticed by counts().
const QStringList kWritten = {"Jahrgaenge", "Lehrer", "Faecher", "Schueler", "Kurse", "Pruefungen"};
using Counts = QMap<QString, qint64>;

Counts nothingAdded() {
    // Each table gets an explicit zero, because the map is compared with ones that name all six
    // tables and an empty map would not equal them.
    Counts none;
    for (const QString& table : kWritten) none.insert(table, 0);
    return none;
}

// Subject, teacher and course number follow each other for PF1 to PF6; the first three are the
// written subjects, and PF4 to PF6 repeat those that are also oral. The order of these columns is
// the order of the fields in the expected rows, and rowid keeps the students in the order of
// insertion.
const QString kStudentColumns = QStringLiteral(
    "SELECT SchNummer, Name, Vorname, Klasse, Stufe, Abschl, PF1, L1, KursNummer1, PF2, L2, "
    "KursNummer2, PF3, L3, KursNummer3, PF4, L4, KursNummer4, PF5, L5, KursNummer5, PF6, L6, "
    "KursNummer6, Tutor, SchSchule, Praes, Niv1 FROM Schueler WHERE Jahrgang = ? ORDER BY rowid");

}  // namespace

class TestSiblingLower : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void refusalsInOrder_data();
    void refusalsInOrder();
    void gradeAndHalfYearCodes_data();
    void gradeAndHalfYearCodes();
    void panelTakesOverAKeyedSibling();
    void newYearGroupOfAllStudents();
    void addModeWithAQualification();
    void msaOfTheGrammarSchool();
    void choicesAndGrades_data();
    void choicesAndGrades();
    void failingSiblingQueries_data();
    void failingSiblingQueries();
    void failedStatementLeavesNothing();

  private:
    void connectLower(const QStringList& changes = {});
    void start(const QString& target, const QString& code);
    Counts counts();

    std::unique_ptr<TestProgram> program_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

void TestSiblingLower::init() {
    program_ = std::make_unique<TestProgram>();
    program_->openDatabase();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    globalsModule::setYearGroupGuard({});
    g.SicherungsPfad = QDir(program_->root()).filePath("Sicherungskopien");
    QDir().mkpath(g.SicherungsPfad);
    // Before: a year group, a teacher of a sibling code with another name, the core subjects
    // but "Spa", and an exam record numbered 57.
    program_->insert(
        "Jahrgaenge",
        {{"JahrgNummer", 3}, {"Jahrgang", "SEKI24"}, {"JhrgArt", "SEKI"}, {"Faecher", "Deu"}});
    // The import must leave this row as it is: the code "Ko" is also in the sibling, and
    // newYearGroupOfAllStudents() expects "Kohl alt" afterwards.
    program_->insert(
        "Lehrer", {{"LehrerKuerzel", "Ko"}, {"LehrerName", "Kohl alt"}, {"LehrerAnrede", "Herr"}});
    for (const QString code : {"Deu", "Mat", "Eng", "Frz", "Lat", "Rus"})
        program_->insert("Faecher", {{"FachKuerzel", code}, {"Fachname", code + " alt"}});
    // New exam records are numbered on from this one, so the first one imported gets 58; in the
    // same way year group 3 above is followed by 4.
    program_->insert("Pruefungen", {{"PruefNummer", 57}, {"Jahrgang", "SEKI24"}, {"Fach", "Deu"}});
    // The lengths of the year group loaded last.
    g.mLaenge = 2;
    // The two values reappear as PLaenge 2 and BLaenge 1 in the imported exam records, while
    // mLaenge and Berat1 of the new year group itself stay NULL.
    g.berat[1] = 1;
}

void TestSiblingLower::cleanup() {
    // An import that stops halfway has to roll back; a transaction still open here would show that
    // it did not. The check comes first, while the database still exists.
    QVERIFY(!g.PruefungDB.inTransaction());
    dialogs_.reset();
    program_.reset();
}

void TestSiblingLower::connectLower(const QStringList& changes) {
    {
        // The inner block closes this connection before the file is damaged or opened by the
        // import. All SQL changes run before any damage, whatever their order in the list.
        Sibling s(siblingtest::tessarilPath(program_->root()), siblingtest::kLowerSchema);
        fillLower(s);
        for (const QString& sql : changes)
            if (!sql.startsWith("damage ")) s.exec(sql);
    }
    // "damage T": the sibling's table T lies on a damaged page.
    for (const QString& change : changes)
        if (change.startsWith("damage "))
            damageTable(siblingtest::tessarilPath(program_->root()), change.mid(7));
    QVERIFY(imports::connectSibling(g.SEKDB, siblingtest::tessarilPath(program_->root())));
}

void TestSiblingLower::start(const QString& target, const QString& code) {
    // ImportSEKI() gets the sibling's year group as an argument but the target from here. The code
    // is the grade and the half-year: "102" is grade 10, second half.
    QVERIFY(globalsModule::setYearGroup(target));
    g.Stufe = code;
}

Counts TestSiblingLower::counts() {
    Counts n;
    for (const QString& table : kWritten) n.insert(table, program_->count(table));
    return n;
}

void TestSiblingLower::refusalsInOrder_data() {
    QTest::addColumn<bool>("grade");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sibling");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("file");  // "default", "none", "gone", "junk", "exam file ...: kind"
    QTest::addColumn<QStringList>("script");  // "!message", "?answer:question" or "<" chooser
    QTest::addColumn<QString>("jhrg");
    QTest::addColumn<bool>("backup");

    // Names and year are missing as well, but one message appears: the checks run in order and the
    // first that fails ends the call. "Vorher" as the expected year group means the globals were
    // not touched.
    QTest::newRow("no grade first")
        << false << ""
        << ""
        << "" << false << "default" << QStringList{"!Klassenstufe fehlt oder ist falsch."}
        << "Vorher" << false;
    // 2010 is refused and 2011, used in the cases below, passes. The check stands before the
    // takeover of the target name, so the old year group remains.
    QTest::newRow("year 2010") << true << "2010"
                               << "N10"
                               << "J10" << false << "default"
                               << QStringList{"!Bitte das Jahr der Prüfungen eingeben (links)."}
                               << "Vorher" << false;
    QTest::newRow("no year") << true << ""
                             << "N10"
                             << "J10" << false << "default"
                             << QStringList{"!Bitte das Jahr der Prüfungen eingeben (links)."}
                             << "Vorher" << false;
    // From here on the target name has been taken over although the import is refused, so the
    // expected year group is the target, even an empty one.
    QTest::newRow("no names: the sibling's first")
        << true << "2011"
        << ""
        << "" << false << "default" << QStringList{"!Welcher Jahrgang soll importiert werden?"}
        << "" << false;
    QTest::newRow("no target name")
        << true << "2011"
        << ""
        << "J10" << false << "default" << QStringList{"!Bitte der Datei einen Namen geben."} << ""
        << false;
    QTest::newRow("taken name") << true << "2026"
                                << "SEKI24"
                                << "J10" << false << "default"
                                << QStringList{"!Der Jahrgang ist schon vorhanden."} << "SEKI24"
                                << false;
    QTest::newRow("add to a missing name")
        << true << "2026"
        << "N10"
        << "J10" << true << "default" << QStringList{"!Es gibt keine Datei mit dem Namen 'N10'."}
        << "N10" << false;
    // The backup is saved before the question, so it exists even when the user declines; the same
    // holds for the cases that fail later.
    QTest::newRow("question declined")
        << true << "2026"
        << "N10"
        << "J10" << false << "default"
        << QStringList{"!" + kSaved, "?Abbruch:Sollen J10daten wirklich importiert werden?"}
        << "N10" << true;
    // No sibling lies at the default place, which brings up the chooser; "<" without a name
    // cancels it, and no message follows.
    QTest::newRow("chooser cancelled")
        << true << "2026"
        << "N10"
        << "J10" << false << "none" << QStringList{"!" + kSaved, "?Import:Sollen J10daten", "<"}
        << "N10" << true;
    QTest::newRow("chosen file gone")
        << true << "2026"
        << "N10"
        << "J10" << false << "gone"
        << QStringList{"!" + kSaved, "?Import:Sollen J10daten", "<gone",
                       "!Konnte Datenbank Tessaril.rbd nicht öffnen."}
        << "N10" << true;
    QTest::newRow("no database") << true << "2026"
                                 << "N10"
                                 << "J10" << false << "junk"
                                 << QStringList{"!" + kSaved, "?Import:Sollen J10daten", "<junk",
                                                "!Konnte Datenbank nicht öffnen."}
                                 << "N10" << true;
    // The exam file is no sibling: refused unopened, at the default place as chosen.
    const QStringList asked{"!" + kSaved, "?Import:Sollen J10daten"};
    const QString examFile = "!" + TextFile::examFileText();
    for (const QString& kind : kExamFileKinds) {
        // The plain kind is tried as a chosen file alone, the others at both places. The text
        // after ": " is what the test reads back as the kind.
        if (kind != "exam file")
            QTest::newRow(qPrintable("exam file at the default place: " + kind))
                << true << "2026"
                << "N10"
                << "J10" << false << "exam file at the default place: " + kind
                << asked + QStringList{examFile} << "N10" << true;
        QTest::newRow(qPrintable("exam file chosen: " + kind))
            << true << "2026"
            << "N10"
            << "J10" << false << "exam file chosen: " + kind
            << asked + QStringList{"<picked", examFile} << "N10" << true;
    }
}

void TestSiblingLower::refusalsInOrder() {
    QFETCH(bool, grade);
    QFETCH(QString, year);
    QFETCH(QString, target);
    QFETCH(QString, sibling);
    QFETCH(bool, add);
    QFETCH(QString, file);
    QFETCH(QStringList, script);
    QFETCH(QString, jhrg);
    QFETCH(bool, backup);

    // Marks both globals with values no import here would set, so a changed one can be told from
    // one left alone.
    QVERIFY(globalsModule::setYearGroup("Vorher", false, true, false));
    g.Stufe = "vorher";
    if (file == "default") {
        Sibling s(siblingtest::tessarilPath(program_->root()), siblingtest::kLowerSchema);
        fillLower(s);
    }
    const QString kind = file.section(": ", 1);
    if (file.startsWith("exam file at the default place"))
        placeExamFile(*program_, siblingtest::tessarilPath(program_->root()), kind);
    const QString picked =
        file.startsWith("exam file chosen")
            ? placeExamFile(*program_, QDir(program_->root()).filePath("anders/Tessaril.rbd"), kind)
            : QString();
    siblingtest::expectSteps(*dialogs_, script, program_->root(), "Tessaril.rbd", picked);
    const Counts before = counts();
    // The two values after the target stand for grade 9 and grade 10; with neither set the grade
    // is missing.
    const imports::LowerPanel panel{sibling, target, false, grade, true, year, add, "alle"};
    // True means that the panel's year group was taken over, not that anything was imported: each
    // case here is refused, and the counts must be as before.
    QCOMPARE(imports::SchImportSEKI(panel), jhrg != "Vorher");
    dialogs_->verifyAllConsumed();
    QCOMPARE(g.Jhrg, jhrg);
    QCOMPARE(g.Stufe, QString(jhrg == "Vorher" ? "vorher" : "101"));
    QVERIFY(g.SEKIOk);
    QCOMPARE(counts(), before);
    QCOMPARE(QDir(g.SicherungsPfad).entryList(QDir::Files).size(), backup ? 1 : 0);
    if (file == "none" || file == "gone" || file.startsWith("exam file"))
        QVERIFY(!g.SEKDB.isOpen());
}

void TestSiblingLower::gradeAndHalfYearCodes_data() {
    QTest::addColumn<bool>("grade9");
    QTest::addColumn<bool>("firstHalf");
    QTest::addColumn<QString>("code");
    // The first two digits are the grade, the last is 1 for the first half-year and 2 otherwise.
    QTest::newRow("9, first half") << true << true << "091";
    QTest::newRow("9, no half-year") << true << false << "092";
    QTest::newRow("10, first half") << false << true << "101";
    QTest::newRow("10, no half-year") << false << false << "102";
}

void TestSiblingLower::gradeAndHalfYearCodes() {
    QFETCH(bool, grade9);
    QFETCH(bool, firstHalf);
    QFETCH(QString, code);
    // With an empty sibling name the call ends at its first message, after the code has been set;
    // no sibling file is needed for that.
    dialogs_->expectMessage("Welcher Jahrgang soll importiert werden?");
    QVERIFY(imports::SchImportSEKI({"", "N10", grade9, !grade9, firstHalf, "2026", false, "alle"}));
    QCOMPARE(g.Stufe, code);
}

void TestSiblingLower::panelTakesOverAKeyedSibling() {
    {
        // The sibling file is keyed here. The test passes no key to the import and scripts no
        // dialog for one, so the panel has to open the file without asking.
        Sibling s(siblingtest::tessarilPath(program_->root()), siblingtest::kLowerSchema, "pelmo");
        fillLower(s);
    }
    dialogs_->expectMessage(kSaved).expectDecision("Sollen J10daten wirklich importiert werden?",
                                                   Choice::Action);
    QVERIFY(imports::SchImportSEKI({"J10", "N10", false, true, true, "2026", false, "alle"}));
    QCOMPARE(g.Jhrg, QString("N10"));
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'N10'"), 4);
    QVERIFY(g.SEKDB.isOpen());
}

void TestSiblingLower::newYearGroupOfAllStudents() {
    connectLower();
    start("N10", "101");
    // The year arrives as "2026.5" and is stored as 2026.
    QCOMPARE(imports::ImportSEKI("J10", "alle", "2026.5", false), imports::SiblingRun::Imported);
    QCOMPARE(dialogs_->shown, QStringList());

    QCOMPARE(rows("SELECT JahrgNummer, Jahrgang, JhrgArt, Schule, SchuleKurz, Schulform, Jahr, "
                  "Raster, mBeginn, mEnde, sBeginn, Faecher, mLaenge, Berat1 FROM Jahrgaenge "
                  "WHERE Jahrgang = 'N10'"),
             QStringList{"4|N10|SEKI|Stadtteilschule Ost|StO|sts|2026|15|08.00|18.00|09.00|Deu, "
                         "Mat, Eng|NULL|NULL"});
    // Three teachers are new, "Ref." among them; "Ko" keeps its earlier name and stays a single
    // row.
    QCOMPARE(
        rows("SELECT LehrerKuerzel, LehrerName, LehrerAnrede FROM Lehrer ORDER BY rowid"),
        (QStringList{"Ko|Kohl alt|Herr", "Ba|Bauer|Frau", "Mü|Müller|Frau", "Ref.|Referenten|H"}));
    QCOMPARE(rows("SELECT FachKuerzel, Fachname FROM Faecher WHERE FachKuerzel = 'Spa'"),
             QStringList{"Spa|Spanisch"});
    QCOMPARE(program_->count("Faecher"), 7);

    // A "StS" school form makes every exam subject oral. Students keep their sibling numbers,
    // classes and targets; the grade goes into Stufe; a later course of a subject wins and
    // each course of an oral subject brings its own exam record.
    QCOMPARE(
        rows(kStudentColumns, {"N10"}),
        (QStringList{"501|Alt|Alta|10a|10|MSA|Deu|Ko|74|Mat|Ko|72|Eng|Mü|73|Deu|Ko|74|Mat|Ko|"
                     "72|Eng|Mü|73|NULL|NULL|NULL|NULL",
                     "502|Berg|Berga|10b|10|ESA|Deu|Mü|71|Mat|Ko|72||NULL|NULL|Deu|Mü|71|Mat|"
                     "Ko|72||NULL|NULL|NULL|NULL|NULL|NULL",
                     "503|Cramer|Cramera|10a|10|||NULL|NULL||NULL|NULL|Eng|NULL|NULL||NULL|NULL||"
                     "NULL|NULL|Eng|NULL|NULL|NULL|NULL|NULL|NULL",
                     "504|Dahl|Dahla|10b|10|MSA||NULL|NULL||NULL|NULL||NULL|NULL||NULL|NULL||"
                     "NULL|NULL||NULL|NULL|NULL|NULL|NULL|NULL"}));
    // Student 501 takes "Deu" in courses 71 and 74. The later one stands in the student's row, yet
    // both bring a record, 58 with "Mü" and 61 with "Ko". Student 503 has "Eng" without a course
    // and so gets no record. In the course table 71 therefore counts one examinee, 502, while 72
    // counts two.
    QCOMPARE(rows("SELECT PruefNummer, Jahrgang, PruefArt, GruppNr, SchNummer, Fach, Abschl, PrF, "
                  "Ref, Korref, Vors, Zusatz, Tag, Zeit, Raum, PruefNrSch1, PruefNrSch5, PLaenge, "
                  "BLaenge, PAnzSch, VorbRaum FROM Pruefungen WHERE Jahrgang = 'N10' ORDER BY "
                  "rowid"),
             (QStringList{"58|N10|1|0|501|Deu|MSA|4|Mü|||||||0|0|2|1|1|NULL",
                          "59|N10|1|0|501|Mat|MSA|2|Ko|||||||0|0|2|1|1|NULL",
                          "60|N10|1|0|501|Eng|MSA|3|Mü|||||||0|0|2|1|1|NULL",
                          "61|N10|1|0|501|Deu|MSA|4|Ko|||||||0|0|2|1|1|NULL",
                          "62|N10|1|0|502|Deu|ESA|4|Mü|||||||0|0|2|1|1|NULL",
                          "63|N10|1|0|502|Mat|ESA|2|Ko|||||||0|0|2|1|1|NULL"}));
    // Only the courses of the half-year that someone takes as written exam subject, with
    // their examinee counts.
    QCOMPARE(rows("SELECT Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, "
                  "KursSchZ, Tag, Zeit, Raum, Stufe, sLaenge FROM Kurse ORDER BY rowid"),
             (QStringList{"N10|71|GK|Deu|1|Mü|1||0||10|NULL", "N10|72|GK|mat|2|Ko|2||0||10|NULL",
                          "N10|73|GK|Eng|3|Mü|1||0||10|NULL", "N10|74|GK|Deu|4|Ko|1||0||10|NULL"}));
}

void TestSiblingLower::addModeWithAQualification() {
    connectLower();
    start("SEKI24", "102");
    QCOMPARE(imports::ImportSEKI("J10", "ESA", "2026", true), imports::SiblingRun::Imported);
    QCOMPARE(program_->count("Jahrgaenge"), 1);
    QCOMPARE(program_->count("Lehrer", "LehrerKuerzel = 'Ref.'"), 1);
    // Only ESA students and registrations; in add mode only "muendl" makes a subject oral, and
    // the oral maths exam has no course in this half-year: no examiner, no record.
    QCOMPARE(rows(kStudentColumns, {"SEKI24"}),
             QStringList{"502|Berg|Berga|10b|10|ESA|Deu|Ba|81|Mat|NULL|NULL||NULL|NULL||NULL|"
                         "NULL|Mat|NULL|NULL||NULL|NULL|NULL|NULL|NULL|NULL"});
    // The one record is number 57 from init(); the import brought none.
    QCOMPARE(program_->count("Pruefungen", "Jahrgang = 'SEKI24'"), 1);
    QCOMPARE(rows("SELECT KursNummer, KursSchZ, Stufe FROM Kurse"), QStringList{"81|1|10"});

    // Students already present are not looked for.
    QCOMPARE(imports::ImportSEKI("J10", "ESA", "2026", true), imports::SiblingRun::Imported);
    // The second run stores student 502 again and writes course 81 again. The new course row
    // counts both copies of the student and reads 2, while the earlier row keeps its 1.
    QCOMPARE(program_->count("Schueler", "SchNummer = 502"), 2);
    QCOMPARE(rows("SELECT KursNummer, KursSchZ FROM Kurse ORDER BY rowid"),
             (QStringList{"81|1", "81|2"}));
}

void TestSiblingLower::msaOfTheGrammarSchool() {
    connectLower();
    start("G10neu", "101");
    QCOMPARE(imports::ImportSEKI("G10", "MSA (Gym)", "2026", false), imports::SiblingRun::Imported);
    // The new year group gets six subjects here, against three in the import of J10.
    QCOMPARE(rows("SELECT Schulform, Faecher FROM Jahrgaenge WHERE Jahrgang = 'G10neu'"),
             QStringList{"Gym|Deu, Mat, Eng, Frz, Spa, Lat"});
    // Only the student registered for the MSA exams, with the fixed subjects and his courses.
    QCOMPARE(rows(kStudentColumns, {"G10neu"}),
             QStringList{"601|Ernst|Ernsta|10c|10|MSA|Deu|Mü|91|Mat|Ko|92|Eng|Ko|93|Deu|Mü|91|Mat|"
                         "Ko|92|Eng|Ko|93|NULL|NULL|NULL|NULL"});
    // Again this is record 57 alone. The student has oral subjects and course numbers, but this
    // choice brings neither exam records nor rows in Kurse.
    QCOMPARE(program_->count("Pruefungen"), 1);
    QCOMPARE(program_->count("Kurse"), 0);
}

void TestSiblingLower::choicesAndGrades_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QStringList>("students");  // SchNummer|Stufe|Abschl|PF1|PF4|L4
    QTest::addColumn<int>("exams");
    // The four records all belong to student 501: two for the German courses, one each for maths
    // and English. Student 504 has the qualification but no subject.
    QTest::newRow("MSA") << "MSA"
                         << "101" << false
                         << QStringList{"501|10|MSA|Deu|Deu|Ko", "504|10|MSA|||NULL"} << 4;
    // The choice is matched without regard to case. Both subjects of student 502 are oral, but
    // maths has no course in this half-year, which leaves one record.
    QTest::newRow("esa, second half")
        << "esa"
        << "102" << false << QStringList{"502|10|ESA|Deu|Deu|Ba"} << 1;
    QTest::newRow("grade 9: its registrations, no courses")
        << "alle"
        << "091" << false
        << QStringList{"501|09|MSA|||NULL", "502|09|ESA|||NULL", "503|09||Deu|Deu|NULL",
                       "504|09|MSA|||NULL"}
        << 0;
    // Without the school form's flag only "muendl" makes an exam oral: German for Anna (two
    // courses, two records), maths for Ben.
    QTest::newRow("added: oral by registration")
        << "alle"
        << "101" << true
        << QStringList{"501|10|MSA|Deu|Deu|Ko", "502|10|ESA|Deu||NULL", "503|10||||NULL",
                       "504|10|MSA|||NULL"}
        << 3;
    // J10 has no student registered for this choice; the import succeeds and adds none.
    QTest::newRow("MSA (Gym) without registered students") << "MSA (Gym)"
                                                           << "101" << false << QStringList() << 0;
}

void TestSiblingLower::choicesAndGrades() {
    QFETCH(QString, choice);
    QFETCH(QString, code);
    QFETCH(bool, add);
    QFETCH(QStringList, students);
    QFETCH(int, exams);
    connectLower();
    // Add mode needs a year group that exists, a new import a name that is free.
    const QString target = add ? "SEKI24" : "N10";
    start(target, code);
    QCOMPARE(imports::ImportSEKI("J10", choice, "2026", add), imports::SiblingRun::Imported);
    QCOMPARE(rows("SELECT SchNummer, Stufe, Abschl, PF1, PF4, L4 FROM Schueler ORDER BY rowid"),
             students);
    // Number 57 belongs to SEKI24 too and would be counted in add mode without the limit.
    QCOMPARE(program_->count("Pruefungen", "Jahrgang = ? AND PruefNummer > 57", {target}), exams);
}

void TestSiblingLower::failingSiblingQueries_data() {
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("message");  // %1: the sibling file
    QTest::addColumn<Counts>("added");
    // Takes the tables in the order of kWritten. A full import of J10 is (1, 3, 1, 4, 4, 6): the
    // year group, three teachers, "Spa", four students, courses 71 to 74 and records 58 to 63.
    const auto added = [](qint64 years, qint64 teachers, qint64 subjects, qint64 students,
                          qint64 courses, qint64 exams) {
        return Counts{{"Jahrgaenge", years},  {"Lehrer", teachers}, {"Faecher", subjects},
                      {"Schueler", students}, {"Kurse", courses},   {"Pruefungen", exams}};
    };
    // A sibling of another kind, or without the year group, leaves the exam database as it was.
    const Counts nothing = added(0, 0, 0, 0, 0, 0);
    const QString wrongKind = "Die Datei %1 ist keine passende Datenbank: Es fehlt ";
    QTest::newRow("an empty database")
        << QStringList{"DROP TABLE Jahrgaenge", "DROP TABLE Schule",      "DROP TABLE Lehrer",
                       "DROP TABLE Schueler",   "DROP TABLE MSAPruefung", "DROP TABLE KurseSch",
                       "DROP TABLE Kurse",      "DROP TABLE Pruefungen"}
        << "alle" << wrongKind + "die Tabelle 'Jahrgaenge'." << nothing;
    // A table of the right name is not enough; its columns are checked too, before anything is
    // written.
    QTest::newRow("teachers without salutation")
        << QStringList{"ALTER TABLE Lehrer RENAME TO L",
                       "CREATE TABLE Lehrer (LehrerKuerzel, LehrerName)"}
        << "alle" << wrongKind + "die Spalte 'LehrerAnrede' der Tabelle 'Lehrer'." << nothing;
    QTest::newRow("no students") << QStringList{"DROP TABLE Schueler"} << "alle"
                                 << wrongKind + "die Tabelle 'Schueler'." << nothing;
    QTest::newRow("no enrolments") << QStringList{"DROP TABLE KurseSch"} << "alle"
                                   << wrongKind + "die Tabelle 'KurseSch'." << nothing;
    QTest::newRow("MSA (Gym) without enrolments")
        << QStringList{"DROP TABLE KurseSch"} << "MSA (Gym)"
        << wrongKind + "die Tabelle 'KurseSch'." << nothing;
    // The sibling's fault, named by its file: it never reads as a fault of the exam file.
    QTest::newRow("damaged sibling")
        << QStringList{"damage Schueler"} << "alle"
        << "Datenbankfehler: Datei %1: Die Datenbankdatei ist beschädigt." << nothing;
    QTest::newRow("no sibling year group: told")
        << QStringList{"DELETE FROM Jahrgaenge"} << "alle" << kMissing << nothing;
    // The tables a sibling may lack read as empty.
    QTest::newRow("no school: empty names")
        << QStringList{"DROP TABLE Schule"} << "alle" << QString() << added(1, 3, 1, 4, 4, 6);
    // Students come over without registrations, but with no subject there is nothing to hold an
    // exam in: no courses and no records.
    QTest::newRow("no registrations: no subjects")
        << QStringList{"DROP TABLE Pruefungen"} << "alle" << QString() << added(1, 3, 1, 4, 0, 0);
    QTest::newRow("MSA (Gym) without MSA registrations")
        << QStringList{"DROP TABLE MSAPruefung"} << "MSA (Gym)" << QString()
        << added(1, 3, 1, 0, 0, 0);
}

void TestSiblingLower::failingSiblingQueries() {
    QFETCH(QStringList, changes);
    QFETCH(QString, choice);
    QFETCH(QString, message);
    QFETCH(Counts, added);
    connectLower(changes);
    start("N10", "101");
    const Counts before = counts();
    const QString file = QDir::toNativeSeparators(siblingtest::tessarilPath(program_->root()));
    // An expected text without %1, such as kMissing, passes arg() unchanged apart from a warning
    // by Qt.
    if (!message.isEmpty()) dialogs_->expectMessage(message.arg(file));
    const QString sibling = choice == "MSA (Gym)" ? "G10" : "J10";
    const imports::SiblingRun run = imports::ImportSEKI(sibling, choice, "2026", false);
    // An import may report success exactly when rows were added; a run that reports anything else
    // must leave the counts alone.
    QCOMPARE(run == imports::SiblingRun::Imported, added != nothingAdded());
    for (const QString& t : kWritten) QCOMPARE(counts()[t] - before[t], added[t]);
    // Both names must be empty text; a NULL would appear as "NULL" in the row.
    if (changes.first() == "DROP TABLE Schule")
        QCOMPARE(rows("SELECT Schule, SchuleKurz FROM Jahrgaenge WHERE Jahrgang = 'N10'"),
                 QStringList{"|"});
}

void TestSiblingLower::failedStatementLeavesNothing() {
    connectLower();
    start("N10", "101");
    // ABORT undoes just the statement that failed and leaves the transaction open. Rows written to
    // other tables before the first student go away only if the import itself rolls back, and
    // cleanup() checks that it closed the transaction.
    program_->exec(
        "CREATE TRIGGER kaputt BEFORE INSERT ON Schueler BEGIN SELECT "
        "RAISE(ABORT, 'gestoppt'); END");
    const Counts before = counts();
    dialogs_->expectMessage("Datenbankfehler: gestoppt");
    QCOMPARE(imports::ImportSEKI("J10", "alle", "2026", false), imports::SiblingRun::Stopped);
    QCOMPARE(counts(), before);
}

QTEST_GUILESS_MAIN(TestSiblingLower)
#include "tst_siblinglower.moc"
