#pragma once

#include "documents/posting/WeightedCost.h"
#include "trade/GoodsLine.h"

#include <QString>

#include <optional>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}
namespace ui {
class Messages;
}

namespace trade {

// 货品资料.核算方法
enum CostingMethod { StockGoods = 0, ServiceGoods = 1 };

// 价格信息表.比率 of a goods' unit; 0 when the unit has no price row.
double UnitRatio(data::Database& db, qint64 goodsId, const QString& unit);

// Quantity in base units: UnitRatio × quantity (never truncated); 0 when
// the unit has no price row.
double BaseQuantity(data::Database& db, qint64 goodsId, const QString& unit, double quantity);

// 核算方法 of a goods; 0 when the goods does not exist.
int CostingMethodOf(data::Database& db, qint64 goodsId);

// A goods line looked up once: the same goods key, unit ratio and costing
// method serve the check, the stock posting and the cost.
struct ResolvedLine {
    GoodsLine line;    // amount recomputed by the rules for priced lines
    qint64 goodsId = 0;
    double ratio = 0;  // 0 when the unit has no price row
    int costing = StockGoods;
    double Base() const { return ratio * line.quantity; }
    bool MovesStock() const { return costing == StockGoods; }
};
using ResolvedLines = std::vector<ResolvedLine>;

// How a document's lines are checked.
struct LineRules {
    bool needGoods = true;  // every code must match a goods and a stock goods' unit a price row
    bool priced = true;     // amount := quantity × price rounded to cents, whatever was passed
};

// Checks a document's lines and looks each up once. Rows are taken in
// order down to the first empty or zero-quantity row; a row below it that
// still holds anything is refused, as is a first row without quantity, a
// number past the business bounds, and (needGoods) a code that matches no
// goods or a stock goods whose unit has no ratio. The first fault is shown,
// naming its row; nullopt then.
std::optional<ResolvedLines> ResolveGoodsLines(data::Database& db, ui::Messages& messages, const GoodsLines& lines,
                                               LineRules rules);

// What a receipt line posted by the moving average found and left.
using MovingCost = posting::MovingCost;
// The moving-average costs of a stored receipt's lines by position, kept
// through a re-save whose lines are unchanged.
using KeptCosts = std::vector<std::optional<MovingCost>>;

// Stores the lines under `number` in 业务单货品表 and, when warehouseId > 0,
// moves the stock of every stock goods line: inbound lines raise stock and
// enter the weighted purchase price by the books' costing method (and the
// unit's purchase price when "进价自动修改" is on), outbound lines lower
// stock. A line with a kept cost enters nothing again: it keeps its cost.
bool PostGoodsLines(documents::SaveContext& save, const ResolvedLines& lines, int warehouseId, bool inbound,
                    const QString& number, const KeptCosts* kept = nullptr);

// Undoes what PostGoodsLines did for a stored document with its stored
// lines: stock back in the stored warehouse and, for a receipt, each line
// taken out of 加权价/权数 by the method it was posted with; then deletes the
// stored lines. With `keep`, lines of the moving average are not taken out
// of 加权价: their costs go to `keep` for the re-save to post unchanged.
bool ReverseGoodsLines(documents::SaveContext& save, const QString& number, int warehouseId, bool inbound,
                       KeptCosts* keep = nullptr);

// Whether the stored lines of a document are the lines given: the same
// goods, units, quantities and amounts in the same order.
bool SameStoredLines(data::Database& db, const QString& number, const ResolvedLines& lines);

// The stored lines of a document in the order they were stored, numbered
// from row 1; code and name empty when the goods no longer exists.
GoodsLines LoadGoodsLines(data::Database& db, const QString& number);

} // namespace trade
