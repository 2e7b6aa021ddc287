#pragma once

// Text files are read as bytes and decoded here; they are written as UTF-8 without BOM
// through QSaveFile, so a failed write never leaves half a file.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TextFile {

enum class Encoding { Utf8, Windows1252, MacRoman };

// UTF-8 drops a leading BOM; invalid bytes become replacement characters.
QString decode(const QByteArray& bytes, Encoding encoding);
// A line ends at CR LF, LF or a lone CR. A final line end gives no empty last line.
QStringList splitLines(const QString& text);
// False when the file cannot be opened or read.
bool readLines(const QString& path, Encoding encoding, QStringList& lines);

// The bounds of an import file: the files a school imports are a few kilobytes, so anything
// larger is no file of ours and is refused before it is read.
constexpr qint64 kMaxImportBytes = 5 * 1024 * 1024;
constexpr qsizetype kMaxImportLineLength = 4000;

enum class ReadResult { Ok, Unreadable, NotText };
// Reads an import file whole and decodes it into lines; lines is untouched unless Ok.
// NotText: a file over kMaxImportBytes or with a line over kMaxImportLineLength characters,
// bytes that are invalid in the encoding, or control characters other than tab and line ends
// (a binary file).
ReadResult readBoundedLines(const QString& path, Encoding encoding, QStringList& lines);
bool writeUtf8(const QString& path, const QString& text);

}  // namespace TextFile
