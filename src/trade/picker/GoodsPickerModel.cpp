#include "trade/picker/GoodsPickerModel.h"

#include "data/Database.h"
#include "data/Money.h"
#include "masterdata/goods/GoodsSnapshot.h"
#include "ui/FindMatch.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace trade {

using masterdata::ListedGoods;

namespace {

// Chinese names in pinyin order, not by code point.
const QCollator& pinyinOrder()
{
    static const QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    return collator;
}

} // namespace

GoodsPickerModel::GoodsPickerModel(QObject* parent)
    : QAbstractTableModel(parent), m_snapshot(masterdata::GoodsSnapshot::Shared())
{
}

const ListedGoods& GoodsPickerModel::record(int row) const { return m_snapshot.Records()[size_t(m_rows[size_t(row)])]; }

bool GoodsPickerModel::belongs(const ListedGoods& r) const
{
    if (r.gone)
        return false;
    return m_kind == 0 ? r.costingMethod == 0 : r.priced;
}

double GoodsPickerModel::price(const ListedGoods& r) const { return m_kind == 1 ? r.purchasePrice : r.salesPrice; }

bool GoodsPickerModel::Load(data::Database& db, int kind)
{
    m_snapshot.Refresh(db);
    m_snapshot.LoadAll(db);
    beginResetModel();
    m_partial = false;
    m_firstScreen.clear();
    // Kinds 1 and 2 list the same goods; only the price column differs.
    const bool sameGoods = m_built && m_generation == m_snapshot.Generation() && (kind == 0) == (m_kind == 0);
    const bool samePrices = kind == m_kind || m_sort != ByPrice;
    m_kind = kind;
    if (!sameGoods || !samePrices || !updateChanged())
        rebuild();
    noteSeen();
    endResetModel();
    return db.IsOpen();
}

void GoodsPickerModel::noteSeen()
{
    m_built = true;
    m_version = m_snapshot.Version();
    m_generation = m_snapshot.Generation();
    m_seen = m_snapshot.Records().size();
}

void GoodsPickerModel::LoadFirst(data::Database& db, int kind, int count)
{
    m_snapshot.Refresh(db);
    if (m_snapshot.Complete() || m_sort != ByUse) {
        Load(db, kind);
        return;
    }
    beginResetModel();
    m_kind = kind;
    m_built = false;
    m_rows.clear();
    m_partial = readFirstScreen(db, count);
    m_partialDb = &db;
    endResetModel();
    if (!m_partial)
        Load(db, kind);
}

// The first `count` goods of the kind, most used first, as the snapshot
// would list them; false when that cannot be told without reading all.
bool GoodsPickerModel::readFirstScreen(data::Database& db, int count)
{
    // The most used goods are picked out by their two numbers alone; the
    // price rows are looked up only for those. A few more are asked for, as
    // a goods without a base-unit price is not listed in kinds 1 and 2.
    const QString sql = QStringLiteral(
        "SELECT g.货品ID, g.货品编码, g.货品名称, g.基本单位, g.总库存量, g.类别ID, g.次序, p.价格ID, p.购货价, "
        "p.售货价 FROM (SELECT 货品ID FROM 货品资料 WHERE %1 ORDER BY 次序 DESC, 货品ID LIMIT ?) t "
        "JOIN 货品资料 g ON g.货品ID = t.货品ID "
        "LEFT JOIN 价格信息表 p ON p.货品ID = g.货品ID AND p.单位名称 = g.基本单位 "
        "ORDER BY g.次序 DESC, g.货品ID, p.价格ID")
                            .arg(m_kind == 0 ? QStringLiteral("coalesce(核算方法, 0) = 0") : QStringLiteral("1"));
    for (int asked = count + count / 4; asked <= 4 * count; asked *= 2) {
        m_firstScreen.clear();
        int candidates = 0;
        qint64 previous = 0;
        const bool read = db.ForEachRow(sql, {asked}, [&](const data::StatementRow& row) {
            if (row.Int(0) == previous)
                return; // a second base-unit price row: the lowest 价格ID counts
            previous = row.Int(0);
            ++candidates;
            const bool priced = row.Int(7) != 0;
            if (int(m_firstScreen.size()) >= count || (m_kind != 0 && !priced))
                return;
            m_firstScreen.push_back(Goods{row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Double(4),
                                          m_kind == 1 ? row.Double(8) : row.Double(9), row.Int(5), row.Int(6)});
        });
        if (!read)
            return false;
        if (int(m_firstScreen.size()) >= count || candidates < asked)
            return true;
    }
    m_firstScreen.clear();
    return false;
}

bool GoodsPickerModel::ReadMore(data::Database& db, int count)
{
    if (!m_partial)
        return true;
    if (!m_snapshot.Complete() && !m_snapshot.LoadMore(db, count))
        return false;
    takeInSnapshot();
    return true;
}

void GoodsPickerModel::readRest()
{
    if (!m_partial)
        return;
    m_snapshot.LoadAll(*m_partialDb);
    takeInSnapshot();
}

// All goods are read: the list is made from the snapshot. The goods shown
// so far stay where they are (and so does what the user selected among
// them) when the whole list begins with them, as it does unless they
// changed meanwhile.
void GoodsPickerModel::takeInSnapshot()
{
    rebuild();
    noteSeen();
    bool same = m_rows.size() >= m_firstScreen.size();
    for (size_t i = 0; same && i < m_firstScreen.size(); ++i) {
        const Goods& shown = m_firstScreen[i];
        const Goods listed = goodsOf(m_snapshot.Records()[size_t(m_rows[i])]);
        same = shown.id == listed.id && shown.code == listed.code && shown.name == listed.name
            && shown.unit == listed.unit && shown.stock == listed.stock && shown.price == listed.price;
    }
    const int shownRows = int(m_firstScreen.size());
    const auto done = [this] {
        m_partial = false;
        m_partialDb = nullptr;
        m_firstScreen.clear();
    };
    if (!same) {
        beginResetModel();
        done();
        endResetModel();
    } else if (int(m_rows.size()) > shownRows) {
        beginInsertRows({}, shownRows, int(m_rows.size()) - 1);
        done();
        endInsertRows();
    } else {
        done();
    }
}

// Moves the goods read again since the last fill into place; false when
// there are too many for that.
bool GoodsPickerModel::updateChanged()
{
    return masterdata::MoveChangesIntoPlace(
        m_snapshot, m_version, m_seen, m_rows, [this](const ListedGoods& r) { return belongs(r); },
        [this](int a, int b) { return less(a, b); });
}

void GoodsPickerModel::rebuild()
{
    m_rows.clear();
    const auto& records = m_snapshot.Records();
    m_rows.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        if (belongs(records[i]))
            m_rows.push_back(int(i));
    sortRows();
}

void GoodsPickerModel::Sort(SortKey key)
{
    if (key == m_sort && (m_built || m_partial))
        return;
    readRest();
    beginResetModel();
    m_sort = key;
    sortRows();
    endResetModel();
}

// The order of two snapshot positions under the current sort: equal values
// keep the order in which the goods were entered (their keys).
bool GoodsPickerModel::less(int a, int b) const
{
    const ListedGoods& x = m_snapshot.Records()[size_t(a)];
    const ListedGoods& y = m_snapshot.Records()[size_t(b)];
    switch (m_sort) {
    case ByUse:
        if (x.order != y.order)
            return x.order > y.order;
        break;
    case ByCategory:
        if (x.categoryKey != y.categoryKey)
            return x.categoryKey < y.categoryKey;
        break;
    case ByCode:
        if (const int c = m_snapshot.Code(x).compare(m_snapshot.Code(y)); c != 0)
            return c < 0;
        break;
    case ByStock:
        if (x.stock != y.stock)
            return x.stock < y.stock;
        break;
    case ByPrice:
        if (price(x) != price(y))
            return price(x) < price(y);
        break;
    case ByName:
        if (const int c = pinyinOrder().compare(m_snapshot.Name(x), m_snapshot.Name(y)); c != 0)
            return c < 0;
        break;
    }
    return x.key < y.key;
}

// Sorts `rows` by (key(goods), position) with the keys taken out first:
// comparing them in place would fetch two goods records per comparison.
// The order is less()'s.
template <class Key>
void GoodsPickerModel::sortByKey(Key key)
{
    const auto& records = m_snapshot.Records();
    std::vector<std::pair<decltype(key(ListedGoods{})), int>> keyed;
    keyed.reserve(m_rows.size());
    for (int position : m_rows)
        keyed.emplace_back(key(records[size_t(position)]), position);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i)
        m_rows[i] = keyed[i].second;
}

void GoodsPickerModel::sortRows()
{
    switch (m_sort) {
    case ByUse:
        sortByKey([](const ListedGoods& g) { return -qint64(g.order); }); // most used first
        break;
    case ByCategory:
        sortByKey([](const ListedGoods& g) { return g.categoryKey; });
        break;
    case ByCode:
        sortByKey([this](const ListedGoods& g) { return m_snapshot.Code(g); });
        break;
    case ByName:
        sortByName();
        break;
    case ByStock:
        sortByKey([](const ListedGoods& g) { return g.stock; });
        break;
    case ByPrice:
        sortByKey([this](const ListedGoods& g) { return price(g); });
        break;
    }
}

// A whole list by name compares sort keys, made once per name.
void GoodsPickerModel::sortByName()
{
    const QCollator& collator = pinyinOrder();
    const auto& records = m_snapshot.Records();
    std::sort(m_rows.begin(), m_rows.end()); // key order among equal names
    std::vector<std::pair<QCollatorSortKey, int>> keys;
    keys.reserve(m_rows.size());
    for (int position : m_rows)
        keys.emplace_back(collator.sortKey(m_snapshot.Name(records[size_t(position)]).toString()), position);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (size_t i = 0; i < keys.size(); ++i)
        m_rows[i] = keys[i].second;
}

std::pair<int, int> GoodsPickerModel::FindNext(const QString& typed, int afterRow, int afterRank)
{
    readRest();
    // Folded once here, not once per goods.
    const QString text = masterdata::GoodsSnapshot::FindText(typed);
    if (text.isEmpty())
        return {-1, -1};
    auto rankOf = [&](int row) { return m_snapshot.MatchRank(m_rows[size_t(row)], text); };
    const int rows = rowCount();
    if (afterRank >= 0) {
        for (int row = afterRow + 1; row < rows; ++row)
            if (rankOf(row) == afterRank)
                return {row, afterRank};
    }
    // The first row of each weaker rank, in one pass.
    int first[ui::kWorstMatch + 1];
    std::fill(std::begin(first), std::end(first), -1);
    for (int row = 0; row < rows; ++row) {
        const int rank = rankOf(row);
        if (rank > afterRank && first[rank] < 0) {
            first[rank] = row;
            if (rank == afterRank + 1)
                break;
        }
    }
    for (int rank = afterRank + 1; rank <= ui::kWorstMatch; ++rank)
        if (rank >= 0 && first[rank] >= 0)
            return {first[rank], rank};
    return {-1, -1};
}

int GoodsPickerModel::FindCodePrefix(const QString& prefix, int from)
{
    if (prefix.isEmpty())
        return -1;
    readRest();
    const QString folded = masterdata::GoodsSnapshot::Folded(prefix);
    for (int row = std::max(from, 0); row < rowCount(); ++row)
        if (m_snapshot.CodeBeginsWith(m_rows[size_t(row)], folded))
            return row;
    return -1;
}

int GoodsPickerModel::RowOfCode(const QString& code)
{
    readRest();
    for (int row = 0; row < rowCount(); ++row)
        if (m_snapshot.Code(record(row)) == code)
            return row;
    return -1;
}

GoodsPickerModel::Goods GoodsPickerModel::goodsOf(const ListedGoods& r) const
{
    return Goods{r.key,     m_snapshot.Code(r).toString(), m_snapshot.Name(r).toString(), m_snapshot.BaseUnit(r),
                 r.stock,   price(r),                      r.categoryKey,                  r.order};
}

GoodsPickerModel::Goods GoodsPickerModel::At(int row) const
{
    return m_partial ? m_firstScreen[size_t(row)] : goodsOf(record(row));
}

int GoodsPickerModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_partial ? m_firstScreen.size() : m_rows.size());
}

int GoodsPickerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_kind == 0 ? 4 : 5);
}

QVariant GoodsPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole && m_partial) {
        const Goods& g = m_firstScreen[size_t(index.row())];
        switch (index.column()) {
        case 0: return g.code;
        case 1: return g.name;
        case 2: return g.unit;
        case 3: return money::QuantityText(g.stock);
        case 4: return money::MoneyText(g.price);
        }
    } else if (role == Qt::DisplayRole) {
        const ListedGoods& g = record(index.row());
        switch (index.column()) {
        case 0: return m_snapshot.Code(g).toString();
        case 1: return m_snapshot.Name(g).toString();
        case 2: return m_snapshot.BaseUnit(g);
        case 3: return money::QuantityText(g.stock);
        case 4: return money::MoneyText(price(g));
        }
    } else if (role == Qt::TextAlignmentRole) {
        if (index.column() >= 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == 2)
            return int(Qt::AlignCenter);
    }
    return {};
}

QVariant GoodsPickerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[] = {"编码", "名称", "单位", "库存", "价格"};
    return section >= 0 && section < 5 ? QString::fromUtf8(titles[section]) : QVariant();
}

} // namespace trade
