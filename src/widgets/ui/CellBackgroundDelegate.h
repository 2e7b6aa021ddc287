#pragma once

// Lets a list paint each cell's background itself: the painter function runs first, with the
// painter moved to the cell's top-left corner and clipped to the cell. When it returns true
// the cell's text follows without the view's own background and selection; when it returns
// false the cell is painted as the view would.

#include <QStyledItemDelegate>
#include <functional>

class QTableView;

class CellBackgroundDelegate : public QStyledItemDelegate {
  public:
    // g, the cell's size, row and column; true when the background is painted.
    using Painter = std::function<bool(QPainter* g, QSize cell, int row, int column)>;

    CellBackgroundDelegate(Painter painter, QObject* parent);

    // Makes the view a plain list (no grid, no row numbers, no cell editing) whose cell
    // backgrounds the painter paints.
    static void install(QTableView* view, Painter painter);

    // The stripe of a row, light blue for even rows and white for odd ones; it leaves the
    // rightmost kGap pixels of every cell out.
    static QColor stripe(int row);
    static constexpr int kGap = 3;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    Painter painter_;
};
