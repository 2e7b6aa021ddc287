#pragma once

// The texts a test compares: a list's column, a popup's items, the texts of a set of controls,
// the rows of a query on the exam database.

#include "shell/globalsModule.h"

#include <QAbstractItemView>
#include <QComboBox>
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
