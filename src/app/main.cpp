#include "Commands.h"
#include "shell/Startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("belvo"));
    QString error;
    const auto options = shell::ParseArguments(QApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    return shell::RunProgram(*options, app::RegisterCommands);
}
