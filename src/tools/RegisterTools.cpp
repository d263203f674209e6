/*
 * Hands each of the three tool window types to the main window's RegisterWindow, together with its
 * caption.
 */
#include "tools/RegisterTools.h"

#include "shell/MainWindow.h"
#include "tools/AttendanceWindow.h"
#include "tools/CalculatorWindow.h"
#include "tools/TaskWindow.h"

namespace tools {

void RegisterToolWindows(shell::MainWindow& main)
{
    main.RegisterWindow<CalculatorWindow>(QStringLiteral("计算器"));
    main.RegisterWindow<TaskWindow>(QStringLiteral("事务管理"));
    main.RegisterWindow<AttendanceWindow>(QStringLiteral("出勤记录"));
}

} // namespace tools
