#pragma once

// A small shop and a deterministic stream of saves through the real rules:
// receipts and deliveries on account or paid at once, re-saves of stored
// documents, payments and collections of open documents, advances and their
// use, other income and expenses, transfers between the shop's accounts and
// their re-saves, warehouse requisitions, returns and transfers of whole and
// fractional quantities and their re-saves, processing requisitions,
// assemblies and processing payments, repair shipments, returns and pickups
// and their re-saves. Shared by the consistency and crash-safety tests.

#include "data/Money.h"
#include "TradeFixture.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/IncomeExpense.h"
#include "shell/Session.h"
#include "trade/PurchaseReceipt.h"
#include "trade/SalesDelivery.h"
#include "trade/StockPosting.h"
#include "trade/payments/Payments.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipment.h"

#include <QRandomGenerator>
#include <QStringList>

namespace stream {

struct Shop {
    QStringList goods{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3"), QStringLiteral("qt")};
    int suppliers[2] = {0, 0};
    int customers[2] = {0, 0};
    int warehouses[2] = {1, 0};
    int accounts[3] = {1, 2, 0}; // 现金, 银行存款 and a sub-account of 银行存款
    int logistics = 0;
};

// Three stock goods sold by the piece and by the box of 12, the starting
// service goods "qt", two suppliers, two customers, two warehouses.
inline Shop SetUpShop(data::Database& db)
{
    Shop shop;
    for (int i = 0; i < 3; ++i)
        fixture::AddGoods(db, shop.goods[i], QStringLiteral("个"),
                          {{QStringLiteral("个"), 1, 2.5, 4}, {QStringLiteral("箱"), 12, 28, 45}});
    shop.suppliers[0] = fixture::AddSupplier(db, QStringLiteral("甲厂"));
    shop.suppliers[1] = fixture::AddSupplier(db, QStringLiteral("乙厂"));
    shop.customers[0] = fixture::AddCustomer(db, QStringLiteral("丙店"));
    shop.customers[1] = fixture::AddCustomer(db, QStringLiteral("丁店"));
    shop.warehouses[1] = fixture::AddWarehouse(db, QStringLiteral("二号仓"));
    shop.accounts[2] = fixture::AddSubAccount(db, QStringLiteral("工行"), 2);
    db.ExecuteSql(QStringLiteral("insert into 物流公司 (名称) values ('快运')"));
    shop.logistics = int(db.LastInsertId());
    return shop;
}

// The shop of books set up earlier, found again by name in another process.
inline Shop FindShop(data::Database& db)
{
    Shop shop;
    auto key = [&db](const char* sql, const char* name) {
        return int(db.ScalarInt(QString::fromUtf8(sql), {QString::fromUtf8(name)}));
    };
    shop.suppliers[0] = key("select 供应商ID from 供应商资料 where 名称=?", "甲厂");
    shop.suppliers[1] = key("select 供应商ID from 供应商资料 where 名称=?", "乙厂");
    shop.customers[0] = key("select 客户ID from 客户资料 where 名称=?", "丙店");
    shop.customers[1] = key("select 客户ID from 客户资料 where 名称=?", "丁店");
    shop.warehouses[1] = key("select 仓库ID from 仓库资料 where 仓库名称=?", "二号仓");
    shop.accounts[2] = key("select 帐户ID from 现金银行 where 帐户名称=?", "工行");
    shop.logistics = key("select 物流ID from 物流公司 where 名称=?", "快运");
    return shop;
}

inline double Cents(QRandomGenerator& rng, int lowCents, int highCents)
{
    return rng.bounded(lowCents, highCents) / 100.0;
}

// `remark` tags the document; `number` receives the number it was saved under.
inline bool SaveNewDocument(shell::Session& s, const Shop& shop, QRandomGenerator& rng, bool receipt,
                            const QString& remark = QString(), QString* number = nullptr)
{
    trade::DocumentHeader h;
    h.remark = remark;
    h.date = s.WorkDate;
    h.partnerId = receipt ? shop.suppliers[rng.bounded(2)] : shop.customers[rng.bounded(2)];
    h.warehouseId = shop.warehouses[rng.bounded(2)];
    h.salespersonId = 1;
    h.method = rng.bounded(10) < 7 ? 0 : 1 + int(rng.bounded(2));
    h.accountId = h.method == 0 ? 0 : shop.accounts[rng.bounded(3)];
    trade::GoodsLines lines;
    const int count = 1 + int(rng.bounded(4));
    for (int row = 1; row <= count; ++row) {
        const QString code = shop.goods[rng.bounded(shop.goods.size())];
        const QString unit = code == QStringLiteral("qt") ? QStringLiteral("次")
                                                          : (rng.bounded(3) == 0 ? QStringLiteral("箱") : QStringLiteral("个"));
        const double quantity = 1 + rng.bounded(20);
        const double price = Cents(rng, 50, 5000);
        lines.push_back(fixture::Line(row, code, unit, quantity, price, money::RoundCents(quantity * price)));
    }
    const bool saved = receipt ? trade::SavePurchaseReceipt(s, h, lines) : trade::SaveSalesDelivery(s, h, lines);
    if (saved && number)
        *number = h.number;
    return saved;
}

// A stored document saved again with its first line's quantity raised:
// reversal and posting in one transaction (refused once it is settled).
inline bool ResaveDocument(shell::Session& s, QRandomGenerator& rng, bool receipt)
{
    const QString table = receipt ? QStringLiteral("采购单") : QStringLiteral("销售单");
    const qint64 count = s.Db().ScalarInt(QStringLiteral("select count(*) from %1").arg(table));
    if (count == 0)
        return false;
    const QString number = s.Db().ScalarText(QStringLiteral("select 单号 from %1 order by ID limit 1 offset ?").arg(table),
                                             {qint64(rng.bounded(int(count)))});
    auto h = receipt ? trade::LoadPurchaseReceipt(s.Db(), number) : trade::LoadSalesDelivery(s.Db(), number);
    trade::GoodsLines lines = trade::LoadGoodsLines(s.Db(), number);
    if (!h || lines.empty())
        return false;
    lines[0].quantity += 1;
    lines[0].amount = money::RoundCents(lines[0].quantity * lines[0].price);
    return receipt ? trade::SavePurchaseReceipt(s, *h, lines, number) : trade::SaveSalesDelivery(s, *h, lines, number);
}

inline bool SaveSettlement(shell::Session& s, const Shop& shop, QRandomGenerator& rng, bool purchase)
{
    using namespace trade::payments;
    const SettlementKind& kind = purchase ? PurchasePaymentKind() : SalesCollectionKind();
    PaymentHeader h;
    h.date = s.WorkDate;
    h.partnerId = purchase ? shop.suppliers[rng.bounded(2)] : shop.customers[rng.bounded(2)];
    h.type = int(rng.bounded(3));
    h.method = int(rng.bounded(2));
    h.accountId = shop.accounts[rng.bounded(3)];
    h.salespersonId = 1;
    std::vector<trade::AllocationRow> rows;
    if (h.type == PayInAdvance) {
        h.amount = Cents(rng, 100, 50000);
    } else {
        rows = ListOpenDocuments(s.Db(), kind, h.partnerId);
        const double due = AutoAllocate(rows, std::nullopt);
        if (due < 0.01)
            return false;
        // Part of what is open, spread over the documents in their order.
        h.amount = std::max(0.01, money::RoundCents(due * (1 + rng.bounded(100)) / 100.0));
        AutoAllocate(rows, h.amount);
    }
    return SavePayment(s, kind, h, rows);
}

// Other income or an expense of one to three lines under the starting
// category roots, into or out of one of the shop's accounts.
inline bool SaveIncomeOrExpense(shell::Session& s, const Shop& shop, QRandomGenerator& rng, bool income)
{
    const finance::MoneyDocumentKind& kind = income ? finance::IncomeKind() : finance::ExpenseKind();
    finance::MoneyDocument d;
    d.date = s.WorkDate;
    d.number = kind.kind.prefix + s.WorkDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
    d.handlerId = 1;
    d.method = int(rng.bounded(2));
    d.accountId = shop.accounts[rng.bounded(3)];
    double total = 0;
    const int count = 1 + int(rng.bounded(3));
    for (int row = 1; row <= count; ++row) {
        finance::MoneyLine l;
        l.row = row;
        l.categoryId = kind.categoryTypes[rng.bounded(2)];  // the type's root carries the type's number
        const double amount = Cents(rng, 100, 80000);
        l.amountText = money::MoneyText(amount);
        total += amount;
        d.lines.push_back(l);
    }
    d.totalText = money::MoneyText(total);
    return finance::SaveMoneyDocument(s, kind, d).has_value();
}

inline bool SaveTransfer(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    finance::BankTransfer t;
    t.date = s.WorkDate;
    t.number = QStringLiteral("CQ") + s.WorkDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
    const int from = int(rng.bounded(3));
    t.fromAccountId = shop.accounts[from];
    t.toAccountId = shop.accounts[(from + 1 + int(rng.bounded(2))) % 3];
    t.handlerId = 1;
    t.amountText = money::MoneyText(Cents(rng, 100, 50000));
    return finance::SaveBankTransfer(s, t).has_value();
}

// A stored income, expense or transfer saved again with a new amount and account.
inline bool ResaveFinance(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    const int which = int(rng.bounded(3));
    const QString table = which == 0 ? QStringLiteral("收入表") : which == 1 ? QStringLiteral("支出表") : QStringLiteral("银行存取款");
    const qint64 count = s.Db().ScalarInt(QStringLiteral("select count(*) from %1").arg(table));
    if (count == 0)
        return false;
    const QString number = s.Db().ScalarText(QStringLiteral("select 单号 from %1 order by ID limit 1 offset ?").arg(table),
                                             {qint64(rng.bounded(int(count)))});
    const QString amount = money::MoneyText(Cents(rng, 100, 50000));
    if (which == 2) {
        std::optional<finance::BankTransfer> t = finance::LoadBankTransfer(s.Db(), number);
        if (!t)
            return false;
        t->amountText = amount;
        return finance::SaveBankTransfer(s, *t, number).has_value();
    }
    const finance::MoneyDocumentKind& kind = which == 0 ? finance::IncomeKind() : finance::ExpenseKind();
    std::optional<finance::MoneyDocument> d = finance::LoadMoneyDocument(s.Db(), kind, number);
    if (!d || d->lines.empty())
        return false;
    d->accountId = shop.accounts[rng.bounded(3)];
    d->lines.resize(1);
    d->lines[0].amountText = amount;
    d->totalText = amount;
    return finance::SaveMoneyDocument(s, kind, *d, number).has_value();
}

// A requisition, return or transfer of one to three lines: pieces, boxes
// and fractions of a piece, now and then a negative line (a stocktake
// surplus), out of or into either warehouse.
inline bool SaveWarehouseMovement(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    using namespace warehouse::movements;
    const MovementKind* kinds[] = {&RequisitionKind(), &ReturnKind(), &TransferKind()};
    const MovementKind& kind = *kinds[rng.bounded(3)];
    MovementHeader h;
    h.date = s.WorkDate;
    h.number = kind.info->prefix + s.WorkDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
    h.salespersonId = 1;
    const int from = int(rng.bounded(2));
    h.warehouseId = shop.warehouses[from];
    h.outWarehouseId = shop.warehouses[from];
    h.inWarehouseId = shop.warehouses[1 - from];
    trade::GoodsLines lines;
    const int count = 1 + int(rng.bounded(3));
    for (int row = 1; row <= count; ++row) {
        trade::GoodsLine l;
        l.row = row;
        l.code = shop.goods[rng.bounded(3)];
        l.unit = rng.bounded(4) == 0 ? QStringLiteral("箱") : QStringLiteral("个");
        l.quantity = (1 + rng.bounded(40)) / 4.0 * (rng.bounded(8) == 0 ? -1 : 1);
        lines.push_back(l);
    }
    return warehouse::movements::SaveMovement(s, kind, h, lines);
}

// A stored movement saved again with its first line's quantity changed by a
// fraction and, for a requisition or return, the other warehouse.
inline bool ResaveWarehouseMovement(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    using namespace warehouse::movements;
    const MovementKind* kinds[] = {&RequisitionKind(), &ReturnKind(), &TransferKind()};
    const MovementKind& kind = *kinds[rng.bounded(3)];
    const QString table = kind.info->headerTable;
    const qint64 count = s.Db().ScalarInt(QStringLiteral("select count(*) from %1").arg(table));
    if (count == 0)
        return false;
    const QString number = s.Db().ScalarText(QStringLiteral("select 单号 from %1 order by ID limit 1 offset ?").arg(table),
                                             {qint64(rng.bounded(int(count)))});
    std::optional<MovementHeader> h = LoadMovementHeader(s.Db(), kind, number);
    trade::GoodsLines lines = LoadMovementLines(s.Db(), number);
    if (!h || lines.empty())
        return false;
    lines[0].quantity += 0.25;
    if (!kind.IsTransfer())
        h->warehouseId = h->warehouseId == shop.warehouses[0] ? shop.warehouses[1] : shop.warehouses[0];
    return warehouse::movements::SaveMovement(s, kind, *h, lines, number);
}

// Processing: materials issued to the own workshop or a supplier, part of
// what is open assembled into goods, or a processor's open fees paid.
inline bool SaveProcessingStep(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    using namespace warehouse::processing;
    const QString day = s.WorkDate.toString(QStringLiteral("yyyyMMdd"));
    const int method = int(rng.bounded(2));
    const int processor = method == Outsourced ? shop.suppliers[rng.bounded(2)] : 0;
    switch (rng.bounded(3)) {
    case 0: {
        RequisitionHeader h;
        h.date = s.WorkDate;
        h.number = QStringLiteral("JL") + day + QStringLiteral("001");
        h.salespersonId = 1;
        h.warehouseId = shop.warehouses[rng.bounded(2)];
        h.method = method;
        h.processorId = processor;
        trade::GoodsLines lines;
        for (int row = 1; row <= 1 + int(rng.bounded(2)); ++row)
            lines.push_back(fixture::Line(row, shop.goods[rng.bounded(3)],
                                          rng.bounded(3) == 0 ? QStringLiteral("箱") : QStringLiteral("个"),
                                          (1 + rng.bounded(40)) / 4.0, 0));
        return SaveProcessingRequisition(s, h, lines);
    }
    case 1: {
        ConsumptionRows rows = ListOpenRequisitions(s.Db(), method, processor);
        if (rows.empty())
            return false;
        for (size_t i = 0; i < rows.size() && i < 2; ++i) {
            rows[i].ticked = true;
            // All that is left now and then, else a part of it.
            rows[i].processed = rng.bounded(3) == 0 ? rows[i].unprocessed
                                                    : rows[i].unprocessed * (1 + rng.bounded(9)) / 10.0;
            rows[i].unitFee = Cents(rng, 10, 500);
            rows[i].fee = money::LineAmount(rows[i].processed, rows[i].unitFee);
        }
        AssemblyHeader h;
        h.date = s.WorkDate;
        h.number = QStringLiteral("JG") + day + QStringLiteral("001");
        h.method = method;
        h.processorId = processor;
        h.warehouseId = shop.warehouses[rng.bounded(2)];
        h.salespersonId = 1;
        const double made = 1 + rng.bounded(10);
        return SaveAssembly(s, h, rows,
                            {fixture::Line(1, shop.goods[rng.bounded(3)], QStringLiteral("个"), made,
                                           Cents(rng, 100, 5000))});
    }
    default: {
        using namespace trade::payments;
        PaymentHeader h;
        h.date = s.WorkDate;
        h.partnerId = shop.suppliers[rng.bounded(2)];
        h.method = int(rng.bounded(2));
        h.accountId = shop.accounts[rng.bounded(3)];
        h.salespersonId = 1;
        std::vector<trade::AllocationRow> rows = ListOpenDocuments(s.Db(), ProcessingPaymentKind(), h.partnerId);
        const double due = AutoAllocate(rows, std::nullopt);
        if (due < 0.01)
            return false;
        h.amount = std::max(0.01, money::RoundCents(due * (1 + rng.bounded(100)) / 100.0));
        AutoAllocate(rows, h.amount);
        return SavePayment(s, ProcessingPaymentKind(), h, rows);
    }
    }
}

// Repairs: a customer's goods shipped to a supplier, part of what is open
// coming back or picked up, or a stored return or pickup saved again with
// less (refused once the customer has picked up what a return brought).
inline bool SaveRepairStep(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    using namespace warehouse::repairs;
    const QString day = s.WorkDate.toString(QStringLiteral("yyyyMMdd"));
    const int which = int(rng.bounded(4));
    if (which == 0) {
        ShipmentHeader h;
        h.date = s.WorkDate;
        h.number = QStringLiteral("FF") + day + QStringLiteral("001");
        h.customerId = shop.customers[rng.bounded(2)];
        h.supplierId = shop.suppliers[rng.bounded(2)];
        h.logisticsId = shop.logistics;
        h.salespersonId = 1;
        h.waybill = QStringLiteral("YD") + QString::number(rng.bounded(100000));
        return SaveRepairShipment(s, h, {fixture::Line(1, shop.goods[rng.bounded(3)], QStringLiteral("个"),
                                                       1 + rng.bounded(6), 0)});
    }
    const SettlementKind& kind = rng.bounded(2) == 0 ? ReturnKind() : PickupKind();
    if (which == 3) {
        const qint64 count = s.Db().ScalarInt(QStringLiteral("select count(*) from %1").arg(kind.table));
        if (count == 0)
            return false;
        const QString number = s.Db().ScalarText(
            QStringLiteral("select 单号 from %1 order by ID limit 1 offset ?").arg(kind.table), {qint64(rng.bounded(int(count)))});
        std::optional<SettlementHeader> h = LoadSettlementHeader(s.Db(), kind, number);
        std::vector<trade::AllocationRow> rows = trade::LoadAllocationRows(s.Db(), kind.allocation, number);
        if (!h || rows.empty())
            return false;
        rows[0].settled = std::max(0.0, rows[0].settled - 1);
        h->received = SettledTotal(rows);
        return SaveRepairSettlement(s, kind, *h, rows, number);
    }
    SettlementHeader h;
    h.date = s.WorkDate;
    h.number = kind.prefix + day + QStringLiteral("001");
    h.partnerId = &kind == &ReturnKind() ? shop.suppliers[rng.bounded(2)] : shop.customers[rng.bounded(2)];
    h.salespersonId = 1;
    std::vector<trade::AllocationRow> rows;
    double due = 0;
    for (const OpenShipment& o : ListOpenShipments(s.Db(), kind, h.partnerId)) {
        rows.push_back({o.date, o.number, o.due, 0, false, {}});
        due += o.due;
    }
    if (rows.empty())
        return false;
    h.due = due;
    h.received = DistributeReceived(rows, double(1 + rng.bounded(std::max(1, int(due)))));
    return SaveRepairSettlement(s, kind, h, rows, {});
}

// One save picked by the generator; false when it was refused or had nothing to do.
inline bool SaveStep(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    switch (rng.bounded(17)) {
    case 15:
        return SaveProcessingStep(s, shop, rng);
    case 16:
        return SaveRepairStep(s, shop, rng);
    case 13:
        return SaveWarehouseMovement(s, shop, rng);
    case 14:
        return ResaveWarehouseMovement(s, shop, rng);
    case 10:
        return SaveIncomeOrExpense(s, shop, rng, rng.bounded(2) == 0);
    case 11:
        return SaveTransfer(s, shop, rng);
    case 12:
        return ResaveFinance(s, shop, rng);
    case 0:
    case 1:
        return SaveNewDocument(s, shop, rng, true);
    case 2:
    case 3:
        return SaveNewDocument(s, shop, rng, false);
    case 4:
        return ResaveDocument(s, rng, rng.bounded(2) == 0);
    case 5:
    case 6:
        return SaveSettlement(s, shop, rng, true);
    default:
        return SaveSettlement(s, shop, rng, false);
    }
}

} // namespace stream
