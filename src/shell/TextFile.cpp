/*
 * Reads a whole file into memory under a size bound, decodes it strictly and hands it on as one
 * text or as lines, with German sentences for the files it refuses. The path readers all go
 * through readBoundedBytes, then decodeStrictly and checkText, and stop at the first result that
 * is not Ok. Each step works on a local value and moves it out only at the end, so a refusal
 * leaves the caller's output as it was. The lenient decode stands apart from this path and refuses
 * nothing. The only state kept between calls is the running count of bytes read.
 */
#include "shell/TextFile.h"

#include "shell/Database.h"
#include "shell/FilePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QStringDecoder>

namespace TextFile {

namespace {

// Grows only in readBoundedBytes, also for a read whose result is then refused.
quint64 taken = 0;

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

// Covers NUL and the other C0 codes, DEL and the C1 range 0x80 to 0x9F, so even a form feed makes
// a file no text.
bool isControl(char16_t c) {
    if (c == u'\t' || c == u'\n' || c == u'\r') return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Decodes strictly; false for bytes invalid in the encoding.
[[nodiscard]] bool decodeStrictly(QByteArrayView bytes, Encoding encoding, QString& text) {
    if (encoding == Encoding::Utf8 && bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back, waiting for more input.
    QStringDecoder decoder(decoderName(encoding), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return false;
    // The conversion runs in this assignment, so hasError can only be asked afterwards. text is
    // overwritten even when the decoding fails, which is why callers pass a local string.
    text = decoder(bytes);
    return !decoder.hasError();
}

// Control characters and overlong lines make no text of ours.
ReadResult checkText(QStringView text) {
    // Control characters are all in the first plane: the UTF-16 units tell them.
    for (const QChar c : text)
        if (isControl(c.unicode())) return ReadResult::NotText;
    // forEachLine cannot be stopped early, so the flag carries the finding through the remaining
    // lines. Line ends are not counted: 4000 UTF-16 units pass, 4001 do not.
    bool tooLong = false;
    forEachLine(text, [&](QStringView line) { tooLong = tooLong || line.size() > kMaxLineLength; });
    return tooLong ? ReadResult::NotText : ReadResult::Ok;
}

ReadResult linesOf(const QString& text, QStringList& lines) {
    if (const ReadResult r = checkText(text); r != ReadResult::Ok) return r;
    lines = splitLines(text);
    return ReadResult::Ok;
}

}  // namespace

QString decode(const QByteArray& bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::Windows1252:
        case Encoding::MacRoman: {
            QStringDecoder d(decoderName(encoding));
            if (d.isValid()) return d(bytes);
            return QString::fromLatin1(bytes);
        }
        case Encoding::Utf8:
            break;
    }
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF")) b = b.sliced(3);
    return QString::fromUtf8(b);
}

QStringList splitLines(const QString& text) {
    // "a\r\n\r\nb\n" gives "a", "" and "b". Each view points into text, so it is copied to outlive
    // it.
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines << line.toString(); });
    return lines;
}

ReadResult readBoundedBytes(const QString& path, QByteArray& bytes, qint64 maxBytes) {
    // Looked at before it is opened: opening a device may already act on it, and closing a file
    // the database has open drops its locks.
    if (db::connectionHasOpen(path)) return ReadResult::ExamFile;
    if (!FilePath::isRegularFile(path)) return ReadResult::Unreadable;
    // Without waiting, so that a pipe put there since cannot block; what was opened is then
    // checked again.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return ReadResult::Unreadable;
    QFile file;
    // QFile closes the descriptor only once this open has succeeded; until then it must be closed
    // by hand. Every later return leaves that to file's destructor.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    // Asks the descriptor, not the path, because the path may lead to something else by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadResult::Unreadable;
    if (st.st_size > maxBytes) return ReadResult::NotText;
    // One byte past the bound: a file may grow while it is read.
    QByteArray read = file.read(maxBytes + 1);
    // Counted before the checks below, since these bytes were read whatever comes of them.
    taken += quint64(read.size());
    if (file.error() != QFileDevice::NoError) return ReadResult::Unreadable;
    if (read.size() > maxBytes) return ReadResult::NotText;
    bytes = std::move(read);
    return ReadResult::Ok;
}

quint64 bytesRead() {
    return taken;
}

ReadResult decodeText(const QByteArray& bytes, Encoding encoding, QString& text) {
    QString decoded;
    if (!decodeStrictly(bytes, encoding, decoded)) return ReadResult::NotText;
    if (const ReadResult r = checkText(decoded); r != ReadResult::Ok) return r;
    text = std::move(decoded);
    return ReadResult::Ok;
}

ReadResult decodeLines(const QByteArray& bytes, Encoding encoding, QStringList& lines) {
    QString text;
    if (!decodeStrictly(bytes, encoding, text)) return ReadResult::NotText;
    return linesOf(text, lines);
}

ReadResult readBoundedText(const QString& path, Encoding encoding, QString& text) {
    QByteArray bytes;
    if (const ReadResult r = readBoundedBytes(path, bytes); r != ReadResult::Ok) return r;
    return decodeText(bytes, encoding, text);
}

ReadResult readBoundedLines(const QString& path, Encoding encoding, QStringList& lines) {
    QByteArray bytes;
    if (const ReadResult r = readBoundedBytes(path, bytes); r != ReadResult::Ok) return r;
    return decodeLines(bytes, encoding, lines);
}

// Only invalid bytes lead to the second encoding: a lone 0xFC is not UTF-8 and becomes "ü". Valid
// UTF-8 that holds a control character is refused by linesOf without another try.
ReadResult readAnyTextLines(const QString& path, QStringList& lines) {
    QByteArray bytes;
    if (const ReadResult r = readBoundedBytes(path, bytes); r != ReadResult::Ok) return r;
    QString text;
    if (!decodeStrictly(bytes, Encoding::Utf8, text) &&
        !decodeStrictly(bytes, Encoding::Windows1252, text))
        return ReadResult::NotText;
    return linesOf(text, lines);
}

QString unreadableText() {
    return QStringLiteral("Die Datei konnte nicht gelesen werden.");
}

QString notTextText() {
    return QStringLiteral("Die Datei hat das falsche Format. Es muss ein reines Text-Format sein.");
}

QString noUsableRowsText() {
    return QStringLiteral("Die Datei enthält keine verwendbaren Zeilen.");
}

namespace {

// The shared middle of both sentences: the leading space joins it to the file's name, the closing
// "Bitte " to the request that follows.
const QString kBelongsToExamFile = QStringLiteral(
    " gehört zur geöffneten Prüfungsdatenbank und kann hier nicht verwendet werden. Bitte ");

}  // namespace

QString examFileText() {
    return QStringLiteral("Diese Datei") + kBelongsToExamFile +
           QStringLiteral("eine andere Datei wählen.");
}

QString examFileInFolderText(const QString& pathBelow) {
    return QStringLiteral("Die Datei '") + pathBelow + QLatin1Char('\'') + kBelongsToExamFile +
           QStringLiteral("einen anderen Ordner wählen.");
}

QString refusalText(ReadResult result) {
    switch (result) {
        case ReadResult::Unreadable:
            return unreadableText();
        case ReadResult::NotText:
            return notTextText();
        case ReadResult::ExamFile:
            return examFileText();
        case ReadResult::Ok:
            break;
    }
    return {};
}

QString refusalText(NewFile::WriteResult result, const QString& failed) {
    switch (result) {
        case NewFile::WriteResult::ExamFile:
            return examFileText();
        case NewFile::WriteResult::Failed:
            return failed;
        case NewFile::WriteResult::Written:
            break;
    }
    return {};
}

}  // namespace TextFile
