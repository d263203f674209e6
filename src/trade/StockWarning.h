#pragma once

#include "trade/GoodsLine.h"

#include <QString>

#include <vector>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace trade {

// A goods that a document would take below zero in a warehouse.
struct StockShortfall {
    QString code;
    QString name;
    QString unit;   // the goods' base unit
    double left = 0; // the warehouse's stock after the document, base units
};

// The stored document that a save replaces: its lines go back into stock
// first, so they count as available in their warehouse.
struct ReplacedLines {
    QString lineTable;  // 业务单货品表 / 出入库明细; empty for a new document
    QString number;
    int warehouseId = 0;  // the warehouse the stored document took them from
};

// The stock goods of `lines` whose stock in the warehouse would fall below
// zero once the lines are taken out of it, in row order.
std::vector<StockShortfall> StockShortfalls(data::Database& db, int warehouseId, const GoodsLines& lines,
                                            const ReplacedLines& replaced = {});

// Before a sale, requisition or transfer is saved: unless "允许负库存" is on,
// asks whether to save although the stock of the named goods would go below
// zero (是/否, 否 by default). True when the save may go on.
bool ConfirmStockLeft(shell::Session& session, int warehouseId, const GoodsLines& lines,
                      const ReplacedLines& replaced = {});

} // namespace trade
