#pragma once

#include <QString>

// The texts of the requisition, return and transfer windows and their
// rules, in one place so the windows and the tests use the same constants.
namespace warehouse::movements::Texts {

// Refusals before anything is written.
inline const QString QuantityMissing = QStringLiteral("请输入数据！数量不能为0");
inline const QString SameWarehouse = QStringLiteral("调出调入仓库不能相同");

// Write failures; the whole save is rolled back.
inline const QString WriteLines = QStringLiteral("写明细表失败");
inline const QString SaveRequisitionFailed = QStringLiteral("保存领料单失败！");
inline const QString SaveReturnFailed = QStringLiteral("保存退料单失败！");
inline const QString WriteTransferFailed = QStringLiteral("写调拨单失败！");

// Leaving a changed document by "取消".

// Controls.
inline const QString WarehouseLabel = QStringLiteral("仓库：");
inline const QString OutWarehouseLabel = QStringLiteral("调出仓库：");
inline const QString InWarehouseLabel = QStringLiteral("调入仓库：");
inline const QString Refresh = QStringLiteral("刷新");
inline const QString WarehouseSubject = QStringLiteral("仓库");

// The remark of a line made from a stocktake difference.
inline const QString StocktakeRemark = QStringLiteral("自动盘点调整");

} // namespace warehouse::movements::Texts
