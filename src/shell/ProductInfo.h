/*
 * Names the program in the window title and in its about caption.
 */
#pragma once

#include <QString>

namespace shell {

inline const QString kProductName = QStringLiteral("Belvo进销存");
inline const QString kAboutCaption = QStringLiteral("Belvo进销存 1.7.1219");

} // namespace shell
