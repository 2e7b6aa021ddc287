#pragma once

// A file's access list, as the bytes of its attribute (kAttribute) are kept: version 2 in four
// bytes, then entries of eight, each a tag and a permission of two bytes and an id of four,
// little-endian. Read from a file, given to one, and the owning group's entry taken from them.
// The two rules of a drive without lists:
// - a read answered ENODATA (the file has none) or EOPNOTSUPP (its drive keeps none; a FUSE
//   drive answers one of the two, never ENOSYS) reads no list; every other answer, ENOSYS among
//   them (a filter of system calls, where the file may still have its list), is a failure;
// - a give or a removal answered EOPNOTSUPP or ENOSYS is a drive that takes no list, no failure.

#include <sys/types.h>
#include <QByteArray>
#include <functional>
#include <optional>

namespace AccessList {

// The attribute that holds a file's access list.
inline constexpr char kAttribute[] = "system.posix_acl_access";

// The list of the file open as fd, an O_PATH descriptor too (read through
// FilePath::descriptorName, as fgetxattr takes none); empty where the file has none or its drive
// keeps none; nothing when it could not be read (ENOSYS too).
std::optional<QByteArray> readFrom(int fd);

// The bits list grants the file's owning group, as a mode's group bits (within 070): its group
// entry's, never the mask's; none where the bytes name no such entry or are no list.
mode_t groupBits(const QByteArray& list);

// Makes one system call of a give (its result, or -1 with errno set), or fails it as it sees fit.
using Call = std::function<int(const std::function<int()>& call)>;
// Gives the file open for writing as fd list as its access list (empty: none), each system call
// made through call; whether it has that list now, nothing when a call failed. Where none is
// given (none asked for, or the drive keeps none) and removeInherited, the list the file got from
// its folder's default list is taken away: its named entries would otherwise reach as far as the
// group's bits set later.
std::optional<bool> giveTo(int fd, const QByteArray& list, bool removeInherited, const Call& call);

}  // namespace AccessList
