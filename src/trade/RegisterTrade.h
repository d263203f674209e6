#pragma once

namespace shell {
class MainWindow;
}

namespace trade {

// Plugs the goods document windows into their menu items and registers
// how their stored documents open (RegisterTradeOpeners).
void RegisterTradeWindows(shell::MainWindow& main);

// How a stored receipt or delivery opens by its number, for the windows
// that list documents (查看单据, the business search).
void RegisterTradeOpeners();

} // namespace trade
