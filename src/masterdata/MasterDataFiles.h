#pragma once

// The ";"-separated master-data files of teachers ("AbiLehrer.txt"), subjects
// ("AbiFächer.txt") and rooms ("PruefungsRaeume.txt"): one record a line, no header, no
// quoting. Exports write UTF-8; imports decode as the tab's encoding popup says, read the
// whole file first and add its records in one unit of work.

#include "masterdata/Rooms.h"
#include "masterdata/Subjects.h"
#include "masterdata/Teachers.h"
#include "shell/NewFile.h"
#include "shell/TextFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace masterdata {

// "UTF-8"; a text beginning with "Win" reads Windows-1252, with "Mac" Mac Roman (letter case
// ignored); anything else UTF-8.
TextFile::Encoding encodingFromChoice(const QString& popupText);

using ReadResult = TextFile::ReadResult;
// Reads and decodes the whole file into lines, within the bounds of an import file
// (TextFile::readBoundedLines).
ReadResult readImportFile(const QString& path, TextFile::Encoding encoding, QStringList& lines);

// The fields of a line (trimmed; one trailing empty field dropped; at most ten, the rest is
// ignored). An empty or blank line has none.
QStringList lineFields(const QString& line);
// Field n (from 1) of fields, "" when the line has fewer.
QString field(const QStringList& fields, int n);
// The leading number of a text, truncated toward zero; 0 when it starts with none.
qint64 leadingWholeNumber(const QString& text);

// The teacher import refuses Word and RTF files by their name's extension.
bool isWordOrRtfFile(const QString& path);

QList<Teacher> parseTeacherLines(const QStringList& lines);
QList<Subject> parseSubjectLines(const QStringList& lines);
QList<Room> parseRoomLines(const QStringList& lines);

// The lines of an export file; nothing after a failed read (reported), so that no file is
// written from it.
[[nodiscard]] std::optional<QStringList> teacherFileLines();
[[nodiscard]] std::optional<QStringList> subjectFileLines();
[[nodiscard]] std::optional<QStringList> roomFileLines();
// Writes every line followed by a line end, replacing the file (NewFile::writeUtf8).
[[nodiscard]] NewFile::WriteResult writeFileLines(const QString& path, const QStringList& lines);

// Adds the records as new rows in one unit of work. No records (a file without a usable line)
// are told and store nothing.
[[nodiscard]] bool importTeachers(const QList<Teacher>& teachers);
[[nodiscard]] bool importSubjects(const QList<Subject>& subjects);
[[nodiscard]] bool importRooms(const QList<Room>& rooms);

}  // namespace masterdata
