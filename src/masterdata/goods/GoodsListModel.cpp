#include "masterdata/goods/GoodsListModel.h"

#include "data/Database.h"

#include <algorithm>

namespace masterdata {

namespace {

QString quantityText(double d)
{
    return QString::number(d, 'g', 13);
}

template <class T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareRows(const GoodsListModel::Row& a, const GoodsListModel::Row& b, int column)
{
    switch (column) {
    case GoodsListModel::Code:
        return QString::compare(a.code, b.code);
    case GoodsListModel::Name:
        return QString::compare(a.name, b.name);
    case GoodsListModel::Category:
        return QString::compare(a.category, b.category);
    case GoodsListModel::BaseUnit:
        return QString::compare(a.baseUnit, b.baseUnit);
    case GoodsListModel::SalesPrice:
        return compareValues(a.salesPrice, b.salesPrice);
    case GoodsListModel::Stock:
        return compareValues(a.stock, b.stock);
    case GoodsListModel::Order:
        return compareValues(a.order, b.order);
    default:
        return 0;
    }
}

} // namespace

GoodsListModel::GoodsListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString GoodsListModel::Title(int column)
{
    static const QString titles[ColumnCount] = {
        QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("货品类别"), QStringLiteral("基本单位"),
        QStringLiteral("售货价"),   QStringLiteral("总库存量"), QStringLiteral("次序")};
    return column >= 0 && column < ColumnCount ? titles[column] : QString();
}

bool GoodsListModel::Reload(data::Database& db)
{
    beginResetModel();
    m_rows.clear();
    // Each goods once: the price row of its base unit, the first when a
    // damaged table holds more than one.
    const bool ok = db.ForEachRow(
        QStringLiteral("SELECT 货品资料.货品ID, 货品资料.货品编码, 货品资料.货品名称, 货品类别.货品类别, "
                       "货品资料.基本单位, 价格信息表.售货价, 货品资料.总库存量, 货品资料.次序, 货品资料.核算方法 "
                       "FROM 货品资料 "
                       "INNER JOIN 价格信息表 ON 价格信息表.价格ID = (SELECT min(p.价格ID) FROM 价格信息表 p "
                       "  WHERE p.货品ID = 货品资料.货品ID AND p.单位名称 = 货品资料.基本单位) "
                       "INNER JOIN 货品类别 ON 货品资料.类别ID = 货品类别.类别ID "
                       "ORDER BY 货品资料.货品ID"),
        {}, [this](const data::StatementRow& row) {
            Row r;
            r.key = int(row.Int(0));
            r.code = row.Text(1);
            r.name = row.Text(2);
            r.category = row.Text(3);
            r.baseUnit = row.Text(4);
            r.salesPrice = row.Double(5);
            r.stock = row.Double(6);
            r.order = int(row.Int(7));
            r.costingMethod = int(row.Int(8));
            m_rows.push_back(std::move(r));
        });
    if (!ok)
        m_rows.clear();
    applyOrder();
    endResetModel();
    return ok;
}

void GoodsListModel::applyOrder()
{
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    std::sort(m_rows.begin(), m_rows.end(), [column, descending](const Row& a, const Row& b) {
        const int c = compareRows(a, b, column);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.key < b.key;
    });
}

void GoodsListModel::SortBy(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_sortColumn = (column >= 0 && column < ColumnCount) ? column : -1;
    m_sortOrder = order;
    applyOrder();
    // Rows are values without persistent indexes kept: the view's selection
    // is re-found by key by whoever needs it.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GoodsListModel::sort(int column, Qt::SortOrder order)
{
    SortBy(column, order);
}

int GoodsListModel::KeyAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].key : 0;
}

int GoodsListModel::RowOfKey(int key) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key)
            return int(i);
    return -1;
}

int GoodsListModel::RowOfCode(const QString& code) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].code == code)
            return int(i);
    return -1;
}

QString GoodsListModel::TextAt(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Row& r = m_rows[size_t(row)];
    switch (column) {
    case Code:
        return r.code;
    case Name:
        return r.name;
    case Category:
        return r.category;
    case BaseUnit:
        return r.baseUnit;
    case SalesPrice:
        return QString::number(r.salesPrice, 'f', 2);
    case Stock:
        return quantityText(r.stock);
    case Order:
        return QString::number(r.order);
    default:
        return {};
    }
}

int GoodsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GoodsListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GoodsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& r = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return TextAt(index.row(), index.column());
    case KeyRole:
        return r.key;
    case SortRole:
        switch (index.column()) {
        case SalesPrice:
            return r.salesPrice;
        case Stock:
            return r.stock;
        case Order:
            return r.order;
        default:
            return TextAt(index.row(), index.column());
        }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case BaseUnit:
            return int(Qt::AlignCenter);
        case SalesPrice:
        case Stock:
        case Order:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant GoodsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Title(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GoodsSortToggles::Click(int column, Qt::SortOrder& order)
{
    if (column < 0 || column >= GoodsListModel::ColumnCount || column == GoodsListModel::BaseUnit)
        return false;
    const bool wasSet = m_set[column];
    m_set[column] = !wasSet;
    bool ascending = !wasSet;
    if (column == GoodsListModel::Category)
        ascending = !ascending;
    order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    return true;
}

} // namespace masterdata
