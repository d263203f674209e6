#pragma once

namespace shell {
class MainWindow;
}

// Plugs the partner, region, role and employee windows into the main menu.
void RegisterPartnerWindows(shell::MainWindow& main);
