// Speed of the area supervision board on the large school of the test support (120 teachers,
// 10,000 teacher blocks) with six oral supervision areas, each against the bare SQL it needs,
// measured in the same run: opening the board, and saving a full day (6 areas x 41 slots).
// Prints medians.

#include "BenchCompare.h"
#include "shell/globalsModule.h"
#include "supervision/ui/Aufsichten.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <cstdio>
#include <functional>
#include <vector>

using globalsModule::g;

using bench::bareSelect;
using bench::compare;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    for (int i = 1; i <= 6; ++i)
        program.insert("PruefRaeume", {{"RaumNummer", 9000 + i},
                                       {"Jahrgang", g.Jhrg},
                                       {"RaumKuerzel", "am"},
                                       {"RaumName", QStringLiteral("Bereich%1").arg(i)}});
    std::printf("teacher blocks %lld, teachers %lld, oral days %lld, slots per day %lld\n\n",
                program.count("SperrungLehrer"), program.count("Lehrer"),
                qint64(school.days.size()), g.mZeitenAnz + 1);
    g.mndl = true;

    const auto close = [&](Aufsichten* w) {
        dialogs.expectDecision("Sind die Aufsichten gesichert?", Choice::Action);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    compare(
        "opening the board", [&] { close(Aufsichten::get()); },
        [&] {
            bareSelect("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid", {});
            bareSelect(
                "SELECT LehrerKuerzel, COUNT(*) FROM SperrungLehrer WHERE Jahrgang = ? "
                "AND Art IN ('v', 'am', 'P') GROUP BY LehrerKuerzel",
                {g.Jhrg});
            bareSelect("SELECT RaumName FROM PruefRaeume WHERE Jahrgang = ? AND RaumKuerzel = ?",
                       {g.Jhrg, "am"});
            bareSelect(
                "SELECT LehrerKuerzel, Raum, vonZeit FROM SperrungLehrer WHERE "
                "Jahrgang = ? AND Tag = ? AND Art = ? ORDER BY rowid",
                {g.Jhrg, school.days.first(), "am"});
        },
        21);

    // A full day on a day without other blocks, so that every slot is stored: six different
    // teachers at each time, another six on every save, so that each save replaces every
    // supervision it stored before (an unchanged slot is not written again).
    Aufsichten* w = Aufsichten::get();
    AreaBoard& board = w->board();
    const QString day = QStringLiteral("01.06.2030");
    // The bare SQL replaces the same rows on a day of its own, so that neither deletes the
    // other's rows.
    const QString bareDay = QStringLiteral("02.06.2030");
    board.letztdat = day;
    int saves = 0;
    const auto fill = [&] {
        for (int i = 0; i < AreaBoard::kColumns; ++i)
            for (AreaBoard::Slot& slot : board.columns[size_t(i)].rows)
                slot.key = slot.teacher = school.teachers[(saves % 2) * AreaBoard::kColumns + i];
        ++saves;
    };
    const qint64 slotCount = AreaBoard::kColumns * board.columns[0].rows.size();
    compare(
        "saving a full day",
        [&] {
            fill();
            bench::must(board.DatenSpeichern());
        },
        [&] {
            db::UnitOfWork unit(g.PruefungDB);
            QVariantList values{g.Jhrg, bareDay, "am"};
            for (const AreaBoard::Column& c : board.columns) values << c.label;
            unit.exec(
                "DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Tag = ? AND Art = ? "
                "AND Raum IN (?, ?, ?, ?, ?, ?)",
                values);
            db::Query q = unit.select(
                "SELECT LehrerKuerzel, vonZeit FROM SperrungLehrer WHERE Jahrgang = ? AND Tag = ?",
                {g.Jhrg, bareDay});
            while (unit.next(q)) (void)q.text(0);
            qint64 number = unit.nextNumber("SperrungLehrer", "SperrNummer");
            db::Query insert = unit.prepare(
                "INSERT INTO SperrungLehrer (SperrNummer, Jahrgang, LehrerKuerzel, Tag, Raum, "
                "vonZeit, Art) VALUES (?, ?, ?, ?, ?, ?, ?)");
            for (const AreaBoard::Column& c : board.columns)
                for (const AreaBoard::Slot& slot : c.rows) {
                    insert.reset();
                    insert.bindAll(
                        {number++, g.Jhrg, slot.teacher, bareDay, c.label, slot.time, "am"});
                    if (!insert.exec()) unit.fail();
                }
            bench::must(unit.commit());
        },
        21);
    std::printf("stored per save: %lld of %lld slots; messages %lld\n",
                program.count("SperrungLehrer", "Tag = ?", {day}), slotCount,
                qint64(dialogs.messages().size()));
    std::vector<double> unchanged;
    for (int i = 0; i < 21; ++i)
        unchanged.push_back(bench::millis([&] { bench::must(board.DatenSpeichern()); }));
    std::printf("saving the full day unchanged %10.3f ms (writes nothing)\n",
                bench::median(unchanged));
    close(w);
    return 0;
}
