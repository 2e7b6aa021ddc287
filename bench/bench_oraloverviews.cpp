// Speed of the oral overviews on the large school of the test support (120 teachers, 10,000
// teacher blocks, 1,000 exam records on 10 days, two preparation rooms), drawn into the
// preview: "Lehrereinsatz" for every teacher and "Aufsichten Vorbereitungsräume" for every day,
// each against the bare SQL it needs, measured in the same run. Prints medians.

#include "BenchTiming.h"
#include "printing/OralDocuments.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::median;
using bench::millis;
using globalsModule::g;

namespace {

// Times both sides in the same loop and prints the medians with their ratio, so 30 ms against 10
// ms shows as 3.00. `runs` must be at least 1, or there is nothing to take a median of.
void compare(const char* what, const std::function<void()>& ours, const std::function<void()>& bare,
             int runs = 21) {
    std::vector<double> a, b;
    // The two sides alternate, so a slowdown of the machine during the run weighs on both medians
    // and distorts the ratio less than two separate loops would.
    for (int i = 0; i < runs; ++i) {
        b.push_back(millis(bare));
        a.push_back(millis(ours));
    }
    // The page count is global state left by the last call of `ours`, so it belongs to this row
    // only if `ours` renders a document.
    std::printf("%-36s %8.2f ms   bare %8.2f ms   ratio %.2f   pages %lld\n", what, median(a),
                median(b), median(a) / median(b), Drucken::print.Seitenzahl);
}

// `choice` is used unchecked as an index into the document table, so it must be a valid entry. The
// routine is called with `s` while the preview renders; 595 x 842 is A4 in points.
void preview(int choice, const printing::OralSelection& s) {
    const printing::OralRoutine routine = printing::oralDocuments()[size_t(choice)].routine;
    bench::must(Drucken::renderPreview(
        [&](QPainter*& gr, int w, int h) { Drucken::draw(routine(s), gr, w, h); }, 595, 842));
}

}  // namespace

// The fixture works on the database that `program` opens, so `program` has to be declared first
// and is destroyed after it.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    // The placed exams prepare in the two preparation rooms.
    program.exec(
        "UPDATE Pruefungen SET VorbRaum = CASE WHEN PruefNummer % 2 = 1 THEN 'V1' ELSE 'V2' END "
        "WHERE Jahrgang = ? AND Tag <> ''",
        {school.current});
    printType(11);
    std::printf("teachers %lld, teacher blocks %lld, exam records of %s %lld\n\n",
                program.count("Lehrer"), program.count("SperrungLehrer"),
                qPrintable(school.current),
                program.count("Pruefungen", "Jahrgang = ?", {school.current}));

    printing::OralSelection s;
    // Teachers are added with false and days with true; all three comparisons share this one
    // selection.
    for (const QString& teacher : school.teachers) s.LehrerList.append(teacher, false);
    for (const QString& day : school.days) s.ListTage.append(day, true);

    compare(
        "Lehrereinsatz, 120 teachers", [&] { preview(9, s); },
        [] {
            bareSelect(
                "SELECT LehrerKuerzel, count(*) FROM SperrungLehrer WHERE Art = 'am' OR "
                "Art = 'v' GROUP BY LehrerKuerzel");
            // An exam names its teachers in three columns, so each role needs its own grouped
            // count. A column name cannot be bound as a parameter, hence the text replacement:
            // "Ref" fills both %1, giving SELECT Ref ... GROUP BY Ref.
            for (const char* role : {"Ref", "Korref", "Vors"})
                bareSelect(QStringLiteral("SELECT %1, count(*) FROM Pruefungen WHERE Jahrgang = ? "
                                          "GROUP BY %1")
                               .arg(role),
                           {g.Jhrg});
            bareSelect("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer");
        });
    compare(
        "Aufsichten Vorbereitungsräume, 10 days", [&] { preview(4, s); },
        [] {
            bareSelect(
                "SELECT PruefNummer, PruefArt, GruppNr, SchNummer, Tag, Zeit, Fach, Ref, "
                "Raum, VorbRaum, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
                "PruefNrSch5 FROM Pruefungen WHERE Jahrgang = ? ORDER BY Zeit",
                {g.Jhrg});
            bareSelect(
                "SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art = "
                "'v' ORDER BY vonZeit");
            bareSelect("SELECT LehrerKuerzel, LehrerAnrede, LehrerName FROM Lehrer");
        });
    // Set only now, so the two comparisons above ran with the default value. The lambda below
    // captures `s` by reference and therefore sees the change.
    s.PopupMenu1 = 0;
    compare(
        "Vorbereitungsraum, alle, 10 days", [&] { preview(8, s); },
        [] {
            bareSelect(
                "SELECT PruefNummer, PruefArt, GruppNr, SchNummer, Tag, Zeit, Fach, Ref, "
                "Raum, VorbRaum, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
                "PruefNrSch5 FROM Pruefungen WHERE Jahrgang = ? ORDER BY Zeit",
                {g.Jhrg});
            // Restricted to the current year group, unlike the supervision query of the comparison
            // before.
            bareSelect(
                "SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art = "
                "'v' AND Jahrgang = ? ORDER BY vonZeit",
                {g.Jhrg});
            bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?",
                       {g.Jhrg});
        });
    return 0;
}
