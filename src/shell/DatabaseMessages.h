#pragma once

// Part of the database layer (only the layer includes this): what the user reads of a failure
// SQLite reports. One German sentence per cause, chosen by the (extended) result code; SQLite's
// own text is English and never shown.

#include <QString>

namespace db::detail {

// The message of a failure. sqliteText is SQLite's own text: it only names a missing table or
// column, and a trigger's refusal passes on what its author wrote. opening: the failure is the
// open itself (a statement that cannot open a file can only mean the journal beside it).
QString cause(int extended, const char* sqliteText, bool opening);

// A column that a row is read by and that the statement does not have.
QString missingColumnText(const QString& column);
// SQLite ended the transaction by itself without saying why.
QString endedText();

}  // namespace db::detail
