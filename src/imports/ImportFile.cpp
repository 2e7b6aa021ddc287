#include "imports/ImportFile.h"

#include "imports/Blowfish.h"
#include "masterdata/MasterDataFiles.h"
#include "shell/Settings.h"
#include "shell/TextSort.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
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
            return QStringLiteral("Die Datei konnte nicht gelesen werden.");
        case FileError::NotText:
            return QStringLiteral(
                "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.");
        case FileError::Damaged:
            return QString::fromLatin1(Blowfish::kNotMultipleOf8);
        case FileError::None:
            break;
    }
    return {};
}

bool isEncryptedFile(const QString& path) {
    return path.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive);
}

namespace {

FileError readBytes(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileError::Unreadable;
    if (file.size() > kMaxFileBytes) return FileError::NotText;
    bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return FileError::Unreadable;
    if (bytes.size() > kMaxFileBytes) return FileError::NotText;
    return FileError::None;
}

bool isControl(char32_t c) {
    if (c == U'\t' || c == U'\n' || c == U'\r') return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool linesWithinBounds(const QStringList& lines) {
    for (const QString& line : lines)
        if (line.size() > kMaxLineLength) return false;
    return true;
}

}  // namespace

FileError Entschluesseln(const QString& path, const QByteArray& key, QString& text) {
    QByteArray bytes;
    if (const FileError e = readBytes(path, bytes); e != FileError::None) return e;
    Blowfish cipher;
    cipher.Key(key);
    try {
        cipher.Decrypt(bytes);
    } catch (const std::runtime_error&) {
        return FileError::Damaged;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(bytes);
    if (decoder.hasError()) return FileError::NotText;
    for (char32_t c : decoded.toUcs4())
        if (isControl(c)) return FileError::NotText;
    text = reinerText(decoded);
    return FileError::None;
}

QString reinerText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.trimmed();
}

FileError readPlainLines(const QString& path, TextFile::Encoding encoding, QStringList& lines) {
    if (QFileInfo(path).size() > kMaxFileBytes) return FileError::NotText;
    QStringList read;
    if (!TextFile::readLines(path, encoding, read)) return FileError::Unreadable;
    if (!linesWithinBounds(read)) return FileError::NotText;
    lines = std::move(read);
    return FileError::None;
}

FileError readImportLines(const QString& path, TextFile::Encoding encoding, QStringList& lines) {
    if (!isEncryptedFile(path)) return readPlainLines(path, encoding, lines);
    QString text;
    if (const FileError e = Entschluesseln(path, Settings::fileKey(), text); e != FileError::None)
        return e;
    QStringList read = TextFile::splitLines(text);
    if (!linesWithinBounds(read)) return FileError::NotText;
    lines = std::move(read);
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
        if (line.trimmed().isEmpty()) continue;
        setRow(Schdat, ++rows, lineFields(line, fieldLimit));
    }
    setRowCount(Schdat, rows);
    return FileError::None;
}

}  // namespace imports
