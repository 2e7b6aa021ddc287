/*
 * Finds, opens and examines a sibling database, and checks the names for a take-over against the
 * exam database. openSibling settles on a path and leaves the opening to connectSibling, which
 * accepts a connection only after a test read; readableTables then compares the schema with what
 * the caller intends to read. readyToTakeOver works on g.PruefungDB instead and ends with the
 * backup. Apart from a cancelled chooser, the failures of openSibling, readableTables and the name
 * checks have been shown when they are returned, so callers add no message.
 */
#include "imports/SiblingDatabase.h"

#include "shell/Backup.h"
#include "shell/Dialogs.h"
#include "shell/FilePath.h"
#include "shell/FileTypes.h"
#include "shell/Settings.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>

namespace imports {

using globalsModule::g;

namespace {

// A read that only an opened, and if need be unlocked, database answers.
[[nodiscard]] bool readable(db::Database& conn) {
    // SQLite reads the file only when a statement needs it, so opening can succeed on an encrypted
    // or foreign file. count(*) gives one row even for an empty schema, so no row means that the
    // read failed.
    db::Query q = conn.select(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const bool row = q.next();
    return row && q.ok();
}

}  // namespace

bool connectSibling(db::Database& conn, const QString& path) {
    conn.close();
    if (conn.open(path, db::Database::ReadOnly) && readable(conn)) return true;
    // The key goes onto a fresh connection, before its first read.
    conn.close();
    // The chain keeps the order: open, key, first read. Whichever step fails, control falls
    // through to the close below.
    if (conn.open(path, db::Database::ReadOnly) && conn.applyKey(Settings::databaseKey()) &&
        readable(conn))
        return true;
    conn.close();
    return false;
}

void showSiblingError(const db::Database& sibling, const QString& message) {
    db::showError(QStringLiteral("Datei ") + QDir::toNativeSeparators(sibling.path()) +
                  QStringLiteral(": ") + message);
}

SiblingOpen openSibling(db::Database& conn, const QString& folderName, const QString& fileName) {
    // The caller's former connection is given up at once, so it is gone even when the chooser is
    // cancelled.
    conn = db::Database();
    QString path =
        QDir(QDir(globalsModule::parentFolder()).filePath(folderName)).filePath(fileName);
    // A pipe or a device would hold the program when it is opened.
    if (!FilePath::isRegularFile(path)) {
        FileRequest request;
        request.title = QStringLiteral("Wählen Sie die Datenbank: ") + fileName;
        request.fileType = FileTypes::Rbd().name;
        const QString chosen = Dialogs::seam().openFile(request);
        if (chosen.isEmpty()) return SiblingOpen::Cancelled;
        const QFileInfo found(chosen);
        if (!FilePath::isRegularFile(chosen)) {
            Dialogs::message(QStringLiteral("Konnte Datenbank ") + fileName +
                             QStringLiteral(" nicht öffnen."));
            conn.close();
            return SiblingOpen::NotFound;
        }
        // Resolves links, so the comparison with the open files below gets the real path. For a
        // missing file the result would be empty, hence the check comes first.
        path = found.canonicalFilePath();
    }
    // SQLite would open the exam file a second time, read-only, and the take-over would read the
    // exam tables as the sibling's.
    if (db::connectionHasOpen(path)) {
        Dialogs::message(TextFile::examFileText());
        return SiblingOpen::ExamFile;
    }
    if (!connectSibling(conn, path)) {
        Dialogs::message(QStringLiteral("Konnte Datenbank nicht öffnen."));
        return SiblingOpen::Failed;
    }
    return SiblingOpen::Connected;
}

std::optional<QSet<QString>> readableTables(db::Database& sibling,
                                            const QList<SiblingTable>& tables) {
    QSet<QString> readable;
    for (const SiblingTable& table : tables) {
        QStringList columns;
        QString quoted = table.name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        db::Query q = sibling.select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
        while (q.next()) columns << q.text(QStringLiteral("name"));
        if (!q.isValid() || !q.ok()) {
            showSiblingError(
                sibling, q.errorMessage().isEmpty() ? sibling.errorMessage() : q.errorMessage());
            return std::nullopt;
        }
        QString missing;
        if (columns.isEmpty()) {
            missing = QStringLiteral("die Tabelle '") + table.name + QLatin1Char('\'');
        } else {
            for (const QString& column : table.columns) {
                // SQLite ignores case in column names, and so does this test. The first missing
                // column ends the search and is the one the message names.
                if (columns.contains(column, Qt::CaseInsensitive)) continue;
                missing = QStringLiteral("die Spalte '") + column +
                          QStringLiteral("' der Tabelle '") + table.name + QLatin1Char('\'');
                break;
            }
        }
        if (missing.isEmpty()) {
            // The set compares exactly, so later lookups need the spelling used in the caller's
            // list. An optional table that falls short is left out without a message.
            readable.insert(table.name);
        } else if (table.required) {
            Dialogs::message(QStringLiteral("Die Datei ") +
                             QDir::toNativeSeparators(sibling.path()) +
                             QStringLiteral(" ist keine passende Datenbank: Es fehlt ") + missing +
                             QLatin1Char('.'));
            return std::nullopt;
        }
    }
    return readable;
}

std::optional<bool> yearGroupExists(const QString& name) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT 1 FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {name});
    // next() is false both for no match and for a failed read. The check below separates them, so
    // a failure is not taken for a free name.
    const bool found = q.next();
    if (!q.isValid() || !q.ok()) {
        db::showError(q);
        return std::nullopt;
    }
    return found;
}

bool targetNameFits(bool add, const QString& name) {
    const std::optional<bool> exists = yearGroupExists(name);
    // No answer counts as a refusal; the error has already been shown.
    if (!exists) return false;
    if (add && !*exists) {
        Dialogs::message(QStringLiteral("Es gibt keine Datei mit dem Namen '") + name +
                         QStringLiteral("'."));
        return false;
    }
    if (!add && *exists) {
        Dialogs::message(QStringLiteral("Der Jahrgang ist schon vorhanden."));
        return false;
    }
    return true;
}

bool readyToTakeOver(const QString& siblingName, const QString& target, bool add) {
    if (siblingName.isEmpty()) {
        Dialogs::message(QStringLiteral("Welcher Jahrgang soll importiert werden?"));
        return false;
    }
    if (target.isEmpty()) {
        Dialogs::message(QStringLiteral("Bitte der Datei einen Namen geben."));
        return false;
    }
    if (!targetNameFits(add, target)) return false;
    // Comes last, so a refused take-over makes no copy.
    globalsModule::Sicherungskopie();
    return true;
}

}  // namespace imports
