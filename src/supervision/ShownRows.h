#pragma once

// What a save of a supervision window may take out of the database: only stored rows that the
// window loaded and showed, and of those only the ones whose cell no longer holds what it
// showed. A stored row the window never showed (a second teacher in one slot, a time off the
// grid, a block of another year group, an area of no column) is never deleted, and an unchanged
// cell keeps its row as it is stored, number and all. A rowid freed meanwhile (the oral
// settings remove a room with its blocks) comes back on the next new block, so a row goes only
// while its rowid still holds the teacher and the kind of block that the window showed.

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
    // Deletes inside the unit the teacher blocks that changed cells showed, each only while it
    // is still the block that was shown (its teacher unchanged and of the window's kind, in
    // either case, as the teacher-block window reads its manual blocks) and no unchanged cell
    // shows it with that teacher.
    void remove(db::UnitOfWork& unit, const QString& kind) const;

  private:
    // By rowid, the texts that changed cells showed and those that unchanged cells still show.
    // After a freed rowid came back on the window's own new block, a cell loaded before shows
    // it with another text than the cell that stored it: only the text the row holds tells
    // which of them shows the row.
    QHash<qint64, QSet<QString>> changed_;
    QHash<qint64, QSet<QString>> kept_;
};

}  // namespace supervision
