#pragma once

#include <QStringList>

namespace data {
class Database;
}

namespace shell {

// Looks for figures of the books that have drifted from the records they
// sum up: total stock against the warehouses, each partner's balance
// against its open documents and advance, the money accounts' tree and
// total, and documents against their lines and allocations. Each finding is
// one sentence for the shopkeeper; none means the books agree. Changes
// nothing.
QStringList CheckConsistency(data::Database& db);

} // namespace shell
