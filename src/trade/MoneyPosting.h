#pragma once

#include "documents/posting/Allocations.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}

namespace trade {

// The name of the default account of a payment method ("现金",
// "银行转帐"); empty when it has none.
QString DefaultAccountName(data::Database& db, const QString& method);

// Allocations are posted by the posting core; the trade names stay.
using posting::AllocationRow;
using posting::AllocationKind;
using enum posting::AllocationKind;
using posting::PostAllocations;
using posting::ReopenSettled;

// The documents a stored settling document settles, in the order stored.
QStringList SettledDocuments(data::Database& db, const QString& number);

// The stored allocation rows of a settling document, ticked, with the
// settled document's date and total (kinds 1 to 3) or quantity (4, 5).
std::vector<AllocationRow> LoadAllocationRows(data::Database& db, AllocationKind kind, const QString& number);

} // namespace trade
