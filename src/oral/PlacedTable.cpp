/*
 * Keeps the entries in the order they were appended, with a hash from exam number to list
 * positions beside them; both are filled and cleared together, because the hash values are indexes
 * into the list.
 */
#include "oral/PlacedTable.h"

namespace oral {

void PlacedTable::clear() {
    entries_.clear();
    byNumber_.clear();
}

void PlacedTable::append(qint64 number, bool placed) {
    // The size before the append is the index the new entry gets.
    byNumber_[number].append(entries_.size());
    entries_.append({number, placed});
}

qint64 PlacedTable::number(qint64 k) const {
    return k >= 1 && k <= count() ? entries_[k - 1].number : 0;
}

qint64 PlacedTable::flag(qint64 k) const {
    return k >= 1 && k <= count() && entries_[k - 1].placed ? 1 : 0;
}

bool PlacedTable::isPlaced(qint64 number) const {
    const auto it = byNumber_.constFind(number);
    if (it == byNumber_.cend()) return false;
    for (const qsizetype i : *it)
        if (entries_[i].placed) return true;
    return false;
}

void PlacedTable::setPlaced(qint64 number, bool placed) {
    const auto it = byNumber_.constFind(number);
    if (it == byNumber_.cend()) return;
    for (const qsizetype i : *it) entries_[i].placed = placed;
}

}  // namespace oral
