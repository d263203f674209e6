#pragma once

#include "data/Period.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace reports {

// One processor's requisitions of a period, in base units. An empty figure
// means no record (no assembly has consumed its requisitions yet).
struct ProcessingRow {
    int processorId = 0;
    QString processor;                 // 加工商
    std::optional<double> issued;      // 本期领料量
    std::optional<double> processed;   // 本期加工量
    std::optional<double> outstanding; // 期末结存量
};

// Per outside processor, in the order they were entered: the issued and still unprocessed
// quantities of its requisitions dated in the period, and what assemblies
// have processed of those requisitions. Each requisition counts once, however
// many assemblies consumed it.
std::optional<std::vector<ProcessingRow>> ProcessingRequisitions(data::Database& db, const data::Period& period);

} // namespace reports
