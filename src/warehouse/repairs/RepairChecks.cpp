/*
 * Runs consistency checks over the repair shipments and the returns and pickups that settle them,
 * and appends one Chinese sentence to `findings` for each offending row. Each check is a single
 * select whose result rows are exactly the violations. `find` runs that select and turns each row
 * into a sentence through the lambda it is given. `settledBy` builds a correlated subquery that
 * the second check embeds twice. The checks run in a fixed order, and none stops the ones after
 * it.
 */
#include "warehouse/repairs/RepairChecks.h"

#include "data/Database.h"

#include <functional>

namespace warehouse::repairs {

namespace {

// The 'g' format with 15 significant digits prints 3 as "3" and 2.5 as "2.5", with no trailing
// zeros, yet still shows small drift such as 2.0000001.
QString quantity(double v) { return QString::number(v, 'g', 15); }

// Settled quantities per shipment, by the settling table.
QString settledBy(const QString& table)
{
    // The subquery is correlated on the outer alias h, so it only works inside a query that names
    // the shipment table h. total() yields 0.0 rather than NULL when nothing matches, so a
    // shipment that was never settled compares as 0.
    return QStringLiteral("(select total(a.实收付金额) from 收付款明细表 a inner join %1 s on s.单号 = a.单号 "
                          "where a.单据单号 = h.单号)")
        .arg(table);
}

void find(data::Database& db, const QString& sql, QStringList& findings,
          const std::function<QString(const data::StatementRow&)>& sentence)
{
    // A failed query adds one line with the database's last error instead of aborting, so the
    // later checks still run.
    if (!db.ForEachRow(sql, {}, [&](const data::StatementRow& row) { findings << sentence(row); }))
        findings << QStringLiteral("无法读取帐本：") + db.LastError();
}

} // namespace

void CheckRepairDocuments(data::Database& db, QStringList& findings)
{
    // The -0.000001 tolerance lets floating-point residue such as -1e-9 pass, while a real
    // negative such as -0.5 is reported.
    find(db,
         QStringLiteral("select 单号, 未修数量, 未取数量 from 返修发货单 "
                        "where 未修数量 < -0.000001 or 未取数量 < -0.000001 order by ID"),
         findings, [](const data::StatementRow& r) {
             return QStringLiteral("返修发货单 %1 的未修数量 %2 或未取数量 %3 小于零")
                 .arg(r.Text(0), quantity(r.Double(1)), quantity(r.Double(2)));
         });
    const QString returned = settledBy(QStringLiteral("返修回货单"));
    const QString picked = settledBy(QStringLiteral("客户取货单"));
    // Returned must equal 返货数量 − 未修数量, and 未取数量 must equal returned − picked. Example: 返货数量 10,
    // 未修数量 4, returns settled 6, pickups settled 2, so 未取数量 must be 4; a stored 5 is reported.
    find(db,
         QStringLiteral("select h.单号, h.返货数量 - h.未修数量, %1, h.未取数量, %1 - %2 from 返修发货单 h "
                        "where abs(h.返货数量 - h.未修数量 - %1) > 0.0001 or abs(h.未取数量 - (%1 - %2)) > 0.0001 "
                        "order by h.ID")
             .arg(returned, picked),
         findings, [](const data::StatementRow& r) {
             // The arguments take result columns 1, 3, 2, 4 in that order, so the sentence reads:
             // came back, still waiting, what the returns recorded, remainder after pickups.
             return QStringLiteral("返修发货单 %1 已回货 %2、待取 %3，与回货单记录 %4、取货后余 %5 不符")
                 .arg(r.Text(0), quantity(r.Double(1)), quantity(r.Double(3)), quantity(r.Double(2)),
                      quantity(r.Double(4)));
         });
    // The left join keeps shipments that have no lines. For them count(l.ID) is 0 and the total is
    // 0, which is why they get their own sentence below.
    find(db,
         QStringLiteral("select h.单号, h.返货数量, total(l.数量), count(l.ID) from 返修发货单 h "
                        "left join 出入库明细 l on l.单号 = h.单号 group by h.ID "
                        "having count(l.ID) = 0 or abs(h.返货数量 - total(l.数量)) > 0.0001 order by h.ID"),
         findings, [](const data::StatementRow& r) {
             if (r.Int(3) == 0)
                 return QStringLiteral("返修发货单 %1 没有货品明细").arg(r.Text(0));
             return QStringLiteral("返修发货单 %1 的返货数量 %2 与明细数量合计 %3 不符")
                 .arg(r.Text(0), quantity(r.Double(1)), quantity(r.Double(2)));
         });
    // The same sum check runs for both settling tables, each against its own received-quantity
    // column.
    for (const auto& [table, column] : {std::pair{QStringLiteral("返修回货单"), QStringLiteral("实收数量")},
                                        std::pair{QStringLiteral("客户取货单"), QStringLiteral("实取数量")}}) {
        find(db,
             QStringLiteral("select h.单号, h.%2, total(a.实收付金额) from %1 h left join 收付款明细表 a on a.单号 = h.单号 "
                            "group by h.ID having abs(h.%2 - total(a.实收付金额)) > 0.0001 order by h.ID")
                 .arg(table, column),
             findings, [table, column](const data::StatementRow& r) {
                 return QStringLiteral("%1 %2 的%3 %4 与所结返修单合计 %5 不符")
                     .arg(table, r.Text(0), column, quantity(r.Double(1)), quantity(r.Double(2)));
             });
    }
}

} // namespace warehouse::repairs
