#include "shell/Database.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QElapsedTimer>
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
    void faultsOfOursFailOutsideAUnit();
    void faultsOfOursStopTheUnit_data();
    void faultsOfOursStopTheUnit();
    void unitLeftAfterAFailureStillReports();
    void innerUnitJoinsTheOuterOne();
    void writingUnitHoldsTheWriteLockFromItsStart();
    void readingUnitRefusesToWrite();
    void lockedDatabaseFailsOnceAndQuickly();
};

namespace {
const QString kInsertMA = QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('MA')");
}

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

void TestDatabase::faultsOfOursFailOutsideAUnit() {
    TestProgram program;
    auto& database = program.openDatabase();
    program.insert("Lehrer", {{"LehrerKuerzel", "abc"}, {"LehrerName", "Abel"}});

    // A column the statement does not have: the read gives nothing and the query has failed.
    db::Query q = database.select(QStringLiteral("SELECT LehrerName FROM Lehrer"));
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("LehrerNam")), QString());
    QVERIFY(!q.ok());
    QCOMPARE(q.errorMessage(), QStringLiteral("no such column: LehrerNam"));
    QVERIFY(!q.next());
    // An index past the columns fails alike.
    db::Query byIndex = database.select(QStringLiteral("SELECT LehrerName FROM Lehrer"));
    QVERIFY(byIndex.next());
    QCOMPARE(byIndex.integer(1), qint64(0));
    QVERIFY(!byIndex.ok());

    // A statement that does not prepare is no empty result.
    db::Query bad = database.select(QStringLiteral("SELEC LehrerName FROM Lehrer"));
    QVERIFY(!bad.isValid());
    QVERIFY(!bad.ok());
    QVERIFY(bad.errorMessage().contains(QStringLiteral("syntax error")));
    QVERIFY(!bad.next());
    bad.reset();
    QVERIFY(!bad.ok());
    QVERIFY(!database.exec(QStringLiteral("DELETE FROM NoSuchTable")));
    QCOMPARE(database.errorMessage(), QStringLiteral("no such table: NoSuchTable"));
    bool read = true;
    QVERIFY(!database.scalar(QStringLiteral("SELECT x FROM NoSuchTable"), {}, &read).isValid());
    QVERIFY(!read);
}

void TestDatabase::faultsOfOursStopTheUnit_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("misspelled column, query of the unit")
        << "unit column"
        << "Datenbankfehler: no such column: FachKurz";
    QTest::newRow("misspelled column, query of the connection")
        << "connection column"
        << "Datenbankfehler: no such column: FachKurz";
    QTest::newRow("no statement, query of the unit") << "unit prepare"
                                                     << "Datenbankfehler: no such table: Fach";
    QTest::newRow("no statement, query of the connection")
        << "connection prepare"
        << "Datenbankfehler: no such table: Fach";
}

void TestDatabase::faultsOfOursStopTheUnit() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(message);
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(kInsertMA);
        const bool viaUnit = how.startsWith(QStringLiteral("unit"));
        const QString sql = how.endsWith(QStringLiteral("column"))
                                ? QStringLiteral("SELECT FachKuerzel FROM Faecher")
                                : QStringLiteral("SELECT FachKuerzel FROM Fach");
        // A routine called inside the unit may use the connection: its statements belong
        // to the unit all the same.
        db::Query q = viaUnit ? unit.select(sql) : g.PruefungDB.select(sql);
        if (q.next()) QCOMPARE(q.text(QStringLiteral("FachKurz")), QString());
        QVERIFY(!unit.ok());
        // Later statements are skipped.
        QVERIFY(!unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('DE')")));
        QVERIFY(!g.PruefungDB.select(QStringLiteral("SELECT 1")).next());
        QVERIFY(!unit.commit());
    }
    QCOMPARE(dialogs.messages(), QStringList{message});
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
    QVERIFY(!g.PruefungDB.inTransaction());
    QVERIFY(!g.PruefungDB.inUnit());
}

void TestDatabase::unitLeftAfterAFailureStillReports() {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: no such table: Fach"));
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(kInsertMA);
        unit.exec(QStringLiteral("DELETE FROM Fach"));
    }  // an early return: no commit
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(kInsertMA);
    }  // left without a failure: undone, nothing to say
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
}

void TestDatabase::innerUnitJoinsTheOuterOne() {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: no such column: Fach"));
    {
        db::UnitOfWork outer(g.PruefungDB);
        outer.exec(kInsertMA);
        {
            db::UnitOfWork inner(g.PruefungDB, db::Access::Read);
            db::Query q = inner.select(QStringLiteral("SELECT FachKuerzel FROM Faecher"));
            QVERIFY(q.next());
            QCOMPARE(q.text(QStringLiteral("Fach")), QString());
            QVERIFY(!inner.commit());  // the outer unit reports, once
            QVERIFY(dialogs.messages().isEmpty());
        }
        QVERIFY(!outer.ok());
        QVERIFY(!outer.commit());
    }
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));

    // An inner unit rolled back for a reason its caller shows undoes the outer one quietly.
    {
        db::UnitOfWork outer(g.PruefungDB);
        outer.exec(kInsertMA);
        {
            db::UnitOfWork inner(g.PruefungDB);
            inner.rollback();
        }
        QVERIFY(!outer.commit());
    }
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
}

void TestDatabase::writingUnitHoldsTheWriteLockFromItsStart() {
    TestProgram program;
    program.openDatabase();
    db::Database other;
    QVERIFY(other.open(program.path(QStringLiteral("Quintara.rbd"))));
    QVERIFY(other.exec(QStringLiteral("PRAGMA busy_timeout = 0")));
    ScriptedDialogs dialogs;
    {
        // Before it has written anything, nobody else may write: a running number read
        // here stays the highest until the unit's insert.
        db::UnitOfWork unit(g.PruefungDB);
        QCOMPARE(unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer")),
                 qint64(1));
        QVERIFY(!other.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer) VALUES (1)")));
        QCOMPARE(other.errorMessage(), QStringLiteral("database is locked"));
        unit.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer) VALUES (1)"));
        QVERIFY(unit.commit());
    }
    {
        // A reading unit leaves others free to write.
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        QVERIFY(other.exec(QStringLiteral("INSERT INTO Pruefungen (PruefNummer) VALUES (2)")));
        QVERIFY(read.commit());
    }
    QCOMPARE(program.count(QStringLiteral("Pruefungen")), qint64(2));
}

void TestDatabase::readingUnitRefusesToWrite() {
    TestProgram program;
    program.openDatabase();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: statement writes in a reading unit"));
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        QVERIFY(!read.exec(kInsertMA));
        QVERIFY(!read.commit());
    }
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
}

void TestDatabase::lockedDatabaseFailsOnceAndQuickly() {
    TestProgram program;
    program.openDatabase();
    program.exec(kInsertMA);
    const db::Database lock = program.lockedByAnother();
    ScriptedDialogs dialogs;
    const QString locked = QStringLiteral("Datenbankfehler: database is locked");
    dialogs.expectMessage(locked).expectMessage(locked);
    QElapsedTimer clock;
    clock.start();
    for (auto access : {db::Access::Read, db::Access::Write}) {
        db::UnitOfWork unit(g.PruefungDB, access);
        // Only the first statement waits for the lock; the others are skipped at once.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!unit.select(QStringLiteral("SELECT * FROM Faecher")).next());
        QVERIFY(!unit.commit());
    }
    QCOMPARE(dialogs.messages(), QStringList({locked, locked}));
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
