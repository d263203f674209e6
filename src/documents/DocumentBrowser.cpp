#include "documents/DocumentBrowser.h"

namespace documents {

void DocumentBrowser::ShownNew()
{
    m_position = -1;
    m_storedNumber.clear();
    m_modified = false;
}

void DocumentBrowser::ShownStored(int position, const QString& number)
{
    m_position = position;
    m_storedNumber = number;
    m_modified = false;
}

void DocumentBrowser::Saved(const QString& number)
{
    m_storedNumber = number;
    m_position = m_target.PositionOf(number);
    m_modified = false;
}

DocumentBrowser::Outcome DocumentBrowser::askToSave()
{
    if (!m_modified)
        return Outcome::Kept;
    const ui::Answer answer = m_target.Ask({m_rules.saveQuestion, m_rules.saveTitle, ui::Buttons::YesNo,
                                            ui::Answer::Yes, ui::Icon::Question});
    if (answer != ui::Answer::Yes) {
        m_modified = false;
        return Outcome::Discarded;
    }
    return m_target.SaveShown() ? Outcome::Saved : Outcome::Refused;
}

bool DocumentBrowser::saveIfModified() { return !m_modified || m_target.SaveShown(); }

void DocumentBrowser::Previous()
{
    const bool wasNew = IsNew();
    const Outcome outcome = askToSave();
    if (outcome == Outcome::Refused)
        return;
    int target;
    if (wasNew) {
        const int count = m_target.StoredCount();
        if (count == 0)
            return;
        // A new document just saved: the one before it, as from a stored one.
        target = outcome == Outcome::Saved ? m_position - 1 : count - 1;
    } else {
        target = m_position - 1;
    }
    m_target.ShowPosition(target < 0 ? 0 : target);
}

void DocumentBrowser::Next()
{
    const bool wasNew = IsNew();
    const Outcome outcome = askToSave();
    if (outcome == Outcome::Refused)
        return;
    if (wasNew) {
        // Past the newest there is only a new document: a saved one makes
        // room for the next; otherwise the entry stays as it is.
        if (outcome == Outcome::Saved)
            m_target.ShowNew();
        return;
    }
    const int position = m_position + 1;
    if (m_target.HasPosition(position))
        m_target.ShowPosition(position);
    else
        m_target.ShowNew();
}

void DocumentBrowser::SaveAndNew()
{
    // A failed save keeps the document on screen for correction.
    if (!saveIfModified())
        return;
    m_target.ShowNew();
}

void DocumentBrowser::Ok()
{
    if (!saveIfModified())
        return;
    m_modified = false;
    m_target.CloseWindow();
}

void DocumentBrowser::Cancel()
{
    if (m_modified) {
        const ui::Answer answer = m_target.Ask({m_rules.cancelQuestion, m_rules.cancelTitle, ui::Buttons::YesNo,
                                                ui::Answer::Yes, ui::Icon::Question});
        // A failed save keeps the document rather than dropping what was typed.
        if (answer == ui::Answer::Yes && !m_target.SaveShown())
            return;
    }
    m_modified = false;
    m_target.CloseWindow();
}

bool DocumentBrowser::CloseRequested()
{
    if (!m_modified || !m_rules.closeAsks)
        return true;
    const ui::Answer answer = m_target.Ask({m_rules.saveQuestion, m_rules.saveTitle, ui::Buttons::YesNoCancel,
                                            ui::Answer::Yes, ui::Icon::Question});
    if (answer == ui::Answer::Cancel)
        return false;
    if (answer == ui::Answer::Yes && !m_target.SaveShown())
        return false;
    m_modified = false;
    return true;
}

} // namespace documents
