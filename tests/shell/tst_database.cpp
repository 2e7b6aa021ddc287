#include "shell/Database.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QTest>

using globalsModule::g;

class TestDatabase : public QObject {
    Q_OBJECT
  private slots:
    void boundValuesAndColumnsByName();
    void unitCommitsWhenEveryStatementSucceeds();
    void firstFailureStopsAndRollsBackWithOneMessage();
    void triggerAbortRollsBackEverything();
    void runningNumberSpansWholeTable();
};

void TestDatabase::boundValuesAndColumnsByName() {
    TestProgram program;
    auto& database = program.openDatabase();
    // A value that would break naive SQL text stays a value.
    const QString name = QStringLiteral("O'Brien; DROP TABLE Lehrer;--");
    QVERIFY(database.exec(
        QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel, LehrerName) VALUES (?, ?)"),
        {QStringLiteral("obr"), name}));
    db::Query q = database.select(
        QStringLiteral("SELECT LehrerAnrede, LehrerName, LehrerKuerzel FROM Lehrer"));
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("LehrerName")), name);
    QCOMPARE(q.text(QStringLiteral("lehrerkuerzel")), QStringLiteral("obr"));
    QCOMPARE(q.text(QStringLiteral("LehrerAnrede")), QString(""));  // NULL reads as empty
    QCOMPARE(q.integer(QStringLiteral("LehrerAnrede")), qint64(0));
    QVERIFY(q.isNull(QStringLiteral("LehrerAnrede")));
    QVERIFY(!q.next());
    QVERIFY(database.hasTable(QStringLiteral("Lehrer")));
}

void TestDatabase::unitCommitsWhenEveryStatementSucceeds() {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    {
        db::UnitOfWork unit(g.PruefungDB);
        QVERIFY(unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES (?)"),
                          {QStringLiteral("MA")}));
        QVERIFY(unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES (?)"),
                          {QStringLiteral("DE")}));
        QVERIFY(unit.commit());
    }
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(2));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestDatabase::firstFailureStopsAndRollsBackWithOneMessage() {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('MA')"));
        QVERIFY(!unit.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")));
        // Skipped: the unit has failed.
        QVERIFY(!unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('DE')")));
        QVERIFY(!unit.commit());
    }
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().first().contains(QStringLiteral("NoSuchTable")));
    QVERIFY(!g.PruefungDB.inTransaction());
}

void TestDatabase::triggerAbortRollsBackEverything() {
    TestProgram program;
    program.openDatabase();
    program.exec(
        QStringLiteral("CREATE TRIGGER stop BEFORE INSERT ON Faecher WHEN NEW.FachKuerzel = 'XX' "
                       "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: forced"));
    db::UnitOfWork unit(g.PruefungDB);
    unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('MA')"));
    unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('XX')"));
    QVERIFY(!unit.commit());
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
}

void TestDatabase::runningNumberSpansWholeTable() {
    TestProgram program;
    auto& database = program.openDatabase();
    QCOMPARE(database.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")),
             qint64(1));
    program.exec(QStringLiteral(
        "INSERT INTO Pruefungen (PruefNummer, Jahrgang) VALUES (41, 'A'), (7, 'B')"));
    QCOMPARE(database.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")),
             qint64(42));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
