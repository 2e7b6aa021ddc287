// Speed of the print windows' lists on the large school of the test support (120 teachers,
// 10,000 teacher blocks, 150 students in the current year group), each against the bare SQL
// it needs, measured in the same run: the oral teacher role filter "Aufsichten" and
// "Referenten", the written supervisors and the sorted oral student list. Prints medians.

#include "BenchTiming.h"
#include "printing/SelectionLists.h"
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

using bench::bareSelect;
using bench::median;
using bench::millis;
using globalsModule::g;

namespace {

// Runs both alternately and prints their medians and ratio.
void compare(const char* what, const std::function<void()>& ours, const std::function<void()>& bare,
             int runs = 41) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        b.push_back(millis(bare));
        a.push_back(millis(ours));
    }
    std::printf("%-36s %8.3f ms   bare %8.3f ms   ratio %.2f\n", what, median(a), median(b),
                median(a) / median(b));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();

    TestProgram program;
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    std::printf("teachers %lld, teacher blocks %lld, students of %s %lld\n\n",
                program.count("Lehrer"), program.count("SperrungLehrer"),
                qPrintable(school.current),
                program.count("Schueler", "Jahrgang = ?", {school.current}));

    compare(
        "role filter \"Aufsichten\"", [] { (void)printing::roleTeachers(4); },
        [] {
            bareSelect("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid");
            bareSelect("SELECT DISTINCT LehrerKuerzel FROM SperrungLehrer");
        });
    compare(
        "role filter \"Referenten\"", [] { (void)printing::roleTeachers(1); },
        [] {
            bareSelect("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid");
            bareSelect("SELECT DISTINCT Ref FROM Pruefungen WHERE Jahrgang = ?", {g.Jhrg});
        });
    compare(
        "written supervisors", [] { (void)printing::writtenSupervisors(); },
        [] {
            bareSelect(
                "SELECT DISTINCT LehrerKuerzel FROM SperrungLehrer WHERE Jahrgang = ? AND Art "
                "LIKE 'a%' ORDER BY LehrerKuerzel",
                {g.Jhrg});
        });
    compare(
        "oral student list, sorted", [] { (void)printing::oralStudents({}); },
        [] {
            bareSelect(
                "SELECT SchNummer, Name, Vorname, Tutor, SchSchule, Klasse, Stufe, Abschl FROM "
                "Schueler WHERE Jahrgang = ?",
                {g.Jhrg});
        });
    return 0;
}
