#pragma once

#include <QString>

namespace shell {

inline const QString kProductName = QStringLiteral("Belvo进销存");
inline const QString kAboutCaption = QStringLiteral("Belvo进销存 1.7.1219");
inline const QString kHomePage = QStringLiteral("https://belvo.example/");
// The instructions page; 选项.ini may name another under [默认] 使用说明.
inline const QString kDefaultHelpUrl = QStringLiteral("https://belvo.example/help/");

} // namespace shell
