// Speed of the exam-duty rebuild (with its double-booking report) against a bare insert of
// the same rows, and of one availability check against 10,000 stored blocks. Prints medians.

#include "BenchTiming.h"
#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"
#include "support/DayGrid.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using bench::median;
using bench::must;
using globalsModule::g;

namespace {

// Fixture rows carry this name and setYearGroup receives it too, so data and set year group agree
// in both halves of the run.
const QString kYear = QStringLiteral("Abi2026");

// Counts calendar days from Monday 4 May 2026 without skipping weekends: day(0) is 04.05.2026,
// day(5) is Saturday 09.05.2026 and day(7) is 11.05.2026.
QString day(int d) {
    return QDate(2026, 5, 4).addDays(d).toString(QStringLiteral("dd.MM.yyyy"));
}

void setUpYearGroup() {
    bench::must(globalsModule::setYearGroup(kYear, true, false, false));
    // The grid must hold at least 40 slots: the last exam of a day starts at index 4 * 9 = 36 and
    // fills 36 to 39. Ten hours in quarter-hour steps just give that, so a shorter day or a longer
    // step needs fewer start times in placeExams.
    setDayGrid(QStringLiteral("08.00"), QStringLiteral("18.00"), 15);
    for (int d = 0; d < 20; ++d) g.mTage << day(d);
    for (int r = 0; r < 4; ++r) g.mRaum[r] = QStringLiteral("R%1").arg(r + 1);
}

// 600 placed exams without a clash: 20 days, 10 start times a day, 3 rooms, each room with
// its own three teachers; every exam spans 4 slots.
void placeExams(TestProgram& program) {
    qint64 number = 0;
    // The loops run day, start time, room, and dutyRows later reads by rowid, so this nesting
    // fixes the order of the bare rows. Start k takes slot 4k: k = 0 fills slots 0 to 3 and k = 1
    // begins at 4, so exams in one room follow each other without overlapping.
    for (int d = 0; d < 20; ++d)
        for (int k = 0; k < 10; ++k)
            for (int r = 1; r <= 3; ++r)
                program.insert(QStringLiteral("Pruefungen"),
                               {{"PruefNummer", ++number},
                                {"Jahrgang", kYear},
                                {"PruefArt", 1},
                                {"GruppNr", 0},
                                {"PAnzSch", 1},
                                {"Tag", day(d)},
                                {"Zeit", g.mZeiten[4 * k]},
                                {"Raum", QStringLiteral("R%1").arg(r)},
                                {"Ref", QStringLiteral("A%1").arg(r)},
                                {"Korref", QStringLiteral("B%1").arg(r)},
                                {"Vors", QStringLiteral("C%1").arg(r)},
                                {"PLaenge", 3},
                                {"BLaenge", 1}});
}

// The rows the rebuild writes, in its order.
QList<QVariantList> dutyRows() {
    // Each exam gives 4 slots times 3 roles, that is 12 rows, so the 600 exams make 7,200. The
    // values stand in the order of the placeholders in bareInsert, which binds each row as it is.
    QList<QVariantList> rows;
    qint64 number = 0;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT Tag, Zeit, Raum, Ref, Korref, Vors FROM Pruefungen ORDER BY rowid"));
    while (q.next()) {
        // The stored time has to be an entry of the grid, because an unknown one would give index
        // -1. placeExams takes its times from the same list, which ensures this.
        const qint64 s = g.mZeiten.indexOf(q.text("Zeit"));
        for (qint64 i = s; i < s + 4; ++i)
            for (const char* role : {"Ref", "Korref", "Vors"})
                rows.append(
                    {++number, q.text(role), kYear, q.text("Tag"), g.mZeiten[i], q.text("Raum")});
    }
    return rows;
}

double bareInsert(const QList<QVariantList>& rows) {
    db::Database& database = g.PruefungDB;
    // Emptied before the timer starts, so the deletion is not part of the bare time.
    must(database.exec(QStringLiteral("DELETE FROM SperrungLehrer")));
    QElapsedTimer timer;
    timer.start();
    // One transaction around all rows; otherwise each insert would be committed on its own and the
    // commits would dominate the figure.
    must(database.exec(QStringLiteral("BEGIN TRANSACTION")));
    db::Query insert = database.prepare(
        QStringLiteral("INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Tag, "
                       "vonZeit, Raum, Art) VALUES (?, ?, ?, ?, ?, ?, 'P')"));
    for (const QVariantList& row : rows) {
        insert.reset();
        insert.bindAll(row);
        must(insert.exec());
    }
    must(database.exec(QStringLiteral("COMMIT")));
    return timer.nsecsElapsed() / 1e6;
}

// Starts from the table as bareInsert left it, filled with the same rows, so whatever the call
// does about existing blocks counts in its time.
double rebuild() {
    QElapsedTimer timer;
    timer.start();
    bench::must(Pruefen::LehrerPruefSperrung());
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;  // the fixture has no clash: nothing is shown

    {
        TestProgram program;
        program.openDatabase();
        setUpYearGroup();
        placeExams(program);
        // Read once and outside the timing; the bare runs measure only the inserting, not the
        // working out of the rows.
        const QList<QVariantList> rows = dutyRows();
        std::vector<double> rebuilds, inserts;
        // The two measurements alternate so that a slow phase of the machine affects both. The
        // insert has to come first in each round, since it leaves the table filled for the
        // rebuild.
        for (int run = 0; run < 41; ++run) {
            inserts.push_back(bareInsert(rows));
            rebuilds.push_back(rebuild());
        }
        // The rebuild ran last, so this counts its rows; printed beside the size of the bare set,
        // it shows whether both wrote the same amount.
        const qint64 written = program.count(QStringLiteral("SperrungLehrer"));
        std::printf("rebuild of %lld blocks with report: median %.2f ms\n", written,
                    median(rebuilds));
        std::printf("bare insert of %lld rows:           median %.2f ms\n", qint64(rows.size()),
                    median(inserts));
        std::printf("ratio: %.2f\n", median(rebuilds) / median(inserts));
    }

    {
        TestProgram program;
        program.openDatabase();
        setUpYearGroup();
        placeExams(program);
        // 10,000 blocks of the year group: 100 teachers on 20 days in 5 slots each.
        db::Database& database = g.PruefungDB;
        must(database.exec(QStringLiteral("BEGIN TRANSACTION")));
        qint64 number = 0;
        // The blocks sit at slots 2, 10, 18, 26 and 34, which are 08.30, 10.30, 12.30, 14.30 and
        // 16.30. The teachers are checked from 17.00, slot 36, over slots 36 to 39, so none of
        // their blocks is hit. The blocks name no room and therefore do not occupy R4.
        for (int t = 0; t < 100; ++t)
            for (int d = 0; d < 20; ++d)
                for (int k = 0; k < 5; ++k)
                    must(database.exec(QStringLiteral("INSERT INTO SperrungLehrer (SperrNummer, "
                                                      "LehrerKuerzel, Jahrgang, Tag, vonZeit, "
                                                      "Raum, Art) VALUES (?, ?, ?, ?, ?, '', 'S')"),
                                       {++number, QStringLiteral("L%1").arg(t), kYear, day(d),
                                        g.mZeiten[k * 8 + 2]}));
        must(database.exec(QStringLiteral("COMMIT")));
        std::vector<double> checks;
        bool free = true;
        for (int run = 0; run < 201; ++run) {
            QElapsedTimer timer;
            timer.start();
            // A free placement (R4 holds no exam), so that every slot of the span is looked at.
            free = !Pruefen::PruefeRaum(QStringLiteral("R4"), day(7), QStringLiteral("10.00"), 4) &&
                   free;
            // The call stands left of && so that it still runs after an earlier refusal; the other
            // way round, a refusal would skip the remaining checks and shorten the measured time.
            for (const QString& teacher :
                 {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")})
                free = !Pruefen::PruefeLehrer(teacher, day(7), QStringLiteral("17.00"), 4) && free;
            checks.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("availability check (1 room, 3 teachers, %lld blocks): median %.3f ms%s\n",
                    program.count(QStringLiteral("SperrungLehrer")), median(checks),
                    free ? "" : " (refused!)");
    }
    return 0;
}
