#pragma once

namespace shell {
class MainWindow;
}

namespace warehouse {

// The consistency checks of the warehouse documents, run by "校验与升级".
void RegisterWarehouseChecks();

// How stored warehouse, processing and repair documents open by their
// number (查看单据, the business search) and how they are deleted.
void RegisterWarehouseOpeners();

// Plugs the windows of the 仓库管理 menu into their items, with the checks
// and openers above.
void RegisterWarehouseWindows(shell::MainWindow& main);

} // namespace warehouse
