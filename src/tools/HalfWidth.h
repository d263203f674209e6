#pragma once

#include <QString>

namespace tools {

// Numbers typed with a Chinese input method come in full-width forms:
// "１２３．５", "（２＋３）＊４", an ideographic space, "。" for the point.
// Gives the text with those forms as their ASCII characters, so a box that
// reads numbers reads them as the digits and signs they are; every other
// character stays as it is.
QString HalfWidth(const QString& text);

} // namespace tools
