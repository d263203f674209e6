/*
 * Connects each window group of the program to the main window's menu through its own registration
 * function. It then makes the goods picker's "新增" button open the goods editor, and creates the
 * single shared picker. The hook is installed before the picker is created, and both are tied to
 * the main window's session.
 */
#include "Commands.h"

#include "data/Database.h"
#include "finance/RegisterFinance.h"
#include "finance/payroll/RegisterPayroll.h"
#include "home/RegisterHome.h"
#include "masterdata/accounts/RegisterAccounts.h"
#include "masterdata/goods/GoodsEditWindow.h"
#include "masterdata/goods/RegisterGoods.h"
#include "masterdata/partners/RegisterPartners.h"
#include "masterdata/staff/RegisterStaff.h"
#include "reports/RegisterReports.h"
#include "shell/MainWindow.h"
#include "shell/Session.h"
#include "shell/maintenance/RegisterMaintenance.h"
#include "tools/RegisterTools.h"
#include "trade/RegisterTrade.h"
#include "trade/payments/RegisterPayments.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "warehouse/RegisterWarehouse.h"

namespace app {

namespace {

// "新增" in the goods picker opens the goods editor on a new goods.
void connectPickerToGoodsEditor(shell::Session& session)
{
    // The hook keeps a reference to the session. It returns an empty text when the editor gives
    // back key 0. Otherwise it returns the 货品编码 of the goods with that 货品ID, so the picker can
    // select it.
    trade::GoodsPickerWindow::SetNewGoodsHook([&session](QWidget* parent) {
        const int key = masterdata::GoodsEditWindow::EditGoods(session, parent);
        return key == 0 ? QString()
                        : session.Db().ScalarText(QStringLiteral("select 货品编码 from 货品资料 where 货品ID=?"), {key});
    });
}

} // namespace

void RegisterCommands(shell::MainWindow& main)
{
    shell::RegisterMaintenanceCommands(main);
    RegisterPartnerWindows(main);
    masterdata::RegisterStaffWindows(main);
    masterdata::RegisterGoodsWindows(main);
    masterdata::RegisterAccountWindows(main);
    trade::RegisterTradeWindows(main);
    RegisterPaymentWindows(main);
    finance::RegisterFinanceWindows(main);
    finance::RegisterPayrollWindows(main);
    reports::RegisterReportWindows(main);
    tools::RegisterToolWindows(main);
    warehouse::RegisterWarehouseWindows(main);
    home::RegisterHomeScreen(main);

    // The one goods picker of all document windows lives, hidden, as long
    // as the main window.
    connectPickerToGoodsEditor(main.session());
    trade::GoodsPickerWindow::Shared(main.session(), &main);
}

} // namespace app
