#pragma once

// A small written-exam year group for the placement board's tests, made by ExamFixture: two
// written exam days, written-exam rooms with seats, courses and students with their
// written-exam courses, and another year group whose rows the board leaves alone. The
// helpers give the board's defaults: every course taught by "Mül", neither placed ("") nor
// timed, every student named "S".

#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/TestProgram.h"

#include <QStringList>
#include <QVariantMap>

namespace writtentest {

inline const QString kYear = QStringLiteral("Abi2026");
inline const QString kOtherYear = QStringLiteral("Abi2027");
inline const QString kDay = QStringLiteral("04.05.2026");
inline const QString kDay2 = QStringLiteral("06.05.2026");

struct BoardFixture {
    TestProgram program;
    ExamFixture exams{program.openDatabase()};
    ExamFixture::YearGroup other = exams.yearGroup(kOtherYear);
    ExamFixture::YearGroup year;

    // An Abitur year group by default; seki a lower-secondary one, neither a PrL one.
    explicit BoardFixture(bool abi = true, bool seki = false)
        : year(exams.yearGroup(kYear, abi    ? QStringLiteral("Abi")
                                      : seki ? QStringLiteral("SEKI")
                                             : QStringLiteral("PrL"))) {
        year.writtenDays({kDay, kDay2});
        exams.makeCurrent();
    }

    // A written-exam room (role 's') with the next room number.
    void room(const QString& code, qint64 seats, const QString& yearGroup = kYear) {
        (yearGroup == kYear ? year : other).rooms(QStringLiteral("s"), {code}, seats);
    }

    // A course with examinees; its number. extra overrides (Tag, Raum, KursArt, Jahrgang, ...).
    qint64 course(const QString& subject, qint64 examinees, const QVariantMap& extra = {}) {
        QVariantMap row{{"KursNr", "1"}, {"KursSchZ", examinees}, {"Tag", ""}, {"Raum", ""}};
        row.insert(extra);
        return exams.course(subject, QStringLiteral("Mül"), row);
    }

    // A student of the year group with written-exam courses 1 to 3 (0 leaves one NULL);
    // extra sets others (KursNummer4, Jahrgang, ...).
    void student(qint64 k1, qint64 k2 = 0, qint64 k3 = 0, const QVariantMap& extra = {}) {
        QVariantMap row;
        if (k1) row.insert("KursNummer1", k1);
        if (k2) row.insert("KursNummer2", k2);
        if (k3) row.insert("KursNummer3", k3);
        row.insert(extra);
        exams.student(QStringLiteral("S"), QString(), row);
    }

    // Day and room of a course as stored.
    QString placement(qint64 number) {
        db::Query q = globalsModule::g.PruefungDB.select(
            QStringLiteral("SELECT Tag, Raum FROM Kurse WHERE KursNummer = ? LIMIT 1"), {number});
        return q.next() ? q.text(QStringLiteral("Tag")) + QLatin1Char('|') +
                              q.text(QStringLiteral("Raum"))
                        : QStringLiteral("none");
    }

    // Makes every change of Kurse fail.
    void breakCourseWrites() {
        program.exec(
            QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON Kurse BEGIN "
                           "SELECT RAISE(ABORT, 'kaputt'); END"));
    }
};

}  // namespace writtentest
