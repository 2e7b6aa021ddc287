// Speed of the teacher-block window and the deployment view on the large school of the test
// support (120 teachers, 10,000 teacher blocks, ten oral days), each against the bare SQL it
// needs, measured in the same run: a teacher choice, "Tag" and "sperren" on a 41-slot day, and
// the preview of the deployment grid of all teachers. Prints medians.

#include "BenchTiming.h"
#include "shell/Drucken.h"
#include "shell/globalsModule.h"
#include "shell/ui/PrintDispatch.h"
#include "supervision/ui/LehrerSperren.h"
#include "supervision/ui/mndlEinsatz.h"
#include "support/ExamFixture.h"
#include "support/PrintSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::median;
using bench::millis;
using globalsModule::g;

namespace {

// Runs both alternately and prints their medians and ratio.
void compare(const char* what, const std::function<void()>& window,
             const std::function<void()>& bare, int runs) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        // The two take turns, so a slow phase of the machine falls on both. The bare version goes
        // first in each round, and the window then works on the data it left.
        b.push_back(millis(bare));
        a.push_back(millis(window));
    }
    // The ratio is window over bare: medians of 12 ms and 4 ms print 3.00.
    std::printf("%-40s %9.3f ms   bare %8.3f ms   ratio %.2f\n", what, median(a), median(b),
                median(a) / median(b));
}

// The teacher of the current year group with the most blocks.
QString busiestTeacher() {
    // Only blocks of the current year group count. Of teachers with equally many, the query
    // returns just one, with no rule for which.
    db::Query q = g.PruefungDB.select(
        "SELECT LehrerKuerzel, COUNT(*) AS n FROM SperrungLehrer WHERE Jahrgang = ? "
        "GROUP BY LehrerKuerzel ORDER BY n DESC LIMIT 1",
        {g.Jhrg});
    // Without a block in the year group there is no row, and the result is an empty string.
    return q.next() ? q.text(0) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this has to come before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool();
    // Counts stored blocks, so the large school has to be filled in first.
    const QString teacher = busiestTeacher();
    std::printf(
        "teacher blocks %lld, oral days %lld, %s with %lld blocks in %s\n\n",
        program.count("SperrungLehrer"), qint64(school.days.size()), qPrintable(teacher),
        program.count("SperrungLehrer", "Jahrgang = ? AND LehrerKuerzel = ?", {g.Jhrg, teacher}),
        qPrintable(g.Jhrg));

    g.mndl = true;
    LehrerSperren* blocks = LehrerSperren::get();
    QTreeWidget* teachers = blocks->LehrerList();
    int row = 0;
    while (teachers->topLevelItem(row)->text(1) != teacher) ++row;
    // A second row, different from the teacher's: row 7 gives 0, row 0 gives 1.
    int other = row == 0 ? 1 : 0;
    compare(
        "choosing a teacher",
        [&] {
            // The swap after each choice makes the runs alternate between two rows, for example 0,
            // 7, 0, 7. Choosing the same row again would not change the current item.
            teachers->setCurrentItem(teachers->topLevelItem(other));
            std::swap(row, other);
        },
        [&] {
            // CASE without ELSE yields NULL, which COUNT skips, so one pass over the year group's
            // exams gives all three counts.
            bareSelect(
                "SELECT COUNT(CASE WHEN Ref = ? THEN 1 END), COUNT(CASE WHEN Korref = ? THEN 1 "
                "END), COUNT(CASE WHEN Vors = ? THEN 1 END) FROM Pruefungen WHERE Jahrgang = ?",
                {teacher, teacher, teacher, g.Jhrg});
            bareSelect(
                "SELECT Tag, vonZeit, Art FROM SperrungLehrer WHERE Jahrgang = ? AND "
                "LehrerKuerzel = ?",
                {g.Jhrg, teacher});
        },
        41);

    // "Tag" and "sperren" on the first day for the busiest teacher.
    teachers->setCurrentItem(teachers->topLevelItem(row));
    const QString day = school.days.first();
    compare(
        "\"Tag\" and \"sperren\" on a 41-slot day",
        [&] {
            // A click toggles the box. Unticking it first makes every run's click tick it.
            blocks->SpTag(0)->setChecked(false);
            blocks->SpTag(0)->click();
            blocks->sperren(0)->click();
        },
        [&] {
            db::UnitOfWork unit(g.PruefungDB);
            // Removes only blocks of kind 'S', so those of other kinds stay and are found by the
            // next read.
            unit.exec(
                "DELETE FROM SperrungLehrer WHERE Tag = ? AND LehrerKuerzel = ? AND Art = 'S'",
                {day, teacher});
            db::Query q = unit.select(
                "SELECT vonZeit FROM SperrungLehrer WHERE LehrerKuerzel = ? AND Tag = ?",
                {teacher, day});
            QStringList taken;
            while (unit.next(q)) taken << q.text(0);
            // Asked for once and then counted up per inserted row, so skipped slots use up no
            // number.
            qint64 number = unit.nextNumber("SperrungLehrer", "SperrNummer");
            db::Query insert = g.PruefungDB.prepare(
                "INSERT INTO SperrungLehrer (SperrNummer, Jahrgang, LehrerKuerzel, Tag, vonZeit, "
                "Raum, Art) VALUES (?, ?, ?, ?, ?, '', 'S')");
            // mZeitenAnz is the last index, not the count: 40 means slots 0 to 40, 41 in all.
            for (int j = 0; j <= g.mZeitenAnz; ++j) {
                if (taken.contains(g.mZeiten[j])) continue;
                // SQLite takes new values only on a statement that has been reset after its last
                // run.
                insert.reset();
                insert.bindAll({number++, g.Jhrg, teacher, day, g.mZeiten[j]});
                // The insert does not run through the unit, so its failure is reported to the unit
                // by hand.
                if (!insert.exec()) unit.fail();
            }
            bench::must(unit.commit());
        },
        41);
    blocks->close();

    // The preview of the deployment grid of every teacher.
    printOnA4();
    mndlEinsatz* view = mndlEinsatz::get();
    view->LehrerList()->selectAll();
    qint64 pages = 0;
    compare(
        "preview of all teachers",
        [&] {
            // Registered before Druck1 in every run. The callback notes the page count, and the
            // last run's is printed below.
            dialogs.expectPreview([&] { pages = Drucken::print.Seitenzahl; });
            view->Druck1(true);
        },
        [&] {
            QStringList marks;
            QVariantList values;
            // One placeholder per day, in step with the values: three days give "?, ?, ?".
            for (const QString& d : g.mTage) {
                marks << "?";
                values << d;
            }
            bareSelect(
                "SELECT LehrerKuerzel, Tag, vonZeit, Art FROM SperrungLehrer WHERE Tag IN (" +
                    marks.join(", ") + ") ORDER BY vonZeit, rowid",
                values);
        },
        11);
    std::printf("preview pages: %lld\n", pages);
    view->close();
    return 0;
}
