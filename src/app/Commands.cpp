#include "Commands.h"

#include "shell/MainWindow.h"

namespace app {

void RegisterCommands(shell::MainWindow& main)
{
    // For example: main.RegisterWindow<trade::PurchaseReceiptWindow>(QStringLiteral("采购入库"));
    (void)main;
}

} // namespace app
