/*
 * Plugs the report and search windows into the main window, each under its menu caption. It also
 * sets the company name that printed and exported reports carry. That name is read through a
 * callback each time, not copied once.
 */
#include "reports/RegisterReports.h"

#include "reports/business/GoodsDetailReportWindow.h"
#include "reports/business/PartnerSummaryWindow.h"
#include "reports/business/ProcessingRequisitionReportWindow.h"
#include "reports/profit/ProfitStatementWindow.h"
#include "reports/search/BusinessSearchWindow.h"
#include "shell/MainWindow.h"
#include "shell/Session.h"
#include "shell/options/CompanySettings.h"
#include "ui/report/ReportExport.h"

namespace reports {

void RegisterReportWindows(shell::MainWindow& main)
{
    // Reports and lists are printed and exported under the shop's name.
    shell::Session& session = main.session();
    // The lambda keeps a reference to the session and reloads the company settings on every call,
    // so later changes to the name show up in new printouts.
    ui::SetReportCompany([&session] { return shell::LoadCompanySettings(session.CompanyPath()).companyName; });
    main.RegisterWindow<ProfitStatementWindow>(QStringLiteral("利润表"));
    main.RegisterWindow<GoodsDetailReportWindow>(QStringLiteral("购销货品详单"));
    main.RegisterWindow<PurchaseSummaryReportWindow>(QStringLiteral("采购业务报表"));
    main.RegisterWindow<SalesSummaryReportWindow>(QStringLiteral("销售业务报表"));
    main.RegisterWindow<ProcessingRequisitionReportWindow>(QStringLiteral("加工领料表"));
    main.RegisterWindow<BusinessSearchWindow>(QStringLiteral("业务查找"));
}

} // namespace reports
