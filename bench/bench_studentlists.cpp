// Opening the windows with a student list after a course list of 25,000 and 50,000 students and
// of as many as the size bound of the file reader allows (about 198,000), each case in a process
// of its own: the written print window, the oral print window, the oral exam record editor and
// the student exam subjects editor, each opened with the year group and shown (its lists filled,
// its first paint done), then closed. Prints the median process CPU time of an opening, the
// process's peak memory, and the bare SQL: the read of the same students' numbers and names ordered
// by name. Each opening is paired with the bare reads that follow it in the same process (the
// median of three), and the ratio is the median of these pairs' ratios, with the lowest and the
// highest beside it: the two parts of a pair find the machine about as busy.
// What it states: the written print window opens at 50,000 students and at the bound within three
// times its bare read.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "oral/ui/Pruefungn.h"
#include "oral/ui/mndlPruefngen.h"
#include "printing/ui/mDrucken.h"
#include "printing/ui/sDrucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QAbstractItemView>
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

using bench::must;
using globalsModule::g;

namespace {

constexpr int kRuns = 9;
const QString kYearGroup = QStringLiteral("Abi27");
constexpr int kAll = bench::kAsManyAsFit;

void header() {
    std::printf(
        "ratio: the median of %d pairs of an opening and its bare read; the written print "
        "window's at most 3 at 50000 and at the bound\n",
        kRuns);
    std::printf("%-36s %9s %10s %8s %9s %7s %11s\n", "window, students", "listed", "open ms",
                "peak MB", "bare ms", "ratio", "pairs");
}

// The name of the window's student list.
template <class W>
QString studentList() {
    return std::is_same_v<W, Pruefungn> ? QStringLiteral("SchBox1")
                                        : QStringLiteral("SchuelerList");
}

// Opens the window (nullptr when it refused), returns its student list's row count.
template <class W>
int openAndCount() {
    W* window = W::get();
    if (!window) qFatal("the window refused to open");
    QCoreApplication::processEvents();
    const auto* list = window->template findChild<QAbstractItemView*>(studentList<W>());
    return list ? list->model()->rowCount() : -1;
}

template <class W>
void closeWindow() {
    if (W* window = windows::find<W>()) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class W>
void measure(const char* name, int size) {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    program.insert("Jahrgaenge",
                   {{"JahrgNummer", 1}, {"Jahrgang", kYearGroup}, {"JhrgArt", "Abi"}});
    if (!globalsModule::setYearGroup(kYearGroup, true, false, false)) qFatal("no year group");
    const qint64 students = bench::importCourseList(program, size);
    if (size != kAll && students != size) qFatal("the import stored %lld students", students);

    std::vector<double> open, bare, ratios;
    int listed = 0;
    for (int i = 0; i < kRuns; ++i) {
        open.push_back(bench::cpuMillis([&] { listed = openAndCount<W>(); }));
        closeWindow<W>();
        // The bare read varies more from run to run: three of them an opening.
        std::vector<double> reads;
        for (int b = 0; b < 3; ++b)
            reads.push_back(bench::cpuMillis([] {
                bench::bareSelect(
                    "SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY "
                    "Name",
                    {g.Jhrg});
            }));
        bare.push_back(bench::median(reads));
        ratios.push_back(open.back() / bare.back());
    }
    if (listed != students) qFatal("%d of %lld students listed", listed, students);
    const long peak = bench::peakKilobytes();
    const auto [lowest, highest] = std::minmax_element(ratios.cbegin(), ratios.cend());
    std::printf("%-36s %9d %10.1f %8.1f %9.1f %7.2f %5.2f-%.2f\n",
                qPrintable(QStringLiteral("%1, %2%3")
                               .arg(QLatin1String(name))
                               .arg(students)
                               .arg(size == kAll ? QStringLiteral(" (bound)") : QString())),
                listed, bench::median(open), double(peak) / 1024, bench::median(bare),
                bench::median(ratios), *lowest, *highest);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* const written = "written print";
    const char* const oral = "oral print";
    const char* const editor = "record editor";
    const char* const subjects = "student subjects editor";
    return bench::runBoundCases({{"written 25000", [=] { measure<sDrucken>(written, 25000); }},
                                 {"oral 25000", [=] { measure<mDrucken>(oral, 25000); }},
                                 {"editor 25000", [=] { measure<mndlPruefngen>(editor, 25000); }},
                                 {"subjects 25000", [=] { measure<Pruefungn>(subjects, 25000); }},
                                 {"written 50000", [=] { measure<sDrucken>(written, 50000); }},
                                 {"oral 50000", [=] { measure<mDrucken>(oral, 50000); }},
                                 {"editor 50000", [=] { measure<mndlPruefngen>(editor, 50000); }},
                                 {"subjects 50000", [=] { measure<Pruefungn>(subjects, 50000); }},
                                 {"written bound", [=] { measure<sDrucken>(written, kAll); }},
                                 {"oral bound", [=] { measure<mDrucken>(oral, kAll); }},
                                 {"editor bound", [=] { measure<mndlPruefngen>(editor, kAll); }},
                                 {"subjects bound", [=] { measure<Pruefungn>(subjects, kAll); }}},
                                header);
}
