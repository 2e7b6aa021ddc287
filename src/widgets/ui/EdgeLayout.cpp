/*
 * Works out each control's rectangle from its form place and the growth of the window since the
 * form size, one direction at a time.
 */
#include "widgets/ui/EdgeLayout.h"

namespace {

// One direction: the start and the length of a control for a new extent of the window.
std::pair<int, int> follow(int start, int length, bool toStart, bool toEnd, int grown) {
    // With grown 60, a control at 20 of length 100 gets length 160 here; on the end edge alone it
    // moves to 80.
    if (toStart && toEnd) return {start, std::max(0, length + grown)};
    if (toEnd) return {start + grown, length};
    return {start, length};
}

}  // namespace

void EdgeLayout::attach(QWidget* control, QRect formPlace, Qt::Edges edges) {
    entries_.append({control, formPlace, edges});
}

void EdgeLayout::apply(QSize size) const {
    const int dw = size.width() - form_.width();
    const int dh = size.height() - form_.height();
    for (const Entry& e : entries_) {
        if (!e.control) continue;
        const auto [x, w] = follow(e.place.x(), e.place.width(), e.edges & Qt::LeftEdge,
                                   e.edges & Qt::RightEdge, dw);
        const auto [y, h] = follow(e.place.y(), e.place.height(), e.edges & Qt::TopEdge,
                                   e.edges & Qt::BottomEdge, dh);
        e.control->setGeometry(x, y, w, h);
    }
}
