#pragma once

// Helpers of the supervision board tests: the columns of a board as text, and the slot lists of
// a board window driven as a user would.

#include "supervision/SlotBoard.h"
#include "support/DropEvents.h"
#include "widgets/ui/RowDrag.h"

#include <QMimeData>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace slotboardtest {

// The filled slots as "column:time=code" (the hidden code added where it differs).
inline QStringList filled(const SlotBoard& board) {
    QStringList out;
    for (int i = 0; i < SlotBoard::kColumns; ++i)
        for (const SlotBoard::Slot& slot : board.columns[size_t(i)].rows) {
            if (slot.teacher.isEmpty() && slot.key.isEmpty()) continue;
            out << QStringLiteral("%1:%2=%3").arg(i).arg(slot.time, slot.teacher);
            if (slot.key != slot.teacher) out.last() += QStringLiteral("/") + slot.key;
        }
    return out;
}

// The busy slots as "column:time".
inline QStringList busyRows(const SlotBoard& board) {
    QStringList out;
    for (int i = 0; i < SlotBoard::kColumns; ++i)
        for (const SlotBoard::Slot& slot : board.columns[size_t(i)].rows)
            if (slot.busy) out << QStringLiteral("%1:%2").arg(i).arg(slot.time);
    return out;
}

// The row of a time (every column has the same rows); -1 for none.
inline int rowOf(const SlotBoard& board, const QString& time) {
    const QList<SlotBoard::Slot>& rows = board.columns[0].rows;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].time == time) return r;
    return -1;
}

// Puts a teacher into a slot without a figure, as a stored supervision would.
inline void put(SlotBoard& board, int column, const QString& time, const QString& code) {
    SlotBoard::Slot& slot = board.columns[size_t(column)].rows[rowOf(board, time)];
    slot.key = slot.teacher = code;
}

// The row of a slot list that shows that time; -1 for none.
inline int rowOf(const QTableWidget* list, const QString& time) {
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 1)->text() == time) return r;
    return -1;
}

// A point in the row of that time, in the list's own coordinates.
inline QPoint inRow(QTableWidget* list, const QString& time) {
    const QRect r = list->visualRect(list->model()->index(rowOf(list, time), 2));
    return list->viewport()->mapTo(list, r.center());
}

// The filled rows of a slot list as "time=Lhr" (the hidden code added where it differs).
inline QStringList shown(const QTableWidget* list) {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString key = list->item(r, 0)->text(), lhr = list->item(r, 2)->text();
        if (key.isEmpty() && lhr.isEmpty()) continue;
        out << list->item(r, 1)->text() + "=" + lhr + (key == lhr ? QString() : "/" + key);
    }
    return out;
}

// A drag from a row of a list, dropped at a point of target; true when the drop was taken.
inline bool drag(QAbstractItemView* from, int row, QWidget* target, QPoint at) {
    std::unique_ptr<QMimeData> data(RowDrag::dragData(from, row));
    if (!data) return false;
    return dropevents::dragTo(target, data.get(), at);
}

// A mouse click on the row of that time.
inline void click(QTableWidget* list, const QString& time) {
    const QRect r = list->visualRect(list->model()->index(rowOf(list, time), 2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace slotboardtest
