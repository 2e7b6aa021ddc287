#pragma once

// Reading the files of the text import: total lists, course lists and the subject exchange
// file, plain in the chosen encoding or, for names ending in ".bin", Blowfish-encrypted under
// the file key of the settings.
//
// The manager window holds the import's tables for as long as it is open (Table): row 0,
// column 0 holds the number of rows as decimal text; the rows follow from row 1 and their
// fields from column 1.

#include "shell/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>

namespace imports {

// Rows of text cells. Each row keeps its cells in one string, separated by U+0000, which no
// cell holds (the file reader takes no control character): a file at the size bound gives a
// quarter of a million rows, and a list of strings for each took several times the room of
// the text.
class Table {
  public:
    Table() = default;
    // rows rows of these cells: the shape a window makes its table in.
    Table(qsizetype rows, const QStringList& cells);

    qsizetype size() const { return rows_.size(); }  // the rows held, row 0 included
    qsizetype columns(qsizetype row) const;          // the cells a row holds
    QString cell(qsizetype row, qsizetype column) const;
    // Writes cells into row from column from on, growing the row and the table as needed; the
    // row's other cells keep what they held.
    void write(qsizetype row, qsizetype from, const QStringList& cells);
    // Appends a row of an empty column 0 and these cells.
    void append(std::span<const QStringView> cells);
    // Empties every cell.
    void empty();

    bool operator==(const Table&) const = default;

  private:
    QList<QString> rows_;
};

// The number in row 0, column 0.
qint64 rowCount(const Table& table);
// A cell's text; empty outside the table.
QString cell(const Table& table, qsizetype row, qsizetype column);
// Writes row (from 1) with its fields from column 1, growing the table as needed.
void setRow(Table& table, qsizetype row, const QStringList& fields);
void setRowCount(Table& table, qint64 count);

// Why a file was not taken. Each ends the whole import, nothing of it stored.
enum class FileError {
    None,
    Unreadable,  // missing, no regular file, or a failed read
    NotText,     // too large, a line too long, or bytes (deciphered or not) that are no plain text
    Damaged,     // an encrypted file whose length is no multiple of 8
    ExamFile,    // the open exam file or a file SQLite keeps beside it, never opened
};
QString fileErrorText(FileError error);

// Import files are a few kilobytes; anything beyond these is no import file.
constexpr qint64 kMaxFileBytes = TextFile::kMaxBytes;
constexpr qsizetype kMaxLineLength = TextFile::kMaxLineLength;

// A name ending with ".bin", letter case ignored.
bool isEncryptedFile(const QString& path);

// Deciphers an encrypted file with key and returns its cleaned text (reinerText). The text
// must be UTF-8 without control characters other than tabs and line ends: bytes deciphered
// under a wrong key are refused as NotText.
FileError Entschluesseln(const QString& path, const QByteArray& key, QString& text);
// Every line end made "\n", white space at both ends of the whole text removed.
QString reinerText(QString text);

// The lines of a plain text file in encoding, through the program's one file reader: bytes
// invalid in the encoding and control characters are refused as NotText.
FileError readPlainLines(const QString& path, TextFile::Encoding encoding, QStringList& lines);
// The same as one text, for readers that walk its lines (TextFile::forEachLine).
FileError readPlainText(const QString& path, TextFile::Encoding encoding, QString& text);
// The text of an import file: deciphered for ".bin" names (whatever the encoding), else
// decoded as encoding says.
FileError readImportText(const QString& path, TextFile::Encoding encoding, QString& text);

// Fields a line keeps: course list files 7, total list files 11; further fields are ignored.
constexpr int kCourseListFields = 7;
constexpr int kTotalListFields = 11;

// The fields of a line: split at ";", each field trimmed, one trailing empty field dropped,
// fields past the limit ignored.
QStringList lineFields(const QString& line, int limit);

// A line of an import file names its exam subject in field 5: a line with fewer fields can
// never be a row of the import.
constexpr int kRowFields = 5;

// Reads an import file into Schdat: one row per line with at least kRowFields fields, in file
// order. The encoding is the text of the panel's encoding choice. Schdat then holds the
// file's rows and nothing else; after an error it is left as it was.
FileError LeseSchDaten(const QString& path, const QString& encodingChoice, int fieldLimit,
                       Table& Schdat);

}  // namespace imports
