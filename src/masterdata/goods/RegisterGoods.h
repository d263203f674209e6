#pragma once

namespace shell {
class MainWindow;
}

namespace masterdata {

// Plugs the goods and warehouse windows into the main menu.
void RegisterGoodsWindows(shell::MainWindow& main);

} // namespace masterdata
