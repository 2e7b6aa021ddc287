#pragma once

// Small drawing steps of the printouts on the graphics target directly, in page units; a y
// position is a text's baseline.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace printing {

inline void setBold(QPainter* g, bool bold) {
    QFont f = g->font();
    f.setBold(bold);
    g->setFont(f);
}

// The height of a line of text in the current font.
inline double textHeight(QPainter* g) {
    return QFontMetricsF(g->font(), g->device()).height();
}

inline void text(QPainter* g, int x, int y, const QString& s) {
    g->drawText(QPointF(x, y), s);
}

inline void line(QPainter* g, int x1, int y1, int x2, int y2) {
    g->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

}  // namespace printing
