/*
 * Reads block positions back from the cell texts, so blocks need no separate record.
 */
#include "oral/RoomColumn.h"

#include "scheduling/DatumZeit.h"

#include <algorithm>
#include <cmath>

namespace oral {

qint64 cellNumber(const QString& text) {
    return qint64(std::trunc(DatumZeit::hhmmValue(text)));
}

int RoomColumn::blockStart(int row) const {
    // Row 7 with offset -2 gives 5; an offset reaching above the column gives row 0.
    const qint64 o = offset(row);
    return o < 0 ? int(std::max<qint64>(row + o, 0)) : row;
}

int RoomColumn::drawnBlockLength(int start) const {
    if (!hasRow(start) || number(start) <= 0) return 0;
    const qint64 n = number(start);
    // A positive span ends the run even under the same number, since it begins another block.
    int r = start + 1;
    while (r < rowCount() && number(r) == n && offset(r) < 0) ++r;
    return r - start;
}

void RoomColumn::clear() {
    for (RoomRow& row : rows) {
        for (int c : {0, 1, 3}) row.cells[size_t(c)].text.clear();
        for (Cell& cell : row.cells) cell.bold = false;
    }
}

}  // namespace oral
