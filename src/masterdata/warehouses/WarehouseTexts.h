/*
 * Holds the fixed texts of the warehouse list, the stock window and their sheet import and export.
 * Several are format strings filled with QString::arg where they are shown.
 */
#pragma once

#include "masterdata/EditTexts.h"

#include <QString>

// The texts of the warehouse windows, shared by rules, windows and tests.
namespace masterdata::warehousetexts {
inline const QString StockCaption = QStringLiteral("分仓库存");
inline const QString SaveFailed = QStringLiteral("保存仓库资料失败！");
inline const QString WarehouseUsed = QStringLiteral("该仓库已经使用过，不能被删除");
inline const QString WarehouseHasStock = QStringLiteral("该仓库还有库存，不能被删除");
inline const QString DeleteFailed = QStringLiteral("删除仓库资料失败！");
// A reference to the shared edit text, not a separate copy, so both names always show the same
// words.
inline const QString& AskSave = edittexts::SaveQuestion;

inline const QString ShowAll = QStringLiteral("显示全部货品");
inline const QString ShowPerWarehouse = QStringLiteral("显示分仓货品");
inline const QString AskExportAll = QStringLiteral("是否导出所有的货品资料，包含分仓库存中没有显示的货品资料");
inline const QString AskExportAllTitle = QStringLiteral("导入内容部分确认");
inline const QString CountedColumn = QStringLiteral("实际库存");
inline const QString CountedSheet = QStringLiteral("sheet1");
inline const QString ImportDone = QStringLiteral("导入结束！");
// %1 takes a count of rows and %2 their row numbers.
inline const QString ImportSkipped =
    QStringLiteral("有 %1 行没有导入（仓库或货品编码不存在，或实际库存不是数字）：第 %2 行");
inline const QString ImportFailed = QStringLiteral("导入失败，库存没有改变！");
inline const QString ImportTitle = QStringLiteral("导入库存量");
inline const QString CountedLayout = QStringLiteral(
    "实际库存从工作表 sheet1 导入（“导出库存量”保存的格式）：第一行为标题，第1列为仓库名称，第2列为货品编码，"
    "第5列为导出时的库存量，第6列为实际库存。");
inline const QString CountedTemplateName = QStringLiteral("实际库存导入模板.xlsx");
// %1 is the row, %2 the value; %3 appears twice so one bound fills both ends of the range.
inline const QString CountedOutOfBounds =
    QStringLiteral("第 %1 行的实际库存 %2 超出范围（应在 -%3 到 %3 之间），没有导入任何数据！");
// Warehouses::Save fills %1 with the trimmed name.
inline const QString NameExists = QStringLiteral("仓库名称 %1 已经存在！");
} // namespace masterdata::warehousetexts
