/*
 * Reads and sets the selection of lists, refills them and styles single cells. The functions that
 * change the selection or the rows block the signals of the list object alone, not those of its
 * selection model, so the view still redraws while slots connected to the list stay quiet. Tree
 * widgets are read through their top-level items, other lists through their model, with rows
 * counted from 0.
 */
#include "widgets/ui/ListRows.h"

#include "widgets/ui/TextRows.h"

#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace form {

// Child items are not looked at: a tree whose only selected item lies deeper gives nullptr.
QTreeWidgetItem* firstSelectedRow(const QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) return list->topLevelItem(i);
    return nullptr;
}

int firstSelectedRow(const QAbstractItemView* list) {
    const QList<int> rows = selectedRows(list);
    return rows.isEmpty() ? -1 : rows.first();
}

QList<QTreeWidgetItem*> selectedRows(const QTreeWidget* list) {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) rows << list->topLevelItem(i);
    return rows;
}

QList<int> selectedRows(const QAbstractItemView* list) {
    // Only the rows within the selection are looked at: a list may hold half a million.
    const QItemSelectionModel* selection = list->selectionModel();
    QList<int> rows;
    if (!selection) return rows;
    for (const QItemSelectionRange& range : selection->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (selection->isRowSelected(r, list->rootIndex())) rows << r;
    // Ranges come in no fixed order, and a row whose cells were selected separately lies in
    // several: 5, 6, 2, 2 becomes 2, 5, 6.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void showChosenRow(QAbstractItemView* list, const QString& text, int column) {
    const QSignalBlocker block(list);
    list->clearSelection();
    const QAbstractItemModel* rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->index(r, column).data().toString() != text) continue;
        const QModelIndex chosen = rows->index(r, 0);
        list->selectionModel()->select(
            chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Keyboard movement starts from this row; NoUpdate keeps the selection just made.
        list->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
        return;
    }
}

void showChosenRows(QAbstractItemView* list, const QStringList& texts, int column) {
    const QSignalBlocker block(list);
    list->clearSelection();
    if (texts.isEmpty()) return;
    const QSet<QString> chosen(texts.cbegin(), texts.cend());
    const QAbstractItemModel* rows = list->model();
    // One range for each run of chosen rows: a list may hold half a million.
    QItemSelection selection;
    int runStart = -1;
    const int count = rows->rowCount();
    // Goes one step past the last row to close a run that reaches the end; r < count is tested
    // first, so no cell is read there. With 8 rows and 2, 3, 4 and 7 chosen, 2-4 closes at r = 5
    // and 7-7 at r = 8.
    for (int r = 0; r <= count; ++r) {
        const bool take = r < count && chosen.contains(rows->index(r, column).data().toString());
        if (take && runStart < 0) runStart = r;
        if (!take && runStart >= 0) {
            selection.select(rows->index(runStart, 0), rows->index(r - 1, 0));
            runStart = -1;
        }
    }
    list->selectionModel()->select(selection,
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void refill(QAbstractItemView* list, const std::function<void()>& fill,
            const std::function<void()>& changed) {
    const bool hadSelection = list->selectionModel() && list->selectionModel()->hasSelection();
    {
        const QSignalBlocker block(list);
        list->clearSelection();
        if (auto* tree = qobject_cast<QTreeWidget*>(list))
            tree->clear();
        else if (auto* table = qobject_cast<QTableWidget*>(list))
            table->setRowCount(0);
        else if (TextRows* rows = TextRows::of(list))
            rows->clear();
        if (fill) fill();
    }
    // Runs after the blocker's scope has ended, so the list can signal again, and even if fill
    // selected rows anew.
    if (hadSelection && changed) changed();
}

void setCell(QTableWidget* list, int row, int column, const QString& text, bool bold, bool italic,
             const QColor& colour) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    if (item->text() != text) item->setText(text);
    // Left invalid, this removes a font the cell had before. A bold or italic cell copies the
    // list's font of this moment.
    QVariant font;
    if (bold || italic) {
        QFont f = list->font();
        f.setBold(bold);
        f.setItalic(italic);
        font = f;
    }
    if (item->data(Qt::FontRole) != font) item->setData(Qt::FontRole, font);
    const QVariant brush = colour == Qt::black ? QVariant() : QVariant(QBrush(colour));
    if (item->data(Qt::ForegroundRole) != brush) item->setData(Qt::ForegroundRole, brush);
}

}  // namespace form
