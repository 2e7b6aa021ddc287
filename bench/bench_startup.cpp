// Speed of opening the exam file at start on the large school: finding, opening, reading what
// the file holds, the read-only check of its pages and the migration's probes, against the bare
// SQL of the same work measured in the same run (open, the schema read, the page check, the
// probes in one transaction). The page check alone is shown too; the start also writes the
// preferences, which the bare SQL does not. The file is in the system's
// cache, as at any start but the first after booting. Prints medians.

#include "BenchTiming.h"
#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <vector>

using bench::bareExec;
using bench::bareSelect;
using bench::millis;
using bench::must;
using globalsModule::g;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();

    TestProgram program;
    ExamFixture(program.openDatabase()).largeSchool();
    const QString file = g.DBPfad;
    g.PruefungDB.close();
    std::printf("exam file %.1f MB\n\n", double(QFileInfo(file).size()) / 1e6);

    const auto bareCheck = [] { bareSelect(QStringLiteral("PRAGMA quick_check")); };
    std::vector<double> open, bareOpen, check, prefs;
    for (int i = 0; i < 31; ++i) {
        open.push_back(millis([] { must(Startup::openExamDatabase()); }));
        g.PruefungDB.close();

        bareOpen.push_back(millis([&] {
            must(g.PruefungDB.open(file, db::Database::ReadWrite));
            bareSelect(QStringLiteral("SELECT type, name FROM sqlite_master"));
            bareCheck();
            bareExec(QStringLiteral("BEGIN IMMEDIATE"));
            bareSelect(QStringLiteral("PRAGMA table_info(\"Pruefungen\")"));
            bareSelect(QStringLiteral("PRAGMA table_info(\"Pruefungen\")"));
            bareSelect(QStringLiteral("PRAGMA table_info(\"Schueler\")"));
            bareSelect(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
                       {QStringLiteral("DatenSchrftl")});
            bareExec(QStringLiteral("COMMIT"));
        }));
        check.push_back(millis(bareCheck));
        g.PruefungDB.close();
        prefs.push_back(millis([] { globalsModule::Prefspeichern(); }));
    }
    bench::report("opening the exam file at start", open, bareOpen);
    std::printf("of which the page check (quick_check)        %8.3f ms\n", bench::median(check));
    std::printf("and the write of the preferences (no SQL)    %8.3f ms\n", bench::median(prefs));
    return 0;
}
