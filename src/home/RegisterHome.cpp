/*
 * Installs a HomeWidget as the main window's central widget; its opener forwards command names to
 * RunCommand.
 */
#include "home/RegisterHome.h"

#include "home/HomeWidget.h"
#include "shell/MainWindow.h"

namespace home {

void RegisterHomeScreen(shell::MainWindow& main)
{
    main.setCentralWidget(new HomeWidget(main.session(), [&main](const QString& command) { main.RunCommand(command); }, &main));
}

} // namespace home
