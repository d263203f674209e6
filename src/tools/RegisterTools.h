#pragma once

namespace shell {
class MainWindow;
}

namespace tools {

// Plugs the calculator, the task list and the attendance register into the
// 工具 menu (and the toolbar buttons that run them).
void RegisterToolWindows(shell::MainWindow& main);

} // namespace tools
