/*
 * Holds the fixed Chinese texts of the salary formula window and of the pay sheet window, plus
 * small builders that put an item, a typed value, a row number or a month into a message.
 */
#pragma once

#include <QString>

// What the payroll windows say, shared by rules, windows and tests.
namespace finance::payrolltexts {

inline const QString FormulaCaption = QStringLiteral("工资算法");
inline const QString ItemsPage = QStringLiteral("计算项目");
inline const QString FormulaPage = QStringLiteral("计算公式");
inline const QString AdditionsGroup = QStringLiteral("增加项");
inline const QString DeductionsGroup = QStringLiteral("减少项");
inline const QString PercentLabel = QStringLiteral("比例：");
inline const QString UpdateFormula = QStringLiteral("更新公式");
inline const QString Ok = QStringLiteral("确定");
inline const QString Cancel = QStringLiteral("取消");
inline const QString ItemsWriteFailed = QStringLiteral("写工资计算项失败！");
// The item fills %1 and the typed text fills %2 in one call; the maximum then fills %3.
inline QString PercentInvalid(const QString& item, const QString& typed, int maximum)
{
    return QStringLiteral("「%1」的比例「%2」无效：比例是0到%3之间的整数（百分比，5表示5%），请重新输入！")
        .arg(item, typed)
        .arg(maximum);
}

// The pay sheet window's caption, month bar, buttons, confirmation questions and total row label.
inline const QString PaySheetCaption = QStringLiteral("工资表");
inline const QString MonthLabel = QStringLiteral("月份：");
inline const QString PreviousMonth = QStringLiteral("＜");
inline const QString NextMonth = QStringLiteral("＞");
inline const QString AddPay = QStringLiteral("增加工资");
inline const QString Recalculate = QStringLiteral("重新计算");
inline QString AddPayQuestion(const QString& month) { return QStringLiteral("是否增加 ") + month + QStringLiteral(" 的工资？"); }
inline const QString AddPayTitle = QStringLiteral("增加工资确认");
inline QString MonthListed(const QString& month) { return month + QStringLiteral(" 的工资已经列在表中，不能重复增加！"); }
// The row fills %1, then the item and the typed text fill %2 and %3. The caller passes a one-based
// row.
inline QString CellInvalid(int row, const QString& item, const QString& typed)
{
    return QStringLiteral("第%1行「%2」的「%3」不是有效的金额（数值，绝对值不超过1,000,000,000,000），请重新输入！")
        .arg(row)
        .arg(item, typed);
}
// Asked when a sheet holding typed figures is closed; only Yes closes it.
inline const QString DropTypedQuestion =
    QStringLiteral("工资表中输入的数据不会保存，关闭后将丢失。是否关闭工资表？");
inline const QString DropTypedTitle = QStringLiteral("关闭确认");
inline const QString TotalLabel = QStringLiteral("合计");

// The two leading columns and the three computed ones; the item columns between them take their
// titles from the salary items.
inline const QString DateColumn = QStringLiteral("日期");
inline const QString NameColumn = QStringLiteral("员工姓名");
inline const QString AdditionTotalColumn = QStringLiteral("应付合计");
inline const QString DeductionTotalColumn = QStringLiteral("应扣合计");
inline const QString NetPayColumn = QStringLiteral("实发");

} // namespace finance::payrolltexts
