#pragma once

#include "ReportBench.h"

namespace data {
class Database;
}

namespace bench {

// Saving a 50-line requisition through its rules beside the raw insert of
// the same rows (header, lines, both stock figures), both on a copy of the
// books so the books themselves keep exactly what their documents say; and
// loading the stocktake sheet of the main warehouse over every goods.
std::vector<MeasuredRow> MeasureMovements(data::Database& db, int runs);

} // namespace bench
