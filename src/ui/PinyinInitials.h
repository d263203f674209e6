#pragma once

#include <QString>

namespace ui {

// The text as a shopkeeper types it to find it: each Chinese character
// replaced by the first letter of its (first) Mandarin reading, every other
// character kept; all in lower case. "可口可乐 500ml" gives "kkkl 500ml".
// Characters are looked up one by one in a table filled as they are met,
// so long lists convert fast.
QString PinyinInitials(const QString& text);

} // namespace ui
