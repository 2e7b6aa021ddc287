#pragma once

// "Quintara.ini" beside the program (INI format): values that used to be built in, such as
// keys and addresses. Read at start through the program's file reader; a missing file, key
// or empty value gives the built-in value, and so does a file that is no regular file, is too
// large or is no text. The keys are secrets: they are never shown, logged or written back; only the
// About window shows the maker's name and addresses. Nothing here writes the file.
//
// A new setting is one line in the table of keys in Settings.cpp and, where callers want it,
// one accessor here.

#include <QByteArray>
#include <QString>

namespace Settings {

// Reads the file of the current program folder. The accessors read it themselves when the
// program folder has changed since (tests use a folder each).
void load();

// The value of a key of the table; its built-in value when the file does not set it.
QString value(const char* key);

// The key of the encrypted student-data files (".bin").
QByteArray fileKey();
// The key of the sibling programs' databases.
QByteArray databaseKey();
// The update server's address; empty when not set, and then the update check fails as when
// the server cannot be reached.
QString updateServer();

}  // namespace Settings
