// The backup copy at quit on the large school at 16x (or the scale given): what "Speichern"
// costs beyond "Ende" (both close the exam file; the copy reads every page for its check, copies
// the file's bytes through SQLite's handle, flushes the copy and its name to disk), against
// `cp` and `sync` of the same file to the same folder, in the same run. Wall time, as the user
// waits it; the file is in the system's cache, as at quit. In rollback and in write-ahead-log
// mode; prints medians of 7. The copy stays within 1.5 times cp + sync.

#include "BenchTiming.h"
#include "shell/Backup.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <vector>

using bench::millis;
using bench::must;
using globalsModule::g;

namespace {

const QString kQuestion =
    QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?");

// One end of the run on a connection opened afresh, with a save before it (the log then holds
// it in write-ahead-log mode).
double endOfRun(ScriptedDialogs& dialogs, Choice answer) {
    must(g.PruefungDB.open(g.DBPfad, db::Database::ReadWrite));
    must(g.PruefungDB.exec(QStringLiteral("UPDATE Lehrer SET LehrerName = LehrerName")));
    g.ok_ende = false;
    dialogs.expectDecision(kQuestion, answer);
    const double ms = millis([] { globalsModule::ProgrEnde(); });
    dialogs.verifyAllConsumed();
    return ms;
}

void emptyFolder() {
    QDir folder(g.SicherungsPfad);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        must(folder.remove(name));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages(QStringLiteral("Es wurde eine Sicherungskopie gespeichert."));
    ExamFixture(program.openDatabase()).largeSchool(scale);
    g.PruefungDB.close();
    g.SicherungsPfad = QDir(program.root()).filePath(QStringLiteral("Sicherungskopien"));
    must(QDir().mkpath(g.SicherungsPfad));
    std::printf("the large school at %dx: exam file %.1f MB\n\n", scale,
                double(QFileInfo(g.DBPfad).size()) / 1e6);

    for (const bool withLog : {false, true}) {
        must(g.PruefungDB.open(g.DBPfad, db::Database::ReadWrite));
        must(g.PruefungDB.exec(withLog ? QStringLiteral("PRAGMA journal_mode = WAL")
                                       : QStringLiteral("PRAGMA journal_mode = DELETE")));
        g.PruefungDB.close();
        const QString copy = QDir(g.SicherungsPfad).filePath(QStringLiteral("cp.rbd"));
        std::vector<double> end, save, cp, starts;
        for (int i = 0; i < 7; ++i) {
            end.push_back(endOfRun(dialogs, Choice::Cancel));
            save.push_back(endOfRun(dialogs, Choice::Action));
            emptyFolder();
            cp.push_back(millis([&] {
                must(QProcess::execute(QStringLiteral("cp"), {g.DBPfad, copy}) == 0);
                must(QProcess::execute(QStringLiteral("sync"), {copy}) == 0);
            }));
            emptyFolder();
            starts.push_back(millis([] {
                must(QProcess::execute(QStringLiteral("true"), {}) == 0);
                must(QProcess::execute(QStringLiteral("true"), {}) == 0);
            }));
        }
        const double own = bench::median(save) - bench::median(end);
        std::printf("%s\n", withLog ? "write-ahead log" : "rollback journal");
        std::printf("  Ende %8.1f ms   Speichern %8.1f ms   the copy %8.1f ms\n",
                    bench::median(end), bench::median(save), own);
        std::printf("  cp + sync %8.1f ms   ratio %.2f\n", bench::median(cp),
                    own / bench::median(cp));
        std::printf("  (of which starting the two programs %.1f ms)\n\n", bench::median(starts));
    }
    return 0;
}
