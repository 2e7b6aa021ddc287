/*
 * Works out which file or folder a path leads to and what identifies it. Paths are joined and
 * split purely as text, links at the final name are followed one at a time, and everything else is
 * left to the system calls. Files are compared by device and inode, places by final name and the
 * identity of their folders.
 */
#include "shell/FilePath.h"

#include "shell/AccessList.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

namespace FilePath {

QString absoluteAsItStands(const QString& path) {
    return absoluteAsItStands(path, QDir::currentPath());
}

QString absoluteAsItStands(const QString& path, const QString& folder) {
    if (!QDir::isRelativePath(path)) return path;
    // Qt counts an empty path as relative, so it gets here and means the folder itself.
    if (path.isEmpty()) return folder;
    return folder.endsWith(QLatin1Char('/')) ? folder + path : folder + QLatin1Char('/') + path;
}

std::optional<QByteArray> followedName(const QByteArray& path) {
    QByteArray name = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        // A name where nothing lies is an answer too, so a file still to be created has a place.
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        // Tested only once another link is found: a chain of exactly 40 links still resolves, a
        // 41st gives nothing, and a circle of links ends here.
        if (links == kMaxLinks) return std::nullopt;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.constData(), target.data(), size_t(target.size()));
        // readlink cuts a long target without an error, so a full buffer may hold only part of it.
        if (n <= 0 || n >= target.size()) return std::nullopt;
        target.truncate(n);
        // A link /a/b to ../c becomes /a/../c. A bare name has no slash, so -1 + 1 keeps nothing
        // of it and the target stands alone.
        name = target.startsWith('/') ? target : name.left(name.lastIndexOf('/') + 1) + target;
    }
}

Place placeAsItStands(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

QString folderOf(const QString& path) {
    return QFile::decodeName(placeAsItStands(QFile::encodeName(path)).folder);
}

std::optional<Place> placeOf(const QByteArray& path) {
    if (path.isEmpty()) return std::nullopt;
    const std::optional<QByteArray> to = followedName(path);
    if (!to) return std::nullopt;
    return placeAsItStands(*to);
}

bool samePlace(const Place& a, const Place& b) {
    if (a.name.isEmpty() || a.name != b.name) return false;
    const std::optional<FileIdentity> folder = identityOf(a.folder);
    // Without the first test two missing folders would compare equal, both being nothing.
    return folder && folder == identityOf(b.folder);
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

std::optional<FileIdentity> identityOf(const QByteArray& path) {
    return identityOf(QFile::decodeName(path));
}

std::optional<FileState> stateOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0) return std::nullopt;
    return FileState{FileIdentity{quint64(st.st_dev), quint64(st.st_ino)}, qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
}

std::optional<FileAccess> accessOf(const QString& path, const FileIdentity& identity) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return std::nullopt;
    // The bits and the list come through one descriptor, so a file put at the path meanwhile
    // cannot mix its own into the result.
    const NameDescriptor file(AT_FDCWD, name, 0, identity);
    if (!file.isOpen()) return std::nullopt;
    const std::optional<QByteArray> list = AccessList::readFrom(file.fd());
    if (!list) return std::nullopt;
    return FileAccess{file.permissions(), *list};
}

NameDescriptor::NameDescriptor(int folder, const QByteArray& name, int flags,
                               const FileIdentity& identity)
    : fd_(::openat(folder, name.constData(), O_PATH | O_CLOEXEC | flags)) {
    struct stat st {};
    if (fd_ < 0) return;
    // The check looks at what was opened, not at the name again, which may lead elsewhere by now.
    if (::fstat(fd_, &st) == 0 &&
        FileIdentity{quint64(st.st_dev), quint64(st.st_ino)} == identity) {
        permissions_ = unsigned(st.st_mode & 0777);
        return;
    }
    ::close(fd_);
    // Keeps the destructor from closing this number again, which may belong to another file by
    // then.
    fd_ = -1;
}

NameDescriptor::~NameDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

// Holds only while fd stays open, since the number may be reused after its close.
QByteArray descriptorName(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

}  // namespace FilePath
