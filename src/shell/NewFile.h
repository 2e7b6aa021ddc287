#pragma once

// The one writer of the files the program makes itself: the exports, the window picture and
// the room sets (writeFile), the preferences (replaceUtf8) and the backup copies (copyAsNew). A
// print to a PDF file is written by Qt's printer, and the exam file by SQLite.
//
// Each takes the same steps in the one folder the system takes the path's folder to be
// (FilePath::placeAsItStands), opened once: the program's own leftovers for the name are
// removed, a hidden file is made beside the name (exclusively, under a name the folder takes,
// whatever the final name), written, flushed, given the name, and the folder flushed. Nothing
// carries the name until the file is whole, so a write cut short (a kill, a full disk) leaves
// the old file or the new one under it, never half of one, and at most a hidden file, which
// the next write of that name removes. Where the file system keeps no permission bits of ours
// (it refuses the change with EPERM, ENOSYS or EOPNOTSUPP), a file keeps the bits it was made
// with and is written all the same. A rewrite and a copy keep what the owner of the file decided
// (owner, group, bits, access list) where the system lets the writer give it, and where not, no
// one may do more with the new file than before.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace NewFile {

enum class WriteResult {
    Written,
    Failed,    // the file or its folder could not be written
    ExamFile,  // the open exam file or a file SQLite keeps beside it: nothing written
};

// Writes a file of the user's choice, fill writing its contents (false: nothing is written),
// replacing a file of that name. A link at path is followed as the system follows it
// (FilePath::followedName): a path whose links the system would not follow to their end is not
// written (Failed). A file there keeps its read, write and execute bits, its access list, and its
// owner and group where the system lets the writer give them; where the group or the list cannot
// be kept, the group the file gets has no bit the others lacked, and the owning group none the
// list did not give it. A folder, a file that may not be written, a file whose bits grant writing
// to no one (whoever writes, root too), and a file its drive refuses to open for writing (asked
// once, nothing written: OpenRefusal::locksTheFile) are not replaced; a new file gets 0666 less
// the umask. A file the program's database connection has open (the exam file, its log, under
// any name), or one SQLite keeps beside it, is never written over nor opened (ExamFile).
[[nodiscard]] WriteResult writeFile(const QString& path,
                                    const std::function<bool(QIODevice&)>& fill);
// writeFile with text as UTF-8.
[[nodiscard]] WriteResult writeUtf8(const QString& path, const QString& text);
// Writes one of the program's own files: a link at path is replaced, never followed. A regular
// file there keeps its read, write and execute bits, its access list, its owner and group as
// writeFile; a new one gets 0644. A regular file the user may not write, or its drive refuses
// to open for writing, is left as it is (false), as is one a connection has open.
[[nodiscard]] bool replaceUtf8(const QString& path, const QString& text);
// The bytes of a file, handed to take a part at a time: false when a read failed or fell short,
// or take said false.
using Bytes = std::function<bool(const std::function<bool(QByteArrayView)>& take)>;
// Writes bytes as the new file path with the permission bits and the access list given (empty:
// what the folder gives a new file; where the drive keeps no list, the group's bits are what the
// list gave the owning group); false (and no file, the hidden one neither) when a step failed,
// the folder could not be flushed, or path was taken. The name is given by the file system in
// one step, never by copying the bytes again and never over a file of that name.
[[nodiscard]] bool copyAsNew(const Bytes& bytes, unsigned permissions, const QString& path,
                             const QByteArray& accessList = {});

// The hidden form of a file being written as name: "." + the name + kMarker + kLetters letters
// or digits, the name cut where the whole would not fit within bound bytes (the folder's own
// bound of a name, at most kMaxName): its first bytes, cut before a letter, never inside one.
inline constexpr char kMarker[] = ".~qxtmp~";
constexpr int kLetters = 6;
constexpr long kMaxName = 255;
QByteArray hiddenStem(const QByteArray& name, long bound);
// The stem of an entry of the hidden form ("." + stem + kMarker + letters); nothing for any
// other name.
std::optional<QByteArrayView> stemOfHidden(QByteArrayView entry);

// Removes what a write cut short left in folder at start: regular files of the hidden form
// whose stem matches the regular expression stems, and nothing else.
void removeLeftovers(const QString& folder, const QString& stems);
// The same for the one file path.
void removeLeftoverReplacements(const QString& path);

// The writers and their steps, for tests. Chosen: writeFile; Own: replaceUtf8; Copy: copyAsNew.
enum class Writer { Chosen, Own, Copy };
// Asking the drive of a regular file under the name whether it opens it for writing (the
// rewriters alone: opened and closed at once, nothing written), making the hidden file, giving
// it the access list of the file it replaces or copies (a rewrite of a file without one: taking
// away what it inherited from its folder), writing it (the copy: reading the bytes too),
// flushing it, giving it its name (the copy without replacing one; where the file system does
// not take that, by a hard link; without those, by a plain rename once the name is seen free),
// and flushing the folder's entries (so that a power cut cannot take the name back).
enum class Step { Ask, Make, List, Write, Flush, Name, Link, Rename, FlushFolder };
// *hook runs before each step of every writer with the writer, the step and the file it acts
// on, each as it stands: the hidden file (the folder's text, "/" and its name; for Make before
// it is made), the final path for Ask and the naming steps (as given, or for writeFile as
// followed), the folder's text for FlushFolder. It says how the step goes: 0, it is taken; an
// errno value, it fails with that as the system's call would (EIO, a failing disk; EACCES for
// Ask, a drive that refuses the file; EOPNOTSUPP or ENOSYS for List, one that keeps no lists;
// EINVAL for Name of a copy, a file system without the flag; EPERM for Link, one without hard
// links). The caller keeps the function alive; nullptr ends it.
using Hook = std::function<int(Writer, Step, const QString&)>;
void setHook(const Hook* hook);

}  // namespace NewFile
