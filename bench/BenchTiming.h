#pragma once

// What the benchmark programs share: the milliseconds of one run, the median of several,
// the peak memory, the printed comparison with the bare SQL, and the bare statements
// themselves on the exam database.

#include "shell/globalsModule.h"

#include <sys/resource.h>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double millis(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The process CPU time (user and system, every thread) of one run, in milliseconds: what a
// busy machine's other processes do not add to.
inline double cpuMillis(const std::function<void()>& run) {
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const double start = now();
    run();
    return now() - start;
}

// The process's peak resident memory so far.
inline long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line: the medians of ours and of the bare SQL, and their ratio.
inline void report(const char* what, const std::vector<double>& ours,
                   const std::vector<double>& bare) {
    std::printf("%-44s %8.3f ms   bare %8.3f ms   ratio %.2f\n", what, median(ours), median(bare),
                median(ours) / median(bare));
}

// How many times the large school the benchmark builds: its first argument, 1 without one.
inline int schoolScale(int argc, char** argv) {
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::printf("the large school at %dx\n", scale);
    return scale;
}

// What reading an exam's identity adds to its own statements: the names of the year group's
// students, once per reading.
inline void bareStudentNames() {
    db::Query q = globalsModule::g.PruefungDB.select(
        "SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY rowid",
        {globalsModule::g.Jhrg});
    while (q.next())
        for (int c = 0; c < 3; ++c) (void)q.text(c);
}

// The benchmark's own statements; a failure would make its figures meaningless.
inline void must(bool done) {
    if (!done)
        qFatal("benchmark statement failed: %s",
               qPrintable(globalsModule::g.PruefungDB.errorMessage()));
}

// Steps a select to its end, reading every column as text.
inline void bareSelect(const QString& sql, const QVariantList& values = {}) {
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    while (q.next())
        for (int c = 0; c < q.columnCount(); ++c) (void)q.text(c);
}

inline void bareExec(const QString& sql, const QVariantList& values = {}) {
    if (!globalsModule::g.PruefungDB.exec(sql, values))
        std::printf("bare statement failed: %s\n", qPrintable(sql));
}

// The rows of the exam-duty rebuild, as the program wrote them last.
inline QList<QVariantList> dutyRows() {
    QList<QVariantList> rows;
    db::Query q = globalsModule::g.PruefungDB.select(
        "SELECT SperrNummer, LehrerKuerzel, Jahrgang, Tag, vonZeit, Raum FROM SperrungLehrer "
        "WHERE Jahrgang = ? AND Art = 'P' ORDER BY rowid",
        {globalsModule::g.Jhrg});
    while (q.next())
        rows << QVariantList{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)};
    return rows;
}

// The statements of the exam-duty rebuild as bare SQL, inside the caller's transaction: the
// delete, the placed exams, the inserts through one prepared statement, the read of the
// double-booking check.
inline void bareRebuildStatements(const QList<QVariantList>& rows) {
    const QString& year = globalsModule::g.Jhrg;
    bareExec("DELETE FROM SperrungLehrer WHERE Jahrgang = ? AND Art = 'P'", {year});
    bareSelect(
        "SELECT Tag, Zeit, Raum, Ref, Korref, Vors, PLaenge, BLaenge FROM Pruefungen WHERE "
        "Jahrgang = ? AND GruppNr = 0 AND Tag IS NOT NULL AND Tag <> '' ORDER BY rowid",
        {year});
    bareSelect("SELECT max(SperrNummer) FROM SperrungLehrer");
    db::Query insert = globalsModule::g.PruefungDB.prepare(
        "INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Jahrgang, Tag, vonZeit, Raum, "
        "Art) VALUES (?, ?, ?, ?, ?, ?, 'P')");
    for (const QVariantList& row : rows) {
        insert.reset();
        insert.bindAll(row);
        if (!insert.exec()) std::printf("bare insert failed\n");
    }
    bareSelect(
        "SELECT rowid, LehrerKuerzel, Tag, vonZeit, Raum, Art FROM SperrungLehrer WHERE "
        "Jahrgang = ? OR Art IN ('P', 'S', 'v', 'am') ORDER BY rowid",
        {year});
}

}  // namespace bench
