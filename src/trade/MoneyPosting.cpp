#include "trade/MoneyPosting.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/SaveContext.h"
#include "trade/TradeTexts.h"

#include <cmath>

namespace trade {

bool PostCashAccount(documents::SaveContext& save, int accountId, double amount, bool add)
{
    if (!save.Ok())
        return false;
    if (!std::isfinite(amount))
        return save.Fail(Texts::WriteCash);
    // Balances hold whole cents: the sum is rounded as it is written, so no
    // balance gathers binary dust over the years.
    const QString sql = add ? QStringLiteral("update 现金银行 set 存款余额=round(存款余额+?, 2) where 帐户ID=?")
                            : QStringLiteral("update 现金银行 set 存款余额=round(存款余额-?, 2) where 帐户ID=?");
    const qint64 parent =
        save.Db().ScalarInt(QStringLiteral("select 从属于 from 现金银行 where 帐户ID=?"), {accountId});
    if (!save.ExecuteChanging(sql, {money::RoundCents(amount), accountId}, Texts::WriteCash))
        return false;
    // A parent's balance includes its sub-accounts' movements; there is one level only.
    return parent == 0 || save.ExecuteChanging(sql, {money::RoundCents(amount), parent}, Texts::WriteCash);
}

QString DefaultAccountName(data::Database& db, const QString& method)
{
    return db.ScalarText(QStringLiteral("select 现金银行.帐户名称 from 收付款方式 inner join 现金银行 "
                                        "on 收付款方式.帐户ID = 现金银行.帐户ID where 收付款方式.收付款方式=? "
                                        "order by 收付款方式.ID"),
                         {method});
}

namespace {

struct KindStatement {
    QString sql;
    QString failure;
};

KindStatement statementOf(AllocationKind kind)
{
    switch (kind) {
    case PurchasePayment:
        return {QStringLiteral("update 采购单 set 未付款=round(未付款-?, 2), 封帐=-1 where 单号=?"), QStringLiteral("写未付金额失败！")};
    case SalesCollection:
        return {QStringLiteral("update 销售单 set 未收款=round(未收款-?, 2), 封帐=-1 where 单号=?"), QStringLiteral("写未收金额失败！")};
    case ProcessingPayment:
        return {QStringLiteral("update 加工组装单 set 未付款=round(未付款-?, 2), 封帐=-1 where 单号=?"),
                QStringLiteral("写加工组装未付款失败！")};
    // A repair counter never goes below zero: more than is due changes no row and fails.
    case RepairReturn:
        return {QStringLiteral("update 返修发货单 set 未修数量=未修数量-?1, 未取数量=未取数量+?1 "
                               "where 单号=?2 and 未修数量-?1 >= -%1").arg(bounds::ZeroQuantity),
                QStringLiteral("写返修发货未收货失败！")};
    case CustomerPickup:
        return {QStringLiteral("update 返修发货单 set 未取数量=未取数量-?1, 封帐=-1 "
                               "where 单号=?2 and 未取数量-?1 >= -%1").arg(bounds::ZeroQuantity),
                QStringLiteral("写客户取货详单失败！")};
    }
    return {};
}

} // namespace

bool PostAllocations(documents::SaveContext& save, const QString& number, const std::vector<AllocationRow>& rows,
                     AllocationKind kind)
{
    const KindStatement st = statementOf(kind);
    for (const AllocationRow& r : rows) {
        if (!r.ticked || r.document.isEmpty())
            continue;
        const bool isMoney = kind <= ProcessingPayment;
        const double settled = isMoney ? money::RoundCents(r.settled) : r.settled;
        const double due = isMoney ? money::RoundCents(r.due) : r.due;
        if (!std::isfinite(settled) || !std::isfinite(due))
            return save.Fail(Texts::WriteAllocation);
        if (!save.Execute(QStringLiteral("insert into 收付款明细表 (单号, 单据单号, 应收付金额, 实收付金额, 摘要) "
                                         "values (?, ?, ?, ?, ?)"),
                          {number, r.document, due, settled, r.remark}, Texts::WriteAllocation))
            return false;
        if (!save.ExecuteChanging(st.sql, {settled, r.document}, st.failure))
            return false;
    }
    return save.Ok();
}

bool ReopenSettled(documents::SaveContext& save, AllocationKind kind, const QStringList& documents)
{
    // The settled table and the table of the settling documents that mark it.
    QString settled;
    QString settling;
    switch (kind) {
    case PurchasePayment:
        settled = QStringLiteral("采购单");
        settling = QStringLiteral("付款单");
        break;
    case SalesCollection:
        settled = QStringLiteral("销售单");
        settling = QStringLiteral("收款单");
        break;
    case ProcessingPayment:
        settled = QStringLiteral("加工组装单");
        settling = QStringLiteral("加工付款单");
        break;
    case CustomerPickup:
        settled = QStringLiteral("返修发货单");
        settling = QStringLiteral("客户取货单");
        break;
    case RepairReturn: // leaves no mark
        return save.Ok();
    }
    const QString sql = QStringLiteral("update %1 set 封帐=0 where 单号=?1 and not exists (select 1 from 收付款明细表 a "
                                       "inner join %2 s on s.单号 = a.单号 where a.单据单号=?1)")
                            .arg(settled, settling);
    for (const QString& document : documents)
        if (!save.Execute(sql, {document}, statementOf(kind).failure))
            return false;
    return save.Ok();
}

QStringList SettledDocuments(data::Database& db, const QString& number)
{
    QStringList documents;
    db.ForEachRow(QStringLiteral("select 单据单号 from 收付款明细表 where 单号=? order by ID"), {number},
                  [&documents](const data::StatementRow& row) {
                      if (!documents.contains(row.Text(0)))
                          documents << row.Text(0);
                  });
    return documents;
}

std::vector<AllocationRow> LoadAllocationRows(data::Database& db, AllocationKind kind, const QString& number)
{
    QString sql;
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
        r.date = QDate::fromString(rs.Value(0).toString().left(10), Qt::ISODate);
        r.document = rs.Value(1).toString();
        r.due = rs.Value(2).toDouble();
        r.settled = rs.Value(3).toDouble();
        r.ticked = true;
        r.remark = rs.Value(4).toString();
        rows.push_back(r);
    }
    return rows;
}

} // namespace trade
