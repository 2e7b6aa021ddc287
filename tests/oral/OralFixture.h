#pragma once

// A small oral year group for the placement engine's tests, made by ExamFixture and made
// current: a 15-minute grid from 08.00 to 18.00 (rows 0 to 40), two exam days, 4 grid units an
// examinee and 2 to 6 units of deliberation after one to five. The board shows the rooms given
// to rooms() (R1 and R2 at first), whatever rooms are stored. The helpers insert students, exam
// records, teacher blocks and rooms with the numbers a test gives (rows as the program never
// numbers them, one by one), and read a room column back.

#include "oral/PlacementBoard.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/TestProgram.h"

#include <QStringList>
#include <QTest>
#include <QVariantMap>

namespace oraltest {

inline const QString kYear = QStringLiteral("Abi2026");
inline const QString kDay = QStringLiteral("12.05.2026");
inline const QString kDay2 = QStringLiteral("13.05.2026");

struct OralFixture {
    TestProgram program;
    ExamFixture exams{program.openDatabase()};

    // An Abitur year group by default; seki a lower-secondary one, neither a PrL one.
    explicit OralFixture(bool abi = true, bool seki = false, qint64 grid = 15) {
        exams
            .yearGroup(kYear, abi    ? QStringLiteral("Abi")
                              : seki ? QStringLiteral("SEKI")
                                     : QStringLiteral("PrL"))
            .oralDays({kDay, kDay2})
            .grid(grid, QStringLiteral("08.00"), QStringLiteral("18.00"))
            .lengths(4 * grid, {2 * grid, 3 * grid, 4 * grid, 5 * grid, 6 * grid}, 0);
        exams.makeCurrent();
        rooms({QStringLiteral("R1"), QStringLiteral("R2")});
    }

    // The oral exam rooms the board shows, in this order.
    void rooms(const QStringList& codes) {
        auto& g = globalsModule::g;
        g.mRaum = codes;
        g.mRaumAnz = codes.size() - 1;
    }

    void student(qint64 number, const QString& surname, const QString& firstName,
                 const QString& year = kYear) {
        exams.insert(
            QStringLiteral("Schueler"),
            {{"SchNummer", number}, {"Jahrgang", year}, {"Name", surname}, {"Vorname", firstName}});
    }

    // A single exam of the year group, not placed, 4 + 2 units long; extra overrides.
    void exam(qint64 number, const QVariantMap& extra = {}) {
        QVariantMap row{{"PruefNummer", number}, {"Jahrgang", kYear}, {"PruefArt", 1},
                        {"GruppNr", 0},          {"SchNummer", 0},    {"PAnzSch", 1},
                        {"Fach", "Bio"},         {"Ref", "Mül"},      {"Korref", "Sch"},
                        {"Vors", "Kle"},         {"PLaenge", 4},      {"BLaenge", 2}};
        for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
        exams.insert(QStringLiteral("Pruefungen"), row);
    }

    // A group exam (kind 3) or sequence (kind 4) header with its member records, whose
    // students are the given student numbers (0 leaves a member number out).
    void group(qint64 header, qint64 kind, const QList<qint64>& students,
               const QVariantMap& extra = {}) {
        QVariantMap row{{"PruefArt", kind}, {"PAnzSch", students.size()}};
        for (qsizetype k = 0; k < students.size(); ++k) {
            const qint64 member = students[k] == 0 ? 0 : header + k + 1;
            row.insert(QStringLiteral("PruefNrSch%1").arg(k + 1), member);
            if (member != 0)
                exam(member, {{"PruefArt", kind}, {"GruppNr", header}, {"SchNummer", students[k]}});
        }
        for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
        exam(header, row);
    }

    void block(const QString& teacher, const QString& day, const QString& time, const QString& kind,
               const QString& year = kYear) {
        exams.insert(QStringLiteral("SperrungLehrer"), {{"LehrerKuerzel", teacher},
                                                        {"Jahrgang", year},
                                                        {"Tag", day},
                                                        {"vonZeit", time},
                                                        {"Art", kind}});
    }

    void room(const QString& role, const QString& name, const QString& deliberation = {},
              const QString& year = kYear) {
        exams.insert(QStringLiteral("PruefRaeume"), {{"Jahrgang", year},
                                                     {"RaumKuerzel", role},
                                                     {"RaumName", name},
                                                     {"RaumB", deliberation}});
    }

    // A board on the first day with its rows, labels and occupancy table.
    oral::PlacementBoard board() {
        oral::PlacementBoard b;
        b.createRows();
        b.relabel();
        if (!b.SperrungEinrichten())
            QTest::qFail("the occupancy table was not read", __FILE__, __LINE__);
        b.letztdat = kDay;
        b.tag1 = 1;
        return b;
    }
};

// Rows from..to of a column, one text each: number|offset|shown text|bold cells.
inline QStringList dump(const oral::RoomColumn& column, int from, int to) {
    QStringList rows;
    for (int r = from; r <= to && r < column.rowCount(); ++r) {
        QString bold;
        for (int c = 0; c < 4; ++c)
            if (column.bold(r, c)) bold += QString::number(c);
        rows << column.text(r, 0) + QLatin1Char('|') + column.text(r, 1) + QLatin1Char('|') +
                    column.text(r, 3) + QLatin1Char('|') + bold;
    }
    return rows;
}

// The rows of a column that hold an exam: "row:number".
inline QStringList occupied(const oral::RoomColumn& column) {
    QStringList rows;
    for (int r = 0; r < column.rowCount(); ++r)
        if (!column.isFree(r)) rows << QStringLiteral("%1:%2").arg(r).arg(column.text(r, 0));
    return rows;
}

}  // namespace oraltest
