/*
 * Builds the profit statement. ComputeProfit first widens the chosen dates to whole months or
 * years. A Builder then appends rows in a fixed order: one per sold goods, business expenses of
 * cost classes 3, 2 and 1 per category name, then other income, requisition cost and
 * returned-material cost. Each expense class reads its own date window, and an Apportion picked by
 * the period type turns that window's sum into the period's figure. A failed query does not stop
 * the later ones; ComputeProfit checks the Builder once at the end and then gives nullopt.
 */
#include "reports/profit/ProfitStatement.h"

#include "reports/ReportQuery.h"
#include "reports/ReportTexts.h"
#include "reports/profit/SoldGoods.h"

#include <algorithm>
#include <functional>

namespace reports {

namespace {

// Business expenses (收支类别 2) of one cost class, summed or averaged per category name.
QString expenseSql(const QString& aggregate)
{
    // The aggregate is pasted into the text, while the cost class and the two dates are bound as
    // the three parameters, in that order.
    return QStringLiteral("SELECT c.收支名称, %1(l.金额) FROM 支出表 h JOIN 收支明细表 l ON l.单号 = h.单号 "
                          "JOIN 收支类别 c ON c.收支ID = l.收支ID "
                          "WHERE c.成本类别 = ? AND c.收支类别 = 2 AND h.日期 BETWEEN ? AND ? "
                          "GROUP BY c.收支名称 ORDER BY c.收支名称")
        .arg(aggregate);
}

// One figure for the whole period: income categories whose cost class is above 0.
const QString OtherIncomeSql = QStringLiteral(
    "SELECT sum(l.金额) FROM 收入表 h JOIN 收支明细表 l ON l.单号 = h.单号 JOIN 收支类别 c ON c.收支ID = l.收支ID "
    "WHERE c.成本类别 > 0 AND c.收支类别 = 1 AND h.日期 BETWEEN ? AND ?");
const QString RequisitionCostSql = QStringLiteral("SELECT sum(成本) FROM 领料单 WHERE 日期 BETWEEN ? AND ?");
const QString ReturnCostSql = QStringLiteral("SELECT sum(成本) FROM 退料单 WHERE 日期 BETWEEN ? AND ?");

// Both ends count, so one day gives 1, and 2024-01-01 to 2024-03-05 gives 65.
int daysInclusive(const QDate& a, const QDate& b) { return int(a.daysTo(b)) + 1; }

// x spread over `over` days and taken for `days` of them; nothing to spread
// over gives 0, never an infinite or undefined figure.
double spread(double x, double over, double days) { return over > 0 ? x / over * days : 0.0; }

QDate lastDayOfMonth(const QDate& day) { return QDate(day.year(), day.month(), day.daysInMonth()); }
QDate firstDayOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// How an expense sum of a period becomes the statement's figure.
using Apportion = std::function<double(double)>;
const Apportion Unchanged = [](double x) { return x; };

class Builder {
public:
    // The Builder keeps references, so db and out must outlive it; every row method appends to
    // out.lines.
    Builder(data::Database& db, ProfitStatement& out) : m_db(db), m_out(out) {}
    bool ok() const { return m_ok; }

    // Sold goods cost their base quantity at today's weighted price.
    void salesRows(const QDate& a, const QDate& b)
    {
        const auto sold = SoldGoodsOf(m_db, {a, b});
        if (!sold) {
            m_ok = false;
            return;
        }
        // Leaves room for the expense and fixed rows appended after the sold goods.
        m_out.lines.reserve(sold->size() + 16);
        // Income is what the goods sold for; expense is their base quantity at the weighted price.
        for (const SoldGoods& g : *sold)
            m_out.lines.push_back({g.name, g.amount, g.baseQuantity * g.weightedPrice});
    }

    void expenseRows(int costClass, const QDate& a, const QDate& b, const Apportion& apportion,
                     const QString& aggregate = QStringLiteral("sum"))
    {
        // A failed query gives no rows, so that class adds nothing and only m_ok records the
        // failure.
        for (const ValueRow& r : rows(expenseSql(aggregate), {costClass, a, b}))
            m_out.lines.push_back({r[0].toString(), std::nullopt, apportion(r[1].toDouble())});
    }

    std::optional<double> sum(const QString& sql, const QDate& a, const QDate& b)
    {
        const std::vector<ValueRow> r = rows(sql, {a, b});
        // A query with no row gives nullopt; otherwise the first column of the first row decides.
        return r.empty() ? std::nullopt : OptionalNumber(r[0][0]);
    }

private:
    std::vector<ValueRow> rows(const QString& sql, const QVariantList& params)
    {
        auto r = QueryRows(m_db, sql, params);
        // Once false, m_ok stays false; later queries still run and add rows.
        if (!r) {
            m_ok = false;
            return {};
        }
        return std::move(*r);
    }

    data::Database& m_db;
    ProfitStatement& m_out;
    bool m_ok = true;
};

} // namespace

double ProfitStatement::TotalIncome() const
{
    double total = 0;
    for (const ProfitLine& l : lines)
        total += l.income.value_or(0);
    return total;
}

double ProfitStatement::TotalExpense() const
{
    double total = 0;
    for (const ProfitLine& l : lines)
        total += l.expense.value_or(0);
    return total;
}

data::Period ProfitPeriodFor(ProfitPeriod type, const data::Period& chosen)
{
    switch (type) {
    case ProfitPeriod::Monthly:
        // For example, 2024-03-10 to 2024-04-05 becomes 2024-03-01 to 2024-04-30.
        return {firstDayOfMonth(chosen.start), lastDayOfMonth(chosen.end)};
    case ProfitPeriod::Yearly:
        // A yearly statement spans from the start year's 1 January to the end year's 31 December,
        // whatever the days chosen.
        return {QDate(chosen.start.year(), 1, 1), QDate(chosen.end.year(), 12, 31)};
    case ProfitPeriod::Daily:
        break;
    }
    return chosen;
}

std::optional<ProfitStatement> ComputeProfit(data::Database& db, ProfitPeriod type, const data::Period& chosen)
{
    // Invalid or reversed dates give nullopt before any query runs.
    if (!chosen.start.isValid() || !chosen.end.isValid() || chosen.end < chosen.start)
        return std::nullopt;
    ProfitStatement out;
    out.period = ProfitPeriodFor(type, chosen);
    const QDate s = out.period.start;
    const QDate e = out.period.end;
    const double days = daysInclusive(s, e);
    // The December–November year of 全年成本 that the period starts in,
    // and where the last such year of the period ends.
    const QDate yearStart(s.year() - 1, 12, 1);
    const QDate yearEnd(e.year(), 11, 30);
    const QDate yearToDate(s.year(), 1, 1);
    // Class 3 windows stop at the period's end, or at 30 November of its last year when that comes
    // earlier.
    const QDate w = std::min(yearEnd, e);

    // A yearly cost per day, over as many December–November years as the window holds.
    const Apportion perYear = [&](double x) { return spread(x, 365.0 * (w.year() - yearStart.year()), days); };
    // A cost of the year so far, per day.
    const Apportion perDayOfYear = [&](double x) { return spread(x, daysInclusive(yearToDate, e), days); };

    Builder b(db, out);
    b.salesRows(s, e);
    switch (type) {
    case ProfitPeriod::Daily:
        b.expenseRows(3, yearStart, w, perYear);
        // Each category's average booking is taken as a thirty-day cost and scaled to the period's
        // days.
        b.expenseRows(2, yearStart, w, [&](double average) { return spread(average, 30, days); },
                      QStringLiteral("avg"));
        b.expenseRows(1, yearToDate, e, perDayOfYear);
        break;
    case ProfitPeriod::Monthly:
        b.expenseRows(3, yearStart, w, perYear);
        // 上月成本 is booked in the month after the one it belongs to.
        b.expenseRows(2, firstDayOfMonth(s.addMonths(1)), lastDayOfMonth(firstDayOfMonth(e).addMonths(1)), Unchanged);
        b.expenseRows(1, s, e, Unchanged);
        break;
    case ProfitPeriod::Yearly:
        b.expenseRows(3, yearStart, yearEnd, Unchanged);
        // For 2024 this reads 2024-02-01 to 2025-01-31, each month's cost one month late.
        b.expenseRows(2, QDate(s.year(), 2, 1), QDate(e.year() + 1, 1, 31), Unchanged);
        b.expenseRows(1, s, e, Unchanged);
        break;
    }

    out.lines.push_back({ReportTexts::OtherIncome, b.sum(OtherIncomeSql, s, e), std::nullopt});
    const bool daily = type == ProfitPeriod::Daily;
    const QDate from = daily ? yearToDate : s;
    // A daily statement sums from 1 January and scales the sum by perDayOfYear; the other types
    // take the period's own sum as it is.
    auto fixed = [&](const QString& sql) -> std::optional<double> {
        const std::optional<double> v = b.sum(sql, from, e);
        return daily && v ? std::optional<double>(perDayOfYear(*v)) : v;
    };
    out.lines.push_back({ReportTexts::RequisitionCost, std::nullopt, fixed(RequisitionCostSql)});
    // Materials returned reduce cost, so their cost is shown as income.
    out.lines.push_back({ReportTexts::ReturnIncome, fixed(ReturnCostSql), std::nullopt});
    if (!b.ok())
        return std::nullopt;
    return out;
}

} // namespace reports
