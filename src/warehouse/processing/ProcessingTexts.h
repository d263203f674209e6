/*
 * Message, caption and label texts for the processing requisition and assembly windows; the
 * function forms fill a row number, column name, typed value or requisition number into their
 * message.
 */
#pragma once

#include "documents/posting/Unprocessed.h"

#include <QString>

// The texts of the processing requisition and assembly windows, in one
// place so the windows and the tests use the same constants.
namespace warehouse::processing::Texts {

inline const QString RequisitionCaption = QStringLiteral("加工领料");
inline const QString AssemblyCaption = QStringLiteral("加工组装");

// 加工方式, in the order of the combo items.
inline const QString OwnWorkshop = QStringLiteral("自行加工");
inline const QString Outsourced = QStringLiteral("外包加工");

// Processing requisition.
inline const QString QuantityMissing = QStringLiteral("请输入数据！数量不能为0");
inline const QString RequisitionUsed = QStringLiteral("该加工领料已经使用过，不能修改！");
inline const QString WriteRequisition = QStringLiteral("保存加工领料单失败！");
inline const QString IssuedLabel = QStringLiteral("领料计量：");
inline const QString IssuedNegative = QStringLiteral("领料计量不能为负数！");

// Assembly.
inline const QString ChooseProcessor = QStringLiteral("请选择加工商！");
inline const QString FeeZero = QStringLiteral("加工费不能为零！");
inline const QString ProcessedZero = QStringLiteral("加工量不能为零！");
inline const QString ProcessedTooMuch = QStringLiteral("加工量不能大于未加工量！");
// A reference, not a copy: it is the very string object that posting uses for its
// unprocessed-quantity write failure.
inline const QString& WriteUnprocessed = posting::Texts::WriteUnprocessed;
inline const QString WriteConsumption = QStringLiteral("更新原料单列表失败！");
inline const QString WriteAssembly = QStringLiteral("更新加工组装单失败！");
inline const QString WritePayable = QStringLiteral("更新应付款失败！");
inline QString ProcessedNegative(int row) { return QStringLiteral("领料单列表第%1行的本次加工不能为负数！").arg(row); }
inline QString FeeNegative(int row) { return QStringLiteral("领料单列表第%1行的加工费不能为负数！").arg(row); }
inline QString OutputNotPositive(int row)
{
    return QStringLiteral("加工出品第%1行的数量必须大于零！").arg(row);
}
// typed is taken by value so it can be shortened: an entry of more than 20 characters keeps its
// first 20 plus …, so a 25-character entry shows 20 of them.
inline QString ListCellRefused(int row, const QString& column, QString typed)
{
    if (typed.size() > 20)
        typed = typed.left(20) + QStringLiteral("…");
    // column and typed go into %2 and %3 in a single arg call, so a % sequence inside the column
    // name cannot end up replaced by the typed text.
    return QStringLiteral("领料单列表第%1行的%2“%3”不是有效的数值，没有填入！").arg(row).arg(column, typed);
}
inline const QString AssemblyStored = QStringLiteral("该加工组装已经入库，不能修改！");
inline QString RequisitionNotOpen(const QString& number)
{
    return QStringLiteral("领料单%1不能用于本次加工！").arg(number);
}

// 计算成本.
inline const QString NoOutput = QStringLiteral("你还选择加工出品！");
inline const QString OutputQuantityZero = QStringLiteral("加工出品的数量为零，无法计算成本！");
// Names the requisition whose 领料量 is zero, because the cost of one issued unit is 成本 ÷ 领料量.
inline QString IssuedZero(const QString& number) { return QStringLiteral("领料单%1的领料量为零，无法计算成本！").arg(number); }
inline const QString CostInvalid = QStringLiteral("成本无法计算！");

// Assembly window.
inline const QString RequisitionList = QStringLiteral("领料单列表");
inline const QString OutputList = QStringLiteral("加工产出品");
inline const QString MaterialList = QStringLiteral("原材料列表");
inline const QString ComputeCost = QStringLiteral("计算成本");
inline const QString EditSwitch = QStringLiteral("编辑");

inline const QString Notice = QStringLiteral("提示");

} // namespace warehouse::processing::Texts
