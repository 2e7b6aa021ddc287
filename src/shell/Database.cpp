#include "shell/Database.h"

#include "shell/Dialogs.h"

#include <sqlcipher/sqlite3.h>

namespace db {

namespace {

QString fromUtf8(const unsigned char* text, int bytes) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

}  // namespace

// ---------------------------------------------------------------- Query

Query::Query(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}

Query::Query(Query&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), ok_(other.ok_), names_(std::move(other.names_)) {
    other.stmt_ = nullptr;
}

Query& Query::operator=(Query&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        ok_ = other.ok_;
        names_ = std::move(other.names_);
        other.stmt_ = nullptr;
    }
    return *this;
}

Query::~Query() {
    if (stmt_) sqlite3_finalize(stmt_);
}

Query& Query::bind(int pos, const QVariant& value) {
    if (!stmt_) return *this;
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, pos);
    } else {
        switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt_, pos, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt_, pos, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = value.toByteArray();
                rc = sqlite3_bind_blob(stmt_, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray u = value.toString().toUtf8();
                rc = sqlite3_bind_text(stmt_, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                break;
            }
        }
    }
    if (rc != SQLITE_OK) {
        ok_ = false;
        db_->takeError();
    }
    return *this;
}

Query& Query::bind(const char* name, const QVariant& value) {
    if (!stmt_) return *this;
    const int pos = sqlite3_bind_parameter_index(stmt_, name);
    if (pos == 0) {
        ok_ = false;
        db_->setError(SQLITE_RANGE, QStringLiteral("no such parameter: %1").arg(name));
        return *this;
    }
    return bind(pos, value);
}

Query& Query::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    return *this;
}

bool Query::next() {
    if (!stmt_ || !ok_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        ok_ = false;
        db_->takeError();
    }
    return false;
}

bool Query::exec() {
    if (!stmt_ || !ok_) return false;
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        ok_ = false;
        db_->takeError();
        return false;
    }
    return true;
}

void Query::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    ok_ = true;
}

int Query::columnCount() const {
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Query::columnName(int index) const {
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, index)) : QString();
}

int Query::columnIndex(const QString& name) const {
    if (!stmt_) return -1;
    if (names_.empty()) {
        const int n = sqlite3_column_count(stmt_);
        names_.reserve(n);
        for (int i = 0; i < n; ++i) names_.push_back(columnName(i));
    }
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

int Query::requireColumn(const QString& name) const {
    const int i = columnIndex(name);
    Q_ASSERT_X(i >= 0, "Query", qPrintable(QStringLiteral("no column ") + name));
    return i;
}

QString Query::text(int index) const {
    if (!stmt_ || index < 0) return {};
    const unsigned char* t = sqlite3_column_text(stmt_, index);
    if (!t) return QString("");
    return fromUtf8(t, sqlite3_column_bytes(stmt_, index));
}

QString Query::text(const QString& column) const {
    return text(requireColumn(column));
}

qint64 Query::integer(int index) const {
    if (!stmt_ || index < 0) return 0;
    if (sqlite3_column_type(stmt_, index) == SQLITE_TEXT) {
        // Text columns holding numbers read as their leading number.
        return text(index).trimmed().toLongLong();
    }
    return sqlite3_column_int64(stmt_, index);
}

qint64 Query::integer(const QString& column) const {
    return integer(requireColumn(column));
}

double Query::real(const QString& column) const {
    const int i = requireColumn(column);
    return (stmt_ && i >= 0) ? sqlite3_column_double(stmt_, i) : 0.0;
}

bool Query::isNull(const QString& column) const {
    const int i = requireColumn(column);
    return !stmt_ || i < 0 || sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

QVariant Query::value(int index) const {
    if (!stmt_ || index < 0) return {};
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt_, index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, index));
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                              sqlite3_column_bytes(stmt_, index));
        default:
            return text(index);
    }
}

QVariant Query::value(const QString& column) const {
    return value(requireColumn(column));
}

// ---------------------------------------------------------------- Database

Database::Database(Database&& other) noexcept
    : handle_(other.handle_),
      path_(std::move(other.path_)),
      errorCode_(other.errorCode_),
      errorMessage_(std::move(other.errorMessage_)) {
    other.handle_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        errorCode_ = other.errorCode_;
        errorMessage_ = std::move(other.errorMessage_);
        other.handle_ = nullptr;
    }
    return *this;
}

Database::~Database() {
    close();
}

bool Database::open(const QString& path, OpenMode mode) {
    if (handle_) return true;  // reconnecting never opens twice
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
        case ReadWriteCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
    }
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc,
                 h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)));
        if (h) sqlite3_close_v2(h);
        return false;
    }
    handle_ = h;
    path_ = path;
    sqlite3_extended_result_codes(handle_, 0);
    sqlite3_busy_timeout(handle_, 2000);
    setError(0, {});
    return true;
}

void Database::close() {
    if (!handle_) return;
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

bool Database::applyKey(const QByteArray& key) {
    if (!handle_) return false;
    const int rc = sqlite3_key(handle_, key.constData(), int(key.size()));
    if (rc != SQLITE_OK) {
        setError(rc, QStringLiteral("key not accepted"));
        return false;
    }
    return true;
}

void Database::takeError() {
    if (handle_) setError(sqlite3_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)));
}

void Database::setError(int code, const QString& message) {
    errorCode_ = code;
    errorMessage_ = message;
}

Query Database::prepare(const QString& sql) {
    if (!handle_) {
        setError(SQLITE_MISUSE, QStringLiteral("Die Datenbank ist nicht geöffnet."));
        return Query(this, nullptr);
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(handle_, u.constData(), int(u.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        takeError();
        if (stmt) sqlite3_finalize(stmt);
        stmt = nullptr;
    } else {
        setError(0, {});
    }
    return Query(this, stmt);
}

bool Database::exec(const QString& sql, const QVariantList& values) {
    Query q = prepare(sql);
    if (!q.isValid()) return false;
    q.bindAll(values);
    return q.exec();
}

Query Database::select(const QString& sql, const QVariantList& values) {
    Query q = prepare(sql);
    q.bindAll(values);
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& values) {
    Query q = select(sql, values);
    if (q.next()) return q.value(0);
    return {};
}

namespace {
// Identifiers come from our own code, never from input.
QString maxSql(const QString& table, const QString& column) {
    return QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table);
}
}  // namespace

qint64 Database::nextNumber(const QString& table, const QString& column) {
    Query q = select(maxSql(table, column));
    if (q.next()) return q.integer(0) + 1;
    return 1;
}

bool Database::hasTable(const QString& table) {
    Query q = select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
                     {table});
    return q.next();
}

QStringList Database::columns(const QString& table) {
    // SQLCipher's SQLite (3.15) has no pragma table functions; table names are our own
    // constants, quoted as identifiers.
    QStringList names;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    Query q = select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    while (q.next()) names << q.text(QStringLiteral("name"));
    return names;
}

bool Database::hasColumn(const QString& table, const QString& column) {
    return columns(table).contains(column, Qt::CaseInsensitive);
}

bool Database::inTransaction() const {
    return handle_ && !sqlite3_get_autocommit(handle_);
}

qint64 Database::lastInsertRowId() const {
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

int Database::changes() const {
    return handle_ ? sqlite3_changes(handle_) : 0;
}

// ---------------------------------------------------------------- UnitOfWork

UnitOfWork::UnitOfWork(Database& db) : db_(db) {
    if (db_.exec(QStringLiteral("BEGIN TRANSACTION"))) {
        open_ = true;
    } else {
        ok_ = false;
        error_ = db_.errorMessage();
    }
}

UnitOfWork::~UnitOfWork() {
    if (open_) rollback();
}

void UnitOfWork::check() {
    // SQLite may end a transaction by itself (disk full, I/O error): stop at once.
    if (ok_ && open_ && !db_.inTransaction()) {
        ok_ = false;
        open_ = false;
        if (error_.isEmpty()) error_ = db_.errorMessage();
    }
}

void UnitOfWork::fail() {
    if (ok_) {
        ok_ = false;
        error_ = db_.errorMessage();
    }
}

bool UnitOfWork::exec(const QString& sql, const QVariantList& values) {
    if (!ok_) return false;
    if (!db_.exec(sql, values)) {
        fail();
        return false;
    }
    check();
    return ok_;
}

Query UnitOfWork::select(const QString& sql, const QVariantList& values) {
    if (!ok_) return Query();
    Query q = db_.select(sql, values);
    if (!q.isValid() || !q.ok()) fail();
    return q;
}

bool UnitOfWork::next(Query& q) {
    if (!ok_) return false;
    const bool row = q.next();
    if (!q.ok()) fail();
    check();
    return row && ok_;
}

qint64 UnitOfWork::nextNumber(const QString& table, const QString& column) {
    Query q = select(maxSql(table, column));
    const bool row = next(q);
    if (!ok_) return 0;
    return (row ? q.integer(0) : 0) + 1;
}

bool UnitOfWork::commit() {
    check();
    if (ok_ && open_) {
        if (db_.exec(QStringLiteral("COMMIT"))) {
            open_ = false;
            return true;
        }
        fail();
    }
    if (error_.isEmpty()) error_ = db_.errorMessage();
    const QString message = error_;
    rollback();
    Dialogs::message(QStringLiteral("Datenbankfehler: ") + message);
    return false;
}

void UnitOfWork::rollback() {
    if (open_) {
        const QString keepMessage = db_.errorMessage();
        const int keepCode = db_.errorCode();
        if (db_.inTransaction()) db_.exec(QStringLiteral("ROLLBACK"));
        db_.setError(keepCode, keepMessage);
        open_ = false;
    }
    ok_ = false;
}

}  // namespace db
