#include "widgets/ui/ListColumns.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextLayout>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace form {

namespace {

QHeaderView* headerOf(QAbstractItemView* list) {
    if (auto* tree = qobject_cast<QTreeView*>(list)) return tree->header();
    if (auto* table = qobject_cast<QTableView*>(list)) return table->horizontalHeader();
    return nullptr;
}

// Whether a one-line text in font fits room pixels, measured as the drawing lays it out: to the
// fraction of a pixel, with the overhang of the last letter (a "V" or "W" reaches past its
// advance), which the font's advance alone leaves out.
bool textFits(const QFont& font, const QString& text, int room) {
    QTextLayout layout(text, font);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(oneLine);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(room);
    layout.endLayout();
    return line.naturalTextWidth() <= room;
}

class ListStyle : public QProxyStyle {
  public:
    // A one-line cell text that does not fit its cell is condensed rather than cut, as far as
    // it stays readable. The room is the one the drawing gives the text (its rectangle less the
    // text margin on each side), and a text that fits there is drawn whole on one line, whatever
    // the list's wrapping and cutting would make of it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element == CE_ItemViewItem && item && !item->text.isEmpty() &&
            !item->text.contains(QLatin1Char('\n'))) {
            const int margin = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
            const int room = subElementRect(SE_ItemViewItemText, item, widget).width() - 2 * margin;
            QStyleOptionViewItem fitted(*item);
            fitted.font =
                fittingFont(item->font, item->text, room, narrowest(widget, item->index.column()));
            fitted.fontMetrics = QFontMetrics(fitted.font);
            if (textFits(fitted.font, item->text, room)) {
                fitted.textElideMode = Qt::ElideNone;
                fitted.features &= ~QStyleOptionViewItem::WrapText;
            }
            QProxyStyle::drawControl(element, &fitted, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // A tree asks its rows' height of the cells; a table has it from its row heading, which
    // setRowHeight sets.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ItemViewItem && qobject_cast<const QAbstractItemView*>(widget))
            s.setHeight(rowHeight(widget));
        return s;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // The cell text margin is this plus one on each side.
        if (metric == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView*>(widget))
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Fits the columns whenever the list's width or its columns change, and keeps a list
// without a horizontal scroll bar at its left edge.
class ColumnFit : public QObject {
  public:
    ColumnFit(QAbstractItemView* list, QHeaderView* header) : QObject(list), list_(list) {
        // Qt stretches a column to no less than the minimum section size; the fit may need
        // less in a narrow list.
        header->setMinimumSectionSize(0);
        list->viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this, &ColumnFit::fit);
        connect(header, &QHeaderView::sectionCountChanged, this, &ColumnFit::fit);
        connect(header, &QHeaderView::geometriesChanged, this, &ColumnFit::fit);
        QScrollBar* bar = list->horizontalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, &ColumnFit::fit);
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
            if (value != 0 && list_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                bar->setValue(0);
        });
    }

    void fit() {
        if (fitting_) return;
        const QScopedValueRollback<bool> once(fitting_, true);
        refitColumns(list_);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit();
        return false;
    }

  private:
    QAbstractItemView* list_;
    bool fitting_ = false;
};

// Thin dotted lines at the right edge of each column, drawn over the list's body. It lies
// over the viewport as the list's child: the viewport moves its own children when it scrolls.
class ColumnLines : public QWidget {
  public:
    explicit ColumnLines(QTreeView* list) : QWidget(list), list_(list) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        list->viewport()->installEventFilter(this);
        connect(list->header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(list->header(), &QHeaderView::sectionCountChanged, this,
                qOverload<>(&QWidget::update));
        follow();
        show();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) follow();
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionViewItem option;
        option.initFrom(list_);
        const QColor grid = QColor::fromRgba(
            QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, list_)));
        p.setPen(QPen(grid, 1, Qt::DotLine));
        const QHeaderView* header = list_->header();
        for (int v = 0; v < header->count(); ++v) {
            const int logical = header->logicalIndex(v);
            if (header->isSectionHidden(logical)) continue;
            const int x =
                header->sectionViewportPosition(logical) + header->sectionSize(logical) - 1;
            if (x < width() - 1) p.drawLine(x, 0, x, height());
        }
    }

  private:
    void follow() {
        setGeometry(list_->viewport()->geometry());
        raise();
    }

    QTreeView* list_;
};

}  // namespace

void showColumnLines(QTreeView* list) {
    new ColumnLines(list);
}

void fitColumns(QAbstractItemView* list) {
    QHeaderView* header = headerOf(list);
    if (!header || list->property("fitsColumns").toBool()) return;
    list->setProperty("fitsColumns", true);
    list->setStyle(listStyle());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new ColumnFit(list, header))->fit();
}

void refitColumns(QAbstractItemView* list) {
    QHeaderView* header = headerOf(list);
    if (!header) return;
    QList<int> stretching;
    int fixed = 0;
    int last = -1;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical)) continue;
        last = logical;
        if (header->sectionResizeMode(logical) == QHeaderView::Stretch)
            stretching << logical;
        else
            fixed += header->sectionSize(logical);
    }
    if (last < 0) return;
    if (!stretching.contains(last) && (stretching.isEmpty() || header->stretchLastSection())) {
        stretching << last;
        fixed -= header->sectionSize(last);
    }
    // As Qt shares the rest: equal parts, the first ones a pixel more where it does not divide.
    const int rest = std::max(0, list->viewport()->width() - fixed);
    const int n = int(stretching.size());
    for (int i = 0; i < n; ++i)
        header->resizeSection(stretching[i], rest / n + (i < rest % n ? 1 : 0));
}

void setNarrowest(QAbstractItemView* list, int column, int percent) {
    QVariantMap settings = list->property("narrowest").toMap();
    settings.insert(QString::number(column), percent);
    list->setProperty("narrowest", settings);
}

int narrowest(const QWidget* list, int column) {
    if (!list) return kNarrowest;
    const QVariant percent = list->property("narrowest").toMap().value(QString::number(column));
    return percent.isValid() ? percent.toInt() : kNarrowest;
}

QFont fittingFont(const QFont& font, const QString& text, int room, int narrowest) {
    if (room <= 0 || textFits(font, text, room)) return font;
    // A narrower face of the family may stand in, so the width is measured, not worked out:
    // the widest setting that fits, from just above the estimate down.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    QFont condensed = font;
    for (int stretch = std::clamp(int(std::ceil(room * 100 / advance)) + 1, narrowest, 99);;
         --stretch) {
        condensed.setStretch(stretch);
        if (stretch <= narrowest || textFits(condensed, text, room)) return condensed;
    }
}

int rowHeight(const QWidget* list) {
    const int fixed = list->property("rowPixels").toInt();
    return fixed > 0 ? fixed : list->fontMetrics().height() + 2 * kRowPadding;
}

void setRowHeight(QAbstractItemView* list, int fixedPixels) {
    if (fixedPixels > 0) list->setProperty("rowPixels", fixedPixels);
    if (auto* table = qobject_cast<QTableView*>(list)) {
        // Qt keeps a row no lower than a line of the heading's font and its margins.
        QHeaderView* rows = table->verticalHeader();
        rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), rowHeight(list)));
        rows->setDefaultSectionSize(rowHeight(list));
    }
}

QStyle* listStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new ListStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace form
