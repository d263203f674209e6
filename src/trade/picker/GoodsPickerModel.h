#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace data {
class Database;
}

namespace trade {

// The goods list of the picker, read once per fill and sorted in memory, so
// a shop with 100,000 goods lists and re-sorts at once.
class GoodsPickerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Goods {
        qint64 id = 0;
        QString code;
        QString name;
        QString unit;       // 基本单位
        double stock = 0;   // 总库存量
        double price = 0;   // the base unit's price of the picker's side
        qint64 category = 0;
        qint64 useCount = 0; // 次序
    };
    // The sort choices in the order of the picker's 排序 list.
    enum SortKey { ByUse = 0, ByCategory, ByCode, ByName, ByStock, ByPrice };

    explicit GoodsPickerModel(QObject* parent = nullptr);

    // Kind 0: stock goods (核算方法 0) without prices; kind 1 and 2: goods that
    // have a price row for their base unit, with its purchase (1) or sale (2)
    // price. The rows come in the current sort order.
    bool Load(data::Database& db, int kind);
    int Kind() const { return m_kind; }
    void Sort(SortKey key);
    SortKey SortedBy() const { return m_sort; }

    // The first row from `from` on whose code begins with `prefix`
    // (letter case ignored); -1 when none.
    int FindCodePrefix(const QString& prefix, int from) const;
    int RowOfCode(const QString& code) const;
    const Goods& At(int row) const { return m_rows[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void sortRows();

    int m_kind = 1;
    SortKey m_sort = ByUse;
    std::vector<Goods> m_rows;
};

} // namespace trade
