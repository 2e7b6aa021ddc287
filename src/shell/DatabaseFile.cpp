#include "shell/DatabaseFile.h"

#include "shell/Database.h"
#include "shell/DatabaseMessages.h"

#include <sqlcipher/sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace db {

namespace {

// The first bytes of the file at path: what its header says of it before SQLite reads it. Read
// without waiting, so that a pipe put there cannot block; empty when fewer could be read.
QByteArray headerOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray head(20, '\0');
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

QString logOf(const QString& path) {
    return path + QStringLiteral("-wal");
}

// Whether the log of a file kept with one lies beside it with its index, as while a connection
// has the file open: a reading connection then makes nothing that is not there already.
bool logOpenBeside(const QString& path) {
    return QFileInfo(logOf(path)).isFile() && QFileInfo(path + QStringLiteral("-shm")).isFile();
}

}  // namespace

namespace detail {

int toldCode(sqlite3* handle) {
    const int code = sqlite3_extended_errcode(handle);
    if ((code & 0xFF) != SQLITE_NOTADB) return code;
    const char* file = sqlite3_db_filename(handle, "main");
    return file && isSqliteHeader(headerOf(QString::fromUtf8(file))) ? SQLITE_CORRUPT : code;
}

QString cause(sqlite3* handle, bool opening) {
    return cause(toldCode(handle), sqlite3_errmsg(handle), opening);
}

std::optional<QByteArray> asItStands(const QString& path) {
    if (!keptWithLog(path) || logOpenBeside(path)) return std::nullopt;
    return "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
           "?immutable=1";
}

}  // namespace detail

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
    const QFileInfo log(logOf(path_));
    return !log.exists() || log.size() == 0;
}

}  // namespace db
