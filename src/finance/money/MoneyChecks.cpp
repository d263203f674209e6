/*
 * Collects human-readable findings into a shared list from read-only queries. One check looks for
 * headers in 收入表 or 支出表 that have no 收支明细表 line, and for lines whose 单号 has no header in either
 * table. The other check lists business categories with 成本类别 0. Nothing is changed; the caller
 * owns and shows the list.
 */
#include "finance/money/MoneyChecks.h"

#include "data/Database.h"
#include "finance/money/MoneyTexts.h"

namespace finance {

void CheckMoneyDocuments(data::Database& db, QStringList& findings)
{
    // Both header tables are read with one query text by substituting the table name through arg,
    // so the findings come out table by table, in header ID order.
    for (const QString& table : {QStringLiteral("收入表"), QStringLiteral("支出表")})
        db.ForEachRow(QStringLiteral("select h.单号 from %1 h where not exists "
                                     "(select 1 from 收支明细表 l where l.单号 = h.单号) order by h.ID")
                          .arg(table),
                      {}, [&](const data::StatementRow& r) {
                          findings << QStringLiteral("%1 %2 没有收支明细").arg(table, r.Text(0));
                      });
    // Orphan lines are grouped per 单号, so a number with three stray lines gives one finding with
    // count 3. The groups are listed by their smallest line ID.
    db.ForEachRow(QStringLiteral("select l.单号, count(*) from 收支明细表 l "
                                 "where not exists (select 1 from 收入表 h where h.单号 = l.单号) "
                                 "and not exists (select 1 from 支出表 h where h.单号 = l.单号) "
                                 "group by l.单号 order by min(l.ID)"),
                  {}, [&](const data::StatementRow& r) {
                      findings << QStringLiteral("单号 %1 的 %2 条收支明细找不到所属的单据").arg(r.Text(0), r.Text(1));
                  });
}

void CheckCategoriesOutOfProfit(data::Database& db, QStringList& findings)
{
    // The second column tells the message which kind it is: the value 1 is treated as income, and
    // any other as expense.
    db.ForEachRow(QStringLiteral("select 收支名称, 收支类别 from 收支类别 where 收支类别 in (1, 2) and 成本类别 = 0 "
                                 "order by 收支ID"),
                  {}, [&](const data::StatementRow& r) {
                      findings << MoneyTexts::CategoryOutOfProfit(r.Text(0), r.Int(1) == 1);
                  });
}

} // namespace finance
