#pragma once

// 140 lighters bought as 1 at 10.00 and 139 at 0.50 (in two lines), then 40
// sold at 1.00, under the costing method chosen for the books:
//   按进货单行平均: 加权价 (10 + 0.5 + 0.5) / 3 = 3.666…, stock value 513.33
//   before the sale, sold cost 146.67, 366.67 left;
//   移动加权平均: 加权价 79.50 / 140 = 0.567857…, stock value 79.50 before
//   the sale, sold cost 22.71, 56.79 left.

#include "TradeFixture.h"
#include "data/CostMethod.h"
#include "trade/PurchaseReceipt.h"
#include "trade/SalesDelivery.h"

namespace fixture {

struct LighterShop {
    qint64 lighter = 0;
    int supplier = 0;
    int customer = 0;
};

inline trade::DocumentHeader LighterHeader(int partner)
{
    trade::DocumentHeader h;
    h.date = QDate(2024, 5, 1);
    h.partnerId = partner;
    h.warehouseId = 1;
    h.salespersonId = 1;
    return h;
}

inline LighterShop BuyLighters(TestBooks& b, data::CostMethod method)
{
    LighterShop shop;
    data::WriteCostMethod(b.db, method);
    shop.lighter = AddGoods(b.db, QStringLiteral("HJ"), QStringLiteral("个"), {{QStringLiteral("个"), 1, 0.5, 1}});
    shop.supplier = AddSupplier(b.db, QStringLiteral("甲"));
    shop.customer = AddCustomer(b.db, QStringLiteral("乙"));
    auto first = LighterHeader(shop.supplier);
    trade::SavePurchaseReceipt(*b.session, first, {Line(1, "HJ", "个", 1, 10)});
    auto second = LighterHeader(shop.supplier);
    trade::SavePurchaseReceipt(*b.session, second, {Line(1, "HJ", "个", 100, 0.5), Line(2, "HJ", "个", 39, 0.5)});
    return shop;
}

inline bool SellLighters(TestBooks& b, const LighterShop& shop, double quantity)
{
    auto sale = LighterHeader(shop.customer);
    return trade::SaveSalesDelivery(*b.session, sale, {Line(1, "HJ", "个", quantity, 1)});
}

} // namespace fixture
