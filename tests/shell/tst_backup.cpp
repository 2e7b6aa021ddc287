#include "shell/Backup.h"
#include "shell/FilePath.h"
#include "shell/NewFile.h"
#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/globalsModule.h"
#include "support/ChangedFiles.h"
#include "support/FileLocks.h"
#include "support/FolderEntries.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"
#include "support/WriterSteps.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#include <functional>
#include <optional>

using globalsModule::g;

namespace {

const QString kSaved = QStringLiteral("Es wurde eine Sicherungskopie gespeichert.");
const QString kWhere = QStringLiteral(
    "Fehler beim Versuch eine Sicherungskopie anzulegen. Bitte geben Sie den Ort für den Ordner "
    "'Sicherungskopien' "
    "in 'Über \"Quintara\"' an.");

QStringList backups(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("Quintara(*")}, QDir::Files, QDir::Name);
}

const QString kReplaced = QStringLiteral(
    "Unter %1 liegt nicht mehr die Prüfungsdatenbank, die beim Start geöffnet wurde: Die Datei "
    "wurde während des Programmlaufs ersetzt. Es wurde keine Sicherungskopie gespeichert.");
const QString kQuestion =
    QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?");
// %1 the file, %2 the backup folder.
const QString kDamaged = QStringLiteral(
    "Die Prüfungsdatenbank %1 ist beschädigt: Ein Teil der Daten ist fehlerhaft oder nicht "
    "lesbar. Bitte das Programm beenden und die Datei durch die letzte unbeschädigte "
    "Sicherungskopie aus dem Ordner %2 ersetzen.");
const QString kUnfinished = QStringLiteral(
    "Die letzte Änderung der Prüfungsdatenbank %1 konnte nicht vollständig gespeichert werden. "
    "Bitte das Programm beenden und wieder starten: Beim Start wird die Änderung zurückgenommen. "
    "Es wurde keine Sicherungskopie gespeichert.");
const QString kHeld = QStringLiteral(
    "Datenbankfehler: Die Datenbank wird gerade von einem anderen Programm benutzt. Bitte gleich "
    "noch einmal versuchen.");
// At the end of the run nothing can be tried again.
const QString kHeldAtTheEnd = QStringLiteral(
    "Datenbankfehler: Die Datenbank wird gerade von einem anderen Programm benutzt. Es wurde "
    "keine Sicherungskopie gespeichert.");

// The bytes of a database file made by statements.
QByteArray madeBy(const QString& path, const QStringList& statements) {
    {
        db::Database d;
        if (!d.open(path)) return {};
        for (const QString& sql : statements)
            if (!d.exec(sql)) return {};
    }
    return contentsOf(path);
}

// The ways to a backup copy: while the program's connection is open, before an import or by the
// start window's "Sicherungskopie + Ende" (the run ends after it), or at quit after its question.
enum class Path { BeforeImport, CopyAndEnd, AtQuit };

Path whileOpenOr(bool atQuit) {
    return atQuit ? Path::AtQuit : Path::BeforeImport;
}

// One backup copy by path, which expects message: the messages shown.
QStringList backUp(ScriptedDialogs& dialogs, Path path, const QString& message) {
    if (path == Path::AtQuit) {
        dialogs.expectDecision(kQuestion, Choice::Action).expectMessage(message);
        globalsModule::ProgrEnde();
    } else {
        dialogs.expectMessage(message);
        globalsModule::Sicherungskopie(path == Path::CopyAndEnd
                                           ? globalsModule::AfterCopy::RunEnds
                                           : globalsModule::AfterCopy::RunGoesOn);
    }
    dialogs.verifyAllConsumed();
    return dialogs.messages();
}

// The teachers a backup copy holds, and whether it passes the full integrity check.
QStringList teachersIn(const QString& copy, bool& whole) {
    db::Database d;
    whole = false;
    if (!d.open(copy, db::Database::ReadWrite)) return {};
    whole = d.scalar(QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()).toString() ==
            QLatin1String("ok");
    QStringList teachers;
    db::Query q = d.select(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer ORDER BY rowid"));
    while (q.next()) teachers << q.text(0);
    return teachers;
}

// Runs meanwhile when a question is asked: what another program does while it is open.
class AskingMeanwhile : public ScriptedDialogs {
  public:
    std::function<void()> meanwhile;
    Choice decide(const Decision& decision) override {
        if (meanwhile) meanwhile();
        return ScriptedDialogs::decide(decision);
    }
};

// Another program that opens the database at path, runs the statements and closes it: this test
// program started again (see main).
const char* const kOtherProgram = "--other-program";

bool otherProgram(const QString& path, const QStringList& statements) {
    return QProcess::execute(QCoreApplication::applicationFilePath(),
                             QStringList{QString::fromLatin1(kOtherProgram), path} + statements) ==
           0;
}

int runOtherProgram(const QString& path, const QStringList& statements) {
    db::Database d;
    if (!d.open(path, db::Database::ReadWrite)) return 1;
    for (const QString& sql : statements) {
        db::Query q = d.select(sql);
        while (q.next()) {
        }
        if (!q.ok()) return 2;
    }
    return 0;
}

// A line through a pipe, for a test and the program it forked.
void say(int fd, const QByteArray& line) {
    const QByteArray bytes = line + '\n';
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size())) ::_exit(3);
}

QByteArray heard(int fd) {
    QByteArray line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// The exam file kept on a drive of its own and opened through a link in the program folder:
// SQLite keeps its log and journal beside the link's target. Before prepare.
void throughALink(TestProgram& program) {
    QVERIFY(QDir(program.root()).mkpath(QStringLiteral("Laufwerk")));
    QVERIFY(QFile::link(QStringLiteral("../Laufwerk/Quintara.rbd"),
                        program.path(QStringLiteral("Quintara.rbd"))));
}

// A program folder with a database and the default backup folder.
void prepare(TestProgram& program) {
    program.openDatabase();
    program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('mey')"));
    g.SicherungsPfad = QDir(program.root()).filePath(QStringLiteral("Sicherungskopien"));
    QDir().mkpath(g.SicherungsPfad);
}

}  // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(globalsModule::CheckStep)

class TestBackup : public QObject {
    Q_OBJECT
  private slots:
    void backupName();
    void copiesNeverOverwriteEachOther();
    void anyEntryTakesItsName_data();
    void anyEntryTakesItsName();
    void missingFolderOrDatabaseGivesBothMessages();
    void databaseWithAnotherNameGetsBackupName();
    void chooseFolder_data();
    void chooseFolder();
    void endOfRunAsksOnce();
    void endOfRunDeclinedMakesNoCopy();
    void heldFileIsNotCopied();
    void copyNeverTakesAnExistingName_data();
    void copyNeverTakesAnExistingName();
    void onlyTheFileOpenedAtStartIsCopied_data();
    void onlyTheFileOpenedAtStartIsCopied();
    void fileOverwrittenInPlaceIsCopiedOnlyAsExamFile_data();
    void fileOverwrittenInPlaceIsCopiedOnlyAsExamFile();
    void copyIsOnDiskUnderItsName_data();
    void copyIsOnDiskUnderItsName();
    void copyKeepsPermissions_data();
    void copyKeepsPermissions();
    void copyIsMadeWhereTheSystemTakesTheFolder_data();
    void copyIsMadeWhereTheSystemTakesTheFolder();
    void copyThatCannotTakeItsNameIsNotStored_data();
    void copyThatCannotTakeItsNameIsNotStored();
    void copyIsOfThePagesChecked_data();
    void copyIsOfThePagesChecked();
    void fileSavedIntoWhileReadAsItStandsIsNotCopied();
    void stateIsTakenWhereTheCheckReads_data();
    void stateIsTakenWhereTheCheckReads();
    void copyOfAFileKeptWithALogHoldsEverySave_data();
    void copyOfAFileKeptWithALogHoldsEverySave();
    void killedCopyLeavesNothingHalfStored_data();
    void killedCopyLeavesNothingHalfStored();
    void copyLeavesTheProgramsHoldOnTheFile_data();
    void copyLeavesTheProgramsHoldOnTheFile();
    void unfinishedSaveIsToldAndNotCopied_data();
    void unfinishedSaveIsToldAndNotCopied();
};

void TestBackup::backupName() {
    QCOMPARE(globalsModule::backupFileName(QDateTime(QDate(2026, 12, 15), QTime(9, 5))),
             QStringLiteral("Quintara(15.12. 09.05).rbd"));
    QCOMPARE(globalsModule::backupFileName(QDateTime(QDate(2027, 1, 2), QTime(23, 59, 58))),
             QStringLiteral("Quintara(02.01. 23.59).rbd"));
}

void TestBackup::copiesNeverOverwriteEachOther() {
    TestProgram program;
    prepare(program);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kSaved).expectMessage(kSaved).expectMessage(kSaved);
    globalsModule::Sicherungskopie();
    globalsModule::Sicherungskopie();
    globalsModule::Sicherungskopie();
    const QStringList names = backups(g.SicherungsPfad);
    // Unless the minute turned over between the copies, the later ones carry -2 and -3.
    QCOMPARE(names.size(), 3);
    const QDateTime when(QDate::currentDate(), QTime::currentTime());
    const QString base = globalsModule::backupFileName(when).chopped(4);
    if (names.first().startsWith(base)) {
        QVERIFY(names.contains(base + QStringLiteral("-2.rbd")));
        QVERIFY(names.contains(base + QStringLiteral("-3.rbd")));
    }
    QFile copy(QDir(g.SicherungsPfad).filePath(names.first()));
    QFile original(g.DBPfad);
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    // Written under another name first: none of those is left.
    QCOMPARE(QDir(g.SicherungsPfad)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name),
             names);

    QCOMPARE(globalsModule::uniqueBackupPath(g.SicherungsPfad,
                                             QDateTime(QDate(2020, 1, 1), QTime(1, 1))),
             QDir(g.SicherungsPfad).filePath(QStringLiteral("Quintara(01.01. 01.01).rbd")));
}

void TestBackup::anyEntryTakesItsName_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("a file") << "file";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a file") << "link";
    // The naming never goes through a link: the name is not free.
    QTest::newRow("a link whose target is gone") << "dangling link";
}

void TestBackup::anyEntryTakesItsName() {
    QFETCH(QString, entry);
    TestProgram program;
    prepare(program);
    const QDir folder(g.SicherungsPfad);
    const auto put = [&](const QString& name) {
        const QString path = folder.filePath(name);
        if (entry == QLatin1String("folder")) return QDir().mkdir(path);
        if (entry == QLatin1String("file")) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write("frueher") == 7;
        }
        return QFile::link(entry == QLatin1String("link") ? g.DBPfad : program.path("weg.rbd"),
                           path);
    };
    const QDateTime then(QDate(2020, 1, 1), QTime(1, 1));
    QVERIFY(put(globalsModule::backupFileName(then)));
    QCOMPARE(globalsModule::uniqueBackupPath(g.SicherungsPfad, then),
             folder.filePath(QStringLiteral("Quintara(01.01. 01.01)-2.rbd")));
    // The copy of this minute (or of the next one, when it has turned meanwhile) is stored beside
    // it, and the entry stays as it was.
    const QString now = globalsModule::backupFileName(QDateTime::currentDateTime());
    QVERIFY(put(now));
    const QFileInfo before(folder.filePath(now));
    ScriptedDialogs dialogs;
    QCOMPARE(backUp(dialogs, Path::BeforeImport, kSaved), QStringList{kSaved});
    const QFileInfo after(folder.filePath(now));
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(entries(g.SicherungsPfad).size(), 3);
}

void TestBackup::missingFolderOrDatabaseGivesBothMessages() {
    TestProgram program;
    prepare(program);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kWhere).expectMessage(QStringLiteral("Kopierfehler"));
    QDir(g.SicherungsPfad).removeRecursively();
    globalsModule::Sicherungskopie();
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), 2);

    QDir().mkpath(g.SicherungsPfad);
    g.DBPfad = program.path(QStringLiteral("gone.rbd"));
    dialogs.expectMessage(kWhere).expectMessage(QStringLiteral("Kopierfehler"));
    globalsModule::Sicherungskopie();
    dialogs.verifyAllConsumed();
    QVERIFY(backups(g.SicherungsPfad).isEmpty());
    QVERIFY(!dialogs.messages().contains(kSaved));
}

void TestBackup::databaseWithAnotherNameGetsBackupName() {
    TestProgram program;
    prepare(program);
    const QString other = program.path(QStringLiteral("Pruefung 2026.rbd"));
    QVERIFY(QFile::copy(g.DBPfad, other));
    // Chosen at start: the connection works on it.
    g.PruefungDB.close();
    QVERIFY(g.PruefungDB.open(other));
    g.DBPfad = other;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kSaved);
    globalsModule::Sicherungskopie();
    QCOMPARE(backups(g.SicherungsPfad).size(), 1);
}

void TestBackup::chooseFolder_data() {
    QTest::addColumn<QString>("chosen");    // relative to the test root; empty = cancelled
    QTest::addColumn<QString>("expected");  // relative to the test root
    QTest::addColumn<bool>("written");
    QTest::newRow("cancelled") << QString() << "Sicherungskopien" << false;
    QTest::newRow("named so, any case") << "usb/sicherungskopien"
                                        << "usb/sicherungskopien" << true;
    QTest::newRow("other folder gets child") << "usb"
                                             << "usb/Sicherungskopien" << true;
}

void TestBackup::chooseFolder() {
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QFETCH(bool, written);
    TestProgram program;
    QDir root(program.root());
    root.mkpath(QStringLiteral("usb/sicherungskopien"));
    root.mkpath(QStringLiteral("Sicherungskopien"));
    g.SicherungsPfad = root.filePath(QStringLiteral("Sicherungskopien"));
    ScriptedDialogs dialogs;
    dialogs.expectFolder(chosen.isEmpty() ? QString() : root.filePath(chosen));
    const QString result = globalsModule::OrdnerSicherungskopien();
    const QString want = QDir::toNativeSeparators(root.filePath(expected));
    if (chosen.isEmpty())
        QCOMPARE(result, root.filePath(expected));
    else
        QCOMPARE(result, want);
    QCOMPARE(QFileInfo::exists(program.path(QStringLiteral("Quintara.pref"))), written);
    QVERIFY(QFileInfo(result).isDir());
}

void TestBackup::endOfRunAsksOnce() {
    TestProgram program;
    prepare(program);
    ScriptedDialogs dialogs;
    dialogs
        .expectDecision(
            QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?"),
            Choice::Action)
        .expectMessage(kSaved);
    globalsModule::ProgrEnde();
    QVERIFY(!g.PruefungDB.isOpen());
    QVERIFY(g.ok_ende);
    QCOMPARE(dialogs.decisions.first().actionCaption, QStringLiteral("Speichern"));
    QCOMPARE(dialogs.decisions.first().cancelCaption, QStringLiteral("Ende"));
    globalsModule::ProgrEnde();  // the second run asks nothing
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(backups(g.SicherungsPfad).size(), 1);
}

void TestBackup::endOfRunDeclinedMakesNoCopy() {
    TestProgram program;
    prepare(program);
    ScriptedDialogs dialogs;
    dialogs.expectDecision(QStringLiteral("Sicherungskopie"), Choice::Cancel);
    globalsModule::ProgrEnde();
    QVERIFY(backups(g.SicherungsPfad).isEmpty());
}

void TestBackup::heldFileIsNotCopied() {
    TestProgram program;
    prepare(program);
    ScriptedDialogs dialogs;
    {
        // Another program writing: a copy now could hold half of its change.
        HeldFile held(program, dialogs);
        QVERIFY2(held.act([] { globalsModule::Sicherungskopie(); }), qPrintable(held.why()));
        QCOMPARE(held.messages(), 1);
        QVERIFY(backups(g.SicherungsPfad).isEmpty());
        // Free again: the copy is made, and the other program may write afterwards.
        held.release();
        dialogs.expectMessage(kSaved);
        QVERIFY(held.act([] { globalsModule::Sicherungskopie(); }));
        held.hold();
    }
    QCOMPARE(backups(g.SicherungsPfad).size(), 1);
}

void TestBackup::copyNeverTakesAnExistingName_data() {
    QTest::addColumn<int>("noFlag");   // what renaming without replacing answers
    QTest::addColumn<int>("noLinks");  // what a hard link answers
    QTest::addColumn<bool>("taken");   // another workstation's copy of the minute is there
    for (const bool taken : {false, true}) {
        const char* name = taken ? "the name taken" : "the name free";
        QTest::addRow("renamed without replacing, %s", name) << 0 << 0 << taken;
        // NFS, many FUSE mounts: a second name, then the hidden one removed.
        QTest::addRow("no such flag, %s", name) << EINVAL << 0 << taken;
        // A share mounted by the desktop: a plain rename once the name is seen free.
        QTest::addRow("no such flag, no hard links, %s", name) << EINVAL << EPERM << taken;
    }
}

void TestBackup::copyNeverTakesAnExistingName() {
    QFETCH(int, noFlag);
    QFETCH(int, noLinks);
    QFETCH(bool, taken);
    TestProgram program;
    prepare(program);
    const QString name = QStringLiteral("Quintara(x).rbd");
    const QString path = QDir(g.SicherungsPfad).filePath(name);
    if (taken) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("frueher");
    }
    QList<NewFile::Step> ways;
    const CopySteps steps([&](NewFile::Step step, const QString&) {
        using S = NewFile::Step;
        if (step == S::Name || step == S::Link || step == S::Rename) ways.append(step);
        return step == S::Name ? noFlag : step == S::Link ? noLinks : 0;
    });
    const QByteArray bytes = contentsOf(g.DBPfad);
    const auto source = [&](const std::function<bool(QByteArrayView)>& take) {
        return take(bytes);
    };
    QCOMPARE(NewFile::copyAsNew(source, 0644, path), !taken);
    // The file that held the name stays as it was; otherwise the copy holds it, whole. The hidden
    // name is gone either way.
    QCOMPARE(contentsOf(path), taken ? QByteArray("frueher") : bytes);
    QCOMPARE(entries(g.SicherungsPfad), QStringList{name});
    using S = NewFile::Step;
    const QList<S> expected = noFlag == 0    ? QList<S>{S::Name}
                              : noLinks == 0 ? QList<S>{S::Name, S::Link}
                              : taken        ? QList<S>{S::Name, S::Link}
                                             : QList<S>{S::Name, S::Link, S::Rename};
    QCOMPARE(ways, expected);
}

void TestBackup::onlyTheFileOpenedAtStartIsCopied_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("messages");  // after the question at quit; %1 the file
    QTest::newRow("replaced by another file")
        << "replaced"
        << QStringList{QStringLiteral(
               "Unter %1 liegt nicht mehr die Prüfungsdatenbank, die beim Start geöffnet wurde: "
               "Die Datei wurde während des Programmlaufs ersetzt. Es wurde keine "
               "Sicherungskopie gespeichert.")};
    QTest::newRow("deleted") << "deleted" << QStringList{kWhere, QStringLiteral("Kopierfehler")};
    // The same file under its name again is the file opened at start.
    QTest::newRow("moved away and back") << "moved back" << QStringList{kSaved};
}

void TestBackup::onlyTheFileOpenedAtStartIsCopied() {
    QFETCH(QString, change);
    QFETCH(QStringList, messages);
    TestProgram program;
    prepare(program);
    const QString file = g.DBPfad;
    const QString elsewhere = program.path(QStringLiteral("woanders.rbd"));
    QByteArray bytes;
    if (change == QLatin1String("replaced")) {
        bytes = replaceFile(file);
    } else if (change == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(file));
    } else {
        QVERIFY(QFile::rename(file, elsewhere));
        QVERIFY(QFile::rename(elsewhere, file));
    }
    ScriptedDialogs dialogs;
    dialogs.expectDecision(
        QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?"),
        Choice::Action);
    for (QString& m : messages) {
        if (m.contains(QLatin1String("%1"))) m = m.arg(file);
        dialogs.expectMessage(m);
    }
    globalsModule::ProgrEnde();
    dialogs.verifyAllConsumed();
    QCOMPARE(dialogs.messages(), messages);
    QCOMPARE(backups(g.SicherungsPfad).size(), messages == QStringList{kSaved} ? 1 : 0);
    // Nothing beside the backups either, and the file at the path is as it was put there.
    QCOMPARE(QDir(g.SicherungsPfad).entryList(QDir::Hidden | QDir::Files).size(),
             backups(g.SicherungsPfad).size());
    if (!bytes.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
}

void TestBackup::fileOverwrittenInPlaceIsCopiedOnlyAsExamFile_data() {
    QTest::addColumn<QString>("contents");
    QTest::addColumn<bool>("atQuit");   // the connection closed first; else open, as at
                                        // "Sicherungskopie + Ende" and before an import
    QTest::addColumn<QString>("told");  // copied, replaced or damaged
    for (const bool atQuit : {false, true}) {
        const char* when = atQuit ? "at quit" : "while open";
        QTest::addRow("another program's database, %s", when)
            << "other program's database" << atQuit << "replaced";
        QTest::addRow("emptied to 0 bytes, %s", when) << "0 bytes" << atQuit << "replaced";
        QTest::addRow("another exam file, %s", when) << "exam file" << atQuit << "copied";
        // The same file, no longer readable: told as the start tells it.
        QTest::addRow("cut short, %s", when) << "cut short" << atQuit << "damaged";
        QTest::addRow("its header damaged, %s", when) << "damaged header" << atQuit << "damaged";
        // SQLite takes it for no database; its first bytes still say what it is.
        QTest::addRow("its page size damaged, %s", when)
            << "damaged page size" << atQuit << "damaged";
        QTest::addRow("SQLite's header string gone, %s", when)
            << "header string gone" << atQuit << "replaced";
        // Its schema reads as before.
        QTest::addRow("a table's page damaged, %s", when) << "damaged table" << atQuit << "damaged";
    }
    QTest::newRow("no SQLite file, at quit") << "text" << true << "replaced";
    // Read as it stands: a reading connection would make the log's files beside it.
    QTest::newRow("another program's database kept with a log, at quit")
        << "other program's database with a log" << true << "replaced";
    QTest::newRow("an exam file kept with a log, at quit")
        << "exam file with a log" << true << "copied";
}

void TestBackup::fileOverwrittenInPlaceIsCopiedOnlyAsExamFile() {
    QFETCH(QString, contents);
    QFETCH(bool, atQuit);
    QFETCH(QString, told);
    const bool copied = told == QLatin1String("copied");
    TestProgram program;
    prepare(program);
    const QString file = g.DBPfad;
    const QString elsewhere = QDir(program.root()).filePath(QStringLiteral("other.db"));
    const QString withLog = QStringLiteral("PRAGMA journal_mode = WAL");
    const QStringList kunden{QStringLiteral("CREATE TABLE kunden (nr Integer, name VarChar)")};
    QStringList exam;
    for (const QString& table : Startup::tableNames()) exam << Startup::createStatement(table);
    exam << QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')");
    QByteArray bytes;
    if (contents == QLatin1String("other program's database"))
        bytes = madeBy(elsewhere, kunden);
    else if (contents == QLatin1String("other program's database with a log"))
        bytes = madeBy(elsewhere, QStringList{withLog} + kunden);
    else if (contents == QLatin1String("exam file"))
        bytes = madeBy(elsewhere, exam);
    else if (contents == QLatin1String("exam file with a log"))
        bytes = madeBy(elsewhere, QStringList{withLog} + exam);
    else if (contents == QLatin1String("text"))
        bytes = QByteArray("Name;Vorname\nAbel;Anna\n").repeated(200);
    else if (contents == QLatin1String("cut short"))
        bytes = contentsOf(file).chopped(contentsOf(file).size() / 2);
    else if (contents == QLatin1String("damaged header"))
        // The bytes each page keeps free: more than a page holds.
        bytes = contentsOf(file).replace(20, 1, "\xFF");
    else if (contents == QLatin1String("damaged page size"))
        bytes = contentsOf(file).replace(16, 2, "\xFF\xFF");
    else if (contents == QLatin1String("header string gone"))
        bytes = contentsOf(file).replace(0, 6, "sqlite");
    else if (contents == QLatin1String("damaged table")) {
        QVERIFY(QFile::copy(file, elsewhere));
        damageTable(elsewhere, QStringLiteral("Lehrer"));
        bytes = contentsOf(elsewhere);
    }
    QVERIFY(contents == QLatin1String("0 bytes") || !bytes.isEmpty());

    if (atQuit) g.PruefungDB.close();
    // Written into the file itself, as cp does: it keeps the identity taken at start.
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QCOMPARE(FilePath::identityOf(file), g.PruefungDB.openedFile());
    const QStringList beside = entries(program.folder());

    ScriptedDialogs dialogs;
    const QString message = copied ? kSaved
                            : told == QLatin1String("damaged")
                                ? kDamaged.arg(file, g.SicherungsPfad)
                                : kReplaced.arg(file);
    QCOMPARE(backUp(dialogs, whileOpenOr(atQuit), message), QStringList{message});
    const QStringList copies = backups(g.SicherungsPfad);
    QCOMPARE(copies.size(), copied ? 1 : 0);
    if (copied) QCOMPARE(contentsOf(QDir(g.SicherungsPfad).filePath(copies.first())), bytes);
    QCOMPARE(entries(g.SicherungsPfad), copies);
    // The check wrote nothing into the file, and nothing beside it (no journal, no log).
    QCOMPARE(contentsOf(file), bytes);
    QCOMPARE(entries(program.folder()), beside);
}

void TestBackup::copyIsOnDiskUnderItsName_data() {
    QTest::addColumn<int>("failing");  // the step that fails, -1 none
    using S = NewFile::Step;
    QTest::newRow("flushed") << -1;
    // A copy that a power cut may take back, its bytes or its name, is no copy.
    QTest::newRow("the copy's flush fails") << int(S::Flush);
    QTest::newRow("the folder's flush fails") << int(S::FlushFolder);
}

void TestBackup::copyIsOnDiskUnderItsName() {
    QFETCH(int, failing);
    TestProgram program;
    prepare(program);
    using S = NewFile::Step;
    // The steps in their order, and what the folder held when its entries were flushed.
    QList<S> taken;
    QList<QPair<QString, QStringList>> atFlush;
    const CopySteps steps([&](S step, const QString& file) {
        taken.append(step);
        if (step == S::FlushFolder) atFlush.append({QDir(file).absolutePath(), entries(file)});
        return int(step) == failing ? EIO : 0;
    });
    ScriptedDialogs dialogs;
    dialogs.expectMessage(failing < 0 ? kSaved : QStringLiteral("Kopierfehler"));
    globalsModule::Sicherungskopie();
    dialogs.verifyAllConsumed();
    // The bytes flushed before the copy takes its name, the name once it carries it: the folder
    // held the copy alone then.
    const QList<S> all{S::Make, S::Write, S::Flush, S::Name, S::FlushFolder};
    QCOMPARE(taken, failing == int(S::Flush) ? all.mid(0, 3) : all);
    QCOMPARE(entries(g.SicherungsPfad).size(), failing < 0 ? 1 : 0);
    if (failing == int(S::Flush)) return;
    QCOMPARE(atFlush.size(), 1);
    QCOMPARE(atFlush.first().first, QDir(g.SicherungsPfad).absolutePath());
    const QStringList held = atFlush.first().second;
    QVERIFY2(held.size() == 1 && held.first().startsWith(QLatin1String("Quintara(")),
             qPrintable(held.join(QStringLiteral(", "))));
    if (failing < 0) QCOMPARE(entries(g.SicherungsPfad), held);
}

void TestBackup::copyKeepsPermissions_data() {
    QTest::addColumn<int>("mode");
    // A folder shared by the office's accounts: whoever may restore the file may read its copy.
    QTest::newRow("readable by all") << 0644;
    QTest::newRow("readable by the group") << 0640;
    QTest::newRow("writable by the group") << 0660;
    QTest::newRow("the owner's alone") << 0600;
}

void TestBackup::copyKeepsPermissions() {
    QFETCH(int, mode);
    TestProgram program;
    prepare(program);
    QCOMPARE(::chmod(QFile::encodeName(g.DBPfad).constData(), mode_t(mode)), 0);
    ScriptedDialogs dialogs;
    dialogs.expectMessage(kSaved);
    globalsModule::Sicherungskopie();
    dialogs.verifyAllConsumed();
    const QStringList made = backups(g.SicherungsPfad);
    QCOMPARE(made.size(), 1);
    struct stat st {};
    QCOMPARE(
        ::stat(QFile::encodeName(QDir(g.SicherungsPfad).filePath(made.first())).constData(), &st),
        0);
    QCOMPARE(int(st.st_mode & 0777), mode);
}

void TestBackup::copyIsMadeWhereTheSystemTakesTheFolder_data() {
    QTest::addColumn<bool>("decoy");  // a folder where the text cleaned of ".." leads
    QTest::newRow("behind a linked folder") << false;
    QTest::newRow("behind a linked folder, a folder where the cleaned text leads") << true;
}

// A backup folder written by hand as "<program folder>/up/../Kopien", where "up" is a link to
// "deep/x": the system takes ".." to "deep", above the link's target. The copy, its hidden file
// and the flush of the folder are all there, and nothing is made where the text cleaned of ".."
// leads (the program folder's "Kopien") nor in the link's target.
void TestBackup::copyIsMadeWhereTheSystemTakesTheFolder() {
    QFETCH(bool, decoy);
    TestProgram program;
    prepare(program);
    const QDir root(program.root());
    const QString reached = root.filePath(QStringLiteral("deep/Kopien"));
    const QString linked = root.filePath(QStringLiteral("deep/x"));
    const QString cleaned = program.path(QStringLiteral("Kopien"));
    QVERIFY(QDir().mkpath(reached) && QDir().mkpath(linked));
    QVERIFY(QFile::link(linked, program.path(QStringLiteral("up"))));
    if (decoy) QVERIFY(QDir().mkdir(cleaned));
    // As a "#Sichern" line written by hand gives it: the text as it stands.
    g.SicherungsPfad = program.folder() + QStringLiteral("/up/../Kopien");
    const std::optional<FilePath::FileIdentity> there = FilePath::identityOf(reached);
    QVERIFY(there);

    using S = NewFile::Step;
    // The steps taken, and what was amiss at any of them: a step in another folder, the hidden
    // file not in the folder reached, anything in the cleaned folder or the link's target.
    QList<S> taken;
    QStringList amiss;
    const CopySteps steps([&](S step, const QString& file) {
        taken.append(step);
        const QString at = stepName(step) + QStringLiteral(" of ") + file + QStringLiteral(": ");
        const QString folder = step == S::FlushFolder ? file : FilePath::folderOf(file);
        if (FilePath::identityOf(folder) != there) amiss << at + QStringLiteral("another folder");
        if ((step == S::Write || step == S::Flush) &&
            !QFileInfo::exists(QDir(reached).filePath(QFileInfo(file).fileName())))
            amiss << at + QStringLiteral("no hidden file in the folder reached");
        if (!entries(cleaned).isEmpty())
            amiss << at + QStringLiteral("in the cleaned folder: ") + entries(cleaned).join(", ");
        if (!entries(linked).isEmpty())
            amiss << at + QStringLiteral("in the link's target: ") + entries(linked).join(", ");
        return 0;
    });
    ScriptedDialogs dialogs;
    QCOMPARE(backUp(dialogs, Path::BeforeImport, kSaved), QStringList{kSaved});
    QVERIFY2(amiss.isEmpty(), qPrintable(amiss.join(QStringLiteral("; "))));
    QCOMPARE(taken, (QList<S>{S::Make, S::Write, S::Flush, S::Name, S::FlushFolder}));
    const QStringList copies = backups(reached);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(entries(reached), copies);
    bool whole = false;
    QCOMPARE(teachersIn(QDir(reached).filePath(copies.first()), whole),
             QStringList{QStringLiteral("mey")});
    QVERIFY(whole);
    QCOMPARE(QFileInfo::exists(cleaned), decoy);
    QCOMPARE(entries(cleaned), QStringList());
    QCOMPARE(entries(linked), QStringList());
}

void TestBackup::copyThatCannotTakeItsNameIsNotStored_data() {
    QTest::addColumn<Path>("path");
    QTest::newRow("before an import") << Path::BeforeImport;
    QTest::newRow("Sicherungskopie + Ende") << Path::CopyAndEnd;
    QTest::newRow("at quit") << Path::AtQuit;
}

void TestBackup::copyThatCannotTakeItsNameIsNotStored() {
    QFETCH(Path, path);
    TestProgram program;
    prepare(program);
    // What the backup folder held when the copy was to take its name, and the name.
    QStringList atNaming;
    QString name;
    const CopySteps steps([&](NewFile::Step step, const QString& file) {
        if (step == NewFile::Step::Name) {
            atNaming = entries(g.SicherungsPfad);
            name = QFileInfo(file).fileName();
        }
        return namingFails(step, file);
    });
    ScriptedDialogs dialogs;
    const QString failed = QStringLiteral("Kopierfehler");
    QCOMPARE(backUp(dialogs, path, failed), QStringList{failed});
    // The copy was written whole under its hidden name; neither name is left.
    QVERIFY2(name.startsWith(QLatin1String("Quintara(")), qPrintable(name));
    QCOMPARE(atNaming.size(), 1);
    QVERIFY2(atNaming.first().startsWith(QLatin1Char('.') + name), qPrintable(atNaming.first()));
    QCOMPARE(entries(g.SicherungsPfad), QStringList());
    // The quit goes on; while the run goes on, the next copy is stored.
    if (path == Path::AtQuit) {
        QVERIFY(g.ok_ende);
        QVERIFY(!g.PruefungDB.isOpen());
        return;
    }
    NewFile::setHook(nullptr);
    dialogs.expectMessage(kSaved);
    globalsModule::Sicherungskopie();
    dialogs.verifyAllConsumed();
    QCOMPARE(backups(g.SicherungsPfad).size(), 1);
}

void TestBackup::copyIsOfThePagesChecked_data() {
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<bool>("atQuit");
    QTest::addColumn<bool>("throughLink");
    for (const bool withLog : {false, true})
        for (const bool atQuit : {false, true})
            QTest::addRow("%s, %s", withLog ? "a write-ahead log" : "a rollback journal",
                          atQuit ? "at quit" : "while open")
                << withLog << atQuit << false;
    // The tool's log is open beside the link's target: the check reads through it under a read
    // lock, which holds the tool's checkpoint off, not as the file's bytes stand.
    for (const bool atQuit : {false, true})
        QTest::addRow("a write-ahead log, %s, through a link", atQuit ? "at quit" : "while open")
            << true << atQuit << true;
}

void TestBackup::copyIsOfThePagesChecked() {
    QFETCH(bool, withLog);
    QFETCH(bool, atQuit);
    QFETCH(bool, throughLink);
    TestProgram program;
    if (throughLink) throughALink(program);
    prepare(program);
    // Another SQLite tool open beside the program, which may keep the file with a write-ahead log
    // (and then keeps the log open once it has read).
    db::Database tool;
    QVERIFY(tool.open(g.DBPfad, db::Database::ReadWrite));
    if (withLog)
        QCOMPARE(tool.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).value_or(QVariant()),
                 QVariant(QStringLiteral("wal")));
    QVERIFY(tool.scalar(QStringLiteral("SELECT COUNT(*) FROM Lehrer")));
    program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
    // Once the file is checked, before its bytes are copied, the tool saves and writes its log
    // into the file.
    bool saved = false, written = false;
    const CopySteps steps([&](NewFile::Step step, const QString&) {
        if (step == NewFile::Step::Write) {
            saved = tool.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('x')"));
            written = saved && tool.checkpoint();
        }
        return 0;
    });
    ScriptedDialogs dialogs;
    QCOMPARE(backUp(dialogs, whileOpenOr(atQuit), kSaved), QStringList{kSaved});
    // The copy is the file as checked: the check's read lock held it until it was copied. A save
    // went into the log meanwhile, and nothing into the file.
    const QStringList copies = backups(g.SicherungsPfad);
    QCOMPARE(copies.size(), 1);
    bool whole = false;
    QCOMPARE(teachersIn(QDir(g.SicherungsPfad).filePath(copies.first()), whole),
             (QStringList{QStringLiteral("mey"), QStringLiteral("neu")}));
    QVERIFY(whole);
    QCOMPARE(saved, withLog);
    QVERIFY(!written);
}

void TestBackup::fileSavedIntoWhileReadAsItStandsIsNotCopied() {
    TestProgram program;
    prepare(program);
    // Kept with a write-ahead log; at quit the program's connection is closed, so no connection
    // has the log open and the check reads the file as its bytes stand, without a lock.
    program.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
    // Once the file is checked, before its bytes are copied, another program opens it, saves and
    // closes, which writes its log into the file.
    bool saved = false;
    const CopySteps steps([&](NewFile::Step step, const QString&) {
        if (step == NewFile::Step::Write && !saved) {
            db::Database tool;
            saved = tool.open(g.DBPfad, db::Database::ReadWrite) &&
                    tool.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('x')"));
        }
        return 0;
    });
    ScriptedDialogs dialogs;
    QCOMPARE(backUp(dialogs, Path::AtQuit, kHeldAtTheEnd), QStringList{kHeldAtTheEnd});
    QVERIFY(saved);
    QVERIFY(!QFileInfo::exists(g.DBPfad + QStringLiteral("-wal")));
    QCOMPARE(entries(g.SicherungsPfad), QStringList());
}

void TestBackup::stateIsTakenWhereTheCheckReads_data() {
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<Path>("path");
    QTest::addColumn<globalsModule::CheckStep>("when");  // another program saves then
    QTest::addColumn<QString>("told");
    using globalsModule::CheckStep;
    // Kept with a log that no connection has open (at quit): read as its bytes stand, without a
    // lock. The state is the file's before the check decided how to read it.
    QTest::newRow("read as it stands, saved once the check is open")
        << true << Path::AtQuit << CheckStep::Opened << kHeldAtTheEnd;
    // Pages of two states look damaged; the file is sound.
    QTest::newRow("read as it stands, saved while the pages are looked at")
        << true << Path::AtQuit << CheckStep::Looked << kHeldAtTheEnd;
    // Under a read lock no save comes between: one made before it is in what is copied.
    QTest::newRow("read under a lock, saved before the lock is taken")
        << false << Path::BeforeImport << CheckStep::Opened << kSaved;
}

void TestBackup::stateIsTakenWhereTheCheckReads() {
    QFETCH(bool, withLog);
    QFETCH(Path, path);
    QFETCH(globalsModule::CheckStep, when);
    QFETCH(QString, told);
    TestProgram program;
    prepare(program);
    if (withLog) program.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
    program.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO SperrungLehrer (SperrNummer, LehrerKuerzel, Art) SELECT i, 'mey', 'v' FROM "
        "n"));
    // Another program opens the file, adds a teacher, changes every teacher block, and closes it,
    // which writes a log into the file.
    bool saved = false;
    const std::function<void(globalsModule::CheckStep)> meanwhile = [&](auto step) {
        if (step != when || saved) return;
        db::Database tool;
        saved = tool.open(g.DBPfad, db::Database::ReadWrite);
        db::UnitOfWork unit(tool);
        unit.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('x')"));
        unit.exec(QStringLiteral("UPDATE SperrungLehrer SET Raum = 'Raum der Fachschaft Musik'"));
        saved = saved && unit.commit();
    };
    globalsModule::setCheckHook(&meanwhile);
    const auto unhooked = qScopeGuard([] { globalsModule::setCheckHook(nullptr); });
    ScriptedDialogs dialogs;
    QCOMPARE(backUp(dialogs, path, told), QStringList{told});
    QVERIFY(saved);
    const QStringList copies = backups(g.SicherungsPfad);
    QCOMPARE(entries(g.SicherungsPfad), copies);
    QCOMPARE(copies.size(), told == kSaved ? 1 : 0);
    // Every save is kept, in the file and in a copy made.
    const QStringList teachers{QStringLiteral("mey"), QStringLiteral("neu"), QStringLiteral("x")};
    bool whole = false;
    QCOMPARE(teachersIn(g.DBPfad, whole), teachers);
    QVERIFY(whole);
    if (copies.isEmpty()) return;
    QCOMPARE(teachersIn(QDir(g.SicherungsPfad).filePath(copies.first()), whole), teachers);
    QVERIFY(whole);
}

void TestBackup::copyOfAFileKeptWithALogHoldsEverySave_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("told");  // saved, held or damaged
    QTest::addColumn<bool>("throughLink");
    const QString held = QStringLiteral("held"), damaged = QStringLiteral("damaged");
    for (const bool atQuit : {false, true}) {
        const char* when = atQuit ? "at quit" : "while open";
        const Path path = whileOpenOr(atQuit);
        QTest::addRow("%s", when) << path << QStringLiteral("nothing") << QStringLiteral("saved")
                                  << false;
        // The log cannot be emptied into the file: no copy is called stored.
        QTest::addRow("%s, read by another program", when)
            << path << QStringLiteral("read") << held << false;
        // The pages looked at are the pages copied: those the log held are in the file first.
        QTest::addRow("%s, a page of the log damaged", when)
            << path << QStringLiteral("damaged log") << damaged << false;
        QTest::addRow("%s, the file's page size damaged", when)
            << path << QStringLiteral("damaged page size") << damaged << false;
    }
    // The run ends after it, as at quit: the user is not asked to try again.
    QTest::newRow("Sicherungskopie + Ende, read by another program")
        << Path::CopyAndEnd << QStringLiteral("read") << held << false;
    // After the checkpoint at quit: its save is not in the file's bytes, and a checkpoint of it
    // could write into them while they are copied.
    QTest::newRow("at quit, another program saves while the question is open")
        << Path::AtQuit << QStringLiteral("saved while asked") << held << false;
    // The log lies beside the link's target: a save of the tool since the checkpoint is seen
    // there.
    QTest::newRow("through a link, while open")
        << Path::BeforeImport << QStringLiteral("nothing") << QStringLiteral("saved") << true;
    QTest::newRow("through a link, at quit, another program saves while the question is open")
        << Path::AtQuit << QStringLiteral("saved while asked") << held << true;
}

void TestBackup::copyOfAFileKeptWithALogHoldsEverySave() {
    QFETCH(Path, path);
    QFETCH(QString, meanwhile);
    QFETCH(QString, told);
    QFETCH(bool, throughLink);
    const bool read = meanwhile == QLatin1String("read");
    TestProgram program;
    if (throughLink) throughALink(program);
    prepare(program);
    // Another SQLite tool keeps the file with a write-ahead log, and stays open beside the
    // program: closing the program's connection then leaves the log as it is.
    db::Database tool;
    QVERIFY(tool.open(g.DBPfad, db::Database::ReadWrite));
    QCOMPARE(tool.scalar(QStringLiteral("PRAGMA journal_mode = WAL")).value_or(QVariant()),
             QVariant(QStringLiteral("wal")));
    QVERIFY(tool.scalar(QStringLiteral("SELECT COUNT(*) FROM Lehrer")));
    // A save of the program: it goes into the log, not into the file.
    program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
    QVERIFY(QFileInfo(QFileInfo(g.DBPfad).canonicalFilePath() + QStringLiteral("-wal")).size() > 0);
    if (meanwhile == QLatin1String("damaged log"))
        damageLoggedTable(g.DBPfad, QStringLiteral("Lehrer"));
    if (meanwhile == QLatin1String("damaged page size")) damagePageSize(g.DBPfad);
    std::optional<db::UnitOfWork> reading;
    if (read) {
        reading.emplace(tool, db::Access::Read);
        QVERIFY(tool.scalar(QStringLiteral("SELECT COUNT(*) FROM Lehrer")));
    }

    AskingMeanwhile dialogs;
    if (meanwhile == QLatin1String("saved while asked"))
        dialogs.meanwhile = [&tool] {
            QVERIFY(tool.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('x')")));
        };
    const QString message = told == QLatin1String("saved") ? kSaved
                            : told == QLatin1String("damaged")
                                ? kDamaged.arg(g.DBPfad, g.SicherungsPfad)
                            : path == Path::BeforeImport ? kHeld
                                                         : kHeldAtTheEnd;
    QCOMPARE(backUp(dialogs, path, message), QStringList{message});
    const QStringList copies = backups(g.SicherungsPfad);
    QCOMPARE(copies.size(), told == QLatin1String("saved") ? 1 : 0);
    QCOMPARE(entries(g.SicherungsPfad), copies);
    if (!read && copies.isEmpty()) return;
    if (read) {
        // The saves are still in the log: the other program's read ends, and the next copy
        // holds them.
        QVERIFY(reading->commit());
        if (path == Path::AtQuit) return;
        program.nextAction();
        dialogs.expectMessage(kSaved);
        globalsModule::Sicherungskopie();
        dialogs.verifyAllConsumed();
        QCOMPARE(backups(g.SicherungsPfad).size(), 1);
    }
    bool whole = false;
    QCOMPARE(teachersIn(QDir(g.SicherungsPfad).filePath(backups(g.SicherungsPfad).first()), whole),
             (QStringList{QStringLiteral("mey"), QStringLiteral("neu")}));
    QVERIFY(whole);
}

void TestBackup::killedCopyLeavesNothingHalfStored_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<QString>("step");  // the program is killed before it
    const QStringList steps{"check open",   "schema looked at", "copy made",      "copy read",
                            "copy flushed", "copy named",       "folder flushed", "told"};
    for (const Path path : {Path::BeforeImport, Path::CopyAndEnd, Path::AtQuit})
        for (const bool withLog : {false, true})
            for (const QString& step : steps)
                QTest::addRow("%s, %s, %s",
                              path == Path::BeforeImport ? "before an import"
                              : path == Path::CopyAndEnd ? "Sicherungskopie + Ende"
                                                         : "at quit",
                              withLog ? "a log" : "a journal", qPrintable(step))
                    << path << withLog << step;
}

void TestBackup::killedCopyLeavesNothingHalfStored() {
    QFETCH(Path, path);
    QFETCH(bool, withLog);
    QFETCH(QString, step);
    TestProgram program;
    prepare(program);
    if (withLog) program.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    program.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
    g.PruefungDB.close();
    const QString file = g.DBPfad;
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        if (!g.PruefungDB.open(file, db::Database::ReadWrite)) ::_exit(4);
        const auto killedAt = [&step](const char* name) {
            if (step == QLatin1String(name)) ::raise(SIGKILL);
        };
        const std::function<void(globalsModule::CheckStep)> checking = [&](auto at) {
            killedAt(at == globalsModule::CheckStep::Opened ? "check open" : "schema looked at");
        };
        globalsModule::setCheckHook(&checking);
        const CopySteps copying([&](NewFile::Step at, const QString&) {
            using S = NewFile::Step;
            killedAt(at == S::Make    ? "copy made"
                     : at == S::Write ? "copy read"
                     : at == S::Flush ? "copy flushed"
                     : at == S::Name  ? "copy named"
                                      : "folder flushed");
            return 0;
        });
        struct Told : ScriptedDialogs {
            std::function<void()> shown;
            void message(const QString& text) override {
                shown();
                ScriptedDialogs::message(text);
            }
        } told;
        told.shown = [&] { killedAt("told"); };
        backUp(told, path, kSaved);
        ::_exit(5);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the program was not killed");
    // The next start: the exam file holds every save and is sound; what the copy left is a whole
    // copy under its name, or a hidden file, which the start removes.
    bool whole = false;
    const QStringList teachers{QStringLiteral("mey"), QStringLiteral("neu")};
    QCOMPARE(teachersIn(file, whole), teachers);
    QVERIFY(whole);
    globalsModule::removeLeftoverCopies();
    const QStringList copies = backups(g.SicherungsPfad);
    QCOMPARE(entries(g.SicherungsPfad), copies);
    const bool named = step == QLatin1String("folder flushed") || step == QLatin1String("told");
    QCOMPARE(copies.size(), named ? 1 : 0);
    if (!named) return;
    QCOMPARE(teachersIn(QDir(g.SicherungsPfad).filePath(copies.first()), whole), teachers);
    QVERIFY(whole);
}

void TestBackup::copyLeavesTheProgramsHoldOnTheFile_data() {
    QTest::addColumn<bool>("killed");
    QTest::newRow("the program killed afterwards") << true;
    QTest::newRow("the program ends afterwards") << false;
}

// The copy before an import, while the program's connection keeps the file with a write-ahead
// log: the copy's reads leave the locks of that connection as they were, so that another program
// that opens and closes the file meanwhile knows it is not the last one and leaves the log.
void TestBackup::copyLeavesTheProgramsHoldOnTheFile() {
    QFETCH(bool, killed);
    TestProgram program;
    prepare(program);
    program.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    g.PruefungDB.close();
    const QString file = g.DBPfad, log = file + QStringLiteral("-wal");
    // The program in a process of its own, so that it can be killed.
    int toTest[2], toProgram[2];
    QVERIFY(::pipe(toTest) == 0 && ::pipe(toProgram) == 0);
    pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    // A check that fails ends the program too, so that nothing waits for it.
    const auto ended = qScopeGuard([&pid] {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    });
    if (pid == 0) {
        ::close(toTest[0]);
        ::close(toProgram[1]);
        const auto save = [](const QString& sql) {
            if (!g.PruefungDB.exec(sql)) ::_exit(4);
        };
        if (!g.PruefungDB.open(file, db::Database::ReadWrite)) ::_exit(4);
        save(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('neu')"));
        const QStringList files{file, file + QStringLiteral("-shm")};
        const QStringList before = locksOn(files);
        QStringList shown;
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(kSaved);
            globalsModule::Sicherungskopie();
            shown = dialogs.messages();
        }
        say(toTest[1], shown.join(QLatin1Char('|')).toUtf8());
        say(toTest[1],
            (before.isEmpty() ? QStringLiteral("no locks") : before.join(QLatin1Char('|')))
                .toUtf8());
        say(toTest[1], locksOn(files).join(QLatin1Char('|')).toUtf8());
        heard(toProgram[0]);
        // Two later saves, a larger one among them.
        {
            db::UnitOfWork unit(g.PruefungDB);
            for (int i = 1; i <= 300; ++i)
                unit.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES (?)"),
                          {QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'))});
            if (!unit.commit()) ::_exit(4);
        }
        save(QStringLiteral("UPDATE Lehrer SET LehrerName = 'umbenannt'"));
        if (!killed) {
            ScriptedDialogs dialogs;
            dialogs.expectDecision(kQuestion, Choice::Cancel);
            globalsModule::ProgrEnde();
        }
        say(toTest[1], "saved");
        if (!killed) ::_exit(0);
        for (;;) ::pause();
    }
    // The program's end of each pipe is its own: a program that ends is heard as the end.
    ::close(toTest[1]);
    ::close(toProgram[0]);
    const auto closed = qScopeGuard([&] {
        ::close(toTest[0]);
        ::close(toProgram[1]);
    });
    const QByteArray shown = heard(toTest[0]), before = heard(toTest[0]), after = heard(toTest[0]);
    QCOMPARE(QString::fromUtf8(shown), kSaved);
    QCOMPARE(after, before);
    // Another program reads the teachers, saves one and closes.
    QVERIFY(otherProgram(file, {QStringLiteral("SELECT * FROM Lehrer"),
                                QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES "
                                               "('anderes')")}));
    QVERIFY(QFileInfo::exists(log));
    say(toProgram[1], "go on");
    QCOMPARE(heard(toTest[0]), QByteArray("saved"));
    if (killed) QVERIFY(::kill(pid, SIGKILL) == 0);
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    pid = 0;
    if (!killed) QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // What the next start finds: every save, and a sound file.
    db::Database next;
    QVERIFY(next.open(file, db::Database::ReadWrite));
    QCOMPARE(next.scalar(QStringLiteral("PRAGMA integrity_check")).value_or(QVariant()),
             QVariant(QStringLiteral("ok")));
    QStringList teachers;
    db::Query q =
        next.select(QStringLiteral("SELECT LehrerKuerzel, LehrerName FROM Lehrer ORDER BY rowid"));
    while (q.next()) teachers << q.text(0) + QLatin1Char('|') + q.text(1);
    QStringList expected{QStringLiteral("mey"), QStringLiteral("neu"), QStringLiteral("anderes")};
    for (int i = 1; i <= 300; ++i)
        expected << QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'));
    for (QString& t : expected) t += QStringLiteral("|umbenannt");
    QCOMPARE(teachers, expected);
}

void TestBackup::unfinishedSaveIsToldAndNotCopied_data() {
    QTest::addColumn<bool>("atQuit");
    QTest::newRow("while open") << false;
    QTest::newRow("at quit") << true;
}

void TestBackup::unfinishedSaveIsToldAndNotCopied() {
    QFETCH(bool, atQuit);
    TestProgram program;
    prepare(program);
    const QString file = g.DBPfad, journal = g.DBPfad + QStringLiteral("-journal");
    // What a save leaves that could not be completed (the disk full during its commit): beside
    // the file the journal that takes it back, held by no connection.
    QByteArray taken;
    {
        db::Database saving;
        QVERIFY(saving.open(file, db::Database::ReadWrite));
        // Without syncs the journal is marked whole from its start, as a synced one is once the
        // commit begins to write the file.
        QVERIFY(saving.exec(QStringLiteral("PRAGMA synchronous = OFF")));
        QVERIFY(saving.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(saving.exec(QStringLiteral("INSERT INTO Lehrer (LehrerKuerzel) VALUES ('halb')")));
        taken = contentsOf(journal);
        QVERIFY(saving.exec(QStringLiteral("ROLLBACK")));
    }
    QVERIFY(!taken.isEmpty());
    {
        QFile f(journal);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(taken), taken.size());
    }
    const QByteArray bytes = contentsOf(file);

    ScriptedDialogs dialogs;
    const QString told = kUnfinished.arg(file);
    QCOMPARE(backUp(dialogs, whileOpenOr(atQuit), told), QStringList{told});
    QVERIFY(entries(g.SicherungsPfad).isEmpty());
    // Nothing written: the journal is there for the next start, which takes the save back.
    QCOMPARE(contentsOf(file), bytes);
    QCOMPARE(contentsOf(journal), taken);
    g.PruefungDB.close();
    QVERIFY(Startup::openExamDatabase());
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(program.rows(QStringLiteral("Lehrer")), QStringList{QStringLiteral("mey||")});
}

int main(int argc, char** argv) {
    // Started again as another program on the exam file (otherProgram).
    if (argc >= 3 && qstrcmp(argv[1], kOtherProgram) == 0) {
        QStringList statements;
        for (int i = 3; i < argc; ++i) statements << QString::fromUtf8(argv[i]);
        return runOtherProgram(QString::fromUtf8(argv[2]), statements);
    }
    QCoreApplication app(argc, argv);
    TestBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backup.moc"
