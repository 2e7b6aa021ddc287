/*
 * Shows rows of text in a table with single-row selection, striped backgrounds, a tint under the
 * pointer and sorting by heading. The sort column and direction are kept here: a press on a
 * heading changes them and sorts, while a model reset returns them to the fill order. Mouse moves
 * only request repaints; paintCellBackground() decides on the tint from where the pointer is at
 * that moment.
 */
#include "widgets/ui/Autolistbox.h"

#include "widgets/ui/CellBackgroundDelegate.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kTint(150, 200, 255);
}  // namespace

Autolistbox::Autolistbox(QWidget* parent) : QTableView(parent), rows_(new TextRows(this)) {
    setModel(rows_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, moves arrive only while a button is held and the tint would not follow the
    // pointer.
    setMouseTracking(true);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { Event_HeaderPressed(column); });
    // The heading turns its arrow by itself when the click ends: the list's own sort decides.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { showSortArrow(); });
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] { filled(); });
    CellBackgroundDelegate::install(this, [this](QPainter* g, QSize cell, int row, int) {
        return paintCellBackground(g, cell, row);
    });
}

void Autolistbox::Event_Open() {
    emit Open();
}

// Takes viewport coordinates and gives -1 outside the viewport or where there is no row.
qint64 Autolistbox::RowFromXY(qint64 x, qint64 y) const {
    if (!viewport()->rect().contains(int(x), int(y))) return -1;
    return rowAt(int(y));
}

void Autolistbox::Sort() {
    if (sortedColumn_ < 0 || sortedColumn_ >= rows_->columnCount()) return;
    rows_->sort(int(sortedColumn_), sortOrder_);
    showSortArrow();
}

// Names the column the rows already arrive sorted by, in ascending order; no row is moved.
void Autolistbox::setFillOrder(qint64 column) {
    fillOrder_ = column;
    filled();
}

void Autolistbox::filled() {
    sortedColumn_ = fillOrder_;
    sortOrder_ = Qt::AscendingOrder;
    showSortArrow();
}

void Autolistbox::showSortArrow() {
    const bool shown = sortedColumn_ >= 0 && sortedColumn_ < rows_->columnCount();
    horizontalHeader()->setSortIndicatorShown(shown);
    if (shown) horizontalHeader()->setSortIndicator(int(sortedColumn_), sortOrder_);
}

bool Autolistbox::Event_HeaderPressed(qint64 column) {
    // Compared with the old column, so this must come before setSortedColumn(). Repeated presses
    // on one heading alternate the direction; another heading starts ascending.
    sortOrder_ = (column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
    setSortedColumn(column);
    Sort();
    return false;
}

// Repaints the pointer's row and up to two on each side, so a neighbour it just left can lose its
// tint: row 5 of 10 requests rows 3 to 7.
void Autolistbox::Event_MouseMove(qint64 x, qint64 y) {
    const qint64 r = RowFromXY(x, y);
    const qint64 count = rows_->rowCount();
    if (r < 0 || r >= count) {
        InvalidateCell(-1, -1);
        return;
    }
    InvalidateCell(r, -1);
    if (r > 0) InvalidateCell(r - 1, -1);
    if (r > 1) InvalidateCell(r - 2, -1);
    if (r < count - 1) InvalidateCell(r + 1, -1);
    if (r < count - 2) InvalidateCell(r + 2, -1);
}

void Autolistbox::Event_MouseExit() {
    InvalidateCell(-1, -1);
}

// -1 for both means the whole viewport, -1 for the column alone means the full row. Anything else
// out of range does nothing.
void Autolistbox::InvalidateCell(qint64 row, qint64 column) {
    if (row == -1 && column == -1) {
        viewport()->update();
        return;
    }
    if (row < 0 || row >= rows_->rowCount()) return;
    if (column == -1) {
        viewport()->update(0, rowViewportPosition(int(row)), viewport()->width(),
                           rowHeight(int(row)));
    } else if (column >= 0 && column < rows_->columnCount()) {
        viewport()->update(visualRect(rows_->index(int(row), int(column))));
    }
}

bool Autolistbox::rowSelected(int row) const {
    return selectionModel() && selectionModel()->isRowSelected(row, rootIndex());
}

bool Autolistbox::paintCellBackground(QPainter* g, QSize cell, int row) {
    // A selected row keeps the list's own look.
    if (rowSelected(row)) return false;
    // The stripe stops short of the cell's right edge by the gap; the tint is painted over it at
    // full width.
    g->fillRect(0, 0, cell.width() - CellBackgroundDelegate::kGap, cell.height(),
                CellBackgroundDelegate::stripe(row));
    // The pointer is read now, not taken from the last move.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (RowFromXY(pointer.x(), pointer.y()) == row)
        g->fillRect(0, 0, cell.width(), cell.height(), kTint);
    return true;
}

void Autolistbox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    Event_MouseMove(pos.x(), pos.y());
    QTableView::mouseMoveEvent(event);
}

bool Autolistbox::viewportEvent(QEvent* event) {
    // Leaving is noticed here because the event goes to the viewport; it is still passed on to the
    // base class.
    if (event->type() == QEvent::Leave) Event_MouseExit();
    return QTableView::viewportEvent(event);
}

void Autolistbox::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    // The base class goes first, so the view has handled the change before listeners hear of it.
    QTableView::selectionChanged(selected, deselected);
    emit itemSelectionChanged();
}
