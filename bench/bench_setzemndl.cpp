// Speed of the oral placement board window on the large school of the test support (times the
// first argument), offscreen:
// opening the board, a change of the shown day and one drop from the exam list, each against
// the bare SQL it needs, measured in the same run. Prints medians.

#include "BenchTiming.h"
#include "oral/ui/SetzeMndl.h"
#include "scheduling/DatumZeit.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdio>
#include <vector>

using bench::bareExec;
using bench::bareSelect;
using bench::median;
using bench::millis;
using bench::report;
using globalsModule::g;
using oral::PlacementBoard;

namespace {

// The list has no trailing comma, because one select adds ", Raum, Zeit" straight behind it and
// the other goes on with " FROM". Both the reading of a day and the reading of a single dropped
// exam take their columns from here.
const QString kRecordColumns = QStringLiteral(
    "PruefNummer, Fach, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
    "PruefNrSch5, PruefArt, PLaenge, BLaenge");

// The exam-duty rebuild as bare SQL in one transaction.
void bareRebuild(const QList<QVariantList>& rows) {
    // One transaction around all the statements means one commit to pay for instead of one for
    // each of them. SQLite refuses a BEGIN inside an open transaction, so a caller has to commit
    // its own work before it calls this.
    bareExec("BEGIN IMMEDIATE");
    bench::bareRebuildStatements(rows);
    bareExec("COMMIT");
}

// What drawing a day and filling the exam list read.
void bareDayAndList(const QString& day) {
    // The two question marks are bound in order, the year first and then the day. Ordering by
    // rowid gives the rows a fixed order from run to run.
    bareSelect("SELECT " + kRecordColumns +
                   ", Raum, Zeit FROM Pruefungen WHERE Jahrgang = ? AND Tag = ? AND GruppNr = 0 "
                   "ORDER BY rowid",
               {g.Jhrg, day});
    // What identifies the drawn exams and the members of the drawn groups.
    bench::bareStudentNames();
    // The numbered parameters ?1 and ?2 let two bound values serve every place where the year and
    // the day occur. UNION drops duplicates, so an exam number named in several of the three
    // columns is looked up once.
    bareSelect(
        "SELECT PruefNummer, SchNummer, Fach, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
        "PruefNrSch5, Jahrgang FROM Pruefungen WHERE Jahrgang = ?1 AND PruefNummer IN (SELECT "
        "PruefNrSch1 FROM Pruefungen WHERE Jahrgang = ?1 AND Tag = ?2 AND PruefArt IN (3, 4) "
        "UNION SELECT PruefNrSch2 FROM Pruefungen WHERE Jahrgang = ?1 AND Tag = ?2 AND PruefArt "
        "IN (3, 4) UNION SELECT PruefNrSch3 FROM Pruefungen WHERE Jahrgang = ?1 AND Tag = ?2 AND "
        "PruefArt IN (3, 4)) ORDER BY rowid",
        {g.Jhrg, day});
    // The year of the student stands in the ON part and not in the WHERE part. An exam without a
    // matching student therefore still gives a row, with null names, instead of dropping out of
    // the result.
    bareSelect(
        "SELECT p.PruefNummer, s.Name, s.Vorname FROM Pruefungen p LEFT JOIN Schueler s ON "
        "s.SchNummer = p.SchNummer AND s.Jahrgang = ?1 WHERE p.Jahrgang = ?1 AND p.Tag = ?2",
        {g.Jhrg, day});
    // From here the exam list is covered: the records and the students of the whole year, whatever
    // day is shown, and then the student numbers that have an exam on the day.
    bareSelect("SELECT * FROM Pruefungen WHERE Jahrgang = ? AND GruppNr = 0", {g.Jhrg});
    bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?", {g.Jhrg});
    bareSelect("SELECT SchNummer FROM Pruefungen WHERE Jahrgang = ? AND Tag = ?", {g.Jhrg, day});
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the QApplication is constructed, so the variable has to
    // be set before that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool(bench::schoolScale(argc, argv));
    std::printf("exam records %lld, teacher blocks %lld, first day %s, busiest day %s\n\n",
                program.count("Pruefungen", "Jahrgang = ?", {school.current}),
                program.count("SperrungLehrer"), qPrintable(g.mTage.value(0)),
                qPrintable(school.busiestDay));
    // The duty rows are fetched once, outside every timing, and the same list feeds each bare
    // rebuild. The bare figures thus hold the statements of the rebuild but not the work of
    // putting the rows together.
    const QList<QVariantList> duties = bench::dutyRows();
    const QString first = g.mTage.value(0);
    const int runs = 21;

    // Opening: the board built, opened and shown, then closed with "Ja, Ende".
    {
        std::vector<double> opens, bares;
        for (int i = 0; i < runs; ++i) {
            // Each run times the bare SQL and then the board, so a slow phase of the machine falls
            // on both sides and hardly shifts the ratio.
            bares.push_back(millis([&] {
                // A column name cannot be bound as a parameter, so it is put into the text, which
                // gives three separate selects.
                for (const char* column : {"Ref", "Korref", "Vors"})
                    bareSelect(
                        QStringLiteral("SELECT DISTINCT %1 FROM Pruefungen WHERE Jahrgang = ?")
                            .arg(column),
                        {g.Jhrg});
                bareSelect(
                    "SELECT LehrerKuerzel, Tag, vonZeit FROM SperrungLehrer WHERE Art IN ('P', "
                    "'S', 'v', 'am') ORDER BY rowid");
                bareSelect(
                    "SELECT RaumName, Kapaz FROM PruefRaeume WHERE Jahrgang = ? AND "
                    "RaumKuerzel = 'm'",
                    {g.Jhrg});
                bareSelect("SELECT DISTINCT Fach FROM Pruefungen WHERE Jahrgang = ?", {g.Jhrg});
                bareSelect(
                    "SELECT PruefArt, PLaenge, BLaenge, PAnzSch FROM Pruefungen WHERE Jahrgang "
                    "= ?",
                    {g.Jhrg});
                bareSelect(
                    "SELECT rowid, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art = 'P' ORDER "
                    "BY rowid");
                // This delete runs outside a transaction and commits by itself. The rebuild that
                // follows opens its own.
                bareExec(
                    "DELETE FROM SperrungLehrer WHERE Art = 'P' AND (Tag IS NULL OR Tag = '' OR "
                    "vonZeit IS NULL OR vonZeit = '')");
                bareRebuild(duties);
                bareSelect(
                    "SELECT PruefNummer, Tag FROM Pruefungen WHERE Jahrgang = ? AND GruppNr = 0 "
                    "AND Fach <> '' ORDER BY rowid",
                    {g.Jhrg});
                bareDayAndList(first);
            }));
            // The pointer lives outside the timed lambda because the window is still needed
            // afterwards for the close, which is not timed.
            SetzeMndl* w = nullptr;
            opens.push_back(millis([&] {
                w = SetzeMndl::get();
                w->show();
                // show() leaves the painting to events. Handling them inside the timed part makes
                // the drawing of the board count as part of opening it.
                QCoreApplication::processEvents();
            }));
            if (!w) return 1;
            // The answer is set up before close(), since the question comes up while that call is
            // running.
            dialogs.expectDecision("Sind die Daten gesichert?", Choice::Cancel);
            w->close();
            // No event loop is running here, so processEvents() would leave objects marked with
            // deleteLater() alive. Delivering the deferred deletions by hand gets rid of them
            // before the next run asks for the board, and outside the timing.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        report("opening the board", opens, bares);
    }

    // A day change between the first day and the busiest one, the rooms of the first page.
    SetzeMndl* w = SetzeMndl::get();
    // This one window serves both the day changes and the drops and is closed only at the end of
    // the program.
    w->show();
    {
        std::vector<double> changes, bares;
        // Even runs go to the busiest day and odd runs back to the first one, so each step is a
        // real change when the board starts on the first day. The 42 runs make 21 changes in each
        // direction, and the last one, i = 41, leaves the first day shown for the drops.
        QStringList days{school.busiestDay, first};
        for (int i = 0; i < runs * 2; ++i) {
            // The day is read before the change, because letztdat names the new day afterwards.
            const QString from = w->board().letztdat;
            const QString to = days[i % 2];
            // The updates the store of the shown page makes.
            QList<QVariantList> updates;
            {
                QStringList labels;
                for (const auto& c : w->board().Raum1) labels << c.label;
                // These rows are collected before any timing. The values go into the list as Tag,
                // Zeit, Raum and rowid, the order of the placeholders in the bare update. They are
                // the values the rows already hold, so the bare update leaves the data as it was.
                db::Query q = g.PruefungDB.select(
                    "SELECT rowid, Tag, Zeit, Raum FROM Pruefungen WHERE Jahrgang = ? AND Tag = ?",
                    {g.Jhrg, from});
                while (q.next())
                    if (labels.contains(q.text(3), Qt::CaseInsensitive))
                        updates << QVariantList{q.text(1), q.text(2), q.text(3), q.integer(0)};
            }
            // The entry is looked up outside the timing. findText() gives -1 for a day that is not
            // in the box.
            const int index = w->PruefTage()->findText(to);
            changes.push_back(millis([&] {
                w->PruefTage()->setCurrentIndex(index);
                QCoreApplication::processEvents();
            }));
            if (w->board().letztdat != to) std::printf("day change failed\n");
            bares.push_back(millis([&] {
                // The store of the page gets a transaction of its own, which must be committed
                // before the rebuild begins the next one.
                bareExec("BEGIN IMMEDIATE");
                bareSelect(
                    "SELECT rowid, PruefNummer, PruefArt, PAnzSch, PruefNrSch1, PruefNrSch2, "
                    "PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag IS NULL, Tag, Raum FROM "
                    "Pruefungen WHERE Jahrgang = ? ORDER BY rowid",
                    {g.Jhrg});
                db::Query update = g.PruefungDB.prepare(
                    "UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ? WHERE rowid = ?");
                for (const QVariantList& u : updates) {
                    // SQLite takes new values for a statement that has been stepped only after a
                    // reset. This is what lets one prepared update serve all the rows.
                    update.reset();
                    update.bindAll(u);
                    if (!update.exec()) std::printf("bare update failed\n");
                }
                bareExec("COMMIT");
                bareRebuild(duties);
                bareDayAndList(to);
            }));
        }
        report("changing the shown day", changes, bares);
    }

    // One drop from the exam list onto a free row of a column, taken back after each run.
    {
        // The check after each drop reads through this reference, so it relies on board() handing
        // out the live board and not a copy.
        const PlacementBoard& b = w->board();
        int row = -1;
        for (int r = 0; r < b.Pruefung.rows.size() && row < 0; ++r)
            if (b.Pruefung.rows[r].placeable()) row = r;
        const qint64 exam = b.Pruefung.rows[row].number();
        int column = -1, start = -1;
        // The fourth column adds the two lengths, and this sum is the duration that the room check
        // and the time check below are both asked about.
        db::Query q = g.PruefungDB.select(
            "SELECT Ref, Korref, Vors, PLaenge + BLaenge FROM Pruefungen WHERE PruefNummer = ?",
            {exam});
        bench::must(q.next());
        for (int c = 0; c < 7 && column < 0; ++c)
            for (int s = 0; s <= g.mZeitenAnz && column < 0; ++s)
                if (b.PruefeRaum(c, s, q.integer(3)) == oral::Refusal::None &&
                    b.PruefeZeit(q.text(0), q.text(1), q.text(2), s, q.integer(3)) ==
                        oral::Refusal::None) {
                    // Setting the column ends both loops. The search goes through the columns from
                    // the left and through the times of each from the top, so it takes the
                    // earliest suitable start in the leftmost column that has one.
                    column = c;
                    start = s;
                }
        std::printf("drop of exam %lld onto %s at %s\n", exam,
                    qPrintable(b.Raum1[size_t(column)].label), qPrintable(g.mZeiten[start]));
        QTableWidget* target = w->Raum1(column);
        // The point lies near the middle of the target row, counting 13 pixels to a row and the
        // scroll bar in whole rows. With start 10 and 4 rows scrolled away it is 143 - 6 - 52 = 85
        // pixels below the header, inside visible row 6, which covers 78 to 90.
        const QPoint at(40, target->horizontalHeader()->height() + (start + 1) * 13 - 6 -
                                target->verticalScrollBar()->value() * 13);
        std::vector<double> drops, bares;
        for (int i = 0; i < 201; ++i) {
            // The texts of the drag come from the selected row, so the row is selected anew in
            // each run, outside the timing.
            w->Pruefung()->selectRow(row);
            const QStringList texts = w->Pruefung_DragRow();
            bares.push_back(millis([&] {
                bareSelect("SELECT " + kRecordColumns +
                               " FROM Pruefungen WHERE PruefNummer = ? ORDER BY rowid LIMIT 1",
                           {exam});
                bareSelect("SELECT RaumB FROM PruefRaeume WHERE RaumName = ? LIMIT 1",
                           {b.Raum1[size_t(column)].label});
                bench::bareStudentNames();
            }));
            // Only the drop call is timed. Events it posts, such as repaints, are not handled
            // within the measurement.
            drops.push_back(millis([&] { w->Raum1_DropObject(column, texts, at); }));
            // A refused drop, or another exam dropped because the list row had changed, would time
            // different work, so the program stops with an error instead of reporting it.
            if (b.Raum1[size_t(column)].number(start) != exam) {
                std::printf("drop not placed\n");
                return 1;
            }
            // The exam is dragged from its cell back to the list, untimed, so that the next run
            // finds the same row to drag and the same free place.
            w->Pruefung_DropObject(w->Raum1_DragRow(column, start));
        }
        report("one drop from the list", drops, bares);
    }
    dialogs.expectDecision("Sind die Daten gesichert?", Choice::Cancel);
    w->close();
    return 0;
}
