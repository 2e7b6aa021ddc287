#pragma once

// What every window does with its lists: find the selected rows in list order, show a row as
// chosen without reporting it, and refill a list so that a selection the refill drops is
// reported once, as the list's own clearing would report it.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace form {

// The first selected row in list order: nullptr or -1 when none is selected.
QTreeWidgetItem* firstSelectedRow(const QTreeWidget* list);
int firstSelectedRow(const QAbstractItemView* list);
// The selected rows, top to bottom (a row counts when all its cells are selected).
QList<QTreeWidgetItem*> selectedRows(const QTreeWidget* list);
QList<int> selectedRows(const QAbstractItemView* list);

// Selects the one row whose cell in column reads text (none when no row does), with the
// list's signals blocked.
void showChosenRow(QAbstractItemView* list, const QString& text, int column = 0);
// Selects every row whose cell in column reads one of texts, and no other, with the list's
// signals blocked.
void showChosenRows(QAbstractItemView* list, const QStringList& texts, int column = 0);

// Empties the list (a tree, a table or a list over TextRows) and runs fill with the list's
// signals blocked; when a row was selected before, changed (if given) runs once afterwards.
void refill(QAbstractItemView* list, const std::function<void()>& fill,
            const std::function<void()>& changed = {});

// Sets a cell of a styled list: its text, bold and italic, and its text colour. Plain black
// cells keep the list's own font and colour: a font of its own on every cell would make each
// painted cell look its font up again.
void setCell(QTableWidget* list, int row, int column, const QString& text, bool bold, bool italic,
             const QColor& colour);

}  // namespace form
