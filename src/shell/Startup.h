#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace shell {

class MainWindow;

inline const QString kConnectFailed = QStringLiteral("数据库连接失败！");

struct StartupOptions {
    QString dataDir; // folder of date/, bak/ and 选项.ini
};

// "--data-dir DIR"; without it the program's own folder. nullopt (with a
// reason in error) for anything else.
std::optional<StartupOptions> ParseArguments(const QStringList& arguments, QString* error = nullptr);

// Plugs the windows of the system into the main menu after login. It lives
// with the program, not here: the windows sit in layers above the shell.
using CommandRegistration = std::function<void(MainWindow&)>;

// Runs the program on a QApplication that exists: opens the books (made new
// when missing), logs in, makes the daily copy and shows the main window
// until it is closed. Returns the process exit code.
int RunProgram(const StartupOptions& options, const CommandRegistration& registerCommands = {});

} // namespace shell
