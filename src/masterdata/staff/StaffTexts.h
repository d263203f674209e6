#pragma once

#include <QString>

// What the role and employee windows say, shared by rules, windows and tests.
namespace masterdata::StaffTexts {

inline const QString SaveQuestionEmployee = QStringLiteral("内容已经改动，是否保存？");

inline const QString RoleNameEmpty = QStringLiteral("请输入类别名称！");
inline const QString RoleSaveFailed = QStringLiteral("保存员工类别失败！");
inline const QString ChooseOperator = QStringLiteral("请选择操作员！");
inline const QString WrongPassword = QStringLiteral("密码错误！");
inline const QString PasswordsDiffer = QStringLiteral("密码不正确！");
inline const QString EmployeeSaveFailed = QStringLiteral("写员工资料失败！");

inline const QString OldPasswordPrompt = QStringLiteral("请输入旧密码");
inline const QString OldPasswordTitle = QStringLiteral("旧密码");
inline const QString NewPasswordPrompt = QStringLiteral("请输入新密码");
inline const QString NewPasswordTitle = QStringLiteral("新密码");
inline const QString ConfirmPasswordPrompt = QStringLiteral("请再次输入密码，以便确认！");
inline const QString ConfirmPasswordTitle = QStringLiteral("确认密码");
// An empty new password removes the password only when the user says so.
inline const QString ClearPasswordQuestion = QStringLiteral("新密码为空。是否取消该员工类别的密码？");
inline const QString ClearPasswordTitle = QStringLiteral("取消密码");

// Refusals: login and the permission check find the role by its name.
inline QString RoleNameTaken(const QString& name)
{
    return QStringLiteral("员工类别 ") + name + QStringLiteral(" 已经存在！");
}
inline const QString RoleInUse = QStringLiteral("该员工类别还有员工，不能被删除");
inline const QString RoleLoggedIn = QStringLiteral("该员工类别正在登录使用，不能被删除");
inline const QString LastRole = QStringLiteral("这是最后一个员工类别，不能被删除");
inline const QString DeleteFailed = QStringLiteral("删除失败！");

inline const QString Yes = QStringLiteral("√");
inline const QString No = QStringLiteral("○");

} // namespace masterdata::StaffTexts
