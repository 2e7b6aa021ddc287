#pragma once

// The one reader of the files the program reads, and the writers of its text files.
//
// Every file is read whole through readBoundedBytes: only a regular file (a link counts as
// what it leads to) is opened, never a pipe or a device, which could block the program or
// never end, and nothing over kMaxBytes is read. Text is then decoded here, strictly: bytes
// invalid in the encoding, control characters other than tab and line ends, or a line over
// kMaxLineLength make a file that is no text of ours. Text files are written as UTF-8 without
// BOM, so that a failed write never leaves half a file.

#include "shell/FilePath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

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

enum class WriteResult {
    Written,
    Failed,    // the file or its folder could not be written
    ExamFile,  // the open exam file or a file SQLite keeps beside it: nothing written
};
// The message of a write that was refused: examFileText() for a file of the open exam database,
// failed (the window's own sentence) for any other; empty for Written.
QString refusalText(WriteResult result, const QString& failed);
// Writes a file, fill writing its contents (false: nothing is written), as a new file beside the
// name and renamed over it, so that a failed write never leaves half a file: made, written and
// named in the folder the system takes the name's folder to be (FilePath::placeAsItStands), never
// one a clean-up of its text names. A file there keeps its permission bits; a folder, or a file
// that may not be written, is not replaced. A link at path is followed as the system follows it
// (FilePath::followedName): a path whose links the system would not follow to their end is not
// written (Failed). A file the program's database connection has open (the exam file, its log),
// or one SQLite keeps beside it, is never written over (ExamFile).
[[nodiscard]] WriteResult writeFile(const QString& path, const std::function<bool(QIODevice&)>& fill);
// writeFile with text as UTF-8.
[[nodiscard]] WriteResult writeUtf8(const QString& path, const QString& text);
// Writes a new file beside path and renames it over path, in the folder the system takes path's
// folder to be: the program's own files in its folder, where a link must be replaced, never
// followed. The file keeps its permissions.
[[nodiscard]] bool replaceUtf8(const QString& path, const QString& text);
// The permission bits of the file at path while it is the file of that identity (links
// followed); nothing when another file or none lies there.
std::optional<unsigned> permissionsOf(const QString& path, const FilePath::FileIdentity& identity);
// The bytes of a file, handed to take a part at a time: false when a read failed or fell short,
// or take said false.
using Bytes = std::function<bool(const std::function<bool(QByteArrayView)>& take)>;
// Writes bytes to the new file path with the permission bits given, under a temporary name beside
// it, flushed to disk before it gets that name, and the name flushed to disk after, every step in
// the folder the system takes path's folder to be; false (and no file, the temporary one
// neither) when a step failed or path was taken. The name is given by the file system in one
// step, never by copying the bytes again and never over a file of that name: a kill or a power
// cut leaves the whole copy or none under it.
[[nodiscard]] bool copyAsNew(const Bytes& bytes, unsigned permissions, const QString& path);
// The steps of copyAsNew, for tests: reading the bytes, flushing the copy to disk, giving it its
// name (without replacing a name; where the file system does not take that, by a second name,
// a hard link; without those, by a plain rename once the name is seen free), and flushing the
// folder's entries to disk (so that a power cut cannot take the name back).
enum class CopyStep { Read, Flush, Name, Link, Rename, FlushFolder };
// For tests of what happens between the steps, and of a step that fails: *hook runs before each
// step with the step and the file it acts on, each as it stands (the copy's hidden file for Read
// and Flush: the folder's text, "/" and its name; the copy's path as given for the naming steps;
// the folder's text for FlushFolder) and says how the step goes: 0, it is taken;
// an errno value, it fails with that as the system's call would (EIO, a failing disk; EINVAL
// for Name, a file system without the flag; EPERM for Link, one without hard links). The caller
// keeps the function alive; nullptr ends it.
void setCopyHook(const std::function<int(CopyStep, const QString&)>* hook);
// Removes what a replaceUtf8 or copyAsNew that was cut short (a kill, a power cut) left in
// folder: regular files of the writers' own temporary names for a target whose name matches the
// regular expression targetNames, and nothing else.
void removeLeftovers(const QString& folder, const QString& targetNames);
// The same for the one file path.
void removeLeftoverReplacements(const QString& path);

}  // namespace TextFile
