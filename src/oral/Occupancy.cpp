/*
 * Keeps one flag per teacher, day and slot in a flat vector that reset sizes and clears. at and
 * set both go through index, which answers -1 for a position outside the table.
 */
#include "oral/Occupancy.h"

#include <algorithm>

namespace oral {

void Occupancy::reset(qint64 lastTeacher, qint64 lastDay, qint64 lastSlot) {
    teachers_ = std::max<qint64>(lastTeacher + 1, 0);
    days_ = std::max<qint64>(lastDay + 1, 0);
    slots_ = std::max<qint64>(lastSlot + 1, 0);
    cells_.assign(size_t(teachers_ * days_ * slots_), 0);
}

// After reset(2, 4, 9), teacher 1, day 2, slot 3 is cell (1 * 5 + 2) * 10 + 3 = 73.
qint64 Occupancy::index(qint64 teacher, qint64 day, qint64 slot) const {
    if (teacher < 0 || teacher >= teachers_ || day < 0 || day >= days_ || slot < 0 ||
        slot >= slots_)
        return -1;
    return (teacher * days_ + day) * slots_ + slot;
}

bool Occupancy::at(qint64 teacher, qint64 day, qint64 slot) const {
    const qint64 i = index(teacher, day, slot);
    return i >= 0 && cells_[size_t(i)] != 0;
}

void Occupancy::set(qint64 teacher, qint64 day, qint64 slot, bool occupied) {
    const qint64 i = index(teacher, day, slot);
    if (i >= 0) cells_[size_t(i)] = occupied ? 1 : 0;
}

}  // namespace oral
