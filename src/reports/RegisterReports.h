#pragma once

namespace shell {
class MainWindow;
}

namespace reports {

// Plugs the report and search windows into their menu items.
void RegisterReportWindows(shell::MainWindow& main);

} // namespace reports
