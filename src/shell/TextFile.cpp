#include "shell/TextFile.h"

#include "shell/Database.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

namespace TextFile {

namespace {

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

bool isControl(char16_t c) {
    if (c == u'\t' || c == u'\n' || c == u'\r') return false;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Decodes strictly; false for bytes invalid in the encoding.
[[nodiscard]] bool decodeStrictly(QByteArrayView bytes, Encoding encoding, QString& text) {
    if (encoding == Encoding::Utf8 && bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QStringDecoder decoder(decoderName(encoding), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return false;
    text = decoder(bytes);
    return !decoder.hasError();
}

// Control characters and overlong lines make no text of ours.
ReadResult checkText(QStringView text) {
    // Control characters are all in the first plane: the UTF-16 units tell them.
    for (const QChar c : text)
        if (isControl(c.unicode())) return ReadResult::NotText;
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
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines << line.toString(); });
    return lines;
}

QString absoluteAsItStands(const QString& path) {
    return QDir::isRelativePath(path) ? QDir::current().filePath(path) : path;
}

std::optional<QByteArray> followedName(const QByteArray& path) {
    QByteArray name = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        if (links == kMaxLinks) return std::nullopt;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size()) return std::nullopt;
        target.truncate(n);
        name = target.startsWith('/') ? target : name.left(name.lastIndexOf('/') + 1) + target;
    }
}

bool isRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    return !name.isEmpty() && ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FileIdentity> identityOf(const QString& path) {
    const std::optional<FileState> state = stateOf(path);
    if (!state) return std::nullopt;
    return state->identity;
}

std::optional<FileState> stateOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0) return std::nullopt;
    return FileState{FileIdentity{quint64(st.st_dev), quint64(st.st_ino)}, qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
}

ReadResult readBoundedBytes(const QString& path, QByteArray& bytes, qint64 maxBytes) {
    // Looked at before it is opened: opening a device may already act on it, and closing a file
    // the database has open drops its locks.
    if (db::connectionHasOpen(path)) return ReadResult::ExamFile;
    if (!isRegularFile(path)) return ReadResult::Unreadable;
    // Without waiting, so that a pipe put there since cannot block; what was opened is then
    // checked again.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return ReadResult::Unreadable;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return ReadResult::Unreadable;
    if (st.st_size > maxBytes) return ReadResult::NotText;
    // One byte past the bound: a file may grow while it is read.
    QByteArray read = file.read(maxBytes + 1);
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

QString refusalText(WriteResult result, const QString& failed) {
    switch (result) {
        case WriteResult::ExamFile:
            return examFileText();
        case WriteResult::Failed:
            return failed;
        case WriteResult::Written:
            break;
    }
    return {};
}

WriteResult writeFile(const QString& path, const std::function<bool(QIODevice&)>& fill) {
    // A file put over the exam file would leave the connection writing into a file gone; one
    // under the name of its log or journal would be taken by SQLite for its own.
    if (db::connectionHasOpen(path)) return WriteResult::ExamFile;
    // Where the check could not follow the links, it cannot tell what lies at their end.
    const std::optional<QByteArray> name = followedName(QFile::encodeName(path));
    if (!name) return WriteResult::Failed;
    QSaveFile f(QFile::decodeName(*name));
    if (!f.open(QIODevice::WriteOnly)) return WriteResult::Failed;
    if (!fill(f)) {
        f.cancelWriting();
        return WriteResult::Failed;
    }
    return f.commit() ? WriteResult::Written : WriteResult::Failed;
}

WriteResult writeUtf8(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return writeFile(path, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); });
}

namespace {

// The names a new file is written under before it is renamed: hidden, beside it, the target's
// name, a marker nobody types and six letters or digits (QTemporaryFile's), so that the clean-up
// at start never takes a file of the user's (".Quintara.pref.backup").
const QString kTemporaryMarker = QStringLiteral(".~qxtmp~");
constexpr int kTemporaryLetters = 6;

QString replacementPrefix(const QFileInfo& target) {
    return QStringLiteral(".") + target.fileName() + kTemporaryMarker;
}

const std::function<int(CopyStep, const QString&)>* copyHook = nullptr;

// Takes a step of copyAsNew (see setCopyHook): call makes the system's call, 0 or -1 with errno
// set; what the hook says comes first.
int copyStep(CopyStep step, const QString& file, const std::function<int()>& call) {
    if (copyHook)
        if (const int failed = (*copyHook)(step, file); failed != 0) {
            errno = failed;
            return -1;
        }
    return call();
}

bool synced(QFile& file) {
    return ::fsync(file.handle()) == 0;
}

// A new file under a hidden temporary name beside target, with the permission bits mode, filled
// by fill and flushed to disk by sync: until it is renamed, nothing carries target's name, so a
// write cut short never leaves half a file under it. Nothing when a step failed (the temporary
// file is gone again).
std::unique_ptr<QTemporaryFile> filledBeside(const QFileInfo& target, mode_t mode,
                                             const std::function<bool(QFile&)>& fill,
                                             const std::function<bool(QFile&)>& sync = synced) {
    auto temp = std::make_unique<QTemporaryFile>(target.absolutePath() + QLatin1Char('/') +
                                                 replacementPrefix(target) +
                                                 QString(kTemporaryLetters, QLatin1Char('X')));
    // QTemporaryFile makes it for its owner alone: it gets the bits it is to keep at once.
    if (!temp->open() || ::fchmod(temp->handle(), mode) != 0 || !fill(*temp) || !temp->flush() ||
        !sync(*temp))
        return nullptr;
    return temp;
}

// Flushes folder's entries to disk, so that a name given in it survives a power cut. A file
// system that cannot flush a folder (EINVAL) keeps its names without it.
bool syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced =
        copyStep(CopyStep::FlushFolder, folder, [fd] { return ::fsync(fd); }) == 0 ||
        errno == EINVAL;
    ::close(fd);
    return synced;
}

// Gives the file from the new name to in one step of the file system, never over a file of
// that name, so that a kill leaves the file under one of its names or both, whole either way.
// (QFile::rename copies the bytes when renaming fails: a kill then leaves half a file under the
// new name, and a disk that failed the rename gets a copy that was never flushed.)
bool giveName(const QString& from, const QString& to) {
    const QByteArray fromBytes = QFile::encodeName(from), toBytes = QFile::encodeName(to);
    const char* const oldName = fromBytes.constData();
    const char* const newName = toBytes.constData();
    if (copyStep(CopyStep::Name, to, [&] {
            return ::renameat2(AT_FDCWD, oldName, AT_FDCWD, newName, RENAME_NOREPLACE);
        }) == 0)
        return true;
    // A file system that does not take the flag (NFS, many FUSE mounts): a second name, then the
    // first one removed. link never replaces a name either.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (copyStep(CopyStep::Link, to, [&] { return ::link(oldName, newName); }) == 0) {
        if (::unlink(oldName) == 0) return true;
        const int failed = errno;
        ::unlink(newName);
        errno = failed;
        return false;
    }
    // Nor hard links (a share mounted by the desktop): a plain rename where no file has the name
    // now. It would replace one given in the moment in between; every other way is closed there.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    struct stat st {};
    if (::lstat(newName, &st) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    return copyStep(CopyStep::Rename, to, [&] { return ::rename(oldName, newName); }) == 0;
}

}  // namespace

bool replaceUtf8(const QString& path, const QString& text) {
    const QFileInfo target(path);
    const QByteArray bytes = text.toUtf8();
    // The permissions of the file replaced; a link or nothing gives the usual ones.
    struct stat st {};
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());
    const mode_t mode = ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)
                            ? st.st_mode & 07777
                            : mode_t(0644);
    const auto temp =
        filledBeside(target, mode, [&](QFile& f) { return f.write(bytes) == bytes.size(); });
    if (!temp) return false;
    // rename replaces the name itself: a link is replaced, its target left alone.
    if (std::rename(QFile::encodeName(temp->fileName()).constData(), name.constData()) != 0)
        return false;
    temp->setAutoRemove(false);
    return true;
}

std::optional<unsigned> permissionsOf(const QString& path, const FileIdentity& identity) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 ||
        FileIdentity{quint64(st.st_dev), quint64(st.st_ino)} != identity)
        return std::nullopt;
    return unsigned(st.st_mode & 0777);
}

bool copyAsNew(const Bytes& bytes, unsigned permissions, const QString& path) {
    const QFileInfo target(path);
    const auto temp = filledBeside(
        target, mode_t(permissions),
        [&](QFile& out) {
            return copyStep(CopyStep::Read, out.fileName(), [&] {
                       const bool whole = bytes([&](QByteArrayView chunk) {
                           return out.write(chunk.data(), chunk.size()) == chunk.size();
                       });
                       if (!whole) errno = EIO;
                       return whole ? 0 : -1;
                   }) == 0;
        },
        [](QFile& out) {
            return copyStep(CopyStep::Flush, out.fileName(),
                            [&out] { return ::fsync(out.handle()); }) == 0;
        });
    // Failed: the temporary file goes with temp.
    if (!temp || !giveName(temp->fileName(), path)) return false;
    temp->setAutoRemove(false);
    // Only a copy whose name is on disk is one: a power cut must not take it back.
    if (syncFolder(target.absolutePath())) return true;
    QFile::remove(path);
    return false;
}

void setCopyHook(const std::function<int(CopyStep, const QString&)>* hook) {
    copyHook = hook;
}

void removeLeftovers(const QString& folder, const QString& targetNames) {
    // Anchored at the very end: "$" would also take a name with a line end after the letters.
    const QRegularExpression own(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(?:") + targetNames + QStringLiteral(")") +
        QRegularExpression::escape(kTemporaryMarker) + QStringLiteral("[A-Za-z0-9]{") +
        QString::number(kTemporaryLetters) + QStringLiteral("}")));
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!own.match(name).hasMatch()) continue;
        // Only a regular file itself: a link of such a name leads elsewhere.
        const QString file = dir.filePath(name);
        struct stat st {};
        if (::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode))
            QFile::remove(file);
    }
}

void removeLeftoverReplacements(const QString& path) {
    const QFileInfo target(path);
    removeLeftovers(target.absolutePath(), QRegularExpression::escape(target.fileName()));
}

}  // namespace TextFile
