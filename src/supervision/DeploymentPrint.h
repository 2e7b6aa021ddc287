#pragma once

// The printed deployment grid: for every oral exam day a page of up to fifteen teacher columns
// against the time rows of the day grid, each cell holding the kind of the teacher's block
// that starts in that slot (blocks of every year group). More teachers continue on further
// pages of the day, and so do time rows that would pass the page end.

#include "shell/Drucken.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace DeploymentPrint {

// Teacher columns per page.
constexpr int kColumns = 15;

// One drawing step in page units; a text position is the left end of its baseline.
struct Item {
    // Code: centred as a code that keeps clear of the columns beside it (a teacher's head).
    enum Kind { Text, Centred, Code, Line };
    Kind kind = Text;
    int x1 = 0;  // Text: x; Centred, Code: left edge of the column; Line: start
    int y1 = 0;  // baseline, or the line's start
    int x2 = 0;  // Text: where the next column begins, 0 for the page's edge; Centred, Code:
                 // right edge of the column; Line: end
    int y2 = 0;  // Line: end
    QString text;
};

struct Page {
    // Text size in points; 0 on the document's first page, which keeps the preferences' size.
    double textSize = 0;
    QList<Item> items;
};

// What the grid shows: the teachers (in this order), the oral exam days and the times of the
// shared state, and per day, teacher and time the kind of the block starting then.
struct Grid {
    QStringList teachers;
    QStringList days;
    QStringList times;
    QList<QList<QStringList>> cells;  // cells[day][teacher][time]
};
// Reads the teachers' blocks on the exam days in one go; nothing after a failed read, which is
// reported.
[[nodiscard]] std::optional<Grid> readGrid(const QStringList& teachers);

// How far a day's page reaches with all its time rows: to the rules' right ends and below the
// last row; its smallest text, the smaller of the first page's size and the later pages', or
// a code's that the one rule sets smaller to fit its column; and the pages its rows take as
// layout breaks them. The page engine draws it smaller where that passes the printable area:
// on one page where its text stays readable, else as large as its fewest pages allow.
Drucken::Extent extent(const Grid& grid);
// The pages of the grid, for pages whose rows and rules reach at most pageHeight units below
// the origin (the document gives the printable area's height). No exam day gives no page.
QList<Page> layout(const Grid& grid, int pageHeight);
// The same read first; no page after a failed read.
QList<Page> layout(const QStringList& teachers, int pageHeight);

// The document: reads what it prints, then draws the pages through the page engine. Without
// exam days the document is its empty first page; after a failed read there is none.
Drucken::Prepared prepare(const QStringList& teachers);

}  // namespace DeploymentPrint
