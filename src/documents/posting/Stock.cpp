/*
 * Moves per-warehouse and total stock by signed deltas, and each post has a reverse that negates
 * it. PostStock writes the total before the warehouse, and the && stops at the first failure. Only
 * the warehouse post, or a reverse given MissingRow::Made, may insert a missing warehouse row.
 */
#include "documents/posting/Stock.h"

#include "data/Database.h"
#include "documents/SaveContext.h"
#include "documents/posting/PostingTexts.h"

#include <cmath>

namespace posting {

namespace {

// Shared by the warehouse post and the strict reverse, so both move the same column in the same
// way.
const QString moveWarehouse = QStringLiteral("update 分仓库存 set 库存量=库存量+? where 仓库ID=? and 货品ID=?");

} // namespace

bool PostWarehouseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta)
{
    if (!save.Ok())
        return false;
    if (!std::isfinite(delta))
        return save.Fail(Texts::WriteWarehouseStock);
    // The update runs first, and Changes() then tells whether a row existed. With no row, the
    // insert uses the delta as opening stock: a first receipt of 5 into a new warehouse makes a
    // row of 5.
    if (!save.Execute(moveWarehouse, {delta, warehouseId, goodsId}, Texts::WriteWarehouseStock))
        return false;
    if (save.Db().Changes() > 0)
        return true;
    return save.Execute(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, ?, ?)"),
                        {goodsId, warehouseId, delta}, Texts::WriteWarehouseStock);
}

bool ReverseWarehouseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta,
                           MissingRow missing)
{
    // Delegates to the post with -delta, so a vanished row is recreated holding the negated
    // quantity, e.g. -5.
    if (missing == MissingRow::Made)
        return PostWarehouseStock(save, warehouseId, goodsId, -delta);
    if (!std::isfinite(delta))
        return save.Fail(Texts::WriteWarehouseStock);
    // Uses ExecuteChanging, so a missing row fails the save here instead of being made.
    return save.ExecuteChanging(moveWarehouse, {-delta, warehouseId, goodsId}, Texts::WriteWarehouseStock);
}

bool PostTotalStock(documents::SaveContext& save, qint64 goodsId, double delta)
{
    if (!std::isfinite(delta))
        return save.Fail(Texts::WriteTotalStock);
    return save.ExecuteChanging(QStringLiteral("update 货品资料 set 总库存量=总库存量+? where 货品ID=?"), {delta, goodsId},
                                Texts::WriteTotalStock);
}

bool ReverseTotalStock(documents::SaveContext& save, qint64 goodsId, double delta)
{
    return PostTotalStock(save, goodsId, -delta);
}

bool PostStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta)
{
    return PostTotalStock(save, goodsId, delta) && PostWarehouseStock(save, warehouseId, goodsId, delta);
}

bool ReverseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double delta, MissingRow missing)
{
    return ReverseTotalStock(save, goodsId, delta) && ReverseWarehouseStock(save, warehouseId, goodsId, delta, missing);
}

} // namespace posting
