// Speed of the oral placement engine on the large school of the test support (times the first
// argument), each against the bare SQL it needs, measured in the same run: the teacher
// occupancy table, drawing the busiest day, one drop from the exam list onto a column with a
// deliberation room, the exam list fills, and the store of the busiest day beside the rebuild
// of the exam-duty blocks. Prints medians.

#include "BenchCompare.h"
#include "oral/ExamList.h"
#include "oral/ExamNames.h"
#include "oral/PlacementBoard.h"
#include "oral/PlacementStore.h"
#include "scheduling/DatumZeit.h"
#include "scheduling/Pruefen.h"
#include "shell/Lookups.h"
#include "shell/TextSort.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::bareSelect;
using bench::compare;
using bench::median;
using bench::millis;
using bench::must;
using globalsModule::g;
using oral::PlacementBoard;
using oral::Refusal;

namespace {

// Both the day's drawing and the single drop build their bare select from this list. It ends
// without a comma, so a caller can go on with ", Raum, Zeit FROM" or straight with " FROM".
const QString kRecordColumns = QStringLiteral(
    "PruefNummer, Fach, Ref, Korref, Vors, PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, "
    "PruefNrSch5, PruefArt, PLaenge, BLaenge");

// A bare select bound to the year group and then to numbers, listed between before and after.
void bareAmong(const QString& before, const QList<qint64>& numbers, const QString& after) {
    // One question mark is made per number, so the numbers 7 and 9 give "?,?" and the bound values
    // are the year group, 7, 9. The year group is bound first, so the text in before must hold
    // exactly one placeholder of its own, ahead of the list.
    QStringList marks;
    QVariantList values{g.Jhrg};
    for (const qint64 n : numbers) {
        marks << "?";
        values << n;
    }
    bareSelect(before + marks.join(',') + after, values);
}

// The member names query of the engine, as bare SQL.
void bareNames(const QList<qint64>& numbers) {
    // The year group is bound in the join condition and not in the WHERE clause, so a record
    // without a matching student still yields a row, with null names.
    bareAmong(
        "SELECT p.PruefNummer AS number, s.rowid AS student, s.Name AS name, s.Vorname "
        "AS first FROM Pruefungen p LEFT JOIN Schueler s ON s.SchNummer = p.SchNummer AND "
        "s.Jahrgang = ? WHERE p.PruefNummer IN (",
        numbers, ") ORDER BY p.rowid, s.rowid");
}

// The members of the day's groups and sequences: what identified each when drawn, as bare SQL.
void bareMemberIdentities(const QList<qint64>& numbers) {
    // Here the bound year group restricts the exam records themselves, unlike in the names query,
    // where it restricts the joined students.
    bareAmong(
        "SELECT PruefNummer, SchNummer, Fach, PruefNrSch1, PruefNrSch2, PruefNrSch3, "
        "PruefNrSch4, PruefNrSch5, Jahrgang FROM Pruefungen WHERE Jahrgang = ? AND "
        "PruefNummer IN (",
        numbers, ") ORDER BY rowid");
}

// Collects the numbers held in the first three member columns of the day's records of kinds 3 and
// 4 that belong to no group themselves. Columns holding 0 are skipped, and a number found twice is
// listed twice.
QList<qint64> groupMembers(const QString& day) {
    QList<qint64> numbers;
    db::Query q = g.PruefungDB.select(
        "SELECT PruefNrSch1, PruefNrSch2, PruefNrSch3 FROM Pruefungen WHERE Jahrgang = ? AND "
        "Tag = ? AND GruppNr = 0 AND PruefArt IN (3, 4)",
        {g.Jhrg, day});
    while (q.next())
        for (int c = 0; c < 3; ++c)
            if (q.integer(c) > 0) numbers << q.integer(c);
    return numbers;
}

// Lists the records whose names the day's drawing needs: the members where a record has them,
// otherwise the record itself.
QList<qint64> dayMembers(const QString& day) {
    QList<qint64> numbers;
    db::Query q = g.PruefungDB.select(
        "SELECT PruefNummer, PruefNrSch1, PruefNrSch2, PruefNrSch3 "
        "FROM Pruefungen WHERE Jahrgang = ? AND Tag = ? AND GruppNr "
        "= 0",
        {g.Jhrg, day});
    while (q.next())
        for (int c = 1; c <= 3; ++c) {
            const qint64 n = q.integer(c);
            // The first column decides for a record without members: record 12 with 0, 0, 0 adds
            // 12 itself, once. Record 20 with 21, 22, 0 adds 21 and 22 but not 20, because an
            // empty second or third column adds nothing.
            if (n > 0 || c == 1) numbers << (n > 0 ? n : q.integer(0));
        }
    return numbers;
}

// The reference routine of the subject fill: one query per student, one name and one day
// query per row, two per member of a header.
void referenceSubjectFill(oral::ExamList& list, const QString& shownDay) {
    // The caller passes the same list on every run, so without the clearing the rows would pile up
    // from run to run.
    list.rows.clear();
    QList<qint64> order;
    QStringList keys;
    db::Query students =
        g.PruefungDB.select("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?", {g.Jhrg});
    while (students.next()) {
        order << students.integer(0);
        // A name that can't be read becomes an empty key and is not left out, so keys and order
        // stay equally long and the same index means the same student in both.
        keys << globalsModule::SchuelerName4(order.last()).value_or(QString());
    }
    // The numbers are handed over together with their names, and order is then read as the sorted
    // sequence of students.
    globalsModule::Sortiere(keys, order);
    const QString day = DatumZeit::dayText(DatumZeit::readDay(shownDay));
    for (const qint64 s : order) {
        // Only records outside any group are listed under their student. Headers have student 0,
        // so the second select further down has to add them.
        db::Query q = g.PruefungDB.select(
            "SELECT * FROM Pruefungen WHERE Jahrgang = ? AND "
            "GruppNr = 0 AND SchNummer = ?",
            {g.Jhrg, s});
        while (q.next()) {
            oral::ExamListRow row;
            row.cells << q.text("PruefNummer") << globalsModule::SchuelerName(s).value_or(QString())
                      << q.text("Fach")
                      << oral::committeeText(q.text("Ref"), q.text("Korref"), q.text("Vors"));
            // A row is marked when its student has at least one record on the shown day. The count
            // has no GruppNr condition, so the student's records inside groups count as well.
            row.bold = g.PruefungDB
                           .scalar(
                               "SELECT count(*) FROM Pruefungen WHERE Jahrgang = ? AND "
                               "SchNummer = ? AND Tag = ?",
                               {g.Jhrg, s, day})
                           .value()
                           .toLongLong() > 0;
            list.rows << row;
        }
    }
    db::Query headers = g.PruefungDB.select(
        "SELECT * FROM Pruefungen WHERE Jahrgang = ? AND GruppNr = 0 AND SchNummer = 0", {g.Jhrg});
    while (headers.next()) {
        oral::ExamListRow row;
        QString names =
            globalsModule::SchuelerNamePruef(headers.integer("PruefNrSch1")).value_or(QString());
        // Both slashes are added whatever the lookups return, so a missing third name leaves a
        // text ending in "/".
        for (int k = 2; k <= 3; ++k)
            names += "/" + globalsModule::SchuelerNamePruef(
                               headers.integer(QStringLiteral("PruefNrSch%1").arg(k)))
                               .value_or(QString());
        row.cells << headers.text("PruefNummer") << names;
        // Only a header without a day has its members looked up. One member with a record on the
        // shown day is enough for the mark, yet the loop goes on through the others, so the number
        // of queries does not depend on the data found.
        if (headers.text("Tag").isEmpty()) {
            db::Query members = g.PruefungDB.select(
                "SELECT SchNummer FROM Pruefungen WHERE Jahrgang = ? AND GruppNr = ?",
                {g.Jhrg, headers.integer("PruefNummer")});
            while (members.next())
                row.bold |= g.PruefungDB
                                .scalar(
                                    "SELECT count(*) FROM Pruefungen WHERE Jahrgang = ? "
                                    "AND SchNummer = ? AND Tag = ?",
                                    {g.Jhrg, members.integer(0), shownDay})
                                .value()
                                .toLongLong() > 0;
        }
        list.rows << row;
    }
}

}  // namespace

// The cases share one board and one database, so their order matters. The board is drawn with the
// busiest day first, the drop then works on copies of it, and the list fills use the board itself.
// The cases that write to the exam table come last, after the day has been drawn anew.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();

    TestProgram program;
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool(bench::schoolScale(argc, argv));
    const QString busiest = school.busiestDay;
    std::printf(
        "exam records %lld, teacher blocks %lld, busiest day %s with %lld placed records\n\n",
        program.count("Pruefungen", "Jahrgang = ?", {school.current}),
        program.count("SperrungLehrer"), qPrintable(busiest),
        program.count("Pruefungen", "Jahrgang = ? AND Tag = ?", {school.current, busiest}));

    // A new board is made in every run, so no run finds the table of an earlier one. Its
    // construction is part of the measured time.
    compare(
        "building the occupancy table",
        [] {
            PlacementBoard b;
            must(b.SperrungEinrichten());
        },
        [] {
            // A column name can't be bound as a parameter, so it is put into the text; the three
            // names are fixed here.
            for (const char* column : {"Ref", "Korref", "Vors"})
                bareSelect(QStringLiteral("SELECT DISTINCT %1 FROM Pruefungen WHERE Jahrgang = ?")
                               .arg(column),
                           {g.Jhrg});
            bareSelect(
                "SELECT LehrerKuerzel, Tag, vonZeit FROM SperrungLehrer WHERE Art IN "
                "('P', 'S', 'v', 'am') ORDER BY rowid",
                {});
        });

    // The last page of rooms: R106 to R110 and the couplings K1 and K2.
    PlacementBoard board;
    // The five rooms and two couplings make up the seven columns that the search for a drop runs
    // through.
    board.raumwahl = 6;
    board.createRows();
    board.relabel();
    must(board.SperrungEinrichten());
    // The shown day is kept twice, as text and as the number TagNr gives for it; both have to name
    // the same day.
    board.letztdat = busiest;
    board.tag1 = board.TagNr(busiest);
    // The member numbers are gathered once, outside the timing. The first bare select of the
    // drawing reads the member columns anyway, so the bare side needs no further query to find
    // them.
    const QList<qint64> members = dayMembers(busiest);
    const QList<qint64> inGroups = groupMembers(busiest);
    compare(
        "drawing the busiest day",
        [&] {
            // The columns are emptied before each drawing, so every run starts from the same
            // state.
            board.ClearRaum();
            must(board.PruefungsEintrag(busiest));
        },
        [&] {
            bareSelect("SELECT " + kRecordColumns +
                           ", Raum, Zeit FROM Pruefungen WHERE Jahrgang = ? AND Tag = ? AND "
                           "GruppNr = 0 ORDER BY rowid",
                       {g.Jhrg, busiest});
            bareNames(members);
            bench::bareStudentNames();
            bareMemberIdentities(inGroups);
        });

    // A drop from the list: the first unplaced single exam, onto the first place that passes
    // every check, in a column whose room has a deliberation room.
    must(board.fillPlacedTable());
    // This fills board.Pruefung, whose rows the search below goes through.
    must(board.PruefListEintrag(0));
    qint64 exam = 0;
    int column = -1, row = -1;
    for (const auto& r : board.Pruefung.rows) {
        if (!r.placeable() || r.boldCells == false) continue;
        exam = r.number();
        // The sum of the two lengths is the span in slots that both checks receive: lengths of 2
        // and 1 ask for 3 slots in a row.
        db::Query q = g.PruefungDB.select(
            "SELECT Ref, Korref, Vors, PLaenge + BLaenge FROM "
            "Pruefungen WHERE PruefNummer = ?",
            {exam});
        must(q.next());
        // Columns are tried from left to right and slots from the top. The condition on column
        // stands in both loops, so the first hit ends both and a later place can't replace it.
        for (int c = 0; c < 7 && column < 0; ++c) {
            // A failed lookup counts as no deliberation room, so such a column is skipped too.
            if (PlacementBoard::HoleBesprechraum(board.Raum1[size_t(c)].label)
                    .value_or(QString())
                    .isEmpty())
                continue;
            // Slots 0 to 40 are tried as the start. The teachers are checked only where the room
            // has passed, since && stops at the first refusal.
            for (int s = 0; s <= 40 && column < 0; ++s)
                if (board.PruefeRaum(c, s, q.integer(3)) == Refusal::None &&
                    board.PruefeZeit(q.text(0), q.text(1), q.text(2), s, q.integer(3)) ==
                        Refusal::None) {
                    column = c;
                    row = s;
                }
        }
        // Only the first suitable exam is tried. If it fits nowhere, column stays -1 and the
        // program ends below, without going on to the next exam.
        break;
    }
    // Without a free place the column and row below would index outside the board.
    if (column < 0) qFatal("no exam of the list fits a column with a deliberation room");
    const QString deliberation =
        PlacementBoard::HoleBesprechraum(board.Raum1[size_t(column)].label).value_or(QString());
    std::printf("drop of exam %lld onto %s at %s (deliberation room %s)\n", exam,
                qPrintable(board.Raum1[size_t(column)].label), qPrintable(g.mZeiten[row]),
                qPrintable(deliberation));
    // Where the exam is dragged from is state of the board and no argument of PruefungInRaum, so
    // it must be set before the copies are taken.
    board.vonList = PlacementBoard::kFromList;
    board.VonZeile = board.Pruefung.find(exam);
    {
        std::vector<double> drops, bares;
        for (int i = 0; i < 201; ++i) {
            // Each drop changes its board, so every run gets a copy on which the exam is still
            // unplaced. The copying lies outside the timing.
            PlacementBoard copy = board;
            drops.push_back(millis([&] {
                if (copy.PruefungInRaum(exam, column, row) != Refusal::None)
                    std::printf("drop refused\n");
            }));
            bares.push_back(millis([&] {
                bareSelect("SELECT " + kRecordColumns +
                               " FROM Pruefungen WHERE PruefNummer = ? ORDER BY rowid LIMIT 1",
                           {exam});
                bareSelect(
                    "SELECT RaumB FROM PruefRaeume WHERE RaumName = ? ORDER BY rowid "
                    "LIMIT 1",
                    {board.Raum1[size_t(column)].label});
                // Rooms can share a deliberation room, so this reads the day's records of every
                // room assigned to it. The numbered parameters let the year group, bound once,
                // serve both tables.
                bareSelect(
                    "SELECT p.Zeit, p.PLaenge, p.BLaenge FROM PruefRaeume r JOIN "
                    "Pruefungen p ON p.Raum = r.RaumName WHERE r.Jahrgang = ?1 AND r.RaumB "
                    "= ?2 AND p.Jahrgang = ?1 AND p.Tag = ?3",
                    {g.Jhrg, deliberation, busiest});
                bareNames({exam});
                bench::bareStudentNames();
            }));
        }
        std::printf("%-44s %8.3f ms   bare %8.3f ms   ratio %.2f\n",
                    "one drop from the list (deliberation room)", median(drops), median(bares),
                    median(drops) / median(bares));
    }

    std::printf("\n");
    // All the list fills are held against these same three selects (the records, the students and
    // who has an exam on the day), so their ratios can be compared with one another.
    const auto bareFillSelects = [&] {
        bareSelect("SELECT * FROM Pruefungen WHERE Jahrgang = ? AND GruppNr = 0", {g.Jhrg});
        bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?", {g.Jhrg});
        bareSelect("SELECT SchNummer FROM Pruefungen WHERE Jahrgang = ? AND Tag = ?",
                   {g.Jhrg, busiest});
    };
    compare(
        "subject fill, all exams", [&] { bench::must(board.PruefListEintrag(0)); },
        bareFillSelects);
    // The chosen subject is set on the board before the fill, which itself gets only the index.
    // The choice stays set during the teacher fills that follow.
    board.fachIndex = 1;
    board.fachText = "nicht gesetzt";
    compare(
        "subject fill, \"nicht gesetzt\"", [&] { bench::must(board.PruefListEintrag(1)); },
        bareFillSelects);
    compare(
        "teacher fill, one examiner",
        [&] { bench::must(board.teacherFill(1, board.mLehrer.value(1))); }, bareFillSelects);
    compare(
        "teacher fill, all teachers", [&] { bench::must(board.teacherFill(0, "alle Lehrer")); },
        bareFillSelects);
    {
        oral::ExamList list;
        compare(
            "the subject fill, reference routine", [&] { referenceSubjectFill(list, busiest); },
            bareFillSelects, 5);
    }

    // The store of the busiest day as the seven columns show it, against the same updates.
    std::printf("\n");
    // The day is drawn again from the table, so the store starts from columns that match the
    // stored records.
    board.ClearRaum();
    must(board.PruefungsEintrag(busiest));
    QStringList labels;
    for (const auto& c : board.Raum1) labels << c.label;
    // The values stand in the order of the placeholders, and lengths tells which of the two
    // statements they fit.
    struct Update {
        qint64 rowid;
        QVariantList values;
        bool lengths;
    };
    // From here on every store writes the same values.
    must(oral::writeDay(busiest, board.Raum1, board.shown()).has_value());
    // The updates are read back after the first store, so the bare side writes the values that are
    // already there, as each later store does.
    QList<Update> updates;
    {
        db::Query q = g.PruefungDB.select(
            "SELECT rowid, Tag, Zeit, Raum, PLaenge, BLaenge, PruefArt, GruppNr FROM Pruefungen "
            "WHERE Jahrgang = ? AND Tag = ? ORDER BY rowid",
            {g.Jhrg, busiest});
        while (q.next()) {
            // Records in rooms outside the seven columns are left out, so the bare side updates
            // just the rooms the board shows.
            if (!labels.contains(q.text(3), Qt::CaseInsensitive)) continue;
            // Members of a group of kind 4 have their lengths written too. A record of kind 4 with
            // GruppNr 20 gets five values before its rowid, one of kind 1 with GruppNr 0 gets
            // three.
            const bool lengths = q.integer(6) == 4 && q.integer(7) > 0;
            QVariantList values{q.text(1), q.text(2), q.text(3)};
            if (lengths) values << q.integer(4) << q.integer(5);
            // The rowid goes last because WHERE holds the last placeholder in both statements.
            values << q.integer(0);
            updates << Update{q.integer(0), values, lengths};
        }
    }
    std::printf("store of %lld records\n", qint64(updates.size()));
    // Opens no transaction itself, so both callers wrap it in one; otherwise each update would be
    // committed singly and the commits would dominate the time. Preparing the two statements
    // counts as part of the bare time.
    const auto bareUpdates = [&] {
        db::Query plain = g.PruefungDB.prepare(
            "UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ? WHERE rowid = ?");
        db::Query withLengths = g.PruefungDB.prepare(
            "UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ?, PLaenge = ?, BLaenge = ? "
            "WHERE rowid = ?");
        for (const Update& u : updates) {
            db::Query& q = u.lengths ? withLengths : plain;
            // A statement that has run must be reset before SQLite accepts new values for it; on
            // the first pass this changes nothing.
            q.reset();
            q.bindAll(u.values);
            must(q.exec());
        }
    };
    compare(
        "store of the busiest day (own statements)",
        [&] {
            if (!oral::writeDay(busiest, board.Raum1, board.shown()))
                std::printf("store rolled back\n");
        },
        [&] {
            must(g.PruefungDB.exec("BEGIN"));
            bareUpdates();
            must(g.PruefungDB.exec("COMMIT"));
        });
    {
        // Timed without a bare figure; the statements of the rebuild are part of the bare side of
        // the save button below.
        std::vector<double> rebuilds;
        for (int i = 0; i < 21; ++i)
            rebuilds.push_back(millis([] { bench::must(Pruefen::LehrerPruefSperrung()); }));
        std::printf("%-44s %8.3f ms\n", "rebuild of the exam-duty blocks after it",
                    median(rebuilds));
    }

    // The save button: the store and the rebuilt blocks, against the statements they need in
    // one transaction (the reads, the same updates, the deletion and the same blocks).
    const QList<QVariantList> duties = bench::dutyRows();
    std::printf("save of %lld records with %lld exam-duty blocks\n", qint64(updates.size()),
                qint64(duties.size()));
    compare(
        "save button (store and blocks)",
        [&] {
            if (!board.PruefSpeichern()) std::printf("save rolled back\n");
        },
        [&] {
            // The write lock is taken at the start, so the reads and the updates run under one
            // lock that needn't be raised halfway.
            must(g.PruefungDB.exec("BEGIN IMMEDIATE"));
            // Tag IS NULL is selected beside Tag, so a missing day can be told from an empty one.
            bareSelect(
                "SELECT rowid, PruefNummer, GruppNr, PruefArt, PAnzSch, PruefNrSch1, PruefNrSch2, "
                "PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag IS NULL, Tag, Raum FROM Pruefungen "
                "WHERE Jahrgang = ? ORDER BY rowid",
                {g.Jhrg});
            bareUpdates();
            bench::bareRebuildStatements(duties);
            // The three teacher selects of the occupancy table come once more, after the blocks
            // have been rewritten.
            for (const char* column : {"Ref", "Korref", "Vors"})
                bareSelect(QStringLiteral("SELECT DISTINCT %1 FROM Pruefungen WHERE Jahrgang = ?")
                               .arg(column),
                           {g.Jhrg});
            must(g.PruefungDB.exec("COMMIT"));
        },
        21);
    // Messages are allowed and so don't stop a run. One printed here tells that some step spoke
    // up, and the figures should then be read with that in mind.
    if (!dialogs.messages().isEmpty())
        std::printf("\n%lld messages, the first: %s\n", qint64(dialogs.messages().size()),
                    qPrintable(dialogs.messages().first()));
    return 0;
}
