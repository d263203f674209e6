#pragma once

#include <QStringList>

namespace data {
class Database;
}

namespace warehouse::repairs {

// The counters of the repair shipments against the records they follow:
// neither 未修数量 nor 未取数量 is ever below 0; what came back is what the
// returns settled, and what waits for the customer is that less what the
// pickups settled; a shipment's 返货数量 is the sum of its lines; a return's
// or pickup's total is the sum of what it settled. One sentence per finding.
void CheckRepairDocuments(data::Database& db, QStringList& findings);

} // namespace warehouse::repairs
