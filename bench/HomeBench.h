#pragma once

#include "ReportBench.h"

namespace bench {

// The home screen after login: up on the screen (its figures still to
// come), then every figure and both charts filled in, on the day of the
// newest delivery.
std::vector<MeasuredRow> MeasureHomeScreen(shell::Session& session, int runs);

// From the login's OK to the main window up and answering: every command
// plugged in, the status bar filled, the frame and the home screen painted.
std::vector<MeasuredRow> MeasureMainWindowAfterLogin(shell::Session& session, int runs);

} // namespace bench
