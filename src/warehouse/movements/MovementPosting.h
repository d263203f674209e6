#pragma once

#include "trade/GoodsLine.h"
#include "trade/StockPosting.h"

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

// The quantity-only lines of the warehouse documents (requisitions, returns,
// transfers, processing requisitions, repair shipments), kept in 出入库明细
// under the document's number, and what they do to stock.
//
// A save of such a document runs, inside its SaveContext:
//
//   auto lines = ResolveMovementLines(db, messages, grid->Lines());   // before Begin
//   if (!lines) return false;                  // refused, the row is named
//   save.Begin(failText);
//   if (stored) ReverseMovementLines(save, storedNumber, storedWarehouses);
//   std::optional<double> cost = PostMovementLines(save, number, *lines, warehouses);
//   ... write the header (with *cost where the table has 成本) ...
//   save.Commit(failText);
//
// Quantities are taken in base units exactly as stored (a ratio of 12 and
// 0.25 boxes is 3 pieces, 2.7 pieces are 2.7): posting, cost and reversal
// use the same base quantity, so saving a stored document again unchanged
// moves nothing.
namespace warehouse::movements {

// Where the goods of a document's lines go. A warehouse of 0 is no side.
//   from only (requisition, processing requisition): out of stock, total down
//   to only (return): into stock, total up
//   both (transfer): between warehouses, total unchanged
//   neither (repair shipment): lines only, no stock change
struct MovementWarehouses {
    int from = 0;  // the goods leave this warehouse
    int to = 0;    // the goods enter this warehouse
};

// Checks the lines of a quantity-only grid and looks each up once: every
// code must match a goods and a stock goods' unit must have a ratio; rows
// run from row 1 down to the first empty or zero-quantity row, and a row
// below it that still holds anything is refused; a document whose first row
// has no goods or no quantity is refused with "请输入数据！数量不能为0". The
// first fault is shown (naming its row); nullopt then. Reads only: call it
// before the save's transaction begins.
std::optional<trade::ResolvedLines> ResolveMovementLines(data::Database& db, ui::Messages& messages,
                                                         const trade::GoodsLines& lines);

// Stores the lines under `number` in 出入库明细 (in row order) and moves the
// stock of each stock goods line by its base quantity as `where` says; a
// service line is stored and moves nothing. Returns the cost of the lines
// at the goods' current 加权价 (per line base quantity × 加权价 rounded to
// cents, summed; services cost nothing), or nullopt when a write failed
// (the context then holds the failure and the save rolls back).
std::optional<double> PostMovementLines(documents::SaveContext& save, const QString& number,
                                        const trade::ResolvedLines& lines, MovementWarehouses where);

// Whether `lines` are the stored lines of `number` as they were posted:
// the same goods, units and quantities in the same order (remarks aside).
// A document saved again with such lines keeps the cost it was stored with,
// so a changed remark cannot move the profit of its month.
bool SameAsStoredLines(data::Database& db, const QString& number, const trade::ResolvedLines& lines);

// Takes back what PostMovementLines did for the stored document `number`
// with its stored lines and the warehouses it was stored with, then deletes
// those lines. Every stock statement must find its row: a take-back that
// changes nothing fails the save ("写总库存量失败！" / "写分仓库存失败！").
bool ReverseMovementLines(documents::SaveContext& save, const QString& number, MovementWarehouses stored);

// The stored lines of a document in the order they were stored, numbered
// from row 1, with the goods' code and name (empty when the goods is gone).
// Price and amount are 0.
trade::GoodsLines LoadMovementLines(data::Database& db, const QString& number);

} // namespace warehouse::movements
