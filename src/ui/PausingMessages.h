/*
 * Wraps another Messages so that each box first pauses the progress window, then forwards to the
 * wrapped object with the same arguments and returns its answer. The wrapped object is held by
 * reference and must outlive this one; the progress pointer may be null.
 */
#pragma once

#include "data/Progress.h"
#include "ui/Messages.h"

namespace ui {

// Messages shown during long work: the progress window steps aside first.
class PausingMessages : public Messages {
public:
    PausingMessages(Messages& shown, data::Progress* progress) : m_shown(shown), m_progress(progress) {}
    void Show(const QString& text, const QString& title = {}, Icon icon = Icon::None) override
    {
        pause();
        m_shown.Show(text, title, icon);
    }
    bool Ask(const QString& text, const QString& title = {}) override
    {
        pause();
        return m_shown.Ask(text, title);
    }
    Answer Choose(const Question& q) override
    {
        pause();
        // Forwards to the wrapped Choose rather than the base default, so the wrapped object's own
        // buttons and default answer are used.
        return m_shown.Choose(q);
    }
    std::optional<QString> InputText(const QString& prompt, const QString& title = {},
                                     const QString& initial = {}) override
    {
        pause();
        return m_shown.InputText(prompt, title, initial);
    }
    std::optional<int> InputNumber(const QString& prompt, const QString& title = {}, int initial = 0,
                                   int minimum = 0, int maximum = 999) override
    {
        pause();
        return m_shown.InputNumber(prompt, title, initial, minimum, maximum);
    }

private:
    void pause()
    {
        if (m_progress)
            m_progress->Pause();
    }
    Messages& m_shown;
    data::Progress* m_progress;
};

} // namespace ui
