#pragma once

namespace shell {
class MainWindow;
}

namespace masterdata {

// Plugs "现金银行", "收付款方式", "收入支出类别" and "选项" into the main menu.
void RegisterAccountWindows(shell::MainWindow& main);

} // namespace masterdata
