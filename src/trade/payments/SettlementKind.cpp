/*
 * Defines the three SettlementKind descriptions that the payment code uses to build its SQL,
 * choose balances and cash direction, and pick its messages, so one code path serves purchase
 * payments, sales collections and processing payments. Each is a function-local static built once
 * on first call with designated initializers. The header table comes from data::Kind of the prefix
 * rather than a literal name. Designated initializers must follow the field declaration order, so
 * a field moved in SettlementKind has to move here too; fields left out stay default, which is
 * empty for QStrings.
 */
#include "trade/payments/SettlementKind.h"

#include "data/DocumentKinds.h"

#include "trade/payments/PaymentTexts.h"

namespace trade::payments {

const SettlementKind& PurchasePaymentKind()
{
    // A supplier-side kind: money goes out, the header stores 金额 but not 封帐, and the partner
    // column has the same name, 供应商ID, in the header, the supplier table and 采购单.
    static const SettlementKind k{.prefix = data::Prefix::Payment,
                                  .table = data::Kind(data::Prefix::Payment).headerTable,
                                  .partnerColumn = QStringLiteral("供应商ID"),
                                  .partnerTable = QStringLiteral("供应商资料"),
                                  .allocation = PurchasePayment,
                                  .writeHeader = Texts::WritePayment,
                                  .typeColumn = QStringLiteral("付款类型"),
                                  .methodColumn = QStringLiteral("付款方式"),
                                  .partnerKey = QStringLiteral("供应商ID"),
                                  .balanceColumn = QStringLiteral("应付款"),
                                  .prepaidColumn = QStringLiteral("预付款"),
                                  .documentTable = QStringLiteral("采购单"),
                                  .documentPartner = QStringLiteral("供应商ID"),
                                  .documentOpen = QStringLiteral("未付款"),
                                  .moneyIn = false,
                                  .storesAmount = true,
                                  .storesClosedFlag = false,
                                  .sumMismatch = Texts::PaySumMismatch,
                                  .storedOffsetRefused = Texts::StoredOffsetPayment,
                                  .writeBalance = Texts::WriteSupplierPayable,
                                  .writePrepaid = Texts::WriteSupplierPrepaid,
                                  .rewritePrepaid = Texts::RewriteSupplierPrepaid,
                                  .writeOpen = Texts::WriteOpenPurchase};
    return k;
}

const SettlementKind& SalesCollectionKind()
{
    // moneyIn true makes the cash amount positive and selects the receivable and advance balances.
    // storesClosedFlag makes every collection be written with 封帐 true. The method column here is
    // 收付款方式, not 付款方式.
    static const SettlementKind k{.prefix = data::Prefix::Collection,
                                  .table = data::Kind(data::Prefix::Collection).headerTable,
                                  .partnerColumn = QStringLiteral("客户ID"),
                                  .partnerTable = QStringLiteral("客户资料"),
                                  .allocation = SalesCollection,
                                  .writeHeader = Texts::WriteCollection,
                                  .typeColumn = QStringLiteral("收款类型"),
                                  .methodColumn = QStringLiteral("收付款方式"),
                                  .partnerKey = QStringLiteral("客户ID"),
                                  .balanceColumn = QStringLiteral("应收款"),
                                  .prepaidColumn = QStringLiteral("预收款"),
                                  .documentTable = QStringLiteral("销售单"),
                                  .documentPartner = QStringLiteral("客户ID"),
                                  .documentOpen = QStringLiteral("未收款"),
                                  .moneyIn = true,
                                  .storesAmount = true,
                                  .storesClosedFlag = true,
                                  .sumMismatch = Texts::CollectSumMismatch,
                                  .storedOffsetRefused = Texts::StoredOffsetCollection,
                                  .writeBalance = Texts::WriteCustomerReceivable,
                                  .writePrepaid = Texts::WriteCustomerPrepaid,
                                  .rewritePrepaid = Texts::RewriteCustomerPrepaid,
                                  .writeOpen = Texts::WriteOpenSale};
    return k;
}

// The header and 加工组装单 name the partner 加工商ID, but the existence check and the partner name look
// the id up as 供应商ID in 供应商资料. There is no prepaidColumn, so PrepaidBalance answers 0 and
// SavePayment forces the open-document type. The refusal and prepaid messages are therefore left
// empty, since processing payments are never saved as advances or offsets. storesAmount is false,
// so the amount is the allocation sum whenever it is loaded or given back.
const SettlementKind& ProcessingPaymentKind()
{
    // A processor is a supplier: the fee is part of his 应付款. The sum check
    // uses the purchase payment's message.
    static const SettlementKind k{.prefix = data::Prefix::ProcessingPayment,
                                  .table = data::Kind(data::Prefix::ProcessingPayment).headerTable,
                                  .partnerColumn = QStringLiteral("加工商ID"),
                                  .partnerTable = QStringLiteral("供应商资料"),
                                  .allocation = ProcessingPayment,
                                  .writeHeader = Texts::WritePayment,
                                  .typeColumn = QStringLiteral("付款类型"),
                                  .methodColumn = QStringLiteral("付款方式"),
                                  .partnerKey = QStringLiteral("供应商ID"),
                                  .balanceColumn = QStringLiteral("应付款"),
                                  .documentTable = QStringLiteral("加工组装单"),
                                  .documentPartner = QStringLiteral("加工商ID"),
                                  .documentOpen = QStringLiteral("未付款"),
                                  .moneyIn = false,
                                  .storesAmount = false,
                                  .storesClosedFlag = false,
                                  .sumMismatch = Texts::PaySumMismatch,
                                  .writeBalance = Texts::WriteSupplierPayable,
                                  .writeOpen = Texts::WriteOpenAssembly};
    return k;
}

} // namespace trade::payments
