#pragma once

// A small shop and a deterministic stream of saves through the real rules:
// receipts and deliveries on account or paid at once, re-saves of stored
// documents, payments and collections of open documents, advances and their
// use. Shared by the consistency and crash-safety tests.

#include "TradeFixture.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "shell/Session.h"
#include "trade/Money.h"
#include "trade/PurchaseReceipt.h"
#include "trade/SalesDelivery.h"
#include "trade/StockPosting.h"
#include "trade/payments/Payments.h"

#include <QRandomGenerator>
#include <QStringList>

namespace stream {

struct Shop {
    QStringList goods{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3"), QStringLiteral("qt")};
    int suppliers[2] = {0, 0};
    int customers[2] = {0, 0};
    int warehouses[2] = {1, 0};
    int accounts[3] = {1, 2, 0}; // 现金, 银行存款 and a sub-account of 银行存款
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
    return shop;
}

inline double Cents(QRandomGenerator& rng, int lowCents, int highCents)
{
    return rng.bounded(lowCents, highCents) / 100.0;
}

inline bool SaveNewDocument(shell::Session& s, const Shop& shop, QRandomGenerator& rng, bool receipt)
{
    trade::DocumentHeader h;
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
        lines.push_back(fixture::Line(row, code, unit, quantity, price, trade::RoundCents(quantity * price)));
    }
    return receipt ? trade::SavePurchaseReceipt(s, h, lines) : trade::SaveSalesDelivery(s, h, lines);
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
    lines[0].amount = trade::RoundCents(lines[0].quantity * lines[0].price);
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
        h.amount = std::max(0.01, trade::RoundCents(due * (1 + rng.bounded(100)) / 100.0));
        AutoAllocate(rows, h.amount);
    }
    return SavePayment(s, kind, h, rows);
}

// One save picked by the generator; false when it was refused or had nothing to do.
inline bool SaveStep(shell::Session& s, const Shop& shop, QRandomGenerator& rng)
{
    switch (rng.bounded(10)) {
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
