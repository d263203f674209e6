/*
 * Holds the texts of the desk tools as inline constants, so every file that includes them shares
 * one definition. The expression length limit sits beside the message that cites it.
 */
#pragma once

#include <QString>
#include <QStringList>

// What the desk tools say, shared by rules, windows and tests.
namespace tools::texts {

inline const QString CalculatorCaption = QStringLiteral("计算器");
inline const QString CalculatorGroup = QStringLiteral("运算式");
// The longest expression the calculator takes, in characters.
inline constexpr int MaxExpressionLength = 32767;
// Fills %1 from MaxExpressionLength, so the message always names the limit in force.
inline QString ExpressionTooLong()
{
    return QStringLiteral("运算式超过%1个字符（粘贴的内容已被截断），没有计算！请分段计算。").arg(MaxExpressionLength);
}

inline const QString TaskCaption = QStringLiteral("事务管理");
inline const QString TaskShowGroup = QStringLiteral("显示");
inline const QString TaskOpen = QStringLiteral("未完成");
inline const QString TaskDone = QStringLiteral("已完成");
inline const QString TaskAll = QStringLiteral("全部");
inline const QString NewTaskPrompt = QStringLiteral("请输入新事务");
inline const QString NewTaskTitle = QStringLiteral("新事务");
inline const QString EditTaskPrompt = QStringLiteral("编辑修改事务");
inline const QString EditTaskTitle = QStringLiteral("旧事务");
inline const QString ChooseTask = QStringLiteral("请选择事务！");
inline const QString TaskWriteFailed = QStringLiteral("写事务管理失败！");

inline const QString AttendanceCaption = QStringLiteral("考勤表——缺勤记录");
inline const QString AttendanceViewPage = QStringLiteral("查看");
inline const QString AttendanceRecordPage = QStringLiteral("记录");
inline const QStringList AbsenceKinds = {QStringLiteral("事假"), QStringLiteral("病假"), QStringLiteral("旷工"),
                                         QStringLiteral("其它")};
inline const QStringList AbsenceColumns = {QStringLiteral("日期"), QStringLiteral("员工姓名"),
                                           QStringLiteral("缺勤类型"), QStringLiteral("缺勤原因")};
inline const QString ChooseEmployee = QStringLiteral("请选择员工！");
inline const QString AbsenceWriteFailed = QStringLiteral("写考勤表失败！");
inline const QString ChooseAbsence = QStringLiteral("请选择要删除的缺勤记录！");
// The three-argument arg() fills %1, %2 and %3 in one pass, so a name that itself contains "%3" is
// left as it is.
inline QString DeleteAbsenceQuestion(const QString& date, const QString& name, const QString& kind)
{
    return QStringLiteral("是否删除 %1 %2 的%3记录？").arg(date, name, kind);
}
inline const QString DeleteAbsenceTitle = QStringLiteral("删除确认");
inline const QString AbsenceDeleteFailed = QStringLiteral("删除考勤记录失败！");

} // namespace tools::texts
