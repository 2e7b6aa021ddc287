#pragma once

// A small exam database with one year group of each kind: 'Abi25' (Abi, with exam days,
// rooms of every role and supervision times), 'PrL25' (PrL, without a Zeiten row) and
// 'SEKI24' (SEKI). Every year group has students, exam records and a row in each table a
// deletion touches or must leave alone.

#include "support/TestProgram.h"

#include <QStringList>

namespace fixture {

inline const QStringList kTables = {"Zeiten",     "Schueler",       "Kurse",     "Jahrgaenge",
                                    "Pruefungen", "SperrungLehrer", "Ausschuss", "PruefRaeume",
                                    "SLtng",      "DatenSchrftl"};

inline void yearGroup(TestProgram& p, qint64 number, const QString& name, const QString& kind,
                      qint64 year, qint64 raster, const QString& school) {
    p.insert("Jahrgaenge", {{"JahrgNummer", number},
                            {"Jahrgang", name},
                            {"JhrgArt", kind},
                            {"Jahr", year},
                            {"Raster", raster},
                            {"mBeginn", "08.00"},
                            {"mEnde", "12.00"},
                            {"mLaenge", 30},
                            {"Schule", school},
                            {"SchuleKurz", school.left(3)},
                            {"Schulform", kind == "SEKI" ? "StS" : ""},
                            {"Faecher", "De, Ma"}});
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
    p.openDatabase();
    yearGroup(p, 1, "Abi25", "Abi", 2025, 15, "Gymnasium Nord");
    yearGroup(p, 2, "PrL25", "PrL", 2026, 10, "Gymnasium Süd");
    yearGroup(p, 3, "SEKI24", "SEKI", 2024, 20, "Stadtteilschule");
    p.insert("Zeiten", {{"Jahrgang", "Abi25"},
                        {"mTage", "12.05.2025;11.05.2025"},
                        {"sTage", "01.04.2025"},
                        {"AufsZeiten", "10.00;08.00"}});
    p.insert("Zeiten",
             {{"Jahrgang", "SEKI24"}, {"mTage", "03.06.2024"}, {"sTage", ""}, {"AufsZeiten", ""}});
    int room = 1;
    for (const auto& [jhrg, role, name] :
         QList<std::tuple<QString, QString, QString>>{{"Abi25", "m", "101"},
                                                      {"Abi25", "s", "Aula"},
                                                      {"Abi25", "v", "V1"},
                                                      {"Abi25", "as", "Flur"},
                                                      {"Abi25", "am", "Hof"},
                                                      {"PrL25", "m", "201"},
                                                      {"SEKI24", "m", "301"}})
        p.insert("PruefRaeume", {{"RaumNummer", room++},
                                 {"Jahrgang", jhrg},
                                 {"RaumKuerzel", role},
                                 {"RaumName", name}});
    student(p, "Abi25", 1, "Alt", "Anna", "Ko");
    student(p, "Abi25", 2, "Berg", "Ben", "Ko");
    student(p, "PrL25", 3, "Cramer", "Carla", "Mü");
    student(p, "SEKI24", 4, "Dahl", "Dora", "10a");
    exam(p, "Abi25", 1, 1);
    exam(p, "Abi25", 2, 2);
    exam(p, "PrL25", 3, 3);
    exam(p, "SEKI24", 4, 4);
    int n = 1;
    for (const QString jhrg : {"Abi25", "PrL25", "SEKI24"}) {
        p.insert("Kurse", {{"Jahrgang", jhrg}, {"KursNummer", n}, {"LehrerKuerzel", "Ko"}});
        // One block with an empty teacher code: a manager's choice deletes nothing.
        p.insert("SperrungLehrer", {{"SperrNummer", n}, {"LehrerKuerzel", ""}, {"Jahrgang", jhrg}});
        p.insert("Ausschuss", {{"AusschNummer", n}, {"Jahrgang", jhrg}});
        p.insert("SLtng", {{"SLNummer", n}, {"Jahrgang", jhrg}});
        p.insert("DatenSchrftl", {{"Jahrgang", jhrg}, {"Fach", "De"}});
        ++n;
    }
}

}  // namespace fixture
