/*
 * Draws a one-line text bar on stderr for a count out of a total. Step redraws only when the count
 * has changed, and at most once per 100 ms unless the count has reached the total. Finish draws
 * the full bar once and ends the line. The destructor calls Finish, so the line is closed even
 * without an explicit call.
 */
#pragma once

#include <QString>

#include <chrono>
#include <cstdio>

// A one-line progress bar on the terminal (stderr), redrawn at most ten
// times a second.
class Progress {
public:
    // A total of zero or less becomes 1, so the divisions in Step never divide by zero.
    Progress(QString label, long long total) : m_label(std::move(label)), m_total(total > 0 ? total : 1) {}
    ~Progress() { Finish(); }

    void Step(long long done)
    {
        const auto now = std::chrono::steady_clock::now();
        // On the first call m_last is the clock's epoch, so the first count is always drawn.
        if (done == m_shown || (done < m_total && now - m_last < std::chrono::milliseconds(100)))
            return;
        m_last = now;
        m_shown = done;
        const int width = 30;
        // For example, 50 of 200 fills 7 of the 30 marks and shows 25%.
        const int filled = int(width * done / m_total);
        std::fprintf(stderr, "\r%-10s [%s%s] %3lld%% %lld/%lld", qPrintable(m_label),
                     std::string(filled, '#').c_str(), std::string(width - filled, '.').c_str(),
                     done * 100 / m_total, done, m_total);
        std::fflush(stderr);
    }
    void Finish()
    {
        // Guards against a second newline when Finish was called before the destructor.
        if (m_finished)
            return;
        m_finished = true;
        Step(m_total);
        std::fprintf(stderr, "\n");
    }

private:
    QString m_label;
    long long m_total;
    bool m_finished = false;
    long long m_shown = -1;
    std::chrono::steady_clock::time_point m_last{};
};
