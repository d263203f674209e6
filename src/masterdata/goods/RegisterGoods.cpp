/*
 * Adds four windows to the main window, each by its type and its menu caption: goods categories,
 * the goods list, warehouses and per-warehouse stock, all through the one generic RegisterWindow
 * call.
 */
#include "masterdata/goods/RegisterGoods.h"

#include "masterdata/goods/GoodsCategoryWindow.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "masterdata/warehouses/WarehouseStockWindow.h"
#include "masterdata/warehouses/WarehouseWindow.h"
#include "shell/MainWindow.h"

namespace masterdata {

void RegisterGoodsWindows(shell::MainWindow& main)
{
    main.RegisterWindow<GoodsCategoryWindow>(QStringLiteral("货品类别"));
    main.RegisterWindow<GoodsListWindow>(QStringLiteral("货品资料"));
    main.RegisterWindow<WarehouseWindow>(QStringLiteral("仓库资料"));
    main.RegisterWindow<WarehouseStockWindow>(QStringLiteral("分仓库存"));
}

} // namespace masterdata
