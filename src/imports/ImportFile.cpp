/*
 * Turns import files into table rows, from bytes through text and lines to fields. LeseSchDaten
 * lets readImportText choose by the file name between deciphering and plain reading, then splits
 * the text and collects the rows in a table of its own. What the TextFile reader reports becomes a
 * FileError through one private mapping, and output parameters here are filled late, so that an
 * early return leaves them alone.
 */
#include "imports/ImportFile.h"

#include "imports/Blowfish.h"
#include "masterdata/MasterDataFiles.h"
#include "shell/Settings.h"
#include "shell/TextSort.h"

#include <algorithm>
#include <stdexcept>

namespace imports {

namespace {

constexpr QChar kCellEnd(0);

}  // namespace

Table::Table(qsizetype rows, const QStringList& cells) : rows_(rows, cells.join(kCellEnd)) {}

qsizetype Table::columns(qsizetype row) const {
    // A null string stands for a row without cells; without this check the + 1 below would report
    // one.
    if (row < 0 || row >= rows_.size() || rows_.at(row).isNull()) return 0;
    return rows_.at(row).count(kCellEnd) + 1;
}

QString Table::cell(qsizetype row, qsizetype column) const {
    if (row < 0 || row >= rows_.size() || column < 0) return {};
    const QString& cells = rows_.at(row);
    qsizetype start = 0;
    // Skips one separator per column: in "a", "b", "c", stored as five characters, column 2 moves
    // start from 0 to 2 to 4. A row with too few cells ends the search with an empty text.
    for (qsizetype k = 0; k < column; ++k) {
        start = cells.indexOf(kCellEnd, start);
        if (start < 0) return {};
        ++start;
    }
    qsizetype end = cells.indexOf(kCellEnd, start);
    if (end < 0) end = cells.size();
    return cells.sliced(start, end - start);
}

void Table::write(qsizetype row, qsizetype from, const QStringList& cells) {
    if (rows_.size() <= row) rows_.resize(row + 1);
    // Splitting an empty string would give one empty cell, so a null row starts from an empty list
    // instead.
    QStringList all = rows_.at(row).isNull() ? QStringList() : rows_.at(row).split(kCellEnd);
    // Only ever grows the row: three fields from column 1 on need four cells, and a new column 0
    // stays empty. Cells behind the written ones survive, so a shorter rewrite does not shorten
    // the row.
    if (all.size() < from + cells.size()) all.resize(from + cells.size());
    for (qsizetype k = 0; k < cells.size(); ++k) all[from + k] = cells.at(k);
    rows_[row] = all.join(kCellEnd);
}

void Table::append(std::span<const QStringView> cells) {
    // One separator per cell plus the characters: "a" and "b" take 2 + 2 = 4.
    qsizetype length = cells.size();
    for (const QStringView c : cells) length += c.size();
    QString row;
    row.reserve(length);
    for (const QStringView c : cells) {
        // The separator goes before each cell, not between cells, which makes the empty column 0
        // and puts the first cell in column 1, where setRow puts it too.
        row += kCellEnd;
        row += c;
    }
    rows_.append(row);
}

void Table::empty() {
    // Null rather than an empty text, so that columns() gives 0; the rows themselves stay, and
    // size() does not change.
    for (QString& row : rows_) row = QString();
}

qint64 rowCount(const Table& table) {
    // Text that is no number, or a missing row 0, converts to 0, so a fresh or emptied table
    // counts as having no rows.
    return cell(table, 0, 0).toLongLong();
}

QString cell(const Table& table, qsizetype row, qsizetype column) {
    return table.cell(row, column);
}

void setRow(Table& table, qsizetype row, const QStringList& fields) {
    table.write(row, 1, fields);
}

void setRowCount(Table& table, qint64 count) {
    table.write(0, 0, {QString::number(count)});
}

QString fileErrorText(FileError error) {
    switch (error) {
        case FileError::Unreadable:
            return TextFile::unreadableText();
        case FileError::NotText:
            return TextFile::notTextText();
        case FileError::Damaged:
            return QStringLiteral(
                "Die verschlüsselte Datei ist beschädigt: Ihre Länge ist kein Vielfaches von 8 "
                "Bytes.");
        case FileError::ExamFile:
            return TextFile::examFileText();
        case FileError::None:
            break;
    }
    return {};
}

bool isEncryptedFile(const QString& path) {
    return path.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive);
}

namespace {

// Without a default branch, the compiler can warn when ReadResult gains a value that is not mapped
// here.
FileError fileError(TextFile::ReadResult result) {
    switch (result) {
        case TextFile::ReadResult::Unreadable:
            return FileError::Unreadable;
        case TextFile::ReadResult::NotText:
            return FileError::NotText;
        case TextFile::ReadResult::ExamFile:
            return FileError::ExamFile;
        case TextFile::ReadResult::Ok:
            break;
    }
    return FileError::None;
}

}  // namespace

FileError Entschluesseln(const QString& path, const QByteArray& key, QString& text) {
    QByteArray bytes;
    if (const FileError e = fileError(TextFile::readBoundedBytes(path, bytes));
        e != FileError::None)
        return e;
    Blowfish cipher;
    // Stands outside the try: the std::invalid_argument for an empty key goes on to the caller and
    // is not reported as Damaged.
    cipher.Key(key);
    try {
        cipher.Decrypt(bytes);
    } catch (const std::runtime_error&) {
        return FileError::Damaged;
    }
    // Decoded into a local string, so text changes only once every step has succeeded.
    QString decoded;
    if (const FileError e =
            fileError(TextFile::decodeText(bytes, TextFile::Encoding::Utf8, decoded));
        e != FileError::None)
        return e;
    text = reinerText(std::move(decoded));
    return FileError::None;
}

QString reinerText(QString text) {
    // The pairs go first, or each "\r\n" would end up as two line ends. "a\r\nb\nc" becomes
    // "a\rb\nc", then "a\rb\rc", then "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.trimmed();
}

FileError readPlainLines(const QString& path, TextFile::Encoding encoding, QStringList& lines) {
    return fileError(TextFile::readBoundedLines(path, encoding, lines));
}

FileError readPlainText(const QString& path, TextFile::Encoding encoding, QString& text) {
    return fileError(TextFile::readBoundedText(path, encoding, text));
}

FileError readImportText(const QString& path, TextFile::Encoding encoding, QString& text) {
    if (isEncryptedFile(path)) return Entschluesseln(path, Settings::fileKey(), text);
    return readPlainText(path, encoding, text);
}

QStringList lineFields(const QString& line, int limit) {
    return globalsModule::splitFields(line, QLatin1Char(';'), limit);
}

FileError LeseSchDaten(const QString& path, const QString& encodingChoice, int fieldLimit,
                       Table& Schdat) {
    QString text;
    const FileError e = readImportText(path, masterdata::encodingFromChoice(encodingChoice), text);
    if (e != FileError::None) return e;
    // The table is made anew: its rows are the file's.
    Table rows;
    // Creates row 0 before the first append, which would otherwise put the first line's fields
    // there.
    setRowCount(rows, 0);
    qint64 count = 0;
    TextFile::forEachLine(text, [&](QStringView line) {
        // Counting the separators first keeps a file of a million short lines quick.
        if (line.count(QLatin1Char(';')) < kRowFields - 1) return;
        const globalsModule::FieldViews fields =
            globalsModule::fieldViews(line, QLatin1Char(';'), fieldLimit);
        // Enough separators do not guarantee enough fields: where a trailing empty field is
        // dropped, "a;b;c;d;" has four separators but four fields. A fieldLimit below kRowFields
        // would let no line through.
        if (fields.size() < kRowFields) return;
        rows.append(fields);
        ++count;
    });
    // Lines passed over are not counted, so the number matches the rows held behind row 0; a text
    // without usable lines gives 0.
    setRowCount(rows, count);
    Schdat = std::move(rows);
    return FileError::None;
}

}  // namespace imports
