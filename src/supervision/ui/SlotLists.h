#pragma once

// How both supervision boards show their slot lists: the list's look, and the rows of a column
// (hidden code, time, "Lhr"), the time bold where the chosen teacher is busy.

#include "supervision/SlotBoard.h"

#include <QColor>

class QTableWidget;

namespace SlotLists {

// A dotted grid, fixed rows of that height, the hidden code column, the "Lhr" column taking
// the rest of the width, no horizontal scroll bar.
void setUp(QTableWidget* list, int rowHeight);
// Shows the rows; where busyText is valid, a busy row's text takes that colour.
void show(QTableWidget* list, const QList<SlotBoard::Slot>& rows, const QColor& busyText = {});
// Deselects one row without touching the others.
void deselect(QTableWidget* list, int row);

}  // namespace SlotLists
