// Speed of the push of the oral lengths into every exam record of the current year group of the
// large school (1,000 records; times the first argument), against the bare SQL it needs measured in
// the same run: one select of the records and one prepared update per record in one transaction.
// Prints medians.

#include "BenchTiming.h"
#include "oral/OralSettings.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::median;
using bench::millis;
using globalsModule::g;

namespace {

void bare() {
    if (!g.PruefungDB.exec(QStringLiteral("BEGIN"))) return;
    QList<qint64> rows;
    {
        db::Query q = g.PruefungDB.select(
            QStringLiteral("SELECT rowid, PruefArt, PAnzSch FROM Pruefungen WHERE Jahrgang = ?"),
            {g.Jhrg});
        while (q.next()) rows << q.integer(0);
    }
    db::Query update = g.PruefungDB.prepare(
        QStringLiteral("UPDATE Pruefungen SET PruefArt = ?, PAnzSch = ?, PLaenge = ?, BLaenge = ? "
                       "WHERE rowid = ?"));
    for (const qint64 rowid : rows) {
        update.bindAll({1, 1, 2, 1, rowid});
        if (!update.exec()) break;
        update.reset();
    }
    if (!g.PruefungDB.exec(QStringLiteral("COMMIT"))) std::printf("bare commit failed\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();

    TestProgram program;
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool(bench::schoolScale(argc, argv));
    std::printf("exam records of the year group %lld, in the table %lld\n\n",
                program.count("Pruefungen", "Jahrgang = ?", {school.current}),
                program.count("Pruefungen"));

    std::vector<double> push, sql;
    for (int i = 0; i < 41; ++i) {
        sql.push_back(millis(bare));
        push.push_back(millis([] {
            if (!oral::pushLengths()) std::printf("push failed\n");
        }));
    }
    std::printf("%-44s %8.3f ms   bare %8.3f ms   ratio %.2f\n", "pushing the lengths",
                median(push), median(sql), median(push) / median(sql));
    return 0;
}
