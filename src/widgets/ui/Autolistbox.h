#pragma once

// A row list that stripes its rows, tints the row under the mouse pointer and sorts by the
// column whose header is pressed. Selected rows keep the list's own look. Its rows are texts
// held compactly (TextRows): it may hold a whole file's records.

#include "widgets/ui/TextRows.h"

#include <QTableView>

class Autolistbox : public QTableView {
    Q_OBJECT
  public:
    explicit Autolistbox(QWidget* parent = nullptr);

    TextRows* rows() const { return rows_; }

    // The opening: raises Open, where the owner fills the list.
    void Event_Open();

    // The row under a point of the list's body (viewport coordinates), -1 where there is none.
    qint64 RowFromXY(qint64 x, qint64 y) const;

    // The sort column, -1 before the first sort; Sort orders the rows by it.
    qint64 SortedColumn() const { return sortedColumn_; }
    void setSortedColumn(qint64 column) { sortedColumn_ = column; }
    void Sort();
    // The column in whose ascending order the owner fills the rows (-1, as at first: in no
    // column's order). Whenever the rows are filled anew that column becomes the sort column,
    // ascending, and the heading shows its arrow; without one the heading shows no arrow
    // until a sort. Either way the next press sorts from what the heading shows.
    void setFillOrder(qint64 column);

    // Pointer moves in viewport coordinates: repaint the rows around the pointer (at most
    // five), or the whole list when the pointer is over no row.
    void Event_MouseMove(qint64 x, qint64 y);
    void Event_MouseExit();
    // Sorts by the pressed column; a second press on the sorted column reverses the order.
    bool Event_HeaderPressed(qint64 column);

    // Marks cells for repainting: column -1 marks the whole row, -1 for both every cell. Any
    // other index outside the list marks nothing.
    virtual void InvalidateCell(qint64 row, qint64 column);

  signals:
    void Open();
    // The selection changed, as QTableWidget says it (not while the list's signals are blocked).
    void itemSelectionChanged();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    bool paintCellBackground(QPainter* g, QSize cell, int row);
    bool rowSelected(int row) const;
    // The sort state of rows filled anew.
    void filled();
    void showSortArrow();

    TextRows* rows_;
    qint64 fillOrder_ = -1;
    qint64 sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
