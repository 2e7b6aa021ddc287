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
// Some values belong to another table (an exam's student's names, for a student number comes
// back too). They are looked up, not joined in: per part of the table (a year group) one read
// of that table, kept for the rest of the reading, so that a thousand rows cost one pass and
// the load queries stay as they are. Load and save take them the same way (Reading).

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace db {

class Query;
class UnitOfWork;

// The values that identify a row, as the text that joins them (NULL reads as "").
using Identity = QString;

class RowIdentity {
  public:
    // Values of another table that identify a row too (an exam's student's names), looked up by
    // two columns of the row: its part (the exam's year group) and its key (the student number);
    // a key of 0 or a NULL part looks nothing up (a group's header has no student). read gives,
    // for one part, the values of each key, `values` of them, from the first stored row of the
    // key: one read of the other table, made while the Reading's unit is open and so inside it,
    // and nothing when it failed.
    struct Lookup {
        QString part;
        QString key;
        qsizetype values = 0;
        std::function<std::optional<QHash<qint64, QStringList>>(const QString& part)> read;
    };

    // The table with its number column, the expressions over its columns that identify a row,
    // the message's words for one such row and for several, and the values looked up elsewhere.
    RowIdentity(QString table, QString number, QStringList values, QString one, QString several,
                std::optional<Lookup> lookup = std::nullopt);

    // The identifying values as columns of a load query: one text ("... AS identity"), and the
    // part and key that a lookup takes.
    QString columns() const;
    // The identity of the current row of a query that selected columns(), for an identity
    // without a lookup.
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

    // The identities of the rows that one unit of work reads: the looked-up values of a part
    // are read once, when a row of that part first needs them, inside the unit (a failed read
    // stops it, and the identities it gave are not to be kept).
    class Reading {
      public:
        Identity of(const Query& row);
        // The identities stored under these numbers, among the rows that where (with its
        // values) selects, where the window writes within a part of the table (its year group).
        Stored read(const QList<qint64>& numbers, const QString& where = {},
                    const QVariantList& values = {});
        // Takes the looked-up values of a part that the unit has read already, the same values
        // the lookup would give, instead of reading them again.
        void take(const QString& part, const QHash<qint64, QStringList>& values);

      private:
        friend class RowIdentity;
        Reading(const RowIdentity& identity, UnitOfWork& unit) : identity_(identity), unit_(unit) {}
        const QHash<qint64, QString>& part(const QString& part);
        const RowIdentity& identity_;
        UnitOfWork& unit_;
        QHash<QString, QHash<qint64, QString>> parts_;  // the looked-up values by part and key
    };
    Reading reading(UnitOfWork& unit) const;

    // Reads inside the unit (Reading::read); a failed read stops the unit, which then cannot
    // commit.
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
    std::optional<Lookup> lookup_;
};

}  // namespace db
