/*
 * Registers the employee-category and employee windows with the main window, each under the menu
 * title it is opened by.
 */
#include "masterdata/staff/RegisterStaff.h"

#include "masterdata/staff/EmployeeCategoryWindow.h"
#include "masterdata/staff/EmployeeWindow.h"
#include "shell/MainWindow.h"

namespace masterdata {

void RegisterStaffWindows(shell::MainWindow& main)
{
    main.RegisterWindow<EmployeeCategoryWindow>(QStringLiteral("员工类别"));
    main.RegisterWindow<EmployeeWindow>(QStringLiteral("员工资料"));
}

} // namespace masterdata
