/*
 * Presents the shared goods snapshot as a seven-column table whose rows are positions in the
 * snapshot's record vector, filtered by listed() and ordered by less(). Reload, ReloadFirst and
 * ReadMore first load records into the snapshot and then bring m_rows in line with it.
 * bringUpToDate either lets MoveChangesIntoPlace move changed records into place or rebuilds all
 * rows, while ReadMore appends new records at the end when key order allows. The generation,
 * version and record count saved by noteSeen tell whether the rows still match the snapshot.
 */
#include "masterdata/goods/GoodsListModel.h"

#include "data/Database.h"
#include "data/Money.h"

#include <algorithm>

namespace masterdata {

namespace {

// Three-way comparison using only operator<, e.g. compareValues(2, 5) is -1, compareValues(5, 2)
// is 1 and equal values give 0.
template <class T>
int compareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The model holds a reference to the snapshot from Shared() and stores no records itself, only
// positions into them.
GoodsListModel::GoodsListModel(QObject* parent) : QAbstractTableModel(parent), m_snapshot(GoodsSnapshot::Shared()) {}

QString GoodsListModel::Title(int column)
{
    static const QString titles[ColumnCount] = {
        QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("货品类别"), QStringLiteral("基本单位"),
        QStringLiteral("售货价"),   QStringLiteral("总库存量"), QStringLiteral("次序")};
    // Any column outside 0..ColumnCount-1 yields an empty QString.
    return column >= 0 && column < ColumnCount ? titles[column] : QString();
}

// The same test filters full rebuilds, rows appended by ReadMore and the moves done by
// MoveChangesIntoPlace.
bool GoodsListModel::listed(const ListedGoods& r) const { return !r.gone && r.priced && r.hasCategory(); }

int GoodsListModel::compare(const ListedGoods& a, const ListedGoods& b) const
{
    // Returns the sign for ascending order only; less() flips it for descending. Category and
    // BaseUnit use QString::compare, which is case-sensitive by default.
    switch (m_sortColumn) {
    case Code:
        return m_snapshot.Code(a).compare(m_snapshot.Code(b));
    case Name:
        return m_snapshot.Name(a).compare(m_snapshot.Name(b));
    case Category:
        return QString::compare(m_snapshot.Category(a), m_snapshot.Category(b));
    case BaseUnit:
        return QString::compare(m_snapshot.BaseUnit(a), m_snapshot.BaseUnit(b));
    case SalesPrice:
        return compareValues(a.salesPrice, b.salesPrice);
    case Stock:
        return compareValues(a.stock, b.stock);
    case Order:
        return compareValues(a.order, b.order);
    // With no sort column every pair is equal, so less() falls back to position order.
    default:
        return 0;
    }
}

// The order of two snapshot positions in the list: by the sort column,
// ties (and no sort column) in key order, which is the positions' order.
bool GoodsListModel::less(int x, int y) const
{
    if (m_sortColumn >= 0) {
        const auto& records = m_snapshot.Records();
        const int c = compare(records[size_t(x)], records[size_t(y)]);
        // Only a non-zero result decides, e.g. prices 3 and 5 give c = -1, so x comes first
        // ascending and second descending; ties are never flipped.
        if (c != 0)
            return m_sortOrder == Qt::DescendingOrder ? c > 0 : c < 0;
    }
    // Falling back to position makes the order total, so std::sort has one possible result.
    return x < y;
}

// Rebuilds m_rows from scratch: listed positions in position order, then sorted if a column is
// chosen.
void GoodsListModel::rebuild()
{
    m_rows.clear();
    const auto& records = m_snapshot.Records();
    m_rows.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        if (listed(records[i]))
            m_rows.push_back(int(i));
    if (m_sortColumn >= 0)
        applyOrder();
    noteSeen();
}

// Records which snapshot state m_rows reflects; upToDate() compares against these four values.
void GoodsListModel::noteSeen()
{
    m_built = true;
    m_generation = m_snapshot.Generation();
    m_version = m_snapshot.Version();
    m_seen = m_snapshot.Records().size();
}

bool GoodsListModel::upToDate() const
{
    // A changed generation forces a full rebuild in bringUpToDate; a changed version or record
    // count may be handled by moving rows.
    return m_built && m_generation == m_snapshot.Generation() && m_version == m_snapshot.Version()
        && m_seen == m_snapshot.Records().size();
}

// The goods changed since the rows were made are moved into place; many
// changes, or other books, make the rows anew.
void GoodsListModel::bringUpToDate()
{
    if (upToDate())
        return;
    // Announced as a reset on either path, so views lose their selection; the window reselects by
    // key afterwards.
    beginResetModel();
    // Moving changes is tried only when rows exist for the same generation; when
    // MoveChangesIntoPlace returns false the rows are rebuilt instead.
    if (!m_built || m_generation != m_snapshot.Generation()
        || !MoveChangesIntoPlace(m_snapshot, m_version, m_seen, m_rows,
                                 [this](const ListedGoods& r) { return listed(r); },
                                 [this](int a, int b) { return less(a, b); }))
        rebuild();
    // rebuild already calls noteSeen; this call covers the path where the rows were moved into
    // place.
    noteSeen();
    endResetModel();
}

bool GoodsListModel::Reload(data::Database& db)
{
    m_snapshot.Refresh(db);
    m_snapshot.LoadAll(db);
    bringUpToDate();
    // The result reports only whether the database is open, not whether loading succeeded.
    return db.IsOpen();
}

void GoodsListModel::ReloadFirst(data::Database& db, int count)
{
    m_snapshot.Refresh(db);
    // Reads only the shortfall, e.g. 50 records held and count 200 asks LoadMore for 150; a
    // complete snapshot reads nothing.
    if (!m_snapshot.Complete() && int(m_snapshot.Records().size()) < count)
        m_snapshot.LoadMore(db, count - int(m_snapshot.Records().size()));
    bringUpToDate();
}

bool GoodsListModel::ReadMore(data::Database& db, int count)
{
    // The picker may have read the rest meanwhile: what it read is taken in.
    const bool done = m_snapshot.Complete() || m_snapshot.LoadMore(db, count);
    // Parts come in key order: in key order they only add rows at the end.
    if (m_sortColumn >= 0 || m_generation != m_snapshot.Generation()) {
        // With a sort column, new records can belong anywhere, and a new generation invalidates
        // every position, so the whole list is rebuilt.
        beginResetModel();
        rebuild();
        endResetModel();
        return done;
    }
    const auto& records = m_snapshot.Records();
    std::vector<int> added;
    // Only positions from m_seen on are new, e.g. m_seen 200 with 5200 records scans 200..5199.
    for (size_t i = m_seen; i < records.size(); ++i)
        if (listed(records[i]))
            added.push_back(int(i));
    // Advanced even when none of the new records is listed, so they are not scanned again.
    m_seen = records.size();
    if (!added.empty()) {
        // E.g. 180 rows with 40 added announces rows 180..219.
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size()) - 1);
        m_rows.insert(m_rows.end(), added.begin(), added.end());
        endInsertRows();
    }
    return done;
}

bool GoodsListModel::Complete() const
{
    // True only when the snapshot holds every record and this model has taken all of them in under
    // the same generation.
    return m_snapshot.Complete() && m_generation == m_snapshot.Generation() && m_seen == m_snapshot.Records().size();
}

void GoodsListModel::applyOrder()
{
    std::sort(m_rows.begin(), m_rows.end(), [this](int x, int y) { return less(x, y); });
}

void GoodsListModel::SortBy(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Any out-of-range column turns sorting off, bringing back key order.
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
    // 0 for a row outside the list, which the window treats as no selection.
    return row >= 0 && row < rowCount() ? RowAt(row).key : 0;
}

int GoodsListModel::RowOfKey(int key) const
{
    // Linear scan of m_rows, so a key whose record exists but is not listed also gives -1.
    const int position = m_snapshot.PositionOfKey(key);
    if (position < 0)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] == position)
            return int(i);
    return -1;
}

int GoodsListModel::RowOfCode(const QString& code) const
{
    // Scans in display order, so with duplicate codes the result depends on the current sort.
    for (int i = 0; i < rowCount(); ++i)
        if (m_snapshot.Code(RowAt(i)) == code)
            return i;
    return -1;
}

QString GoodsListModel::TextAt(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Row& r = RowAt(row);
    switch (column) {
    case Code:
        return m_snapshot.Code(r).toString();
    case Name:
        return m_snapshot.Name(r).toString();
    case Category:
        return m_snapshot.Category(r);
    case BaseUnit:
        return m_snapshot.BaseUnit(r);
    case SalesPrice:
        return money::MoneyTextGrouped(r.salesPrice);
    case Stock:
        return money::QuantityText(r.stock);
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
    // isValid() already rejects negative rows, so only the upper bound is checked.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& r = RowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return TextAt(index.row(), index.column());
    case KeyRole:
        return r.key;
    // Numeric columns give raw values so they compare as numbers, not as formatted text.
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
    // Returns false without touching any flag, so the caller refills instead of sorting.
    if (column < 0 || column >= GoodsListModel::ColumnCount || column == GoodsListModel::BaseUnit)
        return false;
    // Each column keeps its own flag: the first click sets it (ascending), the next clears it
    // (descending); Category inverts this, starting descending.
    const bool wasSet = m_set[column];
    m_set[column] = !wasSet;
    bool ascending = !wasSet;
    if (column == GoodsListModel::Category)
        ascending = !ascending;
    order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    return true;
}

} // namespace masterdata
