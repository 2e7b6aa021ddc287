#pragma once

// Part of the database layer: a list of values that a statement takes as one bound value,
// however long it is. SQLite takes only so many bound values in one statement (999 in the
// SQLite that Debian's SQLCipher is built on, Database::valueLimit()), and a list that comes
// from the data (codes, numbers, days) passes that at a school's scale. The list goes in as
// one value, which a table of the connection (qx_values) reads back row by row; SQLite
// gathers those rows once per statement, so the statement stays one read of its table, in
// its own ORDER BY, and compares as "column IN (?, ?, ...)" would (the column's affinity).
//
//     const auto rows = db::readRows(db,
//         QStringLiteral("SELECT ... FROM Lehrer WHERE LehrerKuerzel IN %1 ORDER BY rowid")
//             .arg(db::boundList()),
//         {db::listValue(codes)}, rowOf);

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

namespace db {

// What follows "IN" where a list is bound: one parameter, to be bound with listValue().
QString boundList();

// The values as the one value bound in boundList()'s place, in their order: numbers, texts,
// byte arrays (blobs, as Query::bind binds them), NULL (which, as in an IN list, never equals
// anything).
QVariant listValue(const QVariantList& values);
QVariant listValue(const QStringList& texts);
QVariant listValue(const QList<qint64>& numbers);

namespace detail {
// How the layer binds a value, by its type: an invalid or null value as NULL.
enum class Bound { Null, Integer, Real, Blob, Text };
Bound boundAs(const QVariant& value);

// Makes qx_values known to a connection that has just opened; an SQLite result code.
int registerBoundLists(sqlite3* handle);
}  // namespace detail

}  // namespace db
