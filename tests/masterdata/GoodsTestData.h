/*
 * Writes goods, units, warehouses and per-warehouse stock straight into the tables, ignoring each
 * ExecuteSql result. SetStock adds the same quantity to both 分仓库存 and 货品资料.总库存量. TotalsMatch then
 * checks that every goods' total equals its warehouse sum to within 1e-7.
 */
#pragma once

#include "data/Database.h"

#include <QString>

// Small fixtures of goods, stock and document lines written straight into
// the books, so a test shows the state a rule meets.
namespace goodstest {

// Inserts the goods, then its base-unit price row (ratio 1, purchase 5, lowest 4). The key is read
// right after the first insert, before the price row's insert.
inline int AddGoods(data::Database& db, const QString& code, const QString& name, const QString& unit = "个",
                    double salesPrice = 10, int category = 1, int costingMethod = 0)
{
    db.ExecuteSql("INSERT INTO 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 核算方法) VALUES (?, ?, ?, ?, ?)",
                  {code, name, category, unit, costingMethod});
    const int key = int(db.LastInsertId());
    db.ExecuteSql("INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) VALUES (?, ?, 1, 5, ?, 4)",
                  {key, unit, salesPrice});
    return key;
}

// Adds a further unit row for the goods with only the name and ratio set.
inline void AddUnit(data::Database& db, int goods, const QString& unit, int ratio)
{
    db.ExecuteSql("INSERT INTO 价格信息表 (货品ID, 单位名称, 比率) VALUES (?, ?, ?)", {goods, unit, ratio});
}

// Inserts a new warehouse row rather than updating one, and raises the goods total by the same
// quantity.
inline void SetStock(data::Database& db, int goods, int warehouse, double quantity)
{
    db.ExecuteSql("INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (?, ?, ?)", {goods, warehouse, quantity});
    db.ExecuteSql("UPDATE 货品资料 SET 总库存量=总库存量+? WHERE 货品ID=?", {quantity, goods});
}

inline int AddWarehouse(data::Database& db, const QString& name)
{
    db.ExecuteSql("INSERT INTO 仓库资料 (仓库名称) VALUES (?)", {name});
    return int(db.LastInsertId());
}

inline double Stock(data::Database& db, int goods, int warehouse)
{
    return db.ScalarDouble("SELECT 库存量 FROM 分仓库存 WHERE 货品ID=? AND 仓库ID=?", {goods, warehouse});
}

inline double Total(data::Database& db, int goods)
{
    return db.ScalarDouble("SELECT 总库存量 FROM 货品资料 WHERE 货品ID=?", {goods});
}

// Total stock equals the sum over the warehouses for every goods.
inline bool TotalsMatch(data::Database& db)
{
    // total() yields 0.0 when a goods has no warehouse rows, so such goods must have a total of 0
    // to match.
    return db.ScalarInt("SELECT count(*) FROM 货品资料 g WHERE abs(g.总库存量 - "
                        "(SELECT total(库存量) FROM 分仓库存 s WHERE s.货品ID = g.货品ID)) > 1e-7")
        == 0;
}

} // namespace goodstest
