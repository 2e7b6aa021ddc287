// Speed of the oral exam record logic on the large school of the test support (150 students,
// 1,000 exam records, 120 teachers, 10,000 teacher blocks; times the first argument): saving an
// unplaced record with a complete placement (room and teacher checks over its span) and filling the
// exam list, each against the bare SQL it needs, measured in the same run. Prints medians.

#include "BenchTiming.h"
#include "oral/ExamRecords.h"
#include "oral/ui/mndlPruefngen.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <cstdio>
#include <vector>

using bench::bareExec;
using bench::bareSelect;
using bench::median;
using bench::millis;
using bench::must;
using bench::report;
using globalsModule::g;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    ExamFixture fixture(program.openDatabase());
    const ExamFixture::LargeSchool school = fixture.largeSchool(bench::schoolScale(argc, argv));
    std::printf("exam records %lld, teacher blocks %lld\n\n",
                program.count("Pruefungen", "Jahrgang = ?", {school.current}),
                program.count("SperrungLehrer"));
    const int runs = 41;

    // An unplaced single exam, saved with the last slot of the first day in the first room: the
    // checks look at its whole span, the record is written and then put back unplaced.
    {
        globalsModule::ExamRecord record;
        for (qint64 n : school.unplaced) {
            const auto load = oral::loadRecord(n);
            const auto& r = load ? load->record : std::nullopt;
            if (r && r->kind == 1 && r->student > 0) {
                record = *r;
                break;
            }
        }
        const qint64 span = record.examLength + record.deliberation;
        const QString day = school.days.value(0);
        const QString time = g.mZeiten.value(g.mZeitenAnz - span + 1);
        const QString room = school.rooms.value(0);
        oral::RecordEdit e;
        e.number = record.number;
        e.student = record.student;
        e.subject = record.subject;
        e.day = day;
        e.time = time;
        e.room = room;
        e.placementTouched = true;
        e.wasUnplaced = true;
        e.ref = record.ref;
        e.korref = record.korref;
        e.vors = record.vors;
        e.loadedKind = 1;
        e.chosenKind = 1;
        e.abitur = true;
        std::vector<double> saves, bares;
        for (int i = 0; i < runs; ++i) {
            saves.push_back(
                millis([&] { must(oral::saveExamRecord(e) == oral::Outcome::Written); }));
            bareExec("UPDATE Pruefungen SET Tag = '', Zeit = '', Raum = '' WHERE PruefNummer = ?",
                     {record.number});
            bares.push_back(millis([&] {
                // What the save needs: the span, the room's and each teacher's day, the record
                // read and written in a transaction, the presentation flag.
                bareSelect("SELECT PLaenge + BLaenge FROM Pruefungen WHERE PruefNummer = ?",
                           {record.number});
                // The record's identity, as the checks read it and as the save reads it.
                bench::bareStudentNames();
                bareSelect(
                    "SELECT Zeit, PLaenge, BLaenge FROM Pruefungen WHERE Jahrgang = ? AND "
                    "Raum = ? AND Tag = ?",
                    {g.Jhrg, room, day});
                for (const QString& teacher : {record.vors, record.korref, record.ref})
                    bareSelect(
                        "SELECT vonZeit FROM SperrungLehrer WHERE Jahrgang = ? AND "
                        "LehrerKuerzel = ? AND Tag = ?",
                        {g.Jhrg, teacher, day});
                bareExec("BEGIN IMMEDIATE");
                bareSelect("SELECT * FROM Pruefungen WHERE PruefNummer = ?", {record.number});
                bench::bareStudentNames();
                bareExec("UPDATE Pruefungen SET Tag = ?, Zeit = ?, Raum = ? WHERE PruefNummer = ?",
                         {day, time, room, record.number});
                bareExec("COMMIT");
                bareExec("UPDATE Schueler SET Praes = 1 WHERE Jahrgang = ? AND SchNummer = ?",
                         {g.Jhrg, record.student});
            }));
            bareExec("UPDATE Pruefungen SET Tag = '', Zeit = '', Raum = '' WHERE PruefNummer = ?",
                     {record.number});
        }
        // The save must have passed its checks, or it measured the refusal.
        must(oral::saveExamRecord(e) == oral::Outcome::Written);
        const auto load = oral::loadRecord(record.number);
        const auto& saved = load ? load->record : std::nullopt;
        std::printf("exam %lld, span %lld slots, %s %s %s: stored %s, %lld messages\n",
                    record.number, span, qPrintable(day), qPrintable(time), qPrintable(room),
                    saved && saved->placed() ? "placed" : "unplaced", qint64(dialogs.shown.size()));
        report("saving an unplaced record with its checks", saves, bares);
    }

    // Filling the exam list with all exams.
    {
        std::vector<double> fills, bares;
        for (int i = 0; i < runs; ++i) {
            fills.push_back(millis([&] { (void)oral::examListRows(false, {}); }));
            bares.push_back(millis([&] {
                bareSelect("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?",
                           {g.Jhrg});
                bareSelect("SELECT * FROM Pruefungen WHERE Jahrgang = ? ORDER BY rowid", {g.Jhrg});
            }));
        }
        report("filling the exam list", fills, bares);

        // The same in the window: the list's rows with their marks and the count.
        mndlPruefngen* w = mndlPruefngen::get();
        std::vector<double> lists;
        for (int i = 0; i < runs; ++i)
            lists.push_back(millis([&] { bench::must(w->schreibPruefungen(0)); }));
        report("filling the window's exam list", lists, bares);
    }
    return 0;
}
