#pragma once

namespace shell {
class MainWindow;
}

// Plugs in 采购付款, 销售收款, 加工付款 and 报价系统.
void RegisterPaymentWindows(shell::MainWindow& main);
