/*
 * Routes a planned adjustment to the window that books it: the bank transfer window, the expense
 * window, or a sales delivery reached through an opener set from outside. The sale route checks
 * the delivery command's permissions, needs the opener to have been set, and prepares the sale
 * from the database before calling it.
 */
#include "finance/reconciliation/AdjustmentWindowOpeners.h"

#include "data/DocumentKinds.h"
#include "finance/money/BankTransferWindow.h"
#include "finance/money/MoneyDocumentWindow.h"
#include "finance/reconciliation/ReconciliationTexts.h"
#include "shell/MainMenu.h"
#include "shell/MainWindow.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "ui/Messages.h"

namespace finance {

namespace {

SalesAdjustmentOpener& salesOpener()
{
    // A function-local static, created empty on first use and replaced by
    // SetSalesAdjustmentOpener.
    static SalesAdjustmentOpener opener;
    return opener;
}

bool openSale(shell::Session& session, QWidget* parent, const SalesAdjustmentRequest& request)
{
    const QString command = data::Kind(data::Prefix::Delivery).menuCommand;
    if (!shell::CheckPermissions(session, shell::CommandPermissions(command)))
        return false;
    // With no opener set yet, the sale is shown as not available.
    if (!salesOpener()) {
        session.Messages().Show(shell::kNotAvailable);
        return false;
    }
    const std::optional<SalesAdjustment> sale = PrepareSalesAdjustment(session.Db(), request);
    // When preparation finds nothing to sell, the route ends here with a message.
    if (!sale) {
        session.Messages().Show(ReconciliationTexts::NoGoodsForSale);
        return false;
    }
    return salesOpener()(session, parent, *sale);
}

} // namespace

void SetSalesAdjustmentOpener(SalesAdjustmentOpener opener) { salesOpener() = std::move(opener); }

bool OpenAdjustment(shell::Session& session, QWidget* parent, const AdjustmentPlan& plan)
{
    switch (plan.kind) {
    case AdjustmentPlan::Transfer:
        return BankTransferWindow::OpenPrefilled(session, parent, plan.transfer) != nullptr;
    case AdjustmentPlan::Expense:
        return ExpenseWindow::OpenAdjustment(session, parent, plan.expense) != nullptr;
    case AdjustmentPlan::Sale:
        return openSale(session, parent, plan.sale);
    }
    // Reached only for a kind outside the three listed.
    return false;
}

} // namespace finance
