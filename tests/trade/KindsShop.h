#pragma once

// A small shop and one way of saving each kind of stored document through
// its rules: the goods documents on account and paid at once, the warehouse
// movements, income, expenses and transfers, payments, collections and
// their advances, processing, assemblies and repairs. A saver stores a new
// document or saves a stored one again (`Resave`), as it was or changed in
// every figure it can move: partner, warehouse, account, quantities, prices
// and amounts.

#include "TradeFixture.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "finance/RegisterFinance.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/IncomeExpense.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"
#include "trade/RegisterTrade.h"
#include "trade/payments/Payments.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipment.h"

#include <functional>

namespace kinds {

using namespace fixture;

struct Shop {
    TestBooks b;
    qint64 a = 0;
    qint64 k = 0;
    int supplier = 0;
    int customer = 0;
    int otherSupplier = 0;
    int otherCustomer = 0;
    int second = 0;
    int logistics = 0;
    QString held; // what a settling document of a row settles or uses
    Shop()
    {
        trade::RegisterTradeOpeners();
        warehouse::RegisterWarehouseOpeners();
        finance::RegisterFinanceOpeners();
        a = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}, {"箱", 12, 55, 90}}, 0, 4.5, 2);
        k = AddGoods(b.db, "K01", "kg", {{"kg", 1, 3, 6}}, 0, 3, 1);
        supplier = AddSupplier(b.db, "甲");
        customer = AddCustomer(b.db, "乙");
        otherSupplier = AddSupplier(b.db, "丙");
        otherCustomer = AddCustomer(b.db, "丁");
        second = AddWarehouse(b.db, "二号仓");
        // Bought once before: a goods whose last purchase is taken back keeps
        // that purchase's price (权数 0 forgets the price before it).
        AddGoods(b.db, "P1", "个", {{"个", 1, 0, 50}}, 0, 20, 1);
        b.db.ExecuteSql(QStringLiteral("insert into 物流公司 (名称) values ('顺路物流')"));
        logistics = int(b.db.LastInsertId());
        b.db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, 1, 50), (?, 1, 7.25)"),
                        {a, k});
        b.db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=50 where 货品ID=?"), {a});
        b.db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=7.25 where 货品ID=?"), {k});
        b.db.ExecuteSql(QStringLiteral("update 现金银行 set 存款余额=1000 where 帐户ID in (1, 2)"));
    }
    shell::Session& s() { return *b.session; }
};

// A save of a stored document (`stored` not empty), as it was or changed.
struct Resave {
    QString stored;
    bool changed = false;
};

// The number a save stores under: the stored one, or the next of the day.
inline QString NumberFor(Shop& shop, const QString& prefix, const Resave& r)
{
    return r.stored.isEmpty() ? data::NewDocumentNumberFor(shop.b.db, prefix, shop.s().WorkDate) : r.stored;
}

// Lines 1 and 2 (or line 1 only) of a goods or movement document; changed:
// other quantities and prices.
inline trade::GoodsLines goodsLines(bool both, bool changed = false, bool priced = true)
{
    trade::GoodsLines l{Line(1, "A01", "箱", changed ? 3 : 2, priced ? (changed ? 56 : 55) : 0)};
    if (both)
        l.push_back(Line(2, "K01", "kg", changed ? 2.5 : 1.5, priced ? (changed ? 3.4 : 3.3) : 0));
    return l;
}

inline QString saveGoods(Shop& shop, const trade::DocumentKind& kind, int method, bool both, const Resave& r = {})
{
    trade::DocumentHeader h;
    h.number = NumberFor(shop, kind.prefix, r);
    h.date = shop.s().WorkDate;
    if (kind.inbound)
        h.partnerId = r.changed ? shop.otherSupplier : shop.supplier;
    else
        h.partnerId = r.changed ? shop.otherCustomer : shop.customer;
    h.warehouseId = r.changed ? shop.second : 1;
    h.salespersonId = 1;
    h.method = method;
    h.accountId = method ? (r.changed ? 2 : 1) : 0;
    return trade::SaveGoodsDocument(shop.s(), kind, h, goodsLines(both, r.changed), r.stored) ? h.number : QString();
}

inline QString saveMovement(Shop& shop, const warehouse::movements::MovementKind& kind, bool both, const Resave& r = {})
{
    warehouse::movements::MovementHeader h;
    h.number = NumberFor(shop, kind.info->prefix, r);
    h.date = shop.s().WorkDate;
    h.salespersonId = 1;
    h.warehouseId = r.changed ? shop.second : 1;
    h.outWarehouseId = r.changed ? shop.second : 1;
    h.inWarehouseId = r.changed ? 1 : shop.second;
    return warehouse::movements::SaveMovement(shop.s(), kind, h, goodsLines(both, r.changed, false), r.stored)
               ? h.number
               : QString();
}

inline QString saveMoney(Shop& shop, const finance::MoneyDocumentKind& kind, bool both, const Resave& r = {})
{
    finance::MoneyDocument d;
    d.number = NumberFor(shop, kind.kind.prefix, r);
    d.date = shop.s().WorkDate;
    d.handlerId = 1;
    d.accountId = r.changed ? 2 : 1;
    const int category = kind.moneyIn ? 1 : 2; // 业务收入 / 业务支出
    d.lines.push_back({1, category, {}, QStringLiteral("甲"), r.changed ? QStringLiteral("15.40") : QStringLiteral("12.30")});
    if (both)
        d.lines.push_back({2, category, {}, QStringLiteral("乙"), r.changed ? QStringLiteral("9.61") : QStringLiteral("7.70")});
    if (r.changed)
        d.totalText = both ? QStringLiteral("25.01") : QStringLiteral("15.40");
    else
        d.totalText = both ? QStringLiteral("20.00") : QStringLiteral("12.30");
    return finance::SaveMoneyDocument(shop.s(), kind, d, r.stored).value_or(QString());
}

inline QString saveTransfer(Shop& shop, bool, const Resave& r = {})
{
    finance::BankTransfer t;
    t.number = NumberFor(shop, data::Prefix::BankTransfer, r);
    t.date = shop.s().WorkDate;
    t.fromAccountId = r.changed ? 2 : 1;
    t.toAccountId = r.changed ? 1 : 2;
    t.handlerId = 1;
    t.amountText = r.changed ? QStringLiteral("99.99") : QStringLiteral("250.50");
    return finance::SaveBankTransfer(shop.s(), t, r.stored).value_or(QString());
}

// A payment of `amount` (settling the document `held` unless it is an advance).
inline QString savePayment(Shop& shop, const trade::payments::SettlementKind& kind, int type, double amount,
                           const Resave& r = {})
{
    namespace pay = trade::payments;
    pay::PaymentHeader h;
    h.number = NumberFor(shop, kind.prefix, r);
    h.date = shop.s().WorkDate;
    h.partnerId = kind.moneyIn ? shop.customer : shop.supplier;
    h.type = type;
    h.method = 1;
    h.accountId = r.changed ? 1 : 2;
    h.salespersonId = 1;
    h.amount = amount;
    std::vector<trade::AllocationRow> rows;
    // Due: what the document has open now (a re-save keeps what was due when first settled).
    const double due = shop.b.db.ScalarDouble(
        QStringLiteral("select %1 from %2 where 单号=?").arg(kind.documentOpen, kind.documentTable), {shop.held});
    if (type != pay::PayInAdvance)
        rows.push_back({shop.s().WorkDate, shop.held, due, amount, true, {}});
    return pay::SavePayment(shop.s(), kind, h, rows, r.stored) ? h.number : QString();
}

// An outsourced processing requisition for 甲 (of 二号仓 when changed).
inline QString saveProcessingRequisition(Shop& shop, bool both, const Resave& r = {})
{
    namespace proc = warehouse::processing;
    proc::RequisitionHeader h;
    h.number = NumberFor(shop, data::Prefix::ProcessingRequisition, r);
    h.date = shop.s().WorkDate;
    h.salespersonId = 1;
    h.warehouseId = r.changed ? shop.second : 1;
    h.method = proc::Outsourced;
    h.processorId = shop.supplier;
    return proc::SaveProcessingRequisition(shop.s(), h, goodsLines(both, r.changed, false), r.stored) ? h.number
                                                                                                        : QString();
}

// An assembly of 3 P1 into 二号仓 that processes 10 of the requisition `held`
// (or all of it) at a fee of 1.25 each.
inline QString saveAssembly(Shop& shop, bool all, const Resave& r = {})
{
    namespace proc = warehouse::processing;
    proc::AssemblyHeader h;
    h.number = NumberFor(shop, data::Prefix::Assembly, r);
    h.date = shop.s().WorkDate;
    h.method = proc::Outsourced;
    h.warehouseId = shop.second;
    h.processorId = shop.supplier;
    h.salespersonId = 1;
    proc::ConsumptionRow row;
    row.requisition = shop.held;
    row.issued = shop.b.db.ScalarDouble(QStringLiteral("select 领料量 from 加工领料单 where 单号=?"), {shop.held});
    row.unprocessed = shop.b.db.ScalarDouble(QStringLiteral("select 未加工量 from 加工领料单 where 单号=?"), {shop.held});
    row.processed = all ? row.unprocessed : (r.changed ? 8 : 10);
    row.unitFee = 1.25;
    row.fee = money::LineAmount(row.processed, row.unitFee);
    row.ticked = true;
    const trade::GoodsLines outputs{Line(1, "P1", "个", 3, 21.7)};
    return proc::SaveAssembly(shop.s(), h, {row}, outputs, r.stored) ? h.number : QString();
}

inline QString saveShipment(Shop& shop, bool both, const Resave& r = {})
{
    namespace rep = warehouse::repairs;
    rep::ShipmentHeader h;
    h.number = NumberFor(shop, data::Prefix::RepairShipment, r);
    h.date = shop.s().WorkDate;
    h.customerId = r.changed ? shop.otherCustomer : shop.customer;
    h.supplierId = r.changed ? shop.otherSupplier : shop.supplier;
    h.logisticsId = shop.logistics;
    h.salespersonId = 1;
    h.waybill = QStringLiteral("SF1001");
    trade::GoodsLines lines{Line(1, "A01", "个", r.changed ? 3 : 2, 0)};
    if (both)
        lines.push_back(Line(2, "K01", "kg", r.changed ? 2.5 : 1.5, 0));
    return rep::SaveRepairShipment(shop.s(), h, lines, r.stored) ? h.number : QString();
}

// A return or pickup settling `quantity` of the shipment `held`.
inline QString saveRepairSettlement(Shop& shop, const warehouse::repairs::SettlementKind& kind, double quantity,
                                    const Resave& r = {})
{
    namespace rep = warehouse::repairs;
    rep::SettlementHeader h;
    h.number = NumberFor(shop, kind.prefix, r);
    h.date = shop.s().WorkDate;
    h.partnerId = kind.allocation == trade::RepairReturn ? shop.supplier : shop.customer;
    h.salespersonId = 1;
    h.due = quantity;
    h.received = quantity;
    const std::vector<trade::AllocationRow> rows{{shop.s().WorkDate, shop.held, quantity, quantity, true, {}}};
    return rep::SaveRepairSettlement(shop.s(), kind, h, rows, r.stored) ? h.number : QString();
}

using Setup = std::function<void(Shop&)>; // what a kind needs stored before it saves
inline void noSetup(Shop&) {}

} // namespace kinds
