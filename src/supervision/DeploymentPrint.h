#pragma once

// The printed deployment grid: for every oral exam day a page of up to fifteen teacher columns
// against the time rows of the day grid, each cell holding the kind of the teacher's block
// that starts in that slot (blocks of every year group). More teachers continue on further
// pages of the day, and so do time rows that would pass the page end.

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;

namespace DeploymentPrint {

// Teacher columns per page.
constexpr int kColumns = 15;

// One drawing step in page units; a text position is the left end of its baseline.
struct Item {
    enum Kind { Text, Centred, Line };
    Kind kind = Text;
    int x1 = 0;  // Text: x; Centred: left edge of the column; Line: start
    int y1 = 0;  // baseline, or the line's start
    int x2 = 0;  // Centred: right edge of the column; Line: end
    int y2 = 0;  // Line: end
    QString text;
};

struct Page {
    // Text size in points; 0 on the document's first page, which keeps the preferences' size.
    double textSize = 0;
    QList<Item> items;
};

// The pages of the grid for the teachers (in this order) on the oral exam days of the shared
// state, for pages pageHeight units high. Reads the teachers' blocks on those days in one go.
// No exam day gives no page, and so does a failed read, which is reported.
QList<Page> layout(const QStringList& teachers, int pageHeight);

// The document routine: reads what it prints, then draws the pages through the page engine.
// Without exam days the document is its empty first page.
void DruckEinsatzL(QPainter*& g, int width, int height, const QStringList& teachers);

}  // namespace DeploymentPrint
