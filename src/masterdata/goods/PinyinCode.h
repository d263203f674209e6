#pragma once

#include <QString>

namespace masterdata {

// The goods code proposed for a name: the name without leading and trailing
// blanks, each Chinese character replaced by the first letter of its Mandarin
// reading (nothing when it has none), every other character kept; lower
// case; longer than 10 characters: the first 9 and the last one.
QString PinyinCode(const QString& name);

} // namespace masterdata
