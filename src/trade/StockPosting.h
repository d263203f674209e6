#pragma once

#include "trade/GoodsLine.h"

#include <QString>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace trade {

// 货品资料.核算方法
enum CostingMethod { StockGoods = 0, ServiceGoods = 1 };

// Quantity in base units: 价格信息表.比率 of the goods' unit × quantity;
// 0 when the unit has no price row.
double BaseQuantity(data::Database& db, qint64 goodsId, const QString& unit, double quantity);

// 核算方法 of a goods; 0 when the goods does not exist.
int CostingMethodOf(data::Database& db, qint64 goodsId);

// Moves the stock of a goods in one warehouse by a base quantity, creating
// its 分仓库存 row on the first movement. A failure shows "写分仓库存失败！",
// clears session.OperationOk and returns false.
bool PostWarehouseStock(shell::Session& session, int warehouseId, qint64 goodsId, double baseQuantity, bool add);

// Checks the grid's lines before a save; shows the first fault, naming its
// row, and returns false. A line is a row with a non-zero quantity; rows are
// taken in order down to the first empty or zero-quantity row, and a row
// below it that still holds anything is refused rather than dropped. When
// stock is posted, a code that matches no goods and a stock goods whose unit
// gives no base quantity are refused too.
bool CheckGoodsLines(shell::Session& session, const GoodsLines& lines, bool postStock);

// Stores the lines under `number` in 业务单货品表 and, when stock is posted
// (warehouseId > 0), moves the stock of every stock goods line: inbound lines
// raise stock and enter the weighted purchase price (and the unit's
// purchase price when "进价自动修改" is on), outbound lines lower stock.
// Runs inside the caller's transaction; checks the lines first (as
// CheckGoodsLines). Every failure shows its message, clears
// session.OperationOk and returns false.
bool PostGoodsLines(shell::Session& session, const GoodsLines& lines, int warehouseId, bool postStock, bool inbound,
                    const QString& number);

// Undoes what PostGoodsLines did for a stored document: stock back in the
// stored warehouse and, for a receipt, the lines taken out of 加权价/权数;
// then deletes the stored lines. Runs inside the caller's transaction.
bool ReverseGoodsLines(shell::Session& session, const QString& number, int warehouseId, bool inbound);

// The stored lines of a document in the order they were stored, numbered
// from row 1; code and name empty when the goods no longer exists.
GoodsLines LoadGoodsLines(data::Database& db, const QString& number);

} // namespace trade
