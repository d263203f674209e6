/*
 * Computes the home screen's figures from the database. ComputeSales counts and totals the
 * deliveries of a date span and adds up the gross profit of the goods that reports::SoldGoodsOf
 * returns for it. ComputeHomeFigures runs ComputeSales for today and for the month so far, then
 * runs further queries for balances, amounts owed, short goods, open tasks and expenses, folding
 * every result into one ok flag. ComputeMonthFigure covers one calendar month counted back from
 * today's, and ComputeMonthFigures calls it once per chart month, oldest first. Any failed query
 * makes the result nullopt.
 */
#include "home/HomeFigures.h"

#include "data/Database.h"
#include "reports/profit/SoldGoods.h"

#include <algorithm>

namespace home {

namespace {

// Partners with something owed, largest first: the total and the first few.
bool owed(data::Database& db, const QString& sql, Owed& out)
{
    // All rows are collected first, because the total covers every partner while only the largest
    // few are kept.
    std::vector<PartnerAmount> all;
    const bool ok = db.ForEachRow(sql, {}, [&](const data::StatementRow& r) {
        all.push_back({int(r.Int(0)), r.Text(1), r.Double(2)});
    });
    // Resets `out` so nothing from an earlier use stays. It also runs when the query failed, in
    // which case the caller sees ok as false.
    out = {};
    for (const PartnerAmount& p : all)
        out.total += p.amount;
    // Stable sort keeps the query's order among equal amounts. Example: amounts 10, 30, 20, 30, 5,
    // 8 give a total of 103, and after the cut at 5 the list is 30, 30, 20, 10, 8.
    std::stable_sort(all.begin(), all.end(), [](const PartnerAmount& a, const PartnerAmount& b) { return a.amount > b.amount; });
    if (all.size() > size_t(LargestPartners))
        all.resize(size_t(LargestPartners));
    out.largest = std::move(all);
    return ok;
}

// The open fees of outside processing per processor.
const QString ProcessorFees = QStringLiteral(
    "SELECT 加工商ID, total(未付款) AS 费 FROM 加工组装单 WHERE 加工方式 > 0 AND 加工商ID > 0 GROUP BY 加工商ID");

} // namespace

SalesFigures ComputeSales(data::Database& db, const QDate& start, const QDate& end, bool* ok)
{
    SalesFigures f;
    const QVariant count =
        db.Scalar(QStringLiteral("SELECT count(*) FROM 销售单 WHERE 日期 BETWEEN ? AND ?"), {start, end});
    // An invalid count converts to 0; the failure reaches the caller only through the ok flag
    // below.
    f.documents = count.toLongLong();
    // The deliveries' totals, as the sales summary adds them up; the profit
    // on the goods their lines name, as the profit statement costs them.
    f.sales = db.ScalarDouble(QStringLiteral("SELECT total(金额) FROM 销售单 WHERE 日期 BETWEEN ? AND ?"), {start, end});
    // Each sold line adds its amount less its base quantity times the weighted price. Example:
    // amount 100, 4 units at 20 gives 20 of profit.
    const auto sold = reports::SoldGoodsOf(db, {start, end});
    if (sold)
        for (const reports::SoldGoods& g : *sold)
            f.grossProfit += g.amount - g.baseQuantity * g.weightedPrice;
    if (ok)
        *ok = count.isValid() && sold.has_value();
    return f;
}

std::optional<HomeFigures> ComputeHomeFigures(data::Database& db, const QDate& today)
{
    HomeFigures h;
    bool ok = true;
    bool step = true;
    // The first day of today's month, used for the month's sales and expenses.
    const QDate monthStart(today.year(), today.month(), 1);
    // `step` is overwritten by each call and folded into `ok` at once.
    h.today = ComputeSales(db, today, today, &step);
    ok = ok && step;
    h.month = ComputeSales(db, monthStart, today, &step);
    ok = ok && step;

    // The query sits before `&& ok` so it runs even after an earlier failure; `ok && query` would
    // skip it.
    ok = db.ForEachRow(QStringLiteral("SELECT 帐户类别, total(存款余额) FROM 现金银行 WHERE 从属于 = 0 GROUP BY 帐户类别"), {},
                       [&](const data::StatementRow& r) {
                           (r.Text(0).contains(QStringLiteral("现金")) ? h.cash : h.bank) += r.Double(1);
                       })
      && ok;

    // Amounts of 0.004 or less count as settled and are left out.
    ok = owed(db, QStringLiteral("SELECT 客户ID, 名称, 应收款 FROM 客户资料 WHERE 应收款 > 0.004"), h.customers) && ok;
    // A supplier's payable less its open processing fees; coalesce makes the fee 0 for a supplier
    // that has none. Example: 500 payable with 200 of fees lists 300.
    ok = owed(db,
              QStringLiteral("SELECT s.供应商ID, s.名称, s.应付款 - coalesce(f.费, 0) AS 欠 FROM 供应商资料 s "
                             "LEFT JOIN (%1) f ON f.加工商ID = s.供应商ID WHERE s.应付款 - coalesce(f.费, 0) > 0.004")
                  .arg(ProcessorFees),
              h.suppliers)
      && ok;
    // Processors are named from the supplier table, and each one's open fees are its amount owed.
    ok = owed(db,
              QStringLiteral("SELECT s.供应商ID, s.名称, f.费 FROM (%1) f JOIN 供应商资料 s ON s.供应商ID = f.加工商ID "
                             "WHERE f.费 > 0.004")
                  .arg(ProcessorFees),
              h.processors)
      && ok;

    // Goods sold between 30 days ago and today, both ends included, capped at ShortGoodsShown
    // rows.
    ok = db.ForEachRow(
             QStringLiteral("SELECT g.货品ID, g.货品编码, g.货品名称, g.总库存量 FROM 货品资料 g WHERE g.总库存量 <= 0 "
                            "AND g.货品ID IN (SELECT l.货品ID FROM 销售单 h JOIN 业务单货品表 l ON l.单号 = h.单号 "
                            "WHERE h.日期 BETWEEN ? AND ?) "
                            "ORDER BY g.总库存量, g.货品编码 LIMIT ?"),
             {today.addDays(-30), today, ShortGoodsShown},
             [&](const data::StatementRow& r) { h.shortGoods.push_back({r.Int(0), r.Text(1), r.Text(2), r.Double(3)}); })
      && ok;

    ok = db.ForEachRow(QStringLiteral("SELECT 事务ID, 事务 FROM 事务管理 WHERE 完成 = 0 ORDER BY 事务ID"), {},
                       [&](const data::StatementRow& r) { h.openTasks.push_back({int(r.Int(0)), r.Text(1)}); })
      && ok;

    ok = db.ForEachRow(
             QStringLiteral("SELECT c.收支名称, total(d.金额) AS 金额 FROM 支出表 h JOIN 收支明细表 d ON d.单号 = h.单号 "
                            "JOIN 收支类别 c ON c.收支ID = d.收支ID WHERE h.日期 BETWEEN ? AND ? "
                            "GROUP BY c.收支名称 ORDER BY 金额 DESC, c.收支名称"),
             {monthStart, today}, [&](const data::StatementRow& r) { h.expenses.push_back({r.Text(0), r.Double(1)}); })
      && ok;
    // One failed query discards every figure, so the screen never shows a partial mix.
    if (!ok)
        return std::nullopt;
    return h;
}

std::optional<MonthFigures> ComputeMonthFigure(data::Database& db, const QDate& today, int back)
{
    // addMonths crosses year boundaries. With back = 2 and today in the fifth month, this is the
    // first day of the third month.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-back);
    // Earlier months end on the day before the next month's first day; the current month ends at
    // today.
    const QDate last = back == 0 ? today : first.addMonths(1).addDays(-1);
    bool ok = true;
    const SalesFigures f = ComputeSales(db, first, last, &ok);
    if (!ok)
        return std::nullopt;
    return MonthFigures{first, f.sales, f.grossProfit};
}

std::optional<std::vector<MonthFigures>> ComputeMonthFigures(data::Database& db, const QDate& today)
{
    std::vector<MonthFigures> months;
    // back runs from ChartMonths - 1 (11) down to 0, so the oldest month comes first. A single
    // failed month fails the whole list.
    for (int back = ChartMonths - 1; back >= 0; --back) {
        const auto month = ComputeMonthFigure(db, today, back);
        if (!month)
            return std::nullopt;
        months.push_back(*month);
    }
    return months;
}

} // namespace home
