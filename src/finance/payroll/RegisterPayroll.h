#pragma once

namespace shell {
class MainWindow;
}

namespace finance {

// Plugs "工资算法", "工资表" and "库存商品" into the 财务 menu.
void RegisterPayrollWindows(shell::MainWindow& main);

} // namespace finance
