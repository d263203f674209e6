#pragma once

namespace shell {
class MainWindow;
}

namespace app {

// Plugs every window of the system into its menu item. A window is added
// here, in one line, when it is written; until then its item stays disabled.
void RegisterCommands(shell::MainWindow& main);

} // namespace app
