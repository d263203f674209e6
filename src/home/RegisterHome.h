#pragma once

namespace shell {
class MainWindow;
}

namespace home {

// Puts the home screen in the middle of the main window; its items run the
// main window's menu commands (with their permission checks).
void RegisterHomeScreen(shell::MainWindow& main);

} // namespace home
