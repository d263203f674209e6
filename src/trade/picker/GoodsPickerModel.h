#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace data {
class Database;
}
namespace masterdata {
class GoodsSnapshot;
struct ListedGoods;
}

namespace trade {

// The goods list of the picker over the program's GoodsSnapshot: the goods
// stay read between fills, and a fill moves only the goods changed since
// into place, so a shop with 100,000 goods lists, re-sorts and finds at once.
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
    // The first opening before the goods are read: the first `count` goods
    // of the most used order are read on their own and shown at once; the
    // others come part by part through ReadMore (true once all are in) and
    // are added below them. Finding, sorting and looking up a code read the
    // rest first, so they always see the whole list. With every goods read
    // already, or another order chosen, this is Load.
    void LoadFirst(data::Database& db, int kind, int count);
    bool ReadMore(data::Database& db, int count);
    bool Complete() const { return !m_partial; }
    int Kind() const { return m_kind; }
    void Sort(SortKey key);
    SortKey SortedBy() const { return m_sort; }

    // The next goods that answers `typed` (ui::MatchRank): the goods whose
    // code begins with it first, in list order, then those whose name or
    // initials begin with it, then those that contain it. (row, rank) of
    // the one after `afterRow` found with `afterRank`; (-1, -1) when none.
    // The first match: afterRow -1, afterRank -1.
    std::pair<int, int> FindNext(const QString& typed, int afterRow, int afterRank);
    // The first row from `from` on whose code begins with `prefix`
    // (letter case ignored); -1 when none.
    int FindCodePrefix(const QString& prefix, int from);
    int RowOfCode(const QString& code);
    Goods At(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const masterdata::ListedGoods& record(int row) const;
    Goods goodsOf(const masterdata::ListedGoods& r) const;
    bool belongs(const masterdata::ListedGoods& r) const;
    double price(const masterdata::ListedGoods& r) const;
    bool readFirstScreen(data::Database& db, int count);
    void readRest();
    void takeInSnapshot();
    bool updateChanged();
    void noteSeen();
    void rebuild();
    void sortRows();
    template <class Key>
    void sortByKey(Key key);
    void sortByName();
    bool less(int a, int b) const;

    masterdata::GoodsSnapshot& m_snapshot;
    int m_kind = 1;
    SortKey m_sort = ByUse;
    std::vector<int> m_rows; // snapshot positions in the order shown
    // While the snapshot is still being read: the first screen, read on its
    // own, is what the list shows.
    bool m_partial = false;
    std::vector<Goods> m_firstScreen;
    data::Database* m_partialDb = nullptr;
    bool m_built = false;
    quint64 m_version = 0;
    quint64 m_generation = 0;
    size_t m_seen = 0; // snapshot records the rows were made from
};

} // namespace trade
