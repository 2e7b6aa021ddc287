#include "shell/TextFile.h"

#include "shell/Database.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cerrno>
#include <functional>
#include <vector>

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

namespace {

// The names a new file is written under before it is renamed: hidden, beside it, the target's
// name, a marker nobody types and six letters or digits, so that the clean-up at start never
// takes a file of the user's (".Quintara.pref.backup").
const QByteArray kTemporaryMarker = QByteArrayLiteral(".~qxtmp~");
constexpr int kTemporaryLetters = 6;
// Names tried before the making of a hidden file gives up: each try finds the name taken.
constexpr int kTemporaryTries = 100;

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

// The folder of a new file, opened once by the text of it: every step of the file in it (made,
// written, named, the folder flushed) is taken in that one folder, where the system takes that
// text, whatever a clean-up of the text would name. Opened for its name alone, so that a folder
// the user may write into but not list takes new files as before.
class Folder {
  public:
    explicit Folder(const QByteArray& text)
        : text_(text), fd_(::open(text.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    QString text() const { return QFile::decodeName(text_); }
    // A name in it as it stands, for the steps' hook.
    QString pathOf(const QByteArray& name) const {
        return QFile::decodeName(text_.endsWith('/') ? text_ + name : text_ + '/' + name);
    }

    // Flushes the folder's entries to disk, so that a name given in it survives a power cut. A
    // file system that cannot flush a folder (EINVAL) keeps its names without it.
    bool sync() const {
        const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced =
            copyStep(CopyStep::FlushFolder, text(), [fd] { return ::fsync(fd); }) == 0 ||
            errno == EINVAL;
        ::close(fd);
        return synced;
    }

  private:
    QByteArray text_;
    int fd_;
};

QByteArray temporaryLetters() {
    static const char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray letters(kTemporaryLetters, '\0');
    for (char& c : letters) c = kLetters[QRandomGenerator::global()->bounded(62)];
    return letters;
}

// A new file under a hidden temporary name beside target in folder: made by the program alone
// (never a file that lies there, nor through a link of that name), with the permission bits
// mode as a new file gets them. Until it is renamed nothing carries target's name, so a write cut
// short never leaves half a file under it; it is removed again unless it was given a name.
class HiddenFile {
  public:
    HiddenFile(const Folder& folder, const QByteArray& target, mode_t mode) : folder_(folder) {
        if (!folder.isOpen() || target.isEmpty()) return;
        const QByteArray prefix = '.' + target + kTemporaryMarker;
        for (int i = 0; i < kTemporaryTries && fd_ < 0; ++i) {
            const QByteArray name = prefix + temporaryLetters();
            fd_ = ::openat(folder.fd(), name.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd_ >= 0)
                name_ = name;
            else if (errno != EEXIST)
                return;
        }
    }
    ~HiddenFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.isEmpty()) ::unlinkat(folder_.fd(), name_.constData(), 0);
    }
    HiddenFile(const HiddenFile&) = delete;
    HiddenFile& operator=(const HiddenFile&) = delete;

    const QByteArray& name() const { return name_; }
    QString path() const { return folder_.pathOf(name_); }

    // Gives the file the permission bits it is to keep (none: those it was made with), lets write
    // fill it and sync flush it to disk. False when a step failed.
    bool fill(std::optional<mode_t> bits, const std::function<bool(QIODevice&)>& write,
              const std::function<bool(int)>& sync) {
        if (fd_ < 0 || (bits && ::fchmod(fd_, *bits) != 0)) return false;
        QFile file;
        if (!file.open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
        if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) return false;
        return sync(fd_);
    }

    // The file carries another name now: its hidden one is gone.
    void named() { name_.clear(); }

  private:
    const Folder& folder_;
    QByteArray name_;
    int fd_ = -1;
};

bool synced(int fd) {
    return ::fsync(fd) == 0;
}

// Renames the hidden file over to in its folder: a file of that name is replaced, never followed.
bool replaceBy(const Folder& folder, HiddenFile& file, const QByteArray& to) {
    if (::renameat(folder.fd(), file.name().constData(), folder.fd(), to.constData()) != 0)
        return false;
    file.named();
    return true;
}

// Gives the hidden file the name to in its folder (shown: to's path as it stands, for the hook)
// in one step of the file system, never over a file of that name, so that a kill leaves the file
// under one of its names or both, whole either way. (QFile::rename copies the bytes when renaming
// fails: a kill then leaves half a file under the new name, and a disk that failed the rename gets
// a copy that was never flushed.)
bool giveName(const Folder& folder, HiddenFile& file, const QByteArray& to, const QString& shown) {
    const int at = folder.fd();
    const char* const oldName = file.name().constData();
    const char* const newName = to.constData();
    if (copyStep(CopyStep::Name, shown, [&] {
            return ::renameat2(at, oldName, at, newName, RENAME_NOREPLACE);
        }) == 0) {
        file.named();
        return true;
    }
    // A file system that does not take the flag (NFS, many FUSE mounts): a second name, then the
    // first one removed. link never replaces a name either.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (copyStep(CopyStep::Link, shown, [&] { return ::linkat(at, oldName, at, newName, 0); }) ==
        0) {
        if (::unlinkat(at, oldName, 0) == 0) {
            file.named();
            return true;
        }
        const int failed = errno;
        ::unlinkat(at, newName, 0);
        errno = failed;
        return false;
    }
    // Nor hard links (a share mounted by the desktop): a plain rename where no file has the name
    // now. It would replace one given in the moment in between; every other way is closed there.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    struct stat st {};
    if (::fstatat(at, newName, &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    if (copyStep(CopyStep::Rename, shown, [&] { return ::renameat(at, oldName, at, newName); }) !=
        0)
        return false;
    file.named();
    return true;
}

}  // namespace

WriteResult writeFile(const QString& path, const std::function<bool(QIODevice&)>& fill) {
    // A file put over the exam file would leave the connection writing into a file gone; one
    // under the name of its log or journal would be taken by SQLite for its own.
    if (db::connectionHasOpen(path)) return WriteResult::ExamFile;
    // Where the check could not follow the links, it cannot tell what lies at their end.
    const std::optional<QByteArray> name = FilePath::followedName(QFile::encodeName(path));
    if (!name) return WriteResult::Failed;
    const FilePath::Place place = FilePath::placeAsItStands(*name);
    const Folder folder(place.folder);
    if (!folder.isOpen() || place.name.isEmpty()) return WriteResult::Failed;
    // A file there keeps its permission bits; a folder, or a file that may not be written, is not
    // replaced. A new file gets the bits a new file gets.
    std::optional<mode_t> kept;
    struct stat st {};
    if (::fstatat(folder.fd(), place.name.constData(), &st, 0) == 0) {
        if (S_ISDIR(st.st_mode) || ::faccessat(folder.fd(), place.name.constData(), W_OK, 0) != 0)
            return WriteResult::Failed;
        kept = st.st_mode & 0777;
    }
    HiddenFile temp(folder, place.name, kept ? 0600 : 0666);
    if (!temp.fill(kept, fill, synced) || !replaceBy(folder, temp, place.name))
        return WriteResult::Failed;
    return WriteResult::Written;
}

WriteResult writeUtf8(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return writeFile(path, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); });
}

bool replaceUtf8(const QString& path, const QString& text) {
    const FilePath::Place place = FilePath::placeAsItStands(QFile::encodeName(path));
    const Folder folder(place.folder);
    if (!folder.isOpen() || place.name.isEmpty()) return false;
    // The permissions of the file replaced; a link or nothing gives the usual ones.
    struct stat st {};
    const mode_t mode =
        ::fstatat(folder.fd(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode)
            ? st.st_mode & 07777
            : mode_t(0644);
    const QByteArray bytes = text.toUtf8();
    // Made for its owner alone: it gets the bits it is to keep at once.
    HiddenFile temp(folder, place.name, 0600);
    // renameat replaces the name itself: a link is replaced, its target left alone.
    return temp.fill(
               mode, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); }, synced) &&
           replaceBy(folder, temp, place.name);
}

std::optional<unsigned> permissionsOf(const QString& path, const FilePath::FileIdentity& identity) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 ||
        FilePath::FileIdentity{quint64(st.st_dev), quint64(st.st_ino)} != identity)
        return std::nullopt;
    return unsigned(st.st_mode & 0777);
}

bool copyAsNew(const Bytes& bytes, unsigned permissions, const QString& path) {
    const FilePath::Place place = FilePath::placeAsItStands(QFile::encodeName(path));
    const Folder folder(place.folder);
    HiddenFile temp(folder, place.name, 0600);
    const bool filled = temp.fill(
        mode_t(permissions),
        [&](QIODevice& out) {
            return copyStep(CopyStep::Read, temp.path(), [&] {
                       const bool whole = bytes([&](QByteArrayView chunk) {
                           return out.write(chunk.data(), chunk.size()) == chunk.size();
                       });
                       if (!whole) errno = EIO;
                       return whole ? 0 : -1;
                   }) == 0;
        },
        [&](int fd) {
            return copyStep(CopyStep::Flush, temp.path(), [fd] { return ::fsync(fd); }) == 0;
        });
    // Failed: the temporary file goes with temp.
    if (!filled || !giveName(folder, temp, place.name, path)) return false;
    // Only a copy whose name is on disk is one: a power cut must not take it back.
    if (folder.sync()) return true;
    ::unlinkat(folder.fd(), place.name.constData(), 0);
    return false;
}

void setCopyHook(const std::function<int(CopyStep, const QString&)>* hook) {
    copyHook = hook;
}

void removeLeftovers(const QString& folder, const QString& targetNames) {
    // Anchored at the very end: "$" would also take a name with a line end after the letters.
    const QRegularExpression own(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(?:") + targetNames + QStringLiteral(")") +
        QRegularExpression::escape(QString::fromLatin1(kTemporaryMarker)) +
        QStringLiteral("[A-Za-z0-9]{") + QString::number(kTemporaryLetters) +
        QStringLiteral("}")));
    // Listed and removed in the one folder the writers made them in.
    DIR* const dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    std::vector<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (own.match(QFile::decodeName(name)).hasMatch()) leftovers.push_back(name);
    }
    const int at = ::dirfd(dir);
    for (const QByteArray& name : leftovers) {
        // Only a regular file itself: a link of such a name leads elsewhere.
        struct stat st {};
        if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(at, name.constData(), 0);
    }
    ::closedir(dir);
}

void removeLeftoverReplacements(const QString& path) {
    const FilePath::Place place = FilePath::placeAsItStands(QFile::encodeName(path));
    removeLeftovers(QFile::decodeName(place.folder),
                    QRegularExpression::escape(QFile::decodeName(place.name)));
}

}  // namespace TextFile
