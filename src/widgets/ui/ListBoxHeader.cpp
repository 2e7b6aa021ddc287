/*
 * Paints a strip of column titles directly above a table view and keeps it there.
 * Attach_to_Listbox ties the strip to a list through an event filter and header signals; these
 * lead to followList for the place and to a repaint for the look. Column widths, font and row
 * height are read from the list each time, so only the titles are stored here. Titles go by
 * position: entry i stands over column i.
 */
#include "widgets/ui/ListBoxHeader.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace {
const QColor kFrame(195, 195, 195);

// The default row height, not that of a particular row, so the strip has a height even while the
// list is empty.
int rowHeightOf(const QTableView* list) {
    return list->verticalHeader()->defaultSectionSize();
}
}  // namespace

ListBoxHeader::ListBoxHeader(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void ListBoxHeader::Add_Header(const QString& title) {
    xHeader_.append(title);
    repaint();
}

// Fills the gap with empty titles first: with one title present and index 3, two blanks are added
// and the title becomes entry 3. An index below the present count adds no blanks and the title
// goes to the end; setHeader is the one that replaces.
void ListBoxHeader::Add_Header(const QString& title, qint64 index) {
    while (xHeader_.size() - 1 < index - 1) Add_Header(QString());
    Add_Header(title);
}

void ListBoxHeader::Remove_Header(qint64 index) {
    if (index < 0 || index >= xHeader_.size()) return;
    // Later titles move one column to the left.
    xHeader_.removeAt(index);
    repaint();
}

void ListBoxHeader::setHeader(qint64 index, const QString& title) {
    if (index < 0) return;
    if (index < xHeader_.size()) {
        xHeader_[index] = title;
        repaint();
    } else {
        Add_Header(title, index);
    }
}

QString ListBoxHeader::Header(qint64 index) const {
    return index >= 0 && index < xHeader_.size() ? xHeader_[index] : QString();
}

QTableView* ListBoxHeader::attachedList() const {
    return xParent_;
}

// Passing nullptr detaches the strip, which then paints nothing.
void ListBoxHeader::Attach_to_Listbox(QTableView* list) {
    // The old ties go first. Otherwise attaching the same list twice would double its connections,
    // and the end of a former list would clear watched_ for the new one.
    if (xParent_) {
        xParent_->removeEventFilter(this);
        xParent_->horizontalHeader()->disconnect(this);
        xParent_->verticalHeader()->disconnect(this);
        xParent_->disconnect(this);
    }
    xParent_ = list;
    watched_ = list;
    if (list) {
        list->installEventFilter(this);
        // Once the list is gone, eventFilter no longer matches its address.
        connect(list, &QObject::destroyed, this, [this] { watched_ = nullptr; });
        // A column resized by the user shows at once; a new row height moves the strip.
        connect(list->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        connect(list->verticalHeader(), &QHeaderView::sectionResized, this,
                &ListBoxHeader::followList);
        followList();
    }
    repaint();
}

void ListBoxHeader::followList() {
    if (!xParent_ || !parentWidget()) return;
    const int h = rowHeightOf(xParent_);
    // Goes through global coordinates because the list may have another parent than the strip.
    const QPoint listTopLeft = parentWidget()->mapFromGlobal(xParent_->mapToGlobal(QPoint(0, 0)));
    // The strip's bottom pixel row lies on the list's top pixel row.
    setGeometry(listTopLeft.x(), listTopLeft.y() - h + 1, xParent_->width(), h);
    // The strip shares one pixel row with the list and has to lie above it for its bottom line to
    // show.
    raise();
}

bool ListBoxHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched_ && watched == watched_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::FontChange:
                followList();
                // A new font can leave the geometry unchanged, in which case moving the strip
                // would not repaint it.
                update();
                break;
            default:
                break;
        }
    }
    // The list's events are watched, not consumed; they go on to the list.
    return QWidget::eventFilter(watched, event);
}

void ListBoxHeader::paintEvent(QPaintEvent*) {
    if (!xParent_) return;
    const int w = width(), h = height();
    QPainter g(this);
    g.setFont(xParent_->font());

    // The band runs from 255 at the top to 224 in the middle row and back; a strip of one
    // pixel has no middle to shade towards.
    float level = 255;
    // For a height of 20 the step is 31 / 10 = 3.1, so ten rows lead from 255 down to about 224.
    // The sign turns in the middle row before the step is taken, so the next row is lighter again.
    float step = h / 2 > 0 ? float(255 - 224) / float(h / 2) : 0.0f;
    for (int y = 0; y < h; ++y) {
        const int grey = int(level);
        g.setPen(QColor(grey, grey, grey));
        g.drawLine(0, y, w, y);
        if (y == h / 2) step = -step;
        level -= step;
    }
    g.setPen(kFrame);
    g.drawRect(0, 0, w - 1, h - 1);

    const QFontMetrics fm(g.font());
    // Centres the font's height in the strip: height 20, font height 14 and ascent 11 put the
    // baseline at 11 + 3 = 14.
    const int baseline = int(fm.ascent() + (h - fm.height()) / 2.0);
    // Columns come from the model, so titles beyond its last column are kept but not drawn, and a
    // list without a model shows just the band and frame.
    const int columns = xParent_->model() ? xParent_->model()->columnCount() : 0;
    int x = 0;
    for (int i = 0; i < columns; ++i) {
        const int cw = xParent_->columnWidth(i);
        if (x > 0) g.drawLine(x, 0, x, h);
        if (i < xHeader_.size()) {
            // Titles are not clipped: a wide one spills over its neighbours.
            const int s = fm.horizontalAdvance(xHeader_[i]);
            g.setPen(Qt::black);
            // Centred in its column: a title 40 wide in a column of 100 starting at 50 is drawn at
            // 30 + 50 = 80.
            g.drawText(int((cw - s) / 2.0 + x), baseline, xHeader_[i]);
        }
        // Back to the frame colour for the next column's dividing line, which is drawn before its
        // title.
        g.setPen(kFrame);
        x += cw;
    }
}
