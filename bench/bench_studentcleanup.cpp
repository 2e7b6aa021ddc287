// The clean-up of copies of a year-group manager ("Bereinigen") on the students of a course list:
// 2,400, 8,000 and 24,000 of them, and as many as a list at the size bound of the file reader
// names (about 198,000), each case in a process of its own. After the import every tenth student
// is stored a second time, so that a clean-up deletes a tenth of the students' number and leaves
// each student once (three copies leave one only where the walk meets the first of them). Measured:
// the clean-up alone (the walk over the list's numbers and the deletions), and the button of the
// upper-school manager (the numbers taken from the list, the clean-up, the list filled again). The
// bare SQL deletes the same rows (all but the last stored of a number) in one statement and one
// transaction; each run checks that the clean-up left those same rows.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "yeargroups/StudentStore.h"
#include "yeargroups/ui/JahrgAbi.h"

#include <QApplication>
#include <cstdio>
#include <vector>

using bench::must;
using globalsModule::g;

namespace {

constexpr int kRuns = 9;
const QString kYearGroup = QStringLiteral("Abi27");

constexpr int kAll = bench::kAsManyAsFit;

// Every tenth student stored again after the others.
void storeCopies() {
    must(
        g.PruefungDB.exec("INSERT INTO Schueler SELECT * FROM Schueler WHERE Jahrgang = ? AND "
                          "SchNummer % 10 = 0 ORDER BY rowid",
                          {kYearGroup}));
}

// The rows that are not the last stored of their number.
const QString kNotLast = QStringLiteral(
    "Jahrgang = ?1 AND rowid NOT IN (SELECT max(rowid) FROM Schueler WHERE Jahrgang = ?1 GROUP BY "
    "SchNummer)");

QList<qint64> listed(JahrgAbi* window) {
    const TextRows* rows = window->SchuelerList()->rows();
    QList<qint64> numbers;
    for (int r = 0; r < rows->rowCount(); ++r) numbers << rows->view(r, 0).toLongLong();
    return numbers;
}

void header() {
    std::printf("%-24s %8s %12s %10s %8s %9s %7s %7s\n", "students", "deleted", "clean-up ms",
                "button ms", "peak MB", "bare ms", "ratio", "button");
}

void measure(int size) {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    program.insert("Jahrgaenge",
                   {{"JahrgNummer", 1}, {"Jahrgang", kYearGroup}, {"JhrgArt", "Abi"}});
    if (!globalsModule::setYearGroup(kYearGroup, true, false, false)) qFatal("no year group");
    const qint64 students = bench::importCourseList(program, size);
    if (size != kAll && students != size) qFatal("the import stored %lld students", students);

    JahrgAbi* window = JahrgAbi::get();
    const auto rows = window->AbiturList()->findItems(kYearGroup, Qt::MatchExactly);
    if (rows.size() != 1) qFatal("no year group listed");
    window->AbiturList()->setCurrentItem(rows.first());
    if (g.Jhrg != kYearGroup) qFatal("no year group chosen");

    std::vector<double> alone, button, bare;
    qint64 deleted = 0;
    const auto copiesShown = [&] {
        storeCopies();
        must(window->SchUpdate());
        deleted = program.count("Schueler") - students;
    };
    const auto check = [&](const char* what) {
        if (program.count("Schueler") != students) qFatal("%s left copies", what);
        if (program.count("Schueler", kNotLast, {kYearGroup}) != 0) qFatal("%s kept others", what);
    };
    for (int i = 0; i < kRuns; ++i) {
        copiesShown();
        const QList<qint64> numbers = listed(window);
        alone.push_back(bench::cpuMillis([&] { must(yeargroups::removeDuplicates(numbers)); }));
        check("the clean-up");

        copiesShown();
        button.push_back(bench::cpuMillis([&] { window->SchNeu1()->click(); }));
        check("the button");
        if (window->SchuelerList()->model()->rowCount() != students) qFatal("not listed again");

        storeCopies();
        bare.push_back(bench::cpuMillis([&] {
            must(g.PruefungDB.exec("BEGIN IMMEDIATE"));
            must(g.PruefungDB.exec("DELETE FROM Schueler WHERE " + kNotLast, {kYearGroup}));
            must(g.PruefungDB.exec("COMMIT"));
        }));
        check("the bare SQL");
    }
    dialogs.verifyAllConsumed();
    const long peak = bench::peakKilobytes();
    std::printf("%-24s %8lld %12.1f %10.1f %8.1f %9.1f %7.2f %7.2f\n",
                qPrintable(QString::number(students) + (size == kAll ? ", the bound" : "")),
                deleted, bench::median(alone), bench::median(button), double(peak) / 1024,
                bench::median(bare), bench::median(alone) / bench::median(bare),
                bench::median(button) / bench::median(bare));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBoundCases({{"2,400", [] { measure(2400); }},
                                 {"8,000", [] { measure(8000); }},
                                 {"24,000", [] { measure(24000); }},
                                 {"the bound", [] { measure(kAll); }}},
                                header);
}
