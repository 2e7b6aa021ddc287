// A program killed at any statement of a save that rebuilds the exam-duty blocks (the oral
// board's save button and day change, the exam data check) leaves the file with the exam
// placements and the blocks both as before or both as after: each run forks, the child saves
// and ends itself at statement N (without unwinding, as a kill would), and the parent reads
// the file as the next start of the program would, for every N until the save runs through.

#include "menus/ExamDataCheck.h"
#include "oral/BoardSchool.h"
#include "scheduling/Pruefen.h"
#include "support/ScriptedDialogs.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <functional>

using globalsModule::g;
using namespace oraltest;

namespace {

// How a child ended.
enum Ending { kDone = 10, kRolledBack = 11, kKilled = 12, kMessage = 13 };

// The placements and the exam-duty blocks, one text.
QString picture() {
    QStringList rows;
    db::Query exams = g.PruefungDB.select(
        "SELECT PruefNummer, Tag, Zeit, Raum FROM Pruefungen ORDER BY PruefNummer, rowid");
    while (exams.next())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(exams.text(0), exams.text(1), exams.text(2), exams.text(3));
    db::Query blocks = g.PruefungDB.select(
        "SELECT LehrerKuerzel, Tag, vonZeit, Raum FROM SperrungLehrer WHERE Art = 'P' ORDER BY "
        "LehrerKuerzel, Tag, vonZeit");
    while (blocks.next())
        rows << QStringLiteral("P %1 %2 %3 %4")
                    .arg(blocks.text(0), blocks.text(1), blocks.text(2), blocks.text(3));
    if (!exams.ok() || !blocks.ok()) return QStringLiteral("unread");
    return rows.join(QLatin1Char('\n'));
}

// Runs action in a child that ends itself before its statement `at` (0: never).
int runChild(const std::function<bool()>& action, int at) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int started = 0;
        const std::function<void()> hook = [&] {
            if (++started == at) _exit(kKilled);
        };
        g.PruefungDB.setStatementHook(&hook);
        ScriptedDialogs dialogs;
        const bool done = action();
        _exit(!dialogs.shown.isEmpty() ? kMessage : done ? kDone : kRolledBack);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Puts the file back as it was before the first run.
void restore(const QString& path, const QByteArray& bytes) {
    g.PruefungDB.close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(g.PruefungDB.open(path));
    QVERIFY(g.PruefungDB.exec("PRAGMA synchronous = OFF"));  // speed only
}

}  // namespace

class TestKilledSave : public QObject {
    Q_OBJECT
  private slots:
    void killedAnywhereLeavesBeforeOrAfter_data();
    void killedAnywhereLeavesBeforeOrAfter();
};

void TestKilledSave::killedAnywhereLeavesBeforeOrAfter_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("save button") << "save";
    QTest::newRow("day change") << "day";
    QTest::newRow("exam data check") << "check";
}

void TestKilledSave::killedAnywhereLeavesBeforeOrAfter() {
    QFETCH(QString, action);
    OralFixture f;
    school(f);
    f.exam(12, {{"SchNummer", 3}, {"Tag", kDay}, {"Zeit", "09.00"}, {"Raum", "R1"}});
    f.exam(13, {{"SchNummer", 2},
                {"Tag", kDay},
                {"Zeit", "11.00"},
                {"Raum", "R2"},
                {"Ref", "Ott"},
                {"Korref", ""},
                {"Vors", ""}});
    // A placed exam whose student is gone: the check deletes it with its blocks.
    f.exam(14, {{"SchNummer", 99},
                {"Tag", kDay2},
                {"Zeit", "10.00"},
                {"Raum", "R1"},
                {"Ref", "Abc"},
                {"Korref", ""},
                {"Vors", ""}});
    {
        ScriptedDialogs quiet;
        QVERIFY(Pruefen::LehrerPruefSperrung());
    }
    oral::PlacementBoard b = f.board();
    {
        ScriptedDialogs quiet;
        QVERIFY(b.PruefungsEintrag(kDay));
    }
    // Exam 12 taken back, 13 moved to R1 at 13.00, the group placed in R2 at 08.00.
    b.Raum1Loesch(0, 4, 6);
    b.vonList = 1;
    b.VonZeile = 12;
    QCOMPARE(b.PruefungInRaum(13, 0, 20), oral::Refusal::None);
    b.vonList = oral::PlacementBoard::kFromList;
    b.VonZeile = -1;
    QCOMPARE(b.PruefungInRaum(20, 1, 0), oral::Refusal::None);

    const std::function<bool()> run = [&] {
        if (action == "save") return b.PruefSpeichern();
        if (action == "day") return b.changeDay(kDay2);
        return menus::DatenPruef();
    };
    const QString path = g.PruefungDB.path();
    g.PruefungDB.close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pristine = file.readAll();
    file.close();
    restore(path, pristine);

    const QString before = picture();
    QCOMPARE(runChild(run, 0), int(kDone));
    const QString after = picture();
    QVERIFY(after != before);
    restore(path, pristine);

    int kills = 0, keptBefore = 0;
    for (int at = 1;; ++at) {
        const int ending = runChild(run, at);
        if (ending == kDone) break;
        QCOMPARE(ending, int(kKilled));
        ++kills;
        const QString now = picture();
        QVERIFY2(now == before || now == after,
                 qPrintable(QStringLiteral("killed at statement %1 of %2").arg(at).arg(action)));
        if (now == before) ++keptBefore;
        if (now != before) restore(path, pristine);
        QVERIFY(at < 100000);
    }
    // Every statement up to the commit was a place to kill, and each of them kept the old state.
    QVERIFY(kills > 20);
    QVERIFY(keptBefore > 20);
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"
