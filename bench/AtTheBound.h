#pragma once

// Imports of files at the size bound of the program's file reader. Each case runs in a process
// of its own, so that one case's peak memory does not hide another's: the benchmark program,
// started without an argument, starts itself once for each case with the case's name, and the
// child prints the case's row. A row holds the file kind, the file's size, the median process
// CPU time of the import, the child's peak memory, and the median of the bare SQL of the same
// rows (the rows the import wrote, inserted again through one prepared statement a table in one
// transaction) with the ratio. A benchmark whose rows say something else prints its own header.
// The files themselves: lines up to the bound, and the course list of one student a line.

#include "BenchTiming.h"
#include "imports/TextImport.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/TestProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace bench {

// A count of lines or students that the bound, not the count, ends: as many as fit.
constexpr int kAsManyAsFit = std::numeric_limits<int>::max();

struct BoundCase {
    const char* name;
    std::function<void()> run;  // in the child: measures the case and prints its row
};

inline void boundHeader() {
    std::printf("%-40s %9s %10s %8s %10s %7s\n", "file kind", "size MB", "CPU ms", "peak MB",
                "bare ms", "ratio");
}

// Without an argument, runs the program once for each case and prints header and their rows;
// with one, runs that case. Returns the program's exit code.
inline int runBoundCases(const QList<BoundCase>& cases,
                         const std::function<void()>& header = boundHeader) {
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        for (const BoundCase& c : cases)
            if (args.at(1) == QLatin1String(c.name)) {
                c.run();
                return 0;
            }
        std::fprintf(stderr, "no case %s\n", qPrintable(args.at(1)));
        return 1;
    }
    std::printf("process CPU time and peak memory of the whole process, one process a case\n");
    header();
    std::fflush(stdout);
    int failed = 0;
    for (const BoundCase& c : cases)
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QString::fromLatin1(c.name)}) != 0)
            ++failed;
    return failed == 0 ? 0 : 1;
}

inline void boundRow(const char* kind, qint64 bytes, const std::vector<double>& cpu, long peakKb,
                     const std::vector<double>& bare) {
    std::printf("%-40s %9.2f %10.1f %8.1f %10.1f %7.2f\n", kind, double(bytes) / (1024 * 1024),
                median(cpu), double(peakKb) / 1024, median(bare), median(cpu) / median(bare));
    std::fflush(stdout);
}

// Lines up to the bound: line(i) for i = 0, 1, ... while they fit, and no more than lines.
inline QByteArray upToBound(const std::function<QByteArray(int)>& line, qint64 bound,
                            int lines = kAsManyAsFit) {
    QByteArray text;
    text.reserve(bound);
    for (int i = 0; i < lines; ++i) {
        const QByteArray next = line(i);
        if (text.size() + next.size() > bound) return text;
        text += next;
    }
    return text;
}

// A course list naming one student a line ("Name1" on), each with another exam-subject number:
// as many as fit the bound, or the first students.
inline QByteArray courseListUpTo(qint64 bound, int students = kAsManyAsFit) {
    return upToBound(
        [](int i) {
            const int n = i % 6 + 1;
            return QString("Name%1;Vorname;Tu;;%2;%3\n")
                .arg(i + 1)
                .arg(n)
                .arg(n == 4 && i % 3 == 0 ? 1 : 0)
                .toUtf8();
        },
        bound, students);
}

// The file of a course list in the folder of course lists beside the program folder (root), which
// is made; the course-list import is given the folder.
inline QString courseListFile(const QString& root) {
    QDir(root).mkpath(QStringLiteral("Kurslisten"));
    return QDir(root).filePath(QStringLiteral("Kurslisten/LK Mat 1 (Ab).txt"));
}

// The students of a course list of that many lines (as many as fit the bound when students is
// larger), imported into the current year group; the number of students stored.
inline qint64 importCourseList(TestProgram& program, int students = kAsManyAsFit) {
    const QByteArray list = courseListUpTo(TextFile::kMaxBytes, students);
    const QString file = courseListFile(program.root());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(list) != list.size()) qFatal("no file");
    out.close();
    imports::Table daten(3, QStringList(4)), schdat(201, QStringList(12)),
        fachtausch(51, QStringList(4));
    must(
        imports::Listensuche(QFileInfo(file).absolutePath(), "UTF-8", {daten, schdat, fachtausch}));
    return program.count("Schueler");
}

// The rows of tables as they are now, every column, for the bare SQL.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

inline QList<TableRows> snapshot(const QStringList& tables) {
    QList<TableRows> all;
    for (const QString& table : tables) {
        TableRows t{table, {}, {}};
        db::Query q = globalsModule::g.PruefungDB.select(QStringLiteral("SELECT * FROM ") + table);
        for (int c = 0; c < q.columnCount(); ++c) t.columns << q.columnName(c);
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < q.columnCount(); ++c) row << q.value(c);
            t.rows << row;
        }
        all << t;
    }
    return all;
}

inline void clearTables(const QList<TableRows>& tables) {
    for (const TableRows& t : tables)
        must(globalsModule::g.PruefungDB.exec(QStringLiteral("DELETE FROM ") + t.table));
}

// Inserts the rows in one transaction, one prepared statement a table.
inline void bareInsert(const QList<TableRows>& tables) {
    db::Database& database = globalsModule::g.PruefungDB;
    must(database.exec(QStringLiteral("BEGIN IMMEDIATE")));
    for (const TableRows& t : tables) {
        db::Query insert = database.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(
                    t.table, t.columns.join(QStringLiteral(", ")),
                    QStringList(t.columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        for (const QVariantList& row : t.rows) {
            insert.reset();
            insert.bindAll(row);
            must(insert.exec());
        }
    }
    must(database.exec(QStringLiteral("COMMIT")));
}

// The bare SQL of what the import left in tables: runs times cleared and inserted again, the
// CPU times of the inserts. Left out (one time of 1 ms) when the environment sets
// BENCH_IMPORT_ONLY, so that a profile of the case shows the import alone.
inline std::vector<double> bareOfRows(const QStringList& tables, int runs) {
    if (qEnvironmentVariableIsSet("BENCH_IMPORT_ONLY")) return {1.0};
    const QList<TableRows> rows = snapshot(tables);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        clearTables(rows);
        times.push_back(cpuMillis([&] { bareInsert(rows); }));
    }
    return times;
}

}  // namespace bench
