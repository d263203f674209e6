/*
 * Reads the money side of trade documents: the default account of a payment method, which
 * documents a settling document paid or collected, and the allocation rows a settling document
 * shows. The last two read 收付款明细表, where 单号 is the settling document and 单据单号 the document it
 * settles, always in ID order so rows come back as they were stored.
 */
#include "trade/MoneyPosting.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/SaveContext.h"
#include "trade/TradeTexts.h"

#include <cmath>

namespace trade {

QString DefaultAccountName(data::Database& db, const QString& method)
{
    // When several rows share the method, ordering by ID puts the lowest ID's account first.
    return db.ScalarText(QStringLiteral("select 现金银行.帐户名称 from 收付款方式 inner join 现金银行 "
                                        "on 收付款方式.帐户ID = 现金银行.帐户ID where 收付款方式.收付款方式=? "
                                        "order by 收付款方式.ID"),
                         {method});
}

QStringList SettledDocuments(data::Database& db, const QString& number)
{
    QStringList documents;
    db.ForEachRow(QStringLiteral("select 单据单号 from 收付款明细表 where 单号=? order by ID"), {number},
                  [&documents](const data::StatementRow& row) {
                      // A document settled by several detail rows is listed once, at its first
                      // occurrence.
                      if (!documents.contains(row.Text(0)))
                          documents << row.Text(0);
                  });
    return documents;
}

std::vector<AllocationRow> LoadAllocationRows(data::Database& db, AllocationKind kind, const QString& number)
{
    QString sql;
    // Each kind pairs a settling header table with the settled one; for the three money kinds the
    // due column is the settled document's own amount (金额 or 应付款).
    switch (kind) {
    case PurchasePayment:
        sql = QStringLiteral("select 采购单.日期, 采购单.单号, 采购单.金额, 收付款明细表.实收付金额, 收付款明细表.摘要 "
                             "from (付款单 inner join 收付款明细表 on 付款单.单号 = 收付款明细表.单号) "
                             "inner join 采购单 on 收付款明细表.单据单号 = 采购单.单号 where 付款单.单号=? "
                             "order by 收付款明细表.ID");
        break;
    case SalesCollection:
        sql = QStringLiteral("select 销售单.日期, 销售单.单号, 销售单.金额, 收付款明细表.实收付金额, 收付款明细表.摘要 "
                             "from (收款单 inner join 收付款明细表 on 收款单.单号 = 收付款明细表.单号) "
                             "inner join 销售单 on 收付款明细表.单据单号 = 销售单.单号 where 收款单.单号=? "
                             "order by 收付款明细表.ID");
        break;
    case ProcessingPayment:
        sql = QStringLiteral("select 加工组装单.日期, 加工组装单.单号, 加工组装单.应付款, 收付款明细表.实收付金额, "
                             "收付款明细表.摘要 from (加工付款单 inner join 收付款明细表 on 加工付款单.单号 = "
                             "收付款明细表.单号) inner join 加工组装单 on 收付款明细表.单据单号 = 加工组装单.单号 "
                             "where 加工付款单.单号=? order by 收付款明细表.ID");
        break;
    // Repairs settle quantities: the due column is the quantity due when it was settled.
    case RepairReturn:
        sql = QStringLiteral("select 返修发货单.日期, 返修发货单.单号, 收付款明细表.应收付金额, 收付款明细表.实收付金额, "
                             "收付款明细表.摘要 from (返修回货单 inner join 收付款明细表 on 返修回货单.单号 = "
                             "收付款明细表.单号) inner join 返修发货单 on 收付款明细表.单据单号 = 返修发货单.单号 "
                             "where 返修回货单.单号=? order by 收付款明细表.ID");
        break;
    case CustomerPickup:
        sql = QStringLiteral("select 返修发货单.日期, 返修发货单.单号, 收付款明细表.应收付金额, 收付款明细表.实收付金额, "
                             "收付款明细表.摘要 from (客户取货单 inner join 收付款明细表 on 客户取货单.单号 = "
                             "收付款明细表.单号) inner join 返修发货单 on 收付款明细表.单据单号 = 返修发货单.单号 "
                             "where 客户取货单.单号=? order by 收付款明细表.ID");
        break;
    }
    std::vector<AllocationRow> rows;
    data::RecordSet rs(db);
    rs.OpenRecordSet(sql, data::RecordSet::Sql, {number});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        AllocationRow r;
        // Only the first ten characters, the ISO date part, are parsed, so a stored time of day is
        // dropped.
        r.date = QDate::fromString(rs.Value(0).toString().left(10), Qt::ISODate);
        r.document = rs.Value(1).toString();
        r.due = rs.Value(2).toDouble();
        r.settled = rs.Value(3).toDouble();
        // Each loaded row starts ticked, since every row read here is an allocation already
        // stored.
        r.ticked = true;
        r.remark = rs.Value(4).toString();
        rows.push_back(r);
    }
    return rows;
}

} // namespace trade
