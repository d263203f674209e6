#pragma once

#include <QString>

namespace shell {

class Session;

// Names and defaults of the settings file "选项.ini", shared by start-up and
// the options window.
namespace OptionKeys {
inline const QString Section = QStringLiteral("默认");
inline const QString Operator = QStringLiteral("操作员");
inline const QString Salesperson = QStringLiteral("业务员");
inline const QString Warehouse = QStringLiteral("仓库");
inline const QString AutoSort = QStringLiteral("货品自动排序");
inline const QString AutoPurchasePrice = QStringLiteral("进价自动修改");
inline const QString AllowNegativeStock = QStringLiteral("允许负库存");
inline const QString DefaultOperator = QStringLiteral("管理员");
} // namespace OptionKeys

// Yes/no settings are stored as "真" / "假"; only "真" reads as yes.
bool IsYes(const QString& text);
QString YesNoText(bool value);
// A number stored as decimal text; anything else reads as fallback.
int ReadNumber(const QString& text, int fallback = 0);

// The role proposed at login (key 操作员, "管理员" when missing).
QString ReadDefaultOperator(const Session& session);
// Sets the default salesperson and warehouse positions and the goods
// settings from the file; a missing file or key gives the defaults.
void LoadWorkSettings(Session& session);

} // namespace shell
