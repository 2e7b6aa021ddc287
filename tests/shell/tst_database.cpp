#include "shell/Database.h"
#include "shell/globalsModule.h"
#include "shell/TextFile.h"
#include "support/ChangedFiles.h"
#include "support/FileLocks.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteWording.h"
#include "support/TestProgram.h"

#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <optional>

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
    void failedStepIsUndoneOnItsOwn();
    void writingUnitHoldsTheWriteLockFromItsStart();
    void readingUnitRefusesToWrite();
    void heldFileStopsTheActionOnce_data();
    void heldFileStopsTheActionOnce();
    void oneDatabaseMessagePerAction();
    void actionEndsWhenControlReturnsToItsLoop();
    void eachCauseReadsInGerman_data();
    void eachCauseReadsInGerman();
    void fileChangedUnderTheConnection_data();
    void fileChangedUnderTheConnection();
    void inspectingReadKeepsTheFileWhereALogIsOpen();
    void filesTheConnectionHasOpen_data();
    void filesTheConnectionHasOpen();
    void sideNamesAreTheConnections_data();
    void sideNamesAreTheConnections();
    void fileBytesReadThroughTheConnection();
    void damageIsToldThroughTheConnection();
};

namespace {
// The exam file kept with a write-ahead log, a teacher saved and written into the file.
void keptWithALog(TestProgram& program) {
    db::Database& database = globalsModule::g.PruefungDB;
    QCOMPARE(database.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).value_or(QVariant()),
             QVariant(QStringLiteral("wal")));
    program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "mey"}});
    QVERIFY(database.checkpoint());
}

const QString kInsertMA = QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('MA')");

// Inserting the subject code "XX" fails with "forced".
void refuseXX(TestProgram& program) {
    program.exec(
        QStringLiteral("CREATE TRIGGER stop BEFORE INSERT ON Faecher WHEN NEW.FachKuerzel = 'XX' "
                       "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
}
}  // namespace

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
    QVERIFY(database.hasTable(QStringLiteral("Lehrer")) == db::Answer::Yes);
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
    refuseXX(program);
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
    ScriptedDialogs dialogs;
    const auto next = [&database] {
        db::UnitOfWork unit(database);
        const qint64 n =
            unit.nextNumber(QStringLiteral("Pruefungen"), QStringLiteral("PruefNummer"));
        return unit.commit() ? n : -1;
    };
    QCOMPARE(next(), qint64(1));
    program.exec(QStringLiteral(
        "INSERT INTO Pruefungen (PruefNummer, Jahrgang) VALUES (41, 'A'), (7, 'B')"));
    QCOMPARE(next(), qint64(42));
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
    QCOMPARE(q.errorMessage(), QStringLiteral("Es fehlt die Spalte 'LehrerNam'."));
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
    QCOMPARE(bad.errorMessage(),
             QStringLiteral("Die Datenbank meldet einen Fehler (Fehlercode 1)."));
    QVERIFY(!bad.next());
    bad.reset();
    QVERIFY(!bad.ok());
    QVERIFY(!database.exec(QStringLiteral("DELETE FROM NoSuchTable")));
    QCOMPARE(database.errorMessage(), QStringLiteral("Es fehlt die Tabelle 'NoSuchTable'."));
    // A read outside a unit: a failure is nothing, no row is an invalid value.
    QVERIFY(!database.scalar(QStringLiteral("SELECT x FROM NoSuchTable")));
    QVERIFY(!database.scalar(QStringLiteral("SELECT LehrerName FROM Lehrer WHERE 0"))->isValid());
    QCOMPARE(database.scalar(QStringLiteral("SELECT LehrerName FROM Lehrer")),
             std::optional<QVariant>(QStringLiteral("Abel")));
    QVERIFY(!database.columns(QStringLiteral("NoSuchTable")).value().size());
    QVERIFY(database.hasColumn(QStringLiteral("Lehrer"), QStringLiteral("lehrername")) ==
            db::Answer::Yes);
    QVERIFY(database.hasTable(QStringLiteral("NoSuchTable")) == db::Answer::No);
}

void TestDatabase::faultsOfOursStopTheUnit_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("misspelled column, query of the unit")
        << "unit column"
        << "Datenbankfehler: Es fehlt die Spalte 'FachKurz'.";
    QTest::newRow("misspelled column, query of the connection")
        << "connection column"
        << "Datenbankfehler: Es fehlt die Spalte 'FachKurz'.";
    QTest::newRow("no statement, query of the unit")
        << "unit prepare"
        << "Datenbankfehler: Es fehlt die Tabelle 'Fach'.";
    QTest::newRow("no statement, query of the connection")
        << "connection prepare"
        << "Datenbankfehler: Es fehlt die Tabelle 'Fach'.";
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
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: Es fehlt die Tabelle 'Fach'."));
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
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: Es fehlt die Spalte 'Fach'."));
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

void TestDatabase::failedStepIsUndoneOnItsOwn() {
    TestProgram program;
    program.openDatabase();
    refuseXX(program);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: forced"));
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(kInsertMA);
        {
            db::Savepoint step(unit);
            unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('DE')"));
            unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('XX')"));
            QVERIFY(!step.end());
        }
        // Shown once; the unit goes on from where the step began.
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(unit.ok());
        {
            // Each failed step tells its own failure; one ended quietly tells none.
            dialogs.expectMessage(QStringLiteral("Datenbankfehler: forced"));
            db::Savepoint again(unit);
            unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('XX')"));
            QVERIFY(!again.end());
            db::Savepoint quiet(unit);
            unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('XX')"));
            QVERIFY(!quiet.endQuietly());
        }
        QCOMPARE(dialogs.messages().size(), 2);
        QVERIFY(unit.ok());
        {
            db::Savepoint step(unit);
            QVERIFY(unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('EN')")));
        }  // kept when it ends by itself
        QVERIFY(unit.commit());
    }
    QCOMPARE(program.rows(QStringLiteral("Faecher")).size(), 2);
    QCOMPARE(
        program.count(QStringLiteral("Faecher"), QStringLiteral("FachKuerzel IN ('MA', 'EN')")),
        qint64(2));
    QCOMPARE(dialogs.messages().size(), 2);

    // A rollback the caller asked for inside a step still undoes the whole unit, quietly.
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('FR')"));
        db::Savepoint step(unit);
        unit.rollback();
        QVERIFY(!step.end());
        QVERIFY(!unit.commit());
    }
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(2));
    QCOMPARE(dialogs.messages().size(), 2);
    QVERIFY(!g.PruefungDB.inTransaction());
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
        QCOMPARE(other.errorMessage(), db::heldFileText());
        QVERIFY(other.held());
        program.nextAction();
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
    dialogs.expectMessage(
        QStringLiteral("Datenbankfehler: Die Anweisung würde schreiben, wo nur gelesen wird"));
    {
        db::UnitOfWork read(g.PruefungDB, db::Access::Read);
        QVERIFY(!read.exec(kInsertMA));
        QVERIFY(!read.commit());
    }
    QCOMPARE(program.count(QStringLiteral("Faecher")), qint64(0));
}

namespace {

// Another program holding the file: "reserved" (writing: no other writer may begin),
// "exclusive" (writing its changes: nobody may read) or "shared" (reading: a writer cannot
// finish).
bool holdFile(TestProgram& program, const QString& how, db::Database& other) {
    if (!other.open(program.path(QStringLiteral("Quintara.rbd")), db::Database::ReadWrite))
        return false;
    if (how == QLatin1String("reserved")) return other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (how == QLatin1String("exclusive")) return other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    if (!other.exec(QStringLiteral("BEGIN"))) return false;
    db::Query q = other.select(QStringLiteral("SELECT count(*) FROM Faecher"));
    return q.next();
}

const QString kHeldMessage = QStringLiteral("Datenbankfehler: ") + db::heldFileText();

QStringList subjects() {
    return db::readRows(g.PruefungDB, QStringLiteral("SELECT FachKuerzel FROM Faecher"), {},
                        [](const db::Query& q) { return q.text(0); })
        .value_or(QStringList{QStringLiteral("unread")});
}

}  // namespace

void TestDatabase::heldFileStopsTheActionOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("readFirst");  // whether the action's first read gets through
    QTest::newRow("busy at begin") << "reserved" << true;
    QTest::newRow("busy at a statement") << "exclusive" << false;
    QTest::newRow("busy at commit") << "shared" << true;
}

void TestDatabase::heldFileStopsTheActionOnce() {
    QFETCH(QString, how);
    QFETCH(bool, readFirst);
    TestProgram program;
    db::setHeldFileWait(db::kHeldFileWait);  // the program's own wait
    program.openDatabase();
    program.exec(kInsertMA);
    ScriptedDialogs dialogs;
    dialogs.expectHeldFile();
    db::Database other;
    QVERIFY(holdFile(program, how, other));

    // One action: a read, a save of two statements, a further save and reads.
    const quint64 waits = db::heldFileWaits();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(subjects(), readFirst ? QStringList{"MA"} : QStringList{"unread"});
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('DE')"));
        unit.exec(QStringLiteral("UPDATE Faecher SET Fachname = 'Mathe'"));
        QVERIFY(!unit.commit());
    }
    const qint64 waited = clock.elapsed();
    {
        db::UnitOfWork unit(g.PruefungDB);
        QVERIFY(!unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('EN')")));
        QVERIFY(!unit.commit());
    }
    QCOMPARE(subjects(), QStringList{"unread"});
    QVERIFY(!g.PruefungDB.scalar(QStringLiteral("SELECT 1")));
    QVERIFY(g.PruefungDB.held());
    // The wait was paid once, and in full before the action gave up; the rest failed without
    // waiting (a second wait would cost the user as long again).
    QCOMPARE(db::heldFileWaits() - waits, quint64(1));
    QVERIFY2(waited >= db::kHeldFileWait - 100, qPrintable(QString::number(waited)));
    QCOMPARE(dialogs.messages(), QStringList{kHeldMessage});

    // Free again, but the action has stopped: nothing of it runs any more.
    other.close();
    QCOMPARE(subjects(), QStringList{"unread"});
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(!g.PruefungDB.inTransaction());

    // The next action succeeds without a wait, and nothing of the failed one was stored.
    program.nextAction();
    QCOMPARE(program.rows(QStringLiteral("Faecher")), QStringList{"MA|"});
    {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES ('DE')"));
        QVERIFY(unit.commit());
    }
    QCOMPARE(subjects(), QStringList({"MA", "DE"}));
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(db::heldFileWaits() - waits, quint64(1));
}

void TestDatabase::oneDatabaseMessagePerAction() {
    TestProgram program;
    program.openDatabase();
    refuseXX(program);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: forced"));
    const auto save = [](const QString& code) {
        db::UnitOfWork unit(g.PruefungDB);
        unit.exec(QStringLiteral("INSERT INTO Faecher (FachKuerzel) VALUES (?)"), {code});
        return unit.commit();
    };
    QVERIFY(!save(QStringLiteral("XX")));
    QVERIFY(!save(QStringLiteral("XX")));
    db::showError(QStringLiteral("third"));
    QCOMPARE(dialogs.messages(), QStringList{"Datenbankfehler: forced"});
    // Unlike a held file, another failure does not stop the action's other statements.
    QVERIFY(save(QStringLiteral("MA")));
    program.nextAction();
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: forced"));
    QVERIFY(!save(QStringLiteral("XX")));
    QCOMPARE(dialogs.messages().size(), 2);
}

namespace {

// A message box that runs its own event loop for a moment, as a modal box does.
class ModalMessages : public ScriptedDialogs {
  public:
    void message(const QString& text) override {
        ScriptedDialogs::message(text);
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

}  // namespace

void TestDatabase::actionEndsWhenControlReturnsToItsLoop() {
    TestProgram program;
    program.openDatabase();
    program.exec(kInsertMA);
    ModalMessages dialogs;
    dialogs.expectHeldFile().expectHeldFile();
    db::Database other = program.lockedByAnother();
    QList<QStringList> seen;  // what each click read
    const quint64 waits = db::heldFileWaits();
    const auto click = [&] {
        // A read, a message box with its own loop, then more reads: still one action.
        seen << subjects() << subjects();
    };
    // Each click comes after the loop has waited for it, as the user's next click does.
    QEventLoop loop;
    const auto later = [&loop](auto then) { QTimer::singleShot(50, &loop, then); };
    QTimer::singleShot(0, &loop, [&] {
        click();
        later([&] {
            click();  // the next action, with the file still held
            later([&] {
                other.close();
                click();  // free now: a new action reads
                later([&] { loop.quit(); });
            });
        });
    });
    loop.exec();
    const QStringList unread{"unread"}, read{"MA"};
    QCOMPARE(seen, QList<QStringList>({unread, unread, unread, unread, read, read}));
    QCOMPARE(db::heldFileWaits() - waits, quint64(2));  // one for each held action
    QCOMPARE(dialogs.messages(), QStringList({kHeldMessage, kHeldMessage}));
}

void TestDatabase::eachCauseReadsInGerman_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");  // after "Datenbankfehler: "
    QTest::newRow("read-only file") << "read-only file"
                                    << "Die Datenbankdatei ist schreibgeschützt. Änderungen "
                                       "können nicht gespeichert werden.";
    QTest::newRow("read-only folder: no journal")
        << "no journal"
        << "Im Ordner der Datenbankdatei kann die Hilfsdatei für Änderungen nicht angelegt "
           "werden: Der Ordner ist schreibgeschützt. Änderungen können nicht gespeichert werden.";
    QTest::newRow("disk full")
        << "full"
        << "Der Datenträger ist voll. Änderungen können nicht gespeichert werden.";
    QTest::newRow("damaged page") << "damaged"
                                  << "Die Datenbankdatei ist beschädigt.";
    // SQLite takes it for no database; its first bytes still say what it is.
    QTest::newRow("damaged page size") << "damaged page size"
                                       << "Die Datenbankdatei ist beschädigt.";
    QTest::newRow("no database") << "no database"
                                 << "Die Datei ist keine Datenbank, oder sie ist verschlüsselt.";
    QTest::newRow("cannot be opened") << "cannot open"
                                      << "Die Datenbankdatei kann nicht gelesen oder geschrieben "
                                         "werden. Bitte die Zugriffsrechte und den Datenträger "
                                         "prüfen.";
    QTest::newRow("held by another program") << "held" << db::heldFileText();
    QTest::newRow("any other cause") << "other"
                                     << "Die Datenbank meldet einen Fehler (Fehlercode 19).";
}

void TestDatabase::eachCauseReadsInGerman() {
    QFETCH(QString, cause);
    QFETCH(QString, message);
    TestProgram program;
    auto& database = program.openDatabase();
    program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "mey"}});
    const QString file = program.path(QStringLiteral("Quintara.rbd"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: ") + message);
    // One save and one read, as a window makes them; each shows what it met.
    const auto save = [&](const QString& sql) {
        db::UnitOfWork unit(database);
        unit.exec(sql);
        return unit.commit();
    };
    const auto read = [&] {
        return db::readRows(database, QStringLiteral("SELECT LehrerKuerzel FROM Lehrer"), {},
                            [](const db::Query& q) { return q.text(0); });
    };
    const QString bigRow = QStringLiteral("INSERT INTO Lehrer (LehrerName) VALUES ('%1')")
                               .arg(QString(20000, QLatin1Char('x')));
    db::Database other;

    if (cause == QLatin1String("read-only file")) {
        database.close();
        QVERIFY(database.open(file, db::Database::ReadOnly));
        QVERIFY(!save(bigRow));
    } else if (cause == QLatin1String("no journal")) {
        // The journal beside the file cannot be made, as in a folder without write permission.
        QVERIFY(QFile::link(QStringLiteral("/nonexistent/Quintara.rbd-journal"),
                            file + QStringLiteral("-journal")));
        QVERIFY(!save(bigRow));
    } else if (cause == QLatin1String("full")) {
        const qint64 pages = database.scalar(QStringLiteral("PRAGMA page_count"))->toLongLong();
        QVERIFY(database.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        QVERIFY(!save(bigRow));
    } else if (cause == QLatin1String("damaged")) {
        database.close();
        damageTable(file, QStringLiteral("Lehrer"));
        QVERIFY(database.open(file, db::Database::ReadWrite));
        QVERIFY(!read());
    } else if (cause == QLatin1String("damaged page size")) {
        database.close();
        damagePageSize(file);
        QVERIFY(database.open(file, db::Database::ReadWrite));
        QVERIFY(!read());
    } else if (cause == QLatin1String("no database")) {
        database.close();
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Kein Datenbankinhalt.\n").repeated(300));
        f.close();
        QVERIFY(database.open(file, db::Database::ReadWrite));
        QVERIFY(!read());
    } else if (cause == QLatin1String("cannot open")) {
        database.close();
        QVERIFY(!database.open(program.path(QStringLiteral("fehlt/Quintara.rbd")),
                               db::Database::ReadWrite));
        db::showError(database.errorMessage());
    } else if (cause == QLatin1String("held")) {
        other = program.lockedByAnother();
        QVERIFY(!save(bigRow));
    } else {
        program.exec(QStringLiteral("CREATE TABLE eindeutig (a Integer UNIQUE)"));
        program.exec(QStringLiteral("INSERT INTO eindeutig VALUES (1)"));
        QVERIFY(!save(QStringLiteral("INSERT INTO eindeutig VALUES (1)")));
    }
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Datenbankfehler: ") + message});
    QVERIFY2(sqliteWordingIn(dialogs.messages().first()).isEmpty(),
             qPrintable(dialogs.messages().first()));
}

void TestDatabase::fileChangedUnderTheConnection_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("moved") << "moved";
    QTest::newRow("replaced by another file") << "replaced";
    QTest::newRow("deleted") << "deleted";
}

void TestDatabase::fileChangedUnderTheConnection() {
    QFETCH(QString, change);
    TestProgram program;
    auto& database = program.openDatabase();
    program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "mey"}});
    const QString file = program.path(QStringLiteral("Quintara.rbd"));
    const QString moved = QDir(program.root()).filePath(QStringLiteral("woanders.rbd"));
    QByteArray otherBytes;
    if (change == QLatin1String("moved"))
        QVERIFY(QFile::rename(file, moved));
    else if (change == QLatin1String("replaced"))
        otherBytes = replaceFile(file);
    else
        QVERIFY(QFile::remove(file));

    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral(
        "Datenbankfehler: Die Datenbankdatei wurde verschoben, ersetzt oder gelöscht, während "
        "das Programm lief. Änderungen können nicht gespeichert werden. Bitte das Programm neu "
        "starten."));
    {
        db::UnitOfWork save(database);
        save.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
        QVERIFY(!save.commit());
    }
    dialogs.verifyAllConsumed();
    // Nothing reopened: the connection reads the file it opened, as it was.
    QVERIFY(database.isOpen());
    QCOMPARE(database.path(), file);
    const auto rows = db::readRows(database, QStringLiteral("SELECT LehrerKuerzel FROM Lehrer"), {},
                                   [](const db::Query& q) { return q.text(0); });
    QVERIFY(rows);
    QCOMPARE(*rows, QStringList{QStringLiteral("mey")});
    database.close();
    // Nothing written anywhere: the moved file holds what it held, the new file is untouched
    // and nothing was made beside it.
    if (change == QLatin1String("moved")) {
        db::Database d;
        QVERIFY(d.open(moved, db::Database::ReadOnly));
        QCOMPARE(d.scalar(QStringLiteral("SELECT group_concat(LehrerKuerzel) FROM Lehrer"))
                     .value_or(QVariant())
                     .toString(),
                 QStringLiteral("mey"));
    }
    if (change == QLatin1String("replaced")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), otherBytes);
    } else {
        QVERIFY(!QFileInfo::exists(file));
    }
    QCOMPARE(QDir(program.folder()).entryList({QStringLiteral("Quintara.rbd*")}, QDir::Files),
             change == QLatin1String("replaced") ? QStringList{QStringLiteral("Quintara.rbd")}
                                                 : QStringList());
}

void TestDatabase::inspectingReadKeepsTheFileWhereALogIsOpen() {
    TestProgram program;
    auto& database = program.openDatabase();
    const QString file = program.path(QStringLiteral("Quintara.rbd"));
    keptWithALog(program);
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    db::Database inspect;
    QVERIFY(inspect.open(file, db::Database::Inspect));
    {
        db::UnitOfWork read(inspect, db::Access::Read);
        QVERIFY(inspect.scalar(QStringLiteral("SELECT COUNT(*) FROM Lehrer")));
        QVERIFY(inspect.readsFileAlone());
        // A save of another connection goes into the log, and no checkpoint writes it into the
        // file while the read lasts.
        program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "neu"}});
        QVERIFY(!inspect.readsFileAlone());
        QVERIFY(!database.checkpoint());
        QCOMPARE(bytes(), before);
        QVERIFY(read.commit());
    }
    program.nextAction();
    QVERIFY(database.checkpoint());
    QVERIFY(bytes() != before);
    QVERIFY(inspect.readsFileAlone());
}

void TestDatabase::filesTheConnectionHasOpen_data() {
    QTest::addColumn<QString>("picked");  // what the user picks beside the exam file
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<bool>("held");
    QTest::newRow("the exam file") << "file" << false << true;
    QTest::newRow("a link to it") << "link" << false << true;
    QTest::newRow("a second name of it") << "hard link" << false << true;
    QTest::newRow("its journal, while a save runs") << "-journal" << false << true;
    QTest::newRow("its log") << "-wal" << true << true;
    QTest::newRow("the log's index") << "-shm" << true << true;
    QTest::newRow("a copy of it") << "copy" << false << false;
}

// A file the user picks to read (an import) or to write over (an export) that is the exam file
// or what SQLite keeps beside it: a descriptor of ours closed on it would drop the connection's
// locks, and a file written over it would leave the connection writing into a file gone.
void TestDatabase::filesTheConnectionHasOpen() {
    QFETCH(QString, picked);
    QFETCH(bool, withLog);
    QFETCH(bool, held);
    TestProgram program;
    auto& database = program.openDatabase();
    const QString file = program.path(QStringLiteral("Quintara.rbd"));
    if (withLog)
        QCOMPARE(database.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).value_or(QVariant()),
                 QVariant(QStringLiteral("wal")));
    program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "mey"}});
    std::optional<db::UnitOfWork> save;
    if (picked == QLatin1String("-journal")) {
        save.emplace(database);
        QVERIFY(save->exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')")));
    }
    QString path = program.path(QStringLiteral("Import.txt"));
    if (picked.startsWith(QLatin1Char('-')))
        path = file + picked;
    else if (picked == QLatin1String("file"))
        path = file;
    else if (picked == QLatin1String("link"))
        QVERIFY(QFile::link(file, path));
    else if (picked == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(path).constData()),
                 0);
    else
        QVERIFY(QFile::copy(file, path));
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(db::connectionHasOpen(path), held);
    const quint64 read = TextFile::bytesRead();
    QByteArray bytes;
    QCOMPARE(TextFile::readBoundedBytes(path, bytes),
             held ? TextFile::ReadResult::ExamFile : TextFile::ReadResult::Ok);
    if (held) QCOMPARE(TextFile::bytesRead(), read);
    const qint64 size = QFileInfo(path).size();
    QCOMPARE(NewFile::writeUtf8(path, QStringLiteral("Kuerzel;Name\n")),
             held ? NewFile::WriteResult::ExamFile : NewFile::WriteResult::Written);
    if (!held) return;
    QCOMPARE(QFileInfo(path).size(), size);
    if (save) QVERIFY(save->commit());
    QCOMPARE(program.count(QStringLiteral("Lehrer")), save ? 2 : 1);
    // Once the connection is closed, SQLite holds nothing of it.
    database.close();
    QVERIFY(!db::connectionHasOpen(file));
}

void TestDatabase::sideNamesAreTheConnections_data() {
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<bool>("throughLink");  // the exam file opened through a link
    QTest::addColumn<bool>("whileSaving");
    QTest::addColumn<QStringList>("links");  // "name>where it points", in the test's folder
    QTest::addColumn<QString>("picked");     // in the test's folder
    QTest::addColumn<bool>("refused");
    const QStringList none;
    for (const bool withLog : {false, true}) {
        const char* mode = withLog ? "write-ahead log" : "rollback journal";
        // Kept with a log, SQLite keeps the log and its index beside the file while it is open;
        // else it makes the journal for a save and deletes it after.
        for (const char* beside : {"-wal", "-shm", "-journal"}) {
            const bool there = withLog && QByteArrayView(beside) != "-journal";
            QTest::addRow("%s, %s %s", mode, beside, there ? "there" : "not there")
                << withLog << false << false << none
                << QStringLiteral("Quintara/Quintara.rbd") + QLatin1String(beside) << true;
        }
        if (!withLog)
            QTest::addRow("%s, -journal while a save runs", mode)
                << withLog << false << true << none
                << QStringLiteral("Quintara/Quintara.rbd-journal") << true;
        QTest::addRow("%s, through a linked folder", mode)
            << withLog << false << false << none << QStringLiteral("Verweis/Quintara.rbd-journal")
            << true;
        QTest::addRow("%s, through sub/..", mode)
            << withLog << false << false << none
            << QStringLiteral("Quintara/sub/../Quintara.rbd-wal") << true;
        // SQLite follows it and makes its file where it points.
        const QString nowhere = QStringLiteral("Quintara/Quintara.rbd-journal>weg.txt");
        QTest::addRow("%s, a link at a side name pointing nowhere", mode)
            << withLog << false << false << QStringList{nowhere}
            << QStringLiteral("Quintara/Quintara.rbd-journal") << true;
        QTest::addRow("%s, where a link at a side name points", mode)
            << withLog << false << false << QStringList{nowhere}
            << QStringLiteral("Quintara/weg.txt") << true;
        QTest::addRow("%s, a link at another name to a side name", mode)
            << withLog << false << false
            << QStringList{QStringLiteral("Quintara/Liste.txt>Quintara.rbd-wal")}
            << QStringLiteral("Quintara/Liste.txt") << true;
        // SQLite keeps its files beside the link's target.
        for (const char* beside : {"-wal", "-journal"}) {
            QTest::addRow("%s, through a link, %s beside its target", mode, beside)
                << withLog << true << false << none
                << QStringLiteral("Laufwerk/Pruefung.rbd") + QLatin1String(beside) << true;
            QTest::addRow("%s, through a link, %s beside the link", mode, beside)
                << withLog << true << false << none
                << QStringLiteral("Quintara/Quintara.rbd") + QLatin1String(beside) << false;
        }
        for (const char* free : {"Quintara/Quintara.rbd-wal.txt", "Quintara/Quintara.rbd-walx",
                                 "Quintara/Quintara.rbd-", "Quintara"})
            QTest::addRow("%s, %s", mode, free)
                << withLog << false << false << none << QString::fromLatin1(free) << false;
        // ".." of a linked folder is the parent of the folder it points to.
        QTest::addRow("%s, through a linked folder's ..", mode)
            << withLog << false << false << none
            << QStringLiteral("Quintara/weit/../Quintara.rbd-journal") << false;
    }
}

namespace {
// Every entry under folder, links not followed: its path and its size, or where it points.
QStringList entriesUnder(const QString& folder) {
    QStringList seen;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        seen << entry.filePath() + QLatin1Char(' ') +
                    (entry.isSymLink() ? QStringLiteral("-> ") + entry.symLinkTarget()
                                       : QString::number(entry.size()));
    }
    seen.sort();
    return seen;
}
}  // namespace

// A name SQLite opens beside the exam file is the connection's, whether a file lies there yet or
// not: SQLite makes its journal and its log there when it needs them and takes what it finds for
// its own (a list exported there would be deleted at the next save, or written over with log
// frames). What the user picks is taken where it leads, as the system and SQLite take it.
void TestDatabase::sideNamesAreTheConnections() {
    QFETCH(bool, withLog);
    QFETCH(bool, throughLink);
    QFETCH(bool, whileSaving);
    QFETCH(QStringList, links);
    QFETCH(QString, picked);
    QFETCH(bool, refused);
    TestProgram program;
    const QString root = program.root() + QLatin1Char('/');
    QVERIFY(QDir(root).mkpath(QStringLiteral("Quintara/sub")));
    QVERIFY(QDir(root).mkpath(QStringLiteral("Laufwerk/tief")));
    QVERIFY(QFile::link(QStringLiteral("Quintara"), root + QStringLiteral("Verweis")));
    QVERIFY(
        QFile::link(QStringLiteral("../Laufwerk/tief"), root + QStringLiteral("Quintara/weit")));
    if (throughLink)
        QVERIFY(QFile::link(QStringLiteral("../Laufwerk/Pruefung.rbd"),
                            program.path(QStringLiteral("Quintara.rbd"))));
    auto& database = program.openDatabase();
    const QString file = root + (throughLink ? QStringLiteral("Laufwerk/Pruefung.rbd")
                                             : QStringLiteral("Quintara/Quintara.rbd"));
    QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
    if (withLog)
        QCOMPARE(database.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).value_or(QVariant()),
                 QVariant(QStringLiteral("wal")));
    program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "mey"}});
    std::optional<db::UnitOfWork> save;
    if (whileSaving) {
        save.emplace(database);
        QVERIFY(save->exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')")));
    }
    for (const QString& link : links)
        QVERIFY(QFile::link(link.section(QLatin1Char('>'), 1), root + link.section('>', 0, 0)));
    const QString path = root + picked;
    QStringList sides;
    for (const char* beside : {"-wal", "-shm", "-journal"}) {
        QFileInfo side(file + QLatin1String(beside));
        if (!side.exists() && !side.isSymLink()) sides << side.filePath();
    }
    const QStringList before = entriesUnder(root);

    QCOMPARE(db::connectionHasOpen(path), refused);
    const quint64 read = TextFile::bytesRead();
    QByteArray bytes;
    const NewFile::WriteResult written = NewFile::writeUtf8(path, QStringLiteral("mey;Meyer\n"));
    const TextFile::ReadResult readResult = TextFile::readBoundedBytes(path, bytes);
    // No file SQLite would take for its own is made.
    for (const QString& side : std::as_const(sides))
        QVERIFY2(!QFileInfo(side).exists() && !QFileInfo(side).isSymLink(), qPrintable(side));
    if (refused) {
        QCOMPARE(written, NewFile::WriteResult::ExamFile);
        QCOMPARE(readResult, TextFile::ReadResult::ExamFile);
        QCOMPARE(TextFile::bytesRead(), read);
        QCOMPARE(entriesUnder(root), before);
    } else if (QFileInfo(path).isDir()) {
        QCOMPARE(written, NewFile::WriteResult::Failed);
        QCOMPARE(readResult, TextFile::ReadResult::Unreadable);
    } else {
        QCOMPARE(written, NewFile::WriteResult::Written);
        QCOMPARE(readResult, TextFile::ReadResult::Ok);
        QCOMPARE(bytes, QByteArray("mey;Meyer\n"));
    }
    // The exam file keeps every row through the next save.
    if (save) QVERIFY(save->commit());
    program.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), "kra"}});
    QCOMPARE(program.count(QStringLiteral("Lehrer")), save ? 3 : 2);
    QCOMPARE(database.scalar(QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()),
             QVariant(QStringLiteral("ok")));
    // Once the connection is closed, SQLite keeps nothing there.
    database.close();
    QVERIFY(!db::connectionHasOpen(path));
}

void TestDatabase::fileBytesReadThroughTheConnection() {
    TestProgram program;
    auto& database = program.openDatabase();
    const QString file = program.path(QStringLiteral("Quintara.rbd"));
    // More than one part of the read.
    program.exec(QStringLiteral("CREATE TABLE Bild (Daten Blob)"));
    program.exec(QStringLiteral("INSERT INTO Bild VALUES (randomblob(3000000))"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    f.close();
    QVERIFY(stored.size() > 3000000);
    QByteArray read;
    int parts = 0;
    QVERIFY(database.readFileBytes([&](QByteArrayView part) {
        read += part;
        return ++parts > 0;
    }));
    QVERIFY(parts > 1);
    QCOMPARE(read, stored);
    // A file cut short while it is read reads short: no whole copy.
    bool cut = false;
    QVERIFY(!database.readFileBytes([&](QByteArrayView) {
        if (!cut) cut = QFile::resize(file, stored.size() / 2);
        return true;
    }));
    QVERIFY(cut);
    QVERIFY(!db::Database().readFileBytes([](QByteArrayView) { return true; }));
}

// The damage test of a failed statement reads the header through the failing connection: a
// descriptor of its own closed on the file would drop the locks of every connection on it.
void TestDatabase::damageIsToldThroughTheConnection() {
    TestProgram program;
    program.openDatabase();
    const QString file = program.path(QStringLiteral("Quintara.rbd"));
    keptWithALog(program);
    const QStringList files{file, file + QStringLiteral("-shm")};
    const QStringList held = locksOn(files);
    QVERIFY(!held.isEmpty());
    // Another program damages the page size in the header; a second connection of ours fails on
    // it, and is told a damaged file.
    QProcess dd;
    dd.start(QStringLiteral("dd"),
             {QStringLiteral("of=") + file, QStringLiteral("bs=1"), QStringLiteral("seek=16"),
              QStringLiteral("conv=notrunc"), QStringLiteral("status=none")});
    QVERIFY(dd.waitForStarted());
    dd.write("\xFF\xFF", 2);
    dd.closeWriteChannel();
    QVERIFY(dd.waitForFinished() && dd.exitCode() == 0);
    db::Database second;
    QVERIFY(second.open(file, db::Database::ReadOnly));
    QVERIFY(!second.scalar(QStringLiteral("SELECT COUNT(*) FROM Lehrer")));
    QVERIFY(second.foundDamaged());
    QCOMPARE(locksOn(files), held);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
