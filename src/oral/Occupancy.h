#pragma once

// The teacher occupancy table `Sperr` of the oral placement board: teacher row x day position
// x slot row, one flag per cell.

#include <QtGlobal>
#include <vector>

namespace oral {

// Reads and writes outside the table do nothing (reads give false).
class Occupancy {
  public:
    // Indexes 0 to each upper bound, every cell false.
    void reset(qint64 lastTeacher, qint64 lastDay, qint64 lastSlot);
    bool at(qint64 teacher, qint64 day, qint64 slot) const;
    void set(qint64 teacher, qint64 day, qint64 slot, bool occupied);

  private:
    qint64 index(qint64 teacher, qint64 day, qint64 slot) const;
    qint64 teachers_ = 0, days_ = 0, slots_ = 0;
    std::vector<char> cells_;
};

}  // namespace oral
