#pragma once

// The databases of the two sibling programs, which the sibling imports only read: where they
// are found, how they are opened (plain first, with the key of the settings only when a plain
// read fails), and the checks both load panels make of the target year group.

#include "shell/Database.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace imports {

// Opens the file read-only on conn and probes it with a read; when that fails, opens it again
// with the sibling key of "Quintara.ini" and probes once more. False when neither read works,
// and conn is closed then.
[[nodiscard]] bool connectSibling(db::Database& conn, const QString& path);

enum class SiblingOpen { Connected, Cancelled, NotFound, Failed, ExamFile };

// Shows the failure of a read of the sibling database with its file's name before the message
// ("Datenbankfehler: Datei /…/Tessaril.rbd: Die Datenbankdatei ist beschädigt."), so that it
// never reads as a fault of the exam file.
void showSiblingError(const db::Database& sibling, const QString& message);

// A table a take-over reads, with the columns it reads of it. Without a required table the
// file is no database of that kind; an optional one that is missing reads as no rows.
struct SiblingTable {
    QString name;
    QStringList columns;
    bool required = true;
};

// Looks at the tables a take-over reads before it reads them. Nothing, after one message, when
// a required table or one of its columns is missing (the message names the file) or the tables
// cannot be looked at; else the names of the tables the take-over can read.
[[nodiscard]] std::optional<QSet<QString>> readableTables(db::Database& sibling,
                                                          const QList<SiblingTable>& tables);

// Gives conn a new connection to fileName: the file in the folder folderName beside the
// program folder, else the one the user chooses. A chosen file that is gone (or no regular
// file, such as a pipe) shows "Konnte Datenbank " + fileName + " nicht öffnen.", a file that
// opens neither way "Konnte Datenbank nicht öffnen."; a cancelled chooser shows nothing. The open
// exam file, or a file SQLite keeps beside it (a link to it at the default place, say), is never
// opened: ExamFile, after TextFile::examFileText().
SiblingOpen openSibling(db::Database& conn, const QString& folderName, const QString& fileName);

// Whether a year group of that name exists, of any kind; nothing when the read failed (after
// its message).
[[nodiscard]] std::optional<bool> yearGroupExists(const QString& name);

// The target name of a take-over: without add mode no year group may have it ("Der Jahrgang
// ist schon vorhanden."), in add mode one must ("Es gibt keine Datei mit dem Namen '...'.").
// False after the message.
[[nodiscard]] bool targetNameFits(bool add, const QString& name);

// The steps both load panels take once the target name is current: the sibling's name, then
// the target's ("Welcher Jahrgang soll importiert werden?", "Bitte der Datei einen Namen
// geben."), the target's existence, and the backup copy. False after a refusal.
[[nodiscard]] bool readyToTakeOver(const QString& siblingName, const QString& target, bool add);

}  // namespace imports
