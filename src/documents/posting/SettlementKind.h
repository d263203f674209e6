#pragma once

#include "documents/posting/Allocations.h"

#include <QString>

namespace posting {

// What tells one settling document from another: a purchase payment, a
// sales collection and a processing payment settle open money; a repair
// return and a customer pickup settle open quantities of repair shipments.
// Each kind is one constant of this type, defined beside its window; the
// posting of every one of them goes through the allocations of this folder.
struct SettlementKind {
    // Every settling document.
    QString prefix;           // FK / SK / JF / FH / GQ
    QString table;            // 付款单 / 收款单 / 加工付款单 / 返修回货单 / 客户取货单
    QString partnerColumn;    // 供应商ID / 客户ID / 加工商ID (in `table`; a repair shipment's too)
    QString partnerTable;     // 供应商资料 / 客户资料
    AllocationKind allocation = PurchasePayment;
    QString writeHeader;      // failure of writing the header

    // Money: payments, collections, processing payments.
    QString typeColumn;       // 付款类型 / 收款类型
    QString methodColumn;     // 付款方式 / 收付款方式
    QString partnerKey;       // 供应商ID / 客户ID (in `partnerTable`)
    QString balanceColumn;    // 应付款 / 应收款
    QString prepaidColumn;    // 预付款 / 预收款; empty: no advances
    QString documentTable;    // 采购单 / 销售单 / 加工组装单
    QString documentPartner;  // 供应商ID / 客户ID / 加工商ID
    QString documentOpen;     // 未付款 / 未收款 / 未付款
    bool moneyIn = false;           // a collection raises the account
    bool storesAmount = true;       // 加工付款单 keeps no 金额: its allocations are its amount
    bool storesClosedFlag = false;  // 收款单.封帐 is written yes
    QString sumMismatch;
    QString storedOffsetRefused;
    QString writeBalance;
    QString writePrepaid;
    QString rewritePrepaid;
    QString writeOpen;        // giving an allocation back to its document

    // Quantities: repair returns (未修数量 moves to 未取数量) and customer
    // pickups (未取数量 falls).
    QString dueColumn;        // 应收数量 / 应取数量
    QString receivedColumn;   // 实收数量 / 实取数量
    QString openColumn;       // the shipment counter it lowers: 未修数量 / 未取数量
    QString choosePartner;    // "请选择供应商！" / "请选择客户！"
    QString dueCaption;       // 应收数量 / 应取数量
    QString receivedCaption;  // 实收数量 / 实取数量
    QString writeCounters;    // failure of taking an old settlement back
};

} // namespace posting
