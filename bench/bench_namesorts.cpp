// The name orders of the year-group managers' student lists at a course list's two hundred
// thousand students: the refill (read, ordered, listed) and a heading click, and the name order
// of the filtered student lists (the written print window's and the record editor's). Once
// with names of ASCII letters only, once with names as a German school has them: umlauts,
// particles, a fifth with Turkish, Scandinavian, Polish or French letters, a few with
// Icelandic, Maltese or Dutch letters or typed with a blank first. Prints the medians (process
// CPU time) and their ratio to the bare SQL, the read of every student's number and names.

#include "BenchTiming.h"
#include "printing/SelectionLists.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "yeargroups/ui/JahrgAbi.h"

#include <QApplication>
#include <cstdio>
#include <vector>

using bench::cpuMillis;
using bench::must;
using globalsModule::g;

namespace {

constexpr int kStudents = 200000;
constexpr int kRuns = 7;

const QStringList kAsciiSurnames{"Abel",    "Bauer",  "Cramer",    "Dorn",    "Ebert",  "Fischer",
                                 "Graf",    "Hahn",   "Jung",      "Keller",  "Lang",   "Meyer",
                                 "Neumann", "Otto",   "Peters",    "Richter", "Sander", "Schulz",
                                 "Vogel",   "Wagner", "Zimmermann"};
const QStringList kSchoolSurnames{
    "Abel",   "Bäcker",        "Cramer",   "Dorn",   "Ebert",      "Fischer", "Groß",    "Hahn",
    "Jung",   "Köhler",        "Lang",     "Müller", "Neumann",    "Öztürk",  "Peters",  "Richter",
    "Sander", "von der Heide", "de Vries", "Wagner", "Zimmermann", "Çelik",   "Şahin",   "Åberg",
    "Émile",  "Łukasz",        "Øster",    "Yılmaz", "Þórsdóttir", "Ħili",    "Ĳzerman", " Blank"};
const QStringList kFirstNames{"Anna", "Ben", "Can",  "Dana",  "Emil", "Émilie", "Jörg",
                              "Lea",  "Mia", "Noah", "Özlem", "Paul", "Şeyma",  "Zoë"};

// Surnames repeat (a number after each), first names more so: equal surnames are ordered by
// first name.
void insertStudents(const QString& jhrg, const QStringList& surnames, bool ascii) {
    must(g.PruefungDB.exec("BEGIN"));
    db::Query q = g.PruefungDB.prepare(
        "INSERT INTO Schueler (SchNummer, Jahrgang, Name, Vorname, Tutor) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < kStudents; ++i) {
        const QString surname =
            surnames.at(i % surnames.size()) + QString::number(i / surnames.size() % 2000);
        const QString first = ascii ? QStringLiteral("Vorname") : kFirstNames.at(i % 14);
        q.reset();
        q.bindAll({i + 1, jhrg, surname, first, "Tu"});
        must(q.exec());
    }
    must(g.PruefungDB.exec("COMMIT"));
}

void measure(JahrgAbi* window, const char* names, const QString& jhrg) {
    if (!globalsModule::setYearGroup(jhrg, true, false, false)) qFatal("no year group");
    std::vector<double> refill, heading, filtered, bare;
    for (int i = 0; i < kRuns; ++i) {
        refill.push_back(cpuMillis([&] { must(window->SchUpdate()); }));
        if (window->SchuelerList()->model()->rowCount() != kStudents) qFatal("not all listed");
        heading.push_back(cpuMillis([&] { window->SchuelerList_HeadingClicked(1); }));
        filtered.push_back(cpuMillis([] {
            if (!printing::writtenStudents({0, {}, 0, false})) qFatal("no students read");
        }));
        bare.push_back(cpuMillis([] { bench::bareStudentNames(); }));
    }
    std::printf("%s\n", names);
    bench::report("  manager's list, refill", refill, bare);
    bench::report("  manager's list, heading click", heading, bare);
    bench::report("  filtered student list", filtered, bare);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    for (const char* jhrg : {"Abi27", "Abi28"})
        program.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", jhrg}, {"JhrgArt", "Abi"}});
    insertStudents("Abi27", kAsciiSurnames, true);
    insertStudents("Abi28", kSchoolSurnames, false);
    if (!globalsModule::setYearGroup("Abi27", true, false, false)) qFatal("no year group");
    JahrgAbi* window = JahrgAbi::get();
    std::printf("%d students; process CPU time; the bare SQL reads every number and name\n",
                kStudents);
    measure(window, "ASCII names", "Abi27");
    measure(window, "names with umlauts, particles and other letters", "Abi28");
    window->close();
    return 0;
}
