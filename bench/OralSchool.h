#pragma once

// A large school for the oral placement benchmarks: five year groups of 150 students; in the
// current one 1,000 exam records (720 single and presentation exams, 40 group exams and 30
// sequences of three with their members), about half of the placeable ones placed without a
// clash on 10 days (15-minute grid, 08.00 to 18.00) in 12 rooms, each room coupled with a
// deliberation room it shares with its neighbour; 120 teachers; 10,000 teacher blocks of all
// kinds.

#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"
#include "support/DayGrid.h"
#include "support/TestProgram.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <array>

namespace oralbench {

inline const QString kYear = QStringLiteral("Abi2026");

inline QString day(int d) {
    return QDate(2026, 5, 4).addDays(d).toString(QStringLiteral("dd.MM.yyyy"));
}
inline QString teacher(int t) {
    return QStringLiteral("L%1").arg(t, 3, 10, QLatin1Char('0'));
}
inline QString room(int r) {
    return QStringLiteral("R%1").arg(r + 1);
}

struct OralSchool {
    TestProgram program;
    QHash<QString, int> examsPerDay;

    // The first day with the most placed exams.
    QString busiestDay() const {
        QString best = day(0);
        for (int d = 1; d < 10; ++d)
            if (examsPerDay.value(day(d)) > examsPerDay.value(best)) best = day(d);
        return best;
    }

    void build() {
        auto& g = globalsModule::g;
        program.openDatabase();
        globalsModule::setYearGroup(kYear, true, false, false);
        setDayGrid(QStringLiteral("08.00"), QStringLiteral("18.00"), 15);
        g.mTage.clear();
        for (int d = 0; d < 10; ++d) g.mTage << day(d);
        g.mTageAnz = 10;
        g.mLaenge = 2;
        g.berat = QList<qint64>{0, 1, 2, 2, 3, 3, 0};
        g.BeratPP = 1;
        g.mRaum.clear();
        for (int r = 0; r < 12; ++r) g.mRaum << room(r);
        g.mRaumAnz = 11;

        db::Database& database = g.PruefungDB;
        database.exec(QStringLiteral("BEGIN"));
        insertStudents(database);
        insertRooms(database);
        insertExams(database);
        database.exec(QStringLiteral("COMMIT"));
        Pruefen::LehrerPruefSperrung();  // the exam-duty blocks of the placed exams
        database.exec(QStringLiteral("BEGIN"));
        insertOtherBlocks(database);
        database.exec(QStringLiteral("COMMIT"));
    }

  private:
    QRandomGenerator random{20260512};

    void insertStudents(db::Database& database) {
        static const QStringList surnames{"Adler", "von Bauer",     "Ärger",  "Cramer",  "Dorn",
                                          "Ernst", "de Vries",      "Öztürk", "Fischer", "Graf",
                                          "Haas",  "von der Heide", "Jung",   "Klein",   "Lang"};
        static const QStringList firstNames{"Anna", "Ben", "Carl", "Dana", "Eva",
                                            "Finn", "Gül", "Hans", "Ida",  "Jan"};
        const QStringList years{kYear, "Abi2025", "Abi2024", "SEK2026", "PrL2026"};
        db::Query insert = database.prepare(QStringLiteral(
            "INSERT INTO Schueler (Jahrgang, SchNummer, Name, Vorname) VALUES (?, ?, ?, ?)"));
        qint64 number = 0;
        for (const QString& year : years)
            for (int s = 0; s < 150; ++s) {
                insert.reset();
                insert.bindAll({year, ++number, surnames[s % surnames.size()],
                                firstNames[(s / surnames.size()) % firstNames.size()]});
                insert.exec();
            }
    }

    // Couplings first, named like the exam rooms, so that each exam room has a deliberation
    // room: rooms 1 and 2 share B1, 3 and 4 share B2, and so on.
    void insertRooms(db::Database& database) {
        for (int r = 0; r < 12; ++r)
            database.exec(QStringLiteral("INSERT INTO PruefRaeume (RaumNummer, Jahrgang, "
                                         "RaumKuerzel, RaumName, RaumP, RaumB) VALUES (?, ?, "
                                         "'k', ?, ?, ?)"),
                          {r + 1, kYear, room(r), room(r), QStringLiteral("B%1").arg(r / 2 + 1)});
        for (int r = 0; r < 12; ++r)
            database.exec(QStringLiteral("INSERT INTO PruefRaeume (RaumNummer, Jahrgang, "
                                         "RaumKuerzel, RaumName) VALUES (?, ?, 'm', ?)"),
                          {r + 13, kYear, room(r)});
    }

    struct Slot {
        QString day, time, room;
        int teachers = 0;  // the first of the room's three teachers
    };

    // The next free place of span rows, going round the days and rooms; rooms that share a
    // deliberation room take turns in the morning and the afternoon, so that no stored exams
    // of a pair overlap.
    std::array<std::array<int, 12>, 10> next_{};
    int turn_ = 0;
    bool place(int span, Slot& slot) {
        for (int tries = 0; tries < 120; ++tries) {
            const int d = turn_ % 10;
            const int r = (turn_ / 10) % 12;
            ++turn_;
            int& row = next_[size_t(d)][size_t(r)];
            const int first = r % 2 == 0 ? 0 : 20;  // the pair's halves of the day
            const int last = r % 2 == 0 ? 19 : 40;
            if (row < first) row = first;
            if (row + span - 1 > last) continue;
            slot = {day(d), globalsModule::g.mZeiten[row], room(r), 3 * r};
            row += span;
            return true;
        }
        return false;
    }

    void insertExams(db::Database& database) {
        static const QStringList subjects{"Deu", "Mat", "Eng", "Bio", "Che", "Phy",
                                          "Ges", "PGW", "Kun", "Mus", "Inf", "Spa"};
        db::Query insert = database.prepare(QStringLiteral(
            "INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, GruppNr, SchNummer, Fach, "
            "PrF, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, PruefNrSch3, Tag, Zeit, Raum, "
            "PLaenge, PAnzSch, BLaenge) VALUES (?, ?, ?, ?, ?, ?, 4, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"));
        qint64 number = 0;
        int placeable = 0;
        const auto add = [&](qint64 n, int kind, qint64 group, qint64 student, const QString& fach,
                             int teachers, const QList<qint64>& members, const Slot& slot, int p,
                             int count, int b) {
            insert.reset();
            insert.bindAll({n, kYear, kind, group, student, fach, teacher(teachers),
                            teacher(teachers + 1), teacher(teachers + 2), members.value(0),
                            members.value(1), members.value(2), slot.day, slot.time, slot.room, p,
                            count, b});
            insert.exec();
        };
        const auto randomTeachers = [&] { return 36 + int(random.bounded(81)); };

        // 720 single and presentation exams.
        for (int i = 0; i < 720; ++i) {
            Slot slot;
            const bool placed = placeable++ % 2 == 0 && place(3, slot);
            if (placed) ++examsPerDay[slot.day];
            add(++number, i % 10 == 9 ? 2 : 1, 0, i % 150 + 1, subjects[i % subjects.size()],
                placed ? slot.teachers : randomTeachers(), {}, placed ? slot : Slot{}, 2, 1, 1);
        }
        // 40 group exams and 30 sequences of three.
        for (int i = 0; i < 70; ++i) {
            const bool sequence = i >= 40;
            const int span = sequence ? 9 : 8;
            Slot slot;
            const bool placed = placeable++ % 2 == 0 && place(span, slot);
            if (placed) ++examsPerDay[slot.day];
            const qint64 header = ++number;
            const QList<qint64> members{header + 1, header + 2, header + 3};
            const int teachers = placed ? slot.teachers : randomTeachers();
            const QString fach = subjects[i % subjects.size()];
            add(header, sequence ? 4 : 3, 0, 0, fach, teachers, members, placed ? slot : Slot{}, 6,
                3, sequence ? 3 : 2);
            for (int k = 0; k < 3; ++k) {
                Slot member = placed ? slot : Slot{};
                if (placed && sequence)
                    member.time = DatumZeit::NrnachZeit(DatumZeit::ZeitnachNr(slot.time) + 3 * k);
                add(++number, sequence ? 4 : 3, header, (3 * i + k) % 150 + 1, fach, teachers, {},
                    member, sequence ? 2 : 6, 1, sequence ? 1 : 2);
            }
        }
    }

    // The rest of the 10,000 blocks: manual blocks and supervisions of the teachers that the
    // placed exams do not use, each teacher, day and slot once, in all five year groups.
    void insertOtherBlocks(db::Database& database) {
        const qint64 stored =
            database.scalar(QStringLiteral("SELECT count(*) FROM SperrungLehrer")).toLongLong();
        static const QStringList kinds{"S", "v", "am", "as", "ap"};
        const QStringList years{kYear, "Abi2025", "Abi2024", "SEK2026", "PrL2026"};
        db::Query insert = database.prepare(QStringLiteral(
            "INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Tag, vonZeit, "
            "Raum, Art) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        qint64 number = stored;
        for (qint64 i = 0; number < 10000; ++i) {
            const int t = 36 + int(i % 84);
            const int d = int((i / 84) % 10);
            const int s = int((i / 840) % 41);
            const QString kind = kinds[size_t(i % kinds.size())];
            insert.reset();
            insert.bindAll({++number, teacher(t), years[size_t(i % years.size())], day(d),
                            globalsModule::g.mZeiten[s], kind == "S" ? QString() : "V1", kind});
            insert.exec();
        }
    }
};

}  // namespace oralbench
