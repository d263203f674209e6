#include "trade/payments/SettlementKind.h"

#include "data/DocumentKinds.h"

#include "trade/payments/PaymentTexts.h"

namespace trade::payments {

const SettlementKind& PurchasePaymentKind()
{
    static const SettlementKind k{data::Kind(data::Prefix::Payment).headerTable, data::Prefix::Payment, QStringLiteral("供应商ID"),
                                  QStringLiteral("付款类型"), QStringLiteral("付款方式"), QStringLiteral("供应商资料"),
                                  QStringLiteral("供应商ID"), QStringLiteral("应付款"), QStringLiteral("预付款"),
                                  QStringLiteral("采购单"), QStringLiteral("供应商ID"), QStringLiteral("未付款"),
                                  PurchasePayment, false, true, false, Texts::PaySumMismatch,
                                  Texts::StoredOffsetPayment, Texts::WritePayment, Texts::WriteSupplierPayable,
                                  Texts::WriteSupplierPrepaid, Texts::RewriteSupplierPrepaid, Texts::WriteOpenPurchase};
    return k;
}

const SettlementKind& SalesCollectionKind()
{
    static const SettlementKind k{data::Kind(data::Prefix::Collection).headerTable, data::Prefix::Collection, QStringLiteral("客户ID"),
                                  QStringLiteral("收款类型"), QStringLiteral("收付款方式"), QStringLiteral("客户资料"),
                                  QStringLiteral("客户ID"), QStringLiteral("应收款"), QStringLiteral("预收款"),
                                  QStringLiteral("销售单"), QStringLiteral("客户ID"), QStringLiteral("未收款"),
                                  SalesCollection, true, true, true, Texts::CollectSumMismatch,
                                  Texts::StoredOffsetCollection, Texts::WriteCollection,
                                  Texts::WriteCustomerReceivable, Texts::WriteCustomerPrepaid,
                                  Texts::RewriteCustomerPrepaid, Texts::WriteOpenSale};
    return k;
}

const SettlementKind& ProcessingPaymentKind()
{
    // A processor is a supplier: the fee is part of his 应付款. The sum check
    // uses the purchase payment's message.
    static const SettlementKind k{data::Kind(data::Prefix::ProcessingPayment).headerTable, data::Prefix::ProcessingPayment, QStringLiteral("加工商ID"),
                                  QStringLiteral("付款类型"), QStringLiteral("付款方式"), QStringLiteral("供应商资料"),
                                  QStringLiteral("供应商ID"), QStringLiteral("应付款"), QString(),
                                  QStringLiteral("加工组装单"), QStringLiteral("加工商ID"), QStringLiteral("未付款"),
                                  ProcessingPayment, false, false, false, Texts::PaySumMismatch, QString(),
                                  Texts::WritePayment, Texts::WriteSupplierPayable, QString(), QString(),
                                  Texts::WriteOpenAssembly};
    return k;
}

} // namespace trade::payments
