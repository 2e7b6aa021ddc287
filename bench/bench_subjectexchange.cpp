// A total list of 150 students with six exam subjects each (900 lines, two-letter subject codes,
// so every line looks its subject up) imported with a subject exchange file at the size bound:
// 616,809 lines, just under 5 MB, the codes the list uses among them (some chained, some late in
// the file). Reading the exchange file and the import with it, against the same import with an
// empty exchange table. Prints the medians and their ratio.
//
// Then the same file at the bound in processes of their own, for the table of files at the
// bound: the exchange file loaded and the list imported with it, alone and as the manager
// window's "neu" with "Fachtabelle" ticked, against the bare SQL of the rows the import wrote.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "TotalList.h"
#include "imports/SubjectExchange.h"
#include "imports/TextImport.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "yeargroups/ui/JahrgAbi.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <vector>

using bench::median;
using bench::millis;
using bench::must;
using globalsModule::g;

namespace {

constexpr int kLines = 616809;

const QStringList kListCodes{"De", "Ma", "En", "Bi", "Ch", "Ph", "Ge", "PG", "Ku", "Mu"};
// What the import stores for them, in code order.
const QStringList kExpected{"Biu", "Chu",   "Deutsch", "Enu", "Geu",
                            "Kuu", "Mathe", "Muu",     "PGu", "Phu"};

// Four-character codes that are no code of the list, each mapped to a two-letter one.
QByteArray filler(int i) {
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray code(4, '0');
    for (int k = 3; k >= 0; --k, i /= 36) code[k] = digits[i % 36];
    return code + ";Zz\n";
}

// The list's codes spread over the file: each maps to an interim code early on, the interim
// code to the final one in the second half, and the last lines map two finals once more.
QByteArray exchangeFile() {
    QByteArray text;
    text.reserve(kLines * 8 + 64);
    int written = 0;
    for (int i = 0; written < kLines - 2; ++i) {
        if (i % 50000 == 1000 && i / 50000 < kListCodes.size()) {
            const QString code = kListCodes.at(i / 50000);
            text += (code + ";" + code.toUpper() + "x\n").toUtf8();
            ++written;
        }
        if (i % 50000 == 30000 && i / 50000 >= 2 && i / 50000 - 2 < kListCodes.size()) {
            const QString code = kListCodes.at(i / 50000 - 2);
            text += (code.toLower() + "X;" + code + "u\n").toUtf8();
            ++written;
        }
        text += filler(i);
        ++written;
    }
    text += "Deu;Deutsch\nmau; Mathe \n";
    return text;
}

// The exchange file in the program folder; its size.
qint64 writeExchangeFile(TestProgram& program) {
    const QByteArray exchange = exchangeFile();
    QFile file(program.path("FachTausch.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(exchange) != exchange.size())
        qFatal("no exchange file");
    if (exchange.size() > TextFile::kMaxBytes || exchange.count('\n') != kLines)
        qFatal("the exchange file is %lld bytes, %lld lines", qint64(exchange.size()),
               qint64(exchange.count('\n')));
    return exchange.size();
}

void checkExchanged() {
    QStringList subjects;
    db::Query q = g.PruefungDB.select("SELECT DISTINCT FachKuerzel FROM Kurse ORDER BY 1");
    while (q.next()) subjects << q.text(0);
    if (subjects != kExpected)
        qFatal("the import did not exchange the codes: %s", qPrintable(subjects.join(",")));
}

void comparison() {
    const int runs = 7;
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    const QString list = bench::writeTotalList(program, "Abi26", kListCodes);
    if (list.isEmpty()) qFatal("no total list");
    writeExchangeFile(program);

    imports::Table daten(3, QStringList(4));
    imports::Table schdat(201, QStringList(12));
    imports::Table fachtausch(51, QStringList(4));
    const imports::Table none(51, QStringList(4));
    imports::Table empty = none;
    std::vector<double> read, imported, bare;
    for (int i = 0; i < runs; ++i) {
        read.push_back(millis([&] { must(imports::HoleFachtabelle(fachtausch)); }));
        bench::clearImport();
        imported.push_back(millis([&] {
            must(imports::Listensuche1(list, "UTF-8", true, {daten, schdat, fachtausch}));
        }));
        checkExchanged();
        bench::clearImport();
        empty = none;
        bare.push_back(millis([&] {
            must(imports::Listensuche1(list, "UTF-8", true, {daten, schdat, empty}));
        }));
    }
    std::printf("exchange file: %d lines; %d runs\n", kLines, runs);
    std::printf("reading the exchange file        median %9.2f ms\n", median(read));
    bench::report("import with the exchange table", imported, bare);
    std::printf("\n");
}

// The exchange file loaded and the list imported with it, alone or through the window's "neu".
void atBound(const char* what, bool byWindow) {
    constexpr int kRuns = 3;
    const QStringList tables{"Jahrgaenge", "Kurse", "Schueler", "Pruefungen"};
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    const QString list = bench::writeTotalList(program, "Abi26", kListCodes);
    if (list.isEmpty()) qFatal("no total list");
    const qint64 bytes = writeExchangeFile(program);
    std::vector<double> cpu;
    for (int i = 0; i < kRuns; ++i) {
        bench::clearImport();
        if (byWindow) {
            must(g.PruefungDB.exec("DELETE FROM Jahrgaenge"));
            JahrgAbi* w = JahrgAbi::get();
            w->JgBezeichnungAbi1()->setText("Abi26");
            w->AbiturJahr()->setText("2026");
            w->Schule3()->setText("Gymnasium Nord");
            w->Abifaecher()->setPlainText("De, Ma");
            w->FachTabelle()->setChecked(true);
            dialogs.expectOpenFile(list);
            dialogs.expectDecision("Sollen Abi26daten wirklich importiert werden?", Choice::Action);
            cpu.push_back(bench::cpuMillis([&] { w->SchImport1()->click(); }));
            dialogs.verifyAllConsumed();
            w->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            imports::Table daten(3, QStringList(4)), schdat(201, QStringList(12)),
                fachtausch(51, QStringList(4));
            cpu.push_back(bench::cpuMillis([&] {
                must(imports::HoleFachtabelle(fachtausch));
                must(imports::Listensuche1(list, "UTF-8", true, {daten, schdat, fachtausch}));
            }));
        }
        checkExchanged();
    }
    const long peak = bench::peakKilobytes();
    bench::boundRow(what, bytes, cpu, peak, bench::bareOfRows(tables, kRuns));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) comparison();
    return bench::runBoundCases({
        {"FachTausch.txt", [] { atBound("FachTausch.txt", false); }},
        {"FachTausch.txt, window", [] { atBound("FachTausch.txt, window", true); }},
    });
}
