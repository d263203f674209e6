#pragma once

#include <QString>

namespace bench {

// Measures the books in dir and prints one table of medians, each figure
// beside its reference measured in the same run on the same books.
int RunBenchmark(const QString& dir, int runs);

} // namespace bench
