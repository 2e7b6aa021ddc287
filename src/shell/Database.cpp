/*
 * Runs SQL on a SQLCipher connection and stops work after its first failure. Database opens the
 * file, prepares statements and holds the latest error; Query binds, steps and reads columns;
 * UnitOfWork wraps a transaction, and Savepoint a step within it that can be undone alone. A Query
 * prepared while a unit runs shares that unit's UnitState through Database::unit_, so one failure
 * makes later statements return without reaching SQLite. Likewise, once the file is found held
 * during an action, that action's further statements fail without waiting again.
 */
#include "shell/Database.h"

#include "shell/BoundValues.h"
#include "shell/DatabaseActions.h"
#include "shell/DatabaseFile.h"
#include "shell/DatabaseMessages.h"
#include "shell/FilePath.h"

#include <sqlcipher/sqlite3.h>

#include <cstdint>

namespace db {

namespace {

using detail::cause;

// Counts across all connections, and only rows that Query::next() delivers; rows that exec() steps
// over are left out.
quint64 rowsHandedOut = 0;

QString fromUtf8(const unsigned char* text, int bytes) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

// Comparing primary codes is enough because open() turns extended result codes off:
// SQLITE_BUSY_SNAPSHOT, for example, arrives as SQLITE_BUSY.
bool isHeld(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

}  // namespace

quint64 rowsRead() {
    return rowsHandedOut;
}

// ---------------------------------------------------------------- unit state

namespace detail {

// What the statements of one unit share: the first failure stops them all.
struct UnitState {
    explicit UnitState(Access a) : access(a) {}
    // prepare() checks this: a unit begun with Access::Read refuses statements that SQLite does
    // not rate as read-only.
    Access access;
    bool ok = true;
    bool open = false;   // its transaction is running
    bool quiet = false;  // stopped by a rollback whose reason the caller shows
    QString error;
    void fail(const QString& message) {
        // Later failures are often only consequences of the first, so its message is the one kept
        // for the user.
        if (!ok) return;
        ok = false;
        error = message;
    }
};

}  // namespace detail

// ---------------------------------------------------------------- Query

Query::Query(Database* db, sqlite3_stmt* stmt, std::shared_ptr<detail::UnitState> unit)
    : db_(db), stmt_(stmt), unit_(std::move(unit)), ok_(stmt != nullptr) {}

// The statement must have one owner, or it would be finalized twice; clearing stmt_ and ok_ makes
// the source's methods return early. The Database is held by plain pointer and has to outlive the
// Query's use of it.
Query::Query(Query&& other) noexcept
    : db_(other.db_),
      stmt_(other.stmt_),
      unit_(std::move(other.unit_)),
      ok_(other.ok_),
      error_(std::move(other.error_)),
      names_(std::move(other.names_)),
      indexes_(std::move(other.indexes_)) {
    other.stmt_ = nullptr;
    other.ok_ = false;
}

Query& Query::operator=(Query&& other) noexcept {
    if (this != &other) {
        // The statement held so far is released first, as nothing would point to it after the
        // assignment.
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        unit_ = std::move(other.unit_);
        ok_ = other.ok_;
        error_ = std::move(other.error_);
        names_ = std::move(other.names_);
        indexes_ = std::move(other.indexes_);
        other.stmt_ = nullptr;
        other.ok_ = false;
    }
    return *this;
}

Query::~Query() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// Records a failure in three places: this query, the connection and the unit. It is const because
// the column readers can fail too. failure() runs first, since it may swap the text for the
// held-file message and mark the action as held.
void Query::fail(int code, const QString& text) const {
    const QString message = db_ ? db_->failure(code, text) : text;
    // The first failure's message stays.
    if (ok_ || error_.isEmpty()) error_ = message;
    ok_ = false;
    // The connection takes the latest failure, while the query and the unit keep their first.
    if (db_) db_->setError(code, message);
    if (unit_) unit_->fail(message);
}

// The gate before preparing and stepping. A stopped unit only passes its message on to the query,
// whereas a held file counts as a new failure and so stops the unit as well.
bool Query::unitGoesOn() const {
    if (unit_ && !unit_->ok) {
        // Skipped: the unit has stopped.
        if (ok_ || error_.isEmpty()) error_ = unit_->error;
        ok_ = false;
        return false;
    }
    // The file was found held earlier in this action: no second wait.
    if (db_ && db_->held()) {
        fail(SQLITE_BUSY, heldFileText());
        return false;
    }
    return true;
}

// A unit that has ended has open set to false, so a Query read on after the commit does not fail
// here.
void Query::afterStep() const {
    // SQLite may end a transaction by itself (disk full, I/O error): the unit stops at once.
    if (unit_ && unit_->open && !db_->inTransaction())
        fail(SQLITE_ABORT, error_.isEmpty() ? detail::endedText() : error_);
}

// Positions count from 1. A failed binding clears ok_, so next() and exec() refuse to run and a
// chain of bind() calls needs just one check at its end.
Query& Query::bind(int pos, const QVariant& value) {
    if (!stmt_) return *this;
    int rc = SQLITE_OK;
    switch (detail::boundAs(value)) {
        case detail::Bound::Null:
            rc = sqlite3_bind_null(stmt_, pos);
            break;
        case detail::Bound::Integer:
            rc = sqlite3_bind_int64(stmt_, pos, value.toLongLong());
            break;
        case detail::Bound::Real:
            rc = sqlite3_bind_double(stmt_, pos, value.toDouble());
            break;
        case detail::Bound::Blob: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the byte array is gone at the
            // end of this case, long before the statement is stepped. The text below needs the
            // same.
            rc = sqlite3_bind_blob(stmt_, pos, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case detail::Bound::Text: {
            const QByteArray u = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, pos, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) fail(rc, cause(db_->handle_));
    return *this;
}

Query& Query::bind(const char* name, const QVariant& value) {
    if (!stmt_) return *this;
    // The name includes its prefix, as in ":code". SQLite answers 0 for an unknown name, which no
    // real position uses.
    const int pos = sqlite3_bind_parameter_index(stmt_, name);
    if (pos == 0) {
        fail(SQLITE_RANGE,
             QStringLiteral("Die Anweisung hat keinen Platzhalter %1.").arg(QLatin1String(name)));
        return *this;
    }
    return bind(pos, value);
}

Query& Query::bindAll(const QVariantList& values) {
    // values[0] goes to position 1. A value too many fails with SQLITE_RANGE, while a parameter
    // left without a value counts as NULL.
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    return *this;
}

// False means either the end of the rows or a failure, so a reading loop has to ask ok()
// afterwards before it trusts the result as complete.
bool Query::next() {
    if (!stmt_ || !ok_ || !unitGoesOn()) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        ++rowsHandedOut;
        return true;
    }
    if (rc != SQLITE_DONE) fail(rc, cause(db_->handle_));
    afterStep();
    return false;
}

bool Query::exec() {
    if (!stmt_ || !ok_ || !unitGoesOn()) return false;
    int rc;
    // Rows are stepped over and dropped, since a statement has done all its work only when SQLite
    // reports SQLITE_DONE.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(rc, cause(db_->handle_));
    afterStep();
    return ok_;
}

// Readies the same statement for new values. Clearing the bindings makes a parameter that is not
// bound again NULL instead of keeping its old value. Only the query's own failure is forgotten: in
// a stopped unit the next step is still skipped.
void Query::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    ok_ = true;
    error_.clear();
}

int Query::columnCount() const {
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString Query::columnName(int index) const {
    return stmt_ ? QString::fromUtf8(sqlite3_column_name(stmt_, index)) : QString();
}

int Query::columnIndex(const QString& name) const {
    if (!stmt_) return -1;
    // The names are fetched once per statement, so a loop over many rows does not ask SQLite for
    // them at every read.
    if (names_.empty()) {
        const int n = sqlite3_column_count(stmt_);
        names_.reserve(n);
        for (int i = 0; i < n; ++i) names_.push_back(columnName(i));
    }
    const auto known = indexes_.constFind(name);
    if (known != indexes_.cend()) return *known;
    // With two columns of the same name the first one wins. A miss is cached as -1 too, and each
    // spelling of a name gets its own entry.
    int index = -1;
    for (size_t i = 0; i < names_.size() && index < 0; ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) index = int(i);
    indexes_.insert(name, index);
    return index;
}

// A missing column fails the query as well as giving -1, so the reading loop ends at its following
// next() instead of running on with empty values.
int Query::requireColumn(const QString& name) const {
    if (!stmt_) return -1;  // already failed when it did not prepare
    const int i = columnIndex(name);
    if (i < 0) fail(SQLITE_ERROR, detail::missingColumnText(name));
    return i;
}

int Query::requireIndex(int index) const {
    if (!stmt_) return -1;
    // SQLite leaves the result for a column out of range undefined, so the index is checked before
    // any read.
    if (index < 0 || index >= sqlite3_column_count(stmt_)) {
        fail(SQLITE_RANGE, QStringLiteral("Die Abfrage hat keine Spalte Nr. %1.").arg(index));
        return -1;
    }
    return index;
}

// The readers by checked index: -1 (a failed look-up) reads as nothing.

QString Query::textAt(int i) const {
    if (i < 0) return {};
    // The text is fetched before its length: the call may convert the value to UTF-8, and the byte
    // count then refers to the converted form.
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    // A stored NULL reads as an empty but non-null string; a failed look-up returns a null one.
    if (!t) return QString("");
    return fromUtf8(t, sqlite3_column_bytes(stmt_, i));
}

qint64 Query::integerAt(int i) const {
    if (i < 0) return 0;
    // Text columns holding numbers read as their leading number.
    if (sqlite3_column_type(stmt_, i) == SQLITE_TEXT) return textAt(i).trimmed().toLongLong();
    // NULL reads as 0, and a real loses its fraction: 2.7 becomes 2.
    return sqlite3_column_int64(stmt_, i);
}

// The type stored in this cell decides, not the column's declared type, so one column can give
// different types from row to row. NULL becomes an invalid QVariant, which bind() turns back into
// NULL.
QVariant Query::valueAt(int i) const {
    if (i < 0) return {};
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, i));
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                              sqlite3_column_bytes(stmt_, i));
        default:
            return textAt(i);
    }
}

QString Query::text(int index) const {
    return textAt(requireIndex(index));
}

QString Query::text(const QString& column) const {
    return textAt(requireColumn(column));
}

qint64 Query::integer(int index) const {
    return integerAt(requireIndex(index));
}

qint64 Query::integer(const QString& column) const {
    return integerAt(requireColumn(column));
}

bool Query::isNull(const QString& column) const {
    const int i = requireColumn(column);
    // A missing column counts as null here, although the query has failed by then.
    return i < 0 || sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

QVariant Query::value(int index) const {
    return valueAt(requireIndex(index));
}

QVariant Query::value(const QString& column) const {
    return valueAt(requireColumn(column));
}

// ---------------------------------------------------------------- Database

Database::Database(Database&& other) noexcept
    : handle_(other.handle_),
      path_(std::move(other.path_)),
      openedFile_(other.openedFile_),
      standing_(other.standing_),
      errorCode_(other.errorCode_),
      errorMessage_(std::move(other.errorMessage_)),
      unit_(std::move(other.unit_)) {
    // Leaves the source without a handle, so its close() does not touch the connection that has
    // moved.
    other.handle_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // Ends the connection held so far, including a unit still running on it, before its handle
        // is overwritten.
        close();
        handle_ = other.handle_;
        path_ = std::move(other.path_);
        openedFile_ = other.openedFile_;
        standing_ = other.standing_;
        errorCode_ = other.errorCode_;
        errorMessage_ = std::move(other.errorMessage_);
        unit_ = std::move(other.unit_);
        other.handle_ = nullptr;
    }
    return *this;
}

Database::~Database() {
    close();
}

bool Database::open(const QString& path, OpenMode mode) {
    // An open connection stays as it is, whatever path and mode are asked for; changing files
    // needs close() first.
    if (handle_) return true;  // reconnecting never opens twice
    int flags = SQLITE_OPEN_FULLMUTEX;
    QByteArray name = path.toUtf8();
    bool standing = false;
    switch (mode) {
        case ReadWriteCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case Inspect:
            // Where another connection has the log open, this one reads through it and holds a
            // read lock as every reader does.
            if (const std::optional<QByteArray> uri = detail::asItStands(path)) {
                name = *uri;
                flags |= SQLITE_OPEN_URI;
                standing = true;
            }
            [[fallthrough]];
        case ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
    }
    sqlite3* h = nullptr;
    // A refusal of the file for writing is heard in SQLite's own open; a failed one is forgotten.
    const detail::HeardOpens heard;
    const int rc = sqlite3_open_v2(name.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails, and the cause is read from it,
        // so this must come before the close below. Without a handle only the code is left to
        // explain the failure.
        setError(rc, h ? cause(h, true) : cause(rc, "", true));
        if (h) sqlite3_close_v2(h);
        return false;
    }
    handle_ = h;
    path_ = path;
    standing_ = standing;
    openedFile_ = FilePath::identityOf(path);
    detail::opened(handle_, openedFile_, mode == ReadWriteCreate || mode == ReadWrite, heard);
    heldIn_ = 0;
    // Steps then return primary codes, which isHeld() relies on; setError() asks the handle for
    // the finer code separately.
    sqlite3_extended_result_codes(handle_, 0);
    // While another program holds the file, the first statement of an action waits this long;
    // the action's further statements then fail at once (see held()).
    sqlite3_busy_handler(handle_, detail::waitForHeldFile,
                         reinterpret_cast<void*>(intptr_t(detail::heldFileWait())));
    // Without it a statement that binds a list fails to prepare and says so.
    detail::registerBoundLists(handle_);
    setError(0, {});
    return true;
}

// The -1 asks for the limit without changing it.
int Database::valueLimit() const {
    return handle_ ? sqlite3_limit(handle_, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 0;
}

void Database::close() {
    // The unit is failed and detached first, so its remaining statements are skipped and its
    // UnitOfWork finds nothing left to commit or roll back. What it had not committed is undone by
    // SQLite as the connection ends.
    if (unit_) {
        unit_->fail(QStringLiteral("Die Datenbank wurde geschlossen."));
        unit_->open = false;
        unit_.reset();
    }
    heldIn_ = 0;
    if (!handle_) return;
    detail::closed(handle_);
    // Unlike sqlite3_close, this accepts statements that are not finalized yet, so a Query
    // outliving the connection can still release its own.
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

// The mark is the number of an action, so it lapses by itself when the next action begins.
bool Database::held() const {
    return heldIn_ == detail::currentAction();
}

// More than a translation of text: a busy or locked code also marks the current action as held,
// which makes its later statements fail at once. Other codes keep their message.
QString Database::failure(int code, const QString& message) {
    if (!isHeld(code)) return message;
    heldIn_ = detail::currentAction();
    detail::remember();
    return heldFileText();
}

bool Database::applyKey(const QByteArray& key) {
    if (!handle_) return false;
    // SQLCipher does not test the key here: a wrong one is accepted and shows at the first
    // statement that reads the file. The key therefore has to come before any such statement.
    const int rc = sqlite3_key(handle_, key.constData(), int(key.size()));
    if (rc != SQLITE_OK) {
        setError(rc, QStringLiteral("Der Schlüssel wurde nicht angenommen."));
        return false;
    }
    return true;
}

// The error is read from the handle right after the failing call, as a further SQLite call may
// replace it.
void Database::takeError() {
    if (!handle_) return;
    const int code = sqlite3_errcode(handle_);
    setError(code, failure(code, cause(handle_)));
}

void Database::setError(int code, const QString& message) {
    // The handle's extended code, where it is this failure's, tells more of the cause.
    errorCode_ = handle_ && code != SQLITE_OK && sqlite3_errcode(handle_) == code
                     ? detail::toldCode(handle_)
                     : code;
    errorMessage_ = message;
}

// Runs the transaction statements without a Query, so a stopped unit does not block them; its
// rollback depends on that.
bool Database::control(const char* sql) {
    if (!handle_) {
        setError(SQLITE_MISUSE, QStringLiteral("Die Datenbank ist nicht geöffnet."));
        return false;
    }
    // A plain ROLLBACK runs even while the file is held, or the transaction would stay open with
    // its locks. "ROLLBACK TO ..." does not match this text and is refused.
    if (held() && qstrcmp(sql, "ROLLBACK") != 0) {
        setError(SQLITE_BUSY, heldFileText());
        return false;
    }
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        takeError();
        return false;
    }
    return true;
}

// Always returns a Query. On failure it has no statement and ok_ is false, so callers may bind and
// step it without a check in between and find the message at the end.
Query Database::prepare(const QString& sql) {
    Query q(this, nullptr, unit_);
    if (!q.unitGoesOn()) return q;  // skipped: the unit has stopped, or the file is held
    if (!handle_) {
        q.fail(SQLITE_MISUSE, QStringLiteral("Die Datenbank ist nicht geöffnet."));
        return q;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray u = sql.toUtf8();
    // SQLite compiles just the first statement of the text, and the rest is not looked at.
    const int rc = sqlite3_prepare_v2(handle_, u.constData(), int(u.size()), &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        if (stmt) sqlite3_finalize(stmt);
        // An empty text prepares to no statement: nothing to run is a fault of ours too.
        q.fail(rc != SQLITE_OK ? sqlite3_errcode(handle_) : SQLITE_MISUSE,
               rc != SQLITE_OK ? cause(handle_)
                               : QStringLiteral("Der Text enthält keine Anweisung: ") + sql);
        return q;
    }
    // The statement is compiled but not yet run, so a refused write has changed nothing. It is
    // finalized here because q does not own it yet.
    if (unit_ && unit_->access == Access::Read && !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        q.fail(SQLITE_READONLY,
               QStringLiteral("Die Anweisung würde schreiben, wo nur gelesen wird: ") + sql);
        return q;
    }
    // Clears an older error, so the connection's message does not outlast a later statement that
    // prepared well.
    setError(0, {});
    q.stmt_ = stmt;
    q.ok_ = true;
    return q;
}

bool Database::exec(const QString& sql, const QVariantList& values) {
    Query q = prepare(sql);
    q.bindAll(values);
    return q.exec();
}

Query Database::select(const QString& sql, const QVariantList& values) {
    Query q = prepare(sql);
    q.bindAll(values);
    return q;
}

// Three outcomes: nullopt for a failed read, an invalid QVariant for no row or a stored NULL,
// otherwise the first column of the first row.
std::optional<QVariant> Database::scalar(const QString& sql, const QVariantList& values) {
    Query q = select(sql, values);
    QVariant result;
    if (q.next()) result = q.value(0);
    if (!q.ok()) return std::nullopt;
    return result;
}

namespace {
// Identifiers come from our own code, never from input.
QString maxSql(const QString& table, const QString& column) {
    return QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table);
}
}  // namespace

std::optional<qint64> Database::nextNumber(const QString& table, const QString& column) {
    Query q = select(maxSql(table, column));
    const bool row = q.next();
    // MAX over an empty table gives one row with NULL, which reads as 0, so numbering starts at 1;
    // a highest value of 41 gives 42. Nothing reserves the number, so read and insert belong in
    // the same write transaction.
    const qint64 highest = row ? q.integer(0) : 0;
    if (!q.ok()) return std::nullopt;
    return highest + 1;
}

// The name is compared exactly as stored, and views do not count. A failed read stays apart from
// No, so a caller does not take an unreadable file for one without the table.
Answer Database::hasTable(const QString& table) {
    Query q = select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"),
                     {table});
    const bool found = q.next();
    if (!q.ok()) return Answer::Unread;
    return found ? Answer::Yes : Answer::No;
}

std::optional<QStringList> Database::columns(const QString& table) {
    // SQLCipher's SQLite (3.15) has no pragma table functions; table names are our own
    // constants, quoted as identifiers.
    QStringList names;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    Query q = select(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
    while (q.next()) names << q.text(QStringLiteral("name"));
    if (!q.ok()) return std::nullopt;
    return names;
}

Answer Database::hasColumn(const QString& table, const QString& column) {
    const auto names = columns(table);
    if (!names) return Answer::Unread;
    return names->contains(column, Qt::CaseInsensitive) ? Answer::Yes : Answer::No;
}

// SQLite is in autocommit mode exactly when no transaction is open, so this also notices one that
// SQLite ended itself.
bool Database::inTransaction() const {
    return handle_ && !sqlite3_get_autocommit(handle_);
}

qint64 Database::lastInsertRowId() const {
    return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

int Database::changes() const {
    return handle_ ? sqlite3_changes(handle_) : 0;
}

// The pointer is kept, not the function copied, so the function must live until the hook is
// replaced or removed with null. SQLite calls it whenever a statement starts running.
void Database::setStatementHook(const std::function<void()>* hook) {
    if (!handle_) return;
    const auto call = [](unsigned, void* context, void*, void*) {
        (*static_cast<const std::function<void()>*>(context))();
        return 0;
    };
    sqlite3_trace_v2(handle_, hook ? SQLITE_TRACE_STMT : 0, hook ? +call : nullptr,
                     const_cast<std::function<void()>*>(hook));
}

void showError(const Query& failed) {
    QString message = failed.errorMessage();
    if (message.isEmpty() && failed.db_) message = failed.db_->errorMessage();
    showError(message);
}

// ---------------------------------------------------------------- UnitOfWork

UnitOfWork::UnitOfWork(Database& db, Access access) : db_(db) {
    // A unit inside another one shares its state and begins no transaction. Its own access is
    // ignored: Write within a Read unit still cannot write.
    if (db_.unit_) {
        state_ = db_.unit_;
        joined_ = true;
        return;
    }
    state_ = std::make_shared<detail::UnitState>(access);
    // Everything made on the connection from here on belongs to this unit, also when it
    // could not begin: then it is skipped instead of waiting on the database again.
    db_.unit_ = state_;
    // BEGIN IMMEDIATE takes the write lock now, so a held file shows before any work is done
    // rather than at the first write. A plain BEGIN takes no lock until the first read.
    if (db_.control(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN")) {
        open_ = true;
        state_->open = true;
    } else {
        state_->fail(db_.errorMessage());
    }
}

UnitOfWork::~UnitOfWork() {
    // Left without commit(): undone, and a failure is still shown once.
    if (!joined_ && db_.unit_ == state_) static_cast<void>(commitOrReport(false));
}

bool UnitOfWork::ok() const {
    return state_->ok;
}

void UnitOfWork::end() {
    open_ = false;
    state_->open = false;
    // After close() the connection may already be without this unit or carry a newer one, which
    // must not be detached.
    if (db_.unit_ == state_) db_.unit_.reset();
}

void UnitOfWork::check() {
    // SQLite may end a transaction by itself (disk full, I/O error): stop at once.
    if (state_->ok && state_->open && !db_.inTransaction()) {
        state_->fail(db_.errorMessage().isEmpty() ? detail::endedText() : db_.errorMessage());
        // Only the unit that began the transaction has open_ set, so a joined one leaves the flag
        // to its owner.
        if (!joined_) open_ = false;
        state_->open = false;
    }
}

void UnitOfWork::fail() {
    state_->fail(db_.errorMessage());
}

void UnitOfWork::fail(const QString& message) {
    state_->fail(message);
}

bool UnitOfWork::exec(const QString& sql, const QVariantList& values) {
    if (!state_->ok) return false;
    const bool done = db_.exec(sql, values);
    check();
    return done && state_->ok;
}

Query UnitOfWork::select(const QString& sql, const QVariantList& values) {
    return db_.select(sql, values);
}

Query UnitOfWork::prepare(const QString& sql) {
    return db_.prepare(sql);
}

bool UnitOfWork::next(Query& q) {
    const bool row = q.next();
    check();
    return row && state_->ok;
}

qint64 UnitOfWork::nextNumber(const QString& table, const QString& column) {
    const std::optional<qint64> number = db_.nextNumber(table, column);
    // 0 stands for a failed read or a stopped unit, so it must not be stored as a number.
    return number && state_->ok ? *number : 0;
}

qint64 UnitOfWork::lastInsertRowId() const {
    return db_.lastInsertRowId();
}

int UnitOfWork::changes() const {
    return db_.changes();
}

bool UnitOfWork::commit() {
    // A joined unit only reports whether all is well so far; the changes become lasting when the
    // outer unit commits.
    if (joined_) return state_->ok;
    // A second call repeats the outcome of the first without touching the database.
    if (db_.unit_ != state_) return state_->ok;  // ended already
    return commitOrReport(true);
}

bool UnitOfWork::commitOrReport(bool commit) {
    check();
    if (commit && state_->ok && open_) {
        if (db_.control("COMMIT")) {
            end();
            return true;
        }
        state_->fail(db_.errorMessage());
    }
    // Both are read before rollback(), which itself marks the state as failed and would make a
    // unit merely left without commit() look like an error.
    const bool failed = !state_->ok && !state_->quiet;
    const QString message = state_->error;
    rollback();
    if (failed) showError(message);
    return false;
}

void UnitOfWork::rollback() {
    if (joined_) {
        // Part of a larger unit: the whole of it is undone, and the caller has said why.
        if (state_->ok) state_->quiet = true;
        state_->fail(QStringLiteral("Die Änderung wurde zurückgenommen."));
        return;
    }
    if (open_) {
        // The ROLLBACK could replace the connection's error with its own, so the one that led here
        // is kept and put back.
        const QString keepMessage = db_.errorMessage();
        const int keepCode = db_.errorCode_;
        // The unit has failed already: a rollback that fails adds nothing to tell.
        if (db_.inTransaction()) static_cast<void>(db_.control("ROLLBACK"));
        db_.setError(keepCode, keepMessage);
        open_ = false;
        state_->open = false;
    }
    // This has to precede fail(), which clears ok and would make the test false.
    if (state_->ok) state_->quiet = true;
    state_->fail(QStringLiteral("Die Änderung wurde zurückgenommen."));
    end();
}

// ---------------------------------------------------------------- Savepoint

Savepoint::Savepoint(UnitOfWork& unit) : unit_(unit) {
    // The counter gives each savepoint its own name, so a nested step rolls back to its own start
    // and not to another's.
    static quint64 made = 0;
    name_ = "qx_step" + QByteArray::number(++made);
    // Without a running transaction the savepoint stays inactive, and finish() then just returns
    // the unit's state.
    if (!unit_.state_->ok || !unit_.state_->open) return;
    if (unit_.db_.control(("SAVEPOINT " + name_).constData()))
        active_ = true;
    else
        unit_.state_->fail(unit_.db_.errorMessage());
}

// A step left without end() is finished here: kept if the unit is well, otherwise undone with its
// message shown.
Savepoint::~Savepoint() {
    static_cast<void>(end());
}

bool Savepoint::end() {
    return finish(true);
}

bool Savepoint::endQuietly() {
    return finish(false);
}

bool Savepoint::finish(bool tell) {
    if (!active_) return unit_.state_->ok;
    // Cleared first, so the destructor does nothing after an explicit end().
    active_ = false;
    Database& db = unit_.db_;
    detail::UnitState& state = *unit_.state_;
    if (state.ok) {
        // RELEASE keeps the step's changes as part of the transaction; they last only if the unit
        // commits.
        if (db.control(("RELEASE " + name_).constData())) return true;
        state.fail(db.errorMessage());
        return false;
    }
    // Only a failed statement of a transaction that still runs is undone on its own.
    if (state.quiet || !state.open || !db.inTransaction() || db.held()) return false;
    const QString message = state.error;
    // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE has to remove
    // it. If either fails, the unit stays failed and is undone as a whole.
    if (!db.control(("ROLLBACK TO " + name_).constData()) ||
        !db.control(("RELEASE " + name_).constData()))
        return false;
    // The constructor activates a savepoint only in a unit that is well, so the failure arose
    // within this step and is now undone. The unit goes on, while the false returned below tells
    // the caller that the step did not take effect.
    state.ok = true;
    state.error.clear();
    if (tell) detail::showStepError(message);
    return false;
}

}  // namespace db
