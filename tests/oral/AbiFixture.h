#pragma once

// A small Abitur year group for the sequence and group builder's tests. Courses: Deu G1
// (Mül, examines his students), Deu G2 (Sch, examines nobody in Deu here, only in another
// year group and in Mat), Mat L1 (Kra, examines in Mat), Deu G3 and G4 without students,
// Deu G5 (the fifth), deu g6 (lower-case code, Mül). Students of Deu G1: Alt (a single and
// a presentation exam, and a Mat exam), Berg (also in G2), Fink and Groß (a group exam and
// an exam sequence together, headers "Gruppe" and "Folge"), Dorn (in course slot 5 only); Cramer in
// G2, Ernst in G5; a student of another year group in G1.

#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/TestProgram.h"

#include <QHash>

namespace abitest {

inline const QString kYear = QStringLiteral("Abi25");

struct AbiSchool {
    TestProgram program;
    ExamFixture f{program.openDatabase()};

    QHash<QString, qint64> course;  // by label, e.g. "DeuG1"
    QHash<QString, qint64> exam;    // by tag, e.g. "Alt De", "Alt Pr", "Fink Gr", "Fink Fo"
    qint64 alt = 0, berg = 0, cramer = 0, dorn = 0, ernst = 0, fink = 0, gross = 0;

    explicit AbiSchool(const QString& kind = QStringLiteral("Abi")) {
        f.yearGroup("Abi24", kind);
        const qint64 oldCourse = f.course("Deu", "Old", {{"KursNr", "G1"}});
        const qint64 old = f.student("Alt", "Otto", {{"KursNummer1", oldCourse}});
        f.exam(old, "Deu").committee("Sch");

        // 2 grid units per examinee; deliberation 1, 3 and 4 units after 1, 2 and 3.
        f.yearGroup(kYear, kind).lengths(30, {15, 45, 60, 60, 60}, 15);
        add("Deu", "G1", "Mül");
        add("Deu", "G2", "Sch");
        add("Mat", "L1", "Kra");
        add("Deu", "G3", "Hup");
        add("Deu", "G4", "Hup");
        add("Deu", "G5", "Lan");
        add("deu", "g6", "Mül");
        const qint64 g1 = course["DeuG1"], g2 = course["DeuG2"];
        // Another year group's student in a course of this one is never listed.
        f.insert("Schueler", {{"Jahrgang", "Abi24"},
                              {"SchNummer", 900},
                              {"Name", "Zorn"},
                              {"Vorname", "Zora"},
                              {"KursNummer1", g1}});
        f.insert("Pruefungen", {{"Jahrgang", "Abi24"},
                                {"PruefNummer", 900},
                                {"SchNummer", 900},
                                {"Fach", "Deu"},
                                {"PruefArt", 1},
                                {"Ref", "Mül"}});

        alt = f.student("Alt", "Anna", {{"KursNummer1", g1}});
        berg = f.student("Berg", "Ben", {{"KursNummer2", g1}, {"KursNummer3", g2}});
        cramer = f.student("Cramer", "Cara", {{"KursNummer4", g2}});
        dorn = f.student("Dorn", "Dirk", {{"KursNummer5", g1}});
        ernst = f.student("Ernst", "Emil", {{"KursNummer1", course["DeuG5"]}});
        gross = f.student("Groß", "Gus", {{"KursNummer1", g1}});
        fink = f.student("Fink", "Fay", {{"KursNummer4", g1}});

        exam["Alt De"] = f.exam(alt, "Deu").committee("Mül", "Sch", "Hup").number;
        f.exam(alt, "Mat").committee("Kra");
        exam["Alt Pr"] = f.presentation(alt, "Deu").committee("Mül").number;
        exam["Berg De"] = f.exam(berg, "Deu").committee("Mül").number;
        exam["Cramer De"] = f.exam(cramer, "Deu").committee("Mül").number;
        exam["Dorn De"] = f.exam(dorn, "Deu").committee("Mül").number;
        exam["Ernst De"] = f.exam(ernst, "Deu").committee("Mül").number;
        f.exam(berg, "Mat").committee("Sch");
        const auto group = f.group({f.exam(gross, "Deu").committee("Mül"), f.exam(fink, "Deu")});
        exam["Gruppe"] = group.number;
        exam["Groß Gr"] = group.members[0];
        exam["Fink Gr"] = group.members[1];
        const auto sequence = f.sequence({f.exam(fink, "Deu"), f.exam(gross, "Deu")});
        exam["Folge"] = sequence.number;
        exam["Fink Fo"] = sequence.members[0];
        exam["Groß Fo"] = sequence.members[1];
        f.makeCurrent();
    }

    void add(const QString& subject, const QString& nr, const QString& teacher) {
        course[subject + nr] = f.course(subject, teacher, {{"KursNr", nr}});
    }
};

}  // namespace abitest
