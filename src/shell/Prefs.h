#pragma once

// The preferences file "Quintara.pref": "#" + key + one blank + value per line; a line
// without "#" continues the directive before it.

#include <QString>

namespace globalsModule {

// Parses the file into g.gDirectives (behind its empty slot 0). False without a readable file.
bool extractDirectives(const QString& path);
// The reader: applies the directives, fixes the paths, then runs the writer.
void loadPrefs();
// The writer: rewrites the whole file from the shared state. Shows no message.
void Prefspeichern();

// Whole number at the start of a value, truncated toward zero; 0 when there is none.
qint64 leadingWholeNumber(const QString& value);
QString prefsPath();

}  // namespace globalsModule
