#include "menus/ExamDataCheck.h"
#include "shell/globalsModule.h"
#include "support/DayGrid.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;

namespace {

// Exam numbers left in the table, by year group, ascending.
QList<qint64> examNumbers(const QString& jhrg) {
    QList<qint64> numbers;
    db::Query q = g.PruefungDB.select(
        QStringLiteral(
            "SELECT PruefNummer FROM Pruefungen WHERE Jahrgang = ? ORDER BY PruefNummer"),
        {jhrg});
    while (q.next()) numbers << q.integer(QStringLiteral("PruefNummer"));
    return numbers;
}

// The teachers holding exam-duty blocks in the current year group, each once, ascending.
QStringList dutyTeachers() {
    QStringList teachers;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT DISTINCT LehrerKuerzel FROM SperrungLehrer WHERE Jahrgang = ? "
                       "AND Art = 'P' ORDER BY LehrerKuerzel"),
        {g.Jhrg});
    while (q.next()) teachers << q.text(QStringLiteral("LehrerKuerzel"));
    return teachers;
}

// Places an exam at 08.00 on the first day with one examiner, for two slots.
void place(TestProgram& p, qint64 number, const QString& examiner) {
    p.exec(QStringLiteral("UPDATE Pruefungen SET GruppNr = 0, Tag = '02.03.2026', Zeit = '08.00', "
                          "Raum = 'R1', Ref = ?, PLaenge = 2, BLaenge = 0 WHERE PruefNummer = ?"),
           {examiner, number});
}

void exam(TestProgram& p, qint64 number, const QString& jhrg, qint64 student, const QVariant& fach,
          qint64 members = 0) {
    p.insert(QStringLiteral("Pruefungen"), {{"PruefNummer", number},
                                            {"Jahrgang", jhrg},
                                            {"SchNummer", student},
                                            {"Fach", fach},
                                            {"PruefNrSch1", members ? 30 : 0},
                                            {"PAnzSch", members}});
}

// Two year groups: "Abi26" (current) with students 1, 2 and 3, "Abi25" with student 7.
void fixture(TestProgram& p) {
    p.openDatabase();
    for (qint64 s : {1, 2, 3}) p.insert("Schueler", {{"Jahrgang", "Abi26"}, {"SchNummer", s}});
    p.insert("Schueler", {{"Jahrgang", "Abi25"}, {"SchNummer", 7}});

    exam(p, 10, "Abi26", 1, "D");         // valid
    exam(p, 11, "Abi26", 9, "M");         // orphan: no student 9
    exam(p, 12, "Abi26", 7, "E");         // orphan: student 7 is of another year group
    exam(p, 20, "Abi26", 0, "BI", 2);     // group header, members 21 and 22
    exam(p, 21, "Abi26", 2, "BI");        // member of a present student
    exam(p, 22, "Abi26", 8, "BI");        // member whose student is missing
    exam(p, 30, "Abi26", 3, "");          // empty subject
    exam(p, 31, "Abi26", 3, QVariant());  // subject not set: stays
    exam(p, 40, "Abi25", 7, "D");         // other year group, valid
    exam(p, 41, "Abi25", 99, "D");        // other year group's orphan: not this check's
    exam(p, 42, "Abi25", 7, "");          // other year group, empty subject
    // A record numbered 0 is no mark of the check's.
    exam(p, 0, "Abi25", 7, "PH");
    g.Jhrg = QStringLiteral("Abi26");

    // Placed: the valid exam (ABC), an orphan (MUE) and the group header (GRP).
    setDayGrid(QStringLiteral("08.00"), QStringLiteral("12.00"), 30);
    place(p, 10, "ABC");
    place(p, 11, "MUE");
    place(p, 20, "GRP");
    // A stale block of a teacher no exam names any more.
    p.insert("SperrungLehrer", {{"SperrNummer", 1},
                                {"LehrerKuerzel", "ALT"},
                                {"Jahrgang", "Abi26"},
                                {"Tag", "02.03.2026"},
                                {"vonZeit", "10.00"},
                                {"Art", "P"}});
}

}  // namespace

class TestExamDataCheck : public QObject {
    Q_OBJECT
  private slots:
    void deletesOrphansAndSubjectlessRecords();
    void failedDeletionChangesNothing();
    void noCurrentYearGroup();
};

void TestExamDataCheck::deletesOrphansAndSubjectlessRecords() {
    TestProgram program;
    ScriptedDialogs dialogs;
    fixture(program);

    QVERIFY(menus::DatenPruef());
    QCOMPARE(examNumbers("Abi26"), (QList<qint64>{10, 20, 21, 31}));
    QCOMPARE(examNumbers("Abi25"), (QList<qint64>{0, 40, 41}));
    // The blocks are rebuilt after the deletions: the deleted exam keeps none.
    QCOMPARE(dutyTeachers(), (QStringList{"ABC", "GRP"}));
    QCOMPARE(program.count("SperrungLehrer", "LehrerKuerzel = 'ABC'"), 2);
    // The header still names its deleted member.
    QCOMPARE(g.PruefungDB.scalar("SELECT PAnzSch FROM Pruefungen WHERE PruefNummer = 20")
                 .value()
                 .toInt(),
             2);

    QVERIFY(menus::DatenPruef());
    QCOMPARE(examNumbers("Abi26"), (QList<qint64>{10, 20, 21, 31}));
    QCOMPARE(examNumbers("Abi25"), (QList<qint64>{0, 40, 41}));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestExamDataCheck::failedDeletionChangesNothing() {
    TestProgram program;
    ScriptedDialogs dialogs;
    fixture(program);
    program.exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON Pruefungen WHEN old.Fach = '' "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    dialogs.expectMessage("Datenbankfehler: ");

    QVERIFY(!menus::deleteOrphanedExams());
    QCOMPARE(program.count("Pruefungen"), 12);

    // The rebuild still runs after a failed deletion.
    program.nextAction();
    dialogs.expectMessage("Datenbankfehler: ");
    QVERIFY(menus::DatenPruef());
    QCOMPARE(program.count("Pruefungen"), 12);
    QCOMPARE(dutyTeachers(), (QStringList{"ABC", "GRP", "MUE"}));
}

void TestExamDataCheck::noCurrentYearGroup() {
    TestProgram program;
    ScriptedDialogs dialogs;
    fixture(program);
    g.Jhrg.clear();

    QVERIFY(menus::DatenPruef());
    QCOMPARE(examNumbers("Abi26"), (QList<qint64>{10, 11, 12, 20, 21, 22, 31}));
    QCOMPARE(examNumbers("Abi25"), (QList<qint64>{0, 40, 41}));
}

QTEST_GUILESS_MAIN(TestExamDataCheck)
#include "tst_examdatacheck.moc"
