#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

#include <QDir>
#include <QFile>
#include <QTest>

using globalsModule::g;

namespace {

const QString kPrefsMissing = QStringLiteral("Quintara.pref nicht gefunden.");
const QString kChooser =
    QStringLiteral("Wählen Sie die Prüfungsdatenbank (Quintara.rbd) oder 'Abbrechen'.");

Startup::Hooks hooks(int* startWindowShown = nullptr) {
    Startup::Hooks h;
    h.shortDate = [] { return QStringLiteral("16.12.2026"); };
    h.showStartWindow = [startWindowShown] {
        if (startWindowShown) ++*startWindowShown;
    };
    return h;
}

QString columnsOf(const QString& table) {
    QStringList list;
    db::Query q = g.PruefungDB.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        list << q.text(QStringLiteral("name")) + QLatin1Char(' ') + q.text(QStringLiteral("type"));
    return list.join(QStringLiteral(", "));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void dateFormatWarning_data();
    void dateFormatWarning();
    void firstStartCreatesDatabaseAndPreferences();
    void storedPathWinsOverProgramFolder();
    void stalePathFallsBackToProgramFolder();
    void stalePathWithoutDatabaseAsksAndRemembersChoice();
    void olderDatabaseIsMigratedKeepingRows();
    void failedMigrationRollsBackAndStartGoesOn();
    void damagedDatabaseEndsStartAndStaysUntouched();
};

void TestStartup::dateFormatWarning_data() {
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<bool>("warns");
    QTest::newRow("8 chars, short day") << "5.3.2024" << true;
    QTest::newRow("8 chars, short year") << "05.03.24" << true;
    QTest::newRow("9 chars") << "5.12.2024" << false;
    QTest::newRow("10 chars") << "05.03.2024" << false;
}

void TestStartup::dateFormatWarning() {
    QFETCH(QString, shortDate);
    QFETCH(bool, warns);
    TestProgram program;
    program.openDatabase();
    g.PruefungDB.close();
    globalsModule::Prefspeichern();
    ScriptedDialogs dialogs;
    if (warns)
        dialogs.expectMessage(
            QStringLiteral("Das Datum in den Systemeinstellungen des Computers hat ein falsches "
                           "Format. Wichtig!!! Bitte vor einer Dateneingabe alle Formate auf "
                           "'11.12.2011' o.ä. (Jahr 4-stellig) ändern."));
    Startup::Hooks h = hooks();
    h.shortDate = [shortDate] { return shortDate; };
    QVERIFY(Startup::run(h));
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), warns ? 1 : 0);
}

void TestStartup::firstStartCreatesDatabaseAndPreferences() {
    TestProgram program;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kPrefsMissing).expectOpenFile(QString(), kChooser);
    int shown = 0;
    QVERIFY(Startup::run(hooks(&shown)));
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), 2);  // the second reading finds the file
    QCOMPARE(shown, 1);
    QVERIFY(!g.start1);

    const QString rbd = program.path(QStringLiteral("Quintara.rbd"));
    QVERIFY(QFileInfo(rbd).isFile());
    QCOMPARE(g.DBPfad, QDir::toNativeSeparators(rbd));
    QVERIFY(g.PruefungDB.isOpen());

    QStringList tables;
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"));
    while (q.next()) tables << q.text(0);
    QCOMPARE(tables, Startup::tableNames());
    QCOMPARE(tables.size(), 13);
    QCOMPARE(columnsOf(QStringLiteral("Raeume")),
             QStringLiteral("RaumKuerzel VarChar, RaumName VarChar, Art Varchar, Kapaz integer"));
    QCOMPARE(columnsOf(QStringLiteral("Pruefungen")).section(QStringLiteral(", "), -3),
             QStringLiteral("PLaenge integer, PAnzSch Integer, BLaenge integer"));
    QCOMPARE(columnsOf(QStringLiteral("Schueler")).section(QStringLiteral(", "), -4),
             QStringLiteral("Abschl VarChar, Niv1 VarChar, Niv2 VarChar, Niv3 VarChar"));
    QCOMPARE(g.PruefungDB.columns(QStringLiteral("Jahrgaenge")).value().size(), 23);

    QStringList lines;
    QCOMPARE(TextFile::readBoundedLines(program.path(QStringLiteral("Quintara.pref")),
                                        TextFile::Encoding::Utf8, lines),
             TextFile::ReadResult::Ok);
    const QString backup =
        QDir::toNativeSeparators(QDir(program.root()).filePath(QStringLiteral("Sicherungskopien")));
    QCOMPARE(lines, QStringList({QStringLiteral("#Update nein"), QStringLiteral("#DB ") + g.DBPfad,
                                 QStringLiteral("#Sichern ") + backup,
                                 QStringLiteral("#Font Arial"), QStringLiteral("#Size 11"),
                                 QStringLiteral("#RLim 0"), QStringLiteral("#PenW 0"),
                                 QStringLiteral("#RObm 0"), QStringLiteral("#RLis 0"),
                                 QStringLiteral("#RObs 0"), QStringLiteral("#Vorschau Ja")}));
    QVERIFY(QFileInfo(backup).isDir());
    QCOMPARE(globalsModule::menuText(QStringLiteral("UpdateSuche")),
             QStringLiteral("keine Updatesuche"));
    QCOMPARE(globalsModule::menuText(QStringLiteral("DruckPageSetup")),
             QStringLiteral("Seitenformat"));
}

void TestStartup::storedPathWinsOverProgramFolder() {
    TestProgram program;
    program.openDatabase();
    g.PruefungDB.close();
    QDir(program.root()).mkdir(QStringLiteral("elsewhere"));
    const QString other =
        QDir(program.root()).filePath(QStringLiteral("elsewhere/Pruefung 2026.rbd"));
    QVERIFY(QFile::copy(program.path(QStringLiteral("Quintara.rbd")), other));
    writeFile(program.path(QStringLiteral("Quintara.pref")), ("#DB " + other + "\n").toUtf8());
    globalsModule::resetState();
    ScriptedDialogs dialogs;
    QVERIFY(Startup::run(hooks()));
    QCOMPARE(g.PruefungDB.path(), other);
    QCOMPARE(g.DBPfad, QDir::toNativeSeparators(other));
}

void TestStartup::stalePathFallsBackToProgramFolder() {
    TestProgram program;
    program.openDatabase();
    g.PruefungDB.close();
    writeFile(program.path(QStringLiteral("Quintara.pref")), "#DB /no/such/folder/Quintara.rbd\n");
    globalsModule::resetState();
    ScriptedDialogs dialogs;
    QVERIFY(Startup::run(hooks()));
    const QString rbd = QDir::toNativeSeparators(program.path(QStringLiteral("Quintara.rbd")));
    QCOMPARE(g.DBPfad, rbd);
    QStringList lines;
    TextFile::readBoundedLines(program.path(QStringLiteral("Quintara.pref")),
                               TextFile::Encoding::Utf8, lines);
    QVERIFY(lines.contains(QStringLiteral("#DB ") + rbd));
}

void TestStartup::stalePathWithoutDatabaseAsksAndRemembersChoice() {
    TestProgram program;
    // A database kept in another folder.
    QDir(program.root()).mkdir(QStringLiteral("daten"));
    const QString chosen = QDir(program.root()).filePath(QStringLiteral("daten/Quintara.rbd"));
    {
        db::Database d;
        QVERIFY(d.open(chosen));
        QVERIFY(Startup::createSchema(d));
    }
    writeFile(program.path(QStringLiteral("Quintara.pref")), "#DB /gone/Quintara.rbd\n");
    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(chosen, kChooser);
        QVERIFY(Startup::run(hooks()));
        dialogs.verifyAllConsumed();
    }
    QCOMPARE(g.PruefungDB.path(), chosen);
    QVERIFY(!QFileInfo::exists(program.path(QStringLiteral("Quintara.rbd"))));

    // The next start finds it at the stored path without asking.
    globalsModule::resetState();
    ScriptedDialogs again;
    QVERIFY(Startup::run(hooks()));
    QCOMPARE(g.PruefungDB.path(), chosen);
}

void TestStartup::olderDatabaseIsMigratedKeepingRows() {
    TestProgram program;
    {
        db::Database old;
        QVERIFY(old.open(program.path(QStringLiteral("Quintara.rbd"))));
        for (const QString& t : Startup::tableNames()) {
            if (t == QLatin1String("DatenSchrftl")) continue;
            QString sql = Startup::createStatement(t);
            sql.replace(QStringLiteral(", BLaenge integer"), QString())
                .replace(QStringLiteral(", Abschl VarChar, PrF"), QStringLiteral(", PrF"))
                .replace(QStringLiteral(", Niv1 VarChar, Niv2 VarChar, Niv3 VarChar"), QString());
            QVERIFY2(old.exec(sql), qPrintable(old.errorMessage()));
        }
        QVERIFY(old.hasColumn(QStringLiteral("Pruefungen"), QStringLiteral("Abschl")) ==
                db::Answer::No);
        QVERIFY(old.exec(QStringLiteral(
            "INSERT INTO Pruefungen (PruefNummer, Jahrgang, Fach) VALUES (1, 'Abi26', 'MA'), "
            "(2, 'Abi26', 'DE')")));
        QVERIFY(old.exec(
            QStringLiteral("INSERT INTO Schueler (SchNummer, Name) VALUES (5, 'Özdemir')")));
    }
    globalsModule::Prefspeichern();
    ScriptedDialogs dialogs;
    QVERIFY(Startup::run(hooks()));

    QCOMPARE(columnsOf(QStringLiteral("Pruefungen")).section(QStringLiteral(", "), -2),
             QStringLiteral("BLaenge Integer, Abschl VarChar"));
    QCOMPARE(columnsOf(QStringLiteral("Schueler")).section(QStringLiteral(", "), -3),
             QStringLiteral("Niv1 VarChar, Niv2 VarChar, Niv3 VarChar"));
    QVERIFY(g.PruefungDB.hasTable(QStringLiteral("DatenSchrftl")) == db::Answer::Yes);
    QCOMPARE(program.count(QStringLiteral("Pruefungen"),
                           QStringLiteral("BLaenge IS NULL AND Abschl IS NULL")),
             qint64(2));
    QCOMPARE(g.PruefungDB.scalar(QStringLiteral("SELECT Name FROM Schueler WHERE SchNummer = 5"))
                 .value()
                 .toString(),
             QStringLiteral("Özdemir"));

    // Running it again changes nothing.
    const QString before = columnsOf(QStringLiteral("Pruefungen"));
    QVERIFY(Startup::migrate(g.PruefungDB));
    QCOMPARE(columnsOf(QStringLiteral("Pruefungen")), before);
}

void TestStartup::failedMigrationRollsBackAndStartGoesOn() {
    TestProgram program;
    {
        db::Database old;
        QVERIFY(old.open(program.path(QStringLiteral("Quintara.rbd"))));
        for (const QString& t : Startup::tableNames())
            if (t != QLatin1String("DatenSchrftl"))
                QVERIFY(old.exec(Startup::createStatement(t).replace(
                    QStringLiteral(", BLaenge integer"), QString())));
        // A view of that name makes the table's creation fail.
        QVERIFY(old.exec(QStringLiteral("CREATE VIEW DatenSchrftl AS SELECT 1 AS Jahrgang")));
    }
    globalsModule::Prefspeichern();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    int shown = 0;
    QVERIFY(Startup::run(hooks(&shown)));
    dialogs.verifyAllConsumed();
    QCOMPARE(shown, 1);
    // Rolled back as a whole: the column added before the failure is gone again.
    QVERIFY(g.PruefungDB.hasColumn(QStringLiteral("Pruefungen"), QStringLiteral("BLaenge")) ==
            db::Answer::No);
}

void TestStartup::damagedDatabaseEndsStartAndStaysUntouched() {
    TestProgram program;
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 37 + 11) % 251);
    writeFile(program.path(QStringLiteral("Quintara.rbd")), garbage);
    globalsModule::Prefspeichern();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    int shown = 0;
    QVERIFY(!Startup::run(hooks(&shown)));
    dialogs.verifyAllConsumed();
    QCOMPARE(shown, 0);
    QFile f(program.path(QStringLiteral("Quintara.rbd")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), garbage);
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
