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
        {"course list",
         {"Kurse/LK Mat 1 (Ab).txt",
          [](ScriptedDialogs& d, const QString& picked) {
              d.expectFolder(QFileInfo(picked).absolutePath())
                  .expectDecision(QStringLiteral("Sollen Abi26daten"), Choice::Action);
          },
          [] { runTextImport(true, false); }}},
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
};

void TestExamFileImports::refused_data() {
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("kind");
    for (const char* import :
         {"total list", "encrypted total list", "course list", "subject exchange file at its place",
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
    // A course list before the link in name order: read, and not stored.
    importtest::writeFile(program.root(), "Kurse/GK Bio 2 (Xy).txt", "Alt;Anna;Ko;;4;1\n");
    KeptExamFile exam(program);
    const Import& run = allImports().value(import);
    const QString picked = placeExamFile(program, QDir(program.root()).filePath(run.place), kind);
    // A folder of course lists names the file as the folder holds it.
    const QString message = import == QLatin1String("course list")
                                ? TextFile::examFileText(QFileInfo(picked).fileName())
                                : TextFile::examFileText();
    ScriptedDialogs dialogs;
    run.steps(dialogs, picked);
    dialogs.expectMessage(message);
    run.run();
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(exam.changed(), QString());
    QVERIFY(!g.PruefungDB.inTransaction());
}

QTEST_GUILESS_MAIN(TestExamFileImports)
#include "tst_examfileimports.moc"
