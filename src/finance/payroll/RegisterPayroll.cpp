/*
 * Registers the salary formula, pay sheet and stock value windows with the main window, each under
 * its Chinese title.
 */
#include "finance/payroll/RegisterPayroll.h"

#include "finance/payroll/PayrollWindow.h"
#include "finance/payroll/SalaryFormulaWindow.h"
#include "finance/stockvalue/StockValueWindow.h"
#include "shell/MainWindow.h"

namespace finance {

void RegisterPayrollWindows(shell::MainWindow& main)
{
    main.RegisterWindow<SalaryFormulaWindow>(QStringLiteral("工资算法"));
    main.RegisterWindow<PayrollWindow>(QStringLiteral("工资表"));
    main.RegisterWindow<StockValueWindow>(QStringLiteral("库存商品"));
}

} // namespace finance
