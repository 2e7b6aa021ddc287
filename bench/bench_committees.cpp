// Speed of the exam committee editor on the large school of the test support (120 teachers,
// 1,000 exam records of the current year group) with 200 committees: opening the editor,
// choosing a subject, and the preview of the committee list, each against the bare SQL it
// needs, measured in the same run. Prints medians.

#include "oral/ui/mndlPrfAussch.h"
#include "printing/CommitteeList.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/Windows.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include "BenchCompare.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>

using bench::bareSelect;
using globalsModule::g;

namespace {

// Each comparison is run 21 times; a committee window is slower to build than a query.
void compare(const char* what, const std::function<void()>& ours, const std::function<void()>& bare,
             int runs = 21) {
    bench::compare(what, ours, bare, runs);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    const QStringList& subjects = school.subjects;
    // Stores the subjects as one text joined with ", " in the year group's row, the column that
    // the bare reads for the editor and for the committee list also fetch.
    program.exec("UPDATE Jahrgaenge SET Faecher = ? WHERE Jahrgang = ?",
                 {subjects.join(QStringLiteral(", ")), school.current});
    {
        ExamFixture::Batch batch(fixture);
        // Spreads the committees round robin over subjects and teachers. With 120 teachers the
        // offsets 7 and 13 keep the three roles of a committee on different people: i = 0 takes
        // teachers 0, 7 and 13, i = 113 wraps to 113, 0 and 6.
        for (int i = 0; i < 200; ++i)
            fixture.insert(QStringLiteral("Ausschuss"),
                           {{"AusschNummer", i + 1},
                            {"Jahrgang", school.current},
                            {"FachKuerzel", subjects[i % subjects.size()]},
                            {"Ref", school.teachers[i % school.teachers.size()]},
                            {"Kor", school.teachers[(i + 7) % school.teachers.size()]},
                            {"Vrs", school.teachers[(i + 13) % school.teachers.size()]},
                            {"VorbRaum", QString()}});
    }
    printType(11);
    std::printf("teachers %lld, exam records of %s %lld, committees %lld\n\n",
                program.count("Lehrer"), qPrintable(school.current),
                program.count("Pruefungen", "Jahrgang = ?", {school.current}),
                program.count("Ausschuss"));

    compare(
        "opening the editor",
        [] {
            // Each run covers the whole life of the window. No event loop is running here, so a
            // deletion deferred by close() has to be delivered by hand; otherwise old windows
            // could outlive their run and distort the next one.
            mndlPrfAussch* w = mndlPrfAussch::get();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [] {
            // Seven plain reads without any widgets, so the ratio shows what building the window
            // adds. Pruefungen is read twice, once for the teachers' roles and once for the
            // pupils' exams. The reads bind g.Jhrg while the committees were stored under
            // school.current, so both must name the same year group for the comparison to hold.
            bareSelect("SELECT LehrerKuerzel FROM Lehrer");
            bareSelect("SELECT Ref, Korref, Vors FROM Pruefungen WHERE Jahrgang = ?", {g.Jhrg});
            bareSelect("SELECT Faecher FROM Jahrgaenge WHERE Jahrgang = ?", {g.Jhrg});
            bareSelect("SELECT RaumKuerzel FROM Raeume WHERE Art = 'v' ORDER BY RaumKuerzel");
            bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?",
                       {g.Jhrg});
            bareSelect(
                "SELECT PruefNummer, SchNummer, Ref, Tag, PruefNrSch1, PruefNrSch2, "
                "PruefNrSch3 FROM Pruefungen WHERE Jahrgang = ?",
                {g.Jhrg});
            bareSelect(
                "SELECT rowid, AusschNummer, Ref, Kor, Vrs, VorbRaum, FachKuerzel FROM "
                "Ausschuss WHERE Jahrgang = ?",
                {g.Jhrg});
        });

    // This window stays open through all runs of the next comparison, because both lambdas use its
    // list.
    mndlPrfAussch* w = mndlPrfAussch::get();
    QTreeWidget* list = w->Fachlist();
    // Alternates between the first two subjects, 0, 1, 0, 1, since choosing the item that is
    // already current would signal no change and measure nothing. The list needs at least two
    // entries for this.
    int next = 0;
    compare(
        "choosing a subject",
        [&] {
            list->setCurrentItem(list->topLevelItem(next));
            next = (next + 1) % 2;
        },
        [&] {
            // Reads next without advancing it, so the bare side queries the subject that the
            // editor would choose next. Over the runs it follows the same alternation, though not
            // always with the same subject as the selection just timed.
            const QString subject = list->topLevelItem(next)->text(0);
            bareSelect(
                "SELECT AusschNummer, Ref, Kor, Vrs, VorbRaum FROM Ausschuss WHERE "
                "FachKuerzel = ? AND Jahrgang = ?",
                {subject, g.Jhrg});
            bareSelect("SELECT Ref, Korref, Vors FROM Pruefungen WHERE Jahrgang = ? AND Fach = ?",
                       {g.Jhrg, subject});
            bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?",
                       {g.Jhrg});
            // The pupils and exams are read for the whole year group, not just for the chosen
            // subject, so this part of the baseline stays the same whichever subject is current.
            bareSelect(
                "SELECT PruefNummer, SchNummer, Ref, Tag, PruefNrSch1, PruefNrSch2, "
                "PruefNrSch3 FROM Pruefungen WHERE Jahrgang = ?",
                {g.Jhrg});
        });

    compare(
        "preview of the committee list",
        [] {
            bench::must(Drucken::renderPreview(
                [](QPainter*& gr, int width, int height) {
                    // The list is prepared inside the drawing callback, so the time covers its
                    // database reads as well as the painting.
                    Drucken::draw(printing::committeeList(), gr, width, height);
                },
                595, 842));
        },
        [] {
            // The baseline takes the subjects and the exam records that have a subject, not the
            // Ausschuss table; it grows with the exam records and not with the 200 committees
            // stored above.
            bareSelect("SELECT Faecher FROM Jahrgaenge WHERE Jahrgang = ?", {g.Jhrg});
            bareSelect(
                "SELECT Fach, Ref, Korref, Vors, VorbRaum FROM Pruefungen WHERE "
                "Jahrgang = ? AND Fach IS NOT NULL ORDER BY Ref",
                {g.Jhrg});
        });
    // Seitenzahl is shared printing state, so it is read here, after the preview runs and before
    // anything else is drawn.
    std::printf("pages of the committee list: %lld\n", Drucken::print.Seitenzahl);
    return 0;
}
