/*
 * Prepares the one-line sale that books a surplus. The goods coded "qt" is looked up first, else
 * the goods with the lowest key. The shared lambda fills the line at quantity 1, priced at the
 * surplus rounded to cents, with amount equal to price.
 */
#include "finance/reconciliation/SalesAdjustment.h"

#include "data/Database.h"
#include "data/Money.h"
#include "finance/reconciliation/ReconciliationTexts.h"

namespace finance {

std::optional<SalesAdjustment> PrepareSalesAdjustment(data::Database& db, const SalesAdjustmentRequest& request)
{
    std::optional<SalesAdjustment> adjustment;
    auto take = [&](const data::StatementRow& r) {
        SalesAdjustment a;
        a.accountId = request.accountId;
        a.line.row = 1;
        a.line.goodsId = r.Int(0);
        a.line.code = r.Text(1);
        a.line.name = r.Text(2);
        a.line.unit = r.Text(3);
        a.line.quantity = 1;
        a.line.price = money::RoundCents(request.amount);
        a.line.amount = a.line.price;
        a.line.remark = ReconciliationTexts::SaleRemark;
        adjustment = a;
    };
    db.ForEachRow(QStringLiteral("select 货品ID, 货品编码, 货品名称, 基本单位 from 货品资料 where 货品编码=? "
                                 "order by 货品ID limit 1"),
                  {ReconciliationTexts::AdjustmentGoodsCode}, take);
    // This query runs only when no goods has the code. With an empty goods table neither query
    // calls take, and nullopt is returned.
    if (!adjustment)
        db.ForEachRow(QStringLiteral("select 货品ID, 货品编码, 货品名称, 基本单位 from 货品资料 order by 货品ID limit 1"),
                      {}, take);
    return adjustment;
}

} // namespace finance
