#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace warehouse::stocktake {

class StocktakeModel;

// What the count sheet shows of its goods: those found by a typed text (by
// code, name or the pinyin initials of the name, as every goods choice
// finds) and, when asked, only those already counted. Counting goes on in
// the shown rows; the sheet itself keeps every goods.
class StocktakeFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    StocktakeFilterModel(StocktakeModel* sheet, QObject* parent);

    void SetFindText(const QString& text);
    void SetCountedOnly(bool on);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    StocktakeModel* m_sheet;
    QString m_find;
    bool m_countedOnly = false;
    // The initials of each goods name, worked out once per sheet when first found by.
    mutable QStringList m_initials;
};

} // namespace warehouse::stocktake
