#include "trade/picker/GoodsPickerModel.h"

#include "data/Database.h"
#include "ui/grid/LineGrid.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace trade {

GoodsPickerModel::GoodsPickerModel(QObject* parent) : QAbstractTableModel(parent) {}

bool GoodsPickerModel::Load(data::Database& db, int kind)
{
    beginResetModel();
    m_kind = kind;
    m_rows.clear();
    QString sql;
    if (kind == 0) {
        sql = QStringLiteral("SELECT 货品ID, 货品编码, 货品名称, 基本单位, 总库存量, 0, 类别ID, 次序 "
                             "FROM 货品资料 WHERE 核算方法=0 ORDER BY 货品ID");
    } else {
        sql = QStringLiteral("SELECT g.货品ID, g.货品编码, g.货品名称, g.基本单位, g.总库存量, p.%1, g.类别ID, g.次序 "
                             "FROM 货品资料 g INNER JOIN 价格信息表 p "
                             "ON g.基本单位 = p.单位名称 AND g.货品ID = p.货品ID ORDER BY g.货品ID")
                  .arg(kind == 1 ? QStringLiteral("购货价") : QStringLiteral("售货价"));
    }
    const bool ok = db.ForEachRow(sql, {}, [this](const data::StatementRow& row) {
        Goods g;
        g.id = row.Int(0);
        g.code = row.Text(1);
        g.name = row.Text(2);
        g.unit = row.Text(3);
        g.stock = row.Double(4);
        g.price = row.Double(5);
        g.category = row.Int(6);
        g.useCount = row.Int(7);
        m_rows.push_back(std::move(g));
    });
    sortRows();
    endResetModel();
    return ok;
}

void GoodsPickerModel::Sort(SortKey key)
{
    beginResetModel();
    m_sort = key;
    sortRows();
    endResetModel();
}

void GoodsPickerModel::sortRows()
{
    // Stable sorts over the load order (by key), so equal values keep the
    // order in which the goods were entered.
    auto by = [this](auto less) { std::stable_sort(m_rows.begin(), m_rows.end(), less); };
    switch (m_sort) {
    case ByUse:
        by([](const Goods& a, const Goods& b) { return a.useCount > b.useCount; });
        break;
    case ByCategory:
        by([](const Goods& a, const Goods& b) { return a.category < b.category; });
        break;
    case ByCode:
        by([](const Goods& a, const Goods& b) { return a.code < b.code; });
        break;
    case ByName: {
        // Chinese names in pinyin order, not by code point.
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        std::vector<std::pair<QCollatorSortKey, size_t>> keys;
        keys.reserve(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            keys.emplace_back(collator.sortKey(m_rows[i].name), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        std::vector<Goods> sorted;
        sorted.reserve(m_rows.size());
        for (const auto& k : keys)
            sorted.push_back(std::move(m_rows[k.second]));
        m_rows = std::move(sorted);
        break;
    }
    case ByStock:
        by([](const Goods& a, const Goods& b) { return a.stock < b.stock; });
        break;
    case ByPrice:
        by([](const Goods& a, const Goods& b) { return a.price < b.price; });
        break;
    }
}

int GoodsPickerModel::FindCodePrefix(const QString& prefix, int from) const
{
    if (prefix.isEmpty())
        return -1;
    for (size_t r = size_t(std::max(from, 0)); r < m_rows.size(); ++r)
        if (m_rows[r].code.startsWith(prefix, Qt::CaseInsensitive))
            return int(r);
    return -1;
}

int GoodsPickerModel::RowOfCode(const QString& code) const
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].code == code)
            return int(r);
    return -1;
}

int GoodsPickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int GoodsPickerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_kind == 0 ? 4 : 5);
}

QVariant GoodsPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Goods& g = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return g.code;
        case 1: return g.name;
        case 2: return g.unit;
        case 3: return ui::LineGrid::QuantityText(g.stock);
        case 4: return ui::LineGrid::MoneyText(g.price);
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
