#include "shell/DatabaseFile.h"

#include "shell/Database.h"
#include "shell/DatabaseMessages.h"
#include "shell/FilePath.h"
#include "shell/OpenRefusal.h"

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace db {

namespace {

// A file a connection has open, as it was when the connection opened it.
struct OpenFile {
    sqlite3* handle = nullptr;
    // SQLite's own name of the file: a link at the name passed is followed, so its log, the log's
    // index and its journal lie beside the link's target under this name and a suffix.
    QByteArray name;
    FilePath::FileIdentity identity;
    // The errno with which the system refused SQLite's open of the file for writing, after which
    // SQLite opened it for reading alone; 0 where none was refused or the connection did not ask
    // to write the file.
    int refusal = 0;
};

// What SQLite opens beside a file, under the file's name and these: the log, its index (which
// carries the log's locks) and the journal.
constexpr const char* kLog = "-wal";
constexpr const char* kLogIndex = "-shm";
constexpr const char* kBeside[] = {kLog, kLogIndex, "-journal"};

std::vector<OpenFile>& openFiles() {
    static std::vector<OpenFile> files;
    return files;
}

// The connection that has the file of this identity open, if any.
sqlite3* holderOf(const FilePath::FileIdentity& identity) {
    for (const OpenFile& f : openFiles())
        if (f.identity == identity) return f.handle;
    return nullptr;
}

// SQLite's own handle of the file a connection has open.
sqlite3_file* fileOf(sqlite3* handle) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return nullptr;
    return file;
}

constexpr int kHeaderBytes = 20;

// The first bytes of the file a connection has open, read through its own handle; empty when
// fewer could be read.
QByteArray headerThrough(sqlite3* handle) {
    sqlite3_file* const file = fileOf(handle);
    if (!file) return {};
    QByteArray head(kHeaderBytes, '\0');
    return file->pMethods->xRead(file, head.data(), kHeaderBytes, 0) == SQLITE_OK ? head
                                                                                  : QByteArray();
}

// The first bytes of the file at path: what its header says of it before SQLite reads it; empty
// when fewer could be read. A file a connection has open is read through it; any other without
// waiting, so that a pipe put there cannot block.
QByteArray headerOf(const QString& path) {
    const std::optional<FilePath::FileIdentity> identity = FilePath::identityOf(path);
    if (!identity) return {};
    if (sqlite3* const holder = holderOf(*identity)) return headerThrough(holder);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray head(kHeaderBytes, '\0');
    const bool read = ::read(fd, head.data(), head.size()) == ssize_t(head.size());
    ::close(fd);
    return read ? head : QByteArray();
}

// Whether a header begins with SQLite's own 16 bytes.
bool isSqliteHeader(const QByteArray& head) {
    return head.startsWith(QByteArrayView("SQLite format 3\0", 16));
}

// Whether path is an SQLite file kept with a write-ahead log: its header's write or read version
// says so.
bool keptWithLog(const QString& path) {
    const QByteArray head = headerOf(path);
    return isSqliteHeader(head) && (head[18] == 2 || head[19] == 2);
}

// The log of a file by SQLite's own name of it.
QByteArray logOf(const QByteArray& name) {
    return name + kLog;
}

// SQLite's own name of the file a connection has open.
QByteArray nameOf(sqlite3* handle) {
    const char* const name = sqlite3_db_filename(handle, "main");
    return name ? QByteArray(name) : QByteArray();
}

// Whether the log of a file kept with one lies beside it with its index, as while a connection
// has the file open: a reading connection then makes nothing that is not there already. Beside
// the file SQLite opens at path: a link's target.
bool logOpenBeside(const QString& path) {
    const std::optional<QByteArray> name = FilePath::followedName(QFile::encodeName(path));
    return name && FilePath::isRegularFile(QFile::decodeName(logOf(*name))) &&
           FilePath::isRegularFile(QFile::decodeName(*name + kLogIndex));
}

// The entry of the file a connection has open, if it has one.
const OpenFile* entryOf(sqlite3* handle) {
    for (const OpenFile& f : openFiles())
        if (f.handle == handle) return &f;
    return nullptr;
}

// Whether a connection that asked to write its file has it open for reading alone because the
// drive cannot write inside an existing file: the system refused SQLite's open for writing as a
// file system refuses what it does not do (a desktop's smb:// mount: EOPNOTSUPP; ENOSYS), and
// SQLite took the file for reading. A file that may not be written (EACCES, EPERM, whatever a
// share's access check says), a drive mounted read-only (EROFS), a failing open (EIO) and a
// connection that opened it for reading on purpose are told write-protected.
bool drivenReadOnly(sqlite3* handle) {
    const OpenFile* const file = entryOf(handle);
    return file && OpenRefusal::writesNoFileInPlace(file->refusal) &&
           sqlite3_db_readonly(handle, "main") == 1;
}

// The one hearing this thread's opens (HeardOpens).
thread_local detail::HeardOpens* hearingNow = nullptr;

using OpenCall = int (*)(const char*, int, int);
std::atomic<OpenCall> sqliteOpen{nullptr};

// In place of the open SQLite's file layer calls: SQLite's own, whose every result goes back as
// it came, errno included. SQLite retries a refused open for reading and makes further calls
// before it returns, so the refusal's errno is heard here, where it happens.
int heardOpen(const char* name, int flags, int mode) {
    const int fd = sqliteOpen.load()(name, flags, mode);
    const int error = errno;
    if (fd < 0 && (flags & O_ACCMODE) != O_RDONLY)
        if (detail::HeardOpens* const heard = detail::HeardOpens::hearing())
            heard->refused(name, error);
    errno = error;
    return fd;
}

// Puts heardOpen in place of the open of SQLite's default file layer, once, before the first
// connection; without it every refusal is told write-protected.
void listenToOpens() {
    static const bool installed = [] {
        sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
        const auto own = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        if (!own) return false;
        sqliteOpen = own;
        return vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(heardOpen)) ==
               SQLITE_OK;
    }();
    (void)installed;
}

QString driveReadsOnlyText() {
    return QStringLiteral(
        "Die Datenbankdatei kann an diesem Speicherort nur gelesen werden: Das Laufwerk, auf dem "
        "sie liegt, lässt keine Änderungen zu. Änderungen können nicht gespeichert werden. Bitte "
        "das Programm beenden und die Datei auf ein Laufwerk verschieben, auf dem sie geändert "
        "werden kann, zum Beispiel auf diesen Computer.");
}

}  // namespace

namespace detail {

int toldCode(sqlite3* handle) {
    const int code = sqlite3_extended_errcode(handle);
    if ((code & 0xFF) != SQLITE_NOTADB) return code;
    // The connection has the file open: its header is read through it.
    return isSqliteHeader(headerThrough(handle)) ? SQLITE_CORRUPT : code;
}

QString cause(sqlite3* handle, bool opening) {
    const int code = toldCode(handle);
    if ((code & 0xFF) == SQLITE_READONLY && code != SQLITE_READONLY_DBMOVED &&
        drivenReadOnly(handle))
        return driveReadsOnlyText();
    return cause(code, sqlite3_errmsg(handle), opening);
}

std::optional<QByteArray> asItStands(const QString& path) {
    if (!keptWithLog(path) || logOpenBeside(path)) return std::nullopt;
    return "file:" + QUrl::toPercentEncoding(FilePath::absoluteAsItStands(path), "/") +
           "?immutable=1";
}

HeardOpens::HeardOpens() : outer_(hearingNow) {
    listenToOpens();
    hearingNow = this;
}

HeardOpens::~HeardOpens() {
    hearingNow = outer_;
}

HeardOpens* HeardOpens::hearing() {
    return hearingNow;
}

void HeardOpens::refused(const char* name, int error) {
    refusals_.push_back({QByteArray(name), error});
}

int HeardOpens::refusalOf(const QByteArray& name) const {
    int refusal = 0;
    for (const Refusal& heard : refusals_)
        if (heard.name == name) refusal = heard.error;
    return refusal;
}

void opened(sqlite3* handle, const std::optional<FilePath::FileIdentity>& identity, bool writing,
            const HeardOpens& heard) {
    if (!identity) return;
    const QByteArray name = nameOf(handle);
    openFiles().push_back({handle, name, *identity, writing ? heard.refusalOf(name) : 0});
}

void closed(sqlite3* handle) {
    std::erase_if(openFiles(), [handle](const OpenFile& f) { return f.handle == handle; });
}

}  // namespace detail

bool connectionHasOpen(const QString& path) {
    if (openFiles().empty()) return false;
    const QByteArray name = QFile::encodeName(path);
    // The file itself or one beside it under a second name (a hard link), and a name SQLite
    // opens beside it, whether a file lies there yet or not: SQLite makes the journal and the
    // log when it needs them, and takes what lies there for its own.
    const std::optional<FilePath::FileIdentity> identity = FilePath::identityOf(name);
    if (identity && connectionHasOpen(*identity)) return true;
    const std::optional<FilePath::Place> place = FilePath::placeOf(name);
    if (!place) return false;
    // Where SQLite makes them: beside the file, or where a link at that name points.
    for (const OpenFile& f : openFiles())
        for (const char* beside : kBeside)
            if (const std::optional<FilePath::Place> sidePlace = FilePath::placeOf(f.name + beside);
                sidePlace && FilePath::samePlace(*place, *sidePlace))
                return true;
    return false;
}

bool connectionHasOpen(const FilePath::FileIdentity& identity) {
    for (const OpenFile& f : openFiles()) {
        if (f.identity == identity) return true;
        for (const char* beside : kBeside)
            if (FilePath::identityOf(f.name + beside) == identity) return true;
    }
    return false;
}

bool Database::foundDamaged() const {
    return (errorCode_ & 0xFF) == SQLITE_CORRUPT;
}

bool Database::foundNoDatabase() const {
    return (errorCode_ & 0xFF) == SQLITE_NOTADB;
}

bool Database::foundUnfinishedSave() const {
    return errorCode_ == SQLITE_READONLY_ROLLBACK;
}

bool Database::checkpoint() {
    // SQLite refuses it while a transaction of the connection runs.
    Q_ASSERT(!unit_);
    if (!handle_) {
        setError(SQLITE_MISUSE, QStringLiteral("Die Datenbank ist nicht geöffnet."));
        return false;
    }
    if (held()) {
        setError(SQLITE_BUSY, heldFileText());
        return false;
    }
    // Without a log both counts are -1. A writer or reader of another program that outlasts the
    // wait leaves part of the log: SQLite says busy.
    int logged = 0, written = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(handle_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &written);
    if (rc == SQLITE_OK && logged == written) return true;
    const int code = rc == SQLITE_OK ? SQLITE_BUSY : rc;
    setError(code, failure(code, detail::cause(handle_)));
    return false;
}

bool Database::readsFileAlone() const {
    if (!handle_) return false;
    // Beside SQLite's own name of the file: opened through a link, the log lies beside its target.
    const std::optional<FilePath::FileState> log =
        FilePath::stateOf(QFile::decodeName(logOf(nameOf(handle_))));
    return !log || log->size == 0;
}

bool Database::readFileBytes(const std::function<bool(QByteArrayView)>& take) const {
    sqlite3_file* const file = handle_ ? fileOf(handle_) : nullptr;
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 0) return false;
    constexpr sqlite3_int64 kChunk = 1 << 20;
    QByteArray chunk;
    for (sqlite3_int64 at = 0; at < size; at += kChunk) {
        const int n = int(std::min(kChunk, size - at));
        chunk.resize(n);
        // A file cut short meanwhile reads short (SQLITE_IOERR_SHORT_READ): no whole copy.
        if (file->pMethods->xRead(file, chunk.data(), n, at) != SQLITE_OK || !take(chunk))
            return false;
    }
    return true;
}

}  // namespace db
