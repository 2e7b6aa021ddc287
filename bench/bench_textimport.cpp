// Importing a total list of 150 students with six exam subjects each (900 lines, 40 courses)
// into a new year group, against inserting the same Schueler, Kurse and Pruefungen rows through
// prepared statements in one transaction. Prints the medians and their ratio.
//
// Then the files of the text import at the size bound, each in a process of its own: a total
// list (plain and encrypted) of students with six exam subjects each, and a folder with one
// course list naming a student a line. Each is measured as the import alone (the file read and
// its rows stored) and as the manager window's "neu" (the import, then the year group chosen
// and its students listed). The course list, whose two hundred thousand students all land in
// the managers' student lists, also at a tenth of the bound and through the lower-secondary
// manager (the import into a lower-secondary year group, then that year group chosen in the
// manager, which lists its students); and through the upper-school manager once in a fresh
// program, against the three imports of the other rows.

#include "AtTheBound.h"
#include "BenchTiming.h"
#include "TotalList.h"
#include "imports/Blowfish.h"
#include "imports/TextImport.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "yeargroups/ui/JahrgAbi.h"
#include "yeargroups/ui/JahrgSEKI.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using bench::Course;
using bench::courseOf;
using bench::median;
using bench::must;
using globalsModule::g;

namespace {

const QStringList kSubjects{"De", "Mat", "Eng", "Bio", "Che", "Phy", "Ges", "PGW", "Kun", "Mus"};

Course course(int c) {
    return bench::course(c, kSubjects);
}

// The rows the import writes, inserted directly.
void bareInserts(const QString& jhrg) {
    auto& database = g.PruefungDB;
    must(database.exec("BEGIN TRANSACTION"));
    db::Query courses = database.prepare(
        "INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel, "
        "Tag, Zeit, Raum) VALUES (?, ?, ?, ?, ?, ?, '', 0, '')");
    for (int c = 0; c < 40; ++c) {
        const Course k = course(c);
        courses.reset();
        courses.bindAll({jhrg, c + 1, k.kind, k.subject, k.designation, k.teacher});
        must(courses.exec());
    }
    db::Query students = database.prepare(
        "INSERT INTO Schueler (SchNummer, Jahrgang, Tutor, Name, Vorname, PF1, L1, KursNummer1, "
        "PF2, L2, KursNummer2, PF3, L3, KursNummer3, PF4, L4, KursNummer4, PF5, L5, KursNummer5, "
        "PF6, L6, KursNummer6, Praes, SchSchule) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    db::Query exams = database.prepare(
        "INSERT INTO Pruefungen (PruefNummer, Jahrgang, PruefArt, SchNummer, GruppNr, "
        "PruefNrSch1, PruefNrSch2, PruefNrSch3, PruefNrSch4, PruefNrSch5, Tag, Zeit, Raum, Fach, "
        "PrF, Ref, Korref, Vors, Zusatz, PAnzSch) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, '', '', "
        "'', ?, 4, ?, '', '', '', 1)");
    for (int s = 1; s <= 150; ++s) {
        QVariantList values{s, jhrg, "Tu", QString("Name%1").arg(s), "Vorname"};
        for (int n = 1; n <= 6; ++n) {
            const Course k = course(courseOf(s, n));
            values << k.subject << k.teacher << courseOf(s, n) + 1;
        }
        const int praes = s % 3 == 0 ? 2 : 1;
        values << praes << QVariant();
        students.reset();
        students.bindAll(values);
        must(students.exec());
        const Course four = course(courseOf(s, 4));
        exams.reset();
        exams.bindAll({s, jhrg, praes, s, four.subject, four.teacher});
        must(exams.exec());
    }
    must(database.exec("COMMIT"));
}

void smallTotalList() {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    const QString jhrg = "Abi26";
    const QString file = bench::writeTotalList(program, jhrg, kSubjects);
    if (file.isEmpty()) qFatal("no total list");

    imports::Table daten(3, QStringList(4));
    imports::Table schdat(201, QStringList(12));
    imports::Table fachtausch(51, QStringList(4));
    std::vector<double> imported;
    std::vector<double> bare;
    for (int i = 0; i < 31; ++i) {
        bench::clearImport();
        QElapsedTimer timer;
        timer.start();
        bench::must(imports::Listensuche1(file, "UTF-8", false, {daten, schdat, fachtausch}));
        imported.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (program.count("Pruefungen") != 150 || program.count("Kurse") != 40 ||
            program.count("Schueler") != 150) {
            qFatal("the import did not write the expected rows");
        }
        bench::clearImport();
        timer.restart();
        bareInserts(jhrg);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double a = median(imported);
    const double b = median(bare);
    std::printf("total-list import (900 lines, 150 students, 40 courses): median %.2f ms\n", a);
    std::printf("bare inserts of the same rows:                          median %.2f ms\n", b);
    std::printf("ratio %.2f over %zu runs\n\n", a / b, imported.size());
}

// ---------------------------------------------------------------- files at the bound

constexpr int kRuns = 3;
const QStringList kTables{"Jahrgaenge", "Kurse", "Schueler", "Pruefungen"};

// Students with six exam subjects each, a line a subject, in the 40 courses of the small list.
QByteArray totalListAtBound(qint64 bound) {
    return bench::upToBound(
        [](int i) {
            const int s = i / 6 + 1, n = i % 6 + 1;
            const Course c = course(courseOf(s, n));
            return QString("Name%1;Vorname;Tu;;%2;%3;%4;%5;%6;%7\r\n")
                .arg(s)
                .arg(n)
                .arg(n == 4 && s % 3 == 0 ? 1 : 0)
                .arg(c.kind, c.subject, c.designation, c.teacher)
                .toUtf8();
        },
        bound);
}

QByteArray encrypted(QByteArray plain) {
    Blowfish cipher;
    cipher.Key(Settings::fileKey());
    cipher.Encrypt(plain);
    return plain;
}

enum class Kind { TotalList, Encrypted, CourseLists };

struct Source {
    QString path;  // the file, or the folder of course lists
    qint64 bytes = 0;
};

Source writeSource(TestProgram& program, Kind kind, qint64 bound = TextFile::kMaxBytes) {
    QByteArray bytes;
    QString path;
    switch (kind) {
        case Kind::TotalList:
            bytes = totalListAtBound(TextFile::kMaxBytes);
            path = program.path("Gesamtliste.txt");
            break;
        case Kind::Encrypted:
            // The cipher pads to a multiple of 8 bytes.
            bytes = encrypted(totalListAtBound(TextFile::kMaxBytes - 8));
            path = program.path("Gesamtliste.bin");
            break;
        case Kind::CourseLists:
            bytes = bench::courseListUpTo(bound);
            path = bench::courseListFile(program.root());
            break;
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) qFatal("no file");
    if (bytes.size() > TextFile::kMaxBytes) qFatal("the file is over the bound");
    return {kind == Kind::CourseLists ? QFileInfo(path).absolutePath() : path, bytes.size()};
}

void clearYearGroup() {
    for (const QString& table : kTables)
        must(g.PruefungDB.exec(QString("DELETE FROM %1 WHERE Jahrgang = 'Abi27'").arg(table)));
}

// The import alone, into the current year group. With the lower-secondary manager: into a
// lower-secondary year group, which the manager (open with no year group, as its openers
// leave it) then chooses and lists.
void importAlone(const char* name, Kind kind, qint64 bound = TextFile::kMaxBytes,
                 bool lowerManager = false) {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    const Source source = writeSource(program, kind, bound);
    const QString jhrg = lowerManager ? "SEKI27" : "Abi27";
    program.insert(
        "Jahrgaenge",
        {{"JahrgNummer", 1}, {"Jahrgang", jhrg}, {"JhrgArt", lowerManager ? "SEKI" : "Abi"}});
    if (!globalsModule::setYearGroup(jhrg, !lowerManager, lowerManager, false))
        qFatal("no year group");
    imports::Table daten(3, QStringList(4)), schdat(201, QStringList(12)),
        fachtausch(51, QStringList(4));
    std::vector<double> cpu, importOnly, choice, refill;
    for (int i = 0; i < kRuns; ++i) {
        for (const char* table : {"Kurse", "Schueler", "Pruefungen"})
            must(g.PruefungDB.exec(QString("DELETE FROM %1").arg(table)));
        JahrgSEKI* window = nullptr;
        QTreeWidgetItem* listed = nullptr;
        if (lowerManager) {
            // A window of its own each time.
            if (!globalsModule::setYearGroup(QString())) qFatal("no year group");
            window = JahrgSEKI::get();
            const auto rows = window->SEKIList()->findItems(jhrg, Qt::MatchExactly);
            if (rows.size() != 1) qFatal("no year group listed");
            listed = rows.first();
        }
        const double imported = bench::cpuMillis([&] {
            if (window && !globalsModule::setYearGroup(jhrg, false, true, false))
                qFatal("no year group");
            const imports::Tables tables{daten, schdat, fachtausch};
            must(kind == Kind::CourseLists
                     ? imports::Listensuche(source.path, "UTF-8", tables)
                     : imports::Listensuche1(source.path, "UTF-8", false, tables));
        });
        const double chosen =
            window ? bench::cpuMillis([&] { window->SEKIList()->setCurrentItem(listed); }) : 0;
        cpu.push_back(imported + chosen);
        importOnly.push_back(imported);
        choice.push_back(chosen);
        // The list alone: the same students listed again.
        if (window) refill.push_back(bench::cpuMillis([&] { must(window->SchUpdate()); }));
        if (program.count("Schueler") == 0) qFatal("nothing imported");
        if (window) {
            if (g.Jhrg != jhrg || window->SchuelerList()->model()->rowCount() == 0)
                qFatal("nothing listed");
            window->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    const long peak = bench::peakKilobytes();
    bench::boundRow(name, source.bytes, cpu, peak, bench::bareOfRows(kTables, kRuns));
    if (lowerManager)
        std::printf(
            "  the import %.1f ms; the choice that lists them %.1f ms (%.0f %% of it), of which "
            "the list %.1f ms (%.0f %%)\n",
            median(importOnly), median(choice), 100 * median(choice) / median(importOnly),
            median(refill), 100 * median(refill) / median(importOnly));
}

// The manager window's "neu": a new year group made from the file, then chosen and listed.
void importByWindow(const char* name, Kind kind, qint64 bound = TextFile::kMaxBytes,
                    int runs = kRuns) {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    const Source source = writeSource(program, kind, bound);
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        clearYearGroup();
        // A window of its own each time, which lists no student yet.
        JahrgAbi* window = JahrgAbi::get();
        window->JgBezeichnungAbi1()->setText("Abi27");
        window->AbiturJahr()->setText("2027");
        window->Schule3()->setText("Gymnasium Nord");
        window->Schule2()->setText("GN");
        window->Abifaecher()->setPlainText("De, Ma");
        window->CheckKurse()->setChecked(kind == Kind::CourseLists);
        if (kind == Kind::CourseLists)
            dialogs.expectFolder(source.path);
        else
            dialogs.expectOpenFile(source.path);
        dialogs.expectDecision("Sollen Abi27daten wirklich importiert werden?", Choice::Action);
        cpu.push_back(bench::cpuMillis([&] { window->SchImport1()->click(); }));
        dialogs.verifyAllConsumed();
        if (g.Jhrg != "Abi27" || program.count("Schueler") == 0) qFatal("nothing imported");
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const long peak = bench::peakKilobytes();
    bench::boundRow(name, source.bytes, cpu, peak, bench::bareOfRows(kTables, kRuns));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) smallTotalList();
    return bench::runBoundCases({
        {"total list", [] { importAlone("total list", Kind::TotalList); }},
        {"total list, window", [] { importByWindow("total list, window", Kind::TotalList); }},
        {"encrypted total list", [] { importAlone("encrypted total list", Kind::Encrypted); }},
        {"encrypted total list, window",
         [] { importByWindow("encrypted total list, window", Kind::Encrypted); }},
        {"course list", [] { importAlone("course list", Kind::CourseLists); }},
        {"course list, JahrgAbi",
         [] { importByWindow("course list, JahrgAbi", Kind::CourseLists); }},
        {"course list, JahrgAbi, one import",
         [] {
             importByWindow("course list, JahrgAbi, one import", Kind::CourseLists,
                            TextFile::kMaxBytes, 1);
         }},
        {"course list, JahrgSEKI",
         [] {
             importAlone("course list, JahrgSEKI", Kind::CourseLists, TextFile::kMaxBytes, true);
         }},
        {"course list 1/10",
         [] { importAlone("course list 1/10", Kind::CourseLists, TextFile::kMaxBytes / 10); }},
        {"course list 1/10, JahrgAbi",
         [] {
             importByWindow("course list 1/10, JahrgAbi", Kind::CourseLists,
                            TextFile::kMaxBytes / 10);
         }},
        {"course list 1/10, JahrgSEKI",
         [] {
             importAlone("course list 1/10, JahrgSEKI", Kind::CourseLists, TextFile::kMaxBytes / 10,
                         true);
         }},
    });
}
