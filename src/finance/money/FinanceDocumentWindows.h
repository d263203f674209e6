#pragma once

#include "documents/DocumentBrowser.h"

class QWidget;

namespace shell {
class Session;
}

namespace finance {

// The questions of the finance document windows: "内容已经改动，是否保存？"
// before leaving a changed document, from 前单, 后单, 取消 and the close box.
documents::BrowseRules FinanceBrowseRules();

// Opens a new window of class W on the stored document with that number;
// false (and no window) when none has it.
template <class W>
bool OpenStoredIn(shell::Session& session, QWidget* parent, const QString& number)
{
    auto* w = new W(session, parent);
    if (!w->ShowNumber(number)) {
        delete w;
        return false;
    }
    w->show();
    return true;
}

} // namespace finance
