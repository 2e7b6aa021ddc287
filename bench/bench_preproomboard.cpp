// Speed of the preparation-room supervision board on the large school of the test support (120
// teachers, 10,000 teacher blocks, ten oral days) on its first preparation room, each against the
// bare SQL it needs, measured in the same run: opening the board, and saving six full days
// (6 days x 41 slots). Prints medians.

#include "BenchCompare.h"
#include "shell/YearGroupSettings.h"
#include "shell/globalsModule.h"
#include "supervision/ui/mndlPrfAufs.h"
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
    bench::must(globalsModule::LeseRaeume("v"));
    std::printf("teacher blocks %lld, teachers %lld, oral days %lld, slots per day %lld\n\n",
                program.count("SperrungLehrer"), program.count("Lehrer"),
                qint64(school.days.size()), g.mZeitenAnz + 1);

    compare(
        "opening the board",
        [&] {
            mndlPrfAufs* w = mndlPrfAufs::get();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        [&] {
            bareSelect("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid", {});
            bareSelect(
                "SELECT LehrerKuerzel, SUM(CASE WHEN Art = 'P' THEN 1 ELSE 0 END), "
                "SUM(CASE WHEN Art IN ('am', 'v') THEN 1 ELSE 0 END) FROM SperrungLehrer "
                "WHERE Jahrgang = ? GROUP BY LehrerKuerzel",
                {g.Jhrg});
            bareSelect(
                "SELECT LehrerKuerzel, Tag, vonZeit FROM SperrungLehrer WHERE Jahrgang = ? "
                "AND Jahr = ? AND Art = 'v' AND Raum = ? ORDER BY rowid",
                {g.Jhrg, g.Jahr, g.vRaum.value(0)});
        },
        21);

    // Six full days on days without other blocks, so that every slot is stored: one teacher a
    // day, another one on every save, so that each save replaces every supervision it stored
    // before (an unchanged slot is not written again).
    mndlPrfAufs* w = mndlPrfAufs::get();
    PrepRoomBoard& board = w->board();
    int saves = 0;
    const auto fill = [&] {
        for (int i = 0; i < SlotBoard::kColumns; ++i) {
            SlotBoard::Column& column = board.columns[size_t(i)];
            column.label = QStringLiteral("0%1.06.2030").arg(i + 1);
            for (SlotBoard::Slot& slot : column.rows)
                slot.key = slot.teacher = school.teachers[(saves % 2) * SlotBoard::kColumns + i];
        }
        ++saves;
    };
    fill();
    const qint64 slotCount = SlotBoard::kColumns * board.columns[0].rows.size();
    // The bare SQL replaces the same rows on days of its own, so that neither deletes the
    // other's rows.
    const auto bareDay = [](const QString& day) { return QString(day).replace("2030", "2031"); };
    compare(
        "saving six full days",
        [&] {
            fill();
            bench::must(board.AufsSpeichern());
        },
        [&] {
            db::UnitOfWork unit(g.PruefungDB);
            QVariantList values{g.Jhrg};
            QStringList marks;
            for (const SlotBoard::Column& c : board.columns) {
                values << bareDay(c.label);
                marks << "?";
            }
            db::Query q = unit.select(
                "SELECT LehrerKuerzel, Tag, vonZeit, Art, Raum, Jahr FROM "
                "SperrungLehrer WHERE Jahrgang = ? AND Tag IN (" +
                    marks.join(", ") + ")",
                values);
            while (unit.next(q)) (void)q.text(0);
            qint64 number = unit.nextNumber("SperrungLehrer", "SperrNummer");
            db::Query insert = unit.prepare(
                "INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Jahr, Tag, "
                "vonZeit, Raum, Art) VALUES (?, ?, ?, ?, ?, ?, ?, 'v')");
            for (const SlotBoard::Column& c : board.columns) {
                unit.exec(
                    "DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Jahr = ? AND Tag = ? "
                    "AND Art = 'v' AND Raum = ?",
                    {g.Jhrg, g.Jahr, bareDay(c.label), board.RaumAlt});
                for (const SlotBoard::Slot& slot : c.rows) {
                    insert.reset();
                    insert.bindAll({number++, slot.teacher, g.Jhrg, g.Jahr, bareDay(c.label),
                                    slot.time, board.RaumAlt});
                    if (!insert.exec()) unit.fail();
                }
            }
            bench::must(unit.commit());
        },
        21);
    std::printf("stored per save: %lld of %lld slots; messages %lld\n",
                program.count("SperrungLehrer", "Art = 'v' AND Raum = ? AND Tag LIKE '%.2030'",
                              {board.RaumAlt}),
                slotCount, qint64(dialogs.messages().size()));
    std::vector<double> unchanged;
    for (int i = 0; i < 21; ++i)
        unchanged.push_back(bench::millis([&] { bench::must(board.AufsSpeichern()); }));
    std::printf("saving six full days unchanged %10.3f ms (writes nothing)\n",
                bench::median(unchanged));
    w->close();
    return 0;
}
