#pragma once

// A small shop for the warehouse movement and stocktake tests: goods sold
// by the piece and by the box of 12, goods weighed in kilograms, the
// starting service "qt", and two warehouses with opening stock.

#include "../trade/TradeFixture.h"
#include "TestBooks.h"
#include "data/Database.h"
#include "data/GoodsLine.h"

#include <QString>

#include <vector>

namespace movement_fixture {

struct Shop {
    qint64 pieces = 0;   // "A1": 个 and 箱 (12), 加权价 4.25
    qint64 weighed = 0;  // "K1": kg only, 加权价 3.1
    qint64 service = 1;  // "qt" (starting record)
    int main = 1;        // 主仓库
    int second = 0;      // 二号仓
};

// Opening stock: A1 100 in 主仓库 and 20 in 二号仓; K1 10.5 in 主仓库.
inline Shop SetUpShop(data::Database& db)
{
    Shop shop;
    shop.pieces = fixture::AddGoods(db, QStringLiteral("A1"), QStringLiteral("个"),
                                    {{QStringLiteral("个"), 1, 5, 8}, {QStringLiteral("箱"), 12, 55, 90}}, 0, 4.25, 4);
    shop.weighed =
        fixture::AddGoods(db, QStringLiteral("K1"), QStringLiteral("kg"), {{QStringLiteral("kg"), 1, 3, 6}}, 0, 3.1, 2);
    shop.second = fixture::AddWarehouse(db, QStringLiteral("二号仓"));
    const auto stock = [&db](qint64 goods, int warehouse, double quantity) {
        db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, ?, ?)"),
                      {goods, warehouse, quantity});
        db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=总库存量+? where 货品ID=?"), {quantity, goods});
    };
    stock(shop.pieces, shop.main, 100);
    stock(shop.pieces, shop.second, 20);
    stock(shop.weighed, shop.main, 10.5);
    return shop;
}

// A quantity-only line.
inline data::GoodsLine Line(int row, const QString& code, const QString& unit, double quantity,
                            const QString& remark = {})
{
    data::GoodsLine l;
    l.row = row;
    l.code = code;
    l.unit = unit;
    l.quantity = quantity;
    l.remark = remark;
    return l;
}

// Every stock figure of the books in one text, for "nothing moved" checks.
inline QString StockFigures(data::Database& db)
{
    return db.ScalarText(QStringLiteral(
        "select group_concat(x, ';') from (select 'g' || 货品ID || '=' || printf('%.9f', 总库存量) as x from 货品资料 "
        "union all select 'w' || 货品ID || '@' || 仓库ID || '=' || printf('%.9f', 库存量) from 分仓库存 order by 1)"));
}

} // namespace movement_fixture
