// Reading a written-exam room set file at the 5 MB bound of the program's file reader into a
// year group, once with the shortest room lines (half a million rooms) and once with names as
// long as schools give them: the file read and stored in one unit of work, and the whole
// "Import" of the settings window, which then shows the rooms. The ratio is against inserting
// the same rows through one prepared statement in one transaction.

#include "BenchTiming.h"
#include "oral/ExamSettings.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/ui/PruefdatenS.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <vector>

using bench::must;
using examsettings::Side;
using globalsModule::g;

namespace {

// Lines of rooms named name and a number.
QByteArray roomSet(const QByteArray& name) {
    QByteArray text =
        "R\xC3\xA4ume schriftliche Pr\xC3\xBC"
        "fung\n";
    const QByteArray tail = "Aufsichten\n08.00\n10.15\nZus\xC3\xA4tzliche Bereiche\nFlur\nHof\n";
    for (int n = 1;; ++n) {
        const QByteArray line =
            name + QByteArray::number(n) + ";" + QByteArray::number(n % 40) + "\n";
        if (text.size() + line.size() + tail.size() > TextFile::kMaxBytes) break;
        text += line;
    }
    return text + tail;
}

void clear() {
    must(g.PruefungDB.exec("DELETE FROM PruefRaeume"));
    must(g.PruefungDB.exec("UPDATE Zeiten SET AufsZeiten = ''"));
    g.ZeitenA.clear();
}

void bareInserts(const QList<examsettings::RoomLine>& rooms) {
    must(g.PruefungDB.exec("BEGIN IMMEDIATE"));
    db::Query insert = g.PruefungDB.prepare(
        "INSERT INTO PruefRaeume (RaumNummer, RaumKuerzel, RaumName, Jahrgang, Kapaz) VALUES (?, "
        "'s', ?, ?, ?)");
    qint64 number = 1;
    for (const examsettings::RoomLine& room : rooms) {
        insert.reset();
        insert.bindAll({number++, room.code, g.Jhrg, room.second.toLongLong()});
        must(insert.exec());
    }
    must(g.PruefungDB.exec("COMMIT"));
}

void measure(TestProgram& program, ScriptedDialogs& dialogs, const char* what,
             const QByteArray& file) {
    const QString path = program.path("sRaum Aufsicht Abi.txt");
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) qFatal("no file");
    }
    const examsettings::RoomSet set =
        examsettings::readRoomSet(Side::Written, examsettings::roomSetFileLines(path).value());
    std::printf("%s: %lld bytes, %lld rooms\n", what, qint64(file.size()),
                qint64(set.rooms.size()));

    std::vector<double> stored, window, bare, read, parsed, store;
    for (int i = 0; i < 5; ++i) {
        clear();
        stored.push_back(bench::millis([&] {
            const auto lines = examsettings::roomSetFileLines(path);
            if (!examsettings::storeRoomSet(Side::Written,
                                            examsettings::readRoomSet(Side::Written, *lines)))
                qFatal("the room set was not stored");
        }));
        if (program.count("PruefRaeume") != set.rooms.size() + 2) qFatal("rows missing");
        clear();
        std::optional<QStringList> lines;
        read.push_back(bench::millis([&] { lines = examsettings::roomSetFileLines(path); }));
        examsettings::RoomSet parsedSet;
        parsed.push_back(
            bench::millis([&] { parsedSet = examsettings::readRoomSet(Side::Written, *lines); }));
        store.push_back(bench::millis(
            [&] { bench::must(examsettings::storeRoomSet(Side::Written, parsedSet)); }));

        clear();
        PruefdatenS* w = PruefdatenS::get();
        dialogs.expectOpenFile(path);
        window.push_back(
            bench::millis([&] { w->control<QPushButton>(QStringLiteral("Import"))->click(); }));
        w->close();
        QApplication::processEvents();

        clear();
        bare.push_back(bench::millis([&] { bareInserts(set.rooms); }));
    }
    bench::report("  read and stored in one unit", stored, bare);
    bench::report("    of which the file read", read, bare);
    bench::report("    of which the sections found", parsed, bare);
    bench::report("    of which the rooms stored", store, bare);
    bench::report("  the settings window's Import", window, bare);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").supervisionTimes({"09.00"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    std::printf("ratio: against the same rows inserted through one prepared statement\n");
    measure(program, dialogs, "room set at the bound, shortest rooms", roomSet("R"));
    measure(program, dialogs, "room set at the bound, named rooms",
            roomSet("Raum Neubau Ost, Etage 2, Nr. "));
    std::printf("peak memory %ld kB\n", bench::peakKilobytes());
    return 0;
}
