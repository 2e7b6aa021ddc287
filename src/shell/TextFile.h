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
bool writeUtf8(const QString& path, const QString& text);

}  // namespace TextFile
