/*
 * Text imports are run straight through imports::ImportText, without a window, and judged by what
 * they leave in the database and in g. A test inserts its starting rows, writes source files into
 * the run's folder, queues the dialog answers in the order they will be asked, calls importText()
 * and reads the tables back with dump() or count(). The result false means that the import stopped
 * at a field check or at the year group guard; cancelled choosers, unknown names and failed files
 * all return true, so success has to be read from the data. The guard and g are global and are set
 * anew around each test.
 */
#include "ImportTestFiles.h"
#include "imports/TextImport.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>

using globalsModule::g;
using imports::Table;

class TestTextImport : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void fieldChecks_data();
    void fieldChecks();
    void refusingWindowChangesNothing();
    void newYearGroupWithoutSource();
    void newOverAnExistingName();
    void addModeNeedsTheExactName();
    void totalList();
    void totalListExchangesSubjects();
    void exchangeTableFirstAndItsCancel();
    void courseLists();
    void noCourseLists();
    void failuresLeaveNoImportedRow_data();
    void failuresLeaveNoImportedRow();
    void fileWithoutStudents_data();
    void fileWithoutStudents();
    void newModeKeepsTheOldYearGroupOfAFailedImport();

  private:
    // One program folder with its database, scripted dialogs and the window's three tables.
    struct Run {
        TestProgram program;
        ScriptedDialogs dialogs;
        // Each table starts with a fixed number of blank rows, for example 201 rows of 12 cells in
        // schdat. They live as long as the run, so a second import in the same test finds what the
        // first one left in them.
        Table daten = Table(3, QStringList(4));
        Table schdat = Table(201, QStringList(12));
        Table fachtausch = Table(51, QStringList(4));
        imports::Tables tables() { return {daten, schdat, fachtausch}; }
    };

    // Writes below the program folder and returns the path to hand to a scripted chooser. The name
    // may contain subfolders, as in "Kurse/Sub/...".
    QString write(const QString& name, const QByteArray& bytes);
    bool importText(bool add, const imports::TextImportInput& in) {
        return imports::ImportText(add, in, run_->tables());
    }
    std::unique_ptr<Run> run_;
};

namespace {

// The rows of a query, each as its values joined by "|", NULL written as such.
QStringList dump(const QString& sql, const QVariantList& values = {}) {
    // NULL and empty text must stay distinguishable: a new course reads
    // "9|GK|Bio|2|Xy||0|text||NULL", where the day and room are empty strings and the last value
    // is NULL. Row order is that of the query, so queries returning several rows need an ORDER BY.
    db::Query q = g.PruefungDB.select(sql, values);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i) {
            const QVariant v = q.value(i);
            cells << (v.isValid() ? v.toString() : QStringLiteral("NULL"));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    // A failed query does not stop the test here. It leaves a warning with the SQL text, and the
    // comparison then fails on the missing rows.
    if (!q.ok() || !q.isValid()) qWarning("query failed: %s", qPrintable(sql));
    return rows;
}

// Fills every field that the checks ask for, so a test changes just the one it is about. The
// uneven blanks and the line break in subjects are there to show that the text is stored as typed.
imports::TextImportInput input(const QString& name, bool courseLists = false) {
    imports::TextImportInput in;
    in.name = name;
    in.year = QStringLiteral("2026");
    in.school = QStringLiteral("Gymnasium Nord");
    in.schoolShort = QStringLiteral("GN");
    in.subjects = QStringLiteral("De, Ma,  Bio\n");
    in.encoding = QStringLiteral("UTF-8");
    in.courseLists = courseLists;
    return in;
}

// The tables that an import fills, used to show that a failed one left no row. Jahrgaenge is not
// among them, because its record can rightly exist after an import that brought nothing.
const QStringList kImportedTables = {"Schueler", "Kurse", "Pruefungen"};

}  // namespace

QString TestTextImport::write(const QString& name, const QByteArray& bytes) {
    return importtest::writeFile(run_->program.root(), name, bytes);
}

void TestTextImport::init() {
    run_ = std::make_unique<Run>();
    run_->program.openDatabase();
    // The guard is cleared before setYearGroup(), so that no guard can refuse the starting state.
    // "Vorher" and "Alte Schule" are the values that tests compare with to show that g was not
    // touched.
    globalsModule::setYearGroupGuard({});
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Vorher"), true, false, false));
    g.Schule = QStringLiteral("Alte Schule");
}

void TestTextImport::cleanup() {
    // refusingWindowChangesNothing() installs a guard that refers to its local variable. Clearing
    // it here also covers a test that returned early from a failed check.
    globalsModule::setYearGroupGuard({});
    run_.reset();
}

void TestTextImport::fieldChecks_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Year and school are empty too, yet the message is about the name: add mode does not ask for
    // the other two.
    QTest::newRow("add: no name") << true << ""
                                  << ""
                                  << ""
                                  << "Bitte einen den Dateinamen für die Prüfungsdaten eingeben.";
    // The three rows for new mode fill one more field each time, which fixes the order of the
    // checks as year, school, name. With all three empty, only the missing year is reported.
    QTest::newRow("new: no year first") << false << ""
                                        << ""
                                        << ""
                                        << "Bitte das Abiturjahr eingeben.";
    QTest::newRow("new: no school") << false << "2026"
                                    << ""
                                    << ""
                                    << "Bitte den Namen der Schule eingeben.";
    QTest::newRow("new: no name") << false << "2026"
                                  << "Schule"
                                  << ""
                                  << "Bitte einen neuen Dateinamen für die Prüfungsdaten eingeben.";
}

void TestTextImport::fieldChecks() {
    QFETCH(bool, add);
    QFETCH(QString, year);
    QFETCH(QString, school);
    QFETCH(QString, name);
    QFETCH(QString, message);
    imports::TextImportInput in = input(name);
    in.year = year;
    in.school = school;
    run_->dialogs.expectMessage(message);
    // The checks come before any change, so the current year group, the school and the table of
    // year groups are all as init() left them.
    QVERIFY(!importText(add, in));
    QCOMPARE(run_->dialogs.messages(), QStringList{message});
    QCOMPARE(g.Jhrg, QString("Vorher"));
    QCOMPARE(g.Schule, QString("Alte Schule"));
    QCOMPARE(run_->program.count("Jahrgaenge"), 0);
}

void TestTextImport::refusingWindowChangesNothing() {
    QString asked;
    // The guard records the name it is asked about and refuses. The recorded name proves that it
    // was consulted, and the unchanged school proves that this happens before g.Schule is set.
    globalsModule::setYearGroupGuard([&](const QString& name) {
        asked = name;
        return false;
    });
    QVERIFY(!importText(false, input("Abi26")));
    QCOMPARE(asked, QString("Abi26"));
    QCOMPARE(g.Jhrg, QString("Vorher"));
    QCOMPARE(g.Schule, QString("Alte Schule"));
    QCOMPARE(run_->program.count("Jahrgaenge"), 0);
}

void TestTextImport::newYearGroupWithoutSource() {
    // The name is stored and compared with its blanks; no question, no backup copy.
    imports::TextImportInput in = input(" Abi 26 ");
    // Only the whole part of the year is stored: "2026.7" becomes 2026.
    in.year = QStringLiteral("2026.7");
    // An empty path stands for a cancelled chooser. The call still returns true and the record is
    // still created with its default times; only the rows of a list are missing.
    run_->dialogs.expectOpenFile({}, "Wählen Sie die Datei mit den Prüfungsdaten");
    QVERIFY(importText(false, in));
    QCOMPARE(g.Jhrg, QString(" Abi 26 "));
    QCOMPARE(g.Schule, QString("Gymnasium Nord"));
    QCOMPARE(g.schuleKurz, QString("GN"));
    QCOMPARE(
        dump("SELECT JahrgNummer, Jahrgang, Jahr, JhrgArt, Schule, SchuleKurz, Raster, mBeginn, "
             "mEnde, sBeginn, Faecher, Schulform, mLaenge, Berat1, Text1 FROM Jahrgaenge"),
        QStringList{"1| Abi 26 |2026|Abi|Gymnasium Nord|GN|15|08.00|18.00|09.00|De, Ma,  "
                    "Bio\n|NULL|NULL|NULL|NULL"});

    // A second year group is numbered above the first; a cancelled folder chooser imports
    // nothing either.
    run_->dialogs.expectFolder({});
    QVERIFY(importText(false, input("Abi27", true)));
    QCOMPARE(dump("SELECT JahrgNummer FROM Jahrgaenge WHERE Jahrgang = 'Abi27'"), QStringList{"2"});
    for (const QString& table : kImportedTables) QCOMPARE(run_->program.count(table), 0);
}

void TestTextImport::newOverAnExistingName() {
    TestProgram& p = run_->program;
    // A lower-secondary year group of the same name, with rows in every table.
    p.insert("Jahrgaenge", {{"JahrgNummer", 4}, {"Jahrgang", "X"}, {"JhrgArt", "SEKI"}});
    // The order matters below: the first seven tables lose their rows for the year group, while
    // the last two, SLtng and DatenSchrftl, keep theirs.
    const QStringList tables = {"Zeiten",      "Schueler",       "Kurse",
                                "Pruefungen",  "SperrungLehrer", "Ausschuss",
                                "PruefRaeume", "SLtng",          "DatenSchrftl"};
    for (const QString& table : tables) p.insert(table, {{"Jahrgang", "X"}});
    // A row of another year group, to show that the deletion is limited to X.
    p.insert("Schueler", {{"Jahrgang", "Y"}, {"SchNummer", 1}});
    g.SicherungsPfad = QDir(p.root()).filePath("Sicherungskopien");
    QDir().mkpath(g.SicherungsPfad);

    const QString question = "Der Abiturjahrgang X muss vor dem Import gelöscht werden.";
    // Cancelling is not an error: the call returns true, the old record stays and no backup file
    // is written.
    run_->dialogs.expectDecision(question, Choice::Cancel);
    QVERIFY(importText(false, input("X")));
    QCOMPARE(run_->dialogs.decisions.first().actionCaption, QString("Löschen"));
    QCOMPARE(run_->dialogs.decisions.first().cancelCaption, QString("Abbruch"));
    QCOMPARE(run_->dialogs.decisions.first().explanation,
             QString("Dieser Vorgang kann nicht rückgängig gemacht werden."));
    QCOMPARE(p.count("Jahrgaenge", "JhrgArt = 'SEKI'"), 1);
    QCOMPARE(QDir(g.SicherungsPfad).entryList(QDir::Files).size(), 0);

    // After consent the backup comes first. The file chooser is then cancelled, and X is replaced
    // all the same: its rows are gone and an empty record of kind Abi stands in its place.
    run_->dialogs.expectDecision(question, Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectOpenFile({});
    QVERIFY(importText(false, input("X")));
    QCOMPARE(QDir(g.SicherungsPfad).entryList(QDir::Files).size(), 1);
    for (const QString& table : tables.mid(0, 7)) QCOMPARE(p.count(table, "Jahrgang = 'X'"), 0);
    QCOMPARE(p.count("SLtng", "Jahrgang = 'X'"), 1);
    QCOMPARE(p.count("DatenSchrftl", "Jahrgang = 'X'"), 1);
    QCOMPARE(p.count("Schueler", "Jahrgang = 'Y'"), 1);
    // The record is created anew, above the removed one's number.
    QCOMPARE(dump("SELECT JahrgNummer, JhrgArt FROM Jahrgaenge WHERE Jahrgang = 'X'"),
             QStringList{"1|Abi"});
}

void TestTextImport::addModeNeedsTheExactName() {
    TestProgram& p = run_->program;
    p.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", "Abi25"}, {"JhrgArt", "Abi"}});
    // The stored name is "Abi25". The lookup is case-sensitive, so "abi25" is not found, but the
    // name and the school have already been put into g by then.
    imports::TextImportInput in = input("abi25");
    in.year.clear();
    in.school = QStringLiteral("Neue Schule");
    run_->dialogs.expectMessage("Es gibt keine Datei mit dem Namen 'abi25'.");
    QVERIFY(importText(true, in));
    QCOMPARE(g.Jhrg, QString("abi25"));
    QCOMPARE(g.Schule, QString("Neue Schule"));

    // With the exact name: no backup, no new record; the year and school fields are not needed.
    in.name = QStringLiteral("Abi25");
    in.school.clear();
    run_->dialogs.expectOpenFile({});
    QVERIFY(importText(true, in));
    QCOMPARE(p.count("Jahrgaenge"), 1);
    QCOMPARE(g.Jhrg, QString("Abi25"));
}

void TestTextImport::totalList() {
    TestProgram& p = run_->program;
    // The starting rows set the highest numbers in use over all year groups: student 9, course 8
    // and exam 3. New rows therefore start at 10, 9 and 4, although Abi25 itself reaches only
    // student 7 and course 5.
    p.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", "Abi25"}, {"JhrgArt", "Abi"}});
    // A student already in the year group, one of the same name in another year group, a course
    // of the year group and one of another year group with the values of a course to come.
    p.insert("Schueler", {{"Jahrgang", "Abi25"},
                          {"SchNummer", 7},
                          {"Name", "Meier"},
                          {"Vorname", "Anna"},
                          {"Tutor", "Alt"},
                          {"SchSchule", "Alte Schule"},
                          {"PF6", "Spo"}});
    p.insert("Schueler",
             {{"Jahrgang", "Andere"}, {"SchNummer", 9}, {"Name", "Meier"}, {"Vorname", "Anna"}});
    p.insert("Kurse", {{"Jahrgang", "Abi25"},
                       {"KursNummer", 5},
                       {"KursArt", "LK"},
                       {"FachKuerzel", "Mat"},
                       {"KursNr", "1"},
                       {"LehrerKuerzel", "Ab"}});
    p.insert("Kurse", {{"Jahrgang", "Andere"},
                       {"KursNummer", 8},
                       {"KursArt", "GK"},
                       {"FachKuerzel", "Bio"},
                       {"KursNr", "2"},
                       {"LehrerKuerzel", "Xy"}});
    p.insert("Pruefungen", {{"Jahrgang", "Andere"}, {"PruefNummer", 3}});

    // The header is passed over because "PF" is no number. Where Art and Fach are empty, the
    // subject comes from the Kurs column, "Ma 2" giving Ma and 2, and the kind from the slot: LK
    // for 2 and 3, GK for 4, Krs for 5. A slot of 4.9 counts as 4. Slot 7 is outside the six slots
    // and fills nothing, and slot 6 without a subject stays empty.
    const QByteArray list =
        "Name;Vorname;Tutor;x;PF;P;Art;Fach;Kurs;Lehrer\n"
        "Meier;Anna;Ko;;1;;LK;Mat;1;Ab\n"
        "Meier;Anna;Ko;;4;1;GK;Bio;2;Xy\n"
        "Meier;Anna;Zz;;2;;;;Ma 2;Ab\n"
        "O'Neil;Ben;Ko;;4.9;0;;;ma 2;Cd\n"
        "O'Neil;Ben;Ko;;3;;;;Ph3;\n"
        "O'Neil;Ben;Ko;;3;;GK;Che;1;Ef\n"
        "meier;Anna;Ko;;1;;LK;Mat;1;Ab\n"
        "Kühn;Cem;Ko;;5;;;Deu;4;Gh\n"
        "Kühn;Cem;Ko;;7;;LK;Mat;1;Ab\n"
        "Kühn;Cem;Ko;;6;;;;;\n";
    run_->dialogs.expectOpenFile(write("Gesamtliste.txt", list))
        .expectDecision("Sollen Abi25daten wirklich importiert werden?", Choice::Action);
    QVERIFY(importText(true, input("Abi25")));

    // Course 5 is found again by its values and keeps its NULL fields. Bio 2 becomes course 9
    // although "Andere" has an identical course 8, since only courses of the same year group are
    // reused. "Ph3" has no blank to split at, so Ph becomes the subject and the whole text the
    // course number.
    QCOMPARE(
        dump("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, Tag, Zeit, "
             "typeof(Zeit), Raum, sLaenge, Stufe, KursSchZ FROM Kurse WHERE Jahrgang = "
             "'Abi25' ORDER BY KursNummer"),
        (QStringList{
            "5|LK|Mat|1|Ab|NULL|NULL|null|NULL|NULL|NULL|NULL",
            "9|GK|Bio|2|Xy||0|text||NULL|NULL|NULL", "10|LK|Ma|2|Ab||0|text||NULL|NULL|NULL",
            "11|GK|ma|2|Cd||0|text||NULL|NULL|NULL", "12|LK|Ph|Ph3|||0|text||NULL|NULL|NULL",
            "13|GK|Che|1|Ef||0|text||NULL|NULL|NULL", "14|Krs|Deu|4|Gh||0|text||NULL|NULL|NULL"}));
    // Meier keeps number 7, the tutor Alt and PF6, because only slots named in the list are
    // written. "meier" becomes a student of its own, as names are case-sensitive. O'Neil has two
    // lines for slot 3 and the later one wins: Che replaces Ph, while course 12 stays in its
    // table. The apostrophe in the name must also survive the SQL.
    QCOMPARE(dump("SELECT SchNummer, Name, Vorname, Tutor, SchSchule, PF1, L1, KursNummer1, PF2, "
                  "L2, KursNummer2, PF3, L3, KursNummer3, PF4, L4, KursNummer4, PF5, L5, "
                  "KursNummer5, PF6, L6, KursNummer6, Praes FROM Schueler WHERE Jahrgang = "
                  "'Abi25' ORDER BY rowid"),
             (QStringList{
                 "7|Meier|Anna|Alt|Alte Schule|Mat|Ab|5|Ma|Ab|10|NULL|NULL|NULL|Bio|Xy|9|NULL|NULL|"
                 "NULL|Spo|NULL|NULL|2",
                 "10|O'Neil|Ben|Ko|NULL|NULL|NULL|NULL|NULL|NULL|NULL|Che|Ef|13|ma|Cd|11|NULL|NULL|"
                 "NULL|NULL|NULL|NULL|1",
                 "11|meier|Anna|Ko|NULL|Mat|Ab|5|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
                 "NULL|NULL|NULL|NULL|NULL|NULL",
                 "12|Kühn|Cem|Ko|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
                 "Deu|Gh|14|NULL|NULL|NULL|NULL"}));
    // The two lines with a value in column P each give one exam: 1 becomes PruefArt 2 and 0
    // becomes PruefArt 1, with the same number in the student's Praes. An empty P gives neither.
    QCOMPARE(
        dump("SELECT PruefNummer, PruefArt, SchNummer, GruppNr, PruefNrSch1, PruefNrSch5, Tag, "
             "Zeit, Raum, Fach, PrF, Ref, Korref, Vors, Zusatz, PAnzSch, VorbRaum, PLaenge, "
             "BLaenge, Abschl FROM Pruefungen WHERE Jahrgang = 'Abi25' ORDER BY PruefNummer"),
        (QStringList{"4|2|7|0|0|0||||Bio|4|Xy||||1|NULL|NULL|NULL|NULL",
                     "5|1|10|0|0|0||||ma|4|Cd||||1|NULL|NULL|NULL|NULL"}));
    QCOMPARE(dump("SELECT SchNummer, PF1 FROM Schueler WHERE Jahrgang = 'Andere'"),
             QStringList{"9|NULL"});

    // Importing the list again, encrypted, adds exam records and rewrites the slots of the
    // students found.
    run_->dialogs.expectOpenFile(write("Gesamtliste.BIN", importtest::encrypted(list)))
        .expectDecision("Sollen Abi25daten", Choice::Action);
    QVERIFY(importText(true, input("Abi25")));
    QCOMPARE(dump("SELECT PruefNummer, PruefArt, SchNummer, Fach FROM Pruefungen WHERE PruefNummer "
                  "> 5 ORDER BY PruefNummer"),
             (QStringList{"6|2|7|Bio", "7|1|10|ma"}));
    QCOMPARE(p.count("Schueler", "Jahrgang = 'Abi25'"), 4);
    QCOMPARE(p.count("Kurse", "Jahrgang = 'Abi25'"), 7);
}

void TestTextImport::totalListExchangesSubjects() {
    TestProgram& p = run_->program;
    // With this name in the program folder the table is read without a chooser, which is why just
    // one file is expected below.
    QFile table(p.path("FachTausch.txt"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write("Ma;Mat\nMat;MAT\nBio;Biologie\n");
    table.close();
    const QString file = write("liste.txt",
                               "A;A;;;1;;;;Ma 1;Ab\n"
                               "B;B;;;1;;GK;Bio;1;Ab\n");
    imports::TextImportInput in = input("Abi26");
    in.exchangeTable = true;
    run_->dialogs.expectOpenFile(file).expectDecision("Sollen", Choice::Action);
    QVERIFY(importText(false, in));
    // The exchange rows are applied one after another, so a result can be exchanged again: Ma
    // becomes Mat by the first row and MAT by the second.
    QCOMPARE(dump("SELECT PF1 FROM Schueler ORDER BY rowid"), (QStringList{"MAT", "Biologie"}));

    // Unticked, the rows loaded earlier in the window still exchange codes that are not three
    // characters long.
    in.exchangeTable = false;
    run_->dialogs.expectDecision("Der Abiturjahrgang", Choice::Action)
        .expectMessage()
        .expectOpenFile(file)
        .expectDecision("Sollen", Choice::Action);
    // Abi26 exists by now, so this run deletes it and first writes a backup, which needs the
    // folder set before the call. Of the two codes, Ma has two characters and is exchanged, while
    // Bio has three and stays.
    g.SicherungsPfad = p.root();
    QVERIFY(importText(false, in));
    QCOMPARE(dump("SELECT PF1 FROM Schueler ORDER BY rowid"), (QStringList{"MAT", "Bio"}));
}

void TestTextImport::exchangeTableFirstAndItsCancel() {
    // With both options ticked the exchange table comes first; cancelling its chooser ends the
    // run before the year group is looked up or created.
    imports::TextImportInput in = input("Abi26", true);
    in.exchangeTable = true;
    run_->dialogs.expectOpenFile({}, "Wählen Sie die Datei mit den Fachkürzeln.");
    QVERIFY(importText(false, in));
    QCOMPARE(run_->program.count("Jahrgaenge"), 0);
    QCOMPARE(g.Jhrg, QString("Abi26"));

    // No FachTausch.txt exists here, so the table is asked for. Cancelling the later folder
    // chooser still leaves a new record, whereas cancelling the table's chooser above left none.
    run_->dialogs.expectOpenFile(write("tausch.txt", "Ma;Mat\n")).expectFolder({});
    QVERIFY(importText(false, in));
    QCOMPARE(run_->program.count("Jahrgaenge"), 1);
}

void TestTextImport::courseLists() {
    TestProgram& p = run_->program;
    // There is a student but no year group record, so no question about deleting comes up and the
    // import reuses Berg with number 3 and his own school.
    p.insert("Schueler", {{"Jahrgang", "Abi26"},
                          {"SchNummer", 3},
                          {"Name", "Berg"},
                          {"Vorname", "Ben"},
                          {"SchSchule", "Eigene"}});
    // In this form the course comes from the file name, as kind, subject, number and teacher in
    // brackets, and the lines hold just the student, the slot and the P value. The last line is
    // dropped because its slot is no number.
    write("Kurse/LK Mat 1 (Ab).txt", "Alt;Anna;Ko;;1;;\nBerg;Ben;Ko;;1\nKopf;Zeile;;;PF\n");
    // Covers several things at once: a subfolder, encryption, CRLF line ends, a lower-case kind
    // that is stored as written, and a second tutor for Alt that does not replace the first.
    write("Kurse/Sub/gk Bio 2 (Xy).BIN",
          importtest::encrypted("Alt;Anna;Zz;;4;1\r\nCem;Can;Ko;;4;0;x\r\n"));
    write("Kurse/GK Ma 3 (Cd).txt", "Cem;Can;Ko;;2\n");
    write("Kurse/Notizen.txt", "not;a;course;list;4\n");
    write("Kurse/Sub2/LK Mat 1 (Ab).txt", "Dora;Dahl;Ko;;1\n");
    imports::TextImportInput in = input("Abi26", true);
    in.school = QStringLiteral("Gymnasium Süd");
    in.exchangeTable = false;
    run_->dialogs.expectFolder(QDir(p.root()).filePath("Kurse"))
        .expectDecision("Sollen Abi26daten wirklich importiert werden?", Choice::Action);
    QVERIFY(importText(false, in));

    // Files in name order: "GK Ma 3", "LK Mat 1", "Notizen" (passed over), "Sub", "Sub2".
    QCOMPARE(dump("SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
                  "ORDER BY KursNummer"),
             (QStringList{"1|GK|Ma ||Cd", "2|LK|Mat|1|Ab", "3|gk|Bio|2|Xy"}));
    // Numbers follow the order in which students are met: Cem in the first file gets 4, Alt in the
    // second 5, Dora in the last 6. Unlike the total list, this form writes the school of the
    // input into new students.
    QCOMPARE(dump("SELECT SchNummer, Name, Vorname, Tutor, SchSchule, PF1, L1, KursNummer1, PF2, "
                  "KursNummer2, PF4, L4, KursNummer4, Praes FROM Schueler ORDER BY rowid"),
             (QStringList{"3|Berg|Ben|NULL|Eigene|Mat|Ab|2|NULL|NULL|NULL|NULL|NULL|NULL",
                          "4|Cem|Can|Ko|Gymnasium Süd|NULL|NULL|NULL|Ma |1|Bio|Xy|3|1",
                          "5|Alt|Anna|Ko|Gymnasium Süd|Mat|Ab|2|NULL|NULL|Bio|Xy|3|2",
                          "6|Dora|Dahl|Ko|Gymnasium Süd|Mat|Ab|2|NULL|NULL|NULL|NULL|NULL|NULL"}));
    QCOMPARE(dump("SELECT PruefNummer, PruefArt, SchNummer, Fach, PrF, Ref, PAnzSch FROM "
                  "Pruefungen ORDER BY PruefNummer"),
             (QStringList{"1|2|5|Bio|4|Xy|1", "2|1|4|Bio|4|Xy|1"}));
    // The caller's table itself has been resized, from 3 rows to 5.
    QCOMPARE(imports::rowCount(run_->daten), 5);
}

void TestTextImport::noCourseLists() {
    // The subfolder is empty too, so the search finds nothing at any depth. The question still
    // comes first; the message follows only after consent.
    QDir(run_->program.root()).mkpath("Leer/Unter");
    run_->dialogs.expectFolder(QDir(run_->program.root()).filePath("Leer"))
        .expectDecision("Sollen", Choice::Action)
        .expectMessage("Keine Kursliste gefunden. ");
    QVERIFY(importText(false, input("Abi26", true)));
    for (const QString& table : kImportedTables) QCOMPARE(run_->program.count(table), 0);
}

void TestTextImport::failuresLeaveNoImportedRow_data() {
    QTest::addColumn<bool>("courseLists");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("message");
    const QByteArray good = "Alt;Anna;Ko;;4;1;GK;Bio;2;Xy\n";
    const QString wrongFormat =
        "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.";
    // The content is good text encrypted with a different key, so only decryption can go wrong;
    // the garbled result is reported as a wrong format.
    QTest::newRow("wrong key") << false << QStringList{"liste.bin"}
                               << QList<QByteArray>{importtest::encrypted(good + good + good,
                                                                          "AbCd")}
                               << "" << wrongFormat;
    // The file begins with a usable line and exceeds the limit by exactly that line's length, so
    // size is the only reason to refuse it.
    QTest::newRow("oversized file")
        << false << QStringList{"liste.txt"}
        << QList<QByteArray>{good + QByteArray(imports::kMaxFileBytes, ' ')} << "" << wrongFormat;
    // "GK" sorts before "LK", so the good list is read first and its rows must disappear as well.
    // The second file has 12 bytes, which leaves a rest of 4 when divided by 8.
    QTest::newRow("damaged .bin after a good course list")
        << true << QStringList{"GK Bio 2 (Xy).txt", "LK Mat 1 (Ab).bin"}
        << QList<QByteArray>{"Alt;Anna;Ko;;4;1\n", "twelve bytes"} << ""
        << "Die verschlüsselte Datei ist beschädigt: Ihre Länge ist kein Vielfaches von 8 Bytes.";
    // The first line already asks for an exam, so the failure comes while a student and a course
    // are being imported with it; neither may remain.
    QTest::newRow("failed exam insert")
        << false << QStringList{"liste.txt"}
        << QList<QByteArray>{good + "Berg;Ben;Ko;;1;;GK;Bio;2;Xy\n"} << "Pruefungen"
        << "Datenbankfehler: kaputt";
    QTest::newRow("failed course insert in course lists")
        << true << QStringList{"GK Bio 2 (Xy).txt"} << QList<QByteArray>{"Alt;Anna;Ko;;4;1\n"}
        << "Kurse"
        << "Datenbankfehler: kaputt";
}

void TestTextImport::failuresLeaveNoImportedRow() {
    QFETCH(bool, courseLists);
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, trigger);
    QFETCH(QString, message);
    TestProgram& p = run_->program;
    p.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", "Abi25"}, {"JhrgArt", "Abi"}});
    QString source;
    // All files go into one folder, and source ends up as the path of the last. With course lists
    // that path is then cut back to the folder.
    for (qsizetype i = 0; i < names.size(); ++i)
        source = write("Quelle/" + names.at(i), files.at(i));
    if (courseLists) source = QFileInfo(source).absolutePath();
    // The trigger makes every insert into the named table fail with the text "kaputt", which must
    // reappear in the message. Being created after the year group record, it affects just the
    // import.
    if (!trigger.isEmpty())
        p.exec(QString("CREATE TRIGGER kaputt BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, "
                       "'kaputt'); END")
                   .arg(trigger));
    if (courseLists)
        run_->dialogs.expectFolder(source);
    else
        run_->dialogs.expectOpenFile(source);
    run_->dialogs.expectDecision("Sollen Abi25daten", Choice::Action).expectMessage(message);
    QVERIFY(importText(true, input("Abi25", courseLists)));
    // Exactly one message: a failure in the middle of several rows or files is reported once.
    QCOMPARE(run_->dialogs.messages(), QStringList{message});
    for (const QString& table : kImportedTables) QCOMPARE(p.count(table), 0);
    // A transaction left open would show the empty tables just the same but would take later
    // writes with it, so it is checked separately.
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestTextImport::fileWithoutStudents_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("courseLists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString noRows = "Die Datei enthält keine verwendbaren Zeilen.";
    const QString wrongFormat =
        "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.";
    // Each of the seven cases runs in both modes, which makes 14 rows; the prefix in the tag keeps
    // their names apart.
    for (const bool add : {false, true}) {
        const auto row = [add](const char* name, bool courseLists, const QByteArray& bytes,
                               const QString& message) {
            const QString tag = QString::fromUtf8(add ? "hinzufügen: " : "neu: ") + name;
            QTest::newRow(qPrintable(tag)) << add << courseLists << bytes << message;
        };
        row("one-field lines", false, "Meier\nKühn\n", noRows);
        row("a header line", false, "Name;Vorname;Tutor;x;PF;P;Art;Fach\n", noRows);
        // Kind, subject and course are all empty. A teacher alone makes no course, so the line is
        // unusable although the student, the slot and the P value are there.
        row("no subject", false, "Meier;Anna;Ko;;4;1;;;;Ab\n", noRows);
        row("course list without a student", true, "Kopf;Zeile;;;PF\n", noRows);
        // Byte FC is ü in Windows-1252 but cannot occur in valid UTF-8, so the file is refused as
        // a whole instead of being imported with a damaged name.
        row("Windows-1252 as UTF-8", false, "M\xFCller;Anna;Ko;;4;1;GK;Bio;2;Xy\n", wrongFormat);
        row("control bytes", false, "Meier\x1B;Anna;Ko;;4;1;GK;Bio;2;Xy\n", wrongFormat);
        // The length 8 is given explicitly because the text contains zero bytes; without it the
        // array would end at the first one, after three bytes.
        row("UTF-16", false, QByteArray("\xFF\xFEM\0;\0A\0", 8), wrongFormat);
    }
}

// A file that yields no student says so and leaves nothing behind: in the new mode not even the
// year group's record.
void TestTextImport::fileWithoutStudents() {
    QFETCH(bool, add);
    QFETCH(bool, courseLists);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TestProgram& p = run_->program;
    // Add mode needs an existing record to get as far as the file, while new mode must start
    // without one to avoid the question about deleting.
    if (add)
        p.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", "Abi26"}, {"JhrgArt", "Abi"}});
    const QString file = write(courseLists ? "Quelle/LK Mat 1 (Ab).txt" : "liste.txt", bytes);
    if (courseLists)
        run_->dialogs.expectFolder(QFileInfo(file).absolutePath());
    else
        run_->dialogs.expectOpenFile(file);
    run_->dialogs.expectDecision("Sollen Abi26daten", Choice::Action).expectMessage(message);
    QVERIFY(importText(add, input("Abi26", courseLists)));
    QCOMPARE(run_->dialogs.messages(), QStringList{message});
    // In add mode the record from the start remains. In new mode there is none, in contrast to a
    // cancelled chooser, after which the new record stays.
    QCOMPARE(p.count("Jahrgaenge"), add ? 1 : 0);
    for (const QString& table : kImportedTables) QCOMPARE(p.count(table), 0);
}

// In the new mode the old year group of that name goes with the import: a file that yields
// nothing leaves it as it was.
void TestTextImport::newModeKeepsTheOldYearGroupOfAFailedImport() {
    TestProgram& p = run_->program;
    p.insert("Jahrgaenge", {{"JahrgNummer", 4}, {"Jahrgang", "Abi26"}, {"JhrgArt", "Abi"}});
    p.insert("Schueler", {{"Jahrgang", "Abi26"}, {"SchNummer", 1}, {"Name", "Alt"}});
    g.SicherungsPfad = p.root();
    // The consent to delete and the backup come before the file is read, so the deletion must not
    // take effect until the file has yielded a student.
    run_->dialogs
        .expectDecision("Der Abiturjahrgang Abi26 muss vor dem Import gelöscht werden.",
                        Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectOpenFile(write("liste.txt", "Meier\nKühn\n"))
        .expectDecision("Sollen Abi26daten", Choice::Action)
        .expectMessage("Die Datei enthält keine verwendbaren Zeilen.");
    QVERIFY(importText(false, input("Abi26")));
    // Number 4 and the student Alt show that the old group itself is still there and was not
    // removed and created again.
    QCOMPARE(dump("SELECT JahrgNummer, JhrgArt FROM Jahrgaenge"), QStringList{"4|Abi"});
    QCOMPARE(dump("SELECT Name FROM Schueler"), QStringList{"Alt"});

    // A file that yields students replaces it.
    run_->dialogs.expectDecision("muss vor dem Import gelöscht werden.", Choice::Action)
        .expectMessage("Es wurde eine Sicherungskopie gespeichert.")
        .expectOpenFile(write("liste.txt", "Neu;Nina;Ko;;4;1;GK;Bio;2;Xy\n"))
        .expectDecision("Sollen Abi26daten", Choice::Action);
    QVERIFY(importText(false, input("Abi26")));
    // The old record is gone before the new number is taken: with the table empty, numbering
    // starts at 1 again instead of continuing at 5.
    QCOMPARE(dump("SELECT JahrgNummer, JhrgArt FROM Jahrgaenge"), QStringList{"1|Abi"});
    QCOMPARE(dump("SELECT Name FROM Schueler"), QStringList{"Neu"});
}

// This main function creates no GUI application, so tests added here must not create widgets; the
// dialogs are scripted for the same reason.
QTEST_GUILESS_MAIN(TestTextImport)
#include "tst_textimport.moc"
