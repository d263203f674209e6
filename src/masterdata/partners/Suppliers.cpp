/*
 * Database side of suppliers. SaveSupplier writes a SupplierInput by key, and LoadSupplier reads
 * one row back into it. DeleteSupplier refuses while any document table names the supplier or a
 * balance remains.
 */
#include "masterdata/partners/Suppliers.h"

#include "data/Bounds.h"
#include "data/RecordSet.h"
#include "masterdata/KeyedRecords.h"
#include "masterdata/partners/PartnerTexts.h"
#include "ui/Messages.h"

namespace masterdata {

namespace T = PartnerTexts;

int SaveSupplier(data::Database& db, ui::Messages& messages, int key, const SupplierInput& in)
{
    // Column names and values are matched by position, so both lists must keep the same order.
    const int saved = SaveByKey(db, QStringLiteral("供应商资料"), QStringLiteral("供应商ID"), key,
                                {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("地区ID"),
                                 QStringLiteral("电话"), QStringLiteral("传真"), QStringLiteral("QQ号"),
                                 QStringLiteral("银行帐号"), QStringLiteral("备注"), QStringLiteral("地址")},
                                {in.编码, in.名称, in.地区ID, in.电话, in.传真, in.QQ号, in.银行帐号, in.备注, in.地址});
    if (saved == 0)
        messages.Show(T::SupplierSaveFailed);
    return saved;
}

bool LoadSupplier(data::Database& db, int key, SupplierInput& in)
{
    data::RecordSet rs(db);
    // A failed query and a missing row both return false and leave in as it was.
    if (!rs.OpenRecordSet(QStringLiteral("select * from 供应商资料 where 供应商ID=?"), data::RecordSet::Sql, {key})
        || rs.RecordCount() < 1)
        return false;
    in.名称 = rs.GetText("名称");
    in.编码 = rs.GetText("编码");
    in.电话 = rs.GetText("电话");
    in.QQ号 = rs.GetText("QQ号");
    in.银行帐号 = rs.GetText("银行帐号");
    in.地区ID = rs.GetInt("地区ID");
    in.传真 = rs.GetText("传真");
    in.地址 = rs.GetText("地址");
    in.备注 = rs.GetText("备注");
    return true;
}

bool DeleteSupplier(data::Database& db, ui::Messages& messages, int key)
{
    // Each pair is a document table and the column holding the supplier's key. Processing
    // documents keep the key in 加工商ID; the others keep it in 供应商ID.
    if (ReferencedBy(db,
                     {{QStringLiteral("采购单"), QStringLiteral("供应商ID")},
                      {QStringLiteral("付款单"), QStringLiteral("供应商ID")},
                      {QStringLiteral("加工付款单"), QStringLiteral("加工商ID")},
                      {QStringLiteral("加工领料单"), QStringLiteral("加工商ID")},
                      {QStringLiteral("加工组装单"), QStringLiteral("加工商ID")},
                      {QStringLiteral("返修发货单"), QStringLiteral("供应商ID")},
                      {QStringLiteral("返修回货单"), QStringLiteral("供应商ID")}},
                     key)) {
        messages.Show(T::SupplierUsed);
        return false;
    }
    // ?2 is bound once and used for both balances, so a balance whose magnitude is below
    // bounds::HalfCent counts as settled. Any matching row means money is still owed in either
    // direction.
    const QVariant owed = db.Scalar(
        QStringLiteral("select 1 from 供应商资料 where 供应商ID=?1 and (abs(应付款)>=?2 or abs(预付款)>=?2)"),
        {key, bounds::HalfCent});
    if (owed.isValid()) {
        messages.Show(T::SupplierOwed);
        return false;
    }
    return DeleteByKey(db, messages, QStringLiteral("供应商资料"), QStringLiteral("供应商ID"), key, T::DeleteFailed);
}

} // namespace masterdata
