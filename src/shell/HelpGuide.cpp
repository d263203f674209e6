/*
 * Finds the user guide beside the program or in the installed share folder and opens it in the
 * default browser. It shows a warning when the guide is missing or the browser cannot open it.
 */
#include "shell/HelpGuide.h"

#include "shell/Session.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace shell {

QStringList GuidePlaces(const QString& programDir)
{
    const QDir dir(programDir);
    // cleanPath turns "bin/../share" into a plain path for the existence check and for the
    // message.
    return {QDir::cleanPath(dir.filePath(QStringLiteral("guide/index.html"))),
            QDir::cleanPath(dir.filePath(QStringLiteral("../share/belvo/guide/index.html")))};
}

QString GuideFile(const QString& programDir)
{
    for (const QString& place : GuidePlaces(programDir))
        if (QFileInfo::exists(place))
            return place;
    return {};
}

void OpenGuide(Session& session)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString file = GuideFile(programDir);
    if (file.isEmpty()) {
        // When neither place exists, the first one, beside the program, is the one named to the
        // user.
        session.Messages().Show(HelpTexts::NotFound.arg(QDir::toNativeSeparators(GuidePlaces(programDir).constFirst())),
                                HelpTexts::Title, ui::Icon::Warning);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        session.Messages().Show(HelpTexts::CannotOpen.arg(QDir::toNativeSeparators(file)), HelpTexts::Title,
                                ui::Icon::Warning);
}

} // namespace shell
