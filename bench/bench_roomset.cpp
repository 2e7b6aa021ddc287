// Reading the room set files of both settings windows at the 5 MB bound of the program's file
// reader into a year group without rooms, each case in a process of its own: the written
// file with the shortest room lines (half a million rooms) and with names as long as schools
// give them, and the oral file with the shortest lines. Each is measured as the file read and
// stored in one unit of work, and as the settings window's "Import", which then shows the
// rooms. The bare SQL inserts the same rows through one prepared statement in one transaction.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "oral/ExamSettings.h"
#include "oral/ui/PruefdatenM.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "written/ui/PruefdatenS.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <vector>

using bench::must;
using examsettings::Side;
using globalsModule::g;

namespace {

constexpr int kRuns = 3;

// Lines of rooms named name and a number, the side's sections after them.
QByteArray roomSet(Side side, const QByteArray& name) {
    const bool oral = side == Side::Oral;
    QByteArray text = oral ? "R\xC3\xA4ume m\xC3\xBCndliche Pr\xC3\xBC"
                             "fung\n"
                           : "R\xC3\xA4ume schriftliche Pr\xC3\xBC"
                             "fung\n";
    const QByteArray tail =
        oral ? "Vorbereitungsr\xC3\xA4ume\nV1\nV2\nZus\xC3\xA4tzliche "
               "Bereiche\nFlur\nHof\n"
             : "Aufsichten\n08.00\n10.15\nZus\xC3\xA4tzliche Bereiche\nFlur\nHof\n";
    for (int n = 1;; ++n) {
        const QByteArray line = name + QByteArray::number(n) + ";" +
                                (oral ? QByteArray() : QByteArray::number(n % 40)) + "\n";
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

void measure(const char* what, Side side, const QByteArray& name, bool byWindow) {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    f.yearGroup("Abi25").supervisionTimes({"09.00"});
    f.makeCurrent();
    ScriptedDialogs dialogs;
    const QByteArray file = roomSet(side, name);
    const QString path =
        program.path(side == Side::Oral ? "m Raum Aufsicht Abi.txt" : "sRaum Aufsicht Abi.txt");
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) qFatal("no file");
    }
    std::vector<double> cpu;
    for (int i = 0; i < kRuns; ++i) {
        clear();
        if (byWindow) {
            BaseWindow* w = side == Side::Oral ? static_cast<BaseWindow*>(PruefdatenM::get())
                                               : static_cast<BaseWindow*>(PruefdatenS::get());
            QWidget* button = w->control(side == Side::Oral ? "import" : "Import");
            dialogs.expectOpenFile(path);
            cpu.push_back(bench::cpuMillis([&] {
                if (auto* b = qobject_cast<QPushButton*>(button))
                    b->click();
                else
                    QTest::mouseClick(button, Qt::LeftButton, {},
                                      QPoint(button->width() / 2, button->height() / 2));
            }));
            dialogs.verifyAllConsumed();
            w->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            // As the window does it: the lines are let go once the sections are found.
            cpu.push_back(bench::cpuMillis([&] {
                examsettings::RoomSet set;
                {
                    const auto lines = examsettings::roomSetFileLines(path);
                    must(lines.has_value());
                    set = examsettings::readRoomSet(side, *lines);
                }
                must(examsettings::storeRoomSet(side, set));
            }));
        }
        if (program.count("PruefRaeume") < 100000) qFatal("rooms missing");
    }
    const long peak = bench::peakKilobytes();
    bench::boundRow(what, file.size(), cpu, peak, bench::bareOfRows({"PruefRaeume"}, kRuns));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray named = "Raum Neubau Ost, Etage 2, Nr. ";
    return bench::runBoundCases({
        {"written room set", [] { measure("written room set", Side::Written, "R", false); }},
        {"written room set, window",
         [] { measure("written room set, window", Side::Written, "R", true); }},
        {"written room set, named rooms, window",
         [&] { measure("written room set, named rooms, window", Side::Written, named, true); }},
        {"oral room set", [] { measure("oral room set", Side::Oral, "R", false); }},
        {"oral room set, window", [] { measure("oral room set, window", Side::Oral, "R", true); }},
    });
}
