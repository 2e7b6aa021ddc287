/*
 * Serves a flat table from one string of characters and a list of cell ends. Rows are stored once
 * and stay put: sorting only builds order_, which maps shown rows to stored ones, and marks are
 * kept by stored row so they follow a sort. Methods that take a shown row go through stored()
 * before they touch the data.
 */
#include "widgets/ui/TextRows.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QFont>
#include <algorithm>

void TextRows::Rows::add(std::initializer_list<QStringView> cells) {
    int c = 0;
    for (QStringView cell : cells) {
        if (c == columns_) break;
        chars_.append(cell);
        ends_.push_back(quint32(chars_.size()));
        ++c;
    }
    // Cells left out repeat the last end, which makes them empty and keeps exactly columns_ ends
    // per row.
    for (; c < columns_; ++c) ends_.push_back(quint32(chars_.size()));
}

qsizetype TextRows::Rows::size() const {
    return qsizetype(ends_.size() / size_t(columns_));
}

TextRows::TextRows(QObject* parent) : QAbstractTableModel(parent), headings_{QString()} {}

// The stored ends only make sense for the old number of columns, so the rows go together with the
// headings.
void TextRows::setHeadings(const QStringList& headings) {
    beginResetModel();
    // A list has a column even without a heading, as the item lists have.
    headings_ = headings.isEmpty() ? QStringList{QString()} : headings;
    chars_.clear();
    ends_.clear();
    order_.clear();
    marked_.clear();
    endResetModel();
}

void TextRows::setRows(Rows rows) {
    // The row count and cell offsets are worked out from the heading count; rows gathered for
    // another number of columns would be cut in the wrong places.
    Q_ASSERT(rows.columns_ == headings_.size());
    beginResetModel();
    chars_ = std::move(rows.chars_);
    chars_.squeeze();
    ends_ = std::move(rows.ends_);
    ends_.shrink_to_fit();
    order_ = {};
    marked_ = {};
    endResetModel();
}

void TextRows::clear() {
    setRows(newRows());
}

// A cell begins where the one before it ends. Rows ("ab", "c") and ("", "de") give "abcde" with
// ends 2, 3, 3, 5: stored row 1, column 1 is i = 3 and runs from 3 to 5, "de"; column 0 runs from
// 3 to 3 and is empty.
QStringView TextRows::cell(qsizetype stored, int column) const {
    const size_t i = size_t(stored) * size_t(headings_.size()) + size_t(column);
    const quint32 begin = i == 0 ? 0 : ends_[i - 1];
    return QStringView(chars_).mid(begin, ends_[i] - begin);
}

QString TextRows::text(int row, int column) const {
    return view(row, column).toString();
}

QStringView TextRows::view(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return cell(stored(row), column);
}

// A valid parent has no rows, since the table is flat.
int TextRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ends_.size() / size_t(headings_.size()));
}

int TextRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headings_.size());
}

QVariant TextRows::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role == Qt::DisplayRole) return cell(stored(index.row()), index.column()).toString();
    if (!isMarked(index.row())) return {};
    if (role == Qt::FontRole && index.column() == boldColumn_) {
        // Only the weight is set: the view's own font gives the rest.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole && markColour_.isValid()) return QBrush(markColour_);
    return {};
}

QVariant TextRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headings_.size())
        return headings_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TextRows::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// Sorts stored row numbers, not texts, between the two layout signals that views need to keep
// their state.
template <typename Less>
void TextRows::reorder(const Less& less, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const int count = rowCount();
    std::vector<quint32> next(static_cast<size_t>(count));
    // Starting from the present order lets the stable sort keep equal rows as they are shown now.
    for (int r = 0; r < count; ++r) next[size_t(r)] = quint32(stored(r));
    // Descending swaps the arguments instead of reversing the result, which would turn equal rows
    // round.
    if (order == Qt::AscendingOrder)
        std::stable_sort(next.begin(), next.end(), less);
    else
        std::stable_sort(next.begin(), next.end(),
                         [&](quint32 a, quint32 b) { return less(b, a); });
    // The selection and the current row follow their rows.
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        std::vector<quint32> shownAt(static_cast<size_t>(count));
        // The inverse of next: for {2, 0, 1}, stored row 0 is now shown at row 1, so an index on
        // it moves there.
        for (int r = 0; r < count; ++r) shownAt[next[size_t(r)]] = quint32(r);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before)
            after << index(int(shownAt[size_t(stored(i.row()))]), i.column());
        changePersistentIndexList(before, after);
    }
    // Replaced only now, because stored() above still needs the old order to find each index's
    // row.
    order_ = std::move(next);
    emit layoutChanged({}, VerticalSortHint);
}

void TextRows::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    reorder([&](quint32 a, quint32 b) { return cell(a, column).compare(cell(b, column)) < 0; },
            order);
}

void TextRows::sortBy(const RowKey& key, const KeyLess& less, Qt::SortOrder order) {
    // The keys of all rows in one string, where each stored row's key begins and ends.
    const int count = rowCount();
    QString keys;
    std::vector<std::pair<quint32, quint32>> at(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        // Offsets are kept rather than views, since keys may move in memory while it grows.
        const quint32 begin = quint32(keys.size());
        keys.append(key(*this, r));
        at[size_t(stored(r))] = {begin, quint32(keys.size())};
    }
    const auto keyOf = [&](quint32 s) {
        return QStringView(keys).mid(at[s].first, at[s].second - at[s].first);
    };
    reorder([&](quint32 a, quint32 b) { return less(keyOf(a), keyOf(b)); }, order);
}

void TextRows::mark(const std::vector<bool>& marked, int boldColumn, const QColor& colour) {
    const int count = rowCount();
    // A shorter marked leaves the remaining rows unmarked; entries beyond the last row are
    // ignored.
    marked_.assign(size_t(count), false);
    for (int r = 0; r < count && size_t(r) < marked.size(); ++r)
        if (marked[size_t(r)]) marked_[size_t(stored(r))] = true;
    boldColumn_ = boldColumn;
    markColour_ = colour;
    // An empty list has no valid first and last cell to report.
    if (count > 0)
        emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1),
                         {Qt::FontRole, Qt::ForegroundRole});
}

bool TextRows::isMarked(int row) const {
    return !marked_.empty() && row >= 0 && row < rowCount() && marked_[size_t(stored(row))];
}

// Gives nullptr for a null list as well.
TextRows* TextRows::of(const QAbstractItemView* list) {
    return list ? qobject_cast<TextRows*>(list->model()) : nullptr;
}
