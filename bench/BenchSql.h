#pragma once

// The bare SQL side of the benchmarks: a select read to its last cell, a statement, and the
// line that sets a measured action against it.

#include "BenchTiming.h"
#include "shell/globalsModule.h"

#include <cstdio>
#include <vector>

namespace bench {

inline void report(const char* what, const std::vector<double>& measured,
                   const std::vector<double>& bare) {
    std::printf("%-44s %8.3f ms   bare %8.3f ms   ratio %.2f\n", what, median(measured),
                median(bare), median(measured) / median(bare));
}

inline void bareSelect(const QString& sql, const QVariantList& values = {}) {
    db::Query q = globalsModule::g.PruefungDB.select(sql, values);
    while (q.next())
        for (int c = 0; c < q.columnCount(); ++c) (void)q.text(c);
}

inline void bareExec(const QString& sql, const QVariantList& values = {}) {
    if (!globalsModule::g.PruefungDB.exec(sql, values))
        std::printf("bare statement failed: %s\n", qPrintable(sql));
}

}  // namespace bench
