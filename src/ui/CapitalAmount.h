#pragma once

#include <QString>

namespace ui {

// The amount in the Chinese financial capital form printed after "大写：":
// 壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分, 壹佰元整, 壹元零伍分. The amount is
// rounded to cents first; a negative amount is prefixed with "负".
QString CapitalAmount(double amount);

} // namespace ui
