#pragma once

// What the tests of the two course editors share: a form table's rows checked against the
// built window, and course rows selected in the course editor as clicks with Ctrl would.

#include "shell/ui/BaseWindow.h"
#include "written/ui/SchrftlPruefngen.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace coursetest {

// The columns of a form table: control name, index, place in the content area and text.
inline void formColumns() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
}

inline void formRow(const char* name, int index, QRect rect, const char* text = "") {
    QTest::newRow(QStringLiteral("%1 %2").arg(name).arg(index).toUtf8())
        << name << index << rect << QString::fromUtf8(text);
}

// The control of the current row stands at its place with its caption.
inline void checkFormRow(const BaseWindow* w) {
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QWidget* c = w->control(name, index);
    QVERIFY(c);
    QCOMPARE(QRect(c->mapTo(w->content(), QPoint(0, 0)), c->size()), rect);
    if (auto* b = qobject_cast<QPushButton*>(c)) QCOMPARE(b->text(), text);
    if (auto* l = qobject_cast<QLabel*>(c)) QCOMPARE(l->text(), text);
}

// Selects the rows of these courses in the course editor's list, in the order given.
inline void selectCourses(SchrftlPruefngen* w, const QList<qint64>& keys) {
    QTableWidget* list = w->KursBox();
    list->clearSelection();
    for (qint64 key : keys) {
        int row = -1;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 0)->text() == QString::number(key)) row = r;
        QVERIFY2(row >= 0, "course not listed");
        list->selectionModel()->select(list->model()->index(row, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// The courses of the selected rows of the course editor's list, top to bottom.
inline QList<qint64> selectedCourses(const SchrftlPruefngen* w) {
    QList<qint64> keys;
    const QTableWidget* list = w->KursBox();
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->selectionModel()->isRowSelected(r, {}))
            keys << list->item(r, 0)->text().toLongLong();
    return keys;
}

}  // namespace coursetest
