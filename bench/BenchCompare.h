#pragma once

// Comparing an action of the program with the bare SQL it needs, in the same run.

#include "BenchTiming.h"
#include "shell/globalsModule.h"

#include <cstdio>

namespace bench {

// Runs both alternately and prints their medians and ratio.
inline void compare(const char* what, const std::function<void()>& window,
                    const std::function<void()>& bare, int runs) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        b.push_back(millis(bare));
        a.push_back(millis(window));
    }
    std::printf("%-36s %9.3f ms   bare %8.3f ms   ratio %.2f\n", what, median(a), median(b),
                median(a) / median(b));
}

// Reads every cell of a query's rows.
inline void bareSelect(const QString& sql, const QVariantList& values) {
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    while (q.next())
        for (int c = 0; c < q.columnCount(); ++c) (void)q.text(c);
}

}  // namespace bench
