/*
 * Stores, reads and deletes rows of 客户资料 by 客户ID on top of the shared SaveByKey, ReferencedBy and
 * DeleteByKey helpers, and reports each failure or refusal through ui::Messages.
 */
#include "masterdata/partners/Customers.h"

#include "data/Bounds.h"
#include "data/RecordSet.h"
#include "masterdata/KeyedRecords.h"
#include "masterdata/partners/PartnerTexts.h"
#include "ui/Messages.h"


namespace masterdata {

namespace T = PartnerTexts;

int SaveCustomer(data::Database& db, ui::Messages& messages, int key, const CustomerInput& in)
{
    // Column names and values are paired by position, so both lists must keep the same order.
    const int saved = SaveByKey(db, QStringLiteral("客户资料"), QStringLiteral("客户ID"), key,
                                {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("电话"),
                                 QStringLiteral("手机"), QStringLiteral("地区ID"), QStringLiteral("QQ号"),
                                 QStringLiteral("地址"), QStringLiteral("备注")},
                                {in.编码, in.名称, in.电话, in.手机, in.地区ID, in.QQ号, in.地址, in.备注});
    if (saved == 0)
        messages.Show(T::CustomerSaveFailed);
    return saved;
}

bool LoadCustomer(data::Database& db, int key, CustomerInput& in)
{
    data::RecordSet rs(db);
    // A failed query and a missing key both give false and leave `in` untouched.
    if (!rs.OpenRecordSet(QStringLiteral("select * from 客户资料 where 客户ID=?"), data::RecordSet::Sql, {key})
        || rs.RecordCount() < 1)
        return false;
    in.名称 = rs.GetText("名称");
    in.编码 = rs.GetText("编码");
    in.电话 = rs.GetText("电话");
    in.手机 = rs.GetText("手机");
    in.地区ID = rs.GetInt("地区ID");
    in.QQ号 = rs.GetText("QQ号");
    in.地址 = rs.GetText("地址");
    in.备注 = rs.GetText("备注");
    return true;
}

bool DeleteCustomer(data::Database& db, ui::Messages& messages, int key)
{
    // Documents are checked first, so a customer that is both referenced and owing is told only
    // CustomerUsed.
    if (ReferencedBy(db,
                     {{QStringLiteral("销售单"), QStringLiteral("客户ID")},
                      {QStringLiteral("收款单"), QStringLiteral("客户ID")},
                      {QStringLiteral("返修发货单"), QStringLiteral("客户ID")},
                      {QStringLiteral("客户取货单"), QStringLiteral("客户ID")}},
                     key)) {
        messages.Show(T::CustomerUsed);
        return false;
    }
    // ?2 serves both tests. The row is found when either balance reaches bounds::HalfCent in size,
    // of either sign; smaller balances count as settled. No row gives an invalid QVariant.
    const QVariant owes =
        db.Scalar(QStringLiteral("select 1 from 客户资料 where 客户ID=?1 and (abs(应收款)>=?2 or abs(预收款)>=?2)"),
                  {key, bounds::HalfCent});
    if (owes.isValid()) {
        messages.Show(T::CustomerOwes);
        return false;
    }
    return DeleteByKey(db, messages, QStringLiteral("客户资料"), QStringLiteral("客户ID"), key, T::DeleteFailed);
}

} // namespace masterdata
