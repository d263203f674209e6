#pragma once

#include "finance/reconciliation/DailyReconciliation.h"

#include <functional>

class QWidget;

namespace shell {
class Session;
}

namespace finance {

// Opens the sales delivery window on a new delivery holding the adjustment
// (SalesAdjustment.h), marked as changed; true when it opened. The program
// sets it where the delivery window is known.
using SalesAdjustmentOpener =
    std::function<bool(shell::Session& session, QWidget* parent, const SalesAdjustment& adjustment)>;
void SetSalesAdjustmentOpener(SalesAdjustmentOpener opener);

// Opens the window that books a planned adjustment: the transfer, the
// expense or the sale, each after the permission check of its own menu
// command. False when refused or not opened (a reason has been shown).
bool OpenAdjustment(shell::Session& session, QWidget* parent, const AdjustmentPlan& plan);

} // namespace finance
