#pragma once

// Start-up of the program: the date-format check, locating, creating, opening and
// migrating the exam database, and the preferences around it.

#include "shell/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace Startup {

// The names of the thirteen tables in the order of creation.
QStringList tableNames();
// The CREATE TABLE statement of one table, exactly as the schema declares it.
QString createStatement(const QString& table);

// Today's date in the locale's own short-date format.
QString systemShortDate(const QDate& day);
bool dateFormatTooShort(const QString& shortDate);

// What a file holds by its schema, read before anything is written to it: the names of its
// schema objects, and of its tables.
struct Contents {
    QStringList objects;
    QStringList tables;
    // The first table of an exam file that the file lacks; empty when it lacks none. Of the
    // tables, migrate() adds only DatenSchrftl to an older exam file.
    QString missingTable() const;
    // Whether the file is an exam file: not empty, and no table missing.
    bool isExamFile() const { return !objects.isEmpty() && missingTable().isEmpty(); }
};
// Nothing when the file could not be read (no SQLite file, damaged, held): not reported, the
// connection holds the failure. Inside a unit the read belongs to it.
[[nodiscard]] std::optional<Contents> readContents(db::Database& database);

// Whether every page of the file reads as it should, reading only (the start's look at a file
// before anything is written to it, and a backup copy's before it copies). Nothing when the
// check could not read: not reported, the connection holds the failure (held, damaged).
[[nodiscard]] std::optional<bool> pagesSound(db::Database& database);

// What the user reads of a damaged exam file: the file, and the backup folder whose copy is to
// take its place.
QString damagedText(const QString& file);

// Creates the thirteen tables in one unit of work. False (after the message) on an error.
[[nodiscard]] bool createSchema(db::Database& database);
// Adds what older databases lack, in one unit of work; probes never fail as statements.
[[nodiscard]] bool migrate(db::Database& database);

struct Hooks {
    std::function<QString()> shortDate;  // default: systemShortDate(today)
    std::function<void()> fillSubmenus;  // font, size and line-width submenus
    std::function<void()> updateCheck;   // runs the update check at start
    std::function<void()> showStartWindow;
};

// Runs the start-up steps. False when the program must end.
[[nodiscard]] bool run(const Hooks& hooks);

// Locating, creating and opening the exam database (part of run()). False when the
// program must end.
[[nodiscard]] bool openExamDatabase();

}  // namespace Startup
