/*
 * Turns a press and a move on an item view into a Qt drag of texts, and hands a drop to the
 * target's handler. Two event filters do the work: one on the source list's viewport decides when
 * a drag starts, the other on the drop site answers enter, move and drop. They meet in a registry
 * of source lists: pack writes the run's key, the list's id and the texts, and readDrag turns the
 * id back into a list. A list therefore has to go through makeSource before its drags can be read.
 */
#include "widgets/ui/RowDrag.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QHash>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>

namespace RowDrag {

namespace {

// Tells this run's drags from those of another running copy, which carry the same type.
quint64 runKey() {
    // Setting the lowest bit keeps the key from being 0, the value readDrag starts from.
    static const quint64 key = QRandomGenerator::system()->generate64() | 1;
    return key;
}

// The QPointer turns null once its list is destroyed, so such an entry yields no source.
QHash<quint64, QPointer<QAbstractItemView>>& sources() {
    static QHash<quint64, QPointer<QAbstractItemView>> registry;
    return registry;
}

// Returns 0 for a list that is not registered; ids start at 1, so readDrag finds no list for 0 and
// refuses the drag.
quint64 sourceId(const QAbstractItemView* list) {
    for (auto it = sources().cbegin(); it != sources().cend(); ++it)
        if (it.value() == list) return it.key();
    return 0;
}

// Watches the viewport, so its positions are the viewport coordinates that indexAt expects. It is
// a child of the list: it dies with it, and dragData finds it among the list's children.
class SourceFilter : public QObject {
  public:
    SourceFilter(QAbstractItemView* list, RowsFn rows)
        : QObject(list), list_(list), rows_(std::move(rows)) {
        // Ids only count up, so a drag packed for a list that is gone cannot resolve to a newer
        // one.
        static quint64 last = 0;
        id_ = ++last;
        sources().insert(id_, list);
    }
    ~SourceFilter() override { sources().remove(id_); }

    QStringList rows(int row) const { return rows_ ? rows_(list_, row) : selectedTexts(list_, 0); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton) return false;
                pressPos_ = mouse->position().toPoint();
                pressRow_ = list_->indexAt(pressPos_).row();
                // A press on blank space leaves held_ false, and the moves after it go on to the
                // list.
                held_ = pressRow_ >= 0;
                started_ = false;
                // The list still gets the press and selects the row, which the default rows
                // function relies on.
                return false;
            }
            case QEvent::MouseMove: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // The drag loop can swallow the release and leave held_ set; the first move
                // without the left button clears it here.
                if (!held_ || !(mouse->buttons() & Qt::LeftButton)) {
                    held_ = false;
                    return false;
                }
                // The list never sees these moves: it would drag-select rows or start a drag of
                // its own model data.
                if (!started_ && (mouse->position().toPoint() - pressPos_).manhattanLength() >=
                                     QApplication::startDragDistance()) {
                    // Set before start(), so a press asks for its rows once, even if they turn out
                    // empty. With a start distance of 10, a move from (20, 20) to (24, 25) counts
                    // 9 and waits; (26, 25) counts 11 and starts.
                    started_ = true;
                    start();
                }
                return true;
            }
            case QEvent::MouseButtonRelease:
                held_ = false;
                return false;
            default:
                return false;
        }
    }

  private:
    // The drag takes ownership of the data, and exec returns only when the drag has ended, so the
    // drop handler runs inside this call.
    void start() {
        QMimeData* data = dragData(list_, pressRow_);
        if (!data) return;
        auto* drag = new QDrag(list_);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
    }

    QAbstractItemView* list_;
    RowsFn rows_;
    quint64 id_ = 0;
    QPoint pressPos_;
    int pressRow_ = -1;
    bool held_ = false;
    bool started_ = false;
};

// Answers the drag events in place of the widget: returning true keeps its own drop handling from
// running as well. The watched widget may be the target's viewport rather than the target.
class TargetFilter : public QObject {
  public:
    TargetFilter(QWidget* target, DropFn dropped, AcceptFn accepts)
        : QObject(target),
          target_(target),
          dropped_(std::move(dropped)),
          accepts_(std::move(accepts)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter: {
                // Taken on entering when it is a drag of ours; whether it may land is asked
                // per position by the moves that follow.
                auto* enter = static_cast<QDragEnterEvent*>(event);
                if (ours(enter))
                    enter->acceptProposedAction();
                else
                    enter->ignore();
                return true;
            }
            case QEvent::DragMove: {
                auto* move = static_cast<QDragMoveEvent*>(event);
                if (dropAt(watched, move))
                    move->acceptProposedAction();
                else
                    move->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                // Source, window and accepts_ are checked again for the final position, not taken
                // over from the last move.
                if (const auto taken = dropAt(watched, drop)) {
                    drop->acceptProposedAction();
                    if (dropped_) dropped_(*taken);
                } else {
                    drop->ignore();
                }
                return true;
            }
            default:
                return false;
        }
    }

  private:
    // A drag that a list of the target's own window started: a window's drop handlers read
    // where the drag came from in the window's own state, which a drag from another window
    // never set.
    std::optional<Drag> ours(const QDropEvent* event) const {
        auto drag = readDrag(event->mimeData());
        if (!drag || drag->source->window() != target_->window()) return std::nullopt;
        return drag;
    }

    std::optional<Drop> dropAt(QObject* watched, const QDropEvent* event) const {
        const auto drag = ours(event);
        if (!drag) return std::nullopt;
        QPoint pos = event->position().toPoint();
        // Brings a viewport position into the target's coordinates: with the viewport at (1, 24)
        // in the list, (5, 10) becomes (6, 34). rowAt maps the other way.
        if (watched != target_) pos = static_cast<QWidget*>(watched)->mapTo(target_, pos);
        Drop drop{*drag, pos};
        if (accepts_ && !accepts_(drop)) return std::nullopt;
        return drop;
    }

    QWidget* target_;
    DropFn dropped_;
    AcceptFn accepts_;
};

}  // namespace

// The selection has one index per cell, so a row selected across three columns would come up three
// times; contains keeps it once. Child rows are left out because the texts are read from top-level
// rows.
QStringList selectedTexts(const QAbstractItemView* list, int column) {
    QList<int> rows;
    if (const QItemSelectionModel* selection = list->selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            if (!index.parent().isValid() && !rows.contains(index.row())) rows << index.row();
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (const int row : rows) texts << list->model()->index(row, column).data().toString();
    return texts;
}

void makeSource(QAbstractItemView* list, RowsFn rows) {
    // Drag enabled so that a press on one of several selected rows keeps them selected until
    // the release; the drag itself is started by the filter, never by the list.
    list->setDragEnabled(true);
    list->viewport()->installEventFilter(new SourceFilter(list, std::move(rows)));
}

// For a scroll area the drag events arrive at the viewport, so the filter goes there, while the
// handlers still get positions relative to the target.
void makeTarget(QWidget* target, DropFn dropped, AcceptFn accepts) {
    QWidget* site = dropSite(target);
    target->setAcceptDrops(true);
    site->setAcceptDrops(true);
    site->installEventFilter(new TargetFilter(target, std::move(dropped), std::move(accepts)));
}

// Asks the list's first SourceFilter for the texts. The caller owns the result; nullptr stands for
// both an empty answer and a list that is no source.
QMimeData* dragData(QAbstractItemView* source, int row) {
    for (QObject* child : source->children())
        if (const auto* filter = dynamic_cast<SourceFilter*>(child)) {
            const QStringList texts = filter->rows(row);
            return texts.isEmpty() ? nullptr : pack(source, texts);
        }
    return nullptr;
}

QMimeData* pack(QAbstractItemView* source, const QStringList& texts) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // readDrag must read these fields in the same order and with the same types.
    out << runKey() << sourceId(source) << texts;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), bytes);
    return data;
}

std::optional<Drag> readDrag(const QMimeData* data) {
    const QString type = QString::fromLatin1(kMimeType);
    if (!data || !data->hasFormat(type)) return std::nullopt;
    QDataStream in(data->data(type));
    quint64 key = 0;
    quint64 id = 0;
    Drag drag;
    in >> key >> id >> drag.texts;
    // Data cut short fails the stream status; data from another running copy fails the key.
    if (in.status() != QDataStream::Ok || key != runKey()) return std::nullopt;
    drag.source = sources().value(id).data();
    if (!drag.source) return std::nullopt;
    return drag;
}

QWidget* dropSite(QWidget* target) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) return area->viewport();
    return target;
}

int rowAt(const QAbstractItemView* list, QPoint pos) {
    const QModelIndex index = list->indexAt(list->viewport()->mapFrom(list, pos));
    return index.isValid() ? index.row() : -1;
}

// Lists made before keep their filters but are no longer found by sourceId, so their new drags are
// refused too until makeSource is called again.
void resetSources() {
    // The running ids go on, so that a source made before never takes a later one's id.
    sources().clear();
}

}  // namespace RowDrag
