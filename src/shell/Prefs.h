#pragma once

// The preferences file "Quintara.pref": "#" + key + one blank + value per line; a line
// without "#" continues the directive before it.

#include <QString>
#include <QtGlobal>

namespace globalsModule {

// Parses the file into g.gDirectives (behind its empty slot 0), through the program's file
// reader: false without a regular file within its bounds. A directive with a line that is no
// UTF-8 text, or a value longer than a line may be, is left out.
[[nodiscard]] bool extractDirectives(const QString& path);
// What the program can use of the print settings.
constexpr qint64 kMinFontSize = 1;
constexpr qint64 kMaxFontSize = 200;
constexpr qint64 kMinPenWidth = 0;
constexpr qint64 kMaxPenWidth = 20;

// The reader: applies the directives, fixes the paths, then runs the writer. A value that
// cannot be read or that the program cannot use (a number beyond the bounds above or beyond a
// 64-bit integer, a page set-up not in our own form) counts as absent, so the writer never
// writes it back.
void loadPrefs();
// The writer: rewrites the whole file from the shared state, as a new file that replaces the
// old one (a link of that name is replaced, its target left alone). Shows no message.
void Prefspeichern();

// Whole number at the start of a value, truncated toward zero; 0 when there is none.
qint64 leadingWholeNumber(const QString& value);
QString prefsPath();

}  // namespace globalsModule
