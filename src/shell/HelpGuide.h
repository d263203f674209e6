#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

class Session;

namespace HelpTexts {
inline const QString NotFound = QStringLiteral("找不到使用说明，它应在：\n%1");
inline const QString CannotOpen = QStringLiteral("无法打开使用说明：\n%1\n请用浏览器打开这个文件。");
inline const QString Title = QStringLiteral("使用说明");
} // namespace HelpTexts

// The user guide shipped with the program, first found of: guide/ beside
// the program (a build), ../share/belvo/guide/ (installed). Empty when none.
QString GuideFile(const QString& programDir);
QStringList GuidePlaces(const QString& programDir);

// "使用说明": opens the guide in the default browser, or says why not.
void OpenGuide(Session& session);

} // namespace shell
