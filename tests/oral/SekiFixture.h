#pragma once

// A small lower-secondary year group for the group builder's tests: courses of every filter
// (one without examinees, one of another year group), four students of one "Deu" course whose
// surnames start with "von der ", "von ", "de " and "ten ", a student in two "Deu" courses,
// single and presentation exams, a sequence whose members are never listed.

#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/TestProgram.h"

namespace sekitest {

inline const QString kYear = QStringLiteral("SEKI25");

struct SekiSchool {
    TestProgram program;
    ExamFixture f{program.openDatabase()};

    // Courses, in stored order.
    qint64 mat = 0, deu1 = 0, deuLower = 0, eng = 0, fra = 0, deu3 = 0, bio = 0, older = 0;
    qint64 heide = 0, arnim = 0, vries = 0, brink = 0, ernst = 0, mai = 0;
    qint64 heideDeu = 0, arnimDeu = 0, vriesDeu = 0, brinkDeu = 0, brinkPres = 0, ernstDeu = 0;

    SekiSchool() {
        f.subject("Deu", "Deutsch");
        f.yearGroup("SEKI24", "SEKI");
        older = course("Deu", "O1", "10", 9);
        const qint64 oldStudent = f.student("Alt", "Otto", {{"KursNummer4", older}});
        f.exam(oldStudent, "Deu");

        f.yearGroup(kYear, "SEKI");
        mat = course("Mat", "M1", "09", 2);
        deu1 = course("Deu", "D1", "10", 3);
        deuLower = course("deu", "d2", "09", 1);
        eng = course("Eng", "E1", "10", 5);
        fra = course("Fra", "F1", "09", 0);
        deu3 = course("Deu", "D3", "09", 4);
        bio = course("Bio", "B1", "10", -1);

        heide = student("von der Heide", "Anna", "10a", "MSA", "10", {{"KursNummer4", deu1}});
        arnim = student("von Arnim", "Bernd", "10b", "ESA", "10", {{"KursNummer5", deu1}});
        vries = student("de Vries", "Clara", "10a", "MSA", "09", {{"KursNummer6", deu1}});
        brink = student("ten Brink", "Dora", "10b", "MSA", "10",
                        {{"KursNummer4", deu1}, {"KursNummer5", deu3}});
        ernst = student("Ernst", "Emil", "9a", "ESA", "09", {{"KursNummer4", deu3}});
        mai = student("Mai", "Mia", "9a", "ESA", "09", {{"KursNummer4", mat}});

        heideDeu = f.exam(heide, "Deu").committee("H1", "H2", "H3").number;
        f.exam(heide, "Mat");
        arnimDeu = f.exam(arnim, "Deu").committee("A1", "A2", "A3").number;
        f.sequence({f.exam(arnim, "Deu"), f.exam(ernst, "Deu")});
        vriesDeu = f.exam(vries, "Deu").committee("V1", "V2", "V3").number;
        brinkDeu = f.exam(brink, "Deu").committee("B1", "B2", "B3").number;
        brinkPres = f.presentation(brink, "Deu").number;
        ernstDeu = f.exam(ernst, "Deu").committee("E1", "E2", "E3").number;
        f.exam(mai, "Mat");
        f.makeCurrent();
    }

    qint64 course(const QString& subject, const QString& name, const QString& grade,
                  qint64 examinees) {
        return f.course(subject, "L" + name,
                        {{"KursNr", name}, {"Stufe", grade}, {"KursSchZ", examinees}});
    }

    qint64 student(const QString& name, const QString& firstName, const QString& klasse,
                   const QString& target, const QString& grade, QVariantMap courses) {
        courses.insert({{"Klasse", klasse}, {"Abschl", target}, {"Stufe", grade}});
        return f.student(name, firstName, courses);
    }
};

}  // namespace sekitest
