#pragma once

#include <QString>

#include <vector>

namespace data {
class Database;
}

namespace finance {

// A line of "库存商品价值": a goods with its total stock, weighted purchase
// price and their product, unrounded (the list rounds what it shows, the
// total adds the unrounded values).
struct StockValueLine {
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    double price = 0;
    double value = 0;
};

// Every goods record in table order. Read only.
std::vector<StockValueLine> StockValueLines(data::Database& db);

} // namespace finance
