// Speed of the exam-room supervision board, offscreen: opening the board and a change of the
// shown day, with 120 teachers, 10,000 teacher blocks and two written days whose twelve rooms
// hold six supervisions each, against the bare SQL of the same work, measured in the same
// run. Prints medians.

#include "BenchTiming.h"
#include "shell/globalsModule.h"
#include "supervision/ui/schrPrfAufs.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <random>
#include <vector>

using bench::bareExec;
using bench::bareSelect;
using bench::median;
using bench::millis;
using bench::report;
using globalsModule::g;

namespace {

const QStringList kTimes{"08.00", "09.00", "10.00", "11.00", "12.00", "13.00"};

QStringList codes(const char* prefix, int n) {
    QStringList out;
    for (int k = 1; k <= n; ++k)
        out << QStringLiteral("%1%2").arg(prefix).arg(k, 3, 10, QChar('0'));
    return out;
}

QStringList days() {
    QStringList out;
    for (int d = 4; d <= 13; ++d) out << QStringLiteral("%1.05.2026").arg(d, 2, 10, QChar('0'));
    return out;
}

// 120 teachers; five year groups with ten written days; in the current one twelve rooms and
// six times, the first two days filled (72 supervisions and a management code per room, one
// course per room at 08.00); 10,000 blocks in all, the others at times off the list.
void school(ExamFixture& f) {
    const QStringList teachers = codes("T", 120), rooms = codes("W", 12), dayList = days();
    ExamFixture::Batch batch(f);
    for (const QString& t : teachers) f.teacher(t);
    std::mt19937 random(7);
    const QStringList kinds{"S", "P", "v", "am", "as", "ap"};
    const QStringList offTimes{"07.30", "08.30", "09.30", "14.00", "15.00"};
    int blocks = 0;
    for (int y = 1; y <= 5; ++y) {
        f.yearGroup(QStringLiteral("Abi2%1").arg(y))
            .writtenDays(dayList)
            .supervisionTimes(kTimes)
            .rooms("s", rooms);
        if (y < 5)
            for (int n = 0; n < 2000; ++n, ++blocks)
                f.block(teachers[int(random() % 120)], dayList[int(random() % 10)],
                        offTimes[int(random() % 5)], kinds[int(random() % 6)], "X");
    }
    for (int d = 0; d < 2; ++d)
        for (int r = 0; r < 12; ++r) {
            for (int t = 0; t < 6; ++t, ++blocks)
                f.block(teachers[(r * 6 + t + d * 30) % 120], dayList[d], kTimes[t], "ap",
                        rooms[r]);
            f.insert("SLtng", {{"SLNummer", d * 12 + r + 1},
                               {"Jahrgang", "Abi25"},
                               {"Tag", dayList[d]},
                               {"Raum", rooms[r]},
                               {"SL", "SL" + QString::number(r)}});
            f.course("Ma", teachers[(r * 6 + d * 30) % 120],
                     {{"Tag", dayList[d]}, {"Raum", rooms[r]}, {"Zeit", "08.00"}});
        }
    for (; blocks < 10000; ++blocks)
        f.block(teachers[int(random() % 120)], dayList[int(random() % 10)],
                offTimes[int(random() % 5)], kinds[int(random() % 6)], "X");
}

// What the opening reads: the teachers with their counts, the rooms, and the first day.
void bareLoad(const QString& day) {
    bareSelect("SELECT LehrerName, LehrerKuerzel FROM Lehrer ORDER BY rowid");
    bareSelect(
        "SELECT LehrerKuerzel, COUNT(*) FROM SperrungLehrer WHERE Jahrgang = ? AND Art IN "
        "('as', 'ap') GROUP BY LehrerKuerzel",
        {g.Jhrg});
    bareSelect("SELECT RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = 's'",
               {g.Jhrg});
    bareSelect(
        "SELECT LehrerKuerzel, vonZeit, Raum FROM SperrungLehrer WHERE Jahrgang = ? AND Tag = ? "
        "AND Art = 'ap' ORDER BY rowid",
        {g.Jhrg, day});
    bareSelect("SELECT DISTINCT Raum FROM Kurse WHERE Jahrgang = ? AND Tag = ?", {g.Jhrg, day});
    bareSelect("SELECT Raum, SL FROM SLtng WHERE Jahrgang = ? AND Tag = ? ORDER BY rowid",
               {g.Jhrg, day});
}

// What the save of a shown day writes: the reads of the clash test and the courses, the two
// deletes, the running numbers and the inserts, in one transaction.
void bareSave(const QString& day, const QList<QVariantList>& blocks,
              const QList<QVariantList>& duties) {
    const QString in = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    QVariantList values{g.Jhrg, day};
    for (const QString& room : codes("W", 12)) values << room;
    bareExec("BEGIN IMMEDIATE");
    bareSelect(
        "SELECT LehrerKuerzel, vonZeit, Raum, Art FROM SperrungLehrer WHERE Jahrgang = ? AND Tag "
        "= ?",
        {g.Jhrg, day});
    bareSelect("SELECT Raum, Zeit, LehrerKuerzel FROM Kurse WHERE Jahrgang = ? AND Tag = ?",
               {g.Jhrg, day});
    bareExec(
        "DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Tag = ? AND Art = 'ap' AND Raum IN (" +
            in + ")",
        values);
    bareExec("DELETE FROM SLtng WHERE Jahrgang = ? AND Tag = ? AND Raum IN (" + in + ")", values);
    bareSelect("SELECT max(SperrNummer) FROM SperrungLehrer");
    bareSelect("SELECT max(SLNummer) FROM SLtng");
    db::Query block = g.PruefungDB.prepare(
        "INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Tag, Raum, vonZeit, "
        "Art) VALUES (?, ?, ?, ?, ?, ?, 'ap')");
    db::Query duty = g.PruefungDB.prepare(
        "INSERT INTO SLtng (SLNummer, SL, Jahrgang, Tag, Raum) VALUES (?, ?, ?, ?, ?)");
    for (const QVariantList& row : duties) {
        duty.reset();
        duty.bindAll(row);
        if (!duty.exec()) std::printf("bare insert failed\n");
    }
    for (const QVariantList& row : blocks) {
        block.reset();
        block.bindAll(row);
        if (!block.exec()) std::printf("bare insert failed\n");
    }
    bareExec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    school(fixture);
    fixture.makeCurrent();
    const QStringList dayList = days();
    std::printf("year group %s, teachers %lld, teacher blocks %lld, supervisions on %s: %lld\n\n",
                qPrintable(g.Jhrg), program.count("Lehrer"), program.count("SperrungLehrer"),
                qPrintable(dayList[0]),
                program.count("SperrungLehrer", "Jahrgang = ? AND Tag = ? AND Art = 'ap'",
                              {g.Jhrg, dayList[0]}));
    const int runs = 21;

    // Opening: the board built, opened, shown and painted, then closed with "Ja, weiter".
    {
        std::vector<double> opens, bares;
        for (int i = 0; i < runs; ++i) {
            bares.push_back(millis([&] { bareLoad(dayList[0]); }));
            schrPrfAufs* w = nullptr;
            opens.push_back(millis([&] {
                w = schrPrfAufs::get();
                w->show();
                QCoreApplication::processEvents();
            }));
            if (!w) return 1;
            dialogs.expectDecision("Sind die Aufsichten gesichert?", Choice::Action);
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        report("opening the board", opens, bares);
    }

    // The opening's own data work, without the window: teachers, rows, rooms and first day.
    {
        std::vector<double> opens, bares;
        for (int i = 0; i < runs; ++i) {
            bares.push_back(millis([&] { bareLoad(dayList[0]); }));
            opens.push_back(millis([&] {
                supervision::ExamRoomBoard b;
                bench::must(b.open(g.ZeitenA, {dayList[0]}));
            }));
        }
        report("opening, data work only", opens, bares);
    }

    // A day change between the two filled days: the shown day is saved, the other loaded.
    schrPrfAufs* w = schrPrfAufs::get();
    w->show();
    QCoreApplication::processEvents();
    {
        std::vector<double> changes, bares;
        for (int i = 0; i < runs * 2; ++i) {
            const QString from = w->board().letztdat;
            const QString to = dayList[(i + 1) % 2];
            // Every slot and field of the shown day takes another code, so that the save
            // replaces everything it showed (an unchanged cell is not written again); the next
            // teacher keeps the codes of a time apart.
            for (auto& column : w->board().columns) {
                column.management = column.management.endsWith('x') ? column.management.chopped(1)
                                                                    : column.management + 'x';
                for (auto& slot : column.slotRows)
                    slot.code = slot.shown = QStringLiteral("T%1").arg(
                        slot.shown.mid(1).toInt() % 120 + 1, 3, 10, QChar('0'));
            }
            // The rows the save of the shown day writes, as bare inserts.
            QList<QVariantList> blocks, duties;
            qint64 number = program.count("SperrungLehrer") + 100000;
            for (const auto& column : w->board().columns) {
                duties << QVariantList{number, column.management, g.Jhrg, from, column.room};
                for (const auto& slot : column.slotRows)
                    blocks << QVariantList{++number, slot.shown,  g.Jhrg,
                                           from,     column.room, slot.time};
            }
            changes.push_back(millis([&] {
                w->PopupMenu1()->setCurrentIndex(w->PopupMenu1()->findText(to));
                QCoreApplication::processEvents();
            }));
            if (w->board().letztdat != to) std::printf("day change failed\n");
            bares.push_back(millis([&] {
                bareSave(from, blocks, duties);
                bareLoad(to);
            }));
        }
        report("changing the shown day", changes, bares);
        std::vector<double> unchanged;
        for (int i = 0; i < runs; ++i)
            unchanged.push_back(millis([&] {
                w->PopupMenu1()->setCurrentIndex(
                    w->PopupMenu1()->findText(dayList[(i + 1 + runs * 2) % 2]));
                QCoreApplication::processEvents();
            }));
        std::printf("changing the shown day, nothing edited %8.3f ms (writes nothing)\n",
                    median(unchanged));
    }
    std::printf("\nsupervisions on %s after the runs: %lld\n", qPrintable(dayList[0]),
                program.count("SperrungLehrer", "Jahrgang = ? AND Tag = ? AND Art = 'ap'",
                              {g.Jhrg, dayList[0]}));
    dialogs.expectDecision("Sind die Aufsichten gesichert?", Choice::Action);
    w->close();
    return 0;
}
