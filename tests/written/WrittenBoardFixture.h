#pragma once

// A small written-exam year group for the placement board's tests: two written exam days,
// written-exam rooms with seats, courses and students with their written-exam courses.

#include "shell/globalsModule.h"
#include "support/TestProgram.h"

#include <QStringList>
#include <QVariantMap>

namespace writtentest {

inline const QString kYear = QStringLiteral("Abi2026");
inline const QString kDay = QStringLiteral("04.05.2026");
inline const QString kDay2 = QStringLiteral("06.05.2026");

struct BoardFixture {
    TestProgram program;
    qint64 nextRoom = 1;
    qint64 nextCourse = 1;
    qint64 nextStudent = 1;

    explicit BoardFixture(bool abi = true, bool seki = false) {
        program.openDatabase();
        program.exec(QStringLiteral("PRAGMA synchronous = OFF"));  // speed only
        globalsModule::setYearGroup(kYear, abi, seki, !abi && !seki);
        globalsModule::g.sTage = QStringList{kDay, kDay2};
    }

    // A written-exam room (role 's') with the next room number.
    void room(const QString& code, qint64 seats, const QString& year = kYear) {
        program.insert(QStringLiteral("PruefRaeume"), {{"RaumNummer", nextRoom++},
                                                       {"Jahrgang", year},
                                                       {"RaumKuerzel", "s"},
                                                       {"RaumName", code},
                                                       {"Kapaz", seats}});
    }

    // A course with examinees; its number. extra overrides (Tag, Raum, KursArt, Jahrgang, ...).
    qint64 course(const QString& subject, qint64 examinees, const QVariantMap& extra = {}) {
        const qint64 number = nextCourse++;
        QVariantMap row{{"Jahrgang", kYear},
                        {"KursNummer", number},
                        {"KursArt", "K"},
                        {"FachKuerzel", subject},
                        {"KursNr", "1"},
                        {"LehrerKuerzel", "Mül"},
                        {"KursSchZ", examinees},
                        {"Tag", ""},
                        {"Raum", ""}};
        row.insert(extra);
        program.insert(QStringLiteral("Kurse"), row);
        return number;
    }

    // A student of the year group with written-exam courses 1 to 3 (0 leaves one NULL);
    // extra sets others (KursNummer4, Jahrgang, ...).
    void student(qint64 k1, qint64 k2 = 0, qint64 k3 = 0, const QVariantMap& extra = {}) {
        QVariantMap row{{"Jahrgang", kYear}, {"SchNummer", nextStudent++}, {"Name", "S"}};
        if (k1) row.insert("KursNummer1", k1);
        if (k2) row.insert("KursNummer2", k2);
        if (k3) row.insert("KursNummer3", k3);
        row.insert(extra);
        program.insert(QStringLiteral("Schueler"), row);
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
