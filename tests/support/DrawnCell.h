#pragma once

// How a list draws the text of one of its cells, read from what it paints: whole inside the
// cell's text margins and its row, or cut with "…", and at which condensed setting; and the
// program's font to draw it in.

#include "support/RecordingTarget.h"
#include "widgets/ui/ListColumns.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QStyle>

// The program's own font (the program sets it at start) while it lives.
class ProgramFont {
  public:
    ProgramFont() : before_(QApplication::font()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(12);
        QApplication::setFont(font);
    }
    ~ProgramFont() { QApplication::setFont(before_); }
    ProgramFont(const ProgramFont&) = delete;
    ProgramFont& operator=(const ProgramFont&) = delete;

  private:
    QFont before_;
};

// "whole"; "whole, past the margins" (letters over the cell's text margins); "past the row"
// (letters over the row's top or bottom, where the row cuts them); "too narrow"
// (condensed beyond the column's narrowest setting); "cut" (at that setting), "cut at N"
// (cut while wider); "drawn as T"; "not drawn" (a cell scrolled out of view as well).
inline QString drawnCell(QAbstractItemView* list, const QModelIndex& cell) {
    const QString text = cell.data().toString();
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect rect = list->visualRect(cell).translated(list->viewport()->pos());
    RecordingTarget target(list->size());
    list->render(&target);
    const int narrowest = form::narrowest(list, cell.column());
    for (const RecordingTarget::Text& t : target.texts) {
        if (!rect.contains(t.pos.toPoint())) continue;
        const int stretch = t.font.stretch() == 0 ? 100 : t.font.stretch();
        if (t.text == text) {
            if (t.box.top() < rect.top() || t.box.bottom() > rect.bottom() + 1)
                return QStringLiteral("past the row");
            // Its letters inside the text margins (their box in whole pixels).
            if (t.box.left() < rect.left() + margin - 1 ||
                t.box.right() > rect.right() + 1 - margin + 1)
                return QStringLiteral("whole, past the margins");
            return stretch >= narrowest ? QStringLiteral("whole") : QStringLiteral("too narrow");
        }
        if (t.text.endsWith(QChar(0x2026)) && text.startsWith(t.text.chopped(1).trimmed()))
            return stretch == narrowest ? QStringLiteral("cut")
                                        : QStringLiteral("cut at %1").arg(stretch);
        return QStringLiteral("drawn as ") + t.text;
    }
    return QStringLiteral("not drawn");
}
