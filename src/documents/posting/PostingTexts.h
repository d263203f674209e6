#pragma once

#include <QString>

// The failures of the balance writes every document posts through; the
// subsystems' texts refer to these.
namespace posting::Texts {

inline const QString WriteTotalStock = QStringLiteral("写总库存量失败！");
inline const QString WriteWarehouseStock = QStringLiteral("写分仓库存失败！");
inline const QString WriteGoods = QStringLiteral("写货品资料失败！");
inline const QString WriteCostRecord = QStringLiteral("写加权价记录失败！");
inline const QString WriteCash = QStringLiteral("写现金银行失败！");
inline const QString WriteAllocation = QStringLiteral("写收取金额（数量）失败！");

} // namespace posting::Texts
