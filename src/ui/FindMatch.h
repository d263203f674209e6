#pragma once

#include <QString>

namespace ui {

// How well a choice (a goods, partner or account) answers what the user
// typed to find it, letter case ignored; the lower the better:
//   0  its code begins with the text (the search by code comes first)
//   1  its name, or the pinyin initials of its name, begin with the text
//   2  its code, name or initials contain the text
//  -1  no match, and for an empty text.
// `initials` are PinyinInitials(name), passed in so that long lists work
// them out once.
int MatchRank(const QString& typed, const QString& code, const QString& name, const QString& initials);

inline constexpr int kWorstMatch = 2;

} // namespace ui
