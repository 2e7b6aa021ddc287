#pragma once

// Part of the database layer: texts that a statement takes as one set, such as the codes of
// the rows a user selected. The set is kept in memory and asked through a function of the
// connection, whose name is the set's own, row by row of the table that a statement reads or
// changes: one pass over that table, whatever the number of texts. A statement for each text
// would read the table once for each (the tables have no indexes of their own), a list of
// bound values ends at SQLite's limit of values in a statement, and a temporary table of the
// texts would cost an insert for each and an index of them for each statement.
//
//     db::TextSet codes(g.PruefungDB);
//     for (const QString& code : selected) codes.add({code});
//     unit.exec("DELETE FROM Faecher WHERE " + codes.holds({"FachKuerzel"}), codes.all());

#include "shell/Database.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>

struct sqlite3_context;
struct Mem;  // SQLite's sqlite3_value

namespace db {

class TextSet {
  public:
    // An empty set of rows of columns texts, asked through a function of the connection.
    explicit TextSet(Database& db, int columns = 1);
    // Takes the function away: a statement that names it must be gone before the set.
    ~TextSet();
    TextSet(const TextSet&) = delete;
    TextSet& operator=(const TextSet&) = delete;

    // Adds a row and says true, numbered from 0 in the order added; a row the set holds
    // already keeps its number and says false. Texts beyond the columns are not kept;
    // missing ones are empty.
    bool add(std::initializer_list<QString> row);
    qsizetype size() const { return qsizetype(numbers_.size()); }
    // Room for rows, before many are added.
    void reserve(qsizetype rows) { numbers_.reserve(rows); }

    // A condition that holds where the columns (exactly as many as the set has, compared as
    // texts are in the database, a NULL never equal) hold a row of the set numbered from
    // first to last, to be bound in its place with all() or between(first, last):
    // "qx_set1(?, ?, FachKuerzel)".
    QString holds(const QStringList& columns) const;
    QVariantList all() const { return between(0, size() - 1); }
    static QVariantList between(qsizetype first, qsizetype last) {
        return {qint64(first), qint64(last)};
    }

  private:
    // The function: the first two values are the range of numbers, the rest the columns.
    static void call(sqlite3_context* context, int count, Mem** values);
    // The row's texts as one key: the UTF-8 bytes of a single text, or of each text after
    // its length, so that no two rows share a key.
    void appendKey(QByteArray& key, const char* utf8, qsizetype bytes) const;

    Database& db_;
    QByteArray name_;
    int columns_;
    QHash<QByteArray, qsizetype> numbers_;
    bool registered_ = false;
};

}  // namespace db
