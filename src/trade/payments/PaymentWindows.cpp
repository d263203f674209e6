/*
 * Defines the screen layouts of the three settlement windows. Each layout holds the title and
 * command, the object names and captions of the partner, type, method, account and amount controls
 * and the auto-settle button, the type options offered, the allocation grid's column headers, and
 * three trailing values. Each is a function-local static built on first call, so every window of
 * one kind shares a single layout, and the returned reference stays valid for the life of the
 * program.
 */
#include "trade/payments/PaymentWindows.h"

namespace trade::payments {

const SettlementLayout& PurchasePaymentLayout()
{
    static const SettlementLayout l{
        QStringLiteral("采购付款"), QStringLiteral("采购付款"),
        QStringLiteral("组合框_供应商"), QStringLiteral("供 应 商："),
        QStringLiteral("组合框_付款类型"), QStringLiteral("付款类型："),
        {QStringLiteral("应付款"), QStringLiteral("预付款"), QStringLiteral("预付冲应付")},
        QStringLiteral("组合框_付款方式"), QStringLiteral("付款方式："),
        QStringLiteral("组合框_付款帐户"), QStringLiteral("付款帐户："),
        QStringLiteral("编辑框_实付金额"), QStringLiteral("实付金额："),
        QStringLiteral("编辑框_应付金额"), QStringLiteral("应付金额："),
        QStringLiteral("按钮_自动付款"), QStringLiteral("自动付款"),
        {QStringLiteral("采购日期"), QStringLiteral("采购单单号"), QStringLiteral("应付金额"), QStringLiteral("实付金额"),
         QStringLiteral("支付"), QStringLiteral("摘要")},
        1, true, false};
    return l;
}

const SettlementLayout& SalesCollectionLayout()
{
    // Differs from the purchase layout in its customer and collection captions, and in the first
    // and last trailing values.
    static const SettlementLayout l{
        QStringLiteral("销售收款"), QStringLiteral("销售收款"),
        QStringLiteral("组合框_客户"), QStringLiteral("客    户："),
        QStringLiteral("组合框_收款类型"), QStringLiteral("收款类型："),
        {QStringLiteral("应收款"), QStringLiteral("预收款"), QStringLiteral("预收冲应收款")},
        QStringLiteral("组合框_收款方式"), QStringLiteral("收款方式："),
        QStringLiteral("组合框_收款帐户"), QStringLiteral("收款帐户："),
        QStringLiteral("编辑框_实收金额"), QStringLiteral("实收金额："),
        QStringLiteral("编辑框_应收金额"), QStringLiteral("应收金额："),
        QStringLiteral("按钮_自动收款"), QStringLiteral("自动收款"),
        {QStringLiteral("销售日期"), QStringLiteral("销售单单号"), QStringLiteral("应收金额"), QStringLiteral("实收金额"),
         QStringLiteral("收取"), QStringLiteral("摘要")},
        0, true, true};
    return l;
}

const SettlementLayout& ProcessingPaymentLayout()
{
    // Offers a single type option: the processing kind has no prepaid column, so SavePayment saves
    // every processing payment as a payment of open documents anyway. Its second trailing value is
    // false where the other two layouts have true.
    static const SettlementLayout l{
        QStringLiteral("加工付款"), QStringLiteral("加工付款"),
        QStringLiteral("组合框_供应商"), QStringLiteral("加 工 商："),
        QStringLiteral("组合框_付款类型"), QStringLiteral("付款类型："),
        {QStringLiteral("应付款")},
        QStringLiteral("组合框_付款方式"), QStringLiteral("付款方式："),
        QStringLiteral("组合框_付款帐户"), QStringLiteral("付款帐户："),
        QStringLiteral("编辑框_实付金额"), QStringLiteral("实付金额："),
        QStringLiteral("编辑框_应付金额"), QStringLiteral("应付金额："),
        QStringLiteral("按钮_自动付款"), QStringLiteral("自动付款"),
        {QStringLiteral("加工日期"), QStringLiteral("加工单单号"), QStringLiteral("应付金额"), QStringLiteral("实付金额"),
         QStringLiteral("支付"), QStringLiteral("摘要")},
        1, false, false};
    return l;
}

} // namespace trade::payments
