/*
 * Registers the four partner master-data windows (customers, suppliers, logistics companies and
 * regions) with the main window, each under its menu title. The region title matches the one
 * RegionWindow passes to its base.
 */
#include "masterdata/partners/RegisterPartners.h"

#include "masterdata/partners/CustomerWindow.h"
#include "masterdata/partners/LogisticsCompanyWindow.h"
#include "masterdata/partners/RegionWindow.h"
#include "masterdata/partners/SupplierWindow.h"
#include "shell/MainWindow.h"

void RegisterPartnerWindows(shell::MainWindow& main)
{
    main.RegisterWindow<masterdata::CustomerWindow>(QStringLiteral("客户资料"));
    main.RegisterWindow<masterdata::SupplierWindow>(QStringLiteral("供应商资料"));
    main.RegisterWindow<masterdata::LogisticsCompanyWindow>(QStringLiteral("物流公司资料"));
    main.RegisterWindow<masterdata::RegionWindow>(QStringLiteral("地区资料"));
}
