/*
 * Builders that insert goods with their units, suppliers, customers, warehouses and cash
 * sub-accounts straight into their tables and return the new IDs. Line makes a goods line, and
 * single-value readers return stock, weighted price, count, balances and row counts. Tests create
 * data with these, save documents through the trade rules, then compare the read-back figures.
 */
#pragma once

// Small shop for the goods document tests: goods with units and prices,
// partners, a second warehouse and a sub-account of 现金.

#include "TestBooks.h"
#include "data/Database.h"
#include "trade/GoodsLine.h"

#include <QString>

#include <vector>

namespace fixture {

// One price row of a goods: the unit name, how many base units it holds (12 for a box in
// ShopStream), and its buy and sell prices.
struct Unit {
    QString name;
    int ratio;
    double buy;
    double sell;
};

// Inserts the goods under 类别ID 1, named 货品 plus the code (A1 becomes 货品A1), with costing method,
// weighted price and count. It then adds one 价格信息表 row per unit. An empty units list leaves the
// goods without price rows.
inline qint64 AddGoods(data::Database& db, const QString& code, const QString& baseUnit,
                       const std::vector<Unit>& units, int method = 0, double weighted = 0, int count = 0)
{
    db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 核算方法, 加权价, 权数) "
                                 "values (?, ?, 1, ?, ?, ?, ?)"),
                  {code, QStringLiteral("货品") + code, baseUnit, method, weighted, count});
    const qint64 id = db.LastInsertId();
    for (const Unit& u : units)
        db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) values (?, ?, ?, ?, ?)"),
                      {id, u.name, u.ratio, u.buy, u.sell});
    return id;
}

inline int AddSupplier(data::Database& db, const QString& name)
{
    // The name is stored as the code too.
    db.ExecuteSql(QStringLiteral("insert into 供应商资料 (名称, 编码) values (?, ?)"), {name, name});
    return int(db.LastInsertId());
}

inline int AddCustomer(data::Database& db, const QString& name)
{
    db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 编码) values (?, ?)"), {name, name});
    return int(db.LastInsertId());
}

inline int AddWarehouse(data::Database& db, const QString& name)
{
    db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values (?)"), {name});
    return int(db.LastInsertId());
}

// A sub-account of the starting "现金" account (帐户ID 1).
inline int AddSubAccount(data::Database& db, const QString& name, int parent = 1)
{
    // The category is always 现金类 whatever the parent. ShopStream passes parent 2 to place its
    // sub-account under 银行存款.
    db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户名称, 帐户类别, 从属于) values (?, '现金类', ?)"), {name, parent});
    return int(db.LastInsertId());
}

inline trade::GoodsLine Line(int row, const QString& code, const QString& unit, double quantity, double price,
                             double amount = -1)
{
    trade::GoodsLine l;
    l.row = row;
    l.code = code;
    l.unit = unit;
    l.quantity = quantity;
    l.price = price;
    // A negative amount, such as the default -1, is derived: 4 × 2.5 gives 10. Any amount of 0 or
    // more, including 0, is kept as given and is not rounded.
    l.amount = amount < 0 ? quantity * price : amount;
    return l;
}

inline double Stock(data::Database& db, qint64 goods)
{
    return db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品ID=?"), {goods});
}
inline double WarehouseStock(data::Database& db, qint64 goods, int warehouse)
{
    return db.ScalarDouble(QStringLiteral("select 库存量 from 分仓库存 where 货品ID=? and 仓库ID=?"), {goods, warehouse});
}
inline double Weighted(data::Database& db, qint64 goods)
{
    return db.ScalarDouble(QStringLiteral("select 加权价 from 货品资料 where 货品ID=?"), {goods});
}
inline qint64 Count(data::Database& db, qint64 goods)
{
    return db.ScalarInt(QStringLiteral("select 权数 from 货品资料 where 货品ID=?"), {goods});
}
inline double Balance(data::Database& db, int account)
{
    return db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID=?"), {account});
}
inline double Payable(data::Database& db, int supplier)
{
    return db.ScalarDouble(QStringLiteral("select 应付款 from 供应商资料 where 供应商ID=?"), {supplier});
}
inline double Receivable(data::Database& db, int customer)
{
    return db.ScalarDouble(QStringLiteral("select 应收款 from 客户资料 where 客户ID=?"), {customer});
}
// table is substituted into the SQL text, so it must be a literal table name.
inline qint64 Rows(data::Database& db, const QString& table)
{
    return db.ScalarInt(QStringLiteral("select count(*) from %1").arg(table));
}

} // namespace fixture
