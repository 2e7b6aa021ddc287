#include "shell/Backup.h"

#include "shell/Database.h"
#include "shell/Dialogs.h"
#include "shell/Prefs.h"
#include "shell/Startup.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace globalsModule {

QString backupFileName(const QDateTime& when) {
    // Built from date and time fields: a locale's date text may hold "/".
    return QStringLiteral("Quintara(") + when.toString(QStringLiteral("dd.MM.")) +
           QLatin1Char(' ') + when.toString(QStringLiteral("hh")) + QLatin1Char('.') +
           when.toString(QStringLiteral("mm")) + QStringLiteral(").rbd");
}

QString uniqueBackupPath(const QString& folder, const QDateTime& when) {
    const QDir dir(folder);
    const QString name = backupFileName(when);
    QString path = dir.filePath(name);
    const QString stem = name.chopped(4);  // without ".rbd"
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".rbd"));
    return path;
}

void removeLeftoverCopies() {
    if (g.SicherungsPfad.isEmpty()) return;
    // The names backupFileName and uniqueBackupPath give.
    TextFile::removeLeftovers(
        g.SicherungsPfad,
        QStringLiteral("Quintara\\(\\d{2}\\.\\d{2}\\. \\d{2}\\.\\d{2}\\)(?:-\\d+)?\\.rbd"));
}

namespace {

enum class Copy { Done, Failed, Unread, NoExamFile };

// The file is copied under a read lock: another program (or workstation) cannot be in the middle
// of writing it, so the copy never holds half of a change. Unread: the lock could not be taken
// (a file held by another program), which the layer has reported; no copy is left. NoExamFile:
// the file was overwritten in place (it keeps the identity taken at start) with what is no exam
// file, checked as the start checks it; nothing is told.
Copy copyUnderReadLock(const QString& source, const QString& copy) {
    db::Database reader;
    // At quit the program's connection is closed already: the file is looked at by a
    // connection of its own, which writes nothing into it or beside it.
    if (!reader.open(source, db::Database::Inspect)) return Copy::Failed;
    db::UnitOfWork read(reader, db::Access::Read);
    const std::optional<Startup::Contents> contents = Startup::readContents(reader);
    if (!reader.held() && !(contents && contents->isExamFile())) {
        read.rollback();
        return Copy::NoExamFile;
    }
    // Never half a copy under a backup name: a power cut leaves at most a hidden file. A name
    // taken meanwhile is no copy of ours and stays.
    const bool copied = contents && TextFile::copyAsNew(source, copy);
    const bool whole = copied && QFileInfo(copy).size() == QFileInfo(source).size();
    const bool locked = read.commit();
    if (locked && whole) return Copy::Done;
    if (copied) QFile::remove(copy);
    return locked ? Copy::Failed : Copy::Unread;
}

QString replacedFileText(const QString& path) {
    return QStringLiteral("Unter ") + path +
           QStringLiteral(
               " liegt nicht mehr die Prüfungsdatenbank, die beim Start geöffnet wurde: Die Datei "
               "wurde während des Programmlaufs ersetzt. Es wurde keine Sicherungskopie "
               "gespeichert.");
}

}  // namespace

void Sicherungskopie() {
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
                           "'Sicherungskopien' in 'Über Veltrano' an."));
        Dialogs::message(QStringLiteral("Kopierfehler"));
        return;
    }
    // A file put at the path since the start (a sync client, a restore by hand) is not the exam
    // file the run worked on: a copy of it would pass for a backup of the user's work.
    if (const auto opened = g.PruefungDB.openedFile();
        opened && TextFile::identityOf(source) != opened) {
        Dialogs::message(replacedFileText(source));
        return;
    }
    if (!QFileInfo(target).isWritable()) {
        Dialogs::message(QStringLiteral("Datei oder Ordner ist schreibgeschützt!"));
        return;
    }

    switch (copyUnderReadLock(source, uniqueBackupPath(target, now))) {
        case Copy::Done:
            Dialogs::message(QStringLiteral("Es wurde eine Sicherungskopie gespeichert."));
            break;
        case Copy::Failed:
            Dialogs::message(QStringLiteral("Kopierfehler"));
            break;
        case Copy::NoExamFile:
            Dialogs::message(replacedFileText(source));
            break;
        case Copy::Unread:
            break;
    }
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
    g.PruefungDB.close();
    if (g.ok_ende) return;
    Decision d;
    d.message =
        QStringLiteral("Soll eine Sicherungskopie der Prüfungsdatenbank gespeichert werden?");
    d.actionCaption = QStringLiteral("Speichern");
    d.cancelCaption = QStringLiteral("Ende");
    if (Dialogs::decide(d) == Choice::Action) Sicherungskopie();
    g.ok_ende = true;
}

}  // namespace globalsModule
