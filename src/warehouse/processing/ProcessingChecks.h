#pragma once

#include <QStringList>

namespace data {
class Database;
}

namespace warehouse::processing {

// The figures processing keeps against the records they sum up: a
// requisition's 未加工量 lies between 0 and its 领料量, and what it lost is
// what assemblies recorded consuming; an assembly's fee is the sum of its
// consumption fees, what it still owes is that fee less its processing
// payments (own work owes nothing), and it received goods. One sentence
// per finding. (A processor's 应付款 against its assemblies' 未付款 is part
// of the partners' check.)
void CheckProcessingDocuments(data::Database& db, QStringList& findings);

} // namespace warehouse::processing
