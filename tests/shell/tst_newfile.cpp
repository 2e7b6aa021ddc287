// The writer of new files: every name a folder takes is written by every writer, a write cut
// short leaves nothing behind once its name is written again, and each step of the writer
// (the hidden file made, written, flushed, named, the folder flushed) is held by a failing row,
// seen through the windows that write: the teacher export, the window picture, the room set,
// the preferences and the backup copy.

#include "masterdata/ui/LehrerFachRaum.h"
#include "menus/ui/Snapshot.h"
#include "oral/ui/ExamSettingsUi.h"
#include "shell/AccessList.h"
#include "shell/Backup.h"
#include "shell/FilePath.h"
#include "shell/NewFile.h"
#include "shell/Prefs.h"
#include "shell/TextFile.h"
#include "shell/globalsModule.h"
#include "support/ExamFileLinks.h"
#include "support/FolderEntries.h"
#include "support/ScriptedDialogs.h"
#include "support/SystemAccessList.h"
#include "support/SystemOpen.h"
#include "support/TestProgram.h"
#include "support/WriterSteps.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUtf8StringView>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <utility>
#include <vector>

using globalsModule::g;
using NewFile::Step;
using NewFile::Writer;

namespace {

// What the system answers for one folder and the files in it, where a test says so: the flush
// of a file or of the folder itself failing with an errno, the change of a hidden file's bits
// failing with one, its owner or group, its group alone, the first look at a hidden file's
// state, and the longest name the folder takes; and, where a test listens, which flushes and
// changes of owner were made in it. Seen by the system's own calls (below), which the program's
// libraries make.
struct Answers {
    QByteArray folder;  // as the system names it, links resolved
    int fileFlush = 0;
    int folderFlush = 0;
    int bits = 0;
    int owner = 0;              // of the change of a hidden file's owner or group
    int groupAlone = 0;         // of the change of its group alone (the owner left as it is)
    bool groupIgnored = false;  // that change taken, but the file keeps the group it has
    int firstState = 0;         // of the first look at a hidden file's state, then none
    int accessList = 0;         // of a read of a file's access list by its descriptor's name
    long nameMax = 0;
    // A name in the folder under which, at the first look at its state, a hard link of the file
    // swapTo is put, in place of what lay there: as another program may put it there after the
    // writer's check of the path.
    QByteArray swapName;
    // The same as a descriptor of the name alone (O_PATH) is opened: after that first look.
    QByteArray swapNameAtDescriptor;
    QByteArray swapTo;
    // Of an open for writing of a file in the folder by its descriptor's name (/proc/self/fd/N),
    // as a share's server refuses a colleague's file that access says may be written (sshfs).
    int openForWriting = 0;
    // The system's answers to those opens, 0 for one it opened, where a test listens.
    QList<int>* openedForWriting = nullptr;
    // "file flushed" for a hidden file, "folder flushed"; "group given" and "owner given" for a
    // change of a hidden file's owner or group asked for.
    QStringList* heard = nullptr;
};
Answers answers;

QByteArray openedAs(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target);
    return n > 0 ? QByteArray(target, n) : QByteArray();
}

// While it lives, the system answers for folder as set.
class Answering {
  public:
    explicit Answering(const QString& folder) {
        answers = {};
        answers.folder = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
    }
    ~Answering() { answers = {}; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;
};

// Whether a file opened as at is a writer's hidden file in the folder answered for.
bool isHiddenIn(const QByteArray& at) {
    const qsizetype slash = at.lastIndexOf('/');
    return slash >= 0 && at.left(slash) == answers.folder &&
           NewFile::stemOfHidden(QByteArrayView(at).sliced(slash + 1)).has_value();
}

// Puts a hard link of answers.swapTo under name in the folder answered for, in place of what
// lies there, in one step.
void putSwapTo(const QByteArray& name) {
    const QByteArray target = answers.folder + '/' + name;
    const QByteArray put = target + ".put";
    if (::link(answers.swapTo.constData(), put.constData()) != 0 ||
        ::rename(put.constData(), target.constData()) != 0)
        ::abort();
}

}  // namespace

extern "C" int fsync(int fd) {
    if (answers.heard) {
        struct stat st {};
        const QByteArray at = openedAs(fd);
        if (::fstat(fd, &st) == 0) {
            if (S_ISDIR(st.st_mode) && at == answers.folder)
                *answers.heard << QStringLiteral("folder flushed");
            else if (S_ISREG(st.st_mode) && isHiddenIn(at))
                *answers.heard << QStringLiteral("file flushed");
        }
    }
    if (answers.fileFlush != 0 || answers.folderFlush != 0) {
        struct stat st {};
        const QByteArray at = openedAs(fd);
        if (::fstat(fd, &st) == 0) {
            const int failed =
                S_ISDIR(st.st_mode) && at == answers.folder ? answers.folderFlush
                : S_ISREG(st.st_mode) && at.left(at.lastIndexOf('/')) == answers.folder
                    ? answers.fileFlush
                    : 0;
            if (failed != 0) {
                errno = failed;
                return -1;
            }
        }
    }
    return int(::syscall(SYS_fsync, fd));
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) __THROW {
    const bool hidden = isHiddenIn(openedAs(fd));
    if (hidden && answers.heard) {
        if (group != gid_t(-1)) *answers.heard << QStringLiteral("group given");
        if (owner != uid_t(-1)) *answers.heard << QStringLiteral("owner given");
    }
    const int refused = !hidden                                         ? 0
                        : answers.groupAlone != 0 && owner == uid_t(-1) ? answers.groupAlone
                                                                        : answers.owner;
    if (refused != 0) {
        errno = refused;
        return -1;
    }
    if (hidden && answers.groupIgnored && owner == uid_t(-1)) return 0;
    return int(::syscall(SYS_fchown, fd, owner, group));
}

extern "C" int fstat(int fd, struct stat* st) __THROW {
    if (answers.firstState != 0 && isHiddenIn(openedAs(fd))) {
        errno = std::exchange(answers.firstState, 0);
        return -1;
    }
    using Call = int (*)(int, struct stat*);
    static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fstat"));
    return system(fd, st);
}

extern "C" int fstatat(int at, const char* name, struct stat* st, int flags) __THROW {
    if (!answers.swapName.isEmpty() && answers.swapName == name && openedAs(at) == answers.folder)
        putSwapTo(std::exchange(answers.swapName, {}));
    using Call = int (*)(int, const char*, struct stat*, int);
    static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fstatat"));
    return system(at, name, st, flags);
}

extern "C" int openat(int at, const char* name, int flags, ...) {
    mode_t mode = 0;
    if (passesMode(flags)) {
        va_list more;
        va_start(more, flags);
        mode = va_arg(more, mode_t);
        va_end(more);
    }
    if ((flags & O_PATH) != 0 && !answers.swapNameAtDescriptor.isEmpty() &&
        answers.swapNameAtDescriptor == name && openedAs(at) == answers.folder)
        putSwapTo(std::exchange(answers.swapNameAtDescriptor, {}));
    using Call = int (*)(int, const char*, int, ...);
    static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "openat"));
    return system(at, name, flags, mode);
}

namespace {

// Whether an open is one for writing by a descriptor's name of a file in the folder.
bool opensForWritingInFolder(const char* path, int flags) {
    if ((flags & O_ACCMODE) != O_WRONLY || !QByteArrayView(path).startsWith("/proc/self/fd/"))
        return false;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path, target, sizeof target);
    return QByteArrayView(target, n > 0 ? n : 0).startsWith(answers.folder + '/');
}

// The drive's answer to such an open.
int openForWritingRefusal(const char* path, int flags) {
    return answers.openForWriting != 0 && opensForWritingInFolder(path, flags)
               ? answers.openForWriting
               : 0;
}

void hearOpenForWriting(const char* path, int flags, int answer) {
    if (answers.openedForWriting && opensForWritingInFolder(path, flags))
        *answers.openedForWriting << answer;
}

}  // namespace

QUINTARA_TEST_OPEN_HEARD(open, openForWritingRefusal, hearOpenForWriting)

extern "C" int fchmod(int fd, mode_t mode) __THROW {
    if (answers.bits != 0 && isHiddenIn(openedAs(fd))) {
        errno = answers.bits;
        return -1;
    }
    return int(::syscall(SYS_fchmod, fd, mode));
}

extern "C" long fpathconf(int fd, int name) __THROW {
    if (name == _PC_NAME_MAX && answers.nameMax > 0) return answers.nameMax;
    using Call = long (*)(int, int);
    static const Call system = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fpathconf"));
    return system(fd, name);
}

QUINTARA_TEST_LIST_READ([] { return answers.accessList; })

namespace {

// A disk that takes only the first bytes of a file while it lives: a write past them fails
// with EFBIG (the signal it would send ignored), as on a full disk.
class DiskTakes {
  public:
    explicit DiskTakes(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &was_);
        signal_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, was_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskTakes() {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        ::signal(SIGXFSZ, signal_);
    }
    DiskTakes(const DiskTakes&) = delete;
    DiskTakes& operator=(const DiskTakes&) = delete;

  private:
    rlimit was_{};
    sighandler_t signal_ = SIG_DFL;
};

// The windows that write a file, each with its sentence of a file that was not written.
enum class Kind { Export, Picture, RoomSet, Preferences, Copy };

Writer writerOf(Kind kind) {
    return kind == Kind::Preferences ? Writer::Own
           : kind == Kind::Copy      ? Writer::Copy
                                     : Writer::Chosen;
}

QStringList toldFailed(Kind kind) {
    switch (kind) {
        case Kind::Export:
            return {QStringLiteral("Die Datei konnte nicht geschrieben werden.")};
        case Kind::Picture:
            return {QStringLiteral("Das Bild konnte nicht gespeichert werden.")};
        case Kind::RoomSet:
            return {QStringLiteral("Datei oder Ordner ist schreibgeschützt!")};
        case Kind::Preferences:
            break;
        case Kind::Copy:
            return {QStringLiteral("Kopierfehler")};
    }
    return {};
}

QStringList toldWritten(Kind kind) {
    if (kind == Kind::Copy) return {QStringLiteral("Es wurde eine Sicherungskopie gespeichert.")};
    return {};
}

QStringList roomLines() {
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("R%1;Raum %1 im Neubau").arg(i) << QString();
    return lines;
}

// The folder a kind writes in, and the name it writes there (a copy's name the minute gives).
QString folderOf(Kind kind, const TestProgram& program) {
    if (kind == Kind::Preferences) return program.folder();
    if (kind == Kind::Copy) return g.SicherungsPfad;
    return QDir(program.root()).filePath(QStringLiteral("out"));
}

QString nameOf(Kind kind) {
    switch (kind) {
        case Kind::Export:
            return QStringLiteral("AbiLehrer.txt");
        case Kind::Picture:
            return QStringLiteral("Kurse.jpg");
        case Kind::RoomSet:
            return QStringLiteral("Raeume.txt");
        case Kind::Preferences:
            return QStringLiteral("Quintara.pref");
        case Kind::Copy:
            break;
    }
    return {};
}

// The user's action that writes the file (path: the name chosen in the save dialog); the
// messages it showed.
QStringList act(Kind kind, const QString& path) {
    ScriptedDialogs dialogs;
    dialogs.allowMessages();
    switch (kind) {
        case Kind::Export:
            dialogs.expectSaveFile(path);
            LehrerFachRaum::get()->control<QPushButton>("Lehrerexport")->click();
            break;
        case Kind::Picture: {
            dialogs.expectSaveFile(path);
            QWidget window;
            window.setWindowTitle(QStringLiteral("Kurse"));
            window.resize(240, 90);
            auto* label = new QLabel(QStringLiteral("Kurse der Oberstufe"), &window);
            label->setGeometry(10, 10, 200, 40);
            globalsModule::Screenshot(&window);
            break;
        }
        case Kind::RoomSet:
            dialogs.expectSaveFile(path);
            examsettings::exportRoomSet(QStringLiteral("Raeume.txt"), roomLines());
            break;
        case Kind::Preferences:
            globalsModule::Prefspeichern();
            break;
        case Kind::Copy:
            globalsModule::Sicherungskopie();
            break;
    }
    return dialogs.messages();
}

// What a write of kind that nothing stops puts in its file.
QByteArray written(Kind kind, const TestProgram& program) {
    if (kind == Kind::Copy) return contentsOf(g.DBPfad);
    if (kind == Kind::Preferences) {
        act(kind, {});
        return contentsOf(globalsModule::prefsPath());
    }
    const QString folder = QDir(program.root()).filePath(QStringLiteral("ref"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(nameOf(kind));
    act(kind, path);
    return contentsOf(path);
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

const QByteArray kOld = QByteArrayLiteral("alt\n");

// A program folder with an exam database of thirty teachers, the backup folder and the folder
// "out" beside them and the preferences written, for a write of kind: the folder it writes in,
// what a write that nothing stops puts in its file, and the old file where there is one.
struct Scene {
    TestProgram program;
    QString folder;
    QByteArray expected;

    Scene(Kind kind, bool existing, const QString& name) {
        program.openDatabase();
        for (int i = 1; i <= 30; ++i)
            program.insert(QStringLiteral("Lehrer"),
                           {{QStringLiteral("LehrerKuerzel"), QStringLiteral("L%1").arg(i)},
                            {QStringLiteral("LehrerName"), QStringLiteral("Lehrer %1").arg(i)},
                            {QStringLiteral("LehrerAnrede"), QStringLiteral("Frau")}});
        const QDir root(program.root());
        g.SicherungsPfad = root.filePath(QStringLiteral("Sicherungskopien"));
        root.mkpath(QStringLiteral("Sicherungskopien"));
        root.mkpath(QStringLiteral("out"));
        globalsModule::Prefspeichern();
        folder = folderOf(kind, program);
        expected = written(kind, program);
        if (kind == Kind::Preferences) QFile::remove(path(name));
        if (existing) put(path(name), kOld);
        others = entries(folder);
        others.removeAll(name);
    }
    QString path(const QString& name) const {
        return name.isEmpty() ? QString() : QDir(folder).filePath(name);
    }

    // After a write of kind as name: the folder holds what it held beside the name and, under
    // the name, the new file (newKept) or the old one whole, or none; a copy's folder its one
    // copy or nothing. written: the new file's path.
    void checkLeft(Kind kind, bool existing, const QString& name, bool newKept,
                   QString* written) const {
        if (kind == Kind::Copy) {
            const QStringList now = entries(folder);
            QCOMPARE(now.size(), newKept ? 1 : 0);
            if (!newKept) return;
            *written = QDir(folder).filePath(now.first());
            QCOMPARE(contentsOf(*written), expected);
            return;
        }
        QCOMPARE(entries(folder),
                 sorted(others + (newKept || existing ? QStringList{name} : QStringList())));
        if (newKept) {
            *written = path(name);
            QCOMPARE(contentsOf(*written), expected);
        } else if (existing) {
            QCOMPARE(contentsOf(path(name)), kOld);
        }
    }

    QStringList others;  // what the folder holds beside the name
};

// How a row makes a write fail.
enum class Fault {
    None,
    Step,           // the hook fails the step with EIO
    FileFlush,      // the system's flush of the new file fails with EIO
    FolderFlush,    // the system's flush of the folder fails with EIO
    NoFolderFlush,  // the folder's file system cannot flush a folder (EINVAL)
    DiskFull,       // the disk takes 100 bytes of a file
};

// A final name of n bytes, a…a.txt (n of at least 5).
QString namedOf(int n) {
    return n == 1 ? QStringLiteral("a") : QString(n - 4, QLatin1Char('a')) + QStringLiteral(".txt");
}

QString twoByteLetters(int count, const QString& tail) {
    return QString(count, QChar(0xC4)) + tail;
}

// The names every folder of ours takes, with their bytes: the longest ones among them, whose
// hidden file cannot carry them whole.
QList<QPair<const char*, QString>> finalNames() {
    return {{"1 byte", namedOf(1)},
            {"240 bytes", namedOf(240)},
            {"241 bytes", namedOf(241)},
            {"248 bytes", namedOf(248)},
            {"255 bytes", namedOf(255)},
            {"two-byte letters, 242 bytes", twoByteLetters(119, QStringLiteral(".txt"))},
            // Cut at 240 bytes the name would end inside its 120th letter.
            {"a cut inside a letter, 255 bytes", QLatin1Char('a') + twoByteLetters(127, {})}};
}

// Writes bytes as path with writer; whether it was told written.
bool writeAs(Writer writer, const QString& path, const QByteArray& bytes) {
    switch (writer) {
        case Writer::Chosen:
            return NewFile::writeUtf8(path, QString::fromUtf8(bytes)) ==
                   NewFile::WriteResult::Written;
        case Writer::Own:
            return NewFile::replaceUtf8(path, QString::fromUtf8(bytes));
        case Writer::Copy:
            break;
    }
    return NewFile::copyAsNew([&](const auto& take) { return take(bytes); }, 0644, path);
}

// The rows of each kind, new and, unless it is a copy (which never replaces a file), over a
// file: row(kind, its row name, existing).
void forEachTarget(std::initializer_list<std::pair<Kind, const char*>> kinds,
                   const std::function<void(Kind, const char*, bool)>& row) {
    for (const auto& [kind, kindName] : kinds)
        for (const bool existing : {false, true})
            if (kind != Kind::Copy || !existing) row(kind, kindName, existing);
}

// The last part of a path, as bytes.
QByteArray lastPart(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return bytes.mid(bytes.lastIndexOf('/') + 1);
}

// Runs body in a child process as a plain user (uid and gid 65534, in the further groups given,
// when this test runs as root, else as itself); its exit code, or -1 for a child that did not
// end by itself, 77 where the system refused the change of user.
int asPlainUser(const std::function<int()>& body, const std::vector<gid_t>& groups = {}) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgroups(groups.size(), groups.data()) != 0 ||
                                 ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A folder of its own in /tmp, which a plain user may reach, removed with what it holds.
class FolderInTmp {
  public:
    explicit FolderInTmp(const char* what) {
        QByteArray made = "/tmp/quintara-" + QByteArray(what) + "-XXXXXX";
        if (::mkdtemp(made.data())) path_ = QString::fromLatin1(made);
    }
    ~FolderInTmp() {
        if (!path_.isEmpty()) QDir(path_).removeRecursively();
    }
    FolderInTmp(const FolderInTmp&) = delete;
    FolderInTmp& operator=(const FolderInTmp&) = delete;
    bool isValid() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }
    QByteArray encoded() const { return QFile::encodeName(path_); }

  private:
    QString path_;
};

// A forked child that holds a read lease on the file at path, taken on its own read-only
// descriptor, and does not let go when an open for writing breaks it: it ignores the break's
// signal (SIGIO, whose default action would end it, and the lease with it) and keeps the
// descriptor until it is told, as it goes, to end.
class LeaseHolder {
  public:
    explicit LeaseHolder(const QString& path) {
        const QByteArray file = QFile::encodeName(path);
        int told[2];
        int release[2];
        if (::pipe2(told, O_CLOEXEC) != 0) return;
        if (::pipe2(release, O_CLOEXEC) != 0) {
            ::close(told[0]);
            ::close(told[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(told[0]);
            ::close(release[1]);
            ::signal(SIGIO, SIG_IGN);
            // Past the test's own open: the child makes no call but the system's.
            const int fd = int(::syscall(SYS_openat, AT_FDCWD, file.constData(), O_RDONLY));
            const int answer = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0 ? 0 : errno;
            if (::write(told[1], &answer, sizeof answer) != sizeof answer) ::_exit(1);
            char end;
            while (::read(release[0], &end, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(told[1]);
        ::close(release[0]);
        release_ = release[1];
        if (pid_ > 0 && ::read(told[0], &answer_, sizeof answer_) != sizeof answer_)
            answer_ = ECHILD;
        ::close(told[0]);
    }
    ~LeaseHolder() {
        if (release_ >= 0) ::close(release_);
        if (pid_ > 0)
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
    }
    LeaseHolder(const LeaseHolder&) = delete;
    LeaseHolder& operator=(const LeaseHolder&) = delete;

    // The system's answer to the child's lease: 0 where it holds one.
    int answer() const { return answer_; }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    int answer_ = ECHILD;
};

// The descriptors the process has open, the one that lists them among them.
qsizetype openDescriptors() {
    return entries(QStringLiteral("/proc/self/fd")).size();
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The writers that replace a file of the name, each with its row name.
const std::initializer_list<std::pair<Writer, const char*>> kRewriters = {
    {Writer::Chosen, "an export"}, {Writer::Own, "preferences"}};

// An access list as its attribute's bytes: version 2, then each entry's tag, permission and id.
QByteArray accessList(std::initializer_list<std::array<quint32, 3>> entries) {
    QByteArray bytes;
    const auto add = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    add(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        add(tag, 2);
        add(perm, 2);
        add(id, 4);
    }
    return bytes;
}

constexpr quint32 kNoId = 0xFFFFFFFF;
// user::rw-, user:65534:rw-, group::---, mask::rw-, other::---: the mode shows 0660, while the
// owning group may do nothing and user 65534 read and write.
const QByteArray kNamedList = accessList(
    {{0x01, 6, kNoId}, {0x02, 6, 65534}, {0x04, 0, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}});
// A folder's default list of the same kind, which its new files inherit.
const QByteArray kNamedDefault = accessList(
    {{0x01, 7, kNoId}, {0x02, 7, 65534}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}});

// The attribute of path's file: its access list or default list; empty where it has none.
QByteArray attributeOf(const QString& path, const char* attribute) {
    QByteArray bytes(4096, '\0');
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), attribute, bytes.data(),
                                 size_t(bytes.size()));
    return n > 0 ? bytes.left(n) : QByteArray();
}

QByteArray listOf(const QString& path) {
    return attributeOf(path, AccessList::kAttribute);
}

bool setAttribute(const QString& path, const char* attribute, const QByteArray& bytes) {
    return ::setxattr(QFile::encodeName(path).constData(), attribute, bytes.constData(),
                      size_t(bytes.size()), 0) == 0;
}

// Every kind of write, each with its row name.
const std::initializer_list<std::pair<Kind, const char*>> kEveryKind = {
    {Kind::Export, "teacher export"},
    {Kind::Picture, "window picture"},
    {Kind::RoomSet, "room set"},
    {Kind::Preferences, "preferences"},
    {Kind::Copy, "backup copy"}};

}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(NewFile::Step)
Q_DECLARE_METATYPE(NewFile::Writer)

namespace {

// How a row meets an access list.
enum class ListCase {
    Kept,               // the file replaced or copied has kNamedList
    Refused,            // the same, its drive refusing to give a list (EOPNOTSUPP)
    Failing,            // the same, the giving failing (EIO)
    NoneBelowADefault,  // the file has none, its folder's new files inherit kNamedDefault
    GroupNotKept,       // the file has kNamedList and a group the writer cannot give
    ReadFiltered,       // the file has kNamedList, its read answered ENOSYS by a filter
};

// When a hard link of the exam file comes under the name a writer replaces.
enum class LinkPut {
    Before,        // before the write
    AtFirstLook,   // at the writer's first look at the file's state
    AtDescriptor,  // as the writer opens a descriptor of the name alone, after that look
};

}  // namespace

Q_DECLARE_METATYPE(ListCase)
Q_DECLARE_METATYPE(LinkPut)

class TestNewFile : public QObject {
    Q_OBJECT
  private slots:
    void hiddenForm_data();
    void hiddenForm();
    void everyNameIsWritten_data();
    void everyNameIsWritten();
    void longNamesThroughTheWindows_data();
    void longNamesThroughTheWindows();
    void failedStepLeavesTheOldFile_data();
    void failedStepLeavesTheOldFile();
    void writeCutShortLeavesNothingOnceWrittenAgain_data();
    void writeCutShortLeavesNothingOnceWrittenAgain();
    void bitsOfTheFileWritten_data();
    void bitsOfTheFileWritten();
    void hiddenFileLyingThereIsLeftAlone_data();
    void hiddenFileLyingThereIsLeftAlone();
    void plainUsersFolders();
    void fileSystemKeepingNoBits_data();
    void fileSystemKeepingNoBits();
    void systemStepsInOrder_data();
    void systemStepsInOrder();
    void rewriteKeepsOwnerAndGroup_data();
    void rewriteKeepsOwnerAndGroup();
    void ownerGivenBeforeTheBytes_data();
    void ownerGivenBeforeTheBytes();
    void fileLockedAgainstWriting_data();
    void fileLockedAgainstWriting();
    void driveAskedOnce_data();
    void driveAskedOnce();
    void leaseNotLetGoHoldsNoWrite();
    void rewritesKeepNoDescriptor_data();
    void rewritesKeepNoDescriptor();
    void examFileUnderAnotherName_data();
    void examFileUnderAnotherName();
    void preferencesLeftAsTheyAre_data();
    void preferencesLeftAsTheyAre();
    void accessListKept_data();
    void accessListKept();
};

void TestNewFile::hiddenForm_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("stem");  // empty: no entry of the hidden form
    QTest::newRow("the writers' own") << QByteArray(".T.txt.~qxtmp~aB3xZ9") << QByteArray("T.txt");
    QTest::newRow("a stem with the marker")
        << QByteArray("..~qxtmp~.~qxtmp~000000") << QByteArray(".~qxtmp~");
    QTest::newRow("five letters") << QByteArray(".T.txt.~qxtmp~aB3xZ") << QByteArray();
    QTest::newRow("seven letters") << QByteArray(".T.txt.~qxtmp~aB3xZ9a") << QByteArray();
    QTest::newRow("not a letter") << QByteArray(".T.txt.~qxtmp~aB3x-9") << QByteArray();
    QTest::newRow("a line end after it") << QByteArray(".T.txt.~qxtmp~aB3xZ9\n") << QByteArray();
    QTest::newRow("not hidden") << QByteArray("T.txt.~qxtmp~aB3xZ9") << QByteArray();
    QTest::newRow("an editor's") << QByteArray(".T.txt.swp") << QByteArray();
    QTest::newRow("a backup's") << QByteArray("T.txt~") << QByteArray();
}

// The one description of the hidden form, which the writers and the start's clean-up read.
void TestNewFile::hiddenForm() {
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, stem);
    const std::optional<QByteArrayView> found = NewFile::stemOfHidden(entry);
    QCOMPARE(found.has_value(), !stem.isEmpty());
    if (found) QCOMPARE(found->toByteArray(), stem);
}

void TestNewFile::everyNameIsWritten_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<long>("bound");  // what the folder says it takes; 0: its own answer
    const struct {
        const char* what;
        long bound;
    } bounds[] = {{"the folder's own bound", 0},
                  // An encrypted home folder (eCryptfs).
                  {"a bound of 143", 143},
                  // A FAT or exFAT stick counts 255 letters of six bytes.
                  {"a bound of 1530", 1530}};
    for (const auto& [what, bound] : bounds)
        for (const auto& [rowName, name] : finalNames())
            for (const auto& [writer, writerName] :
                 {std::pair{Writer::Chosen, "an export"}, std::pair{Writer::Own, "preferences"},
                  std::pair{Writer::Copy, "a copy"}})
                for (const bool existing : {false, true}) {
                    if (writer == Writer::Copy && existing) continue;
                    QTest::addRow("%s, %s, %s, %s", writerName, existing ? "existing" : "new",
                                  rowName, what)
                        << writer << existing << name << bound;
                }
}

// Whatever name of up to 255 bytes a folder takes is written, new and over a file, with a hidden
// name within the folder's bound (at most 255 bytes), whole UTF-8, and that name whole where it
// fits; nothing else is left.
void TestNewFile::everyNameIsWritten() {
    QFETCH(Writer, writer);
    QFETCH(bool, existing);
    QFETCH(QString, name);
    QFETCH(long, bound);
    const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (existing) put(path, kOld);
    QStringList hidden;
    const WriterSteps steps([&](Writer, Step step, const QString& file) {
        if (step == Step::Make) hidden << file;
        return 0;
    });
    const Answering answering(folder.path());
    answers.nameMax = bound;
    const QByteArray bytes("neu\n");
    QVERIFY(writeAs(writer, path, bytes));
    QCOMPARE(entries(folder.path()), QStringList{name});
    QCOMPARE(contentsOf(path), bytes);
    QCOMPARE(hidden.size(), 1);
    const QByteArray made = lastPart(hidden.first());
    const long most = bound > 0 && bound < 255 ? bound : 255;
    QVERIFY2(made.size() <= most, made.constData());
    QVERIFY2(QUtf8StringView(made).isValidUtf8(), made.constData());
    const QByteArray whole = '.' + QFile::encodeName(name) + NewFile::kMarker;
    if (whole.size() + NewFile::kLetters <= most) {
        QCOMPARE(made.left(whole.size()), whole);
        QCOMPARE(made.size(), whole.size() + NewFile::kLetters);
    } else {
        const std::optional<QByteArrayView> stem = NewFile::stemOfHidden(made);
        QVERIFY(stem && QFile::encodeName(name).startsWith(*stem) && !stem->isEmpty());
    }
}

void TestNewFile::longNamesThroughTheWindows_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("name");
    forEachTarget(
        {{Kind::Export, "teacher export"},
         {Kind::Picture, "window picture"},
         {Kind::RoomSet, "room set"}},
        [](Kind kind, const char* kindName, bool existing) {
            for (const auto& [rowName, name] : finalNames().mid(2))
                QTest::addRow("%s, %s, %s", kindName, existing ? "existing" : "new", rowName)
                    << kind << existing << name;
        });
}

// A name up to the folder's bound, chosen in the save dialog of a window, is written, told by
// no message, with nothing else left.
void TestNewFile::longNamesThroughTheWindows() {
    QFETCH(Kind, kind);
    QFETCH(bool, existing);
    QFETCH(QString, name);
    const Scene scene(kind, existing, name);
    QVERIFY(!scene.expected.isEmpty());
    const QString path = scene.path(name);
    QCOMPARE(act(kind, path), QStringList());
    QCOMPARE(entries(scene.folder), QStringList{name});
    QCOMPARE(contentsOf(path), scene.expected);
}

void TestNewFile::failedStepLeavesTheOldFile_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Step>("step");  // for Fault::Step
    const struct {
        Fault fault;
        Step step;
        const char* what;
    } faults[] = {
        {Fault::None, Step::Make, "nothing fails"},
        {Fault::Step, Step::Make, "the hidden file cannot be made"},
        {Fault::Step, Step::Write, "its writing fails"},
        {Fault::Step, Step::Flush, "its flush fails"},
        {Fault::Step, Step::Name, "its naming fails"},
        {Fault::Step, Step::FlushFolder, "the folder's flush fails"},
        {Fault::FileFlush, Step::Make, "the system's flush of the file fails"},
        {Fault::FolderFlush, Step::Make, "the system's flush of the folder fails"},
        {Fault::NoFolderFlush, Step::Make, "the file system flushes no folder"},
        {Fault::DiskFull, Step::Make, "the disk takes 100 bytes"},
    };
    forEachTarget(kEveryKind, [&faults](Kind kind, const char* kindName, bool existing) {
        for (const auto& [fault, step, what] : faults)
            QTest::addRow("%s, %s, %s", kindName, existing ? "over a file" : "new", what)
                << kind << existing << fault << step;
    });
}

// A write that fails at any step is told with the window's sentence (the preferences tell
// nothing), and leaves the old file whole under its name, or none, and nothing else. Only a flush
// of the folder that fails after the naming leaves the new file (a copy not even that). The
// system's own flushes are seen: a flush left out is a flush that cannot fail.
void TestNewFile::failedStepLeavesTheOldFile() {
    QFETCH(Kind, kind);
    QFETCH(bool, existing);
    QFETCH(Fault, fault);
    QFETCH(Step, step);
    const QString name = nameOf(kind);
    const Scene scene(kind, existing, name);
    QVERIFY(!scene.expected.isEmpty());
    const QString& folder = scene.folder;
    QStringList told;
    {
        const Writer writer = writerOf(kind);
        const WriterSteps steps([&](Writer at, Step taken, const QString&) {
            return fault == Fault::Step && at == writer && taken == step ? EIO : 0;
        });
        const Answering answering(folder);
        answers.fileFlush = fault == Fault::FileFlush ? EIO : 0;
        answers.folderFlush = fault == Fault::FolderFlush     ? EIO
                              : fault == Fault::NoFolderFlush ? EINVAL
                                                              : 0;
        std::optional<DiskTakes> disk;
        if (fault == Fault::DiskFull) disk.emplace(100);
        told = act(kind, scene.path(name));
    }
    const bool folderFlushFailed =
        fault == Fault::FolderFlush || (fault == Fault::Step && step == Step::FlushFolder);
    const bool failed = fault != Fault::None && fault != Fault::NoFolderFlush;
    const bool newKept = !failed || (folderFlushFailed && kind != Kind::Copy);
    QCOMPARE(told, failed ? toldFailed(kind) : toldWritten(kind));
    QString written;
    scene.checkLeft(kind, existing, name, newKept, &written);
}

void TestNewFile::writeCutShortLeavesNothingOnceWrittenAgain_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Step>("step");  // the writer is killed before it
    const struct {
        Step step;
        const char* what;
    } steps[] = {{Step::Make, "the making"},
                 {Step::Write, "the writing"},
                 {Step::Flush, "the flushing"},
                 {Step::Name, "the naming"},
                 {Step::FlushFolder, "the folder's flush"}};
    forEachTarget(
        {{Kind::RoomSet, "export"}, {Kind::Picture, "window picture"}},
        [&steps](Kind kind, const char* kindName, bool existing) {
            const char* const over = existing ? "over a file" : "new";
            for (const auto& [step, what] : steps)
                QTest::addRow("%s, %s, killed before %s", kindName, over, what)
                    << kind << existing << nameOf(kind) << step;
            // Its hidden file carries a cut of it.
            QTest::addRow("%s, %s, a name of 250 bytes, killed before the flushing", kindName, over)
                << kind << existing << namedOf(250) << Step::Flush;
        });
}

// A write killed at any step leaves the old file or the new one whole under its name; the next
// write of that name removes what the killed one left, and nothing of the user's: a link and a
// folder of the hidden form, names that are near it, the leftover of another name.
void TestNewFile::writeCutShortLeavesNothingOnceWrittenAgain() {
    QFETCH(Kind, kind);
    QFETCH(bool, existing);
    QFETCH(QString, name);
    QFETCH(Step, step);
    const Scene scene(kind, existing, name);
    QVERIFY(!scene.expected.isEmpty());
    const QString& folder = scene.folder;
    const QString path = scene.path(name);
    const QByteArray& expected = scene.expected;
    const QDir at(folder);
    const QString stem = QFile::decodeName(NewFile::hiddenStem(QFile::encodeName(name), 255));
    const QString marked = QLatin1Char('.') + stem + QString::fromLatin1(NewFile::kMarker);
    const QStringList users{QStringLiteral("notizen.txt"),
                            marked + QStringLiteral("link00"),
                            marked + QStringLiteral("dir000"),
                            QLatin1Char('.') + stem + QStringLiteral(".swp"),
                            marked + QStringLiteral("aB3xZ"),
                            QStringLiteral(".anderes.txt") + QString::fromLatin1(NewFile::kMarker) +
                                QStringLiteral("aB3xZ9")};
    put(at.filePath(users[0]), "eigene\n");
    QVERIFY(QFile::link(users[0], at.filePath(users[1])));
    QVERIFY(at.mkdir(users[2]));
    for (const QString& user : users.mid(3)) put(at.filePath(user), "eigene\n");

    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        const WriterSteps killing([&](Writer, Step taken, const QString&) {
            if (taken == step) ::raise(SIGKILL);
            return 0;
        });
        act(kind, path);
        ::_exit(5);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the writer was not killed");
    // The name holds a whole file; a kill after the making leaves a hidden file beside it.
    const bool named = step == Step::FlushFolder;
    if (named)
        QCOMPARE(contentsOf(path), expected);
    else if (existing)
        QCOMPARE(contentsOf(path), kOld);
    else
        QVERIFY(!QFileInfo::exists(path));
    QStringList left = entries(folder);
    for (const QString& user : users) left.removeAll(user);
    const QStringList hidden = left.filter(QRegularExpression(
        QLatin1Char('^') + QRegularExpression::escape(marked) + QStringLiteral("[A-Za-z0-9]{6}$")));
    QCOMPARE(hidden.size(), step == Step::Make || named ? 0 : 1);

    QCOMPARE(act(kind, path), QStringList());
    QCOMPARE(entries(folder), sorted(users + QStringList{name}));
    QCOMPARE(contentsOf(path), expected);
    QCOMPARE(QFile::symLinkTarget(at.filePath(users[1])), at.filePath(users[0]));
    QCOMPARE(contentsOf(at.filePath(users[0])), QByteArray("eigene\n"));
}

void TestNewFile::bitsOfTheFileWritten_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("existing");  // the bits of the file there; -1: none
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("bits");  // of the file written
    for (const auto& [writer, writerName] : kRewriters) {
        const bool own = writer == Writer::Own;
        // A file there keeps its read, write and execute bits, never its set-user, set-group
        // and sticky bits.
        for (const auto& [was, kept] :
             {std::pair{0644, 0644}, std::pair{0640, 0640}, std::pair{0604, 0604},
              std::pair{04755, 0755}, std::pair{02770, 0770}, std::pair{01666, 0666}})
            QTest::addRow("%s over a file of %04o", writerName, was)
                << writer << was << 022 << kept;
        // A new export as a new file gets them, new preferences 0644.
        for (const int mask : {022, 027, 077, 0})
            QTest::addRow("%s, new, umask %03o", writerName, mask)
                << writer << -1 << mask << (own ? 0644 : 0666 & ~mask);
    }
}

void TestNewFile::bitsOfTheFileWritten() {
    QFETCH(Writer, writer);
    QFETCH(int, existing);
    QFETCH(int, umask);
    QFETCH(int, bits);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Datei.txt"));
    if (existing >= 0) {
        put(path, kOld);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(existing)), 0);
        QCOMPARE(int(modeOf(path)), existing);
    }
    const mode_t was = ::umask(mode_t(umask));
    const bool done = writeAs(writer, path, "neu\n");
    ::umask(was);
    QVERIFY(done);
    QCOMPARE(contentsOf(path), QByteArray("neu\n"));
    QCOMPARE(QString::number(modeOf(path), 8), QString::number(bits, 8));
}

void TestNewFile::hiddenFileLyingThereIsLeftAlone_data() {
    QTest::addColumn<Writer>("writer");
    QTest::newRow("an export") << Writer::Chosen;
    QTest::newRow("preferences") << Writer::Own;
    QTest::newRow("a copy") << Writer::Copy;
}

// A file put under the hidden name the writer chose, just before it makes its file there, is
// neither written into nor renamed: the writer makes its file under another hidden name.
void TestNewFile::hiddenFileLyingThereIsLeftAlone() {
    QFETCH(Writer, writer);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("T.txt"));
    QString planted;
    const WriterSteps steps([&](Writer, Step step, const QString& file) {
        if (step == Step::Make && planted.isEmpty()) {
            planted = file;
            put(file, "fremd\n");
        }
        return 0;
    });
    const QByteArray bytes("neu\n");
    QVERIFY(writeAs(writer, path, bytes));
    QVERIFY(!planted.isEmpty());
    QCOMPARE(contentsOf(path), bytes);
    QCOMPARE(contentsOf(planted), QByteArray("fremd\n"));
    QCOMPARE(entries(folder.path()),
             sorted({QStringLiteral("T.txt"), QFileInfo(planted).fileName()}));
}

// As a plain user: a file that user may not write is not replaced by an export, though the
// folder may be written; in a folder that may be written and searched but not listed, an export
// is written (its folder cannot be opened to be flushed) and the leftovers there stay, where a
// backup copy is refused.
void TestNewFile::plainUsersFolders() {
    const bool root = ::geteuid() == 0;
    const FolderInTmp made("plain");
    QVERIFY(made.isValid());
    const QString& base = made.path();
    // Before the folder goes: an unlisted folder keeps what it holds.
    const auto listed = qScopeGuard(
        [&] { ::chmod(QFile::encodeName(base + QStringLiteral("/unlisted")).constData(), 0700); });
    QCOMPARE(::chmod(made.encoded().constData(), 0755), 0);
    const QDir at(base);
    QVERIFY(at.mkdir(QStringLiteral("written")) && at.mkdir(QStringLiteral("unlisted")));
    const QString kept = at.filePath(QStringLiteral("written/fest.txt"));
    const QString unlisted = at.filePath(QStringLiteral("unlisted"));
    const QString leftover = unlisted + QStringLiteral("/.neu.txt") +
                             QString::fromLatin1(NewFile::kMarker) + QStringLiteral("aB3xZ9");
    put(kept, kOld);
    put(leftover, "halb");
    const auto own = [&](const QString& path) {
        return !root || ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
    };
    // Root's file in the plain user's folder; the plain user's own file without write bits.
    QVERIFY(own(at.filePath(QStringLiteral("written"))) && own(unlisted) && own(leftover));
    QCOMPARE(::chmod(QFile::encodeName(kept).constData(), root ? 0644 : 0444), 0);
    QCOMPARE(::chmod(QFile::encodeName(unlisted).constData(), 0300), 0);

    const int failed = asPlainUser([&] {
        int wrong = 0;
        if (NewFile::writeUtf8(kept, QStringLiteral("neu\n")) != NewFile::WriteResult::Failed)
            wrong |= 1;
        if (NewFile::writeUtf8(unlisted + QStringLiteral("/neu.txt"), QStringLiteral("neu\n")) !=
            NewFile::WriteResult::Written)
            wrong |= 2;
        const QByteArray bytes("Kopie\n");
        if (NewFile::copyAsNew([&](const auto& take) { return take(bytes); }, 0644,
                               unlisted + QStringLiteral("/Kopie.rbd")))
            wrong |= 4;
        return wrong;
    });
    if (failed == 77) QSKIP("the system refused the change to a plain user (uid 65534)");
    QVERIFY2((failed & 1) == 0, "a file that may not be written was replaced");
    QVERIFY2((failed & 2) == 0, "a folder that may not be listed took no export");
    QVERIFY2((failed & 4) == 0, "a copy was stored in a folder that could not be flushed");
    QCOMPARE(failed, 0);
    QCOMPARE(contentsOf(kept), kOld);
    QCOMPARE(::chmod(QFile::encodeName(unlisted).constData(), 0700), 0);
    QCOMPARE(contentsOf(unlisted + QStringLiteral("/neu.txt")), QByteArray("neu\n"));
    QCOMPARE(entries(unlisted),
             sorted({QStringLiteral("neu.txt"), QFileInfo(leftover).fileName()}));
}

void TestNewFile::fileSystemKeepingNoBits_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("error");  // of the change of the hidden file's bits
    const struct {
        int error;
        const char* what;
    } errors[] = {{EPERM, "EPERM, a mount of a fixed owner"},
                  {ENOSYS, "ENOSYS, a FUSE FAT driver"},
                  {EOPNOTSUPP, "EOPNOTSUPP, a desktop's smb:// share"},
                  {EIO, "EIO, a failing disk"}};
    forEachTarget(kEveryKind, [&errors](Kind kind, const char* kindName, bool existing) {
        for (const auto& [error, what] : errors)
            QTest::addRow("%s, %s, %s", kindName, existing ? "over a file" : "new", what)
                << kind << existing << error;
    });
}

// Where the file system refuses to set the bits of the hidden file (it keeps none of ours), every
// writer writes all the same, told written, and its file keeps the bits it was made with: never
// wider than asked. Any other failure of that step is the failure of the writers that set bits
// (over a file, the preferences, the copy), the old file whole.
void TestNewFile::fileSystemKeepingNoBits() {
    QFETCH(Kind, kind);
    QFETCH(bool, existing);
    QFETCH(int, error);
    const QString name = nameOf(kind);
    const Scene scene(kind, existing, name);
    QVERIFY(!scene.expected.isEmpty());
    QStringList told;
    {
        const Answering answering(scene.folder);
        answers.bits = error;
        told = act(kind, scene.path(name));
    }
    // A new export, picture or room set keeps the bits it is made with.
    const bool setsBits = existing || kind == Kind::Preferences || kind == Kind::Copy;
    const bool failed = setsBits && error == EIO;
    QCOMPARE(told, failed ? toldFailed(kind) : toldWritten(kind));
    QString written;
    scene.checkLeft(kind, existing, name, !failed, &written);
    if (QTest::currentTestFailed() || written.isEmpty()) return;
    const mode_t made = setsBits ? 0600 : 0666 & ~currentUmask();
    QCOMPARE(QString::number(modeOf(written), 8), QString::number(made, 8));
}

void TestNewFile::systemStepsInOrder_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("existing");
    forEachTarget(kEveryKind, [](Kind kind, const char* kindName, bool existing) {
        QTest::addRow("%s, %s", kindName, existing ? "over a file" : "new") << kind << existing;
    });
}

// Every writer flushes its file, names it, then flushes the folder, each by the system's own
// call: a step still told to the hook but no longer made is heard missing.
void TestNewFile::systemStepsInOrder() {
    QFETCH(Kind, kind);
    QFETCH(bool, existing);
    const QString name = nameOf(kind);
    const Scene scene(kind, existing, name);
    QStringList heard;
    {
        const WriterSteps steps([&](Writer, Step step, const QString&) {
            if (step == Step::Name || step == Step::Link || step == Step::Rename)
                heard << QStringLiteral("named");
            return 0;
        });
        const Answering answering(scene.folder);
        answers.heard = &heard;
        QCOMPARE(act(kind, scene.path(name)), toldWritten(kind));
    }
    QCOMPARE(heard, QStringList({QStringLiteral("file flushed"), QStringLiteral("named"),
                                 QStringLiteral("folder flushed")}));
}

void TestNewFile::rewriteKeepsOwnerAndGroup_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("plain");  // written by a plain user (65534:65534, in group 100)
    QTest::addColumn<int>("uid");     // of the file replaced
    QTest::addColumn<int>("gid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("folderGroup");  // a folder with the set-group bit of it; -1: without
    // By the system to the change of owner or group; 0: none; -1: the group's change taken, but
    // the file keeps the group it has, as a share may.
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("keptUid");  // of the file written; -1: nothing written
    QTest::addColumn<int>("keptGid");
    QTest::addColumn<int>("keptMode");
    for (const auto& [writer, writerName] : kRewriters) {
        QTest::addRow("%s by root over a user's file", writerName)
            << writer << false << 65534 << 100 << 0660 << -1 << 0 << 65534 << 100 << 0660;
        QTest::addRow("%s over the user's own file of a group it is in", writerName)
            << writer << true << 65534 << 100 << 0660 << -1 << 0 << 65534 << 100 << 0660;
        // The group is the writer's to give, the owner is not.
        QTest::addRow("%s over a colleague's file of a group it is in", writerName)
            << writer << true << 1000 << 100 << 0660 << -1 << 0 << 65534 << 100 << 0660;
        // A group it cannot give: the group the file gets instead, its own or the folder's, may
        // do no more than everyone could.
        QTest::addRow("%s over the user's own file of a group it is not in", writerName)
            << writer << true << 65534 << 50 << 0660 << -1 << 0 << 65534 << 65534 << 0600;
        for (const auto& [mode, kept] : {std::pair{0640, 0600}, std::pair{0664, 0644}})
            QTest::addRow("%s over the user's own %04o file of group 0", writerName, mode)
                << writer << true << 65534 << 0 << mode << -1 << 0 << 65534 << 65534 << kept;
        QTest::addRow("%s over the user's own 0640 file of group 0, the folder's group 100",
                      writerName)
            << writer << true << 65534 << 0 << 0640 << 100 << 0 << 65534 << 100 << 0600;
        QTest::addRow("%s over the user's own 0666 file of group 0", writerName)
            << writer << true << 65534 << 0 << 0666 << -1 << 0 << 65534 << 65534 << 0666;
        // Refused as a share's server refuses it (sshfs), an id the system cannot map, a mount
        // of a fixed owner, a file system that keeps no owner.
        for (const auto& [error, what] :
             {std::pair{EACCES, "EACCES"}, std::pair{EINVAL, "EINVAL"}, std::pair{EPERM, "EPERM"},
              std::pair{ENOSYS, "ENOSYS"}, std::pair{EOPNOTSUPP, "EOPNOTSUPP"}})
            QTest::addRow("%s by root, the change refused with %s", writerName, what)
                << writer << false << 65534 << 100 << 0660 << -1 << error << 0 << 0 << 0600;
        QTest::addRow("%s by root, the group's change taken and not made", writerName)
            << writer << false << 65534 << 100 << 0640 << -1 << -1 << 65534 << 0 << 0600;
        QTest::addRow("%s by root, the change failing with EIO", writerName)
            << writer << false << 65534 << 100 << 0660 << -1 << EIO << -1 << -1 << 0660;
    }
}

// A rewrite gives the new file the owner and group of the file it replaces where the system
// lets the writer give them, its bits as the file had them; what it may not give stays as the
// system made it, and the file is written; where that is the group, the group's bits are those
// the others had too.
void TestNewFile::rewriteKeepsOwnerAndGroup() {
    QFETCH(Writer, writer);
    QFETCH(bool, plain);
    QFETCH(int, uid);
    QFETCH(int, gid);
    QFETCH(int, mode);
    QFETCH(int, folderGroup);
    QFETCH(int, answered);
    QFETCH(int, keptUid);
    QFETCH(int, keptGid);
    QFETCH(int, keptMode);
    if (::geteuid() != 0)
        QSKIP("only root gives a file to another user and group; run the test as root");
    // A folder every user may write, without the sticky bit (a rename may replace another
    // user's file), and without the set-group bit (a new file gets its maker's group) unless
    // the row gives the folder a group.
    const FolderInTmp made("owner");
    QVERIFY(made.isValid());
    const QString& base = made.path();
    if (folderGroup >= 0) QCOMPARE(::chown(made.encoded().constData(), 0, gid_t(folderGroup)), 0);
    QCOMPARE(::chmod(made.encoded().constData(), folderGroup >= 0 ? 02777 : 0777), 0);
    const QString path = base + QStringLiteral("/Datei.txt");
    put(path, kOld);
    const QByteArray file = QFile::encodeName(path);
    QCOMPARE(::chown(file.constData(), uid_t(uid), gid_t(gid)), 0);
    QCOMPARE(::chmod(file.constData(), mode_t(mode)), 0);

    const Answering answering(base);
    answers.owner = std::max(answered, 0);
    answers.groupIgnored = answered < 0;
    const auto write = [&] { return writeAs(writer, path, "neu\n") ? 0 : 1; };
    const int failed = plain ? asPlainUser(write, {100}) : write();
    if (failed == 77) QSKIP("the system refused the change to a plain user (uid 65534)");
    struct stat st {};
    QCOMPARE(::lstat(file.constData(), &st), 0);
    if (keptUid < 0) {
        QCOMPARE(failed, 1);
        QCOMPARE(contentsOf(path), kOld);
        QCOMPARE(int(st.st_uid), uid);
        QCOMPARE(int(st.st_gid), gid);
    } else {
        QCOMPARE(failed, 0);
        QCOMPARE(contentsOf(path), QByteArray("neu\n"));
        QCOMPARE(int(st.st_uid), keptUid);
        QCOMPARE(int(st.st_gid), keptGid);
    }
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(keptMode, 8));
    QCOMPARE(entries(base), QStringList{QStringLiteral("Datei.txt")});
}

void TestNewFile::ownerGivenBeforeTheBytes_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("uid");  // of the file replaced
    QTest::addColumn<int>("gid");
    QTest::addColumn<int>("groupAlone");     // how the system answers the change of the group alone
    QTest::addColumn<int>("firstState");     // and the first look at the hidden file's state
    QTest::addColumn<QStringList>("heard");  // empty where nothing is written
    const QStringList written{QStringLiteral("written"), QStringLiteral("file flushed"),
                              QStringLiteral("folder flushed")};
    const QStringList both =
        QStringList{QStringLiteral("group given"), QStringLiteral("owner given")} + written;
    for (const auto& [writer, writerName] : kRewriters) {
        // On a mount whose files all show its owner, a call even of the same ids is refused.
        QTest::addRow("%s over a file of the writer's own ids", writerName)
            << writer << 0 << 0 << 0 << 0 << written;
        QTest::addRow("%s over another user's file of another group", writerName)
            << writer << 65534 << 100 << 0 << 0 << both;
        QTest::addRow("%s, the group's change failing with EIO, the owner the writer's", writerName)
            << writer << 0 << 100 << EIO << 0 << QStringList();
        QTest::addRow("%s, the hidden file's state unread (EIO), the ids the writer's", writerName)
            << writer << 0 << 0 << 0 << EIO << QStringList();
    }
}

// The owner and group are given before a byte is written, each by a call of its own and only
// where it differs; a change of the group that fails, or a state of the hidden file that cannot
// be read, fails the write and leaves the old file whole.
void TestNewFile::ownerGivenBeforeTheBytes() {
    QFETCH(Writer, writer);
    QFETCH(int, uid);
    QFETCH(int, gid);
    QFETCH(int, groupAlone);
    QFETCH(int, firstState);
    QFETCH(QStringList, heard);
    if (::geteuid() != 0)
        QSKIP("only root gives a file to another user and group; run the test as root");
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Datei.txt"));
    put(path, kOld);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), uid_t(uid), gid_t(gid)), 0);
    QStringList steps;
    bool done = false;
    {
        const WriterSteps hook([&](Writer, Step step, const QString&) {
            if (step == Step::Write) steps << QStringLiteral("written");
            return 0;
        });
        const Answering answering(folder.path());
        answers.heard = &steps;
        answers.groupAlone = groupAlone;
        answers.firstState = firstState;
        done = writeAs(writer, path, "neu\n");
    }
    QCOMPARE(done, !heard.isEmpty());
    if (!heard.isEmpty()) QCOMPARE(steps, heard);
    QCOMPARE(contentsOf(path), done ? QByteArray("neu\n") : kOld);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("Datei.txt")});
}

void TestNewFile::fileLockedAgainstWriting_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("plain");  // written by a plain user over its own file, else by the
                                      // test's user (root in the suite) through the window
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    // Refused for root, and for the file's owner who is not root: a file that grants writing to
    // its group alone is written by root.
    const struct {
        int mode;
        bool byRoot;
        bool byOwner;
    } modes[] = {{0444, true, true},   {0400, true, true},   {0555, true, true},
                 {0644, false, false}, {0600, false, false}, {0464, false, true},
                 {0060, false, true}};
    const bool root = ::geteuid() == 0;
    for (const auto& [kind, kindName] :
         {std::pair{Kind::Export, "teacher export"}, std::pair{Kind::Picture, "window picture"},
          std::pair{Kind::RoomSet, "room set"}})
        for (const auto& [mode, byRoot, byOwner] : modes)
            QTest::addRow("%s over a file of %04o", kindName, mode)
                << kind << false << mode << (root ? byRoot : byOwner);
    for (const auto& [mode, byRoot, byOwner] : modes)
        QTest::addRow("a plain user's export over its own file of %04o", mode)
            << Kind::Export << true << mode << byOwner;
}

// A chosen file whose bits grant writing to no one is locked against writing whoever writes,
// root too, whatever the check of access says (a share that leaves it to its server answers
// yes): refused with the window's sentence, the file as it was, nothing left beside it.
void TestNewFile::fileLockedAgainstWriting() {
    QFETCH(Kind, kind);
    QFETCH(bool, plain);
    QFETCH(int, mode);
    QFETCH(bool, refused);
    const QString name = nameOf(kind);
    if (plain) {
        const FolderInTmp made("locked");
        QVERIFY(made.isValid());
        const QString& base = made.path();
        const QString path = base + QLatin1Char('/') + name;
        put(path, kOld);
        const QByteArray file = QFile::encodeName(path);
        if (::geteuid() == 0) {
            QCOMPARE(::chown(made.encoded().constData(), 65534, 65534), 0);
            QCOMPARE(::chown(file.constData(), 65534, 65534), 0);
        }
        QCOMPARE(::chmod(file.constData(), mode_t(mode)), 0);
        const int failed = asPlainUser([&] {
            return NewFile::writeUtf8(path, QStringLiteral("neu\n")) ==
                           (refused ? NewFile::WriteResult::Failed : NewFile::WriteResult::Written)
                       ? 0
                       : 1;
        });
        if (failed == 77) QSKIP("the system refused the change to a plain user (uid 65534)");
        QCOMPARE(failed, 0);
        QCOMPARE(int(modeOf(path)), mode);
        // A file of 0060 is not the owner's to read.
        QCOMPARE(::chmod(file.constData(), mode_t(mode) | 0400), 0);
        QCOMPARE(contentsOf(path), refused ? kOld : QByteArray("neu\n"));
        QCOMPARE(entries(base), QStringList{name});
        return;
    }
    const Scene scene(kind, true, name);
    const QString path = scene.path(name);
    const QByteArray file = QFile::encodeName(path);
    QCOMPARE(::chmod(file.constData(), mode_t(mode)), 0);
    QCOMPARE(act(kind, path), refused ? toldFailed(kind) : QStringList());
    QCOMPARE(int(modeOf(path)), mode);
    QCOMPARE(::chmod(file.constData(), mode_t(mode) | 0400), 0);
    QString written;
    scene.checkLeft(kind, true, name, !refused, &written);
}

void TestNewFile::driveAskedOnce_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("answer");     // the drive's to the open for writing; 0: it opens it
    QTest::addColumn<bool>("bySystem");  // given by the system's own open, else by the hook
    QTest::addColumn<bool>("refused");
    const struct {
        int answer;
        bool refused;
        const char* what;
    } answersOfTheDrive[] = {{0, false, "opened"},
                             {EACCES, true, "EACCES, a share's server refusing the file"},
                             {EPERM, true, "EPERM"},
                             {EROFS, true, "EROFS, a drive mounted for reading"},
                             {EOPNOTSUPP, false, "EOPNOTSUPP, a desktop's smb:// share"},
                             {ENOSYS, false, "ENOSYS"},
                             {ETXTBSY, false, "ETXTBSY, a program being run"},
                             {EAGAIN, false, "EAGAIN, another program's lease"}};
    for (const auto& [kind, kindName] :
         {std::pair{Kind::Export, "teacher export"}, std::pair{Kind::Picture, "window picture"},
          std::pair{Kind::RoomSet, "room set"}, std::pair{Kind::Preferences, "preferences"}})
        for (const auto& [answer, refused, what] : answersOfTheDrive) {
            QTest::addRow("%s, %s", kindName, what) << kind << answer << false << refused;
            if (answer == EACCES || answer == EOPNOTSUPP)
                QTest::addRow("%s, %s, by the system's open", kindName, what)
                    << kind << answer << true << refused;
        }
}

// A file under the name is asked of its drive once, by an open for writing that writes nothing:
// where the drive refuses it as a file locked against writing, nothing is written (the window's
// sentence; the preferences say nothing), the file whole and nothing beside it; any other
// refusal is no lock, and the file is replaced.
void TestNewFile::driveAskedOnce() {
    QFETCH(Kind, kind);
    QFETCH(int, answer);
    QFETCH(bool, bySystem);
    QFETCH(bool, refused);
    const QString name = nameOf(kind);
    const Scene scene(kind, true, name);
    const QString path = scene.path(name);
    QStringList asked;
    QStringList told;
    {
        const WriterSteps steps([&](Writer at, Step step, const QString& file) {
            if (step != Step::Ask) return 0;
            asked << file;
            return at == writerOf(kind) && !bySystem ? answer : 0;
        });
        const Answering answering(scene.folder);
        if (bySystem) answers.openForWriting = answer;
        told = act(kind, path);
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(QFileInfo(asked.first()).fileName(), name);
    QCOMPARE(told, refused ? toldFailed(kind) : toldWritten(kind));
    QString written;
    scene.checkLeft(kind, true, name, !refused, &written);
}

// The drive's question waits for no other program's lease on the file: a holder that does not
// let go when its lease is broken would hold the open for the system's break time. The open is
// answered EAGAIN, which is no lock, and the export is written.
void TestNewFile::leaseNotLetGoHoldsNoWrite() {
    const Kind kind = Kind::Export;
    const QString name = nameOf(kind);
    const Scene scene(kind, true, name);
    const QString path = scene.path(name);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    if (::geteuid() != 0 && st.st_uid != ::geteuid())
        QSKIP("a lease is taken by the file's owner or root");
    QList<int> opened;
    QStringList told;
    {
        const LeaseHolder holder(path);
        QVERIFY2(holder.answer() == 0,
                 qPrintable(QStringLiteral("no lease taken: ") +
                            QString::fromLocal8Bit(std::strerror(holder.answer()))));
        const Answering answering(scene.folder);
        answers.openedForWriting = &opened;
        told = act(kind, path);
    }
    QCOMPARE(opened, QList<int>{EAGAIN});
    QCOMPARE(told, QStringList());
    QString written;
    scene.checkLeft(kind, true, name, true, &written);
}

void TestNewFile::rewritesKeepNoDescriptor_data() {
    QTest::addColumn<Writer>("writer");
    for (const auto& [writer, writerName] : kRewriters) QTest::newRow(writerName) << writer;
}

// Rewrites of a file, each asking its drive, leave the process with the descriptors it had.
void TestNewFile::rewritesKeepNoDescriptor() {
    QFETCH(Writer, writer);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Datei.txt"));
    put(path, kOld);
    const qsizetype before = openDescriptors();
    for (int i = 0; i < 50; ++i) QVERIFY(writeAs(writer, path, QByteArray::number(i)));
    QCOMPARE(openDescriptors(), before);
}

void TestNewFile::examFileUnderAnotherName_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<LinkPut>("put");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("teacher export, the link put there after the check of the path")
        << Kind::Export << LinkPut::AtFirstLook << QStringList{TextFile::examFileText()};
    QTest::newRow("teacher export, the link put there as the name's descriptor is opened")
        << Kind::Export << LinkPut::AtDescriptor << toldFailed(Kind::Export);
    QTest::newRow("preferences, a hard link under their name")
        << Kind::Preferences << LinkPut::Before << QStringList();
}

// A hard link of the exam file under the name the writer replaces is the exam file: never
// opened, never replaced, the connection's locks kept. The export checks the path first; the
// link put there after that check is told by the identity of the file the writer looks at, and
// one put there after that look is not the file looked at, which fails the write.
void TestNewFile::examFileUnderAnotherName() {
    QFETCH(Kind, kind);
    QFETCH(LinkPut, put);
    QFETCH(QStringList, told);
    const QString name = nameOf(kind);
    Scene scene(kind, true, name);
    KeptExamFile exam(scene.program);
    const QString path = scene.path(name);
    const QByteArray examName = QFile::encodeName(exam.file());
    QStringList asked;
    QStringList shown;
    QStringList before;
    {
        const WriterSteps steps([&](Writer, Step step, const QString& file) {
            if (step == Step::Ask) asked << file;
            return 0;
        });
        const Answering answering(scene.folder);
        answers.swapTo = examName;
        switch (put) {
            case LinkPut::Before:
                QVERIFY(QFile::remove(path));
                QCOMPARE(::link(examName.constData(), QFile::encodeName(path).constData()), 0);
                break;
            case LinkPut::AtFirstLook:
                answers.swapName = QFile::encodeName(name);
                break;
            case LinkPut::AtDescriptor:
                answers.swapNameAtDescriptor = QFile::encodeName(name);
                break;
        }
        before = entries(scene.folder);
        shown = act(kind, path);
        QVERIFY2(answers.swapName.isEmpty() && answers.swapNameAtDescriptor.isEmpty(),
                 "the writer never reached the file");
    }
    QCOMPARE(shown, told);
    QCOMPARE(asked, QStringList());
    QVERIFY(FilePath::identityOf(path) == FilePath::identityOf(exam.file()));
    QCOMPARE(exam.changed(), QString());
    QCOMPARE(entries(scene.folder), before);
}

void TestNewFile::preferencesLeftAsTheyAre_data() {
    QTest::addColumn<bool>("plain");      // written by a plain user, else by root
    QTest::addColumn<bool>("rootsFile");  // the file root's, else the writer's own
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asked");  // the file's drive asked to open it for writing
    QTest::addColumn<bool>("written");
    QTest::newRow("a plain user over root's 0644 file") << true << true << 0644 << false << false;
    QTest::newRow("a plain user over root's 0444 file") << true << true << 0444 << false << false;
    QTest::newRow("a plain user over its own 0444 file") << true << false << 0444 << false << false;
    QTest::newRow("a plain user over its own 0644 file") << true << false << 0644 << true << true;
    QTest::newRow("root over its 0444 file") << false << true << 0444 << true << true;
}

// The preferences leave a file the user may not write as it was, byte for byte, in the user's
// own folder too: the lines the program does not know and its pinned directives stay. The check
// of access comes first: a file it refuses is never opened. Root writes a file without write
// bits, as the system lets it.
void TestNewFile::preferencesLeftAsTheyAre() {
    QFETCH(bool, plain);
    QFETCH(bool, rootsFile);
    QFETCH(int, mode);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    if (::geteuid() != 0)
        QSKIP("root's file beside a plain user's needs root; run the test as root");
    const FolderInTmp made("prefs");
    QVERIFY(made.isValid());
    QCOMPARE(::chown(made.encoded().constData(), 65534, 65534), 0);
    const QString path = made.path() + QStringLiteral("/Quintara.pref");
    const QByteArray old("#DB=/schule/Quintara.rbd\n#Sichern=1\n#Unbekannt=ja\n");
    put(path, old);
    const QByteArray file = QFile::encodeName(path);
    if (!rootsFile) QCOMPARE(::chown(file.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(file.constData(), mode_t(mode)), 0);
    struct stat was {};
    QCOMPARE(::stat(file.constData(), &was), 0);
    const auto write = [&] {
        int heard = 0;
        const WriterSteps steps([&heard](Writer, Step step, const QString&) {
            if (step == Step::Ask) ++heard;
            return 0;
        });
        return (NewFile::replaceUtf8(path, QStringLiteral("#DB=neu\n")) == written ? 0 : 1) |
               (heard == (asked ? 1 : 0) ? 0 : 2);
    };
    const int failed = plain ? asPlainUser(write) : write();
    if (failed == 77) QSKIP("the system refused the change to a plain user (uid 65534)");
    QCOMPARE(failed, 0);
    QCOMPARE(entries(made.path()), QStringList{QStringLiteral("Quintara.pref")});
    if (written) {
        QCOMPARE(contentsOf(path), QByteArray("#DB=neu\n"));
        return;
    }
    struct stat now {};
    QCOMPARE(::stat(file.constData(), &now), 0);
    QCOMPARE(contentsOf(path), old);
    QCOMPARE(now.st_ino, was.st_ino);
    QCOMPARE(now.st_uid, was.st_uid);
    QCOMPARE(QString::number(now.st_mode & 07777, 8), QString::number(mode, 8));
}

void TestNewFile::accessListKept_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<ListCase>("listCase");
    const struct {
        ListCase listCase;
        const char* what;
    } cases[] = {{ListCase::Kept, "its list kept"},
                 {ListCase::Refused, "the drive giving no list"},
                 {ListCase::Failing, "the giving of the list failing"},
                 {ListCase::NoneBelowADefault, "no list, in a folder of a default list"},
                 {ListCase::GroupNotKept, "its group not kept"},
                 {ListCase::ReadFiltered, "a filter answering the read of its list ENOSYS"}};
    for (const auto& [kind, kindName] : kEveryKind)
        for (const auto& [listCase, what] : cases)
            // A copy is never given the group of the file copied.
            if (kind != Kind::Copy || listCase != ListCase::GroupNotKept)
                QTest::addRow("%s, %s", kindName, what) << kind << listCase;
}

// A rewrite and a backup copy keep the access list of the file replaced or copied, and its
// bits, whose group's are the list's mask. Where the drive gives no list, the owning group gets
// what the list gave it (nothing here), never its mask, and so does a group given in place of
// one the writer cannot give; where the giving fails, or the list cannot be read (ENOSYS, which
// no drive answers), the write fails and the file keeps its list. A rewrite of a file without
// a list makes none, where its folder's default list would give one; a copy keeps what the
// backup folder gives it.
void TestNewFile::accessListKept() {
    QFETCH(Kind, kind);
    QFETCH(ListCase, listCase);
    const QString name = nameOf(kind);
    const bool copy = kind == Kind::Copy;
    if (listCase == ListCase::GroupNotKept && ::geteuid() != 0)
        QSKIP("only root gives a file another group; run the test as root");
    const Scene scene(kind, !copy, name);
    // The file whose list the write keeps: the exam file for a copy.
    const QString source = copy ? g.DBPfad : scene.path(name);
    if (!setAttribute(source, AccessList::kAttribute, kNamedList)) {
        if (errno == EOPNOTSUPP)
            QSKIP("the file system of the test's folders keeps no access lists");
        QFAIL(qPrintable(QStringLiteral("cannot give a list: ") +
                         QString::fromLocal8Bit(std::strerror(errno))));
    }
    QCOMPARE(QString::number(modeOf(source), 8), QStringLiteral("660"));
    if (listCase == ListCase::NoneBelowADefault)
        QCOMPARE(::removexattr(QFile::encodeName(source).constData(), AccessList::kAttribute), 0);
    if (listCase == ListCase::NoneBelowADefault)
        QVERIFY(setAttribute(scene.folder, "system.posix_acl_default", kNamedDefault));
    if (listCase == ListCase::GroupNotKept)
        QCOMPARE(::chown(QFile::encodeName(source).constData(), uid_t(-1), 100), 0);
    QStringList told;
    {
        const Answering answering(scene.folder);
        if (listCase == ListCase::GroupNotKept) answers.groupAlone = EPERM;
        if (listCase == ListCase::ReadFiltered) answers.accessList = ENOSYS;
        const WriterSteps steps([&](Writer at, Step step, const QString&) {
            if (step != Step::List || at != writerOf(kind)) return 0;
            return listCase == ListCase::Refused   ? EOPNOTSUPP
                   : listCase == ListCase::Failing ? EIO
                                                   : 0;
        });
        told = act(kind, scene.path(name));
    }
    const bool failed = listCase == ListCase::Failing || listCase == ListCase::ReadFiltered;
    QCOMPARE(told, failed ? toldFailed(kind) : toldWritten(kind));
    QString written;
    scene.checkLeft(kind, !copy, name, !failed, &written);
    if (QTest::currentTestFailed()) return;
    if (failed) {
        if (!copy) QCOMPARE(listOf(source), kNamedList);
        return;
    }
    switch (listCase) {
        case ListCase::Kept:
            QCOMPARE(listOf(written), kNamedList);
            QCOMPARE(QString::number(modeOf(written), 8), QStringLiteral("660"));
            break;
        case ListCase::Refused:
        case ListCase::GroupNotKept:
            QCOMPARE(listOf(written), QByteArray());
            QCOMPARE(QString::number(modeOf(written), 8), QStringLiteral("600"));
            break;
        case ListCase::NoneBelowADefault:
            QCOMPARE(listOf(written).isEmpty(), !copy);
            if (!copy) QCOMPARE(QString::number(modeOf(written), 8), QStringLiteral("660"));
            break;
        case ListCase::Failing:
        case ListCase::ReadFiltered:
            break;
    }
}

QTEST_MAIN(TestNewFile)
#include "tst_newfile.moc"
