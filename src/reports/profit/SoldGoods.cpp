#include "reports/profit/SoldGoods.h"

#include "data/Statement.h"
#include "data/KeyList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace reports {

namespace {

// A year of a busy shop is a quarter of a million lines over most of the
// catalogue. They are read once, summed per goods and unit in sorted
// arrays and joined to the goods and units by merging in goods order: the
// database sorts nothing and no line waits on a lookup.
const QString SoldLinesSql = QStringLiteral(
    "SELECT l.货品ID, l.单位名称, l.数量, l.金额 FROM 销售单 h JOIN 业务单货品表 l ON l.单号 = h.单号 "
    "WHERE h.日期 BETWEEN ? AND ?");
const QString AllGoodsSql = QStringLiteral("SELECT 货品ID, 货品名称, 加权价 FROM 货品资料 ORDER BY 货品ID");
const QString AllUnitsSql = QStringLiteral("SELECT 货品ID, 单位名称, 比率 FROM 价格信息表");
// The goods of a list of IDs (bound as one value), looked up by the
// database in one statement: one read of the books, not one per goods.
const QString ListedGoodsSql =
    QStringLiteral("SELECT g.货品ID, g.货品名称, g.加权价, p.单位名称, p.比率 FROM %1 j "
                   "JOIN 货品资料 g ON g.货品ID = j.value JOIN 价格信息表 p ON p.货品ID = g.货品ID")
        .arg(data::KeyListTable());

// Looking up one goods costs about as much as reading this many in a pass
// over the catalogue and its units: when fewer goods were sold, as in a
// day's or a month's statement, they are looked up.
constexpr qint64 LookupsPerPass = 5;

template <typename Row>
bool eachRow(data::Database& db, const QString& sql, const QVariantList& params, Row&& row)
{
    data::Statement s(db, sql, params);
    while (s.Next())
        row(s);
    return !s.Failed();
}

// A quantity and amount of one goods in one unit. Units are numbered in
// the order of their names, so (goods, unit) orders as the books would.
struct UnitSums {
    qint64 goods;
    int unit;
    double quantity;
    double amount;
};

struct UnitRatio {
    qint64 goods;
    int unit;
    double ratio;
};

auto keyOf(const auto& x) { return std::tie(x.goods, x.unit); }

// One sold goods with its sums over its units in base units.
struct Goods {
    qint64 id;
    std::string name;
    double weightedPrice;
    double baseQuantity = 0;
    double amount = 0;
    bool sold = false; // some line's unit is one of its units
};

// The first bytes of a name as a number that orders as the bytes do.
quint64 prefixOf(const std::string& name)
{
    unsigned char bytes[8] = {};
    std::memcpy(bytes, name.data(), std::min<size_t>(8, name.size()));
    quint64 key = 0;
    for (unsigned char b : bytes)
        key = key << 8 | b;
    return key;
}

class SalesByGoods {
public:
    bool readLines(data::Database& db, const data::Period& period)
    {
        std::vector<UnitSums> lines;
        const bool ok = eachRow(db, SoldLinesSql, {period.start, period.end}, [&](const data::Statement& s) {
            lines.push_back({s.Int(0), unitNumber(s.Utf8(1)), s.Double(2),
                             s.Double(3)});
        });
        if (!ok)
            return false;
        numberUnitsByName(lines);
        // Stable: each sum adds its lines in the order they were read.
        std::stable_sort(lines.begin(), lines.end(), [](const UnitSums& a, const UnitSums& b) { return keyOf(a) < keyOf(b); });
        for (const UnitSums& l : lines) {
            if (m_sums.empty() || keyOf(m_sums.back()) != keyOf(l))
                m_sums.push_back({l.goods, l.unit, 0, 0});
            m_sums.back().quantity += l.quantity;
            m_sums.back().amount += l.amount;
        }
        return true;
    }

    // The name, weighted price and units of every goods sold.
    bool readGoods(data::Database& db)
    {
        std::vector<qint64> ids;
        for (const UnitSums& s : m_sums)
            if (ids.empty() || ids.back() != s.goods)
                ids.push_back(s.goods);
        if (ids.empty())
            return true;
        const qint64 highestId = db.ScalarInt(QStringLiteral("SELECT max(货品ID) FROM 货品资料"));
        const bool ok = qint64(ids.size()) * LookupsPerPass < highestId ? lookUp(db, ids) : readAll(db, ids);
        std::stable_sort(m_ratios.begin(), m_ratios.end(), [](const UnitRatio& a, const UnitRatio& b) { return keyOf(a) < keyOf(b); });
        return ok;
    }

    // The sums per goods name and weighted price, by name and price.
    std::vector<SoldGoods> grouped()
    {
        addUpGoods();
        std::vector<std::pair<quint64, Goods*>> order;
        order.reserve(m_goods.size());
        for (Goods& g : m_goods)
            if (g.sold)
                order.emplace_back(prefixOf(g.name), &g);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            return std::tie(a.second->name, a.second->weightedPrice, a.second->id) <
                   std::tie(b.second->name, b.second->weightedPrice, b.second->id);
        });
        std::vector<SoldGoods> out;
        const Goods* last = nullptr;
        for (const auto& [prefix, g] : order) {
            if (!last || g->name != last->name || g->weightedPrice != last->weightedPrice)
                out.push_back({QString::fromStdString(g->name), g->weightedPrice, 0, 0});
            out.back().baseQuantity += g->baseQuantity;
            out.back().amount += g->amount;
            last = g;
        }
        return out;
    }

private:
    int unitNumber(std::string_view unit)
    {
        if (m_lastUnit >= 0 && m_unitNames[size_t(m_lastUnit)] == unit)
            return m_lastUnit;
        m_unitKey.assign(unit);
        const auto [it, added] = m_units.try_emplace(m_unitKey, int(m_unitNames.size()));
        if (added)
            m_unitNames.push_back(m_unitKey);
        return m_lastUnit = it->second;
    }

    void numberUnitsByName(std::vector<UnitSums>& lines)
    {
        std::vector<int> byName(m_unitNames.size());
        for (size_t i = 0; i < byName.size(); ++i)
            byName[i] = int(i);
        std::sort(byName.begin(), byName.end(), [&](int a, int b) { return m_unitNames[size_t(a)] < m_unitNames[size_t(b)]; });
        std::vector<int> renumbered(byName.size());
        std::vector<std::string> names(byName.size());
        for (size_t rank = 0; rank < byName.size(); ++rank) {
            renumbered[size_t(byName[rank])] = int(rank);
            names[rank] = m_unitNames[size_t(byName[rank])];
        }
        m_unitNames = std::move(names);
        for (auto& [name, number] : m_units)
            number = renumbered[size_t(number)];
        for (UnitSums& l : lines)
            l.unit = renumbered[size_t(l.unit)];
        m_lastUnit = -1;
    }

    // A unit of a goods; units no line was sold in are left out.
    void addRatio(qint64 goods, std::string_view unit, double ratio)
    {
        m_unitKey.assign(unit);
        if (const auto it = m_units.find(m_unitKey); it != m_units.end())
            m_ratios.push_back({goods, it->second, ratio});
    }

    bool lookUp(data::Database& db, const std::vector<qint64>& ids)
    {
        const bool ok = eachRow(db, ListedGoodsSql, {data::KeyListValue(ids)}, [&](const data::Statement& s) {
            const qint64 id = s.Int(0);
            if (m_goods.empty() || m_goods.back().id != id)
                m_goods.push_back({id, std::string(s.Utf8(1)), s.Double(2)});
            addRatio(id, s.Utf8(3), s.Double(4));
        });
        // The rows of a goods come together, in the order of the list.
        const auto byId = [](const Goods& a, const Goods& b) { return a.id < b.id; };
        std::stable_sort(m_goods.begin(), m_goods.end(), byId);
        m_goods.erase(std::unique(m_goods.begin(), m_goods.end(), [](const Goods& a, const Goods& b) { return a.id == b.id; }),
                      m_goods.end());
        return ok;
    }

    bool readAll(data::Database& db, const std::vector<qint64>& ids)
    {
        auto next = ids.begin();
        return eachRow(db, AllGoodsSql, {}, [&](const data::Statement& s) {
                   const qint64 id = s.Int(0);
                   next = std::lower_bound(next, ids.end(), id);
                   if (next != ids.end() && *next == id)
                       m_goods.push_back({id, std::string(s.Utf8(1)), s.Double(2)});
               }) &&
               eachRow(db, AllUnitsSql, {}, [&](const data::Statement& s) {
                   addRatio(s.Int(0), s.Utf8(1), s.Double(2));
               });
    }

    // Each goods' units in base units, as the lines joined with the goods
    // and their units: a line counts once per unit row of its goods and
    // unit, and not at all without one.
    void addUpGoods()
    {
        auto ratio = m_ratios.begin();
        auto goods = m_goods.begin();
        for (const UnitSums& s : m_sums) {
            ratio = std::lower_bound(ratio, m_ratios.end(), s,
                                     [](const UnitRatio& r, const UnitSums& x) { return keyOf(r) < keyOf(x); });
            goods = std::lower_bound(goods, m_goods.end(), s.goods, [](const Goods& g, qint64 id) { return g.id < id; });
            if (goods == m_goods.end() || goods->id != s.goods)
                continue;
            for (auto r = ratio; r != m_ratios.end() && keyOf(*r) == keyOf(s); ++r) {
                goods->baseQuantity += s.quantity * r->ratio;
                goods->amount += s.amount;
                goods->sold = true;
            }
        }
    }

    std::unordered_map<std::string, int> m_units;
    std::vector<std::string> m_unitNames;
    std::string m_unitKey;
    int m_lastUnit = -1;
    std::vector<UnitSums> m_sums;    // by goods and unit
    std::vector<UnitRatio> m_ratios; // by goods and unit
    std::vector<Goods> m_goods;      // by goods
};

} // namespace

std::optional<std::vector<SoldGoods>> SoldGoodsOf(data::Database& db, const data::Period& period)
{
    SalesByGoods sales;
    if (!sales.readLines(db, period) || !sales.readGoods(db))
        return std::nullopt;
    return sales.grouped();
}

} // namespace reports
