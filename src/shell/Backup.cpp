#include "shell/Backup.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/FilePath.h"
#include "shell/NewFile.h"
#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/globalsModule.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <optional>

namespace globalsModule {

QString backupFileName(const QDateTime& when) {
    // Built from date and time fields: a locale's date text may hold "/".
    return QStringLiteral("Quintara(") + when.toString(QStringLiteral("dd.MM.")) +
           QLatin1Char(' ') + when.toString(QStringLiteral("hh")) + QLatin1Char('.') +
           when.toString(QStringLiteral("mm")) + QStringLiteral(").rbd");
}

namespace {

// Whether an entry of the folder holds the name: a file, a folder, a link (also one whose target
// is gone, which the naming would refuse), or an entry that cannot be looked at.
bool nameTaken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT;
}

}  // namespace

QString uniqueBackupPath(const QString& folder, const QDateTime& when) {
    const QDir dir(folder);
    const QString name = backupFileName(when);
    QString path = dir.filePath(name);
    const QString stem = name.chopped(4);  // without ".rbd"
    for (int n = 2; nameTaken(path); ++n)
        path = dir.filePath(stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".rbd"));
    return path;
}

void removeLeftoverCopies() {
    if (g.SicherungsPfad.isEmpty()) return;
    // The names backupFileName and uniqueBackupPath give.
    NewFile::removeLeftovers(
        g.SicherungsPfad,
        QStringLiteral("Quintara\\(\\d{2}\\.\\d{2}\\. \\d{2}\\.\\d{2}\\)(?:-\\d+)?\\.rbd"));
}

namespace {

enum class Copy { Done, Failed, Refused, NoExamFile, Damaged, UnfinishedSave };

// Why the file at the path could not be read by the check, as far as it is told: a file damaged
// or cut short in place, or left with the journal of a save that could not be completed, is the
// same file; bytes that are no SQLite file were written over it. Any other cause (held by
// another program, an I/O error) refuses the copy with the database's message, why.
Copy unreadable(const db::Database& reader, QString& why) {
    if (reader.foundDamaged()) return Copy::Damaged;
    if (reader.foundUnfinishedSave()) return Copy::UnfinishedSave;
    if (reader.foundNoDatabase()) return Copy::NoExamFile;
    why = reader.errorMessage();
    return Copy::Refused;
}

// The copy takes the file's own bytes: what a write-ahead log holds goes into the file first,
// through the program's connection while it is open; at quit that was done before it closed, and
// logLeft is why it could not be (another program kept the log). False with the database's
// message, why.
bool savesInFile(const std::optional<QString>& logLeft, QString& why) {
    db::Database& program = g.PruefungDB;
    if (!program.isOpen()) {
        if (logLeft) why = *logLeft;
        return !logLeft;
    }
    if (program.checkpoint()) return true;
    why = program.errorMessage();
    return false;
}

const std::function<void(CheckStep)>* checkHook = nullptr;

void reached(CheckStep step) {
    if (checkHook) (*checkHook)(step);
}

// Every save first, then the look at the file and the copy under one read lock: the pages looked
// at are the pages copied, and nothing can change them in between. Another program (or
// workstation) cannot be in the middle of writing the file either, so the copy never holds half
// of a change. Refused: the saves are not all in the file, or the lock could not be taken (a
// file held by another program), or another program wrote into a file read without a lock; why
// tells it. NoExamFile: the file was overwritten in place (it keeps the identity taken at start)
// with what is no exam file, checked as the start checks it; Damaged, UnfinishedSave: it could
// not be read (see unreadable), or a page of it is damaged. Nothing is told here, and no copy is
// left but a whole one.
Copy checkedCopy(const QString& source, const QString& copy, const std::optional<QString>& logLeft,
                 QString& why) {
    if (!savesInFile(logLeft, why)) return Copy::Refused;
    // A file kept with a log that no connection has open is read as its bytes stand, without a
    // lock (at quit): another program may save into it and write its log into it meanwhile. Its
    // state is taken before the checking connection opens, as that decides by the file's header
    // how it reads, and compared once the check ends, whatever it found: a check that read bytes
    // another program was changing finds pages of two states, which may look damaged, and its
    // copy is not of the pages checked. Where a lock holds other writers off, the state is taken
    // under it (below), so that a save made before the lock refuses nothing.
    std::optional<FilePath::FileState> checked = FilePath::stateOf(source);
    db::Database reader;
    // The program's connection may be closed (at quit), and its page cache is no part of the
    // check: the file is looked at by a connection of its own, which writes nothing into it or
    // beside it.
    if (!reader.open(source, db::Database::Inspect)) return Copy::Failed;
    const bool standing = reader.readsAsItStands();
    if (!standing) checked.reset();
    reached(CheckStep::Opened);
    db::UnitOfWork read(reader, db::Access::Read);
    const auto end = [&](Copy outcome) {
        read.rollback();
        if (!checked || FilePath::stateOf(source) == checked) return outcome;
        if (outcome == Copy::Done) QFile::remove(copy);
        why = db::heldFileText();
        return Copy::Refused;
    };
    const std::optional<Startup::Contents> contents = Startup::readContents(reader);
    if (!contents) return end(unreadable(reader, why));
    if (!contents->isExamFile()) return end(Copy::NoExamFile);
    if (!standing) checked = FilePath::stateOf(source);
    // Another program saved since the checkpoint: the file's bytes do not hold it yet.
    if (!reader.readsFileAlone()) {
        why = db::heldFileText();
        return end(Copy::Refused);
    }
    reached(CheckStep::Looked);
    // A file damaged in place may keep its schema readable: every page is looked at, as at
    // start, so that a damaged file is never copied as a backup.
    const std::optional<bool> sound = Startup::pagesSound(reader);
    if (!sound) return end(unreadable(reader, why));
    if (!*sound) return end(Copy::Damaged);
    // The file's bytes as the check's read sees them, read through its own handle of the file,
    // with the bits and the access list of the file checked. Never half a copy under a backup
    // name: a power cut leaves at most a hidden file. A name taken meanwhile is no copy of ours
    // and stays.
    const std::optional<FilePath::FileAccess> access =
        checked ? FilePath::accessOf(source, checked->identity) : std::nullopt;
    if (!access) return end(Copy::Failed);
    const auto bytes = [&reader](const std::function<bool(QByteArrayView)>& take) {
        return reader.readFileBytes(take);
    };
    if (!NewFile::copyAsNew(bytes, access->permissions, copy, access->accessList))
        return end(Copy::Failed);
    return end(Copy::Done);
}

QString replacedFileText(const QString& path) {
    return QStringLiteral("Unter ") + path +
           QStringLiteral(
               " liegt nicht mehr die Prüfungsdatenbank, die beim Start geöffnet wurde: Die Datei "
               "wurde während des Programmlaufs ersetzt. Es wurde keine Sicherungskopie "
               "gespeichert.");
}

QString unfinishedSaveText(const QString& path) {
    return QStringLiteral("Die letzte Änderung der Prüfungsdatenbank ") + path +
           QStringLiteral(
               " konnte nicht vollständig gespeichert werden. Bitte das Programm beenden und "
               "wieder starten: Beim Start wird die Änderung zurückgenommen. Es wurde keine "
               "Sicherungskopie gespeichert.");
}

// At the end of the run nothing can be tried again: a refusal says that no copy was stored, as the
// others do.
QString refusedAtTheEnd(const QString& why) {
    return (why == db::heldFileText() ? db::heldFileCause() : why) +
           QStringLiteral(" Es wurde keine Sicherungskopie gespeichert.");
}

// One backup copy (see Sicherungskopie); logLeft as for savesInFile.
void backUp(AfterCopy after, const std::optional<QString>& logLeft) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString source = g.DBPfad;
    QString target;
    if (!g.SicherungsPfad.isEmpty()) {
        target = g.SicherungsPfad;
    } else if (!OrdnerSicherungskopien().isEmpty()) {
        target = g.SicherungsPfad;
    }

    if (source.isEmpty() || target.isEmpty() || !QFileInfo(source).isFile() ||
        !QFileInfo(target).isDir()) {
        Dialogs::message(
            QStringLiteral("Fehler beim Versuch eine Sicherungskopie anzulegen. Bitte geben Sie "
                           "den Ort für den Ordner "
                           "'Sicherungskopien' in 'Über \"Quintara\"' an."));
        Dialogs::message(QStringLiteral("Kopierfehler"));
        return;
    }
    // A file put at the path since the start (a sync client, a restore by hand) is not the exam
    // file the run worked on: a copy of it would pass for a backup of the user's work.
    if (const auto opened = g.PruefungDB.openedFile();
        opened && FilePath::identityOf(source) != opened) {
        Dialogs::message(replacedFileText(source));
        return;
    }
    if (!QFileInfo(target).isWritable()) {
        Dialogs::message(QStringLiteral("Datei oder Ordner ist schreibgeschützt!"));
        return;
    }

    QString why;
    switch (checkedCopy(source, uniqueBackupPath(target, now), logLeft, why)) {
        case Copy::Done:
            Dialogs::message(QStringLiteral("Es wurde eine Sicherungskopie gespeichert."));
            break;
        case Copy::Failed:
            Dialogs::message(QStringLiteral("Kopierfehler"));
            break;
        case Copy::NoExamFile:
            Dialogs::message(replacedFileText(source));
            break;
        case Copy::Damaged:
            Dialogs::message(Startup::damagedText(source));
            break;
        case Copy::UnfinishedSave:
            Dialogs::message(unfinishedSaveText(source));
            break;
        case Copy::Refused:
            db::showError(after == AfterCopy::RunEnds ? refusedAtTheEnd(why) : why);
            break;
    }
}

}  // namespace

void setCheckHook(const std::function<void(CheckStep)>* hook) {
    checkHook = hook;
}

void Sicherungskopie(AfterCopy after) {
    backUp(after, std::nullopt);
}

QString OrdnerSicherungskopien() {
    FolderRequest request;
    request.actionCaption = QStringLiteral("Auswählen");
    const QString chosen = Dialogs::seam().chooseFolder(request);
    if (chosen.isEmpty()) return g.SicherungsPfad;

    const QFileInfo info(chosen);
    if (info.fileName().compare(QStringLiteral("Sicherungskopien"), Qt::CaseInsensitive) == 0) {
        g.SicherungsPfad = QDir::toNativeSeparators(info.absoluteFilePath());
        Prefspeichern();
        return g.SicherungsPfad;
    }

    const QString child =
        QDir(info.absoluteFilePath()).filePath(QStringLiteral("Sicherungskopien"));
    if (QFileInfo(child).isDir()) {
        if (QDir::toNativeSeparators(child).compare(g.SicherungsPfad, Qt::CaseInsensitive) != 0) {
            g.SicherungsPfad = QDir::toNativeSeparators(child);
            Prefspeichern();
        }
    } else {
        QDir().mkpath(child);
        g.SicherungsPfad = QDir::toNativeSeparators(child);
        Prefspeichern();
    }
    return g.SicherungsPfad;
}

void ProgrEnde() {
    // Closing leaves every save in the file itself only once a write-ahead log is written into
    // it: the copy at quit takes the file's bytes.
    std::optional<QString> logLeft;
    if (g.PruefungDB.isOpen() && !g.PruefungDB.checkpoint()) logLeft = g.PruefungDB.errorMessage();
    g.PruefungDB.close();
    if (g.ok_ende) return;
    Decision d;
    d.message =
        QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?");
    d.actionCaption = QStringLiteral("Speichern");
    d.cancelCaption = QStringLiteral("Ende");
    if (Dialogs::decide(d) == Choice::Action) backUp(AfterCopy::RunEnds, logLeft);
    g.ok_ende = true;
}

}  // namespace globalsModule
