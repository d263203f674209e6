#pragma once

#include <QString>

namespace bench {

// The same measures on books in a file and on a PostgreSQL server: copies
// the books of booksDir into the empty server database `address`, then
// times saving a 50-line receipt and a browse step on both, and 1, 2 and 4
// counters saving receipts at once on the server (documents per second,
// the slowest save, and whether every document is there once).
int RunServerBenchmark(const QString& booksDir, const QString& address, int runs);

} // namespace bench
