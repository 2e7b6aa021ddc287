#pragma once

// One room column of the oral placement board: one row per slot of the day grid, four cells
// per row.
//
//   cell 0  the exam number on every row of a placed exam's block; empty on a free row
//   cell 1  the span on the block's first row, minus the distance to it on the others
//   cell 2  the slot's time text (set when the rows are made, never changed)
//   cell 3  the shown text: names, subject, committee text or the filler
//
// The first row of a block is bold in all four cells; a further member's name row is bold in
// cell 3.

#include <QList>
#include <QString>
#include <array>

namespace oral {

struct Cell {
    QString text;
    bool bold = false;
};

struct RoomRow {
    std::array<Cell, 4> cells;
};

// The leading decimal number of a cell's text with its fraction cut off; 0 when it has none.
qint64 cellNumber(const QString& text);

struct RoomColumn {
    QString label;  // the room shown; empty: the column shows no room and is hidden
    bool visible = true;
    QList<RoomRow> rows;
    int selectedRow = -1;

    int rowCount() const { return int(rows.size()); }
    bool hasRow(qint64 row) const { return row >= 0 && row < rows.size(); }
    const QString& text(int row, int cell) const { return rows[row].cells[size_t(cell)].text; }
    bool bold(int row, int cell) const { return rows[row].cells[size_t(cell)].bold; }

    // The exam number of a row (0 on a free row) and its span or offset.
    qint64 number(int row) const { return cellNumber(text(row, 0)); }
    qint64 offset(int row) const { return cellNumber(text(row, 1)); }
    bool isFree(int row) const { return text(row, 0).isEmpty(); }

    // The first row of the block that row belongs to.
    int blockStart(int row) const;
    // The rows of the block drawn from start: start itself when it holds a number, then each
    // following row with the same number in cell 0 and an offset in cell 1. Never past the
    // column; 0 rows when start holds no number.
    int drawnBlockLength(int start) const;

    // Empties cells 0, 1 and 3 of every row and clears every bold style; times stay.
    void clear();
};

}  // namespace oral
