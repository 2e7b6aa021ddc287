#pragma once

// How the supervision boards show their slot lists: the list's look, and the rows of a column
// (hidden code, time, "Lhr"), the time bold where the chosen teacher is busy; and their teacher
// lists' choice.

#include "supervision/SlotBoard.h"

#include <QColor>
#include <QPoint>
#include <functional>

class QTableWidget;
class QTreeWidget;

namespace SlotLists {

// A dotted grid, rows of the height the form gives them that the user cannot resize, the hidden
// code column, the "Lhr" column taking the rest of the width and keeping its codes whole, no
// horizontal scroll bar.
void setUp(QTableWidget* list);
// The "Lhr" column's teacher codes are condensed as far as codes may be rather than cut, so
// that the widest three-letter code ("WWW") shows whole beside the list's scroll bar.
void keepCodesWhole(QTableWidget* list);
// Shows the rows; where busyText is valid, a busy row's text takes that colour.
void show(QTableWidget* list, const QList<SlotBoard::Slot>& rows, const QColor& busyText = {});
// Deselects one row without touching the others.
void deselect(QTableWidget* list, int row);

// Selects the teacher row whose cell in column holds code (none for an empty code), without
// reporting it: a teacher list goes back to the teacher whose marks the board shows when a
// newer choice could not be read.
void showChosenTeacher(QTreeWidget* list, const QString& code, int column = 0);
void showChosenTeacher(QTableWidget* list, const QString& code);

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
