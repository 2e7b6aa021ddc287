#include "shell/NewFile.h"

#include "shell/AccessList.h"
#include "shell/Database.h"
#include "shell/FilePath.h"
#include "shell/OpenRefusal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace NewFile {

namespace {

using Fill = std::function<bool(QIODevice&)>;

const QByteArrayView kMarkerBytes(kMarker);
// Names tried before the making of a hidden file gives up: each try finds the name taken.
constexpr int kTries = 100;

const Hook* hook = nullptr;

// Takes a step of a writer (see setHook): call makes the system's call, its result or -1 with
// errno set; what the hook says comes first.
int take(Writer writer, Step step, const QString& file, const std::function<int()>& call) {
    if (hook)
        if (const int failed = (*hook)(writer, step, file); failed != 0) {
            errno = failed;
            return -1;
        }
    return call();
}

// The system's refusal to set a file's bits where its file system keeps none of ours (ENOSYS,
// EOPNOTSUPP) or lets only the mount's owner change them (EPERM).
bool refusedBits(int error) {
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// The same for its owner or group; EINVAL: an id the file system cannot map; EACCES: a share's
// server that refuses the change (sshfs).
bool refusedOwner(int error) {
    return refusedBits(error) || error == EINVAL || error == EACCES;
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

QByteArray letters() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray made(kLetters, '\0');
    for (char& c : made) c = kAlphabet[QRandomGenerator::global()->bounded(62)];
    return made;
}

// Removes the regular files of the hidden form in the folder open as folderFd (taken over and
// closed) whose stem ours takes. A link of such a name leads elsewhere and stays, and so does
// a folder; a folder that cannot be listed keeps them all.
void removeHidden(int folderFd, const std::function<bool(QByteArrayView)>& ours) {
    if (folderFd < 0) return;
    DIR* const dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        return;
    }
    std::vector<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (const std::optional<QByteArrayView> stem = stemOfHidden(name); stem && ours(*stem))
            found.push_back(name.toByteArray());
    }
    const int at = ::dirfd(dir);
    for (const QByteArray& name : found) {
        struct stat st {};
        if (::fstatat(at, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(at, name.constData(), 0);
    }
    ::closedir(dir);
}

// The folder of a new file, opened once by the text of it: every step of the file in it (the
// leftovers removed, the file made, written, named, the folder flushed) is taken in that one
// folder, where the system takes that text, whatever a clean-up of the text would name. Opened
// for its name alone, so that a folder the user may write into but not list takes new files.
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

    // The longest name the folder takes, in bytes: its file system's own bound, which counts
    // letters on some (a FAT stick answers 1530 for 255 letters), so never over kMaxName.
    long nameBound() const {
        const long own = ::fpathconf(fd_, _PC_NAME_MAX);
        return own > 0 && own < kMaxName ? own : kMaxName;
    }

    // What a write of a name with this stem left when it was cut short.
    void removeLeftovers(const QByteArray& stem) const {
        removeHidden(::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                     [&stem](QByteArrayView found) { return found == stem; });
    }

    // Flushes the folder's entries to disk, so that a name given in it survives a power cut. A
    // file system that cannot flush a folder (EINVAL) keeps its names without it. A folder that
    // may be written but not read cannot be opened to be flushed: a file written there is kept
    // as it always was, a copy is no copy.
    bool flush(Writer writer) const {
        const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return writer != Writer::Copy && errno == EACCES;
        const bool flushed =
            take(writer, Step::FlushFolder, text(), [fd] { return ::fsync(fd); }) == 0 ||
            errno == EINVAL;
        ::close(fd);
        return flushed;
    }

  private:
    QByteArray text_;
    int fd_;
};

// A new file of the hidden form beside target in folder, made by the program alone (never a
// file that lies there, nor through a link of that name) with the permission bits mode as a new
// file gets them, once the leftovers of earlier writes of target are gone. Until it is named
// nothing carries target's name, so a write cut short never leaves half a file under it; it is
// removed again unless it was given a name.
class HiddenFile {
  public:
    HiddenFile(const Folder& folder, Writer writer, const QByteArray& target, mode_t mode)
        : folder_(folder), writer_(writer) {
        if (!folder.isOpen() || target.isEmpty()) return;
        const QByteArray stem = hiddenStem(target, folder.nameBound());
        folder.removeLeftovers(stem);
        const QByteArray prefix = '.' + stem + kMarkerBytes.toByteArray();
        for (int i = 0; i < kTries; ++i) {
            const QByteArray name = prefix + letters();
            const int fd = take(writer, Step::Make, folder.pathOf(name), [&] {
                return ::openat(folder.fd(), name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            });
            if (fd >= 0) {
                fd_ = fd;
                name_ = name;
                return;
            }
            if (errno != EEXIST) return;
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

    // Gives the file the owner and group of the file it replaces (replaced: its state; none: a
    // new file keeps what the system gave it), then the access list of the file it replaces or
    // copies (list; empty: none) and last the permission bits it is to keep (none: those it was
    // made with), since bits set after a list set its mask; lets write fill it and flushes it to
    // disk. False when a step failed: a write that fell short or a flush that failed leaves no
    // file to be named.
    bool fill(const struct stat* replaced, std::optional<mode_t> bits, const QByteArray& list,
              const Fill& write) {
        if (fd_ < 0) return false;
        bool groupKept = true;
        if (replaced) {
            const std::optional<bool> kept = giveOwner(*replaced);
            if (!kept) return false;
            groupKept = *kept;
        }
        // A list's named entries are the file's owning group's business: where the group was
        // not kept they are not carried either. A rewrite that gives none takes away what the
        // file inherited from its folder.
        const std::optional<bool> listGiven =
            AccessList::giveTo(fd_, groupKept ? list : QByteArray(), replaced != nullptr,
                               [this](const std::function<int()>& call) {
                                   return take(writer_, Step::List, path(), call);
                               });
        if (!listGiven) return false;
        // Not given: the owning group gets what the list gave it, never its mask, which was the
        // named entries' bound.
        if (!*listGiven && !list.isEmpty() && bits)
            bits = (*bits & ~mode_t(070)) | (*bits & AccessList::groupBits(list));
        // The group the file got instead may read or write no more than everyone could.
        if (!groupKept && bits) bits = groupAsOthers(*bits);
        // A share that keeps no bits of ours (a desktop's smb:// mount, a FUSE FAT driver, a CIFS
        // mount of a fixed owner) refuses the change: the file keeps what it was made with,
        // never more than the bits asked for.
        if (bits && ::fchmod(fd_, *bits) != 0 && !refusedBits(errno)) return false;
        QFile file;
        if (!file.open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
        if (take(writer_, Step::Write, path(), [&] {
                return write(file) && file.flush() && file.error() == QFileDevice::NoError ? 0 : -1;
            }) != 0)
            return false;
        return take(writer_, Step::Flush, path(), [this] { return ::fsync(fd_); }) == 0;
    }

    // The file carries another name now: its hidden one is gone.
    void named() { name_.clear(); }

  private:
    // The group's bits of mode that its others' bits grant as well.
    static mode_t groupAsOthers(mode_t mode) {
        return (mode & ~mode_t(070)) | (mode & 070 & ((mode & 07) << 3));
    }

    // Gives the file the owner and group of the file replaced; whether it has that group now,
    // nothing when a call failed. The group first, by a call of its own: a plain user may give a
    // group it is in, never the owner, and one call for both would fail whole. Only what differs
    // is asked for: on a mount whose files all show the mount's owner even a call that changes
    // nothing is refused. A call taken may still leave the group the file system gives, which
    // the file then shows. The change clears the set-user and set-group bits, which are never
    // kept.
    std::optional<bool> giveOwner(const struct stat& replaced) const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return std::nullopt;
        bool groupKept = st.st_gid == replaced.st_gid;
        if (!groupKept) {
            if (::fchown(fd_, uid_t(-1), replaced.st_gid) == 0) {
                struct stat given {};
                if (::fstat(fd_, &given) != 0) return std::nullopt;
                groupKept = given.st_gid == replaced.st_gid;
            } else if (!refusedOwner(errno)) {
                return std::nullopt;
            }
        }
        if (st.st_uid != replaced.st_uid && ::fchown(fd_, replaced.st_uid, gid_t(-1)) != 0 &&
            !refusedOwner(errno))
            return std::nullopt;
        return groupKept;
    }

    const Folder& folder_;
    Writer writer_;
    QByteArray name_;
    int fd_ = -1;
};

// What the drive of a file under the name a rewriter replaces answered.
enum class Asked { Writable, Locked, ExamFile, Failed };

// Asks the drive of the regular file under name in folder, whose state the writer took (found),
// whether it opens that file for writing (shown: its path, for the hook), and reads its access
// list (list) from the same file. Through a descriptor of the name alone (O_PATH, whose close
// drops no lock the process holds) that must still be the file found (else Failed: another file
// lies there now); a file a connection holds, under whatever name, is never opened (ExamFile).
// The open for writing through the system's name of that descriptor writes nothing and waits
// for no other program's lease (O_NONBLOCK); it is refused as the drive refuses a file locked
// against writing (Locked), every other answer is no lock.
Asked askDrive(const Folder& folder, Writer writer, const QByteArray& name, const QString& shown,
               const struct stat& found, QByteArray& list) {
    const FilePath::FileIdentity identity{quint64(found.st_dev), quint64(found.st_ino)};
    const FilePath::NameDescriptor file(folder.fd(), name, O_NOFOLLOW, identity);
    if (!file.isOpen()) return Asked::Failed;
    if (db::connectionHasOpen(identity)) return Asked::ExamFile;
    const QByteArray at = FilePath::descriptorName(file.fd());
    const int opened = take(writer, Step::Ask, shown, [&at] {
        return ::open(at.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    });
    if (opened >= 0)
        ::close(opened);
    else if (OpenRefusal::locksTheFile(errno))
        return Asked::Locked;
    const std::optional<QByteArray> own = AccessList::readFrom(file.fd());
    if (!own) return Asked::Failed;
    list = *own;
    return Asked::Writable;
}

// The second half of writeFile and replaceUtf8: a new file under the hidden form, given the
// name name in folder (shown: its path as it stands), replacing what lies there, never
// following it. Over a file (replaced: its state; list: its access list) it gets that file's
// read, write and execute bits, its list, and its owner and group where the system lets the
// writer give them (where it cannot keep the group, the group's bits are cut to the others');
// a new file gets newBits (none: the mode a new file gets). Made for its owner alone where it
// gets its bits later.
bool replace(const Folder& folder, Writer writer, const QByteArray& name, const QString& shown,
             const struct stat* replaced, const QByteArray& list, std::optional<mode_t> newBits,
             const Fill& fill) {
    const std::optional<mode_t> bits =
        replaced ? std::optional<mode_t>(replaced->st_mode & 0777) : newBits;
    HiddenFile file(folder, writer, name, bits ? 0600 : 0666);
    if (!file.fill(replaced, bits, list, fill)) return false;
    if (take(writer, Step::Name, shown, [&] {
            return ::renameat(folder.fd(), file.name().constData(), folder.fd(), name.constData());
        }) != 0)
        return false;
    file.named();
    // There is no old file left to give back: the new one keeps the name, and the write is
    // told failed when a power cut may take that name back.
    return folder.flush(writer);
}

Fill utf8(const QByteArray& bytes) {
    return [&bytes](QIODevice& f) { return f.write(bytes) == bytes.size(); };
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
    if (take(Writer::Copy, Step::Name, shown,
             [&] { return ::renameat2(at, oldName, at, newName, RENAME_NOREPLACE); }) == 0) {
        file.named();
        return true;
    }
    // A file system that does not take the flag (NFS, many FUSE mounts): a second name, then the
    // first one removed. link never replaces a name either.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (take(Writer::Copy, Step::Link, shown,
             [&] { return ::linkat(at, oldName, at, newName, 0); }) == 0) {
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
    if (take(Writer::Copy, Step::Rename, shown,
             [&] { return ::renameat(at, oldName, at, newName); }) != 0)
        return false;
    file.named();
    return true;
}

}  // namespace

QByteArray hiddenStem(const QByteArray& name, long bound) {
    const qsizetype room = qsizetype(bound) - 1 - kMarkerBytes.size() - kLetters;
    if (name.size() <= room) return name;
    // Cut before a letter: a name cut inside a UTF-8 letter is refused by FAT, exFAT and SMB.
    qsizetype cut = std::max<qsizetype>(room, 0);
    while (cut > 0 && (uchar(name.at(cut)) & 0xC0) == 0x80) --cut;
    return name.left(cut);
}

std::optional<QByteArrayView> stemOfHidden(QByteArrayView entry) {
    const qsizetype around = 1 + kMarkerBytes.size() + kLetters;
    if (entry.size() < around || entry.front() != '.') return std::nullopt;
    const QByteArrayView tail = entry.last(kLetters);
    if (!std::all_of(tail.begin(), tail.end(), isLetter)) return std::nullopt;
    const QByteArrayView body = entry.sliced(1).chopped(kLetters);
    if (!body.endsWith(kMarkerBytes)) return std::nullopt;
    return body.chopped(kMarkerBytes.size());
}

WriteResult writeFile(const QString& path, const Fill& fill) {
    // A file put over the exam file would leave the connection writing into a file gone; one
    // under the name of its log or journal would be taken by SQLite for its own.
    if (db::connectionHasOpen(path)) return WriteResult::ExamFile;
    // Where the check could not follow the links, it cannot tell what lies at their end.
    const std::optional<QByteArray> name = FilePath::followedName(QFile::encodeName(path));
    if (!name) return WriteResult::Failed;
    const FilePath::Place place = FilePath::placeAsItStands(*name);
    const Folder folder(place.folder);
    if (!folder.isOpen() || place.name.isEmpty()) return WriteResult::Failed;
    // A folder, or a file that may not be written, is not replaced: one whose bits grant writing
    // to no one is locked against writing whoever writes (root, or through a share that leaves
    // the check of access to its server, which answers yes for any file), as the drive shows it.
    struct stat st {};
    const bool existing = ::fstatat(folder.fd(), place.name.constData(), &st, 0) == 0;
    if (existing && (S_ISDIR(st.st_mode) || (st.st_mode & 0222) == 0 ||
                     ::faccessat(folder.fd(), place.name.constData(), W_OK, 0) != 0))
        return WriteResult::Failed;
    // Where access may lie (a share that leaves the check to its server), the drive itself tells
    // a file locked against writing.
    const QString shown = QFile::decodeName(*name);
    QByteArray list;
    if (existing && S_ISREG(st.st_mode))
        switch (askDrive(folder, Writer::Chosen, place.name, shown, st, list)) {
            case Asked::Writable:
                break;
            case Asked::ExamFile:
                return WriteResult::ExamFile;
            case Asked::Locked:
            case Asked::Failed:
                return WriteResult::Failed;
        }
    return replace(folder, Writer::Chosen, place.name, shown, existing ? &st : nullptr, list,
                   std::nullopt, fill)
               ? WriteResult::Written
               : WriteResult::Failed;
}

WriteResult writeUtf8(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return writeFile(path, utf8(bytes));
}

bool replaceUtf8(const QString& path, const QString& text) {
    const FilePath::Place place = FilePath::placeAsItStands(QFile::encodeName(path));
    const Folder folder(place.folder);
    if (!folder.isOpen() || place.name.isEmpty()) return false;
    // The bits of the file replaced; a link or nothing gives the usual ones.
    struct stat st {};
    const bool regular =
        ::fstatat(folder.fd(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode);
    // A file the user may not write stays as it is, whoever else's it is: the check of access
    // first, so that another user's file is never opened, then its drive's own answer.
    QByteArray list;
    if (regular && (::faccessat(folder.fd(), place.name.constData(), W_OK, 0) != 0 ||
                    askDrive(folder, Writer::Own, place.name, path, st, list) != Asked::Writable))
        return false;
    const QByteArray bytes = text.toUtf8();
    return replace(folder, Writer::Own, place.name, path, regular ? &st : nullptr, list,
                   mode_t(0644), utf8(bytes));
}

bool copyAsNew(const Bytes& bytes, unsigned permissions, const QString& path,
               const QByteArray& accessList) {
    const FilePath::Place place = FilePath::placeAsItStands(QFile::encodeName(path));
    const Folder folder(place.folder);
    HiddenFile file(folder, Writer::Copy, place.name, 0600);
    const bool filled = file.fill(nullptr, mode_t(permissions), accessList, [&](QIODevice& out) {
        return bytes([&](QByteArrayView chunk) {
            return out.write(chunk.data(), chunk.size()) == chunk.size();
        });
    });
    // Failed: the hidden file goes with file.
    if (!filled || !giveName(folder, file, place.name, path)) return false;
    // Only a copy whose name is on disk is one: a power cut must not take it back.
    if (folder.flush(Writer::Copy)) return true;
    ::unlinkat(folder.fd(), place.name.constData(), 0);
    return false;
}

void removeLeftovers(const QString& folder, const QString& stems) {
    const QRegularExpression own(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:") + stems + QLatin1Char(')')));
    removeHidden(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                 [&own](QByteArrayView stem) {
                     return own.match(QFile::decodeName(stem.toByteArray())).hasMatch();
                 });
}

void removeLeftoverReplacements(const QString& path) {
    const FilePath::Place place = FilePath::placeAsItStands(QFile::encodeName(path));
    removeLeftovers(QFile::decodeName(place.folder),
                    QRegularExpression::escape(QFile::decodeName(place.name)));
}

void setHook(const Hook* h) {
    hook = h;
}

}  // namespace NewFile
