#include "Commands.h"

#include "masterdata/accounts/RegisterAccounts.h"
#include "masterdata/goods/RegisterGoods.h"
#include "masterdata/partners/RegisterPartners.h"
#include "shell/maintenance/RegisterMaintenance.h"
#include "shell/MainWindow.h"

namespace app {

void RegisterCommands(shell::MainWindow& main)
{
    shell::RegisterMaintenanceCommands(main);
    RegisterPartnerWindows(main);
    masterdata::RegisterGoodsWindows(main);
    masterdata::RegisterAccountWindows(main);
}

} // namespace app
