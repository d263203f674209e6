#pragma once

#include "ReportBench.h"

namespace bench {

// The home screen after login: up on the screen (its figures still to
// come), then every figure and both charts filled in, on the day of the
// newest delivery.
std::vector<MeasuredRow> MeasureHomeScreen(shell::Session& session, int runs);

} // namespace bench
