#pragma once

// Comparing an action of the program with the bare SQL it needs, in the same run.

#include "BenchTiming.h"

namespace bench {

// Runs both alternately and reports their medians and ratio.
inline void compare(const char* what, const std::function<void()>& ours,
                    const std::function<void()>& bare, int runs) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        b.push_back(millis(bare));
        a.push_back(millis(ours));
    }
    report(what, a, b);
}

}  // namespace bench
