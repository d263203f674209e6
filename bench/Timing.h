/*
 * Timing helpers for the benchmarks: one steady-clock measurement, the median of several runs, and
 * the process's peak memory.
 */
#pragma once

#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace bench {

inline double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median time of `runs` runs of work, in milliseconds.
inline double MedianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(Milliseconds(work));
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper of the two middle times; for example, 4 runs give the
    // third fastest, and 0 runs give 0.
    return times.empty() ? 0.0 : times[times.size() / 2];
}

inline double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    return usage.ru_maxrss / 1024.0;
}

} // namespace bench
