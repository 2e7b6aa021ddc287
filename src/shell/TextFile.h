#pragma once

// The one reader of the files the program reads, and the sentences of a refused file.
//
// Every file is read whole through readBoundedBytes: only a regular file (a link counts as
// what it leads to) is opened, never a pipe or a device, which could block the program or
// never end, and nothing over kMaxBytes is read. Text is then decoded here, strictly: bytes
// invalid in the encoding, control characters other than tab and line ends, or a line over
// kMaxLineLength make a file that is no text of ours. Files are written by NewFile.

#include "shell/NewFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace TextFile {

enum class Encoding { Utf8, Windows1252, MacRoman };

// The bounds of every file the program reads: the files of a school are a few kilobytes, so
// anything larger is no file of ours and is refused before it is read.
constexpr qint64 kMaxBytes = 5 * 1024 * 1024;
constexpr qsizetype kMaxLineLength = 4000;

enum class ReadResult {
    Ok,
    Unreadable,  // missing, no regular file (a folder, pipe or device), or a failed read
    NotText,     // over the bound, or (decoded) no plain text
    ExamFile,    // the open exam file or a file SQLite keeps beside it (db::connectionHasOpen)
};

// UTF-8 drops a leading BOM; invalid bytes become replacement characters. For answers that are
// checked otherwise (the update server's).
QString decode(const QByteArray& bytes, Encoding encoding);
// A line ends at CR LF, LF or a lone CR. A final line end gives no empty last line.
QStringList splitLines(const QString& text);
// Calls line(view) for each line of text, as splitLines gives them, without copying them: a
// file at the bound may hold over half a million lines.
template <class F>
void forEachLine(QStringView text, F&& line) {
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        line(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1].unicode() == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) line(text.sliced(start));
}

// Reads the whole file into bytes (untouched unless Ok); a file over maxBytes is NotText. A file
// the program's database connection has open (the exam file picked as an import, say), or one
// SQLite keeps beside it, is ExamFile and never opened: a descriptor of it closed beside SQLite
// would drop the connection's locks.
ReadResult readBoundedBytes(const QString& path, QByteArray& bytes, qint64 maxBytes = kMaxBytes);
// How many bytes readBoundedBytes has taken from files so far in this run. A file at the bound
// costs what is read of it: tests hold each reader to one read of the file, and to none of a
// file refused before it is read.
quint64 bytesRead();
// Decodes bytes as encoding says (a UTF-8 BOM is dropped) into text; text is untouched unless
// Ok. NotText: bytes invalid in the encoding, control characters other than tab and line ends,
// or a line over kMaxLineLength.
ReadResult decodeText(const QByteArray& bytes, Encoding encoding, QString& text);
// decodeText, then splitLines; lines is untouched unless Ok.
ReadResult decodeLines(const QByteArray& bytes, Encoding encoding, QStringList& lines);
// readBoundedBytes, then decodeText: for readers that walk the lines (forEachLine) and keep
// only what they take from them.
ReadResult readBoundedText(const QString& path, Encoding encoding, QString& text);
// readBoundedBytes, then decodeLines.
ReadResult readBoundedLines(const QString& path, Encoding encoding, QStringList& lines);
// The same for files made by hand on any system, whose encoding nobody chose: UTF-8 where the
// bytes are valid UTF-8, else Windows-1252.
ReadResult readAnyTextLines(const QString& path, QStringList& lines);

// The messages of a refused file; refusalText is empty for Ok.
QString unreadableText();  // "Die Datei konnte nicht gelesen werden."
QString notTextText();  // "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein."
QString noUsableRowsText();  // a file that was read but yields nothing to take
// A file of the open exam database, picked where the program reads or writes a file of the user's:
// "Diese Datei gehört zur geöffneten Prüfungsdatenbank ... Bitte eine andere Datei wählen.". In a
// folder the user chose, the sentence that names the file by its path below that folder and asks
// for another folder ("Die Datei 'Kurslisten/LK Mat 1 (Ab).txt' gehört ... Bitte einen anderen
// Ordner wählen.").
QString examFileText();
QString examFileInFolderText(const QString& pathBelow);
QString refusalText(ReadResult result);

// The message of a write that was refused: examFileText() for a file of the open exam database,
// failed (the window's own sentence) for any other; empty for Written.
QString refusalText(NewFile::WriteResult result, const QString& failed);

}  // namespace TextFile
