#pragma once

#include <QString>

namespace shell {

// Picks the font the program draws its Chinese texts with: "Noto Sans CJK SC"
// asked for by name (a general fallback may pick the Japanese face), else
// any family that writes Simplified Chinese. Empty when there is none; the
// texts would then show as empty boxes.
QString ChooseChineseFont();

// Makes the chosen font the application font; false when there is none.
bool ApplyChineseFont();

} // namespace shell
