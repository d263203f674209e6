#pragma once

#include <QtGlobal>

namespace documents {
class SaveContext;
}

// Stock: 分仓库存.库存量 per warehouse and 货品资料.总库存量, moved by signed
// base quantities (positive: goods come in). Each move has its exact
// reverse; every write must find its row, except the first movement of a
// goods into or out of a warehouse, which makes that warehouse's row.
namespace posting {

// A goods' stock in one warehouse; fails the save with "写分仓库存失败！".
bool PostWarehouseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta);

// What a take-back does when the warehouse row its posting made is gone.
enum class MissingRow {
    Fails, // the take-back has lost track: the save fails and nothing is made
    Made,  // the goods documents' take-back makes the row anew (with the reverse as its stock)
};
// Takes back a PostWarehouseStock.
bool ReverseWarehouseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta,
                           MissingRow missing = MissingRow::Fails);

// A goods' total stock; fails the save with "写总库存量失败！".
bool PostTotalStock(documents::SaveContext& save, qint64 goodsId, double delta);
bool ReverseTotalStock(documents::SaveContext& save, qint64 goodsId, double delta);

// Goods entering (or leaving) the books through one warehouse: the total
// first, then the warehouse.
bool PostStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta);
bool ReverseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta,
                  MissingRow missing = MissingRow::Fails);

} // namespace posting
