#pragma once

// Drag and drop between the program's own lists. A drag carries texts, one per dragged row
// (usually the row's number from the hidden first column), under a private MIME type; a
// target takes only drags that a list of its own window started in this run, so text from
// other programs or text fields, rows of another window and drags of a second running copy
// are refused.
//
//   makeSource(list, rows)     a press on a row and a move start a drag of rows(list, row)
//   makeTarget(widget, drop)   a list, text field or canvas takes such drags
//   readDrag(data)             the drop logic itself: the drag, or nothing when it came
//                              from elsewhere
//
// Where the drag came from in the window's own terms (which column, which start row) stays
// the window's business: its rows function records that when the drag starts.

#include <QPoint>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractItemView;
class QMimeData;
class QWidget;

namespace RowDrag {

inline constexpr char kMimeType[] = "application/x-quintara-rows";

struct Drag {
    QStringList texts;                    // in the order the source put them in
    QAbstractItemView* source = nullptr;  // the list the drag started on
};

struct Drop {
    Drag drag;
    QPoint pos;  // where it is over the target, in the target widget's own coordinates
};

// What a drag from the list carries, asked when the drag starts: the list and the row the
// press was on. An empty result starts no drag (rows that may not be dragged).
using RowsFn = std::function<QStringList(QAbstractItemView* list, int row)>;
using DropFn = std::function<void(const Drop& drop)>;
// Asked while a drag moves over the target, without a message: may it land at this point?
// Where not, the cursor says so and nothing can be dropped there. Refusals the user is told
// about belong to the drop handler, which runs the check and shows its reason.
using AcceptFn = std::function<bool(const Drop& drop)>;

// The texts of one column of the selected rows, top to bottom.
QStringList selectedTexts(const QAbstractItemView* list, int column = 0);

// Lets rows of the list be dragged; by default the drag carries column 0 of the selected
// rows. A press on a row followed by a move is a drag, not a drag-selection.
void makeSource(QAbstractItemView* list, RowsFn rows = {});
// Lets the widget take drags of the lists of its window: dropped() runs once per accepted
// drop.
void makeTarget(QWidget* target, DropFn dropped, AcceptFn accepts = {});

// What a drag starting on row of a source list carries (the source's rows function);
// nullptr when it carries nothing.
QMimeData* dragData(QAbstractItemView* source, int row);
// Packs texts as a drag of the source list, which must have been made a source.
QMimeData* pack(QAbstractItemView* source, const QStringList& texts);
// The drag that data holds when one of this run's lists started it and is still there.
[[nodiscard]] std::optional<Drag> readDrag(const QMimeData* data);

// The widget that receives a target's drag events: the viewport of a list, else the target.
QWidget* dropSite(QWidget* target);
// The row of the list under a point in the list's own coordinates; -1 where there is none.
int rowAt(const QAbstractItemView* list, QPoint pos);

// Forgets every drag source (the process-wide reset): a drag of a list made before is read as
// one from elsewhere.
void resetSources();

}  // namespace RowDrag
