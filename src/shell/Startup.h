#pragma once

// Start-up of the program: the date-format check, locating, creating, opening and
// migrating the exam database, and the preferences around it.

#include "shell/Database.h"

#include <QDate>
#include <QString>
#include <functional>

namespace Startup {

// The names of the thirteen tables in the order of creation.
QStringList tableNames();
// The CREATE TABLE statement of one table, exactly as the schema declares it.
QString createStatement(const QString& table);

// Today's date in the locale's own short-date format.
QString systemShortDate(const QDate& day);
bool dateFormatTooShort(const QString& shortDate);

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
