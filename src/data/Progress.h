#pragma once

#include <QString>
#include <QtGlobal>

namespace data {

// How far a long piece of work has come, told to whoever shows it. The work
// asks after each step whether to go on; only work that loses nothing when
// stopped offers to be stopped.
class Progress {
public:
    virtual ~Progress() = default;
    // A new stage of the work, named for the user.
    virtual void Stage(const QString& text) = 0;
    // done of total (total 0: how much is left is unknown). False when the
    // user asked to stop.
    virtual bool Report(qint64 done, qint64 total) = 0;
    // Whether the user may stop the work from here on.
    virtual void SetCancelable(bool cancelable) = 0;
    // The work is over, or waits for the user (a question): nothing shows
    // until the next Stage or Report.
    virtual void Pause() {}
};

// Work run where nobody watches (tests, the benchmark).
class NoProgress : public Progress {
public:
    void Stage(const QString&) override {}
    bool Report(qint64, qint64) override { return true; }
    void SetCancelable(bool) override {}
};

} // namespace data
