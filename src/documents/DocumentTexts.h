/*
 * Holds the fixed Chinese texts that document windows and saves show: save questions, notice
 * titles, delete labels and failures. It also has three builders: a delete confirmation, a refusal
 * to delete a document that another one has settled, and a notice that a chosen item no longer
 * exists.
 */
#pragma once

#include "data/Money.h"
#include "ui/GroupedNumbers.h"

#include <QString>

namespace documents::Texts {

inline const QString AskSave = QStringLiteral("内容已经改动，是否保存？");
// 取消 of the warehouse requisitions and returns and of processing.
inline const QString AskSaveChanged = QStringLiteral("内容已经变化，是否保存？");
inline const QString AskSaveTitle = QStringLiteral("保存确认");
inline const QString NoticeTitle = QStringLiteral("提示");
inline const QString DocumentGone = QStringLiteral("该单据已经不存在！");
inline const QString OperatorLabel = QStringLiteral("操作员：");
inline const QString ChangedElsewhere =
    QStringLiteral("该单据在打开后已被修改或删除，不能保存！请关闭后重新打开。");
// 删除单据.
inline const QString DeleteButton = QStringLiteral("删除单据");
inline const QString DeletionLogButton = QStringLiteral("删除记录");
inline const QString DeleteTitle = QStringLiteral("删除单据");
inline const QString DeleteFailed = QStringLiteral("删除单据失败！");
inline const QString WriteDeletionLog = QStringLiteral("写删除记录失败！");
inline QString AskDelete(const QString& number, const QString& partner, double total, bool quantity = false)
{
    // The partner and its full-width comma appear only when a partner is given; `quantity` swaps
    // the grouped money figure for a grouped quantity.
    const QString who = partner.isEmpty() ? QString() : partner + QStringLiteral("，");
    const QString figure = quantity ? QStringLiteral("数量 ") + ui::GroupThousands(money::QuantityText(total))
                                    : QStringLiteral("金额 ") + ui::GroupedMoneyText(total);
    return QStringLiteral("确定删除单据 %1（%2%3）吗？\n删除后退回该单据记入的库存、成本和金额，不能恢复。")
        .arg(number, who, figure);
}
inline QString DeleteHeld(const QString& caption, const QString& number)
{
    // %2 is used twice, so the settling document's number appears in both sentences.
    return QStringLiteral("该单据已由%1 %2 核销，不能删除！请先删除或修改%2。").arg(caption, number);
}
inline QString KeyGone(const QString& subject) { return subject + QStringLiteral("已经不存在，请重新选择！"); }

} // namespace documents::Texts
