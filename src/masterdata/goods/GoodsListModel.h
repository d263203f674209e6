#pragma once

#include "masterdata/goods/GoodsSnapshot.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace data {
class Database;
}

namespace masterdata {

// The goods list: each goods once, with its category and the sales price of
// its base unit (a goods whose base-unit price row or category is missing is
// not listed). It shows the program's GoodsSnapshot, so a list opened again
// reads only the goods changed since and moves them into place; sorting
// happens in memory, so 100,000 goods list, sort and refill at once. The
// key of every row stays with it.
class GoodsListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Name, Category, BaseUnit, SalesPrice, Stock, Order, ColumnCount };
    // data(KeyRole) of any cell of a row: its 货品ID.
    static constexpr int KeyRole = Qt::UserRole;
    // data(SortRole): the cell's value as stored (number or text).
    static constexpr int SortRole = Qt::UserRole + 1;

    using Row = ListedGoods;

    explicit GoodsListModel(QObject* parent = nullptr);

    // Brings the goods up to date (all of them read) and puts them in the
    // current order (key order until SortBy chose a column).
    bool Reload(data::Database& db);
    // The first part of a list not read yet, for a window that shows its
    // first screen before the rest: ReadMore adds the next part (in key
    // order) and is true when all are in. Sorting reads the rest first.
    void ReloadFirst(data::Database& db, int count);
    bool ReadMore(data::Database& db, int count);
    bool Complete() const;

    // Orders the rows by a column; ties keep key order. Column -1: key order.
    void SortBy(int column, Qt::SortOrder order);
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    int KeyAt(int row) const;
    int RowOfKey(int key) const;           // -1 when not listed
    int RowOfCode(const QString& code) const; // first row with that code; -1 when none
    const Row& RowAt(int row) const { return m_snapshot.Records()[size_t(m_rows[size_t(row)])]; }
    QString TextAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    static QString Title(int column);

private:
    void bringUpToDate();
    bool upToDate() const;
    void rebuild();
    void applyOrder();
    void noteSeen();
    bool listed(const ListedGoods& r) const;
    bool less(int a, int b) const;
    int compare(const ListedGoods& a, const ListedGoods& b) const;

    GoodsSnapshot& m_snapshot;
    std::vector<int> m_rows; // snapshot positions, in the order shown
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // What of the snapshot the rows show: its generation and version, and
    // how many of its records.
    bool m_built = false;
    quint64 m_generation = 0;
    quint64 m_version = 0;
    size_t m_seen = 0;
};

// The sort toggles of the goods list titles, kept for the window's life:
// the first click on a title sorts ascending, the next descending, and so
// on; the category title starts with descending. The base-unit title only
// refills, so it gives no order.
class GoodsSortToggles {
public:
    // The order a click on the title gives, or false when the title does
    // not sort.
    bool Click(int column, Qt::SortOrder& order);

private:
    bool m_set[GoodsListModel::ColumnCount] = {};
};

} // namespace masterdata
