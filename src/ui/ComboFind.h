#pragma once

#include <QString>

class QComboBox;

namespace ui {

// Item data of a choice: its code (a partner's 编码, a goods' 货品编码), when
// it has one. The item text is its name.
inline constexpr int ComboCodeRole = Qt::UserRole + 1;
// What the completer matches: code, name and pinyin initials of the name.
inline constexpr int ComboSearchRole = Qt::UserRole + 2;

// Lets the user find an item of a goods, partner or account choice by
// typing its code, its name or the pinyin initials of its name: the box
// becomes editable and lists the matches under it as the user types (Chinese
// through the input method too). Leaving the box, or Enter, chooses the best
// match (ui::MatchRank), as a click on it would, or puts the chosen item's
// name back when nothing matches. Calling it again changes nothing.
void EnableComboFind(QComboBox* combo);
bool HasComboFind(const QComboBox* combo);

// The item that best answers `typed` (first in list order among equals);
// -1 when none does.
int FindComboMatch(const QComboBox* combo, const QString& typed);

} // namespace ui
