/*
 * Binds the four maintenance commands of the main window to the functions in Maintenance; each
 * command builds its own dialogs and progress window for a single run.
 */
#include "shell/maintenance/RegisterMaintenance.h"

#include "shell/MainWindow.h"
#include "shell/maintenance/FileChooser.h"
#include "shell/maintenance/Maintenance.h"
#include "shell/maintenance/ProgressWindow.h"

namespace shell {

namespace t = MaintenanceTexts;

void RegisterMaintenanceCommands(MainWindow& main)
{
    // The lambdas capture the window's address, so the window must outlive its commands; each
    // ProgressWindow closes when its lambda returns.
    MainWindow* m = &main;
    main.RegisterCommand(QStringLiteral("备份"), [m] {
        WidgetFileChooser files(m);
        ProgressWindow progress(m, t::BackupProgressTitle);
        BackupBooks(m->session(), files, progress);
    });
    main.RegisterCommand(QStringLiteral("恢复"), [m] {
        WidgetFileChooser files(m);
        ProgressWindow progress(m, t::RestoreProgressTitle);
        RestoreBooks(m->session(), files, progress);
    });
    main.RegisterCommand(QStringLiteral("启用新帐"), [m] {
        ProgressWindow progress(m, t::NewBooksProgressTitle);
        StartNewBooks(m->session(), progress);
    });
    main.RegisterCommand(QStringLiteral("校验与升级"), [m] {
        ProgressWindow progress(m, t::VerifyProgressTitle);
        VerifyAndUpgrade(m->session(), progress);
    });
}

} // namespace shell
