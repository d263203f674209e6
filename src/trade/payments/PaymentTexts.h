/*
 * Message constants and text builders for the settlement windows and for saving and deleting
 * payments. SettlementKind takes each kind's messages from here. The delete and advance-offset
 * paths choose between the payment text and the collection text by the kind's moneyIn.
 */
#pragma once

#include <QString>

// The texts of the payment, collection and processing payment windows, in
// one place so the windows and the tests use the same constants.
namespace trade::payments::Texts {

// Shown through kind.sumMismatch when the ticked total and the amount are not the same in cents.
// The processing payment uses the pay text too.
inline const QString PaySumMismatch = QStringLiteral("实付金额与合计值不相等！请重新调整");
inline const QString CollectSumMismatch = QStringLiteral("实收金额与合计值不相等！请重新调整");
inline const QString StoredOffsetPayment = QStringLiteral("预付冲应付不能修改");
inline const QString StoredOffsetCollection = QStringLiteral("预收冲应收不允许修改");
// Refusals from Deletable: an advance offset cannot be deleted, nor an advance that the prepaid
// balance no longer covers.
inline const QString OffsetPaymentNotDeleted = QStringLiteral("预付冲应付不能删除！");
inline const QString OffsetCollectionNotDeleted = QStringLiteral("预收冲应收不能删除！");
inline const QString AdvancePaymentUsed = QStringLiteral("该预付款已经冲抵应付款，不能删除！");
inline const QString AdvanceCollectionUsed = QStringLiteral("该预收款已经冲抵应收款，不能删除！");

inline const QString WritePayment = QStringLiteral("写付款单失败！");
inline const QString WriteCollection = QStringLiteral("写收款单失败！");
inline const QString WriteSupplierPayable = QStringLiteral("写供应商应付款失败！");
inline const QString WriteSupplierPrepaid = QStringLiteral("写供应商预付款失败！");
inline const QString RewriteSupplierPrepaid = QStringLiteral("改写供应商预付款失败！");
inline const QString WriteCustomerReceivable = QStringLiteral("写客户应收款失败！");
inline const QString WriteCustomerPrepaid = QStringLiteral("写客户预收款失败！");
inline const QString RewriteCustomerPrepaid = QStringLiteral("改写客户预收款失败！");
// These are the writeOpen texts of the purchase, collection and processing kinds, in that order.
inline const QString WriteOpenPurchase = QStringLiteral("写未付金额失败！");
inline const QString WriteOpenSale = QStringLiteral("写未收金额失败！");
inline const QString WriteOpenAssembly = QStringLiteral("写加工组装未付款失败！");
// Refused by SavePayment before any transaction when the amount is out of bounds or rounds to
// zero.
inline const QString AmountInvalid = QStringLiteral("金额无效！");
inline const QString AmountZero = QStringLiteral("金额不能为零！");
// Allocations the rules refuse whatever the window listed.
inline QString AllocationForeign(const QString& document)
{
    // CheckAllocations passes the row's document number. Foreign means the document is missing or
    // belongs to another partner; not open means the settled amount is negative, exceeds the open
    // amount, or nothing is open.
    return QStringLiteral("单据%1不属于所选的往来单位，不能结算！").arg(document);
}
inline QString AllocationNotOpen(const QString& document)
{
    return QStringLiteral("单据%1的未结金额不足，不能结算！").arg(document);
}

inline const QString UseAdvanceTitlePayment = QStringLiteral("使用预付款确认");
inline const QString UseAdvanceTitleCollection = QStringLiteral("使用预收款确认");
// The balance is inserted exactly as given, so the caller does the formatting.
inline QString UseAdvancePayment(const QString& balance)
{
    return QStringLiteral("该供应商有预付款%1元，是否使用该预付款冲应付款").arg(balance);
}
inline QString UseAdvanceCollection(const QString& balance)
{
    return QStringLiteral("该客户有预收款%1元，是否使用该预收款冲应收款").arg(balance);
}
inline QString AdvanceRemarkPayment(const QString& balance) { return QStringLiteral("预付款：%1元").arg(balance); }
inline QString AdvanceRemarkCollection(const QString& balance) { return QStringLiteral("预收款：%1元").arg(balance); }

} // namespace trade::payments::Texts
