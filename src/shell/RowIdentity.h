#pragma once

// Whether a number that a window read still names the row the window shows.
//
// Running numbers are the highest stored plus one, so a number deleted while a window shows its
// row comes back on the next new row, given out by another window of the program or by this
// one. A window that writes, moves or deletes rows by numbers it read therefore remembers, with
// each number it shows, the values that tell the row apart for the user (an exam's student with
// his names, subject and members; a committee's subject, year group and teachers; a course's
// subject, kind and number). Its save reads them again inside its own unit of work and leaves a
// number whose row now holds other values as stored; the rest of the save goes on, and after
// the commit the window says so once (replacedText) and shows what is stored now.
//
// Values may come from another table through a join (an exam's student's names): a load query
// then reads FROM from(), and the save-time reads go through the same join, so that both give
// the same text.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

class Query;
class UnitOfWork;

// The values that identify a row, as the text that joins them (NULL reads as "").
using Identity = QString;

class RowIdentity {
  public:
    // The table with its number column, the expressions that identify a row, and the message's
    // words for one such row and for several. A join (after the table in a FROM clause) brings
    // in values of another table, which the expressions name; its columns must not share a name
    // with the table's own, so that the load queries keep naming those unqualified.
    RowIdentity(QString table, QString number, QStringList values, QString one, QString several,
                QString join = {});

    // The identifying values as one column of a load query ("... AS identity").
    QString columns() const;
    // What a load query that selects columns() reads FROM: the table with the identity's join.
    // The table's rowid is then to be named "<table>.rowid".
    QString from() const;
    // The identity of the current row of a query that selected columns().
    Identity of(const Query& row) const;

    // The identities stored under some numbers, read inside a save's unit.
    class Stored {
      public:
        // Whether the number now names another row than the one shown with that identity: a
        // row holds it, with other values. A number that no row holds names no other row.
        bool replaced(qint64 number, const Identity& shown) const;
        // The identity stored under the number; empty when no row holds it.
        Identity at(qint64 number) const { return identities_.value(number); }

      private:
        friend class RowIdentity;
        QHash<qint64, Identity> identities_;  // of the first row stored under each number
    };
    // Reads inside the unit, among the rows that where (with its values) selects, where the
    // window writes within a part of the table (its year group); a failed read stops the
    // unit, which then cannot commit.
    Stored read(UnitOfWork& unit, const QList<qint64>& numbers, const QString& where = {},
                const QVariantList& values = {}) const;
    // The numbers among the shown ones whose row is now another.
    QSet<qint64> replaced(UnitOfWork& unit, const QHash<qint64, Identity>& shown,
                          const QString& where = {}, const QVariantList& values = {}) const;

    // What the window says once after its commit, for count numbers left as stored.
    QString replacedText(qsizetype count) const;

  private:
    QString table_, number_;
    QStringList values_;
    QString one_, several_;
    QString join_;
};

}  // namespace db
