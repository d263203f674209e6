#pragma once

#include "trade/GoodsLine.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace warehouse::stocktake {

// One stock goods on the count sheet of a warehouse.
struct StocktakeRow {
    qint64 goodsId = 0;
    QString code;       // 货品编码
    QString name;       // 货品名称
    qint64 categoryId = 0;  // 类别ID: the sheet's order
    QString category;   // 货品类别
    QString unit;       // 基本单位: every figure is in base units
    double total = 0;   // 总库存量
    double held = 0;    // 库存量 of the counted warehouse (0 without a 分仓库存 row)
    std::optional<double> counted;     // 盘点量, once typed
    std::optional<double> adjustment;  // 调整数量: 库存量 − 盘点量 (positive: shortage); may be typed over
    QString method;     // 调整方式: "领料" or "调拨"

    double Others() const { return total - held; }  // 其它库存
    // Typing a count sets the adjustment; clearing it clears both.
    void SetCounted(std::optional<double> count);
};
using StocktakeSheet = std::vector<StocktakeRow>;

// The sheet of one warehouse: every stock goods (services are never
// counted) with its book figures, by category key, each row with `method`.
// One bound query; nothing is written.
StocktakeSheet LoadStocktakeSheet(data::Database& db, int warehouseId, const QString& method);

// The sheet read again after the books changed (an adjustment saved): each
// goods keeps the count and method typed for it, and its adjustment is
// worked out anew from the new book figures, so what was booked is not
// offered again.
StocktakeSheet CarryCounts(const StocktakeSheet& typed, StocktakeSheet fresh);

// The adjustment lines of the counted rows whose 调整方式 is `method`:
// code, name, base unit, 调整数量 as quantity and remark "自动盘点调整",
// numbered from row 1 in sheet order. A row without a typed count, or whose
// difference is within bounds::ZeroQuantity of zero, gives no line.
trade::GoodsLines StocktakeAdjustmentLines(const StocktakeSheet& sheet, const QString& method);

// Whether any counted row has the method: the document of that method is
// opened by "调整" (even when every difference is zero).
bool HasCountedRows(const StocktakeSheet& sheet, const QString& method);

} // namespace warehouse::stocktake
