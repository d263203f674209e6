#pragma once

#include "trade/MoneyPosting.h"

#include <QString>

namespace trade::payments {

// 付款类型 / 收款类型
enum SettlementType { PayOpenDocuments = 0, PayInAdvance = 1, UseAdvance = 2 };

// What tells a purchase payment, a sales collection and a processing payment
// apart: their tables, columns, the direction of the money and the texts of
// their failures.
struct SettlementKind {
    QString table;            // 付款单 / 收款单 / 加工付款单
    QString prefix;           // FK / SK / JF
    QString partnerColumn;    // 供应商ID / 客户ID / 加工商ID (in `table`)
    QString typeColumn;       // 付款类型 / 收款类型
    QString methodColumn;     // 付款方式 / 收付款方式
    QString partnerTable;     // 供应商资料 / 客户资料
    QString partnerKey;       // 供应商ID / 客户ID
    QString balanceColumn;    // 应付款 / 应收款
    QString prepaidColumn;    // 预付款 / 预收款; empty: no advances
    QString documentTable;    // 采购单 / 销售单 / 加工组装单
    QString documentPartner;  // 供应商ID / 客户ID / 加工商ID
    QString documentOpen;     // 未付款 / 未收款 / 未付款
    AllocationKind allocation;
    bool moneyIn;             // a collection raises the account
    bool storesAmount;        // 加工付款单 keeps no 金额: its allocations are its amount
    bool storesClosedFlag;    // 收款单.封帐 is written yes
    QString sumMismatch;
    QString storedOffsetRefused;
    QString writeHeader;
    QString writeBalance;
    QString writePrepaid;
    QString rewritePrepaid;
    QString writeOpen;        // giving an allocation back to its document
};

const SettlementKind& PurchasePaymentKind();
const SettlementKind& SalesCollectionKind();
const SettlementKind& ProcessingPaymentKind();

} // namespace trade::payments
