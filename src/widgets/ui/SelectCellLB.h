#pragma once

// A list in which the user chooses one cell rather than a row: the last clicked cell is
// painted in the highlight colour, every other cell is striped by its row. Clicks on cells
// are the list's alone (no row selection, no editing) and are passed on as CellClick.

#include <QTableWidget>

class SelectCellLB : public QTableWidget {
    Q_OBJECT
  public:
    explicit SelectCellLB(QWidget* parent = nullptr);

    // The chosen cell; both -1 while there is none.
    qint64 SelectedRow() const { return selectedRow_; }
    qint64 SelectedColumn() const { return selectedColumn_; }

    // The opening: forgets the chosen cell, then raises Open, where the owner fills the list.
    void Event_Open();
    // A click on cell (row, column) at (x, y) within the cell: chooses it, repaints the
    // previous and the new cell and raises CellClick. Always handled.
    bool Event_CellClick(qint64 row, qint64 column, qint64 x, qint64 y);

    // Marks one cell for repainting; an index outside the list marks nothing.
    virtual void InvalidateCell(qint64 row, qint64 column);

  signals:
    void Open();
    void CellClick(qint64 row, qint64 column, qint64 x, qint64 y);
    // g is moved to the cell's corner and clipped to it; its brush holds the colour last used.
    void CellBackgroundPaint(QPainter* g, qint64 row, qint64 column);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool paintCellBackground(QPainter* g, QSize cell, int row, int column);
    bool cellPress(QMouseEvent* event);

    qint64 selectedRow_ = -1;
    qint64 selectedColumn_ = -1;
    bool cellPressed_ = false;  // the press went to a cell: its moves and release are ours too
};
