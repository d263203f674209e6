#pragma once

namespace shell {

class MainWindow;

// Plugs "备份", "恢复", "启用新帐" and "校验与升级" into the main menu.
void RegisterMaintenanceCommands(MainWindow& main);

} // namespace shell
