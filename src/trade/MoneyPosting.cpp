#include "trade/MoneyPosting.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "shell/Session.h"
#include "trade/Money.h"
#include "trade/TradeTexts.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace trade {

bool PostCashAccount(data::Database& db, int accountId, double amount, bool add)
{
    const QString sql = add ? QStringLiteral("update 现金银行 set 存款余额=存款余额+? where 帐户ID=?")
                            : QStringLiteral("update 现金银行 set 存款余额=存款余额-? where 帐户ID=?");
    const qint64 parent = db.ScalarInt(QStringLiteral("select 从属于 from 现金银行 where 帐户ID=?"), {accountId});
    if (!db.ExecuteChanging(sql, {amount, accountId}))
        return false;
    // A parent's balance includes its sub-accounts' movements; there is one level only.
    if (parent != 0 && !db.ExecuteChanging(sql, {amount, parent}))
        return false;
    return true;
}

QString DefaultAccountName(data::Database& db, const QString& method)
{
    return db.ScalarText(QStringLiteral("select 现金银行.帐户名称 from 收付款方式 inner join 现金银行 "
                                        "on 收付款方式.帐户ID = 现金银行.帐户ID where 收付款方式.收付款方式=? "
                                        "order by 收付款方式.ID"),
                         {method});
}

QString ComboTextById(const QComboBox* combo, int id)
{
    const int index = ui::FindComboItemKey(id, combo);
    return index < 0 ? QString() : combo->itemText(index);
}

double SumGridColumn(const QTableWidget* grid, int column, QLineEdit* box, int firstRow)
{
    double sum = 0;
    for (int r = firstRow; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, column))
            sum += item->text().trimmed().toDouble();
    sum = RoundCents(sum);
    if (box)
        box->setText(QString::number(sum, 'f', 2));
    return sum;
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
        return {QStringLiteral("update 采购单 set 未付款=未付款-?, 封帐=-1 where 单号=?"), QStringLiteral("写未付金额失败！")};
    case SalesCollection:
        return {QStringLiteral("update 销售单 set 未收款=未收款-?, 封帐=-1 where 单号=?"), QStringLiteral("写未收金额失败！")};
    case ProcessingPayment:
        return {QStringLiteral("update 加工组装单 set 未付款=未付款-?, 封帐=-1 where 单号=?"),
                QStringLiteral("写加工组装未付款失败！")};
    case RepairReturn:
        return {QStringLiteral("update 返修发货单 set 未修数量=未修数量-?1, 未取数量=未取数量+?1 where 单号=?2"),
                QStringLiteral("写返修发货未收货失败！")};
    case CustomerPickup:
        return {QStringLiteral("update 返修发货单 set 未取数量=未取数量-?, 封帐=-1 where 单号=?"),
                QStringLiteral("写客户取货详单失败！")};
    }
    return {};
}

} // namespace

bool PostAllocations(shell::Session& session, const QString& number, const std::vector<AllocationRow>& rows,
                     AllocationKind kind)
{
    data::Database& db = session.Db();
    const KindStatement st = statementOf(kind);
    for (const AllocationRow& r : rows) {
        if (!r.ticked || r.document.isEmpty())
            continue;
        const bool money = kind <= ProcessingPayment;
        const double settled = money ? RoundCents(r.settled) : r.settled;
        const double due = money ? RoundCents(r.due) : r.due;
        if (!db.ExecuteSql(QStringLiteral("insert into 收付款明细表 (单号, 单据单号, 应收付金额, 实收付金额, 摘要) "
                                          "values (?, ?, ?, ?, ?)"),
                           {number, r.document, due, settled, r.remark})) {
            session.OperationOk = false;
            session.Messages().Show(Texts::WriteAllocation);
            return false;
        }
        if (!db.ExecuteChanging(st.sql, {settled, r.document})) {
            session.OperationOk = false;
            session.Messages().Show(st.failure);
            return false;
        }
    }
    return true;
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
    default:
        return {};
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
