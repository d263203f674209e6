#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace data {
class Database;
}

namespace ui {

// A read-only table over a query snapshot, for lists that can be long (goods,
// stock, documents): one model instead of one widget item per row.
// Cells show the record-set text of their value; the number column shows its
// value with up to 13 significant digits. Every row keeps the query's column
// 0 as its key, so a window can edit or delete the record under the cursor
// whichever columns it shows and however a proxy sorts them.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // data(KeyRole) of any cell: the row's key (query column 0) as int.
    static constexpr int KeyRole = Qt::UserRole;
    // data(SortRole): the stored value (number, text, or null), for
    // QSortFilterProxyModel::setSortRole so that numbers sort as numbers.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit QueryTableModel(QObject* parent = nullptr);

    // Replaces the rows by those of `sql`: columns 0 to columnCount-1;
    // `numberColumn` is 1-based (0 for none). A query that cannot be opened
    // leaves the model empty and gives false. Headers and alignments stay.
    bool Load(data::Database& db, const QString& sql, int columnCount, int numberColumn = 0,
              const QVariantList& params = {});
    void Clear();

    // Query columns (0-based) shown as money: two decimals with thousands
    // separators ("12,345.60"), the stored number kept for sorting. Applies
    // from the next Load.
    void SetMoneyColumns(const QList<int>& columns) { m_moneyColumns = columns; }

    void SetHeaders(const QStringList& titles);
    void SetAlignments(const QList<Qt::Alignment>& alignments);
    QStringList Headers() const { return m_headers; }

    int KeyAt(int row) const;
    // The first row with that key; -1 when none.
    int RowOfKey(int key) const;
    QString TextAt(int row, int column) const;
    QVariant ValueAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Qt::Alignment alignmentOf(int column) const;

    QStringList m_headers;
    QList<Qt::Alignment> m_alignments;
    QList<int> m_moneyColumns;
    int m_loadedColumns = 0;
    int m_rows = 0;
    std::vector<int> m_keys;
    std::vector<QString> m_text;   // m_rows × m_loadedColumns
    std::vector<QVariant> m_value; // the same cells' stored values
};

} // namespace ui
