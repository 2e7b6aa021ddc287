/*
 * Paints a cell in two passes: the stored function does the background, and its answer decides
 * whether the style then draws only the cell's text or the view's usual cell.
 */
#include "widgets/ui/CellBackgroundDelegate.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

CellBackgroundDelegate::CellBackgroundDelegate(Painter painter, QObject* parent)
    : QStyledItemDelegate(parent), painter_(std::move(painter)) {}

void CellBackgroundDelegate::install(QTableView* view, Painter painter) {
    view->setShowGrid(false);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate takes no ownership, so the view is made the parent and deletes the delegate.
    view->setItemDelegate(new CellBackgroundDelegate(std::move(painter), view));
}

QColor CellBackgroundDelegate::stripe(int row) {
    return row % 2 == 0 ? QColor(229, 252, 255) : QColor(Qt::white);
}

void CellBackgroundDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // The shift and the clip must be undone before the second pass, which places itself by
    // option.rect.
    painter->save();
    painter->translate(option.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    const bool painted = painter_(painter, option.rect.size(), index.row(), index.column());
    painter->restore();
    if (!painted) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text(option);
    initStyleOption(&text, index);
    // Without these flags the style lays no selection, focus frame or hover tint over the painted
    // background.
    text.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    text.backgroundBrush = Qt::NoBrush;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &text, painter, widget);
    else
        QStyledItemDelegate::paint(painter, text, index);
}
