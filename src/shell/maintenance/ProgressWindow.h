#pragma once

#include "data/Progress.h"

#include <QElapsedTimer>

#include <memory>

class QWidget;

namespace shell {

class StoppableProgressDialog;

// Long work shown to the shopkeeper: a progress window that appears only
// once the work has taken longer than a moment, keeps the windows painted
// while it runs, and offers 取消 while stopping loses nothing.
class ProgressWindow : public data::Progress {
public:
    ProgressWindow(QWidget* parent, const QString& title);
    ~ProgressWindow() override;

    void Stage(const QString& text) override;
    bool Report(qint64 done, qint64 total) override;
    void SetCancelable(bool cancelable) override;
    void Pause() override;

private:
    // Shows the window once the work has lasted a moment, and keeps the
    // windows painted.
    void working();

    std::unique_ptr<StoppableProgressDialog> m_dialog;
    QElapsedTimer m_sinceStart; // invalid while no work runs
    QElapsedTimer m_sincePaint;
};

} // namespace shell
