#pragma once

#include "data/Period.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace reports {

// What the deliveries of a period sold of the goods of one name and one
// weighted price (two goods of the same name and price make one row).
struct SoldGoods {
    QString name;               // 货品名称
    double weightedPrice = 0;   // today's 加权价
    double baseQuantity = 0;    // Σ 数量 × 比率 of the line's unit
    double amount = 0;          // Σ 金额
};

// The goods sold in the period, ordered by name (as the books compare
// text) and weighted price. A line whose goods or unit is no longer in the
// books counts nowhere. nullopt when a query failed.
std::optional<std::vector<SoldGoods>> SoldGoodsOf(data::Database& db, const data::Period& period);

} // namespace reports
