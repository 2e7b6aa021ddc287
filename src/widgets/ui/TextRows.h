#pragma once

// The rows of a list as the texts it shows, held compactly: the characters of all cells in one
// string and where each cell ends, nothing per cell or per row. A list that may hold a whole
// file's rows (half a million rooms of a room set at the file size bound) takes a few bytes a
// row this way, where an item per row or per cell takes hundreds. Rows change only as a whole
// (fill them through form::refill, which reports a selection the refill drops) or by a sort.
//
// The views over it are TextList (a list box) and Autolistbox; what reads a list's texts or
// selection through the view's model (form::selectedRows, the tests' column()) reads it too.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractItemView;

class TextRows : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Rows gathered for setRows.
    class Rows {
      public:
        explicit Rows(int columns) : columns_(columns) {}
        // One row, its cells from the first column on: cells left out are empty, cells beyond
        // the columns are not kept.
        void add(std::initializer_list<QStringView> cells);
        qsizetype size() const;

      private:
        friend class TextRows;
        int columns_;
        QString chars_;
        // Where each cell ends in chars_, row by row; offsets fit, since a list of four billion
        // characters would not fit in memory anyway.
        std::vector<quint32> ends_;
    };

    explicit TextRows(QObject* parent = nullptr);

    // The column headings; they set the number of columns and empty the list.
    void setHeadings(const QStringList& headings);
    QStringList headings() const { return headings_; }

    Rows newRows() const { return Rows(int(headings_.size())); }
    // Shows these rows in their order instead of the present ones.
    void setRows(Rows rows);
    void clear();

    // The text of a cell as shown, empty outside the list.
    QString text(int row, int column) const;
    // The same without a copy, valid until the rows change.
    QStringView view(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Orders the rows by the texts of the column as the item lists sort theirs: by the texts'
    // characters (upper case before lower), rows with equal texts in their present order, in
    // either direction. The selection and the current row stay on their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Orders the rows by a key made of a row's cells (key(rows, row), reading them through
    // view or text) instead of one column's texts, less ordering two keys; otherwise as sort.
    // Each row's key is made once a sort.
    using RowKey = std::function<QString(const TextRows& rows, int row)>;
    using KeyLess = std::function<bool(QStringView a, QStringView b)>;
    void sortBy(const RowKey& key, const KeyLess& less, Qt::SortOrder order = Qt::AscendingOrder);

    // Marks rows (marked[row] for each shown row), until the rows change or are marked anew: a
    // marked row shows its cell of boldColumn in bold (none for -1) and all its cells in colour
    // (the list's own for an invalid one). The marks stay on their rows when they are sorted.
    void mark(const std::vector<bool>& marked, int boldColumn, const QColor& colour = {});
    bool isMarked(int row) const;

    // The rows of a list shown over TextRows, or nullptr for any other list.
    static TextRows* of(const QAbstractItemView* list);

  private:
    QStringView cell(qsizetype stored, int column) const;
    // Shows the rows in the order less gives their stored numbers (stable, either direction).
    template <typename Less>
    void reorder(const Less& less, Qt::SortOrder order);
    qsizetype stored(int row) const { return order_.empty() ? row : order_[size_t(row)]; }

    QStringList headings_;
    QString chars_;
    std::vector<quint32> ends_;
    // The stored row each shown row holds; empty while the rows are in their stored order.
    std::vector<quint32> order_;
    // The marked stored rows; empty when none is.
    std::vector<bool> marked_;
    int boldColumn_ = -1;
    QColor markColour_;
};
