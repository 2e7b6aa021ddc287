#include "shell/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextFile {

QString decode(const QByteArray& bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::Windows1252: {
            QStringDecoder d("windows-1252");
            if (d.isValid()) return d(bytes);
            return QString::fromLatin1(bytes);
        }
        case Encoding::MacRoman: {
            QStringDecoder d("macintosh");
            if (d.isValid()) return d(bytes);
            return QString::fromLatin1(bytes);
        }
        case Encoding::Utf8:
            break;
    }
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    return QString::fromUtf8(b);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    QString current;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) lines << current;
    return lines;
}

bool readLines(const QString& path, Encoding encoding, QStringList& lines) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    lines = splitLines(decode(bytes, encoding));
    return true;
}

namespace {

bool isControl(char32_t c) {
    if (c == U'\t' || c == U'\n' || c == U'\r') return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

const char* decoderName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Windows1252:
            return "windows-1252";
        case Encoding::MacRoman:
            return "macintosh";
        case Encoding::Utf8:
            break;
    }
    return "UTF-8";
}

}  // namespace

ReadResult readBoundedLines(const QString& path, Encoding encoding, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Unreadable;
    if (file.size() > kMaxImportBytes) return ReadResult::NotText;
    // Read one byte past the bound: a file that is not a plain file may not tell its size.
    QByteArray bytes = file.read(kMaxImportBytes + 1);
    if (file.error() != QFileDevice::NoError) return ReadResult::Unreadable;
    if (bytes.size() > kMaxImportBytes) return ReadResult::NotText;

    if (encoding == Encoding::Utf8 && bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder decoder(decoderName(encoding), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return ReadResult::Unreadable;
    const QString text = decoder(bytes);
    if (decoder.hasError()) return ReadResult::NotText;
    for (char32_t c : text.toUcs4())
        if (isControl(c)) return ReadResult::NotText;
    QStringList read = splitLines(text);
    for (const QString& line : read)
        if (line.size() > kMaxImportLineLength) return ReadResult::NotText;
    lines = std::move(read);
    return ReadResult::Ok;
}

bool writeUtf8(const QString& path, const QString& text) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace TextFile
