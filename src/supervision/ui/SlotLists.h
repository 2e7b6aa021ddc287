#pragma once

// How both supervision boards show their slot lists: the list's look, and the rows of a column
// (hidden code, time, "Lhr"), the time bold where the chosen teacher is busy.

#include "supervision/SlotBoard.h"

#include <QColor>
#include <QPoint>
#include <functional>

class QTableWidget;

namespace SlotLists {

// A dotted grid, fixed rows of that height, the hidden code column, the "Lhr" column taking
// the rest of the width, no horizontal scroll bar.
void setUp(QTableWidget* list, int rowHeight);
// Shows the rows; where busyText is valid, a busy row's text takes that colour.
void show(QTableWidget* list, const QList<SlotBoard::Slot>& rows, const QColor& busyText = {});
// Deselects one row without touching the others.
void deselect(QTableWidget* list, int row);

// The handlers of a board's columns, each given the column's index.
struct ColumnHandlers {
    std::function<QStringList(int column)> dragRow;
    std::function<void(int column, const QStringList& texts, QPoint pos)> dropObject;
    std::function<void(int column, int row)> cellClick;
};
// Lets the rows of each column be dragged, and dropped on the board's free slots only (the
// board's takesTeacher), and passes clicks on a cell.
void connectColumns(const QList<QTableWidget*>& lists, const SlotBoard& board,
                    const ColumnHandlers& handlers);

}  // namespace SlotLists
