/*
 * Reads every goods record in key order into lines whose value is stock times weighted price. For
 * example, 12 units at 2.50 give 30.00, left unrounded.
 */
#include "finance/stockvalue/StockValue.h"

#include "data/Database.h"

namespace finance {

std::vector<StockValueLine> StockValueLines(data::Database& db)
{
    std::vector<StockValueLine> lines;
    db.ForEachRow(QStringLiteral("select 货品编码, 货品名称, 基本单位, 总库存量, 加权价 from 货品资料 order by 货品ID"), {},
                  [&lines](const data::StatementRow& row) {
                      const double quantity = row.Double(3);
                      const double price = row.Double(4);
                      lines.push_back({row.Text(0), row.Text(1), row.Text(2), quantity, price, quantity * price});
                  });
    return lines;
}

} // namespace finance
