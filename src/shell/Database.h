#pragma once

// The one thin layer over SQLite (SQLCipher): this file, DatabaseMessages (what the user reads of
// a failure), DatabaseActions (the user action and the wait for a held file) and DatabaseFile
// (what the layer reads of the file itself: its header and the log beside it). Nothing else
// includes the SQLite header.
//
//   Database      an open connection (RAII; closes on destruction)
//   Query         a prepared statement; values are always bound, rows read by column name
//   UnitOfWork    one transaction: the first failed statement stops it, commit() then
//                 rolls back and shows "Datenbankfehler: " + message once
//
// Nothing fails quietly: a statement that did not prepare, a failed step and the read of a
// column the statement does not have all mark the query failed (ok() is false, the reads
// give "" or 0), and while a unit is open every statement made on the connection belongs to
// it, so any of these failures stops the unit. A read outside a unit gives std::optional:
// nothing means it failed, never "no rows".
//
// The exam file may be held by another program (a second workstation, a backup). A statement
// then waits for it once per user action (see endAction) and fails with heldFileText(); every
// further statement of the action on that connection fails at once, and the action shows at
// most one database message.

#include "shell/FilePath.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Database;
class TextSet;
class UnitOfWork;

// What a unit of work may do. A writing unit takes the write lock when it begins
// (BEGIN IMMEDIATE), so that what it reads cannot change before it writes; a reading unit
// sees one consistent state and refuses statements that write.
enum class Access { Write, Read };

namespace detail {
struct UnitState;
}

// The answer of a probe: "could not read" is neither yes nor no (and no bool).
enum class Answer { No, Yes, Unread };

// What the user reads when another program holds the file (after "Datenbankfehler: ").
QString heldFileText();
// Its first sentence alone, for a refusal after which nothing can be tried again.
QString heldFileCause();

// How long a statement waits for a held file before it fails, in milliseconds; applies to
// connections opened afterwards. Tests shorten it.
inline constexpr int kHeldFileWait = 3000;
void setHeldFileWait(int milliseconds);
// How many statements have waited for a held file so far in this run, whether it came free in
// time or not. A user action waits once at the most (tests hold the layer to that).
quint64 heldFileWaits();
// How many rows the queries have handed out so far in this run, so that a test tells a table
// read once from one read twice.
quint64 rowsRead();

// Ends the current user action: the next statement may wait for a held file again and the next
// database message is shown. An action ends by itself when control goes back to the event loop
// it started from (a modal dialog inside the action runs a nested loop, which does not end it);
// before the program's event loop runs, and in tests, it ends here.
void endAction();

class Query {
  public:
    Query() = default;  // holds no statement: not valid, not ok
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    // False when preparing failed (or the unit had already failed); see errorMessage().
    [[nodiscard]] bool isValid() const { return stmt_ != nullptr; }

    // Binding, 1-based positions as in SQL "?"; named ":x" parameters by name.
    Query& bind(int pos, const QVariant& value);
    Query& bind(const char* name, const QVariant& value);
    // Binds all values in order to positions 1..n.
    Query& bindAll(const QVariantList& values);

    // Steps to the next row. False at the end or on a failure (see ok()).
    [[nodiscard]] bool next();
    // Runs a statement that returns no rows to its end. False on a failure.
    [[nodiscard]] bool exec();
    // Resets for another run with new bindings (bindings and a failure are cleared; a
    // statement that did not prepare stays failed).
    void reset();
    // False once preparing, binding, a step or a column read failed.
    [[nodiscard]] bool ok() const { return ok_; }
    // The message of the failure, in German (never SQLite's own text).
    QString errorMessage() const { return error_; }

    // Column values of the current row. NULL reads as "" or 0. A name the statement does not
    // have, or an index out of range, fails the query.
    int columnCount() const;
    QString columnName(int index) const;
    int columnIndex(const QString& name) const;  // -1 when the row has no such column
    QString text(const QString& column) const;
    QString text(int index) const;
    qint64 integer(const QString& column) const;
    qint64 integer(int index) const;
    bool isNull(const QString& column) const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;

  private:
    friend class Database;
    friend void showError(const Query& failed);
    Query(Database* db, sqlite3_stmt* stmt, std::shared_ptr<detail::UnitState> unit);
    void fail(int code, const QString& message) const;
    // False (and the query failed) when the unit it belongs to has stopped.
    bool unitGoesOn() const;
    void afterStep() const;
    int requireColumn(const QString& name) const;
    int requireIndex(int index) const;
    QString textAt(int i) const;
    qint64 integerAt(int i) const;
    QVariant valueAt(int i) const;

    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<detail::UnitState> unit_;
    mutable bool ok_ = false;
    mutable QString error_;
    mutable std::vector<QString> names_;
    // The columns looked up by name so far: a row reader asks the same names row after row.
    mutable QHash<QString, int> indexes_;
};

class Database {
  public:
    // Inspect: read only, and nothing is made beside the file either. SQLite makes the log and
    // its index beside a file kept with a write-ahead log even to read it, and leaves them: where
    // no connection has them open, such a file is read as its own bytes stand (what a copy of it
    // holds), without locks; else through the log, with a read lock as any reader.
    enum OpenMode { ReadWriteCreate, ReadWrite, ReadOnly, Inspect };

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    [[nodiscard]] bool open(const QString& path, OpenMode mode = ReadWriteCreate);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    QString path() const { return path_; }
    // The file the connection opened, taken when it opened, so that a file put at the path
    // since (a sync client, a restore by hand) is told from it; kept after close(), as path() is.
    std::optional<FilePath::FileIdentity> openedFile() const { return openedFile_; }

    // How many values one statement may bind on this connection: SQLite's own limit. A list
    // that comes from the data is bound as one value (shell/BoundValues.h).
    int valueLimit() const;

    // Applies an encryption key to the open connection (sibling databases only).
    // The key never appears in SQL text or messages.
    [[nodiscard]] bool applyKey(const QByteArray& key);

    // Prepares a statement; a failure gives a query that is neither valid nor ok. Inside an
    // open unit the statement belongs to the unit.
    [[nodiscard]] Query prepare(const QString& sql);
    // Prepares, binds and runs a statement without result rows.
    [[nodiscard]] bool exec(const QString& sql, const QVariantList& values = {});
    // Prepares and binds a query; step it with next().
    [[nodiscard]] Query select(const QString& sql, const QVariantList& values = {});
    // First column of the first row: an invalid QVariant when there is no row (or it is
    // NULL), nothing when the read failed. Not reported: the caller says so (showError).
    [[nodiscard]] std::optional<QVariant> scalar(const QString& sql,
                                                 const QVariantList& values = {});

    // Writes what a write-ahead log holds into the file itself and empties the log, so that the
    // file's own bytes hold every committed save (a copy of them is whole). True when the file
    // keeps no log or the log is empty now; false when another program kept the log (the file
    // held: the action's wait is paid, as by a statement) or the write failed. Not reported: the
    // connection holds the failure. Outside a unit only.
    [[nodiscard]] bool checkpoint();

    // Schema probes that never fail as statements of ours; Unread (nothing) when the file could
    // not be read (held by another program, damaged). Not reported.
    [[nodiscard]] Answer hasTable(const QString& table);
    [[nodiscard]] std::optional<QStringList> columns(const QString& table);
    [[nodiscard]] Answer hasColumn(const QString& table, const QString& column);

    // Whether what the connection reads are the file's own bytes: no write-ahead log beside it,
    // or an empty one (a checkpoint has written it into the file). Asked inside a read that
    // holds a read lock, the answer holds until the read ends: other connections' saves go into
    // the log then, and no checkpoint writes into the file while a reader reads it alone.
    [[nodiscard]] bool readsFileAlone() const;

    // Whether the connection was opened Inspect on a file kept with a write-ahead log that no
    // connection had open: it reads the file's bytes as they stand, without a lock, so that
    // another program may write into them while it reads.
    bool readsAsItStands() const { return standing_; }

    // Hands the bytes of the file the connection has open to take, a part at a time, read through
    // SQLite's own handle of it: a descriptor of ours would drop the locks of every connection on
    // the file when it closed. Asked inside a read that holds a read lock, they are the pages that
    // read sees. False when a read failed or fell short (the file cut short meanwhile), or take
    // said false.
    [[nodiscard]] bool readFileBytes(const std::function<bool(QByteArrayView)>& take) const;

    bool inTransaction() const;
    // Whether a unit of work is open on the connection.
    bool inUnit() const { return unit_ != nullptr; }
    // Whether a statement of the current action found the file held by another program; the
    // action's further statements on this connection then fail at once.
    bool held() const;
    int errorCode() const { return errorCode_ & 0xFF; }
    QString errorMessage() const { return errorMessage_; }
    // Whether the last failure found the file damaged, or found no SQLite file (or an
    // encrypted one).
    bool foundDamaged() const;
    bool foundNoDatabase() const;
    // Whether the last failure found beside the file the journal of a save that could not be
    // completed (the disk full during a commit), which only a connection that may write takes
    // back: a reading connection cannot read the file then.
    bool foundUnfinishedSave() const;
    qint64 lastInsertRowId() const;
    int changes() const;

    // For tests of what a program killed part-way leaves in the file: *hook runs before every
    // statement the connection starts, a unit's BEGIN and COMMIT included. The caller keeps
    // the function alive; nullptr ends it.
    void setStatementHook(const std::function<void()>* hook);

  private:
    friend class Query;
    friend class UnitOfWork;
    friend class Savepoint;
    friend class TextSet;
    void takeError();
    void setError(int code, const QString& message);
    // The message of a failure: for a file held by another program ours, which also marks the
    // connection held for the rest of the action.
    QString failure(int code, const QString& message);
    // Runs a transaction statement of a unit, which belongs to no unit itself. BEGIN and COMMIT
    // fail at once on a held connection; ROLLBACK always runs.
    [[nodiscard]] bool control(const char* sql);
    // Running number for UnitOfWork::nextNumber; nothing when the read failed.
    [[nodiscard]] std::optional<qint64> nextNumber(const QString& table, const QString& column);

    sqlite3* handle_ = nullptr;
    QString path_;
    std::optional<FilePath::FileIdentity> openedFile_;
    bool standing_ = false;  // see readsAsItStands
    int errorCode_ = 0;      // extended where SQLite gave it
    QString errorMessage_;
    quint64 heldIn_ = 0;                       // the action in which the file was found held
    std::shared_ptr<detail::UnitState> unit_;  // the open unit, if any
};

// Whether the file at path (links followed) is one a connection of the program has open, or what
// SQLite keeps beside it for the connection: its write-ahead log, the log's index, its journal.
// Those are told by their names too, whether a file lies there yet or not (SQLite makes them when
// it needs them and takes what lies there for its own): where path leads (a link at its final
// name followed, its folder by identity) is beside SQLite's own name of the file, a link's
// target where the file was opened through a link. Nothing but SQLite may open such a file
// while the connection is open (see DatabaseFile.h): a file the user picks to read or to write
// over is refused then.
bool connectionHasOpen(const QString& path);
// The same for the file of this identity alone, whatever its name: the file of a descriptor that
// names nothing (O_PATH), which may be asked further only where no connection holds it.
bool connectionHasOpen(const FilePath::FileIdentity& identity);

// What the user reads of a failed statement: "Datenbankfehler: " + message. Only the layer
// builds it; everything else shows it through showError. The layer's messages are German, one
// sentence per cause that SQLite's result code names (held, read-only file or folder, a file
// its drive lets only be read, full, damaged, no database, cannot be read or written, moved,
// replaced or deleted while open, else the code).
QString errorText(const QString& message);
// Shows errorText(message) through the dialog seam, unless the current action has
// shown a database message already. The one way to report a failed read that the layer did
// not report itself (a unit's commit() and readRows report their own).
void showError(const QString& message);
// The failure of a query made outside a unit (its message, or else the connection's).
void showError(const Query& failed);

// One transaction. While it is open, every statement made on the connection (through the
// unit or not) belongs to it; after the first failure every further statement is skipped
// and fails. commit() reports a failure once through the dialog seam ("Datenbankfehler: " +
// message) after rolling back. Destroying an uncommitted unit rolls it back, and shows a
// failure that was not yet reported, so that an early return still reports once.
//
// A unit made while another is open on the connection joins it: it neither begins nor
// commits, its failure stops the outer unit, and the outer unit reports.
class UnitOfWork {
  public:
    explicit UnitOfWork(Database& db, Access access = Access::Write);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    [[nodiscard]] bool ok() const;

    // Runs a statement of the unit; false when it failed or the unit had already failed.
    // Callers may go on without looking: commit() reports.
    bool exec(const QString& sql, const QVariantList& values = {});
    [[nodiscard]] Query select(const QString& sql, const QVariantList& values = {});
    [[nodiscard]] Query prepare(const QString& sql);
    // Steps a query of this unit (the same as q.next(); kept for readability).
    [[nodiscard]] bool next(Query& q);
    // Running number: the highest value of column in the whole table plus one, read inside
    // the unit that inserts. When the read fails the unit has failed (nothing of it is stored,
    // commit() says false) and the number is 0.
    [[nodiscard]] qint64 nextNumber(const QString& table, const QString& column);
    qint64 lastInsertRowId() const;
    int changes() const;
    // Marks the unit failed with the database's current error, or with a message of ours
    // (shown after "Datenbankfehler: " by commit()).
    void fail();
    void fail(const QString& message);

    // Commits when every statement succeeded; otherwise rolls back and shows the error.
    // A joined unit only tells whether the outer unit still goes on.
    [[nodiscard]] bool commit();
    // Rolls back without a message (the caller reports its own reason). A joined unit
    // stops the outer one, which then rolls back without a message too.
    void rollback();

  private:
    friend class Savepoint;
    void check();
    void end();
    [[nodiscard]] bool commitOrReport(bool commit);

    Database& db_;
    std::shared_ptr<detail::UnitState> state_;
    bool joined_ = false;
    bool open_ = false;
};

// A step of a unit of work that is undone on its own when one of its statements fails, for a
// routine that keeps what it did before (or does after) that step: the failure is shown, once
// for each step that failed, and the unit goes on from where the step began. A failure that
// ended the transaction (disk full, I/O error), a file held by another program, or a rollback
// the caller asked for still stops the whole unit.
class Savepoint {
  public:
    explicit Savepoint(UnitOfWork& unit);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the step and says true when its statements succeeded; otherwise undoes it and
    // says false. The destructor ends a step that was not ended.
    bool end();
    // The same, but a failed step is undone without a message: for work tried in one step
    // first and, when that fails, again in smaller steps that tell their own failures.
    bool endQuietly();

  private:
    bool finish(bool tell);

    UnitOfWork& unit_;
    QByteArray name_;
    bool active_ = false;
};

// Reads every row of a query in one reading unit, each made by rowOf(query): the rows, or
// nothing after a failure (reported once, or by the unit this read joins).
template <typename RowOf>
[[nodiscard]] auto readRows(Database& db, const QString& sql, const QVariantList& values,
                            RowOf rowOf)
    -> std::optional<QList<std::invoke_result_t<RowOf, const Query&>>> {
    QList<std::invoke_result_t<RowOf, const Query&>> rows;
    UnitOfWork read(db, Access::Read);
    Query q = read.select(sql, values);
    while (q.next()) rows.append(rowOf(q));
    if (!read.commit()) return std::nullopt;
    return rows;
}

}  // namespace db
