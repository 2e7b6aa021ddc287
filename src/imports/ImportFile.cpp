#include "imports/ImportFile.h"

#include "imports/Blowfish.h"
#include "masterdata/MasterDataFiles.h"
#include "shell/Settings.h"
#include "shell/TextSort.h"

#include <algorithm>
#include <stdexcept>

namespace imports {

qint64 rowCount(const Table& table) {
    return cell(table, 0, 0).toLongLong();
}

QString cell(const Table& table, qsizetype row, qsizetype column) {
    if (row < 0 || row >= table.size() || column < 0 || column >= table.at(row).size()) return {};
    return table.at(row).at(column);
}

void setRow(Table& table, qsizetype row, const QStringList& fields) {
    const qsizetype columns = table.isEmpty() ? 1 : table.first().size();
    if (table.size() <= row) table.resize(row + 1, QStringList(columns));
    QStringList& cells = table[row];
    if (cells.size() < fields.size() + 1) cells.resize(fields.size() + 1);
    for (qsizetype k = 0; k < fields.size(); ++k) cells[k + 1] = fields.at(k);
}

void setRowCount(Table& table, qint64 count) {
    if (table.isEmpty()) table.append(QStringList(1));
    if (table.first().isEmpty()) table.first().append(QString());
    table.first()[0] = QString::number(count);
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
        case FileError::None:
            break;
    }
    return {};
}

bool isEncryptedFile(const QString& path) {
    return path.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive);
}

namespace {

FileError fileError(TextFile::ReadResult result) {
    switch (result) {
        case TextFile::ReadResult::Unreadable:
            return FileError::Unreadable;
        case TextFile::ReadResult::NotText:
            return FileError::NotText;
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
    cipher.Key(key);
    try {
        cipher.Decrypt(bytes);
    } catch (const std::runtime_error&) {
        return FileError::Damaged;
    }
    QStringList lines;
    if (const FileError e =
            fileError(TextFile::decodeLines(bytes, TextFile::Encoding::Utf8, lines));
        e != FileError::None)
        return e;
    text = reinerText(lines.join(QLatin1Char('\n')));
    return FileError::None;
}

QString reinerText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.trimmed();
}

FileError readPlainLines(const QString& path, TextFile::Encoding encoding, QStringList& lines) {
    return fileError(TextFile::readBoundedLines(path, encoding, lines));
}

FileError readImportLines(const QString& path, TextFile::Encoding encoding, QStringList& lines) {
    if (!isEncryptedFile(path)) return readPlainLines(path, encoding, lines);
    QString text;
    if (const FileError e = Entschluesseln(path, Settings::fileKey(), text); e != FileError::None)
        return e;
    lines = TextFile::splitLines(text);
    return FileError::None;
}

QStringList lineFields(const QString& line, int limit) {
    QStringList fields;
    qint64 count = 0;
    globalsModule::zerlege(line, QStringLiteral(";"), fields, count);
    return fields.mid(1, std::min<qint64>(count, limit));
}

FileError LeseSchDaten(const QString& path, const QString& encodingChoice, int fieldLimit,
                       Table& Schdat) {
    QStringList lines;
    const FileError e =
        readImportLines(path, masterdata::encodingFromChoice(encodingChoice), lines);
    if (e != FileError::None) return e;
    for (QStringList& row : Schdat) row.fill(QString());
    qint64 rows = 0;
    for (const QString& line : lines) {
        // Counting the separators first keeps a file of a million short lines quick.
        if (line.count(QLatin1Char(';')) < kRowFields - 1) continue;
        const QStringList fields = lineFields(line, fieldLimit);
        if (fields.size() >= kRowFields) setRow(Schdat, ++rows, fields);
    }
    setRowCount(Schdat, rows);
    return FileError::None;
}

}  // namespace imports
