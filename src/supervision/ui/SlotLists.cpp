/*
 * Prepares, fills and connects tables whose rows are supervision slots, with the key in hidden
 * column 0, the time in column 1 and the teacher in column 2. setUp fixes the look once, and show
 * then brings the cells in line with the slots it is given. connectColumns passes drags, drops and
 * clicks to the owner's handlers together with the column's index, and asks the board whether a
 * row takes a teacher.
 */
#include "supervision/ui/SlotLists.h"

#include "widgets/ui/ListColumns.h"
#include "widgets/ui/ListRows.h"
#include "widgets/ui/RowDrag.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Creates a missing item on first use, so callers get one in any case; the table owns it.
QTableWidgetItem* cell(QTableWidget* list, int row, int column) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    return item;
}

// Plain cells keep the list's own font and colour, so that painting looks nothing up again.
void setCell(QTableWidget* list, int row, int column, const QString& text, bool bold,
             const QColor& colour) {
    QTableWidgetItem* item = cell(list, row, column);
    // Text, font and colour are each written only when they differ, so showing an unchanged slot
    // again causes no data change.
    if (item->text() != text) item->setText(text);
    // Stays empty for a plain cell; storing the empty value also removes the bold font of a slot
    // that is no longer busy.
    QVariant font;
    if (bold) {
        QFont f = list->font();
        f.setBold(true);
        font = f;
    }
    if (item->data(Qt::FontRole) != font) item->setData(Qt::FontRole, font);
    const QVariant brush = colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    if (item->data(Qt::ForegroundRole) != brush) item->setData(Qt::ForegroundRole, brush);
}

}  // namespace

namespace SlotLists {

void setUp(QTableWidget* list) {
    list->setShowGrid(true);
    list->setGridStyle(Qt::DotLine);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    list->horizontalHeader()->setSectionsClickable(false);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setColumnHidden(0, true);
    keepCodesWhole(list);
}

void keepCodesWhole(QTableWidget* list) {
    form::setNarrowest(list, 2, form::kNarrowestCodes);
}

void show(QTableWidget* list, const QList<SlotBoard::Slot>& rows, const QColor& busyText) {
    if (list->rowCount() != rows.size()) list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const SlotBoard::Slot& slot = rows[r];
        // A busy slot has the given colour in its three cells, but only its time is bold. The
        // invalid colour of a free slot makes setCell clear the old one.
        const QColor colour = slot.busy ? busyText : QColor();
        setCell(list, r, 0, slot.key, false, colour);
        setCell(list, r, 1, slot.time, slot.busy, colour);
        setCell(list, r, 2, slot.teacher, false, colour);
    }
}

void deselect(QTableWidget* list, int row) {
    // The index names one cell; the Rows flag widens it to the whole row, and other selected rows
    // stay selected.
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void showChosenTeacher(QTreeWidget* list, const QString& code, int column) {
    if (!code.isEmpty()) {
        form::showChosenRow(list, code, column);
        return;
    }
    // An empty code means no teacher is chosen; the selection is cleared without telling the
    // list's listeners.
    const QSignalBlocker block(list);
    list->clearSelection();
}

void showChosenTeacher(QTableWidget* list, const QString& code) {
    const QSignalBlocker block(list);
    list->clearSelection();
    if (code.isEmpty()) return;
    // Here column 0 holds the teacher's code. The first match is selected; without a match nothing
    // stays selected.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0) && list->item(r, 0)->text() == code) {
            list->selectRow(r);
            return;
        }
}

void connectColumns(const QList<QTableWidget*>& lists, const SlotBoard& board,
                    const ColumnHandlers& handlers) {
    // The handlers are copied into the lambdas, but the board is held by reference and must
    // outlive the drop checks of these lists.
    for (int i = 0; i < lists.size(); ++i) {
        QTableWidget* list = lists[i];
        RowDrag::makeSource(list,
                            [handlers, i](QAbstractItemView*, int) { return handlers.dragRow(i); });
        RowDrag::makeTarget(
            list,
            [handlers, i](const RowDrag::Drop& d) { handlers.dropObject(i, d.drag.texts, d.pos); },
            [&board, list, i](const RowDrag::Drop& d) {
                return board.takesTeacher(i, RowDrag::rowAt(list, d.pos));
            });
        // The list is also the context object, so the connection ends with it.
        QObject::connect(list, &QTableWidget::cellClicked, list,
                         [handlers, i](int row, int) { handlers.cellClick(i, row); });
    }
}

}  // namespace SlotLists
