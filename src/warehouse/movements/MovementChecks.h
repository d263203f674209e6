#pragma once

#include <QStringList>

namespace data {
class Database;
}

namespace warehouse::movements {

// A movement is saved with its lines in one transaction: a requisition,
// return or transfer without lines, or lines in 出入库明细 whose document
// is stored nowhere, mean part of a save was lost. One sentence per finding.
void CheckMovementDocuments(data::Database& db, QStringList& findings);

} // namespace warehouse::movements
