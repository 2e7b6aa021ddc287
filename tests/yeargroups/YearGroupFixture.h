#pragma once

// A small exam database with one year group of each kind, made by ExamFixture: 'Abi25' (Abi,
// with exam days, rooms of every role and supervision times), 'PrL25' (PrL, without a Zeiten
// row) and 'SEKI24' (SEKI). Every year group has students, exam records and a row in each
// table a deletion touches or must leave alone.

#include "support/ExamFixture.h"
#include "support/TestProgram.h"

#include <QStringList>

namespace fixture {

inline const QStringList kTables = {"Zeiten",     "Schueler",       "Kurse",     "Jahrgaenge",
                                    "Pruefungen", "SperrungLehrer", "Ausschuss", "PruefRaeume",
                                    "SLtng",      "DatenSchrftl"};

// A year group as its manager stores it: its grid from 08.00 to 12.00, the school's name and
// short name, the subjects "De, Ma".
inline ExamFixture::YearGroup yearGroup(ExamFixture& f, const QString& name, const QString& kind,
                                        qint64 year, qint64 raster, const QString& school) {
    return f.yearGroup(name, kind)
        .year(year)
        .grid(raster, "08.00", "12.00")
        .set({{"Schule", school}, {"SchuleKurz", school.left(3)}, {"Faecher", "De, Ma"}});
}

inline void student(TestProgram& p, const QString& jhrg, qint64 number, const QString& name,
                    const QString& firstName, const QString& group = {}) {
    p.insert("Schueler", {{"Jahrgang", jhrg},
                          {"SchNummer", number},
                          {"Name", name},
                          {"Vorname", firstName},
                          {"Tutor", group},
                          {"Klasse", group},
                          {"SchSchule", "Schule " + jhrg}});
}

inline void exam(TestProgram& p, const QString& jhrg, qint64 pruefNummer, qint64 schNummer,
                 qint64 prf = 4) {
    p.insert(
        "Pruefungen",
        {{"PruefNummer", pruefNummer}, {"Jahrgang", jhrg}, {"SchNummer", schNummer}, {"PrF", prf}});
}

inline void build(TestProgram& p) {
    ExamFixture f(p.openDatabase());
    int n = 1;
    // The students of the year group made last, an exam record each, a course, and a row of
    // each further table a year group owns.
    const auto rows = [&](const QString& jhrg, const QStringList& names, const QString& group) {
        const QVariantMap extra{
            {"Tutor", group}, {"Klasse", group}, {"SchSchule", "Schule " + jhrg}};
        for (qsizetype k = 0; k + 1 < names.size(); k += 2)
            f.exam(f.student(names[k], names[k + 1], extra), "De");
        f.course("De", "Ko");
        // One block with an empty teacher code: a manager's choice deletes nothing.
        f.insert("SperrungLehrer", {{"SperrNummer", n}, {"LehrerKuerzel", ""}, {"Jahrgang", jhrg}});
        f.insert("Ausschuss", {{"AusschNummer", n}, {"Jahrgang", jhrg}});
        f.insert("SLtng", {{"SLNummer", n}, {"Jahrgang", jhrg}});
        f.insert("DatenSchrftl", {{"Jahrgang", jhrg}, {"Fach", "De"}});
        ++n;
    };
    yearGroup(f, "Abi25", "Abi", 2025, 15, "Gymnasium Nord")
        .writtenDays({"01.04.2025"})
        .supervisionTimes({"10.00", "08.00"})
        .rooms("m", {"101"})
        .rooms("s", {"Aula"})
        .rooms("v", {"V1"})
        .rooms("as", {"Flur"})
        .rooms("am", {"Hof"});
    rows("Abi25", {"Alt", "Anna", "Berg", "Ben"}, "Ko");
    yearGroup(f, "PrL25", "PrL", 2026, 10, "Gymnasium Süd").rooms("m", {"201"});
    rows("PrL25", {"Cramer", "Carla"}, "Mü");
    yearGroup(f, "SEKI24", "SEKI", 2024, 20, "Stadtteilschule")
        .oralDays({"03.06.2024"})
        .rooms("m", {"301"});
    rows("SEKI24", {"Dahl", "Dora"}, "10a");
    // The oral days as typed, out of date order; PrL25 has no row of days at all.
    p.exec("UPDATE Zeiten SET mTage = '12.05.2025;11.05.2025' WHERE Jahrgang = 'Abi25'");
    p.exec("DELETE FROM Zeiten WHERE Jahrgang = 'PrL25'");
}

}  // namespace fixture
