#include "shell/Startup.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "shell/DailyCopy.h"
#include "shell/Fonts.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace shell {

std::optional<StartupOptions> ParseArguments(const QStringList& arguments, QString* error)
{
    StartupOptions options;
    options.dataDir = QCoreApplication::applicationDirPath();
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--data-dir") && i + 1 < arguments.size()) {
            options.dataDir = arguments[++i];
        } else if (a.startsWith(QLatin1String("--data-dir="))) {
            options.dataDir = a.mid(int(sizeof("--data-dir=")) - 1);
        } else {
            if (error)
                *error = QStringLiteral("usage: belvo [--data-dir DIR]");
            return std::nullopt;
        }
    }
    return options;
}

int RunProgram(const StartupOptions& options, const CommandRegistration& registerCommands)
{
    if (!ApplyChineseFont())
        std::fprintf(stderr, "belvo: no Chinese font found (install fonts-noto-cjk); texts may not show\n");

    data::Database db;
    ui::WidgetMessages messages;
    Session session(db, messages);
    QDir().mkpath(options.dataDir);
    session.RunDir = QDir(options.dataDir).absolutePath() + QLatin1Char('/');
    session.OperationOk = false;

    // New books are made only when there are none; a file that is there but
    // is not our database is reported, never replaced.
    data::Schema::EnsureBooks(session.RunDir);
    if (!db.OpenDatabase(session.DatabasePath())) {
        messages.Show(kConnectFailed, QString(), ui::Icon::Error);
        return 1;
    }

    session.CurrentOperator = ReadDefaultOperator(session);
    // Declared after the session and the connection: it closes the
    // connection when it goes, and goes first.
    auto window = std::make_unique<MainWindow>(session);
    messages.SetParent(window.get());
    {
        LoginWindow login(session, window.get());
        // The benchmark times start-up to the login window: with this set the
        // program leaves as soon as the window is up.
        if (qEnvironmentVariableIsSet("BELVO_EXIT_AT_LOGIN"))
            QTimer::singleShot(0, &login, &QDialog::reject);
        if (login.exec() != QDialog::Accepted || !session.OperationOk)
            return 0;
    }

    session.WorkDate = QDate::currentDate();
    LoadWorkSettings(session);
    MakeDailyCopy(db, session.RunDir, session.WorkDate);
    if (registerCommands)
        registerCommands(*window);
    window->RefreshStatusBar();

    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(window.get(), &MainWindow::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->show();
    return QApplication::exec();
}

} // namespace shell
