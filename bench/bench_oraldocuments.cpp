// Speed of the oral plans, letters and protocols on the large school of the test support,
// each drawn into the preview, against the bare SQL of the rows it reads, measured in the
// same run: the room plans of every day and room, the overall plan of every day on a
// 10-minute grid, the list of all exams, the letters of all teachers and the protocols of
// every day and room. Prints medians and the peak memory. With a folder as argument it also
// prints each document through the oral dispatcher into a PDF there.

#include "BenchTiming.h"
#include "printing/OralDocuments.h"
#include "shell/Drucken.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::peakKilobytes;
using globalsModule::g;

namespace {

// The rows every oral document reads: the year group's exams and the names behind them.
void bareRows() {
    bareSelect("SELECT rowid, * FROM Pruefungen WHERE Jahrgang = ?", {g.Jhrg});
    bareSelect("SELECT SchNummer, Name, Vorname, Jahrgang FROM Schueler");
    bareSelect("SELECT FachKuerzel, Fachname FROM Faecher");
    bareSelect("SELECT LehrerKuerzel, LehrerName, LehrerAnrede FROM Lehrer");
}

void compare(const char* what, int choice, const printing::OralSelection& s,
             const std::function<void()>& bare, int runs = 9) {
    const printing::OralRoutine routine = printing::oralDocuments()[size_t(choice)].routine;
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        b.push_back(bench::millis(bare));
        a.push_back(bench::millis([&] {
            bench::must(Drucken::renderPreview(
                [&](QPainter*& gr, int w, int h) { Drucken::draw(routine(s), gr, w, h); }, 595,
                842));
        }));
    }
    std::printf("%-34s %5lld pages %9.1f ms   bare %7.2f ms   ratio %6.1f   peak %ld MB\n", what,
                Drucken::print.Seitenzahl, bench::median(a), bench::median(b),
                bench::median(a) / bench::median(b), peakKilobytes() / 1024);
}

void pdf(const QString& folder, const char* name, printing::OralSelection s, int choice) {
    s.dru = choice;
    const printing::Dispatch d = printing::oralDispatch(s);
    if (!d.check()) return;
    QPdfWriter writer(QDir(folder).filePath(QString::fromLatin1(name) + ".pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    if (const Drucken::Prepared document = d.prepare())
        bench::must(Drucken::renderOn(writer, *document, 595, 842));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();

    TestProgram program;
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    printType();
    std::printf(
        "%lld exam records of %s, %lld teacher blocks, %lld teachers, %d days, %d rooms\n\n",
        program.count("Pruefungen", "Jahrgang = ?", {school.current}), qPrintable(school.current),
        program.count("SperrungLehrer"), program.count("Lehrer"), int(school.days.size()),
        int(school.rooms.size()));

    printing::OralSelection all;
    for (const QString& day : school.days) all.ListTage.append(day, true);
    for (const QString& room : school.rooms) all.ListRaum.append(room, true);
    for (const QString& teacher : school.teachers) all.LehrerList.append(teacher, true);

    compare("room plans, all days and rooms", 1, all, [] {
        bareRows();
        bareSelect("SELECT RaumName, RaumB, RaumP FROM PruefRaeume WHERE RaumKuerzel = 'k'");
    });
    compare("protocols, all days and rooms", 7, all, bareRows);
    compare("list of all exams", 12, all, bareRows);
    compare("letters of all teachers", 2, all, [] {
        bareRows();
        bareSelect(
            "SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art IN "
            "('am', 'v')");
    });
    program.exec("UPDATE Jahrgaenge SET Raster = 10 WHERE Jahrgang = ?", {school.current});
    bench::must(globalsModule::LeseRasterangaben());
    std::printf("(grid 10 minutes, %lld slots a day)\n", g.mZeitenAnz + 1);
    compare("overall plan, all days", 0, all, [] {
        bareRows();
        bareSelect("SELECT RaumName, RaumB, RaumP FROM PruefRaeume WHERE RaumKuerzel = 'k'");
    });

    if (argc > 1) {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        printing::OralSelection some;
        for (const QString& day : school.days) some.ListTage.append(day, day == school.busiestDay);
        for (const QString& room : school.rooms) some.ListRaum.append(room, true);
        for (const QString& teacher : school.teachers)
            some.LehrerList.append(teacher, teacher == school.teachers.first());
        some.RandOb = some.RandLi = QStringLiteral("10");
        pdf(folder, "Gesamtplan", some, 0);
        pdf(folder, "Raumplaene", some, 1);
        pdf(folder, "Lehrer", some, 2);
        pdf(folder, "Protokolle", some, 7);
        pdf(folder, "AllePruefungen", some, 12);
    }
    return 0;
}
