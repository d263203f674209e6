#pragma once

namespace shell {
class MainWindow;
}

// Plugs the partner and region windows into the main menu.
void RegisterPartnerWindows(shell::MainWindow& main);
