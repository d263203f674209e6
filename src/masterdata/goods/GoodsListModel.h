#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace data {
class Database;
}

namespace masterdata {

// The goods list over one snapshot of the books: each goods once, with its
// category and the sales price of its base unit (a goods whose base-unit
// price row or category is missing is not listed). Rows are plain values and
// sorting happens in memory, so 100,000 goods list, sort and refill at once.
// Reusable wherever goods are chosen: the key of every row stays with it.
class GoodsListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Code, Name, Category, BaseUnit, SalesPrice, Stock, Order, ColumnCount };
    // data(KeyRole) of any cell of a row: its 货品ID.
    static constexpr int KeyRole = Qt::UserRole;
    // data(SortRole): the cell's value as stored (number or text).
    static constexpr int SortRole = Qt::UserRole + 1;

    struct Row {
        int key = 0;
        QString code;
        QString name;
        QString category;
        QString baseUnit;
        double salesPrice = 0;
        double stock = 0;
        int order = 0;
        int costingMethod = 0;
    };

    explicit GoodsListModel(QObject* parent = nullptr);

    // Reads the goods anew and puts them in the current order (key order
    // until SortBy chose a column). False when the query failed (list empty).
    bool Reload(data::Database& db);
    // Orders the rows by a column; ties keep key order. Column -1: key order.
    void SortBy(int column, Qt::SortOrder order);
    int SortColumn() const { return m_sortColumn; }
    Qt::SortOrder SortOrder() const { return m_sortOrder; }

    int KeyAt(int row) const;
    int RowOfKey(int key) const;           // -1 when not listed
    int RowOfCode(const QString& code) const; // first row with that code; -1 when none
    const Row& RowAt(int row) const { return m_rows[size_t(row)]; }
    QString TextAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    static QString Title(int column);

private:
    void applyOrder();

    std::vector<Row> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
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
