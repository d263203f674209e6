#pragma once

#include "data/Period.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace reports {

// The period types of "利润表", in the order of 组合框_类型.
enum class ProfitPeriod { Daily = 0, Monthly = 1, Yearly = 2 };

// One row of the statement. An empty amount (the sum of no records) shows
// empty and counts as 0.
struct ProfitLine {
    QString item;                  // 收支项目
    std::optional<double> income;  // 收入金额
    std::optional<double> expense; // 支出金额
    double Profit() const { return income.value_or(0) - expense.value_or(0); }
};

struct ProfitStatement {
    data::Period period;           // the dates the window shows once computed
    std::vector<ProfitLine> lines; // every row before the total, in order
    double TotalIncome() const;
    double TotalExpense() const;
};

// The days a statement of that type covers for the dates chosen: the
// monthly one whole months, the yearly one whole years.
data::Period ProfitPeriodFor(ProfitPeriod type, const data::Period& chosen);

// The statement of a period, computed from the stored documents; nothing is
// written. Sold goods are costed at today's 加权价; business expenses are
// spread by their cost class (当月成本 over the days of the year so far,
// 上月成本 one month later or over thirty days, 全年成本 over a
// December–November year of 365 days); household categories and 不计成本
// never enter. nullopt when the period ends before it starts, or a query
// failed.
std::optional<ProfitStatement> ComputeProfit(data::Database& db, ProfitPeriod type, const data::Period& chosen);

} // namespace reports
