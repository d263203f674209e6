#pragma once

namespace shell {
class MainWindow;
}

namespace finance {

// Plugs the finance windows into their menu items ("其它收入", "费用开支",
// "银行存取款", "每日对帐", payroll and stock value), their stored documents
// into "查看单据" and the business search, and their checks into "校验与升级".
void RegisterFinanceWindows(shell::MainWindow& main);

// The parts that need no main window (tests call them alone): how stored
// income, expense and transfer documents open by their number, and the
// finance checks of "校验与升级".
void RegisterFinanceOpeners();
void RegisterFinanceChecks();

} // namespace finance
