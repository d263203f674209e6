#pragma once

#include "reports/search/SearchConditions.h"
#include "reports/search/SearchKinds.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace reports::search {

// The query of a search: table and column names from the kind's own lists,
// every value bound.
struct SearchStatement {
    QString sql;
    QVariantList params;
};

// nullopt when a condition is not one of the kind's items or its value
// cannot be read.
std::optional<SearchStatement> BuildSearch(const SearchKind& kind, const std::vector<Condition>& conditions);

// One row of 超级列表框_查找结果.
struct SearchResult {
    QString number;               // 单号
    QDate date;                   // 开单日期
    QString issuer;               // 开单人: empty when the employee was deleted
    std::optional<double> total;  // 总金额: empty for a transfer, which has no amount
};

// The kind's documents meeting every condition, by date and number.
std::optional<std::vector<SearchResult>> RunSearch(data::Database& db, const SearchKind& kind,
                                                   const std::vector<Condition>& conditions);

} // namespace reports::search
