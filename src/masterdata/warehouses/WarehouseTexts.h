#pragma once

#include <QString>

// The texts of the warehouse windows, shared by rules, windows and tests.
namespace masterdata::warehousetexts {
inline const QString StockCaption = QStringLiteral("分仓库存");
inline const QString SaveFailed = QStringLiteral("保存仓库资料失败！");
inline const QString WarehouseUsed = QStringLiteral("该仓库已经使用过，不能被删除");
inline const QString WarehouseHasStock = QStringLiteral("该仓库还有库存，不能被删除");
inline const QString DeleteFailed = QStringLiteral("删除仓库资料失败！");
inline const QString AskSave = QStringLiteral("内容已经改动？是否保存");
inline const QString AskSaveTitle = QStringLiteral("保存确认");

inline const QString ShowAll = QStringLiteral("显示全部货品");
inline const QString ShowPerWarehouse = QStringLiteral("显示分仓货品");
inline const QString AskExportAll = QStringLiteral("是否导出所有的货品资料，包含分仓库存中没有显示的货品资料");
inline const QString AskExportAllTitle = QStringLiteral("导入内容部分确认");
inline const QString CountedColumn = QStringLiteral("实际库存");
inline const QString CountedSheet = QStringLiteral("sheet1");
inline const QString ImportDone = QStringLiteral("导入结束！");
inline const QString ImportSkipped =
    QStringLiteral("有 %1 行没有导入（仓库或货品编码不存在，或实际库存不是数字）：第 %2 行");
inline const QString ImportFailed = QStringLiteral("导入失败，库存没有改变！");
} // namespace masterdata::warehousetexts
