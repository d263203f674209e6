#pragma once

#include "trade/GoodsLine.h"

namespace warehouse::movements {

// What the stocktake hands to the requisition or transfer it opens: the
// warehouse the sheet was loaded for (the requisition's warehouse, the
// transfer's 调出仓库) and one line per counted difference (goods code and
// name, base unit, 调整数量 as quantity, remark "自动盘点调整").
struct StocktakeHandOff {
    int warehouseId = 0;
    trade::GoodsLines lines;
};

} // namespace warehouse::movements
