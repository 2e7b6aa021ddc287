#pragma once

// The one thin layer over SQLite (SQLCipher). Nothing else includes the SQLite header.
//
//   Database      an open connection (RAII; closes on destruction)
//   Query         a prepared statement; values are always bound, rows read by column name
//   UnitOfWork    one transaction: the first failed statement stops it, commit() then
//                 rolls back and shows "Datenbankfehler: " + message once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Database;

class Query {
  public:
    Query() = default;
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    // False when preparing failed; the database's message is in Database::errorMessage().
    bool isValid() const { return stmt_ != nullptr; }

    // Binding, 1-based positions as in SQL "?"; named ":x" parameters by name.
    Query& bind(int pos, const QVariant& value);
    Query& bind(const char* name, const QVariant& value);
    // Binds all values in order to positions 1..n.
    Query& bindAll(const QVariantList& values);

    // Steps to the next row. False at the end or on an error (see ok()).
    bool next();
    // Runs a statement that returns no rows to its end. False on an error.
    bool exec();
    // Resets for another run with new bindings (bindings are cleared).
    void reset();
    // False once a step failed.
    bool ok() const { return ok_; }

    // Column values of the current row. NULL reads as "" or 0.
    int columnCount() const;
    QString columnName(int index) const;
    int columnIndex(const QString& name) const;  // -1 when the row has no such column
    QString text(const QString& column) const;
    QString text(int index) const;
    qint64 integer(const QString& column) const;
    qint64 integer(int index) const;
    double real(const QString& column) const;
    bool isNull(const QString& column) const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;

  private:
    friend class Database;
    Query(Database* db, sqlite3_stmt* stmt);
    int requireColumn(const QString& name) const;

    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
    mutable std::vector<QString> names_;
};

class Database {
  public:
    enum OpenMode { ReadWriteCreate, ReadWrite, ReadOnly };

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool open(const QString& path, OpenMode mode = ReadWriteCreate);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    QString path() const { return path_; }

    // Applies an encryption key to the open connection (sibling databases only).
    // The key never appears in SQL text or messages.
    bool applyKey(const QByteArray& key);

    // Prepares a statement; check isValid() or use the convenience calls below.
    Query prepare(const QString& sql);
    // Prepares, binds and runs a statement without result rows.
    bool exec(const QString& sql, const QVariantList& values = {});
    // Prepares and binds a query; step it with next().
    Query select(const QString& sql, const QVariantList& values = {});
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // Running number: the highest value of column in the whole table plus one.
    qint64 nextNumber(const QString& table, const QString& column);

    // Schema probes that never fail as statements.
    bool hasTable(const QString& table);
    QStringList columns(const QString& table);
    bool hasColumn(const QString& table, const QString& column);

    bool inTransaction() const;
    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }
    qint64 lastInsertRowId() const;
    int changes() const;

  private:
    friend class Query;
    friend class UnitOfWork;
    void takeError();
    void setError(int code, const QString& message);

    sqlite3* handle_ = nullptr;
    QString path_;
    int errorCode_ = 0;
    QString errorMessage_;
};

// One transaction. Statements run through it; after the first failure every further
// statement is skipped and returns false. commit() reports a failure once through the
// dialog seam ("Datenbankfehler: " + message) after rolling back. Destroying an
// uncommitted unit rolls it back silently.
class UnitOfWork {
  public:
    explicit UnitOfWork(Database& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    bool ok() const { return ok_; }
    Database& database() { return db_; }

    bool exec(const QString& sql, const QVariantList& values = {});
    // A query inside the unit: a failed prepare or step marks the unit failed.
    Query select(const QString& sql, const QVariantList& values = {});
    // Steps a query of this unit and marks the unit failed on an error.
    bool next(Query& q);
    qint64 nextNumber(const QString& table, const QString& column);
    // Marks the unit failed with the database's current error (for callers that ran a
    // statement through the Database directly).
    void fail();

    // Commits when every statement succeeded; otherwise rolls back and shows the error.
    bool commit();
    // Rolls back without a message (the caller reports its own reason).
    void rollback();

  private:
    void check();

    Database& db_;
    bool ok_ = true;
    bool open_ = false;
    QString error_;
};

}  // namespace db
