#pragma once

#include <QtGlobal>

namespace data {
class Database;
}

// The cost (成本) a document stores for the goods it takes out of stock or
// puts back: each line's base quantity at the goods' current 加权价,
// rounded to cents per line, summed.
namespace posting {

class DocumentCost {
public:
    explicit DocumentCost(data::Database& db) : m_db(db) {}

    // A stock goods line of `base` base units.
    void Add(qint64 goodsId, double base);
    // The document's cost, in cents.
    double Total() const;

private:
    data::Database& m_db;
    double m_total = 0;
};

} // namespace posting
