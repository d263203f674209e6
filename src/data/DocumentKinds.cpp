/*
 * Builds the table of document kinds once and answers lookups by prefix, by header table or by
 * document number with linear scans over it. The lookups return pointers into the one static
 * vector, so they stay valid for the whole run and keep the order of the list. Kind is the
 * asserting form, for callers that name a prefix they know is listed.
 */
#include "data/DocumentKinds.h"

namespace data {

const std::vector<DocumentKindInfo>& DocumentKinds()
{
    // Several kinds share these line tables, so each name is spelled once and reused in the
    // entries below.
    static const QString goodsLines = QStringLiteral("业务单货品表");
    static const QString allocations = QStringLiteral("收付款明细表");
    static const QString movements = QStringLiteral("出入库明细");
    static const QString moneyLines = QStringLiteral("收支明细表");
    // Each entry gives prefix, header table, line table, caption, menu command and permission, in
    // that order. A function-local static is built on the first call only. The bank transfer kind
    // has an empty line table because it has no lines.
    static const std::vector<DocumentKindInfo> kinds = {
        {Prefix::Receipt, QStringLiteral("采购单"), goodsLines, QStringLiteral("采购入库"), QStringLiteral("采购入库"), 3},
        {Prefix::Delivery, QStringLiteral("销售单"), goodsLines, QStringLiteral("销售出库"), QStringLiteral("销售出库"), 4},
        {Prefix::Payment, QStringLiteral("付款单"), allocations, QStringLiteral("采购付款"), QStringLiteral("采购付款"), 3},
        {Prefix::Collection, QStringLiteral("收款单"), allocations, QStringLiteral("销售收款"), QStringLiteral("销售收款"), 4},
        {Prefix::ProcessingPayment, QStringLiteral("加工付款单"), allocations, QStringLiteral("采购付款"),
         QStringLiteral("加工付款"), 5},
        {Prefix::Requisition, QStringLiteral("领料单"), movements, QStringLiteral("仓库领料"), QStringLiteral("领料"), 5},
        {Prefix::Return, QStringLiteral("退料单"), movements, QStringLiteral("仓库退料"), QStringLiteral("退料"), 5},
        {Prefix::Transfer, QStringLiteral("调拨单"), movements, QStringLiteral("仓库调拨"), QStringLiteral("仓库调拨"), 5},
        {Prefix::ProcessingRequisition, QStringLiteral("加工领料单"), movements, QStringLiteral("加工领料"),
         QStringLiteral("加工领料"), 5},
        {Prefix::Assembly, QStringLiteral("加工组装单"), QStringLiteral("加工料单表"), QStringLiteral("加工组装"),
         QStringLiteral("加工组装"), 5},
        {Prefix::RepairShipment, QStringLiteral("返修发货单"), movements, QStringLiteral("返修发货"),
         QStringLiteral("返修发货"), 3},
        {Prefix::RepairReturn, QStringLiteral("返修回货单"), allocations, QStringLiteral("返修回货"),
         QStringLiteral("返修回货"), 3},
        {Prefix::CustomerPickup, QStringLiteral("客户取货单"), allocations, QStringLiteral("客户取货"),
         QStringLiteral("客户取货"), 3},
        {Prefix::Income, QStringLiteral("收入表"), moneyLines, QStringLiteral("其它收入"), QStringLiteral("其它收入"), 6},
        {Prefix::Expense, QStringLiteral("支出表"), moneyLines, QStringLiteral("其它支出"), QStringLiteral("费用开支"), 6},
        {Prefix::BankTransfer, QStringLiteral("银行存取款"), QString(), QStringLiteral("银行存取款"),
         QStringLiteral("银行存取款"), 6},
    };
    return kinds;
}

const DocumentKindInfo* KindOfPrefix(const QString& prefix)
{
    // The first match wins; every prefix in the table is distinct, so at most one can match.
    for (const DocumentKindInfo& k : DocumentKinds())
        if (k.prefix == prefix)
            return &k;
    return nullptr;
}

const DocumentKindInfo* KindOfTable(const QString& headerTable)
{
    for (const DocumentKindInfo& k : DocumentKinds())
        if (k.headerTable == headerTable)
            return &k;
    return nullptr;
}

const DocumentKindInfo* KindOfNumber(const QString& number)
{
    // The number must be longer than its prefix: "JH0001" looks up "JH", while a bare "JH" gives
    // nullptr.
    return number.size() > 2 ? KindOfPrefix(number.left(2)) : nullptr;
}

const DocumentKindInfo& Kind(const QString& prefix)
{
    const DocumentKindInfo* k = KindOfPrefix(prefix);
    // The assertion stops only debug builds, so callers must pass one of the Prefix constants.
    Q_ASSERT(k);
    return *k;
}

} // namespace data
