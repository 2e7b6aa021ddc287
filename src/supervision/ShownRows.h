#pragma once

// What a save of a supervision window may take out of the database: only stored rows that the
// window loaded and showed, and of those only the ones whose cell no longer holds what it
// showed. A stored row the window never showed (a second teacher in one slot, a time off the
// grid, a block of another year group, an area of no column) is never deleted, and an unchanged
// cell keeps its row as it is stored, number and all.

#include "shell/Database.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace supervision {

// The stored row a cell showed when it was loaded: its rowid (0: none) and the text it showed
// (a teacher code, a management code).
struct ShownRow {
    qint64 id = 0;
    QString text;
    bool operator==(const ShownRow&) const = default;
};

// One save's decision for its cells, made before it writes.
class ShownRows {
  public:
    // A cell that showed `shown` and now holds `now`. True when the cell changed: the row it
    // showed goes, and what it holds now is to be stored anew.
    bool cell(const ShownRow& shown, const QString& now);
    // Whether the save deletes that row: its cell changed, and no unchanged cell still shows it.
    bool goes(qint64 id) const { return changed_.contains(id) && !kept_.contains(id); }
    // Deletes those rows of table inside the unit, each only while it is still the row that was
    // shown (its text in column unchanged).
    void remove(db::UnitOfWork& unit, const QString& table, const QString& column) const;

  private:
    QHash<qint64, QString> changed_;
    QSet<qint64> kept_;
};

}  // namespace supervision
