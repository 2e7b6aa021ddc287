/*
 * Keeps one chosen cell and draws the cell backgrounds around it. A left press on a cell goes
 * through cellPress to Event_CellClick, which moves the choice, marks the old and new cells for
 * repainting and emits CellClick; the delegate then calls paintCellBackground. Other presses take
 * the table's normal way.
 */
#include "widgets/ui/SelectCellLB.h"

#include "widgets/ui/CellBackgroundDelegate.h"

#include <QMouseEvent>
#include <QPainter>

SelectCellLB::SelectCellLB(QWidget* parent) : QTableWidget(parent) {
    CellBackgroundDelegate::install(this, [this](QPainter* g, QSize cell, int row, int column) {
        return paintCellBackground(g, cell, row, column);
    });
}

void SelectCellLB::Event_Open() {
    selectedRow_ = -1;
    selectedColumn_ = -1;
    emit Open();
}

bool SelectCellLB::Event_CellClick(qint64 row, qint64 column, qint64 x, qint64 y) {
    // The new choice is stored before the signal, so a CellClick handler already reads it from
    // SelectedRow and SelectedColumn.
    const qint64 previousRow = selectedRow_, previousColumn = selectedColumn_;
    selectedRow_ = row;
    selectedColumn_ = column;
    if (previousRow != -1 && previousColumn != -1) InvalidateCell(previousRow, previousColumn);
    InvalidateCell(row, column);
    emit CellClick(row, column, x, y);
    return true;
}

// The bounds check matters for the previous cell, which may lie outside a list that has since
// shrunk.
void SelectCellLB::InvalidateCell(qint64 row, qint64 column) {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
    viewport()->update(visualRect(model()->index(int(row), int(column))));
}

bool SelectCellLB::paintCellBackground(QPainter* g, QSize cell, int row, int column) {
    const int w = cell.width(), h = cell.height();
    g->fillRect(0, 0, w, h, g->pen().color());
    QColor colour;
    if (row == selectedRow_ && column == selectedColumn_) {
        colour = palette().color(QPalette::Highlight);
    } else {
        // Covers the pen colour, so the gap at the right edge shows Base here but the pen colour
        // on the chosen cell.
        g->fillRect(0, 0, w, h, palette().color(QPalette::Base));
        colour = CellBackgroundDelegate::stripe(row);
    }
    g->fillRect(0, 0, w - CellBackgroundDelegate::kGap, h, colour);
    // Lets a CellBackgroundPaint handler go on painting in the cell's own colour.
    g->setBrush(colour);
    emit CellBackgroundPaint(g, row, column);
    return true;
}

bool SelectCellLB::cellPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return false;
    const QPoint inCell = pos - visualRect(index).topLeft();
    Event_CellClick(index.row(), index.column(), inCell.x(), inCell.y());
    return true;
}

void SelectCellLB::mousePressEvent(QMouseEvent* event) {
    cellPressed_ = cellPress(event);
    if (!cellPressed_) QTableWidget::mousePressEvent(event);
}

void SelectCellLB::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is one more cell click, never the start of an edit.
    cellPressed_ = cellPress(event);
    if (!cellPressed_) QTableWidget::mouseDoubleClickEvent(event);
}

void SelectCellLB::mouseMoveEvent(QMouseEvent* event) {
    // Without this the table would drag-select from a press it never saw.
    if (!cellPressed_) QTableWidget::mouseMoveEvent(event);
}

void SelectCellLB::mouseReleaseEvent(QMouseEvent* event) {
    if (cellPressed_) {
        cellPressed_ = false;
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}
