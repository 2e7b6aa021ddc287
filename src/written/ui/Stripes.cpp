/*
 * Paints a table's cell backgrounds in alternating stripes, tinted on even rows counted from 0,
 * with the selection looked up at each painting.
 */
#include "written/ui/Stripes.h"

#include "widgets/ui/CellBackgroundDelegate.h"

#include <QPainter>
#include <QTableWidget>

namespace written {

void installStripes(QTableWidget* list, bool columnLines) {
    CellBackgroundDelegate::install(
        list, [list, columnLines](QPainter* p, QSize cell, int row, int column) {
            const bool selected = list->selectionModel()->isRowSelected(row, QModelIndex());
            p->fillRect(QRect(QPoint(), cell),
                        row % 2 == 0 && !selected ? QColor(229, 252, 255) : QColor(Qt::white));
            // The dotted line runs along each cell's right edge; the last column has none.
            if (columnLines && column < list->columnCount() - 1) {
                p->setPen(QPen(Qt::gray, 1, Qt::DotLine));
                p->drawLine(cell.width() - 1, 0, cell.width() - 1, cell.height());
            }
            return false;
        });
}

}  // namespace written
