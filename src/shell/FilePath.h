#pragma once

// Where a path leads, decided in one place: as the system takes it, never by a clean-up of its
// text. Behind a linked folder ".." leads to the folder above the link's target, not to the
// folder the text names before the link: QFileInfo::absoluteFilePath, QFileInfo::absolutePath and
// QDir::cleanPath drop ".." as text (and so do QTemporaryFile and QSaveFile with their names), so
// they may name another file. A path here is made absolute by putting a folder in front as text,
// its links are followed as the system follows them, and its folder is the text up to its last
// "/", for the system to take.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace FilePath {

// A path made absolute as the system takes a relative one: the current folder in front. Nothing
// is cleaned of "." or "..".
QString absoluteAsItStands(const QString& path);
// The same with folder in front of a relative path, joined as text (the print dialog's HOME).
QString absoluteAsItStands(const QString& path, const QString& folder);

// The system's own bound of links followed in one path.
constexpr int kMaxLinks = 40;
// The name path leads to as the system opens it: a link at the final name is followed, again
// while a link lies there, a relative one against the link's folder; the folders (linked ones,
// "..") are left as they stand, for the system to take. Nothing where those links cannot be
// followed within the system's bound or cannot be read: the system opens no such path either.
std::optional<QByteArray> followedName(const QByteArray& path);

// A name in a folder: the folder as it stands, for the system to take, and the final name there.
struct Place {
    QByteArray folder;
    QByteArray name;
};
// The folder of path as it stands and its final name: the text up to the last "/" ("." for a
// bare name, "/" at the root) and the text after it (empty after a trailing "/").
Place placeAsItStands(const QByteArray& path);
// The folder of path as it stands (placeAsItStands).
QString folderOf(const QString& path);
// Where path leads, whether a file lies there or not: the place of its followed name. Nothing for
// an empty path or one whose links cannot be followed.
std::optional<Place> placeOf(const QByteArray& path);
// The same name in the same folder: the folders by identity, so that a linked folder and ".."
// lead where the system takes them. The names first, which nearly always differ.
bool samePlace(const Place& a, const Place& b);

// Whether path names a regular file, links followed: for files another library opens, such
// as databases, which may be larger than the bound of the files the program reads.
bool isRegularFile(const QString& path);
// What tells one file from another whatever its name: the device and the inode.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file at path, links followed; nothing when there is none.
std::optional<FileIdentity> identityOf(const QString& path);
std::optional<FileIdentity> identityOf(const QByteArray& path);
// What a write to a file changes: its identity, its size and the time of its last change, to the
// nanosecond. Nothing when there is no file.
struct FileState {
    FileIdentity identity;
    qint64 size = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;
    bool operator==(const FileState&) const = default;
};
std::optional<FileState> stateOf(const QString& path);
// What the owner of a file decided of its access: its permission bits and its access list (its
// bytes as AccessList reads them; empty where it has none, or its drive keeps none). Where a list
// is kept, the group's bits are its mask.
struct FileAccess {
    unsigned permissions = 0;
    QByteArray accessList;
};
// That of the file at path while it is the file of that identity (links followed), looked at
// through a NameDescriptor; nothing when another file or none lies there, or its list could not
// be read.
std::optional<FileAccess> accessOf(const QString& path, const FileIdentity& identity);
// A descriptor of a name alone (O_PATH: nothing of the file is opened, and its close drops no
// lock the process holds on it), of name in the folder open as folder (AT_FDCWD: the current
// one), kept only while it is the file of identity: a link at the name is followed unless flags
// hold O_NOFOLLOW. Closed when it goes.
class NameDescriptor {
  public:
    NameDescriptor(int folder, const QByteArray& name, int flags, const FileIdentity& identity);
    ~NameDescriptor();
    NameDescriptor(const NameDescriptor&) = delete;
    NameDescriptor& operator=(const NameDescriptor&) = delete;
    // Whether it is open, the file of that identity.
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Its file's read, write and execute bits.
    unsigned permissions() const { return permissions_; }

  private:
    int fd_ = -1;
    unsigned permissions_ = 0;
};
// The name by which the system opens the file of a descriptor of this process anew, whatever
// lies at its name now: /proc/self/fd/N.
QByteArray descriptorName(int fd);

}  // namespace FilePath
