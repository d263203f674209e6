#pragma once

#include <QString>

namespace ui {

// The text as a shopkeeper types it to find it: each Chinese character
// replaced by the first letter of its (first) Mandarin reading, every other
// character kept; all in lower case. "可口可乐 500ml" gives "kkkl 500ml".
// Characters are looked up one by one in a table filled as they are met,
// so long lists convert fast.
QString PinyinInitials(const QString& text);

// A Chinese (Han) character: the unified ideographs, their extensions and
// the compatibility ideographs.
bool IsHan(char32_t c);

// The text with its Chinese characters in Mandarin readings, in plain
// letters ("可乐" gives "ke le"); empty when the readings are not available.
// The converter is built once for the whole program: it is costly.
QString HanToLatin(const QString& text);

} // namespace ui
