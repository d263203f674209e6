/*
 * Ranks one choice by testing, in order, a code prefix, then a name or initials prefix, then
 * containment anywhere, returning the first test that passes.
 */
#include "ui/FindMatch.h"

namespace ui {

int MatchRank(const QString& typed, const QString& code, const QString& name, const QString& initials)
{
    const QString t = typed.trimmed();
    // Without this, an empty text would prefix every code and rank 0.
    if (t.isEmpty())
        return -1;
    constexpr auto any = Qt::CaseInsensitive;
    if (code.startsWith(t, any))
        return 0;
    if (name.startsWith(t, any) || initials.startsWith(t, any))
        return 1;
    if (code.contains(t, any) || name.contains(t, any) || initials.contains(t, any))
        return 2;
    return -1;
}

} // namespace ui
