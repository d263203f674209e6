/*
 * Registers the three account windows under their menu names, plus a 选项 command. The command opens
 * an options window whose callback refreshes the main window's status bar.
 */
#include "masterdata/accounts/RegisterAccounts.h"

#include "masterdata/accounts/CashBankWindow.h"
#include "masterdata/accounts/IncomeExpenseCategoryWindow.h"
#include "masterdata/accounts/PaymentMethodWindow.h"
#include "shell/MainWindow.h"
#include "shell/options/OptionsWindow.h"

namespace masterdata {

void RegisterAccountWindows(shell::MainWindow& main)
{
    main.RegisterWindow<accounts::CashBankWindow>(QStringLiteral("现金银行"));
    main.RegisterWindow<accounts::PaymentMethodWindow>(QStringLiteral("收付款方式"));
    main.RegisterWindow<accounts::IncomeExpenseCategoryWindow>(QStringLiteral("收入支出类别"));
    // The lambdas capture a pointer, so the command can reach the main window after this function
    // has returned.
    shell::MainWindow* m = &main;
    main.RegisterCommand(QStringLiteral("选项"), [m] {
        m->OpenChild(new shell::OptionsWindow(m->session(), m, [m] { m->RefreshStatusBar(); }));
    });
}

} // namespace masterdata
