// Speed of the written placement board's engine in a school of 750 students (150 in the current
// year group), 75 courses of the year group with 20 placed on the shown day: the opening (course
// list, rooms, the day with its clash marks, in one read), one drop from the course list (with
// its clash re-test) and one change of the course filter (store, refill, re-test), each against
// the bare reads of the year group's students and courses measured in the same run. Prints
// medians.

#include "BenchTiming.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/PlacementBoard.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

using bench::bareSelect;
using bench::millis;
using bench::must;
using bench::report;
using globalsModule::g;
using written::PlacementBoard;

namespace {

const QString kYear = QStringLiteral("Abi2026");
const QString kDay = QStringLiteral("04.05.2026");

void bareReads() {
    bareSelect("SELECT KursNummer1, KursNummer2, KursNummer3 FROM Schueler WHERE Jahrgang = ?",
               {g.Jhrg});
    bareSelect(
        "SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursSchZ, Tag FROM Kurse "
        "WHERE Jahrgang = ? ORDER BY FachKuerzel, rowid",
        {g.Jhrg});
}

void bareOpening() {
    bareReads();
    bareSelect(
        "SELECT RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = 's' "
        "ORDER BY RaumNummer, rowid",
        {g.Jhrg});
    bareSelect(
        "SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursSchZ, Raum FROM Kurse WHERE "
        "Jahrgang = ? AND Tag = ? ORDER BY rowid",
        {g.Jhrg, kDay});
}

void school(TestProgram& program) {
    QRandomGenerator random(41);
    (void)g.PruefungDB.exec("BEGIN");
    for (int i = 0; i < 12; ++i)
        program.insert("PruefRaeume", {{"RaumNummer", i + 1},
                                       {"Jahrgang", kYear},
                                       {"RaumKuerzel", "s"},
                                       {"RaumName", QStringLiteral("S%1").arg(i + 1)},
                                       {"Kapaz", 60}});
    const QStringList years{kYear, "Abi2025", "Abi2027", "ESA2026", "MSA2026"};
    qint64 course = 1, student = 1;
    for (const QString& year : years) {
        const qint64 first = course;
        for (int c = 0; c < 75; ++c, ++course) {
            const bool placed = year == kYear && c % 4 == 0 && c < 80;  // 19 or 20 placed
            program.insert(
                "Kurse",
                {{"Jahrgang", year},
                 {"KursNummer", course},
                 {"KursArt", c % 3 == 0 ? "P" : "K"},
                 {"FachKuerzel", QStringLiteral("F%1").arg(c % 25, 2, 10, QLatin1Char('0'))},
                 {"KursNr", QString::number(c / 25 + 1)},
                 {"LehrerKuerzel", "Lhr"},
                 {"KursSchZ", 6},
                 {"Tag", placed ? kDay : ""},
                 {"Raum", placed ? QStringLiteral("S%1").arg(c % 12 + 1) : QString()}});
        }
        for (int s = 0; s < 150; ++s, ++student)
            program.insert("Schueler", {{"Jahrgang", year},
                                        {"SchNummer", student},
                                        {"Name", "S"},
                                        {"KursNummer1", first + random.bounded(75)},
                                        {"KursNummer2", first + random.bounded(75)},
                                        {"KursNummer3", first + random.bounded(75)}});
    }
    (void)g.PruefungDB.exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    program.openDatabase();
    bench::must(globalsModule::setYearGroup(kYear, true, false, false));
    g.sTage = QStringList{kDay};
    school(program);
    std::printf("students %lld, courses of the year group %lld, placed on the day %lld\n\n",
                program.count("Schueler"), program.count("Kurse", "Jahrgang = ?", {kYear}),
                program.count("Kurse", "Jahrgang = ? AND Tag = ?", {kYear, kDay}));
    const int runs = 21;
    std::vector<double> opens, drops, filters, bares, bareOpens;
    for (int run = 0; run < runs; ++run) {
        PlacementBoard b;
        opens.push_back(millis([&] { must(b.open(kDay)); }));
        bareOpens.push_back(millis(bareOpening));
        int row = -1;
        for (int r = 0; r < b.courses.size() && row < 0; ++r)
            if (b.courses[r].free()) row = r;
        if (row < 0) {
            std::printf("no free course\n");
            return 1;
        }
        drops.push_back(millis(
            [&] { b.dropOnColumn(run % 12, PlacementBoard::kFromList, b.listDragRow(row)); }));
        // Nothing is stored: the next run starts from the same day.
        must(b.KursUpdate(kDay));
        filters.push_back(millis([&] { must(b.changeFilter(run % 2 == 0 ? 1 : 0)); }));
        bares.push_back(millis(bareReads));
    }
    report("opening", opens, bareOpens);
    report("drop from the course list", drops, bares);
    report("filter change", filters, bares);
    return 0;
}
