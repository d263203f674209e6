#pragma once

#include <QString>
#include <QStringList>

namespace bench {

// Measures the books in dir and prints one table of medians, each figure
// beside its reference measured in the same run on the same books. The
// measures run on a copy in a folder beside the books (removed afterwards):
// the books themselves are left as they were. A non-empty `only` measures
// just those groups (saves, browse, lists, startup, backup, reports, home,
// movements).
int RunBenchmark(const QString& dir, int runs, const QStringList& only = {});

} // namespace bench
