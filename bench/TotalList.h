#pragma once

// The total list the import benchmarks read: 150 students with six exam subjects each (900
// lines) in 40 courses, ten subjects of the given codes, the first ten courses "LK"; the
// student's n-th subject is course courseOf(s, n).

#include "BenchTiming.h"
#include "shell/globalsModule.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>

namespace bench {

struct Course {
    QString kind, subject, designation, teacher;
};

inline Course course(int c, const QStringList& subjects) {
    return {c < 10 ? "LK" : "GK", subjects.at(c % 10), QString::number(c / 10 + 1),
            QString("L%1").arg(c)};
}

inline int courseOf(int student, int n) {
    return (student * 7 + n * 13) % 40;
}

inline QByteArray totalList(const QStringList& subjects) {
    QByteArray text;
    for (int s = 1; s <= 150; ++s)
        for (int n = 1; n <= 6; ++n) {
            const Course c = course(courseOf(s, n), subjects);
            text += QString("Name%1;Vorname;Tu;;%2;%3;%4;%5;%6;%7\r\n")
                        .arg(s)
                        .arg(n)
                        .arg(n == 4 && s % 3 == 0 ? 1 : 0)
                        .arg(c.kind, c.subject, c.designation, c.teacher)
                        .toUtf8();
        }
    return text;
}

// Makes the Abitur year group jhrg current in the program's database and writes the list
// beside the program folder; the list's path, empty when a step failed.
inline QString writeTotalList(TestProgram& program, const QString& jhrg,
                              const QStringList& subjects) {
    program.insert("Jahrgaenge", {{"JahrgNummer", 1}, {"Jahrgang", jhrg}, {"JhrgArt", "Abi"}});
    if (!globalsModule::setYearGroup(jhrg)) return {};
    const QString path = QDir(program.root()).filePath("Gesamtliste.txt");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(totalList(subjects)) < 0) return {};
    return path;
}

// Takes away what an import of the list wrote.
inline void clearImport() {
    for (const char* table : {"Schueler", "Kurse", "Pruefungen"})
        must(globalsModule::g.PruefungDB.exec(QString("DELETE FROM %1").arg(table)));
}

}  // namespace bench
