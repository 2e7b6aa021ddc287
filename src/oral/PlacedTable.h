#pragma once

// The board's memory of which exams are placed (`rot`): one entry per exam record that can
// be placed, numbered from 1, each with its exam number and its placed flag. The board fills
// it when it opens; placing from the list and taking back change the flags. It grows with
// the year group; a hash from exam number to its entries keeps lookups quick.

#include <QHash>
#include <QList>

namespace oral {

class PlacedTable {
  public:
    void clear();
    void append(qint64 number, bool placed);

    // rot(0, 0): the number of entries.
    qint64 count() const { return qint64(entries_.size()); }
    // rot(k, 0) and rot(k, 1) for k from 1 to count(); 0 outside.
    qint64 number(qint64 k) const;
    qint64 flag(qint64 k) const;

    // Whether an entry of that exam carries the placed flag.
    bool isPlaced(qint64 number) const;
    // Sets the flag of every entry of that exam.
    void setPlaced(qint64 number, bool placed);

  private:
    struct Entry {
        qint64 number;
        bool placed;
    };
    QList<Entry> entries_;
    QHash<qint64, QList<qsizetype>> byNumber_;
};

}  // namespace oral
