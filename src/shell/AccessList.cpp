#include "shell/AccessList.h"

#include "shell/FilePath.h"

#include <sys/xattr.h>
#include <cerrno>

namespace AccessList {

namespace {

// The system's answer to a read of a file's list where it has none: a file without one
// (ENODATA), or a drive that keeps none (EOPNOTSUPP). A FUSE drive answers one of the two, never
// ENOSYS: the kernel reads the list through its own path for access lists. ENOSYS itself reaches
// a read only from a filter of system calls or a shim between, and there the file may well have
// a list: it fails as every other answer does.
bool readsNone(int error) {
    return error == ENODATA || error == EOPNOTSUPP;
}

// The system's answer to a give of a list, or to its removal, on a drive that takes none.
bool takesNone(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace

std::optional<QByteArray> readFrom(int fd) {
    const QByteArray at = FilePath::descriptorName(fd);
    // A list that grows between the two calls is asked for again.
    for (;;) {
        const ssize_t size = ::getxattr(at.constData(), kAttribute, nullptr, 0);
        if (size < 0)
            return readsNone(errno) ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
        QByteArray list(qsizetype(size), '\0');
        const ssize_t read = ::getxattr(at.constData(), kAttribute, list.data(), list.size());
        if (read >= 0) return list.left(qsizetype(read));
        if (readsNone(errno)) return QByteArray();
        if (errno != ERANGE) return std::nullopt;
    }
}

mode_t groupBits(const QByteArray& list) {
    constexpr quint32 kVersion = 2;
    constexpr quint16 kGroupEntry = 0x04;
    const auto number = [&list](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i) value = value << 8 | uchar(list.at(at + i));
        return value;
    };
    if (list.size() < 4 || (list.size() - 4) % 8 != 0 || number(0, 4) != kVersion) return 0;
    for (qsizetype at = 4; at < list.size(); at += 8)
        if (number(at, 2) == kGroupEntry) return mode_t(number(at + 2, 2) & 07) << 3;
    return 0;
}

std::optional<bool> giveTo(int fd, const QByteArray& list, bool removeInherited, const Call& call) {
    if (!list.isEmpty()) {
        if (call([&] {
                return ::fsetxattr(fd, kAttribute, list.constData(), size_t(list.size()), 0);
            }) == 0)
            return true;
        if (!takesNone(errno)) return std::nullopt;
    }
    if (removeInherited && call([fd] { return ::fremovexattr(fd, kAttribute); }) != 0 &&
        errno != ENODATA && !takesNone(errno))
        return std::nullopt;
    return false;
}

}  // namespace AccessList
