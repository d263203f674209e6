/*
 * Filters the rows of the count sheet for its view without copying the sheet. Each row passes or
 * fails on two conditions: the counted-only switch, and a match of the find text against the code,
 * the name or the cached pinyin initials. The initials are built lazily on the first search and
 * thrown away when the sheet is reset.
 */
#include "warehouse/stocktake/StocktakeFilterModel.h"

#include "ui/FindMatch.h"
#include "ui/PinyinInitials.h"
#include "warehouse/stocktake/StocktakeModel.h"

namespace warehouse::stocktake {

StocktakeFilterModel::StocktakeFilterModel(StocktakeModel* sheet, QObject* parent)
    : QSortFilterProxyModel(parent), m_sheet(sheet)
{
    setSourceModel(sheet);
    connect(sheet, &QAbstractItemModel::modelReset, this, [this] { m_initials.clear(); });
}

void StocktakeFilterModel::SetFindText(const QString& text)
{
    // The text is compared after trimming, so adding only spaces does not filter the rows again.
    if (text.trimmed() == m_find)
        return;
    m_find = text.trimmed();
    invalidateFilter();
}

void StocktakeFilterModel::SetCountedOnly(bool on)
{
    if (on == m_countedOnly)
        return;
    m_countedOnly = on;
    invalidateFilter();
}

bool StocktakeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const StocktakeSheet& sheet = m_sheet->Sheet();
    if (sourceRow < 0 || size_t(sourceRow) >= sheet.size())
        return false;
    const StocktakeRow& r = sheet[size_t(sourceRow)];
    // Counted-only means a count is present, so a count of 0 still passes.
    if (m_countedOnly && !r.counted)
        return false;
    if (m_find.isEmpty())
        return true;
    // The cache is rebuilt whenever its length no longer matches the sheet, so a sourceRow is
    // always a valid index into it.
    if (m_initials.size() != qsizetype(sheet.size())) {
        m_initials.clear();
        m_initials.reserve(qsizetype(sheet.size()));
        for (const StocktakeRow& row : sheet)
            m_initials << ui::PinyinInitials(row.name);
    }
    // A negative rank means no match; any rank of 0 or more keeps the row.
    return ui::MatchRank(m_find, r.code, r.name, m_initials[sourceRow]) >= 0;
}

} // namespace warehouse::stocktake
