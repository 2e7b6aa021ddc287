// Choosing a year group in the start window: 150 students, 40 courses, 900 exam records and
// 20 rooms per year group, with all settings loaded and the course counts recomputed.
// Prints the median of the choices.

#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using globalsModule::g;

namespace {

void fill(TestProgram& program, const QString& jhrg, qint64 firstExam) {
    program.insert("Jahrgaenge", {{"Jahrgang", jhrg},
                                  {"JhrgArt", "Abi"},
                                  {"Jahr", 2025},
                                  {"Raster", 15},
                                  {"mLaenge", 30},
                                  {"mBeginn", "08.00"},
                                  {"mEnde", "18.00"},
                                  {"sBeginn", "09.00"},
                                  {"Faecher", "De,Ma,En,Bio,Ch,Ph,Ge,PGW,Kun,Mu"}});
    program.insert("Zeiten", {{"Jahrgang", jhrg},
                              {"mTage", "12.05.2025;11.05.2025;13.05.2025"},
                              {"sTage", "01.04.2025;02.04.2025"},
                              {"AufsZeiten", "10.00;08.00"}});
    db::UnitOfWork unit(g.PruefungDB);
    const QStringList roles{"m", "s", "v", "as", "am"};
    for (int r = 0; r < 20; ++r)
        unit.exec(
            "INSERT INTO PruefRaeume (Jahrgang, RaumKuerzel, RaumName, Kapaz) VALUES (?, ?, ?, ?)",
            {jhrg, roles.at(r % roles.size()), QString("R%1").arg(r), 30});
    for (int k = 1; k <= 40; ++k)
        unit.exec(
            "INSERT INTO Kurse (Jahrgang, KursNummer, FachKuerzel, KursSchZ) VALUES (?, ?, 'Ma', "
            "0)",
            {jhrg, k});
    for (int s = 1; s <= 150; ++s)
        unit.exec(
            "INSERT INTO Schueler (Jahrgang, SchNummer, Name, Vorname, KursNummer1, KursNummer2, "
            "KursNummer3) "
            "VALUES (?, ?, ?, 'Vorname', ?, ?, ?)",
            {jhrg, s, QString("Name%1").arg(s), 1 + s % 40, 1 + (s + 7) % 40, 1 + (s + 13) % 40});
    for (int p = 0; p < 900; ++p)
        unit.exec(
            "INSERT INTO Pruefungen (PruefNummer, Jahrgang, SchNummer, Fach) VALUES (?, ?, ?, "
            "'Ma')",
            {firstExam + p, jhrg, 1 + p % 150});
    if (!unit.commit()) qFatal("the benchmark's year group could not be stored");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    fill(program, "A", 1);
    fill(program, "B", 1001);

    Startfenster* window = Startfenster::get();
    QTreeWidget* list = window->AbiturList();
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer timer;
        timer.start();
        list->setCurrentItem(list->topLevelItem(i % 2));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "year-group choice: median %.3f ms, min %.3f ms, max %.3f ms over %zu choices (Jhrg %s)\n",
        ms[ms.size() / 2], ms.front(), ms.back(), ms.size(), qPrintable(g.Jhrg));
    window->close();
    return 0;
}
