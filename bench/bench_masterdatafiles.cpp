// Importing the master-data files at the 5 MB bound of the program's file reader, each case in
// a process of its own: a teacher list, a subject list and a room list of the shortest lines
// the export writes, each measured as the import alone (the file read, its lines taken apart
// and stored in one unit of work) and as the master data window's "Importieren", which then
// lists the records. The bare SQL inserts the same rows through one prepared statement in one
// transaction.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "masterdata/MasterDataFiles.h"
#include "masterdata/ui/LehrerFachRaum.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <vector>

using bench::must;
using globalsModule::g;

namespace {

constexpr int kRuns = 3;

enum class Kind { Teachers, Subjects, Rooms };

struct KindOf {
    const char* table;
    const char* button;
    const char* question;  // the import question's object
    int tab;
    QByteArray (*line)(int);
};

const KindOf& kindOf(Kind kind) {
    static const KindOf teachers{"Lehrer", "LehrerImport1", "Lehrer", 0, [](int i) {
                                     return "L" + QByteArray::number(i) + ";Herr;;Name" +
                                            QByteArray::number(i) + "\n";
                                 }};
    static const KindOf subjects{"Faecher", "Fachimport", "Fächer", 1, [](int i) {
                                     return "F" + QByteArray::number(i) + ";Fach " +
                                            QByteArray::number(i) + "\n";
                                 }};
    static const KindOf rooms{"Raeume", "RaumImport", "Räume", 2, [](int i) {
                                  return "s;R" + QByteArray::number(i) + ";;" +
                                         QByteArray::number(i % 40) + "\n";
                              }};
    return kind == Kind::Teachers ? teachers : kind == Kind::Subjects ? subjects : rooms;
}

QByteArray atBound(QByteArray (*line)(int)) {
    QByteArray text;
    text.reserve(TextFile::kMaxBytes);
    for (int i = 1;; ++i) {
        const QByteArray next = line(i);
        if (text.size() + next.size() > TextFile::kMaxBytes) return text;
        text += next;
    }
}

bool importAlone(Kind kind, const QString& path) {
    QStringList lines;
    if (masterdata::readImportFile(path, TextFile::Encoding::Utf8, lines) !=
        masterdata::ReadResult::Ok)
        return false;
    switch (kind) {
        case Kind::Teachers:
            return masterdata::importTeachers(masterdata::parseTeacherLines(lines));
        case Kind::Subjects:
            return masterdata::importSubjects(masterdata::parseSubjectLines(lines));
        case Kind::Rooms:
            break;
    }
    return masterdata::importRooms(masterdata::parseRoomLines(lines));
}

void measure(const char* what, Kind kind, bool byWindow) {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.allowMessages();  // the teacher import's backup copy tells its outcome
    const KindOf& k = kindOf(kind);
    const QByteArray file = atBound(k.line);
    const QString path = program.path("Stammdaten.txt");
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) qFatal("no file");
    }
    std::vector<double> cpu;
    for (int i = 0; i < kRuns; ++i) {
        must(g.PruefungDB.exec(QString("DELETE FROM %1").arg(k.table)));
        if (byWindow) {
            LehrerFachRaum* w = LehrerFachRaum::get();
            w->TabPanel1()->setCurrentIndex(k.tab);
            auto* button = w->control<QPushButton>(k.button);
            dialogs.expectDecision(QString("Sollen %1daten wirklich importiert werden?")
                                       .arg(QString::fromUtf8(k.question)),
                                   Choice::Action);
            dialogs.expectOpenFile(path);
            cpu.push_back(bench::cpuMillis([&] { button->click(); }));
            dialogs.verifyAllConsumed();
            w->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            cpu.push_back(bench::cpuMillis([&] { must(importAlone(kind, path)); }));
        }
        if (program.count(k.table) < 100000) qFatal("records missing");
    }
    const long peak = bench::peakKilobytes();
    bench::boundRow(what, file.size(), cpu, peak, bench::bareOfRows({k.table}, kRuns));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBoundCases({
        {"teacher list", [] { measure("teacher list", Kind::Teachers, false); }},
        {"teacher list, window", [] { measure("teacher list, window", Kind::Teachers, true); }},
        {"subject list", [] { measure("subject list", Kind::Subjects, false); }},
        {"subject list, window", [] { measure("subject list, window", Kind::Subjects, true); }},
        {"room list", [] { measure("room list", Kind::Rooms, false); }},
        {"room list, window", [] { measure("room list, window", Kind::Rooms, true); }},
    });
}
