#pragma once

namespace shell {
class MainWindow;
}

namespace masterdata {

// Plugs "员工类别" and "员工资料" into the main menu.
void RegisterStaffWindows(shell::MainWindow& main);

} // namespace masterdata
