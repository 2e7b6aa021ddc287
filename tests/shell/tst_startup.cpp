/*
 * Runs the program's start against prepared folders and checks which exam file it opens, what it
 * tells the user and which path it writes back to the preferences. Most tests follow the same
 * path: a TestProgram gives a folder of its own, the files are placed there, the expected dialogs
 * are queued, Startup::run is called, and then the connection in g, the preferences and the bytes
 * on disk are compared. Refusals by the system are imitated by stepping in at the open call that
 * SQLite makes, steered by one shared record that each test using it must reset. A second start
 * needs resetState first.
 */
#include "shell/Backup.h"
#include "shell/FilePath.h"
#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ChangedFiles.h"
#include "support/ExamFixture.h"
#include "support/FolderEntries.h"
#include "support/OddFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteWording.h"
#include "support/SystemOpen.h"
#include "support/TestProgram.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#include <cstdarg>

using globalsModule::g;

namespace {

// What the system answers for the exam file of a row, where it says so: its open for reading
// and writing failing with an errno (EOPNOTSUPP: a drive that lets it only be read, as a
// desktop's smb:// share; EACCES: a file a share's server keeps from the user). Seen by the
// system's own call (below), which SQLite makes.
struct Drive {
    // Device and inode together identify a file whatever path leads to it. An inode of 0 stands
    // for no file, the state in which the system's own answers apply.
    dev_t device = 0;
    ino_t inode = 0;
    // The errno to answer with; 0 lets the call through.
    int readWrite = 0;
};
// Shared by all tests of the process. A test that fills it resets it through a scope guard, since
// a failing check leaves the function early and the refusal would otherwise reach the next test.
Drive drive;

// Compares by identity and not by path, so a link or another spelling of the path is recognised
// too. A path that stat cannot find is not the exam file.
bool isExamFile(const char* path) {
    struct stat st {};
    return drive.inode != 0 && ::stat(path, &st) == 0 && st.st_dev == drive.device &&
           st.st_ino == drive.inode;
}

// From now on the system answers so for the file at path (until drive is reset).
void answerFor(const QString& path, int readWrite) {
    // The file must already exist, as its identity is read here. If stat fails, the QCOMPARE
    // returns and drive keeps its former value.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    drive = {st.st_dev, st.st_ino, readWrite};
}

// The refusals of the exam file's open for writing that a row names ("open refused: EIO").
const QList<QPair<const char*, int>> kRefusals = {{"EOPNOTSUPP", EOPNOTSUPP}, {"ENOSYS", ENOSYS},
                                                  {"EACCES", EACCES},         {"EPERM", EPERM},
                                                  {"EROFS", EROFS},           {"EIO", EIO}};
// What follows this prefix in a row's kind is the name to look up in kRefusals, so "open refused:
// EIO" leads to EIO.
const QLatin1String kRefused("open refused: ");

}  // namespace

namespace {

// The drive's answer to SQLite's open of the exam file for reading and writing.
int examFileRefusal(const char* path, int flags) {
    // Only an open for both reading and writing is refused; SQLite's second try for reading alone
    // goes through, which is how a file on such a drive can still be opened. The mask leaves the
    // access mode out of all flags: O_RDWR | O_CREAT still counts as O_RDWR. Returning 0 means no
    // refusal.
    return drive.readWrite != 0 && (flags & O_ACCMODE) == O_RDWR && isExamFile(path)
               ? drive.readWrite
               : 0;
}

}  // namespace

// SQLite's one way of opening a file.
QUINTARA_TEST_OPEN(open64, examFileRefusal)

namespace {

const QString kPrefsMissing = QStringLiteral("Quintara.pref nicht gefunden.");
const QString kReadOnly = QStringLiteral(
    "Datenbankfehler: Die Datenbankdatei ist schreibgeschützt. Änderungen können nicht "
    "gespeichert werden.");
// The file may be written; its drive cannot write inside it.
const QString kDriveReadsOnly = QStringLiteral(
    "Datenbankfehler: Die Datenbankdatei kann an diesem Speicherort nur gelesen werden: Das "
    "Laufwerk, auf dem sie liegt, lässt keine Änderungen zu. Änderungen können nicht "
    "gespeichert werden. Bitte das Programm beenden und die Datei auf ein Laufwerk "
    "verschieben, auf dem sie geändert werden kann, zum Beispiel auf diesen Computer.");
const QString kChooser =
    QStringLiteral("Wählen Sie die Prüfungsdatenbank (Quintara.rbd) oder 'Abbrechen'.");

// Replaces what a start takes from the desktop. The date is fixed at ten characters, so that the
// warning about the date format does not depend on the computer running the test. The counter, if
// given, must outlive the hooks, which keep its address.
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

// Replaces the whole content, since WriteOnly alone truncates an existing file. The file is closed
// on return, so the start reads finished bytes.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An exam file made as the program makes it; older: as an older version left it.
void makeExamFile(const QString& path, bool older = false) {
    // The connection is local and closes at the end of the function, so callers can damage, rename
    // or hash the file straight away.
    db::Database d;
    QVERIFY(d.open(path));
    // Saves waiting for the disk after each statement; it holds for this connection and is not
    // stored in the file.
    QVERIFY(d.exec(QStringLiteral("PRAGMA synchronous = OFF")));
    for (const QString& t : Startup::tableNames()) {
        // The older form lacks this table and the column BLaenge, the two differences that the
        // start has to make good. Both together show whether a migration has run.
        if (older && t == QLatin1String("DatenSchrftl")) continue;
        QString sql = Startup::createStatement(t);
        if (older) sql.replace(QStringLiteral(", BLaenge integer"), QString());
        QVERIFY2(d.exec(sql), qPrintable(d.errorMessage()));
    }
    // One known teacher marks the file. teachers() then answers "mey" for it, and a file made by
    // the program itself is told apart by the missing row.
    QVERIFY(d.exec(
        QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel, LehrerName) VALUES ('mey', 'Meyer')")));
}

// Damage in place to an exam file's header: where, and what is written there.
struct HeaderDamage {
    // The name by which a test row asks for this damage; it has to match exactly.
    const char* kind;
    // Offset from the start of the file.
    qint64 at;
    // Ends at the first zero byte, because its length is taken with qstrlen; a zero byte can
    // therefore not be part of the damage.
    const char* bytes;
};
const HeaderDamage kHeaderDamage[] = {
    // The bytes each page keeps free: more than a page holds.
    {"damaged header", 20, "\xFF"},
    // No power of two: SQLite takes the file for no database.
    {"damaged page size", 16, "\xFF\xFF"},
    {"header string gone", 0, "sqlite"},
};

// Puts at path what the row names.
void placeExamFile(TestProgram& program, const QString& kind, const QString& path) {
    // The one place that turns a row's kind into a file, folder, link or pipe at the path. A
    // failing check inside leaves just this function, and the caller goes on with whatever was
    // placed so far. Kinds not named here are handed to placeOddFile, and "nothing" makes only the
    // folder around the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const HeaderDamage& damage : kHeaderDamage) {
        if (kind != QLatin1String(damage.kind)) continue;
        makeExamFile(path);
        QFile f(path);
        // ReadWrite without Truncate keeps the rest of the file, so just the named bytes differ
        // from a sound exam file.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(damage.at));
        QCOMPARE(f.write(damage.bytes), qint64(qstrlen(damage.bytes)));
        return;
    }
    if (kind == QLatin1String("large school")) {
        // Built by the program's own connection, as the program writes it.
        ExamFixture(program.openDatabase()).largeSchool();
        // Closed before the move, so that the file is complete under its new name. The program
        // folder then has no exam file, and the start has to find this one by the stored path.
        g.PruefungDB.close();
        QVERIFY(QFile::rename(program.path(QStringLiteral("Quintara.rbd")), path));
    } else if (kind == QLatin1String("other program's file")) {
        db::Database d;
        QVERIFY(d.open(path));
        QVERIFY(d.exec(QStringLiteral("CREATE TABLE kunden (nr Integer, name VarChar)")));
        QVERIFY(d.exec(QStringLiteral("INSERT INTO kunden VALUES (1, 'Abel')")));
    } else if (kind == QLatin1String("encrypted")) {
        db::Database d;
        QVERIFY(d.open(path));
        // The key is set before the first table is created, so that the file is written encrypted
        // from its beginning.
        QVERIFY(d.applyKey("geheim"));
        QVERIFY(d.exec(QStringLiteral("CREATE TABLE kunden (nr Integer)")));
    } else if (kind == QLatin1String("no SQLite")) {
        // A plain text of 23 bytes, repeated 200 times to 4600 bytes: long enough that it cannot
        // be refused merely for being too short.
        writeFile(path, QByteArray("Name;Vorname\nAbel;Anna\n").repeated(200));
    } else if (kind == QLatin1String("truncated")) {
        makeExamFile(path);
        // The header stays whole but promises twice as much as there is, so the damage shows when
        // the file is read and not by its first bytes.
        QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
    } else if (kind == QLatin1String("damaged pages")) {
        makeExamFile(path);
        damageTable(path, QStringLiteral("Schueler"));
    } else if (kind == QLatin1String("0 bytes")) {
        writeFile(path, {});
    } else if (kind == QLatin1String("older, damaged pages")) {
        makeExamFile(path, true);
        damageTable(path, QStringLiteral("Schueler"));
    } else if (kind.startsWith(kRefused)) {
        // The file is made first. Making it needs the very open for writing that is refused from
        // then on, and answerFor needs an existing file.
        makeExamFile(path);
        for (const auto& [name, error] : kRefusals)
            if (kind.mid(kRefused.size()) == QLatin1String(name)) answerFor(path, error);
        // Catches a row whose error is missing from kRefusals; it would otherwise run as an
        // ordinary file without any refusal.
        QVERIFY(drive.readWrite != 0);
    } else if (kind == QLatin1String("older") || kind == QLatin1String("read-only file") ||
               kind == QLatin1String("read-only folder")) {
        // Three kinds share the sound file; the permissions are taken away afterwards, since
        // nothing could be created under them.
        makeExamFile(path, kind == QLatin1String("older"));
        if (kind == QLatin1String("read-only file"))
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        if (kind == QLatin1String("read-only folder"))
            QVERIFY(QFile::setPermissions(QFileInfo(path).absolutePath(),
                                          QFile::ReadOwner | QFile::ExeOwner));
    } else if (kind == QLatin1String("link to an exam file")) {
        // The target lies in the same folder under another name, so a start that replaced the link
        // by a file would be noticed among the folder's entries.
        const QString target = QFileInfo(path).absolutePath() + QStringLiteral("/echt.rbd");
        makeExamFile(target);
        QVERIFY(QFile::link(target, path));
    } else if (kind != QLatin1String("nothing")) {
        placeOddFile(path, kind);
    }
}

// The bytes' digest of a regular file (links followed); nothing for anything else, which is
// never read: a pipe would block.
QByteArray digest(const QString& path) {
    // A missing file gives an empty digest. Two such digests are equal, so comparing before and
    // after also works for a path where nothing lies and nothing may appear.
    if (!FilePath::isRegularFile(path)) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The teachers of an exam file in stored order, joined by ",".
QString teachers(const QString& file) {
    // Tells which file a row went into. A file that cannot be opened gives a null string, and so
    // does one without teachers, so neither matches an expected list.
    db::Database d;
    if (!d.open(file, db::Database::ReadWrite)) return QString();
    return d
        .scalar(QStringLiteral("SELECT group_concat(LehrerKuerzel) FROM "
                               "(SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid)"))
        .value_or(QVariant())
        .toString();
}

// The preference lines that store the database's path. Comparing the whole list, not just its
// first entry, also catches a path that was written twice.
QStringList dbLines(const TestProgram& program) {
    QStringList lines;
    TextFile::readBoundedLines(program.path(QStringLiteral("Quintara.pref")),
                               TextFile::Encoding::Utf8, lines);
    return lines.filter(QRegularExpression(QStringLiteral("^#DB ")));
}

}  // namespace

// Each test makes its own TestProgram, so no file passes from one to the next. The order of the
// tests does not matter as long as each one leaves the drive record and the folder permissions as
// it found them.
class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void dateFormatWarning_data();
    void dateFormatWarning();
    void firstStartCreatesDatabaseAndPreferences();
    void storedPathWinsOverProgramFolder();
    void stalePathFallsBackToProgramFolder();
    void stalePathWithoutDatabaseAsksAndRemembersChoice();
    void cancelledChoiceKeepsStoredPath_data();
    void cancelledChoiceKeepsStoredPath();
    void fileMadeWhileChooserIsOpen_data();
    void fileMadeWhileChooserIsOpen();
    void storedPathKeptAsItStands_data();
    void storedPathKeptAsItStands();
    void olderDatabaseIsMigratedKeepingRows();
    void failedMigrationRollsBackAndStartGoesOn();
    void damagedDatabaseEndsStartAndStaysUntouched();
    void examFileAtStart_data();
    void examFileAtStart();
    void refusalGoesWithItsConnection();
    void refusedChoiceIsNotRemembered();
    void leftoverPreferencesWriteIsRemoved();
    void leftoverBackupCopyIsRemoved();
};

// The rows sit on both sides of the limit: a date of 8 characters brings the warning, one of 9
// does not. "5.3.2024" has a full year and is warned about all the same, because the length
// decides.
void TestStartup::dateFormatWarning_data() {
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<bool>("warns");
    QTest::newRow("8 chars, short day") << "5.3.2024" << true;
    QTest::newRow("8 chars, short year") << "05.03.24" << true;
    QTest::newRow("9 chars") << "5.12.2024" << false;
    QTest::newRow("10 chars") << "05.03.2024" << false;
}

// The database and the preferences are made beforehand, so that the start has nothing else to say
// and the number of dialogs is exactly one or none.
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

// An empty folder, as after installing: the start says that the preferences are missing, offers
// the chooser, which is cancelled here, and then makes the database and the preferences itself.
void TestStartup::firstStartCreatesDatabaseAndPreferences() {
    TestProgram program;
    ScriptedDialogs dialogs;
    // An empty path as the answer means that the user cancelled the chooser. The order of the two
    // expectations is the order in which the dialogs appear.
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
    // The rowid of sqlite_master follows the order of creation, so the comparison checks that the
    // tables were made in the order of tableNames, not just that they exist.
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"));
    while (q.next()) tables << q.text(0);
    QCOMPARE(tables, Startup::tableNames());
    QCOMPARE(tables.size(), 13);
    QCOMPARE(columnsOf(QStringLiteral("Raeume")),
             QStringLiteral("RaumKuerzel VarChar, RaumName VarChar, Art Varchar, Kapaz integer"));
    // The negative section counts from the end and gives the last three columns. In a new file
    // BLaenge is the last one; in a migrated file Abschl stands behind it, as
    // olderDatabaseIsMigratedKeepingRows shows.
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
    // The whole file in its order, so a line added to or dropped from the defaults fails here and
    // has to be entered in this list.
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

// Both places hold a valid file, so only the order of the search decides. The space in the file's
// name checks that the rest of the "#DB " line is taken as the path.
void TestStartup::storedPathWinsOverProgramFolder() {
    TestProgram program;
    program.openDatabase();
    g.PruefungDB.close();
    QDir(program.root()).mkdir(QStringLiteral("elsewhere"));
    const QString other =
        QDir(program.root()).filePath(QStringLiteral("elsewhere/Pruefung 2026.rbd"));
    QVERIFY(QFile::copy(program.path(QStringLiteral("Quintara.rbd")), other));
    writeFile(program.path(QStringLiteral("Quintara.pref")), ("#DB " + other + "\n").toUtf8());
    // Clears what the preparation left in g, so that the start has to get the path from the
    // preferences on disk.
    globalsModule::resetState();
    ScriptedDialogs dialogs;
    QVERIFY(Startup::run(hooks()));
    QCOMPARE(g.PruefungDB.path(), other);
    QCOMPARE(g.DBPfad, QDir::toNativeSeparators(other));
}

// With a stored path that leads nowhere and a file in the program folder, no dialog is expected.
// The file found replaces the stale path in the preferences, in contrast to the case in which the
// start has to make the file itself.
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

// Nothing lies at the stored path or in the program folder, so the chooser appears. The chosen
// file is opened and its path stored, and the second start proves that by needing no dialog.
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
    // Choosing a file must not leave an empty database in the program folder; a later start with a
    // stale path would take that one without asking.
    QVERIFY(!QFileInfo::exists(program.path(QStringLiteral("Quintara.rbd"))));

    // The next start finds it at the stored path without asking.
    globalsModule::resetState();
    // With no dialog expected, a chooser that appeared again would show up here.
    ScriptedDialogs again;
    QVERIFY(Startup::run(hooks()));
    QCOMPARE(g.PruefungDB.path(), chosen);
}

// Four rows from two questions: how the chooser ends, and whether the plan is back before the
// second start. An answer that names a missing file must have the same result as cancelling.
void TestStartup::cancelledChoiceKeepsStoredPath_data() {
    QTest::addColumn<bool>("choiceGiven");  // a file that does not exist; else cancelled
    QTest::addColumn<bool>("planBack");     // put back during the first run
    for (const bool choice : {false, true})
        for (const bool back : {true, false})
            QTest::addRow("%s, plan %s",
                          choice ? "a choice that does not exist" : "chooser cancelled",
                          back ? "back" : "still missing")
                << choice << back;
}

// The plan lies on a share that is not mounted at one start. That run works on the program
// folder's file, made for it, but the stored path keeps naming the plan, so that the next start
// finds it once the share is back; two starts without it end on the program folder's file.
void TestStartup::cancelledChoiceKeepsStoredPath() {
    QFETCH(bool, choiceGiven);
    QFETCH(bool, planBack);
    TestProgram program;
    QDir root(program.root());
    const QString stored = root.filePath(QStringLiteral("share/Quintara.rbd"));
    const QString offline = root.filePath(QStringLiteral("offline/Quintara.rbd"));
    const QString local = program.path(QStringLiteral("Quintara.rbd"));
    QVERIFY(root.mkdir(QStringLiteral("share")));
    // Made at the stored path and then moved away with its folder. The path thus names a real plan
    // that cannot be reached for the time being, and moving the folder back restores it unchanged.
    makeExamFile(stored);
    QVERIFY(root.rename(QStringLiteral("share"), QStringLiteral("offline")));
    writeFile(program.path(QStringLiteral("Quintara.pref")), ("#DB " + stored + "\n").toUtf8());
    const QString backups = root.filePath(QStringLiteral("Sicherungskopien"));
    const QString insert = QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES (?)");

    {
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(
            choiceGiven ? root.filePath(QStringLiteral("nirgends/Quintara.rbd")) : QString(),
            kChooser);
        QVERIFY(Startup::run(hooks()));
        dialogs.verifyAllConsumed();
        // The two differ on purpose: the connection is on the local file, while g.DBPfad still
        // names the plan. Code that wants to know which file is open has to ask the connection.
        QCOMPARE(g.PruefungDB.path(), local);
        QCOMPARE(g.DBPfad, stored);
        QCOMPARE(dbLines(program), QStringList{QStringLiteral("#DB ") + stored});
        // Marks the local file with a teacher of its own. Which file a run has worked on can then
        // be read from its teachers.
        QVERIFY(g.PruefungDB.exec(insert, {QStringLiteral("ABC")}));
        QCOMPARE(teachers(local), QStringLiteral("ABC"));

        // The copy's source is the stored path: no file there.
        dialogs.expectMessage(QStringLiteral("Fehler beim Versuch eine Sicherungskopie anzulegen."))
            .expectMessage(QStringLiteral("Kopierfehler"));
        globalsModule::Sicherungskopie();
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.messages().size(), 2);
        QCOMPARE(dialogs.messages().last(), QStringLiteral("Kopierfehler"));
        // With the share back a file lies at the stored path, but copying it would store a backup
        // that lacks this run's work. The program has to notice that it is another file and refuse
        // with a message of its own.
        if (planBack) {
            // Back, the plan is still not the file this run works on.
            QVERIFY(root.rename(QStringLiteral("offline"), QStringLiteral("share")));
            dialogs.expectMessage(QStringLiteral("Unter ") + stored +
                                  QStringLiteral(" liegt nicht mehr die Prüfungsdatenbank"));
            globalsModule::Sicherungskopie();
            dialogs.verifyAllConsumed();
        }
        // None of the attempts has left a file behind, not even an unfinished one.
        QCOMPARE(entries(backups), QStringList());
    }
    g.PruefungDB.close();
    // Taken after the connection is closed, when the file no longer changes. It serves the rows in
    // which the second start must leave the local file alone.
    const QByteArray localBefore = digest(local);

    globalsModule::resetState();
    ScriptedDialogs dialogs;  // no chooser
    QVERIFY(Startup::run(hooks()));
    // If the plan is back it wins, although the program folder now has a file as well. If not,
    // that file is found there without asking, and its path now replaces the stored one.
    const QString opened = planBack ? stored : local;
    QCOMPARE(g.PruefungDB.path(), opened);
    QCOMPARE(g.DBPfad, QDir::toNativeSeparators(opened));
    QCOMPARE(dbLines(program), QStringList{QStringLiteral("#DB ") + g.DBPfad});
    QVERIFY(g.PruefungDB.exec(insert, {QStringLiteral("XYZ")}));
    g.PruefungDB.close();
    if (planBack) {
        // "mey" comes from the making of the plan and "XYZ" from the second run. "ABC" is missing,
        // since the first run's work stays in the local file and is not merged.
        QCOMPARE(teachers(stored), QStringLiteral("mey,XYZ"));
        QCOMPARE(digest(local), localBefore);
    } else {
        QCOMPARE(teachers(local), QStringLiteral("ABC,XYZ"));
        // The plan on the missing share still has its one teacher: neither run has touched it.
        QCOMPARE(teachers(offline), QStringLiteral("mey"));
    }
}

// The rows cover the ways in which a file can be unfit: foreign, no file at all, damaged inside,
// or cut short. The last one brings two messages, as the damage already shows at the first
// reading.
void TestStartup::fileMadeWhileChooserIsOpen_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("told");  // in the messages, in order; %1 the file's path
    QTest::newRow("another program's SQLite file")
        << "other program's file" << QStringList{"Die Datei %1 ist keine Prüfungsdatenbank"};
    QTest::newRow("folder") << "folder" << QStringList{"Unter %1 liegt keine Datei"};
    QTest::newRow("damaged pages")
        << "damaged pages" << QStringList{"Die Prüfungsdatenbank %1 ist beschädigt"};
    QTest::newRow("truncated exam file") << "truncated"
                                         << QStringList{"Die Datenbankdatei ist beschädigt.",
                                                        "Die Prüfungsdatenbank %1 ist beschädigt"};
}

// The program folder's file is looked for before the chooser and opened after it. What was put
// there meanwhile is refused under its own path, not the stored one, which stays.
void TestStartup::fileMadeWhileChooserIsOpen() {
    QFETCH(QString, kind);
    QFETCH(QStringList, told);
    TestProgram program;
    const QString stored = QDir(program.root()).filePath(QStringLiteral("share/Quintara.rbd"));
    const QString local = program.path(QStringLiteral("Quintara.rbd"));
    writeFile(program.path(QStringLiteral("Quintara.pref")), ("#DB " + stored + "\n").toUtf8());
    ScriptedDialogs dialogs;
    // The function given here runs while the chooser is open, after the program folder was found
    // empty and before the file there is opened. The chooser then counts as cancelled.
    dialogs.expectOpenFile(QString(), kChooser, [&] { placeExamFile(program, kind, local); });
    // arg is called only for texts with a place for the path; Qt would warn about a missing marker
    // in the others.
    for (const QString& text : told)
        dialogs.expectMessage(
            text.contains(QLatin1String("%1")) ? text.arg(QDir::toNativeSeparators(local)) : text);
    QVERIFY(!Startup::run(hooks()));
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages().size(), told.size());
    // Neither the path of the refused file nor an empty one has taken the place of the stored one.
    QCOMPARE(g.DBPfad, stored);
    QCOMPARE(dbLines(program), QStringList{QStringLiteral("#DB ") + stored});
}

// Two questions again: whether a file lies where the cleaned text would lead, and whether the
// right file is kept with a write-ahead log. In the rows without a file there, a wrong path would
// make one appear or bring up the chooser; in the others it would open the wrong file unnoticed.
void TestStartup::storedPathKeptAsItStands_data() {
    QTest::addColumn<bool>("olderFileThere");
    QTest::addColumn<bool>("keptWithLog");  // the start's first look then reads it as it stands
    for (const bool kept : {false, true}) {
        const char* const how = kept ? ", kept with a log" : "";
        QTest::addRow("nothing where the text cleaned of '..' leads%s", how) << false << kept;
        QTest::addRow("an older exam file there%s", how) << true << kept;
    }
}

// A stored path with ".." behind a linked folder names the file the system finds there, not the
// one its text names once cleaned of "..". Two starts and their saves and backup copies keep to
// that file, and the stored path keeps its text.
void TestStartup::storedPathKeptAsItStands() {
    QFETCH(bool, olderFileThere);
    QFETCH(bool, keptWithLog);
    TestProgram program;
    const QDir root(program.root());
    // The file that the system finds: "up" is a link to deep/x, the ".." behind it goes to deep,
    // and from there data/Quintara.rbd is this file. Cleaned as text, "up/.." cancels out and
    // leaves data/Quintara.rbd in the program folder, which is the other file.
    const QString real = root.filePath(QStringLiteral("deep/data/Quintara.rbd"));
    QVERIFY(root.mkpath(QStringLiteral("deep/data")) && root.mkpath(QStringLiteral("deep/x")));
    makeExamFile(real);
    if (keptWithLog) {
        db::Database d;
        QVERIFY(d.open(real, db::Database::ReadWrite));
        // The mode is stored in the file and outlasts this connection, so the start meets a file
        // that is kept with a log.
        QVERIFY(d.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    }
    QVERIFY(
        QFile::link(root.filePath(QStringLiteral("deep/x")), program.path(QStringLiteral("up"))));
    QVERIFY(QDir(program.folder()).mkdir(QStringLiteral("data")));
    const QString cleaned = program.path(QStringLiteral("data/Quintara.rbd"));
    // An older file is used as bait: opened by mistake, it would be migrated, and its digest would
    // change even if nothing was saved in it.
    if (olderFileThere) makeExamFile(cleaned, true);
    const QByteArray older = digest(cleaned);
    const QString stored = program.path(QStringLiteral("up/../data/Quintara.rbd"));
    writeFile(program.path(QStringLiteral("Quintara.pref")), ("#DB " + stored + "\n").toUtf8());
    const QString saved = QStringLiteral("Es wurde eine Sicherungskopie gespeichert.");

    // Two rounds, because the first start writes the preferences anew. If it stored a cleaned
    // path, the second one would go astray.
    for (const QString& teacher : {QStringLiteral("ABC"), QStringLiteral("XYZ")}) {
        globalsModule::resetState();
        ScriptedDialogs dialogs;
        QVERIFY(Startup::run(hooks()));
        QCOMPARE(g.DBPfad, stored);
        // Compares the identity of the opened file; the path's text could not tell, as both files
        // can be reached by texts that look alike.
        QCOMPARE(g.PruefungDB.openedFile(), FilePath::identityOf(real));
        QVERIFY(g.PruefungDB.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES (?)"),
                                  {teacher}));
        // Each start makes two copies, one on request and one while ending the program, since each
        // of them takes the stored path on its own.
        dialogs.expectMessage(saved);
        globalsModule::Sicherungskopie();
        dialogs
            .expectDecision(QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank "
                                           "gespeichert werden?"),
                            Choice::Action)
            .expectMessage(saved);
        globalsModule::ProgrEnde();
        dialogs.verifyAllConsumed();
        QCOMPARE(dialogs.messages(), QStringList({saved, saved}));
        QStringList lines;
        QCOMPARE(TextFile::readBoundedLines(program.path(QStringLiteral("Quintara.pref")),
                                            TextFile::Encoding::Utf8, lines),
                 TextFile::ReadResult::Ok);
        // The ".." is still in the stored line, character for character.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^#DB "))),
                 QStringList{QStringLiteral("#DB ") + stored});
    }
    // Each copy holds the saves of its start, as the file does.
    const QDir copies(root.filePath(QStringLiteral("Sicherungskopien")));
    QStringList copied;
    for (const QString& copy : entries(copies.path())) copied << teachers(copies.filePath(copy));
    // Sorted by content, because the order of the copies' names need not be the order of their
    // making. Two copies for each of two starts give four entries.
    copied.sort();
    QCOMPARE(copied, QStringList({QStringLiteral("mey,ABC"), QStringLiteral("mey,ABC"),
                                  QStringLiteral("mey,ABC,XYZ"), QStringLiteral("mey,ABC,XYZ")}));
    QCOMPARE(teachers(real), QStringLiteral("mey,ABC,XYZ"));
    // Where no file was there, both digests are empty; the next line makes sure that none has
    // appeared.
    QCOMPARE(digest(cleaned), older);
    QCOMPARE(QFileInfo::exists(cleaned), olderFileThere);
}

// Builds a file from today's statements minus the later additions, starts the program on it and
// checks that the columns and the table were added, that the rows are still there, and that the
// added columns are empty in them.
void TestStartup::olderDatabaseIsMigratedKeepingRows() {
    TestProgram program;
    {
        db::Database old;
        QVERIFY(old.open(program.path(QStringLiteral("Quintara.rbd"))));
        for (const QString& t : Startup::tableNames()) {
            if (t == QLatin1String("DatenSchrftl")) continue;
            QString sql = Startup::createStatement(t);
            // The second replacement includes the beginning of the column that follows, so it
            // takes Abschl out of Pruefungen but not out of Schueler, where Niv1 follows it.
            sql.replace(QStringLiteral(", BLaenge integer"), QString())
                .replace(QStringLiteral(", Abschl VarChar, PrF"), QStringLiteral(", PrF"))
                .replace(QStringLiteral(", Niv1 VarChar, Niv2 VarChar, Niv3 VarChar"), QString());
            QVERIFY2(old.exec(sql), qPrintable(old.errorMessage()));
        }
        // The replacements work on text and do nothing when a statement is worded differently.
        // This check keeps the test from passing on a file that was never old.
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

    // SQLite appends added columns at the end, so their order tells that they were added to the
    // existing table and not created with it. The spelling "Integer" comes from the migration; a
    // new file says "integer".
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
    // The start runs the migration on each exam file, so it has to look for what is missing and
    // not add it blindly; adding a column twice is an error in SQLite.
    QVERIFY(Startup::migrate(g.PruefungDB));
    QCOMPARE(columnsOf(QStringLiteral("Pruefungen")), before);
}

// The migration consists of several changes and stands or falls as a whole. Here a later step
// fails after a column has been added: the user gets one message, the program still starts, and
// the file is as old as before.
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
    // The beginning of the message is enough here; what follows depends on the cause.
    dialogs.expectMessage(QStringLiteral("Datenbankfehler: "));
    int shown = 0;
    QVERIFY(Startup::run(hooks(&shown)));
    dialogs.verifyAllConsumed();
    QCOMPARE(shown, 1);
    // Rolled back as a whole: the column added before the failure is gone again.
    QVERIFY(g.PruefungDB.hasColumn(QStringLiteral("Pruefungen"), QStringLiteral("BLaenge")) ==
            db::Answer::No);
}

// A file that is no database must end the start before the start window, and must not be
// overwritten with a new one, however broken it looks.
void TestStartup::damagedDatabaseEndsStartAndStaysUntouched() {
    TestProgram program;
    QByteArray garbage(4096, '\0');
    // A fixed pattern instead of random bytes, so that a failure can be repeated: the first bytes
    // are 11, 48 and 85, which is not how a SQLite file begins.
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

// The rows fall into three groups: files that are refused and end the start, files that open but
// cannot be saved to, and files that open and work. The column untouched is false just where the
// start itself has to make, fill or migrate the file.
void TestStartup::examFileAtStart_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("messages");  // at start; %1 the file's path, %2 the backups'
    QTest::addColumn<bool>("opens");            // the start window
    QTest::addColumn<bool>("untouched");  // the file's bytes, its folder and the backup folder
    QTest::addColumn<QString>("saveMessage");
    const QString noExamFile = QStringLiteral(
        "Datenbankfehler: Die Datei %1 ist keine Prüfungsdatenbank: Es fehlt die Tabelle "
        "'Jahrgaenge'.");
    const QString noDatabase = QStringLiteral(
        "Datenbankfehler: 26\n\nDie Datei ist keine Datenbank, oder sie ist verschlüsselt.");
    const QString noFile = QStringLiteral(
        "Datenbankfehler: Unter %1 liegt keine Datei, sondern ein Ordner, ein Gerät oder eine "
        "Pipe. Die Prüfungsdatenbank kann dort nicht geöffnet werden.");
    const QString& readOnly = kReadOnly;
    // Told with the backup folder, never repaired, and the start ends: nothing is written into
    // the file, neither by the start nor by a save, and no backup copy is made of it.
    const QString damaged = QStringLiteral(
        "Die Prüfungsdatenbank %1 ist beschädigt: Ein Teil der Daten ist fehlerhaft oder nicht "
        "lesbar. Bitte das Programm beenden und die Datei durch die letzte unbeschädigte "
        "Sicherungskopie aus dem Ordner %2 ersetzen.");
    // Two messages, in this order: the failed first reading with its error number, then the
    // explanation with the way out. Damage that lies deeper, in a table's pages, brings the second
    // one alone.
    const QStringList damagedAtFirstRead = {
        QStringLiteral("Datenbankfehler: 11\n\nDie Datenbankdatei ist beschädigt."), damaged};
    const QStringList none;
    QTest::newRow("another program's SQLite file")
        << "other program's file" << QStringList{noExamFile} << false << true << QString();
    QTest::newRow("not SQLite at all")
        << "no SQLite" << QStringList{noDatabase} << false << true << QString();
    QTest::newRow("encrypted SQLite file")
        << "encrypted" << QStringList{noDatabase} << false << true << QString();
    QTest::newRow("truncated exam file")
        << "truncated" << damagedAtFirstRead << false << true << QString();
    QTest::newRow("damaged header field")
        << "damaged header" << damagedAtFirstRead << false << true << QString();
    QTest::newRow("damaged page size")
        << "damaged page size" << damagedAtFirstRead << false << true << QString();
    QTest::newRow("SQLite's header string gone")
        << "header string gone" << QStringList{noDatabase} << false << true << QString();
    QTest::newRow("damaged pages")
        << "damaged pages" << QStringList{damaged} << false << true << QString();
    QTest::newRow("older exam file with damaged pages")
        << "older, damaged pages" << QStringList{damaged} << false << true << QString();
    QTest::newRow("link to a device")
        << "link to /dev/zero" << QStringList{noFile} << false << true << QString();
    QTest::newRow("pipe") << "pipe" << QStringList{noFile} << false << true << QString();
    QTest::newRow("folder") << "folder" << QStringList{noFile} << false << true << QString();
    QTest::newRow("link to an exam file")
        << "link to an exam file" << none << true << true << QString();
    QTest::newRow("read-only file")
        << "read-only file" << QStringList{readOnly} << true << true << readOnly;
    // The system's refusal of SQLite's open for writing tells the cause, whoever runs the test
    // (root too) and whatever the check of access says: a drive that cannot write inside an
    // existing file (a desktop's smb:// share: EOPNOTSUPP), else a file that may not be written
    // (a share's server that keeps it from the user: EACCES), a read-only mount, a failing open.
    for (const auto& [name, error] : kRefusals) {
        // Two of the errors mean that the drive cannot write inside a file and ask for the file to
        // be moved; the others are told as write protection.
        const QString told = error == EOPNOTSUPP || error == ENOSYS ? kDriveReadsOnly : readOnly;
        // The same message is expected twice, once at the start and once when saving, because the
        // user may have forgotten it by the time of the first change.
        QTest::addRow("open for writing refused with %s", name)
            << QString(kRefused + QLatin1String(name)) << QStringList{told} << true << true << told;
    }
    // Nothing is said at the start, as the file itself may be written. SQLite needs a journal
    // beside it for a change, so the lack shows only when something is saved.
    QTest::newRow("read-only folder")
        << "read-only folder" << none << true << true
        << "Datenbankfehler: Im Ordner der Datenbankdatei kann die Hilfsdatei für Änderungen "
           "nicht angelegt werden: Der Ordner ist schreibgeschützt. Änderungen können nicht "
           "gespeichert werden.";
    QTest::newRow("empty folder") << "nothing" << none << true << false << QString();
    QTest::newRow("0-byte file") << "0 bytes" << none << true << false << QString();
    QTest::newRow("older exam file") << "older" << none << true << false << QString();
    // A big file of today's version must pass the checks at the start without a message and
    // without a changed byte.
    QTest::newRow("large school") << "large school" << none << true << true << QString();
}

// Places the file, runs the start and compares the messages, the result and the traces on disk. If
// the program opened, it then tries a save, which must either succeed or bring exactly the message
// of the row.
void TestStartup::examFileAtStart() {
    QFETCH(QString, kind);
    QFETCH(QStringList, messages);
    QFETCH(bool, opens);
    QFETCH(bool, untouched);
    QFETCH(QString, saveMessage);
    // Permission bits do not bind root, so these rows would open for writing and fail. The rows
    // with a refused open need no such exception, since the refusal does not come from
    // permissions.
    if (kind.startsWith(QLatin1String("read-only")) && ::geteuid() == 0)
        QSKIP("root may write every file and folder; run the test as another user for this row");
    TestProgram program;
    const QString folder = QDir(program.root()).filePath(QStringLiteral("daten"));
    const QString file = QDir(folder).filePath(QStringLiteral("Quintara.rbd"));
    const auto driveAsItIs = qScopeGuard([] { drive = {}; });
    // A read-only folder would outlive the test.
    const auto writable = qScopeGuard([&] {
        // Declared after TestProgram and so run before it is destroyed, in time for its folder to
        // be removed. It also runs when a check fails and leaves the function early.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    ScriptedDialogs dialogs;
    placeExamFile(program, kind, file);
    QDir().mkpath(folder);
    writeFile(program.path(QStringLiteral("Quintara.pref")), ("#DB " + file + "\n").toUtf8());
    // Noted after the file was placed and before the start, so the damage done by the test itself
    // is not counted as a change.
    const QByteArray before = digest(file);
    const QStringList beside = entries(folder);

    if (kind == QLatin1String("nothing")) dialogs.expectOpenFile(QString(), kChooser);
    const QString backups =
        QDir::toNativeSeparators(QDir(program.root()).filePath(QStringLiteral("Sicherungskopien")));
    // The loop changes the row's own copy, so the completed texts can be compared with the shown
    // ones below. The markers are looked up first: the text with both takes two arguments, the one
    // with %1 alone takes one, and the others stay as they are.
    for (QString& message : messages) {
        if (message.contains(QLatin1String("%2")))
            message = message.arg(QDir::toNativeSeparators(file), backups);
        else if (message.contains(QLatin1String("%1")))
            message = message.arg(QDir::toNativeSeparators(file));
        dialogs.expectMessage(message);
    }
    int shown = 0;
    QCOMPARE(Startup::run(hooks(&shown)), opens);
    dialogs.verifyAllConsumed();
    // Compares the complete texts and their number, so an extra message or one in the wrong place
    // fails too.
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(shown, opens ? 1 : 0);
    QCOMPARE(g.PruefungDB.isOpen(), opens);
    if (untouched) {
        QCOMPARE(digest(file), before);
        // A journal or log left beside the file would be found here, even when the file's own
        // bytes are unchanged.
        QCOMPARE(entries(folder), beside);
        // No copy was made of a file that could not be used; a copy of a damaged file might be
        // taken for a sound one later.
        QCOMPARE(entries(backups), QStringList());
    }
    // Reached for new, filled and migrated files as well, so it proves that they all end with the
    // same tables and columns.
    if (opens) {
        // What the program works on is an exam file of today's version.
        QVERIFY(g.PruefungDB.hasTable(QStringLiteral("DatenSchrftl")) == db::Answer::Yes);
        QVERIFY(g.PruefungDB.hasColumn(QStringLiteral("Pruefungen"), QStringLiteral("BLaenge")) ==
                db::Answer::Yes);
        program.nextAction();
        if (!saveMessage.isEmpty()) dialogs.expectMessage(saveMessage);
        // The save goes through the program's own unit of work, since that is what turns an error
        // into the message for the user. commit answers false in the rows that name a message.
        db::UnitOfWork save(g.PruefungDB);
        save.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
        QCOMPARE(save.commit(), saveMessage.isEmpty());
        dialogs.verifyAllConsumed();
    }
    // Messages are meant for teachers, so none of them, neither from the start nor from the save,
    // may contain SQLite's own English wording.
    for (const QString& m : dialogs.messages())
        QVERIFY2(sqliteWordingIn(m).isEmpty(), qPrintable(m));
}

// A connection opened for reading where one that asked to write was refused by the drive is
// told write-protected: the refusal is the closed connection's, whatever handle SQLite gives
// the next one.
void TestStartup::refusalGoesWithItsConnection() {
    // Uses one Database object for two connections in a row, where a refusal remembered under the
    // handle could be handed on to the second connection.
    TestProgram program;
    const QString file = QDir(program.root()).filePath(QStringLiteral("Quintara.rbd"));
    makeExamFile(file);
    const auto driveAsItIs = qScopeGuard([] { drive = {}; });
    ScriptedDialogs dialogs;
    // Tries a save that must fail with the given message. It is shared by both connections, so the
    // two attempts differ in nothing but how the file was opened.
    const auto saveTells = [&](db::Database& database, const QString& message) {
        program.nextAction();
        dialogs.expectMessage(message);
        db::UnitOfWork save(database);
        save.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
        QVERIFY(!save.commit());
        dialogs.verifyAllConsumed();
    };
    db::Database database;
    answerFor(file, EOPNOTSUPP);
    // Succeeds although writing was refused, because the file is then opened for reading; the
    // cause comes out at the save.
    QVERIFY(database.open(file, db::Database::ReadWrite));
    saveTells(database, kDriveReadsOnly);
    database.close();
    // From here on the system refuses nothing any more. If the second save still named the drive,
    // it could only have it from the first connection.
    drive = {};
    QVERIFY(database.open(file, db::Database::ReadOnly));
    saveTells(database, kReadOnly);
    QCOMPARE(dialogs.messages(), QStringList({kDriveReadsOnly, kReadOnly}));
}

// A file that the user picked in the chooser but that is no exam file must not get into the
// preferences, or each later start would fail on it without asking.
void TestStartup::refusedChoiceIsNotRemembered() {
    TestProgram program;
    const QString other = QDir(program.root()).filePath(QStringLiteral("kunden.rbd"));
    placeExamFile(program, QStringLiteral("other program's file"), other);
    writeFile(program.path(QStringLiteral("Quintara.pref")), "#DB /gone/Quintara.rbd\n");
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(other, kChooser)
        .expectMessage(QStringLiteral("ist keine Prüfungsdatenbank: Es fehlt die Tabelle"));
    QVERIFY(!Startup::run(hooks()));
    dialogs.verifyAllConsumed();
    QStringList lines;
    TextFile::readBoundedLines(program.path(QStringLiteral("Quintara.pref")),
                               TextFile::Encoding::Utf8, lines);
    QVERIFY(lines.contains(QStringLiteral("#DB /gone/Quintara.rbd")));
    // Nothing was made in the program folder either.
    QVERIFY(!QFileInfo::exists(program.path(QStringLiteral("Quintara.rbd"))));
}

// A write goes to a hidden temporary file first, and a run that is killed leaves it behind. The
// next start clears it away, but only if its name fits the pattern in full; everything else in the
// folder belongs to the user.
void TestStartup::leftoverPreferencesWriteIsRemoved() {
    TestProgram program;
    program.openDatabase();
    g.PruefungDB.close();
    globalsModule::Prefspeichern();
    // What a kill in the middle of a write leaves, and names that are not the writer's: a
    // user's own copy among them.
    const QStringList leftovers = {QStringLiteral(".Quintara.pref.~qxtmp~aB3xZ9")};
    // Each name misses the pattern in one respect: no marker, five characters at the end instead
    // of six, no leading dot, another file's name, something after the end, a line break at the
    // end. The last one fits in full but is a link and not a regular file.
    const QStringList others = {QStringLiteral(".Quintara.pref.backup"),
                                QStringLiteral(".Quintara.pref.aB3xZ9"),
                                QStringLiteral(".Quintara.pref.~qxtmp~aB3xZ"),
                                QStringLiteral("Quintara.pref.~qxtmp~aB3xZ9"),
                                QStringLiteral(".Quintara.rbd.~qxtmp~aB3xZ9"),
                                QStringLiteral(".Quintara.pref.~qxtmp~aB3xZ9-alt"),
                                QStringLiteral(".Quintara.pref.~qxtmp~aB3xZ9\n"),
                                QStringLiteral(".Quintara.pref.~qxtmp~link00")};
    // The last of the others is left out here because it is made as a link just below; writing it
    // first would leave no room for the link.
    for (const QString& name : leftovers + others.mid(0, others.size() - 1))
        writeFile(program.path(name), "#Update ja\n");
    QVERIFY(
        QFile::link(program.path(QStringLiteral("Quintara.pref")), program.path(others.last())));
    ScriptedDialogs dialogs;
    QVERIFY(Startup::run(hooks()));
    for (const QString& name : leftovers)
        QVERIFY2(!QFileInfo::exists(program.path(name)), qPrintable(name));
    for (const QString& name : others)
        QVERIFY2(QFileInfo(program.path(name)).exists(), qPrintable(name));
    // The writer's own files of this run are gone too.
    const QString marked = QStringLiteral(".Quintara.pref.~qxtmp~");
    // Lists everything that still carries the marker, hidden files included, and compares it with
    // the four names that were to stay. A temporary file that this start made and forgot would be
    // an extra entry.
    QStringList left = QDir(program.folder())
                           .entryList({marked + QLatin1Char('*')},
                                      QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                kept = others.filter(
                    QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(marked)));
    kept.sort();
    QCOMPARE(left, kept);
}

// The same clearing in the backup folder, where the name of a temporary file is built from the
// name of the copy, which contains the date. The folder's whole content is compared at the end, so
// files removed by mistake and files left over both show.
void TestStartup::leftoverBackupCopyIsRemoved() {
    TestProgram program;
    program.openDatabase();
    g.PruefungDB.close();
    globalsModule::Prefspeichern();
    const QString folder = QDir(program.root()).filePath(QStringLiteral("Sicherungskopien"));
    QVERIFY(QDir().mkpath(folder));
    // Asks the program for the name that a copy made now would get, so that the test follows the
    // naming rule and does not repeat it. The folder is still empty, so this is the form without a
    // number.
    const QString made =
        QFileInfo(globalsModule::uniqueBackupPath(folder, QDateTime::currentDateTime())).fileName();
    // Backup copies killed after their hidden file got a name and before it got the copy's
    // name: the first copy of a minute and a later one.
    for (const QString& leftover : {QLatin1Char('.') + made + QStringLiteral(".~qxtmp~aB3xZ9"),
                                    QStringLiteral(".Quintara(01.01. 01.01)-2.rbd.~qxtmp~Zz9aB3")})
        writeFile(QDir(folder).filePath(leftover), "Kopie");

    // Beside it: a copy that was made, and names that are no temporary file of a copy.
    const QStringList others = {made,
                                QLatin1Char('.') + made + QStringLiteral(".aB3xZ9"),
                                QLatin1Char('.') + made + QStringLiteral(".~qxtmp~aB3xZ"),
                                QLatin1Char('.') + made + QStringLiteral(".~qxtmp~aB3xZ9-alt"),
                                QStringLiteral(".Notizen.rbd.~qxtmp~aB3xZ9"),
                                QStringLiteral(".Quintara.rbd.~qxtmp~aB3xZ9")};
    for (const QString& name : others) writeFile(QDir(folder).filePath(name), "Kopie");
    // A link of a leftover's name leads elsewhere: neither it nor what it leads to is removed.
    const QString link = QLatin1Char('.') + made + QStringLiteral(".~qxtmp~link00");
    // The link points to the finished copy, so following it when clearing would destroy a backup.
    // Both names are in the expected list.
    QVERIFY(QFile::link(QDir(folder).filePath(made), QDir(folder).filePath(link)));

    ScriptedDialogs dialogs;
    QVERIFY(Startup::run(hooks()));
    QStringList left = entries(folder), kept = others + QStringList{link};
    left.sort();
    kept.sort();
    QCOMPARE(left, kept);
}

// These tests need no windows: the dialogs are scripted and the start window is a hook, so an
// application object without a GUI is enough and no display is needed.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
