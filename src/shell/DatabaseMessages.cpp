/*
 * Chooses the German sentence for a SQLite failure from its result code. The function cause tests
 * the extended codes that need their own sentence first, then masks the code down to its primary
 * one and switches on that. A plain SQLITE_ERROR is told apart by the wording of SQLite's text.
 * heldFileText is built on heldFileCause, so the two stay worded alike.
 */
#include "shell/DatabaseMessages.h"

#include "shell/Database.h"

#include <sqlcipher/sqlite3.h>

namespace db {

namespace {

// SQLite's text after a fixed prefix ("no such table: X" gives "X"), or nothing.
QString named(const QString& text, QLatin1String prefix) {
    // A text that is the bare prefix also gives an empty result, so callers need only test for
    // empty.
    return text.startsWith(prefix) ? text.mid(prefix.size()) : QString();
}

QString readOnlyFolderText() {
    return QStringLiteral(
        "Im Ordner der Datenbankdatei kann die Hilfsdatei für Änderungen nicht angelegt werden: "
        "Der Ordner ist schreibgeschützt. Änderungen können nicht gespeichert werden.");
}

}  // namespace

QString heldFileCause() {
    return QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.");
}

QString heldFileText() {
    return heldFileCause() + QStringLiteral(" Bitte gleich noch einmal versuchen.");
}

QString errorText(const QString& message) {
    return QStringLiteral("Datenbankfehler: ") + message;
}

namespace detail {

QString missingColumnText(const QString& column) {
    return QStringLiteral("Es fehlt die Spalte '%1'.").arg(column);
}

QString endedText() {
    return QStringLiteral("Die Datenbank hat die Änderung abgebrochen.");
}

QString cause(int extended, const char* sqliteText, bool opening) {
#ifdef SQLITE_READONLY_DIRECTORY
    // Must come before the switch: masked, this code is plain SQLITE_READONLY, and the user would
    // be told the file is write-protected rather than its folder.
    if (extended == SQLITE_READONLY_DIRECTORY) return readOnlyFolderText();
#endif
    // The file at the path is no longer the one the connection opened (a sync client, a restore
    // by hand): a write would go to a file nobody sees, and reopening could take a stranger's.
    if (extended == SQLITE_READONLY_DBMOVED)
        return QStringLiteral(
            "Die Datenbankdatei wurde verschoben, ersetzt oder gelöscht, während das Programm "
            "lief. Änderungen können nicht gespeichert werden. Bitte das Programm neu starten.");
    // A null text becomes an empty string here, which matches no prefix below.
    const QString english = QString::fromUtf8(sqliteText);
    // A trigger's refusal without a text goes on to the general sentence.
    if (extended == SQLITE_CONSTRAINT_TRIGGER && !english.isEmpty()) return english;
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, gives 10, SQLITE_IOERR, so every
    // kind of read or write error shares one sentence.
    switch (extended & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return heldFileText();
        case SQLITE_NOTADB:
            return QStringLiteral("Die Datei ist keine Datenbank, oder sie ist verschlüsselt.");
        case SQLITE_CORRUPT:
            return QStringLiteral("Die Datenbankdatei ist beschädigt.");
        case SQLITE_CANTOPEN:
            if (!opening) return readOnlyFolderText();
            [[fallthrough]];
        case SQLITE_IOERR:
        case SQLITE_PERM:
            return QStringLiteral(
                "Die Datenbankdatei kann nicht gelesen oder geschrieben werden. Bitte die "
                "Zugriffsrechte und den Datenträger prüfen.");
        case SQLITE_READONLY:
            return QStringLiteral(
                "Die Datenbankdatei ist schreibgeschützt. Änderungen können nicht gespeichert "
                "werden.");
        case SQLITE_FULL:
            return QStringLiteral(
                "Der Datenträger ist voll. Änderungen können nicht gespeichert werden.");
        case SQLITE_ERROR:
            // This depends on SQLite's exact wording; any other SQLITE_ERROR, such as a syntax
            // error, ends as the general sentence with code 1.
            if (const QString table = named(english, QLatin1String("no such table: "));
                !table.isEmpty())
                return QStringLiteral("Es fehlt die Tabelle '%1'.").arg(table);
            if (const QString column = named(english, QLatin1String("no such column: "));
                !column.isEmpty())
                return missingColumnText(column);
            break;
        default:
            break;
    }
    // Shows the primary code, so a constraint failure of 1811 reads as 19.
    return QStringLiteral("Die Datenbank meldet einen Fehler (Fehlercode %1).")
        .arg(extended & 0xFF);
}

}  // namespace detail

}  // namespace db
