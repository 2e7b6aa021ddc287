#pragma once

// The school of the oral document tests: a year group with two oral days, rooms R1 to R9,
// three teachers of a committee and two subjects; the print style of the tests.

#include "OralDocumentPages.h"
#include "printing/OralPlan.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

namespace printtest {

inline const QString kDay = QStringLiteral("12.05.2026");
inline const QString kDay2 = QStringLiteral("13.05.2026");

struct School {
    TestProgram program;
    ScriptedDialogs dialogs;
    ExamFixture f{program.openDatabase()};
    ExamFixture::YearGroup yg;

    explicit School(const QString& kind = QStringLiteral("Abi"))
        : yg(f.yearGroup(QStringLiteral("Jg26"), kind)) {
        yg.year(2026).oralDays({kDay, kDay2}).rooms("m", rooms(9));
        f.subject("Mat", "Mathematik");
        f.subject("Deu", "Deutsch");
        for (const QString t : {"Mül", "Sch", "Kra"})
            f.insert("Lehrer", {{"LehrerKuerzel", t},
                                {"LehrerName", t + QStringLiteral("mann")},
                                {"LehrerAnrede", "Herr"}});
        printType();
    }
    static QStringList rooms(int n) {
        QStringList r;
        for (int i = 1; i <= n; ++i) r << QStringLiteral("R%1").arg(i);
        return r;
    }
    ExamFixture::Exam exam(const QString& surname, const QString& first,
                           const QString& subject = QStringLiteral("Mat")) {
        return f.exam(f.student(surname, first), subject);
    }
    printing::PlanDay day(const QStringList& rooms, const QString& listDay = kDay) {
        const auto exams = printing::readExams();
        const auto names = printing::ExamNames::read();
        if (!exams || !names) return {};
        return printing::buildPlanDay(listDay, rooms, *exams, *names);
    }
};

using oraldoc::draw;
inline printing::ListRows listRows(const QStringList& all, const QStringList& chosen) {
    return oraldoc::rows(all, chosen);
}

// The lowest point any text or line of any page reaches.
inline double lowest(const oraldoc::Pages& pages) {
    double y = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) y = qMax(y, pages.lowest(i));
    return y;
}

// The selection of days and rooms of the school's lists.
inline printing::OralSelection selection(const QStringList& days, const QStringList& rooms) {
    printing::OralSelection s;
    s.ListTage = listRows({kDay, kDay2}, days);
    s.ListRaum = listRows(School::rooms(9), rooms);
    return s;
}

}  // namespace printtest
