#pragma once

// A row list that stripes its rows, tints the row under the mouse pointer and sorts by the
// column whose header is pressed. Selected rows keep the list's own look.

#include <QTableWidget>

class Autolistbox : public QTableWidget {
    Q_OBJECT
  public:
    explicit Autolistbox(QWidget* parent = nullptr);

    // The opening: raises Open, where the owner fills the list.
    void Event_Open();

    // The row under a point of the list's body (viewport coordinates), -1 where there is none.
    qint64 RowFromXY(qint64 x, qint64 y) const;

    // The sort column, -1 before the first sort; Sort orders the rows by it.
    qint64 SortedColumn() const { return sortedColumn_; }
    void setSortedColumn(qint64 column) { sortedColumn_ = column; }
    void Sort();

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

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    bool paintCellBackground(QPainter* g, QSize cell, int row);
    bool rowSelected(int row) const;

    qint64 sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
