#pragma once

#include <QString>

// The texts of the daily reconciliation, in one place so the window and the
// tests use the same constants.
namespace finance::ReconciliationTexts {

inline const QString Caption = QStringLiteral("每日对帐");
inline const QString AccountTitle = QStringLiteral("现金银行");
inline const QString BookTitle = QStringLiteral("帐面数额");
inline const QString ExpressionTitle = QStringLiteral("计算数据");
inline const QString CountedTitle = QStringLiteral("实际数额");
inline const QString DifferenceTitle = QStringLiteral("差额");
inline const QString BalancingLabel = QStringLiteral("自动找平帐户：");
inline const QString RelatedLabel = QStringLiteral("关联调整帐户：");
inline const QString Refresh = QStringLiteral("刷新");
inline const QString Adjust = QStringLiteral("调整");
// Whether the day shown is stored in the books or not yet.
inline const QString StoredDay = QStringLiteral("已保存的对帐");
inline const QString NewDay = QStringLiteral("新对帐（尚未保存）");

inline const QString ChooseBalancing = QStringLiteral("请选择自动找平帐户！");
inline const QString SameAccounts = QStringLiteral("自动调整帐户与关联调整帐户不能相同！");
inline const QString Balanced = QStringLiteral("已经平衡，不需要调整！");
inline const QString NotCounted = QStringLiteral("该帐户的计算数据为空或无法计算，请先清点！");
inline const QString WriteReconciliation = QStringLiteral("写每日对帐失败！");
inline const QString NoGoodsForSale = QStringLiteral("货品资料中没有货品，无法生成调整销售单！");

// The mark of the goods line of a sale that books a surplus.
inline const QString SaleRemark = QStringLiteral("自动调整");
inline const QString AdjustmentGoodsCode = QStringLiteral("qt");

} // namespace finance::ReconciliationTexts
