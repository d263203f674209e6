/*
 * Turns a period into its calendar months and computes bar figures per month or per item for the
 * report charts. MonthsOf is the basis of both monthly series, and each runs its own queries month
 * by month. A failure in any month discards the whole series. TopPoints trims and orders per-item
 * points for the top-items chart.
 */
#include "reports/charts/ChartFigures.h"

#include "data/Database.h"
#include "reports/profit/ProfitStatement.h"

#include <algorithm>

namespace reports {

std::vector<data::Period> MonthsOf(const data::Period& period)
{
    std::vector<data::Period> months;
    // An invalid or reversed period yields no months, so the monthly series then return an empty
    // list rather than nullopt.
    if (!period.start.isValid() || !period.end.isValid() || period.end < period.start)
        return months;
    QDate first(period.start.year(), period.start.month(), 1);
    const QDate lastFirst(period.end.year(), period.end.month(), 1);
    // For example, January of year Y to March of Y+3 gives 3*12 + 3 - 1 + 1 = 39 months. That is
    // more than MostMonths, so first moves to 35 months before lastFirst, which is April of Y,
    // leaving exactly 36.
    const int count = (lastFirst.year() - first.year()) * 12 + lastFirst.month() - first.month() + 1;
    if (count > MostMonths)
        first = lastFirst.addMonths(1 - MostMonths);
    for (QDate m = first; m <= lastFirst; m = m.addMonths(1))
        months.push_back({std::max(m, period.start), std::min(m.addMonths(1).addDays(-1), period.end)});
    return months;
}

namespace {

// A two-digit year and month, which keeps the axis labels short.
QString monthLabel(const data::Period& p) { return p.start.toString(QStringLiteral("yy-MM")); }

} // namespace

std::optional<std::vector<ChartPoint>> ProfitByMonth(data::Database& db, const data::Period& period)
{
    std::vector<ChartPoint> points;
    for (const data::Period& month : MonthsOf(period)) {
        const auto statement = ComputeProfit(db, ProfitPeriod::Monthly, month);
        if (!statement)
            return std::nullopt;
        const double income = statement->TotalIncome();
        const double expense = statement->TotalExpense();
        points.push_back({monthLabel(month), {income, expense, income - expense}});
    }
    return points;
}

std::optional<std::vector<ChartPoint>> BusinessByMonth(data::Database& db, PartnerSide side, const data::Period& period)
{
    const bool sales = side == PartnerSide::Sales;
    const QString documents = sales ? QStringLiteral("销售单") : QStringLiteral("采购单");
    const QString settlements = sales ? QStringLiteral("收款单") : QStringLiteral("付款单");
    std::vector<ChartPoint> points;
    for (const data::Period& month : MonthsOf(period)) {
        const QVariantList days{month.start, month.end};
        const QVariant business =
            db.Scalar(QStringLiteral("SELECT total(金额) FROM %1 WHERE 日期 BETWEEN ? AND ?").arg(documents), days);
        const QVariant settled =
            db.Scalar(QStringLiteral("SELECT total(金额) FROM %1 WHERE 日期 BETWEEN ? AND ?").arg(settlements), days);
        // An invalid value from either scalar is taken as a failed query and ends the whole series
        // with nullopt.
        if (!business.isValid() || !settled.isValid())
            return std::nullopt;
        points.push_back({monthLabel(month), {business.toDouble(), settled.toDouble()}});
    }
    return points;
}

std::vector<ChartPoint> TopPoints(std::vector<ChartPoint> points, int by, int count)
{
    points.erase(std::remove_if(points.begin(), points.end(),
                                [](const ChartPoint& p) {
                                    // A point with no values at all also counts as all zero and is
                                    // removed.
                                    return std::all_of(p.values.begin(), p.values.end(), [](double v) { return v == 0; });
                                }),
                 points.end());
    // The stable sort keeps ties in their input order. at() throws if any point has fewer than by
    // + 1 values.
    std::stable_sort(points.begin(), points.end(), [by](const ChartPoint& a, const ChartPoint& b) {
        return a.values.at(size_t(by)) > b.values.at(size_t(by));
    });
    if (points.size() > size_t(count))
        points.resize(size_t(count));
    return points;
}

} // namespace reports
