#include "Commands.h"

#include "masterdata/partners/RegisterPartners.h"
#include "shell/MainWindow.h"

namespace app {

void RegisterCommands(shell::MainWindow& main)
{
    RegisterPartnerWindows(main);
}

} // namespace app
