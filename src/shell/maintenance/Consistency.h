#pragma once

#include <QStringList>

#include <functional>

namespace data {
class Database;
}

namespace shell {

// Looks for stored figures that are no finite number within bounds, naming
// table, record and column (data::BadFigures), and for figures of the books
// that have drifted from the records they
// sum up: total stock against the warehouses, each partner's balance
// against its open documents and advance, the money accounts' tree and
// total, and documents against their lines and allocations. Each finding is
// one sentence for the shopkeeper; none means the books agree. Changes
// nothing.
QStringList CheckConsistency(data::Database& db);

// A check of a subsystem above the shell (warehouse documents, finance),
// run by CheckConsistency after the checks of the stock, partners, money
// and trade documents. Registering a name again replaces its check.
struct ConsistencyCheck {
    QString name;
    std::function<void(data::Database& db, QStringList& findings)> run;
};
void RegisterConsistencyCheck(const QString& name, ConsistencyCheck check);

} // namespace shell
