#include "Commands.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// Qt's own dialogs and widgets (file and print dialogs, calendar popup,
// context menus, message box buttons) speak Chinese too, and dates and
// numbers follow the Chinese locale wherever a window fixes no format.
void useChinese(QApplication& app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(&app);
    if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        std::fprintf(stderr, "belvo: Qt's Chinese texts not found (install qt6-translations-l10n)\n");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("belvo"));
    // A window without a title of its own says whose it is.
    QApplication::setApplicationDisplayName(QStringLiteral("Belvo进销存"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/belvo.png")));
    useChinese(app);
    QString error;
    const auto options = shell::ParseArguments(QApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    return shell::RunProgram(*options, app::RegisterCommands);
}
