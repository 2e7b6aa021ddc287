// The text imports handed the open exam file where they take a file of the user's (the file
// itself, a link to it, a hard link): each says so in those words alone, stores nothing, and never
// opens the file beside SQLite, so that the connection keeps its locks on it.

#include "ImportTestFiles.h"
#include "imports/TextImport.h"
#include "imports/TwoFileImport.h"
#include "shell/globalsModule.h"
#include "support/ExamFileLinks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>

using globalsModule::g;

namespace {

// An import as the user runs it: the dialogs before the file is read, given the path picked,
// then the run.
struct Import {
    QString place;  // where the file goes, below the shared parent folder
    std::function<void(ScriptedDialogs&, const QString& picked)> steps;
    std::function<void()> run;
};

void runTextImport(bool courseLists, bool exchangeTable) {
    imports::Table daten(3, QStringList(4)), schdat(201, QStringList(12)),
        fachtausch(51, QStringList(4));
    const imports::TextImportInput in{.name = "Abi26",
                                      .year = "2026",
                                      .school = "Gymnasium Nord",
                                      .schoolShort = "GN",
                                      .subjects = "De, Ma",
                                      .encoding = "UTF-8",
                                      .courseLists = courseLists,
                                      .exchangeTable = exchangeTable};
    QVERIFY(imports::ImportText(false, in, {daten, schdat, fachtausch}));
}

void runTwoFileImport() {
    QVERIFY(!imports::ImportMorvelin1({"Abi30", "2030", "Gymnasium Nord", "GN", "UTF-8"}));
}

const QString kCourses = QStringLiteral("Wählen Sie die Kursdaten oder 'Abbruch'");

const QHash<QString, Import>& allImports() {
    const auto totalList = [](ScriptedDialogs& d, const QString& picked) {
        d.expectOpenFile(picked, QStringLiteral("Wählen Sie die Datei mit den Prüfungsdaten"))
            .expectDecision(QStringLiteral("Sollen Abi26daten"), Choice::Action);
    };
    static const QHash<QString, Import> all = {
        {"total list", {"Gesamtliste.txt", totalList, [] { runTextImport(false, false); }}},
        {"encrypted total list",
         {"Gesamtliste.bin", totalList, [] { runTextImport(false, false); }}},
        {"subject exchange file at its place",
         {"Quintara/FachTausch.txt", [](ScriptedDialogs&, const QString&) {},
          [] { runTextImport(false, true); }}},
        {"subject exchange file chosen",
         {"Tausch.txt",
          [](ScriptedDialogs& d, const QString& picked) {
              d.expectOpenFile(picked, QStringLiteral("Wählen Sie die Datei mit den Fachkürzeln."));
          },
          [] { runTextImport(false, true); }}},
        {"course file of two",
         {"kurse.txt",
          [](ScriptedDialogs& d, const QString& picked) { d.expectOpenFile(picked, kCourses); },
          runTwoFileImport}},
        // The course file's chooser cancelled.
        {"student file of two",
         {"schueler.txt",
          [](ScriptedDialogs& d, const QString& picked) {
              d.expectOpenFile({}, kCourses)
                  .expectOpenFile(picked, QStringLiteral("Wählen Sie die Schülerdaten'"));
          },
          runTwoFileImport}},
    };
    return all;
}

}  // namespace

class TestExamFileImports : public QObject {
    Q_OBJECT
  private slots:
    void refused_data();
    void refused();
    void courseListFolder_data();
    void courseListFolder();
};

void TestExamFileImports::refused_data() {
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("kind");
    for (const char* import :
         {"total list", "encrypted total list", "subject exchange file at its place",
          "subject exchange file chosen", "course file of two", "student file of two"}) {
        for (const QString& kind : kExamFileKinds) {
            // The exam file itself has its own name, which neither an encrypted file nor the
            // exchange file at its place carries.
            const QByteArray name(import);
            if (kind == QLatin1String("exam file") &&
                (name == "encrypted total list" || name == "subject exchange file at its place"))
                continue;
            QTest::newRow(qPrintable(name + ": " + kind)) << QString::fromLatin1(import) << kind;
        }
    }
}

void TestExamFileImports::refused() {
    QFETCH(QString, import);
    QFETCH(QString, kind);
    TestProgram program;
    program.openDatabase();
    globalsModule::setYearGroupGuard({});
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Vorher"), true, false, false));
    KeptExamFile exam(program);
    const Import& run = allImports().value(import);
    const QString picked = placeExamFile(program, QDir(program.root()).filePath(run.place), kind);
    const QString message = TextFile::examFileText();
    ScriptedDialogs dialogs;
    run.steps(dialogs, picked);
    dialogs.expectMessage(message);
    run.run();
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(exam.changed(), QString());
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestExamFileImports::courseListFolder_data() {
    QTest::addColumn<QString>("chosen");  // below the shared parent folder
    QTest::addColumn<QString>("link");    // what is put beside the lists, below the program folder
    QTest::addColumn<QString>("to");      // the file it leads to, in the program folder
    QTest::addColumn<QString>("refusal");  // the path the refusal names; empty: imported
    const QString lists = QStringLiteral("Quintara/Kurslisten");
    const QString mat = QStringLiteral("LK Mat 1 (Ab).txt");
    // The exam file, its log and its index lie in the program folder, under names that are no
    // course list's: passed over unread.
    QTest::newRow("program folder") << "Quintara" << "" << "" << "";
    QTest::newRow("the folder above it") << "" << "" << "" << "";
    QTest::newRow("a link to the exam file") << lists << "Kurslisten/Prüfungsdatei.rbd"
                                             << "Quintara.rbd" << "";
    QTest::newRow("a link to its log") << lists << "Kurslisten/protokoll" << "Quintara.rbd-wal"
                                       << "";
    // Read by the name of the file it leads to, which is no course list's.
    QTest::newRow("a link under a course list's name")
        << lists << "Kurslisten/" + mat << "Quintara.rbd" << "";
    // A course list by its own name, and the exam file.
    QTest::newRow("a hard link under a course list's name")
        << "Quintara" << "Kurslisten/" + mat << "hard" << "Kurslisten/" + mat;
}

// A folder of course lists is imported as its course lists say, whatever else lies in it; only a
// file read as a course list that is the open exam file ends the import, named by its path below
// the folder chosen. Either way the connection keeps its locks.
void TestExamFileImports::courseListFolder() {
    QFETCH(QString, chosen);
    QFETCH(QString, link);
    QFETCH(QString, to);
    QFETCH(QString, refusal);
    TestProgram program;
    program.openDatabase();
    globalsModule::setYearGroupGuard({});
    QVERIFY(globalsModule::setYearGroup(QStringLiteral("Vorher"), true, false, false));
    importtest::writeFile(program.folder(), "Kurslisten/LK Deu 1 (ARS).txt", "Alt;Anna;Ko;;1;1\n");
    importtest::writeFile(program.folder(), "Kurslisten/gk Eng 2 (BAU).txt", "Berg;Ben;Ko;;2;0\n");
    KeptExamFile exam(program);
    const QString exams = program.path(QStringLiteral("Quintara.rbd"));
    if (!link.isEmpty()) {
        const QString at = program.path(link);
        if (to == QLatin1String("hard"))
            QVERIFY(placeExamFile(program, at, QStringLiteral("hard link")) == at);
        else
            QVERIFY(QFile::link(program.path(to), at));
    }
    const QStringList before = program.everyRow();
    const QStringList locks = locksOn({exams, exams + QStringLiteral("-shm")});

    ScriptedDialogs dialogs;
    dialogs.expectFolder(QDir(program.root()).filePath(chosen))
        .expectDecision(QStringLiteral("Sollen Abi26daten"), Choice::Action);
    if (!refusal.isEmpty()) dialogs.expectMessage(TextFile::examFileInFolderText(refusal));
    runTextImport(true, false);
    dialogs.verifyAllConsumed();
    QCOMPARE(locksOn({exams, exams + QStringLiteral("-shm")}), locks);
    QVERIFY(!g.PruefungDB.inTransaction());
    if (!refusal.isEmpty()) {
        QCOMPARE(dialogs.messages(), QStringList{TextFile::examFileInFolderText(refusal)});
        QCOMPARE(program.everyRow(), before);
        return;
    }
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(rowTexts("SELECT KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse WHERE Jahrgang = ? "
                      "ORDER BY FachKuerzel",
                      {QStringLiteral("Abi26")}),
             (QStringList{"LK|Deu|1|ARS", "gk|Eng|2|BAU"}));
    QCOMPARE(rowTexts("SELECT s.Name, k.FachKuerzel FROM Schueler s JOIN Kurse k ON k.Jahrgang = "
                      "s.Jahrgang AND k.KursNummer IN (s.KursNummer1, s.KursNummer2) WHERE "
                      "s.Jahrgang = ? ORDER BY s.Name",
                      {QStringLiteral("Abi26")}),
             (QStringList{"Alt|Deu", "Berg|Eng"}));
}

QTEST_GUILESS_MAIN(TestExamFileImports)
#include "tst_examfileimports.moc"
