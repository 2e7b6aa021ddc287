#include "imports/SiblingDatabase.h"

#include "shell/Backup.h"
#include "shell/Dialogs.h"
#include "shell/FileTypes.h"
#include "shell/Settings.h"
#include "shell/globalsModule.h"

#include <QDir>
#include <QFileInfo>

namespace imports {

using globalsModule::g;

namespace {

// A read that only an opened, and if need be unlocked, database answers.
bool readable(db::Database& conn) {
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
    if (conn.open(path, db::Database::ReadOnly) && conn.applyKey(Settings::databaseKey()) &&
        readable(conn))
        return true;
    conn.close();
    return false;
}

SiblingOpen openSibling(db::Database& conn, const QString& folderName, const QString& fileName) {
    conn = db::Database();
    QString path =
        QDir(QDir(globalsModule::parentFolder()).filePath(folderName)).filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        FileRequest request;
        request.title = QStringLiteral("Wählen Sie die Datenbank: ") + fileName;
        request.fileType = FileTypes::Rbd().name;
        const QString chosen = Dialogs::seam().openFile(request);
        if (chosen.isEmpty()) return SiblingOpen::Cancelled;
        const QFileInfo found(chosen);
        if (!found.exists()) {
            Dialogs::message(QStringLiteral("Konnte Datenbank ") + fileName +
                             QStringLiteral(" nicht öffnen."));
            conn.close();
            return SiblingOpen::NotFound;
        }
        path = found.canonicalFilePath();
    }
    if (!connectSibling(conn, path)) {
        Dialogs::message(QStringLiteral("Konnte Datenbank nicht öffnen."));
        return SiblingOpen::Failed;
    }
    return SiblingOpen::Connected;
}

std::optional<bool> yearGroupExists(const QString& name) {
    db::Query q = g.PruefungDB.select(
        QStringLiteral("SELECT 1 FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {name});
    const bool found = q.next();
    if (!q.isValid() || !q.ok()) {
        Dialogs::message(QStringLiteral("Datenbankfehler: ") + g.PruefungDB.errorMessage());
        return std::nullopt;
    }
    return found;
}

bool targetNameFits(bool add, const QString& name) {
    const std::optional<bool> exists = yearGroupExists(name);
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
    globalsModule::Sicherungskopie();
    return true;
}

}  // namespace imports
