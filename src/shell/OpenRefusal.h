#pragma once

// What the system's refusal of an open for writing says of a file, by its errno: the one rule for
// the exam file's sentence (the database layer) and for the writer's question to a chosen file's
// drive (NewFile).

#include <cerrno>

namespace OpenRefusal {

// The file is locked against writing: it may not be written (EACCES, EPERM; a share that leaves
// the check to its server answers so where access says yes), or its drive is mounted for reading
// alone (EROFS). Every other refusal of such an open says nothing of the file itself: a program
// being run (ETXTBSY), another program's lease (EAGAIN), a failing drive (EIO).
constexpr bool locksTheFile(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The drive writes no file in place, whatever its bits: a desktop's smb:// mount answers every
// open for writing of an existing file with EOPNOTSUPP, and replaces a file whole all the same;
// ENOSYS, a file system that has no such open.
constexpr bool writesNoFileInPlace(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

}  // namespace OpenRefusal
