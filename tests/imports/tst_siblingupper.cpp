/*
 * Checks the take-over of an upper-school year group from a sibling database into the exam
 * database: opening the sibling file, the panel's run with its questions, the two imports called
 * directly, and the choice of a presentation subject. init fills the exam database with rows
 * chosen to collide with the sibling's. The import tests build the sibling file, connect
 * g.MorvelinDB to it and make the target year group current, since the imports take that from g
 * and not as an argument. Results are read back as rows joined with |, and refused or failed runs
 * are compared by table counts.
 */
#include "SiblingFixture.h"
#include "imports/SiblingDatabase.h"
#include "imports/UpperSiblingImport.h"
#include "shell/globalsModule.h"
#include "support/ExamFileLinks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>

using globalsModule::g;
using siblingtest::fillUpper;
using siblingtest::rows;
using siblingtest::Sibling;

namespace {

const QString kMissing = QStringLiteral("Der Jahrgang existiert nicht. Stimmt die Bezeichnung?");
const QString kSaved = QStringLiteral("Es wurde eine Sicherungskopie gespeichert.");

using Counts = QMap<QString, qint64>;

// Tables counted before and after a run that must write nothing; a table left out here would not
// be checked by those tests.
const QStringList kWritten = {"Jahrgaenge", "Lehrer", "Faecher", "Schueler", "Kurse", "Pruefungen"};

}  // namespace

// Qt Test runs init and cleanup around each data row too, so every row of a _data slot starts from
// the same exam database and an empty dialog script.
class TestSiblingUpper : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void refusalsInOrder_data();
    void refusalsInOrder();
    void refusingWindowStops();
    void panelTakesOverFromTheDefaultPlace();
    void newYearGroup();
    void addMode();
    void missingSiblingYearGroupWritesNothing();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void wrongKindOfSibling_data();
    void wrongKindOfSibling();
    void missingSiblingTables_data();
    void missingSiblingTables();
    void presentations();
    void presentationsMendsAndAddMode();
    void HolePL_data();
    void HolePL();

  private:
    // Builds the sibling "S4" at its default place and connects MorvelinDB to it.
    void connectUpper();
    void startImport(const QString& target);
    QMap<QString, qint64> counts();

    std::unique_ptr<TestProgram> program_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

void TestSiblingUpper::init() {
    program_ = std::make_unique<TestProgram>();
    program_->openDatabase();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // The guard is global and may have been left by a test that stopped early.
    globalsModule::setYearGroupGuard({});
    g.SicherungsPfad = QDir(program_->root()).filePath("Sicherungskopien");
    QDir().mkpath(g.SicherungsPfad);
    // What the exam database holds before: a teacher and a subject of the sibling's codes with
    // other names, an exam record numbered 57, an exam without subject and a student holding
    // the sibling course 19, all in another year group.
    program_->insert("Jahrgaenge", {{"JahrgNummer", 6}, {"Jahrgang", "Alt24"}, {"JhrgArt", "Abi"}});
    program_->insert(
        "Lehrer", {{"LehrerKuerzel", "Ko"}, {"LehrerName", "Kohl alt"}, {"LehrerAnrede", "Herr"}});
    program_->insert("Faecher", {{"FachKuerzel", "Deu"}, {"Fachname", "Deutsch"}});
    // The first new exam record is expected at 58, one above this. The record below has no subject
    // and must vanish with the first ImportMorvelin, though it belongs to another year group.
    program_->insert("Pruefungen", {{"PruefNummer", 57}, {"Jahrgang", "Alt24"}, {"Fach", "Bio"}});
    program_->insert("Pruefungen", {{"PruefNummer", 3}, {"Jahrgang", "Alt24"}, {"Fach", ""}});
    // No student of S4 takes course 19 in an exam subject, so its import shows that courses are
    // picked by the students of all year groups.
    program_->insert("Schueler", {{"Jahrgang", "Alt24"}, {"SchNummer", 101}, {"KursNummer2", 19}});
    // Entry 0 stays empty: the codes count from 1, so fachanzahl is one less than the length of
    // the list.
    g.Faechernam = QStringList{"", "Deu", "Eng"};
    g.fachanzahl = 2;
    g.Schule = "Alte Schule";
    g.schuleKurz = "AS";
}

void TestSiblingUpper::cleanup() {
    // Checked while the database is still there: an import that ended with its transaction open
    // would fail here, whichever test ran it.
    QVERIFY(!g.PruefungDB.inTransaction());
    dialogs_.reset();
    program_.reset();
}

void TestSiblingUpper::connectUpper() {
    Sibling s(siblingtest::morvelinPath(program_->root()), siblingtest::kUpperSchema);
    fillUpper(s);
    // The fixture lives until the end of this method, so it is closed by hand before the second
    // connection opens the file.
    s.close();
    QVERIFY(imports::connectSibling(g.MorvelinDB, siblingtest::morvelinPath(program_->root())));
}

void TestSiblingUpper::startImport(const QString& target) {
    // The imports write to the year group that is current in g, so this must come before each call
    // with a new target.
    QVERIFY(globalsModule::setYearGroup(target));
}

QMap<QString, qint64> TestSiblingUpper::counts() {
    QMap<QString, qint64> n;
    for (const QString& table : kWritten) n.insert(table, program_->count(table));
    return n;
}

void TestSiblingUpper::opening_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("setting");  // "Datenbankschluessel" in Quintara.ini
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain") << QByteArray() << QString() << true;
    // The key pelmo opens without any setting, qwert only when the settings name it; the - of the
    // last row stands for a file that is no database.
    QTest::newRow("built-in key") << QByteArray("pelmo") << QString() << true;
    QTest::newRow("key of the settings") << QByteArray("qwert") << QString("qwert") << true;
    QTest::newRow("wrong key") << QByteArray("qwert") << QString() << false;
    QTest::newRow("no database") << QByteArray("-") << QString() << false;
}

void TestSiblingUpper::opening() {
    QFETCH(QByteArray, key);
    QFETCH(QString, setting);
    QFETCH(bool, opens);
    // Without a setting no ini file is written, so the program falls back on its built-in key. The
    // file is closed at the end of this block, before openSibling can read it.
    if (!setting.isEmpty()) {
        QFile ini(program_->path("Quintara.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nDatenbankschluessel=" + setting.toUtf8() + "\n");
    }
    const QString path = siblingtest::morvelinPath(program_->root());
    if (key == "-") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    } else {
        Sibling s(path, siblingtest::kUpperSchema, key);
        fillUpper(s);
    }
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    if (!opens) dialogs_->expectMessage("Konnte Datenbank nicht öffnen.");
    QCOMPARE(imports::openSibling(g.MorvelinDB, "Morvelin", "Morvelin.rbd"),
             opens ? imports::SiblingOpen::Connected : imports::SiblingOpen::Failed);
    QCOMPARE(g.MorvelinDB.isOpen(), opens);
    if (opens) {
        // A count over the whole table, not one year group: the imports of S4 take four of these
        // five students.
        QCOMPARE(g.MorvelinDB.scalar("SELECT count(*) FROM Schueler").value().toInt(), 5);
        // Read only: the sibling's file stays as it was.
        QVERIFY(!g.MorvelinDB.exec("DELETE FROM Schueler"));
    }
    g.MorvelinDB.close();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestSiblingUpper::refusalsInOrder_data() {
    QTest::addColumn<QString>("year");
    // Index of the chosen semester option, -1 for none; not the semester itself, as index 2 stands
    // for semester 4.
    QTest::addColumn<int>("semester");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sibling");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("file");  // "default", "none", "gone", "junk", "exam file ...: kind"
    // A step may also start with <, which answers the file chooser: alone it cancels, with a name
    // it picks that file.
    QTest::addColumn<QStringList>("script");  // "?answer:question" or "!message"
    QTest::addColumn<QString>("jhrg");        // the current name afterwards
    QTest::addColumn<bool>("backup");

    const QString ask = "?Import:Sollen Schülerdaten";
    QTest::newRow("first question declined")
        << "2026" << 0 << "Neu"
        << "S4" << false << "default" << QStringList{"?Abbruch:Sollen Schülerdaten"} << "Vorher"
        << false;
    QTest::newRow("year 2009") << "2009" << 0 << "Neu"
                               << "S4" << false << "default"
                               << QStringList{ask, "!Bitte das Jahr des Abiturs eingeben."}
                               << "Vorher" << false;
    QTest::newRow("no year") << "" << 0 << "Neu"
                             << "S4" << false << "default"
                             << QStringList{ask, "!Bitte das Jahr des Abiturs eingeben."}
                             << "Vorher" << false;
    // The text 2010 und mehr passes the year check: the leading number counts, and 2010 is
    // accepted while 2009 is not. The missing semester is therefore the first thing refused.
    QTest::newRow("no semester")
        << "2010 und mehr" << -1 << "Neu"
        << "S4" << false << "default"
        << QStringList{ask, "!Die Semesterangabe für die Datenübernahme ist nicht korrekt."}
        << "Vorher" << false;
    // With both names empty the sibling's is asked for first. From here on the current name has
    // already changed to the target, here to the empty one.
    QTest::newRow("no names: the sibling's first")
        << "2026" << 1 << ""
        << "" << false << "default" << QStringList{ask, "!Welcher Jahrgang soll importiert werden?"}
        << "" << false;
    QTest::newRow("no target name")
        << "2026" << 1 << ""
        << "S4" << false << "default" << QStringList{ask, "!Bitte der Datei einen Namen geben."}
        << "" << false;
    QTest::newRow("taken name") << "2026" << 1 << "Alt24"
                                << "S4" << false << "default"
                                << QStringList{ask, "!Der Jahrgang ist schon vorhanden."} << "Alt24"
                                << false;
    // The stored name is Alt24, so the search for a year group to add to tells upper from lower
    // case.
    QTest::newRow("add to a missing name")
        << "2026" << 1 << "alt24"
        << "S4" << true << "default"
        << QStringList{ask, "!Es gibt keine Datei mit dem Namen 'alt24'."} << "alt24" << false;
    // The blanks around the name are kept, which gives the question two spaces before Neu. The
    // backup is made before this question, so declining still leaves one.
    QTest::newRow("second question declined")
        << "2026" << 1 << " Neu "
        << "S4" << false << "default"
        << QStringList{ask, "!" + kSaved, "?Abbruch:Sollen  Neu daten"} << " Neu " << true;
    // No sibling lies at the default place, so the chooser opens after the second question;
    // cancelling it ends the run without a message.
    QTest::newRow("chooser cancelled")
        << "2026" << 1 << "Neu"
        << "S4" << false << "none" << QStringList{ask, "!" + kSaved, "?Import:Sollen Neudaten", "<"}
        << "Neu" << true;
    QTest::newRow("chosen file gone")
        << "2026" << 1 << "Neu"
        << "S4" << false << "gone"
        << QStringList{ask, "!" + kSaved, "?Import:Sollen Neudaten", "<gone",
                       "!Konnte Datenbank Morvelin.rbd nicht öffnen."}
        << "Neu" << true;
    QTest::newRow("no database") << "2026" << 1 << "Neu"
                                 << "S4" << false << "junk"
                                 << QStringList{ask, "!" + kSaved, "?Import:Sollen Neudaten",
                                                "<junk", "!Konnte Datenbank nicht öffnen."}
                                 << "Neu" << true;
    // The exam file is no sibling: refused unopened, at the default place as chosen.
    const QStringList asked{ask, "!" + kSaved, "?Import:Sollen Neudaten"};
    const QString examFile = "!" + TextFile::examFileText();
    for (const QString& kind : kExamFileKinds) {
        // The kind called exam file is tried through the chooser alone. The text after the colon
        // in the file column is the kind, which the test cuts out again.
        if (kind != "exam file")
            QTest::newRow(qPrintable("exam file at the default place: " + kind))
                << "2026" << 1 << "Neu"
                << "S4" << false << "exam file at the default place: " + kind
                << asked + QStringList{examFile} << "Neu" << true;
        QTest::newRow(qPrintable("exam file chosen: " + kind))
            << "2026" << 1 << "Neu"
            << "S4" << false << "exam file chosen: " + kind
            << asked + QStringList{"<picked", examFile} << "Neu" << true;
    }
}

void TestSiblingUpper::refusalsInOrder() {
    QFETCH(QString, year);
    QFETCH(int, semester);
    QFETCH(QString, target);
    QFETCH(QString, sibling);
    QFETCH(bool, add);
    QFETCH(QString, file);
    QFETCH(QStringList, script);
    QFETCH(QString, jhrg);
    QFETCH(bool, backup);

    QVERIFY(globalsModule::setYearGroup("Vorher", true, false, false));
    if (file == "default") {
        Sibling s(siblingtest::morvelinPath(program_->root()), siblingtest::kUpperSchema);
        fillUpper(s);
    }
    const QString kind = file.section(": ", 1);
    if (file.startsWith("exam file at the default place"))
        placeExamFile(*program_, siblingtest::morvelinPath(program_->root()), kind);
    const QString picked =
        file.startsWith("exam file chosen")
            ? placeExamFile(*program_, QDir(program_->root()).filePath("anders/Morvelin.rbd"), kind)
            : QString();
    siblingtest::expectSteps(*dialogs_, script, program_->root(), "Morvelin.rbd", picked);
    const auto before = counts();
    imports::UpperPanel panel{year, target, sibling, semester, add, false};
    // SchImportAbi returns true once the name has been made current, even when the run is refused
    // later. The row without a target name has two steps and ends with an empty name, so true;
    // year 2009 has two steps and ends with Vorher, so false.
    const bool pastName = script.size() > 2 || jhrg != "Vorher";
    QCOMPARE(imports::SchImportAbi(panel), pastName);
    dialogs_->verifyAllConsumed();
    QCOMPARE(g.Jhrg, jhrg);
    // A refused year or semester leaves AbiOk false although Vorher stays current, while declining
    // the first question leaves it true. Both messages are recognised by a piece of their text.
    QCOMPARE(g.AbiOk, !script.last().contains("Jahr des") && !script.last().contains("Semester"));
    QCOMPARE(counts(), before);
    QCOMPARE(g.Schule, QString("Alte Schule"));
    QCOMPARE(QDir(g.SicherungsPfad).entryList(QDir::Files).size(), backup ? 1 : 0);
    if (file == "none" || file.startsWith("exam file")) QVERIFY(!g.MorvelinDB.isOpen());
}

void TestSiblingUpper::refusingWindowStops() {
    QVERIFY(globalsModule::setYearGroup("Vorher", true, false, false));
    QString asked;
    // Stands in for a window that will not let its year group go. Returning false makes the change
    // of name fail, and with it the whole run, before any name check or backup.
    globalsModule::setYearGroupGuard([&](const QString& name) {
        asked = name;
        return false;
    });
    dialogs_->expectDecision("Sollen Schülerdaten", Choice::Action);
    QVERIFY(!imports::SchImportAbi({"2026", "Neu", "S4", 0, false, false}));
    QCOMPARE(asked, QString("Neu"));
    QCOMPARE(g.Jhrg, QString("Vorher"));
    // The guard refers to the local variable asked and would outlive it.
    globalsModule::setYearGroupGuard({});
}

void TestSiblingUpper::panelTakesOverFromTheDefaultPlace() {
    // Keyed under the built-in key, at its default place: no chooser. The hidden third
    // semester option counts as semester 4.
    {
        Sibling s(siblingtest::morvelinPath(program_->root()), siblingtest::kUpperSchema, "pelmo");
        fillUpper(s);
    }
    dialogs_->expectDecision("Sollen Schülerdaten", Choice::Action)
        .expectMessage(kSaved)
        .expectDecision("Sollen Abi26daten wirklich importiert werden?", Choice::Action);
    QVERIFY(imports::SchImportAbi({"2026", "Abi26", "S4", 2, false, false}));
    QCOMPARE(g.Jhrg, QString("Abi26"));
    QCOMPARE(rows("SELECT Jahrgang, JhrgArt, Jahr FROM Jahrgaenge WHERE Jahrgang = 'Abi26'"),
             QStringList{"Abi26|Abi|2026"});
    QCOMPARE(rows("SELECT L4 FROM Schueler WHERE Jahrgang = 'Abi26' AND SchNummer = 101"),
             QStringList{"Ba"});
    QVERIFY(g.MorvelinDB.isOpen());
}

// The full picture of one import, checked table by table. In the student rows a NULL level means
// that no course was found, an empty one that the course gives none: for 101, course 11 in Deu is
// a GK3 with a mark and gives level 1, while course 12 in Mat is an LK1 and gives nothing. For
// 102, course 14 is a GK3 without a mark, so Niv3 is empty. The course rows are sorted with small
// letters last, so deu comes after Rel.
void TestSiblingUpper::newYearGroup() {
    connectUpper();
    startImport("Abi26");
    // The year comes as text and its fraction is cut off: 2026.8 is stored as 2026, not rounded to
    // 2027.
    QCOMPARE(imports::ImportMorvelin("S4", 4, "2026.8", false), imports::SiblingRun::Imported);
    QCOMPARE(dialogs_->shown, QStringList());

    // The school of the sibling's first row; the year group with its defaults and the subject
    // list: the loaded codes, then the sibling's less the non-exam offers and the codes given.
    QCOMPARE(g.Schule, QString("Gymnasium am See"));
    QCOMPARE(g.schuleKurz, QString("GaS"));
    // The number 7 follows the highest stored one, the 6 from init.
    QCOMPARE(rows("SELECT JahrgNummer, Jahrgang, Jahr, JhrgArt, Schule, SchuleKurz, Schulform, "
                  "Raster, mBeginn, mEnde, sBeginn, Faecher, mLaenge FROM Jahrgaenge WHERE "
                  "Jahrgang = 'Abi26'"),
             QStringList{"7|Abi26|2026|Abi|Gymnasium am See|GaS|NULL|15|08.00|18.00|09.00|Deu, "
                         "Eng, Mat, Mat|NULL"});

    // Teachers without "(A)" in any case, a stored code untouched, the placeholder once.
    QCOMPARE(rows("SELECT LehrerKuerzel, LehrerName, LehrerAnrede FROM Lehrer ORDER BY rowid"),
             (QStringList{"Ko|Kohl alt|Herr", "AA|Aachen|Herr", "Ab|Abel|Frau", "Ba|Bauer|Herr",
                          "Ref.|Referenten|H"}));
    // Exam subjects only; the stored one keeps its name.
    QCOMPARE(
        rows("SELECT FachKuerzel, Fachname FROM Faecher ORDER BY rowid"),
        (QStringList{"Deu|Deutsch", "Chr|Christentum", "Inf|Informatik", "Bbd|Big Band Jazz"}));

    // The students with their sibling numbers; subject 1 to 3 levels only for kinds ending in
    // "3" with a mark (the first), the last course of a subject wins, subject 4 gives the
    // examiner. Cramer has no qualification row.
    QCOMPARE(rows("SELECT SchNummer, Name, Vorname, Tutor, SchSchule, PF1, L1, KursNummer1, "
                  "Niv1, PF2, L2, KursNummer2, Niv2, PF3, L3, KursNummer3, Niv3, PF4, L4, "
                  "KursNummer4, Praes FROM Schueler WHERE Jahrgang = 'Abi26' ORDER BY rowid"),
             (QStringList{
                 "101|Alt|Alta|Ab|Gymnasium am See|Deu|Ko|11|1|Mat|Ab|12||Eng|Ba|17||Bio|Ba|13|2",
                 "102|Berg|Berga|Ab|Partnerschule|Mat|NULL|NULL|NULL|Deu|Ko|11|2|Phy|Ba|14||Ges|"
                 "Ko|18|1",
                 "103|Cramer|Cramera|Ab|Gymnasium am See|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
                 "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
                 "104|Dahl|Dahla|Ab|Gymnasium am See|Deu|NULL|NULL|NULL|Mat|Ab|12||Eng|NULL|NULL|"
                 "NULL||NULL|NULL|1"}));

    // One exam record per student from 58 on; those without subject are gone, in every year
    // group.
    QCOMPARE(rows("SELECT PruefNummer, Jahrgang, PruefArt, SchNummer, GruppNr, Fach, PrF, Ref, "
                  "Korref, Vors, Zusatz, Tag, Zeit, Raum, PruefNrSch1, PruefNrSch5, PLaenge, "
                  "PAnzSch, BLaenge FROM Pruefungen ORDER BY PruefNummer"),
             (QStringList{"57|Alt24|NULL|NULL|NULL|Bio|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
                          "NULL|NULL|NULL|NULL|NULL",
                          "58|Abi26|2|101|0|Bio|4|Ba|||||||0|0|0|1|NULL",
                          "59|Abi26|1|102|0|Ges|4|Ko|||||||0|0|0|1|NULL"}));

    // The courses of semester 4 that someone takes as an exam-subject course (in any year
    // group), by subject code.
    QCOMPARE(
        rows("SELECT Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, Tag, "
             "Zeit, Raum, sLaenge, Stufe FROM Kurse ORDER BY rowid"),
        (QStringList{"Abi26|13|GK3|Bio|3|Ba||0||NULL|NULL", "Abi26|17|GK1|Eng|7|Ba||0||NULL|NULL",
                     "Abi26|18|GK1|Ges|8|Ko||0||NULL|NULL", "Abi26|12|LK1|Mat|2|Ab||0||NULL|NULL",
                     "Abi26|14|GK3|Phy|4|Ba||0||NULL|NULL", "Abi26|19|GK1|Rel|9|Ko||0||NULL|NULL",
                     "Abi26|11|GK3|deu|1|Ko||0||NULL|NULL"}));

    // A second new year group: no second placeholder, no teacher twice; semester 3 takes the
    // courses of semester 3.
    startImport("Abi27");
    QCOMPARE(imports::ImportMorvelin("S4", 3, "2027", false), imports::SiblingRun::Imported);
    QCOMPARE(program_->count("Lehrer"), 5);
    QCOMPARE(rows("SELECT L1, KursNummer1, Niv1 FROM Schueler WHERE Jahrgang = 'Abi27' AND "
                  "SchNummer = 101"),
             QStringList{"Ba|31|"});
    // The same student had level 2 from semester 4, so the mark is read for the chosen semester.
    QCOMPARE(rows("SELECT Niv2 FROM Schueler WHERE Jahrgang = 'Abi27' AND SchNummer = 102"),
             QStringList{"1"});
    // Course 32 also belongs to semester 3, as the presentation test shows, but no student has it
    // in an exam subject, so it is not copied.
    QCOMPARE(rows("SELECT KursNummer FROM Kurse WHERE Jahrgang = 'Abi27'"), QStringList{"31"});
}

void TestSiblingUpper::addMode() {
    connectUpper();
    program_->insert("Jahrgaenge", {{"JahrgNummer", 2},
                                    {"Jahrgang", "Abi25"},
                                    {"JhrgArt", "Abi"},
                                    {"Schule", "Eigene"},
                                    {"Faecher", "Deu, Bio"}});
    // The shared state holds another year group's codes; add mode keeps the target's own.
    g.Faechernam = QStringList{"", "Xx"};
    g.fachanzahl = 1;
    startImport("Abi25");
    QCOMPARE(imports::ImportMorvelin("S4", 4, "2026", true), imports::SiblingRun::Imported);
    QCOMPARE(program_->count("Jahrgaenge"), 2);
    QCOMPARE(rows("SELECT Faecher, Schule FROM Jahrgaenge WHERE Jahrgang = 'Abi25'"),
             QStringList{"Deu, Bio|Eigene"});
    // The sibling's school goes to the shared state, while the stored row above keeps Eigene.
    QCOMPARE(g.Schule, QString("Gymnasium am See"));
    // The placeholder belongs to a new year group; adding leaves it out, so the teachers are Ko
    // and the sibling's three.
    QCOMPARE(program_->count("Lehrer", "LehrerKuerzel = 'Ref.'"), 0);
    QCOMPARE(program_->count("Lehrer"), 4);
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'Abi25'"), 4);

    // The same sibling year group again adds every student and course a second time.
    QCOMPARE(imports::ImportMorvelin("S4", 4, "2026", true), imports::SiblingRun::Imported);
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'Abi25'"), 8);
    QCOMPARE(program_->count("Kurse", "Jahrgang = 'Abi25' AND KursNummer = 13"), 2);
    // Each run writes four records and drops the two without a fourth subject. The first keeps 58
    // and 59; the highest number is then 59, so the second starts at 60 and keeps 60 and 61.
    QCOMPARE(rows("SELECT PruefNummer FROM Pruefungen WHERE Jahrgang = 'Abi25' ORDER BY 1"),
             (QStringList{"58", "59", "60", "61"}));
}

void TestSiblingUpper::missingSiblingYearGroupWritesNothing() {
    connectUpper();
    startImport("Abi26");
    const auto before = counts();
    dialogs_->expectMessage(kMissing);
    // The name s4 differs from S4 in case alone and is not found.
    QCOMPARE(imports::ImportMorvelin("s4", 4, "2026", false), imports::SiblingRun::NoYearGroup);
    QCOMPARE(counts(), before);
    // The school is read before the year group is looked for, so it has changed in g even though
    // no table was written.
    QCOMPARE(g.Schule, QString("Gymnasium am See"));
}

void TestSiblingUpper::failureLeavesNothing_data() {
    QTest::addColumn<QString>("table");
    // Courses are chosen by what the stored students take, so the Kurse row fails after students
    // were written, and its equal counts can come only from a rollback.
    for (const char* table : {"Jahrgaenge", "Lehrer", "Faecher", "Schueler", "Kurse"})
        QTest::newRow(table) << table;
}

// Every step is part of one unit: a failed one leaves the year group as it was before.
void TestSiblingUpper::failureLeavesNothing() {
    QFETCH(QString, table);
    connectUpper();
    startImport("Abi26");
    // The trigger makes the import's own INSERT fail inside the exam database, and its text
    // gestoppt comes back in the message.
    program_->exec(QString("CREATE TRIGGER kaputt BEFORE INSERT ON %1 BEGIN SELECT "
                           "RAISE(ABORT, 'gestoppt'); END")
                       .arg(table));
    const auto before = counts();
    dialogs_->expectMessage("Datenbankfehler: gestoppt");
    QCOMPARE(imports::ImportMorvelin("S4", 4, "2026", false), imports::SiblingRun::Stopped);
    QCOMPARE(counts(), before);
    if (table == "Kurse") return;  // the presentation take-over copies no courses
    db::endAction();
    dialogs_->expectMessage("Datenbankfehler: gestoppt");
    QCOMPARE(imports::ImportMorvelinPP("S4", 3, "2026", false), imports::SiblingRun::Stopped);
    QCOMPARE(counts(), before);
}

void TestSiblingUpper::wrongKindOfSibling_data() {
    QTest::addColumn<QString>("change");  // empty: a file of no bytes
    QTest::addColumn<QString>("missing");
    // A file of no bytes connects like an empty database, so the lack is told only by the import,
    // which names the first thing it misses.
    QTest::newRow("an empty file") << ""
                                   << "die Tabelle 'Jahrgaenge'";
    QTest::newRow("no students") << "DROP TABLE Schueler"
                                 << "die Tabelle 'Schueler'";
    QTest::newRow("no enrolments") << "DROP TABLE KurseSch"
                                   << "die Tabelle 'KurseSch'";
    QTest::newRow("students without tutor")
        << "ALTER TABLE Schueler RENAME TO S; CREATE TABLE Schueler (SchJahrg, SchNummer, "
           "SchName, SchVorname, SchSchule)"
        << "die Spalte 'SchTutor' der Tabelle 'Schueler'";
}

// A database of another kind is told, naming the file, and nothing is taken from it.
void TestSiblingUpper::wrongKindOfSibling() {
    QFETCH(QString, change);
    QFETCH(QString, missing);
    const QString path = siblingtest::morvelinPath(program_->root());
    {
        Sibling s(path, siblingtest::kUpperSchema);
        fillUpper(s);
        // Each statement is run by itself, so the texts in the data rows must be parted by exactly
        // a semicolon and a blank. An empty text gives no statement.
        for (const QString& sql : change.split("; ", Qt::SkipEmptyParts)) s.exec(sql);
    }
    if (change.isEmpty()) QVERIFY(QFile::resize(path, 0));
    QVERIFY(imports::connectSibling(g.MorvelinDB, path));
    startImport("Abi26");
    const auto before = counts();
    const QString message = "Die Datei " + QDir::toNativeSeparators(path) +
                            " ist keine passende Datenbank: Es fehlt " + missing + ".";
    dialogs_->expectMessage(message).expectMessage(message);
    QCOMPARE(imports::ImportMorvelin("S4", 4, "2026", false), imports::SiblingRun::Stopped);
    QCOMPARE(imports::ImportMorvelinPP("S4", 3, "2026", true), imports::SiblingRun::Stopped);
    QCOMPARE(dialogs_->messages(), (QStringList{message, message}));
    QCOMPARE(counts(), before);
    // The tables are checked before the school is read, so g keeps its old value; a missing year
    // group is noticed only after that.
    QCOMPARE(g.Schule, QString("Alte Schule"));
}

void TestSiblingUpper::missingSiblingTables_data() {
    QTest::addColumn<QString>("change");
    // The L1 part holds two values, L1 and Niv1, so Ko|1 fills two of the six places.
    QTest::addColumn<QString>("expected");  // Schule, teachers, students, L1 of 101, courses
    // The level needs a mark: without NotenSch the course is still found, but Niv1 is empty.
    QTest::newRow("no marks") << "DROP TABLE NotenSch"
                              << "Gymnasium am See|4|4|Ko||7";
    QTest::newRow("no school") << "DROP TABLE Schule"
                               << "Alte Schule|4|4|Ko|1|7";
    // Without the salutation column no teacher is added, and the placeholder stays out too. The
    // student still gets Ko as examiner.
    QTest::newRow("teachers without salutation")
        << "ALTER TABLE Lehrer RENAME TO L; CREATE TABLE Lehrer (LehrerKuerzel, LehrerName)"
        << "Gymnasium am See|0|4|Ko|1|7";
    // With no usable qualification no exam subject is found, and so no course. The single course
    // left is 19, held by the Alt24 student from init.
    QTest::newRow("qualification without Praes")
        << "ALTER TABLE AbschlussSch1 RENAME TO A; CREATE TABLE AbschlussSch1 (SchNummer, PF1)"
        << "Gymnasium am See|4|4|NULL|NULL|1";
}

void TestSiblingUpper::missingSiblingTables() {
    QFETCH(QString, change);
    QFETCH(QString, expected);
    {
        Sibling s(siblingtest::morvelinPath(program_->root()), siblingtest::kUpperSchema);
        fillUpper(s);
        for (const QString& sql : change.split("; ")) s.exec(sql);
    }
    QVERIFY(imports::connectSibling(g.MorvelinDB, siblingtest::morvelinPath(program_->root())));
    startImport("Abi26");
    QCOMPARE(imports::ImportMorvelin("S4", 4, "2026", false), imports::SiblingRun::Imported);
    const QString l1 = rows(
                           "SELECT L1, Niv1 FROM Schueler WHERE Jahrgang = 'Abi26' AND "
                           "SchNummer = 101")
                           .value(0);
    // One teacher is taken off for Ko, who was stored before the import. The rows give L1 and Niv1
    // already joined by |.
    QCOMPARE(QStringList({g.Schule, QString::number(program_->count("Lehrer") - 1),
                          QString::number(program_->count("Schueler", "Jahrgang = 'Abi26'")), l1,
                          QString::number(program_->count("Kurse"))})
                 .join('|'),
             expected);
}

void TestSiblingUpper::presentations() {
    connectUpper();
    startImport("PrL26");
    // For 101 the second performance is recorded, so Kun and its course 32 with examiner Ab are
    // used. Student 102 has a subject but no course of it in semester 3, so L4 is NULL while the
    // exam record gets an empty Ref.
    QCOMPARE(imports::ImportMorvelinPP("S4", 3, "2026", false), imports::SiblingRun::Imported);
    QCOMPARE(rows("SELECT JahrgNummer, JhrgArt, Jahr, Schule, Faecher FROM Jahrgaenge WHERE "
                  "Jahrgang = 'PrL26'"),
             QStringList{"7|PrL|2026|Gymnasium am See|Deu, Eng, Mat, Mat"});
    // Semester 3: the second performance where one is recorded, else the first; the first
    // course of the semester in that subject (any letter case) gives the examiner.
    QCOMPARE(rows("SELECT SchNummer, SchSchule, PF1, PF4, L4, KursNummer4, Praes FROM Schueler "
                  "WHERE Jahrgang = 'PrL26' ORDER BY rowid"),
             (QStringList{"101|Gymnasium am See|NULL|Kun|Ab|32|NULL",
                          "102|Partnerschule|NULL|Ges|NULL|NULL|NULL",
                          "103|Gymnasium am See|NULL||NULL|NULL|NULL",
                          "104|Gymnasium am See|NULL||NULL|NULL|NULL"}));
    // Records without a subject stay here: 60 and 61 belong to the students 103 and 104 and have
    // an empty Fach, where ImportMorvelin would delete them.
    QCOMPARE(rows("SELECT PruefNummer, PruefArt, SchNummer, Fach, PrF, Ref, GruppNr, Tag, "
                  "PLaenge, PAnzSch FROM Pruefungen WHERE Jahrgang = 'PrL26' ORDER BY rowid"),
             (QStringList{"58|2|101|Kun|4|Ab|0||NULL|1", "59|2|102|Ges|4||0||NULL|1",
                          "60|2|103||4||0||NULL|1", "61|2|104||4||0||NULL|1"}));
    QCOMPARE(program_->count("Kurse"), 0);
    QCOMPARE(program_->count("Lehrer", "LehrerKuerzel = 'Ref.'"), 0);
}

void TestSiblingUpper::presentationsMendsAndAddMode() {
    connectUpper();
    // Stored teachers are not added again, however often the import runs.
    program_->insert(
        "Jahrgaenge",
        {{"JahrgNummer", 2}, {"Jahrgang", "PrL25"}, {"JhrgArt", "PrL"}, {"Faecher", "Bio"}});
    startImport("PrL25");
    for (int run = 0; run < 2; ++run)
        QCOMPARE(imports::ImportMorvelinPP("S4", 1, "2026", true), imports::SiblingRun::Imported);
    QCOMPARE(program_->count("Lehrer"), 4);
    QCOMPARE(program_->count("Jahrgaenge"), 2);
    QCOMPARE(rows("SELECT Faecher FROM Jahrgaenge WHERE Jahrgang = 'PrL25'"), QStringList{"Bio"});
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'PrL25'"), 8);
    // DISTINCT folds the two rows of 101 into one. In semester 1 the first performance counts,
    // hence Bio and not Kun.
    QCOMPARE(rows("SELECT DISTINCT PF4 FROM Schueler WHERE Jahrgang = 'PrL25' AND SchNummer = "
                  "101"),
             QStringList{"Bio"});

    // A year group row that is rolled back ends the import: no students under a name without
    // a year group.
    program_->exec(
        "CREATE TRIGGER kaputt BEFORE INSERT ON Jahrgaenge BEGIN SELECT "
        "RAISE(ABORT, 'gestoppt'); END");
    // A new target without add mode, because only then is a row for Jahrgaenge inserted and the
    // trigger met.
    startImport("PrL26");
    dialogs_->expectMessage("Datenbankfehler: gestoppt");
    QCOMPARE(imports::ImportMorvelinPP("S4", 1, "2026", false), imports::SiblingRun::Stopped);
    QCOMPARE(program_->count("Schueler", "Jahrgang = 'PrL26'"), 0);

    // A missing sibling year group is told.
    dialogs_->expectMessage(kMissing);
    // The trigger is still in place, yet only the missing year group is told: the search comes
    // before the first insert.
    QCOMPARE(imports::ImportMorvelinPP("nix", 1, "2026", false), imports::SiblingRun::NoYearGroup);
}

void TestSiblingUpper::HolePL_data() {
    QTest::addColumn<bool>("row");
    // The columns sem1 and sem2 hold the semester recorded for the first and the second
    // performance, 0 for none.
    QTest::addColumn<qint64>("sem1");
    QTest::addColumn<qint64>("sem2");
    QTest::addColumn<qint64>("semester");
    QTest::addColumn<QString>("subject");
    // Any value but 0 counts as recorded: the first performance is used for semester 2 though 3
    // stands there. The LL suffix makes the values qint64, the type the columns declare, which
    // QTest checks.
    QTest::newRow("semester 2, first recorded in 3") << true << 3LL << 0LL << 2LL << "Bio";
    QTest::newRow("semester 1, first recorded") << true << 1LL << 2LL << 1LL << "Bio";
    // In semester 1 the second performance is no substitute for a missing first one.
    QTest::newRow("semester 1, none recorded") << true << 0LL << 2LL << 1LL << "";
    QTest::newRow("semester 3, second recorded") << true << 0LL << 3LL << 3LL << "Kun";
    // Semester 3 falls back on the first performance without asking whether that one is recorded.
    QTest::newRow("semester 3, second not recorded") << true << 0LL << 0LL << 3LL << "Bio";
    QTest::newRow("no qualification row") << false << 1LL << 1LL << 1LL << "";
}

void TestSiblingUpper::HolePL() {
    QFETCH(bool, row);
    QFETCH(qint64, sem1);
    QFETCH(qint64, sem2);
    QFETCH(qint64, semester);
    QFETCH(QString, subject);
    const std::optional<imports::Presentations> p =
        row ? std::optional(imports::Presentations{"Bio", sem1, "Kun", sem2}) : std::nullopt;
    QCOMPARE(imports::HolePL(p, semester), subject);
}

QTEST_GUILESS_MAIN(TestSiblingUpper)
#include "tst_siblingupper.moc"
