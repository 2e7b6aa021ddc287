#pragma once

// The texts a test compares: a list's column (all, selected or bold), a popup's items, the texts of
// a set of controls, the rows of a query on the exam database.

#include "shell/globalsModule.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVariantList>

// Column c of every row, top to bottom.
inline QStringList column(const QTreeWidget* list, int c = 0) {
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(c);
    return out;
}

// Column c of every row, top to bottom; a cell without an item reads as empty.
inline QStringList column(const QTableWidget* list, int c = 0) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r)
        out << (list->item(r, c) ? list->item(r, c)->text() : QString());
    return out;
}

// Column c of every row of any other list (one over TextRows), top to bottom.
inline QStringList column(const QAbstractItemView* list, int c = 0) {
    const QAbstractItemModel* rows = list->model();
    QStringList out;
    for (int r = 0; r < rows->rowCount(); ++r) out << rows->index(r, c).data().toString();
    return out;
}

// Column c of the selected rows of any list, top to bottom.
inline QStringList selectedTexts(const QAbstractItemView* list, int c = 0) {
    const QAbstractItemModel* rows = list->model();
    QStringList out;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, QModelIndex()))
            out << rows->index(r, c).data().toString();
    return out;
}

// Column c of the rows whose cell there is bold, top to bottom.
inline QStringList boldTexts(const QAbstractItemView* list, int c) {
    const QAbstractItemModel* rows = list->model();
    QStringList out;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->index(r, c).data(Qt::FontRole).value<QFont>().bold())
            out << rows->index(r, c).data().toString();
    return out;
}

// Makes the rows whose cell in column c reads text the selection, as a click (with Ctrl for
// more than one) would.
inline void chooseRows(QAbstractItemView* list, const QString& text, int c = 0) {
    list->clearSelection();
    const QAbstractItemModel* rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->index(r, c).data().toString() == text)
            list->selectionModel()->select(rows->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The number of rows a list shows.
inline int rowCount(const QAbstractItemView* list) {
    return list->model()->rowCount();
}

inline QStringList items(const QComboBox* popup) {
    QStringList out;
    for (int i = 0; i < popup->count(); ++i) out << popup->itemText(i);
    return out;
}

// The text() of each control (labels, fields, actions, ...) in the container's order.
template <typename Controls>
QStringList texts(const Controls& controls) {
    QStringList out;
    for (const auto* control : controls) out << control->text();
    return out;
}

// Every row a query on the exam database gives, its cells joined by "|".
inline QStringList rowTexts(const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.columnCount(); ++i) cells << q.text(i);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
