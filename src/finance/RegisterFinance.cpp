/*
 * Wires the finance module into the program. It registers the consistency checks and the openers
 * of stored documents by number prefix. It also registers the menu windows and the hook that turns
 * a reconciliation surplus into a sales delivery. RegisterFinanceWindows calls the opener and
 * check registrations itself, so a caller with a main window needs only that one call.
 */
#include "finance/RegisterFinance.h"

#include "data/DocumentKinds.h"
#include "documents/DocumentOpeners.h"
#include "finance/money/BankTransferWindow.h"
#include "finance/money/MoneyChecks.h"
#include "finance/money/MoneyDeletion.h"
#include "finance/money/MoneyDocumentWindow.h"
#include "finance/reconciliation/AdjustmentWindowOpeners.h"
#include "finance/reconciliation/DailyReconciliationWindow.h"
#include "trade/SalesDeliveryWindow.h"
#include "shell/MainWindow.h"
#include "shell/maintenance/Consistency.h"

namespace finance {

void RegisterFinanceChecks()
{
    shell::RegisterConsistencyCheck(QStringLiteral("收支单据"), {QString(), CheckMoneyDocuments});
    shell::RegisterConsistencyCheck(QStringLiteral("收支类别"), {QString(), CheckCategoriesOutOfProfit});
}

void RegisterFinanceOpeners()
{
    documents::RegisterStoredOpener(data::Prefix::Income, documents::OpenStoredWindow<OtherIncomeWindow>);
    documents::RegisterStoredOpener(data::Prefix::Expense, documents::OpenStoredWindow<ExpenseWindow>);
    documents::RegisterStoredOpener(data::Prefix::BankTransfer, documents::OpenStoredWindow<BankTransferWindow>);
    // The money deleters are registered together with the openers, so calling
    // RegisterFinanceOpeners alone also sets them up.
    RegisterMoneyDeleters();
}

void RegisterFinanceWindows(shell::MainWindow& main)
{
    // The income, expense and transfer windows take their menu command from the document kind
    // table, the same table the openers are keyed on by prefix.
    main.RegisterWindow<OtherIncomeWindow>(data::Kind(data::Prefix::Income).menuCommand);
    main.RegisterWindow<ExpenseWindow>(data::Kind(data::Prefix::Expense).menuCommand);
    main.RegisterWindow<BankTransferWindow>(data::Kind(data::Prefix::BankTransfer).menuCommand);
    main.RegisterWindow<DailyReconciliationWindow>(QStringLiteral("每日对帐"));
    RegisterFinanceOpeners();
    RegisterFinanceChecks();
    // A surplus of the daily reconciliation becomes a sale in a new delivery.
    SetSalesAdjustmentOpener([](shell::Session& session, QWidget* parent, const SalesAdjustment& a) {
        // The adjustment's method, account and line go to the trade delivery window, and its
        // return value is passed back unchanged.
        return trade::SalesDeliveryWindow::OpenAdjustment(session, parent, a.method, a.accountId, a.line);
    });
}

} // namespace finance
