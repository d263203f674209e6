#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace shell {

class Session;

namespace OptionTexts {
inline const QString WrongPassword = QStringLiteral("密码错误，当前操作员不变！");
inline const QString PasswordPrompt = QStringLiteral("请输入%1的密码：");
inline const QString PasswordTitle = QStringLiteral("更换操作员");
inline const QString SaveFailed = QStringLiteral("写选项文件失败！");
// The setting, its bound and the length typed.
inline const QString TextTooLong = QStringLiteral("%1最多%2个字，现在是%3个字，请删减后再确定！");
} // namespace OptionTexts

// The defaults of "选项.ini" as the options window edits them.
struct WorkOptions {
    int salespersonIndex = 0; // -1 for none
    int warehouseIndex = 0;
    QString operatorRole;     // the role proposed at the next login
    bool autoSort = true;
    bool autoPurchasePrice = true;
    bool allowNegativeStock = false;
};

// Asks for the password of a role; nullopt when the user cancels.
using PasswordPrompt = std::function<std::optional<QString>(const QString& role)>;

enum class OperatorChange { Unchanged, Changed, Refused };

// Makes role the current operator when the user proves to know its
// password (a role without one needs none). Refused leaves the current
// operator and says so.
OperatorChange ChangeOperator(Session& session, const QString& role, const PasswordPrompt& askPassword);

// Stores the options in "选项.ini" and in the session. The role is stored as
// the one proposed at login (an empty role leaves the stored one); it becomes
// the current operator only through ChangeOperator.
bool SaveWorkOptions(Session& session, const WorkOptions& options, const PasswordPrompt& askPassword);

} // namespace shell
