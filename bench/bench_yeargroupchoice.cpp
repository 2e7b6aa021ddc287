// Choosing a year group in the start window on the large school and on schools of 4 and 16
// times its students and courses (every year group grown alike): all settings loaded and the
// course examinee counts recounted. Prints, for each size, the medians of the choice and of
// the recount alone (process CPU time), the recount's bare SQL (the two reads it makes) and,
// as a comparison, the earlier recount that joined every course with every student; checks
// that both give the same counts.

#include "BenchTiming.h"
#include "scheduling/Pruefen.h"
#include "shell/globalsModule.h"
#include "shell/ui/Startfenster.h"
#include "support/ExamFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QMap>
#include <QTreeWidget>
#include <cstdio>
#include <vector>

using bench::cpuMillis;
using bench::must;
using globalsModule::g;

namespace {

// Copies every year group's students and courses factor - 1 times, each copy in courses of its
// own, so that every course keeps its students' count.
void grow(int factor) {
    const qint64 courses = g.PruefungDB.scalar("SELECT max(KursNummer) FROM Kurse")->toLongLong();
    const qint64 students =
        g.PruefungDB.scalar("SELECT max(SchNummer) FROM Schueler")->toLongLong();
    must(g.PruefungDB.exec("BEGIN"));
    for (int c = 1; c < factor; ++c) {
        must(g.PruefungDB.exec(
            "INSERT INTO Kurse (Jahrgang, KursNummer, KursArt, FachKuerzel, KursNr, "
            "LehrerKuerzel, Tag, Zeit, Raum, KursSchZ) SELECT Jahrgang, KursNummer + ?1, "
            "KursArt, FachKuerzel, KursNr || ?2, LehrerKuerzel, Tag, Zeit, Raum, KursSchZ "
            "FROM Kurse WHERE KursNummer <= ?3",
            {c * courses, QString("-%1").arg(c), courses}));
        must(g.PruefungDB.exec(
            "INSERT INTO Schueler (Jahrgang, SchNummer, Name, Vorname, Tutor, PF1, L1, "
            "KursNummer1, PF2, L2, KursNummer2, PF3, L3, KursNummer3) SELECT Jahrgang, "
            "SchNummer + ?1, Name || ?2, Vorname, Tutor, PF1, L1, KursNummer1 + ?3, PF2, L2, "
            "KursNummer2 + ?3, PF3, L3, KursNummer3 + ?3 FROM Schueler WHERE SchNummer <= ?4",
            {c * students, QString(" %1").arg(c), c * courses, students}));
    }
    must(g.PruefungDB.exec("COMMIT"));
}

// The earlier recount's read: every course joined with every student of the table.
QMap<qint64, qint64> joinedCounts() {
    QMap<qint64, qint64> counts;
    db::Query q = g.PruefungDB.select(
        "SELECT k.rowid, count(s.rowid) FROM Kurse k LEFT JOIN Schueler s ON s.Jahrgang = ?1 "
        "AND (s.KursNummer1 = k.KursNummer OR s.KursNummer2 = k.KursNummer OR "
        "s.KursNummer3 = k.KursNummer) WHERE k.Jahrgang = ?1 GROUP BY k.rowid ORDER BY k.rowid",
        {g.Jhrg});
    while (q.next())
        if (q.integer(1) >= 1) counts.insert(q.integer(0), q.integer(1));
    return counts;
}

QMap<qint64, qint64> storedCounts() {
    QMap<qint64, qint64> counts;
    db::Query q = g.PruefungDB.select(
        "SELECT rowid, KursSchZ FROM Kurse WHERE Jahrgang = ? AND KursSchZ >= 1", {g.Jhrg});
    while (q.next()) counts.insert(q.integer(0), q.integer(1));
    return counts;
}

void measure(int factor) {
    TestProgram program;
    ExamFixture f(program.openDatabase());
    const ExamFixture::LargeSchool school = f.largeSchool();
    grow(factor);
    ScriptedDialogs dialogs;
    dialogs.allowMessages();

    // The same counts as the earlier recount, written afresh.
    must(g.PruefungDB.exec("UPDATE Kurse SET KursSchZ = 0"));
    must(Pruefen::KursSchZahlS());
    const QMap<qint64, qint64> counted = storedCounts();
    if (counted != joinedCounts() || counted.isEmpty())
        qFatal("the recount's counts differ from the earlier recount's");

    Startfenster* window = Startfenster::get();
    QTreeWidget* list = window->AbiturList();
    const QList<QTreeWidgetItem*> current = list->findItems(school.current, Qt::MatchExactly);
    const QList<QTreeWidgetItem*> other = list->findItems("Abi25", Qt::MatchExactly);
    if (current.isEmpty() || other.isEmpty()) qFatal("the year groups are not listed");
    std::vector<double> choice;
    for (int i = 0; i < 20; ++i) {
        choice.push_back(
            cpuMillis([&] { list->setCurrentItem(i % 2 ? current.first() : other.first()); }));
        if (g.Jhrg != (i % 2 ? school.current : QString("Abi25"))) qFatal("no choice made");
    }
    window->close();

    std::vector<double> recount, bare, joined;
    for (int i = 0; i < 20; ++i) {
        recount.push_back(cpuMillis([] { must(globalsModule::SchZahlKursS()); }));
        bare.push_back(cpuMillis([] {
            bench::bareSelect(
                "SELECT KursNummer1, KursNummer2, KursNummer3 FROM Schueler WHERE Jahrgang = ?",
                {g.Jhrg});
            bench::bareSelect(
                "SELECT rowid, KursNummer, KursSchZ FROM Kurse WHERE Jahrgang = ? ORDER BY rowid",
                {g.Jhrg});
        }));
        if (factor <= 4 || i < 3) joined.push_back(cpuMillis([] { joinedCounts(); }));
    }
    const qint64 students = program.count("Schueler") / 5;
    std::printf("%2dx: %lld students, %lld courses a year group\n", factor, students,
                qint64(counted.size()));
    std::printf("  year-group choice                    median %8.3f ms\n", bench::median(choice));
    bench::report("  recount", recount, bare);
    std::printf("  earlier recount (join)               median %8.3f ms\n", bench::median(joined));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("process CPU time; the bare SQL is the recount's two reads\n");
    for (const int factor : {1, 4, 16}) measure(factor);
    return 0;
}
