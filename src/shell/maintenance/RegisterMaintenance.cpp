#include "shell/maintenance/RegisterMaintenance.h"

#include "shell/MainWindow.h"
#include "shell/maintenance/FileChooser.h"
#include "shell/maintenance/Maintenance.h"

namespace shell {

void RegisterMaintenanceCommands(MainWindow& main)
{
    MainWindow* m = &main;
    main.RegisterCommand(QStringLiteral("备份"), [m] {
        WidgetFileChooser files(m);
        BackupBooks(m->session(), files);
    });
    main.RegisterCommand(QStringLiteral("恢复"), [m] {
        WidgetFileChooser files(m);
        RestoreBooks(m->session(), files);
    });
    main.RegisterCommand(QStringLiteral("启用新帐"), [m] { StartNewBooks(m->session()); });
    main.RegisterCommand(QStringLiteral("校验与升级"), [m] { VerifyAndUpgrade(m->session()); });
}

} // namespace shell
