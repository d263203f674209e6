/*
 * Keeps a snapshot of a query's rows for item views. Load reads each row once into flat arrays of
 * display text and stored values, and data, TextAt and ValueAt index into them. Headers and
 * alignments are set separately and survive Load and Clear. The column count is the larger of the
 * header count and the loaded column count. Changes to rows or to the column count are wrapped in
 * a model reset, so attached views and proxies rebuild.
 */
#include "ui/QueryTableModel.h"

#include "data/Money.h"
#include "data/RecordSet.h"

namespace ui {

namespace {

// The number column reads any numeric value (an integer sum included) as a
// double; text that is not a number and NULL read as 0.
double numberOf(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

} // namespace

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

bool QueryTableModel::Load(data::Database& db, const QString& sql, int columnCount, int numberColumn,
                           const QVariantList& params)
{
    beginResetModel();
    m_keys.clear();
    m_text.clear();
    m_value.clear();
    m_rows = 0;
    // Set before the query opens, so a failed query still keeps this column count; a negative
    // count reads as 0.
    m_loadedColumns = std::max(columnCount, 0);

    data::RecordSet rs(db);
    const bool open = rs.OpenRecordSet(sql, data::RecordSet::Sql, params);
    if (open) {
        const size_t n = size_t(rs.RecordCount());
        m_keys.reserve(n);
        m_text.reserve(n * size_t(m_loadedColumns));
        m_value.reserve(n * size_t(m_loadedColumns));
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            // The key is read from column 0 even when columnCount is 0.
            m_keys.push_back(rs.Value(0).toInt());
            for (int c = 0; c < m_loadedColumns; ++c) {
                const QVariant v = rs.Value(c);
                // Money is checked first, so a money column that is also the number column shows
                // as money; a null money value falls through to the cases below.
                if (m_moneyColumns.contains(c) && !v.isNull()) {
                    const double d = numberOf(v);
                    m_text.push_back(money::MoneyTextGrouped(d));
                    m_value.push_back(d);
                } else if (c + 1 == numberColumn) {
                    const double d = numberOf(v);
                    // %.13g rounds to 13 significant digits and drops trailing zeros: 0.1 + 0.2
                    // shows as 0.3, 1500.0 as 1500.
                    m_text.push_back(QString::asprintf("%.13g", d));
                    m_value.push_back(d);
                } else {
                    m_text.push_back(rs.GetText(c));
                    m_value.push_back(v);
                }
            }
            ++m_rows;
        }
    }
    endResetModel();
    return open;
}

void QueryTableModel::Clear()
{
    beginResetModel();
    m_keys.clear();
    m_text.clear();
    m_value.clear();
    m_rows = 0;
    endResetModel();
}

void QueryTableModel::SetHeaders(const QStringList& titles)
{
    const int before = columnCount();
    const int after = std::max(int(titles.size()), m_loadedColumns);
    if (after != before) {
        // Column count changes: a reset keeps views simple and correct.
        beginResetModel();
        m_headers = titles;
        endResetModel();
        return;
    }
    m_headers = titles;
    if (after > 0)
        emit headerDataChanged(Qt::Horizontal, 0, after - 1);
}

void QueryTableModel::SetAlignments(const QList<Qt::Alignment>& alignments)
{
    m_alignments = alignments;
    // Alignment is reported per cell, so every cell is announced as changed, then every header.
    if (m_rows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1), {Qt::TextAlignmentRole});
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int QueryTableModel::KeyAt(int row) const { return row >= 0 && row < m_rows ? m_keys[size_t(row)] : 0; }

int QueryTableModel::RowOfKey(int key) const
{
    // A linear scan, so each call may cost one pass over all rows.
    for (int r = 0; r < m_rows; ++r)
        if (m_keys[size_t(r)] == key)
            return r;
    return -1;
}

QString QueryTableModel::TextAt(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_loadedColumns)
        return {};
    // Cells are stored row by row: with 4 loaded columns, row 2, column 1 is element 2 × 4 + 1 =
    // 9.
    return m_text[size_t(row) * size_t(m_loadedColumns) + size_t(column)];
}

QVariant QueryTableModel::ValueAt(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_loadedColumns)
        return {};
    return m_value[size_t(row) * size_t(m_loadedColumns) + size_t(column)];
}

int QueryTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    // Headers beyond the loaded columns add empty columns; loaded columns beyond the headers show
    // with empty titles.
    return parent.isValid() ? 0 : std::max(int(m_headers.size()), m_loadedColumns);
}

Qt::Alignment QueryTableModel::alignmentOf(int column) const
{
    const Qt::Alignment a = m_alignments.value(column, Qt::AlignLeft);
    // A column with no alignment is left-aligned; vertical centring is added whenever no vertical
    // flag is given.
    return (a & Qt::AlignVertical_Mask) ? a : (a | Qt::AlignVCenter);
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    // Columns beyond the loaded ones give empty text and a null value through TextAt and ValueAt.
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return TextAt(index.row(), index.column());
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(index.column()));
    case KeyRole: return KeyAt(index.row());
    case SortRole: return ValueAt(index.row(), index.column());
    default: return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(section));
    return {};
}

} // namespace ui
