#pragma once

#include <QString>

namespace documents::Texts {

inline const QString AskSave = QStringLiteral("内容已经改动，是否保存？");
// 取消 of the warehouse requisitions and returns and of processing.
inline const QString AskSaveChanged = QStringLiteral("内容已经变化，是否保存？");
inline const QString AskSaveTitle = QStringLiteral("保存确认");
inline const QString DocumentGone = QStringLiteral("该单据已经不存在！");
inline const QString OperatorLabel = QStringLiteral("操作员：");
inline const QString ChangedElsewhere =
    QStringLiteral("该单据在打开后已被修改或删除，不能保存！请关闭后重新打开。");
inline QString KeyGone(const QString& subject) { return subject + QStringLiteral("已经不存在，请重新选择！"); }

} // namespace documents::Texts
