#include "shell/AccessList.h"

#include "shell/FilePath.h"

#include <sys/xattr.h>
#include <cerrno>

namespace AccessList {

namespace {

// The system's answer for a drive that keeps no lists, to a read of one and to a give alike.
bool keepsNone(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

// The system's answer for a file without a list, or on a drive without lists.
bool hasNone(int error) {
    return error == ENODATA || keepsNone(error);
}

}  // namespace

std::optional<QByteArray> readFrom(int fd) {
    const QByteArray at = FilePath::descriptorName(fd);
    // A list that grows between the two calls is asked for again.
    for (;;) {
        const ssize_t size = ::getxattr(at.constData(), kAttribute, nullptr, 0);
        if (size < 0)
            return hasNone(errno) ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
        QByteArray list(qsizetype(size), '\0');
        const ssize_t read = ::getxattr(at.constData(), kAttribute, list.data(), list.size());
        if (read >= 0) return list.left(qsizetype(read));
        if (hasNone(errno)) return QByteArray();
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
        if (!keepsNone(errno)) return std::nullopt;
    }
    if (removeInherited && call([fd] { return ::fremovexattr(fd, kAttribute); }) != 0 &&
        !hasNone(errno))
        return std::nullopt;
    return false;
}

}  // namespace AccessList
