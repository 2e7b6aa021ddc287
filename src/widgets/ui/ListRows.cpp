#include "widgets/ui/ListRows.h"

#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

namespace form {

QTreeWidgetItem* firstSelectedRow(const QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) return list->topLevelItem(i);
    return nullptr;
}

int firstSelectedRow(const QTableWidget* list) {
    const QList<int> rows = selectedRows(list);
    return rows.isEmpty() ? -1 : rows.first();
}

QList<QTreeWidgetItem*> selectedRows(const QTreeWidget* list) {
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected()) rows << list->topLevelItem(i);
    return rows;
}

QList<int> selectedRows(const QTableWidget* list) {
    QList<int> rows;
    const QItemSelectionModel* selection = list->selectionModel();
    for (int r = 0; r < list->rowCount(); ++r)
        if (selection->isRowSelected(r, QModelIndex())) rows << r;
    return rows;
}

void showChosenRow(QTreeWidget* list, const QString& text, int column) {
    const QSignalBlocker block(list);
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        if (row->text(column) == text) {
            row->setSelected(true);
            list->setCurrentItem(row);
            return;
        }
    }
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
        if (fill) fill();
    }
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
