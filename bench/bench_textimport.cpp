// Importing a total list of 150 students with six exam subjects each (900 lines, 40 courses)
// into a new year group, against inserting the same Schueler, Kurse and Pruefungen rows through
// prepared statements in one transaction. Prints the medians and their ratio.

#include "BenchTiming.h"
#include "TotalList.h"
#include "imports/TextImport.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using bench::Course;
using bench::courseOf;
using bench::median;
using bench::must;
using globalsModule::g;

namespace {

const QStringList kSubjects{"De", "Mat", "Eng", "Bio", "Che", "Phy", "Ges", "PGW", "Kun", "Mus"};

Course course(int c) {
    return bench::course(c, kSubjects);
}

// The rows the import writes, inserted directly.
void bareInserts(const QString& jhrg) {
    auto& database = g.PruefungDB;
    must(database.exec("BEGIN TRANSACTION"));
    db::Query courses = database.prepare(
        "INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, "
        "Tag, Zeit, Raum) VALUES (?, ?, ?, ?, ?, ?, '', 0, '')");
    for (int c = 0; c < 40; ++c) {
        const Course k = course(c);
        courses.reset();
        courses.bindAll({jhrg, c + 1, k.kind, k.subject, k.designation, k.teacher});
        must(courses.exec());
    }
    db::Query students = database.prepare(
        "INSERT INTO Schueler (SchNummer, Jahrgang, Tutor, Name, Vorname, PF1, L1, KursNummer1, "
        "PF2, L2, KursNummer2, PF3, L3, KursNummer3, PF4, L4, KursNummer4, PF5, L5, KursNummer5, "
        "PF6, L6, KursNummer6, Praes, SchSchule) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db::Query exams = database.prepare(
        "INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, SchNummer, GruppNr, "
        "PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag, Zeit, Raum, Fach, "
        "PrF, Ref, Korref, Vors, Zusatz, PAnzSch) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, '', '', "
        "'', ?, 4, ?, '', '', '', 1)");
    for (int s = 1; s <= 150; ++s) {
        QVariantList values{s, jhrg, "Tu", QString("Name%1").arg(s), "Vorname"};
        for (int n = 1; n <= 6; ++n) {
            const Course k = course(courseOf(s, n));
            values << k.subject << k.teacher << courseOf(s, n) + 1;
        }
        const int praes = s % 3 == 0 ? 2 : 1;
        values << praes << QVariant();
        students.reset();
        students.bindAll(values);
        must(students.exec());
        const Course four = course(courseOf(s, 4));
        exams.reset();
        exams.bindAll({s, jhrg, praes, s, four.subject, four.teacher});
        must(exams.exec());
    }
    must(database.exec("COMMIT"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    const QString jhrg = "Abi26";
    const QString file = bench::writeTotalList(program, jhrg, kSubjects);
    if (file.isEmpty()) return 1;

    imports::Table daten(3, QStringList(4));
    imports::Table schdat(201, QStringList(12));
    imports::Table fachtausch(51, QStringList(4));
    std::vector<double> imported;
    std::vector<double> bare;
    for (int i = 0; i < 31; ++i) {
        bench::clearImport();
        QElapsedTimer timer;
        timer.start();
        bench::must(imports::Listensuche1(file, "UTF-8", false, {daten, schdat, fachtausch}));
        imported.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (program.count("Pruefungen") != 150 || program.count("Kurse") != 40 ||
            program.count("Schueler") != 150) {
            std::printf("the import did not write the expected rows\n");
            return 1;
        }
        bench::clearImport();
        timer.restart();
        bareInserts(jhrg);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double a = median(imported);
    const double b = median(bare);
    std::printf("total-list import (900 lines, 150 students, 40 courses): median %.2f ms\n", a);
    std::printf("bare inserts of the same rows:                          median %.2f ms\n", b);
    std::printf("ratio %.2f over %zu runs\n", a / b, imported.size());
    return 0;
}
