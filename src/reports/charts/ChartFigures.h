#pragma once

#include "data/Period.h"
#include "reports/business/PartnerReports.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace reports {

// One group of bars: its label and a value per series.
struct ChartPoint {
    QString label;
    std::vector<double> values;
};

// The charts a report can show beside its table, in the order of its
// 组合框_图表.
enum class ChartChoice { None = 0, ByMonth = 1, Top = 2 };

inline constexpr int TopItems = 20;
// A period longer than this many months is charted by its last ones.
inline constexpr int MostMonths = 36;

// The calendar months a period touches (the first and last cut to it),
// oldest first, at most the last MostMonths.
std::vector<data::Period> MonthsOf(const data::Period& period);

// Per month of the period: the monthly profit statement's income, expense
// and profit ("24-03" labels).
std::optional<std::vector<ChartPoint>> ProfitByMonth(data::Database& db, const data::Period& period);

// Per month of the period: a partner side's new business (cash and on
// account) and its settlements (advances and collections / payments).
std::optional<std::vector<ChartPoint>> BusinessByMonth(data::Database& db, PartnerSide side, const data::Period& period);

// The `count` points with the largest value of series `by`, largest first;
// points whose values are all zero are left out.
std::vector<ChartPoint> TopPoints(std::vector<ChartPoint> points, int by, int count = TopItems);

} // namespace reports
