#pragma once

#include <QString>

#include <vector>

namespace shell {

class Session;

// Permission areas, numbered as the role window labels its flags.
enum Permission {
    PermBooks = 1,      // 帐务
    PermMasterData = 2, // 资料
    PermPurchase = 3,   // 采购
    PermSales = 4,      // 销售
    PermWarehouse = 5,  // 仓库
    PermCash = 6,       // 现金
    PermFinance = 7,    // 财务
    PermReports = 8,    // 报表
};

inline const QString kNoPermission = QStringLiteral("权限不够！");

// Whether the logged-in role holds permission index (1..8); shows
// "权限不够！" when not. A role name that is not in 员工类别 holds nothing.
bool CheckPermission(Session& session, int index);
// Checks in order and stops at the first refusal, so at most one message
// is shown.
bool CheckPermissions(Session& session, const std::vector<int>& indexes);

} // namespace shell
