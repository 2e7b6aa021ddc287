/*
 * Connects a tree view to its own TextRows model and reports selection changes as a signal.
 */
#include "widgets/ui/TextList.h"

TextList::TextList(QWidget* parent) : QTreeView(parent), rows_(new TextRows(this)) {
    setModel(rows_);
}

void TextList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    emit itemSelectionChanged();
}
