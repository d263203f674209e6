/*
 * A table model of typed report rows, with an optional total row after the data. Rows are stored
 * as QVariant vectors that may be shorter than the column list. The total row is not stored:
 * ValueAt derives it from its label and from ColumnSum over summed Money and Quantity columns.
 * Display text goes through FormatValue for the column's kind. Edits come back through setData,
 * which parses the text into the kind's type and hands it to SetValue; SetValue and AppendRows
 * then signal the total row so it repaints. Data rows run from 0 to DataRowCount() − 1; a total
 * row sits at DataRowCount().
 */
#include "ui/report/ReportTableModel.h"

#include "data/Money.h"

#include <QDate>
#include <QFont>
#include <QLocale>
#include <QTableView>

#include <cmath>

namespace ui {

namespace {

bool isEmpty(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Typed text of an editable numeric cell; nullopt when it is no number.
// Empty text clears the cell.
std::optional<QVariant> parseNumber(ColumnKind kind, const QString& text)
{
    // Blank text becomes an invalid QVariant, which clears the cell. Integers are read in the C
    // locale, so "-12" parses and "1,000" does not. Other kinds go through money::ParseAmount, and
    // text it rejects makes setData refuse the edit.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    if (kind == ColumnKind::Integer) {
        const qlonglong n = QLocale::c().toLongLong(t, &ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    const auto amount = money::ParseAmount(t);
    return amount ? std::optional<QVariant>(QVariant(*amount)) : std::nullopt;
}

} // namespace

ReportTableModel::ReportTableModel(std::vector<ReportColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

// Rows are dropped with the old columns, so no old row is read against the new column order.
void ReportTableModel::SetColumns(std::vector<ReportColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows.clear();
    endResetModel();
}

// The reset repaints every row, the total row included, so no separate total signal is needed.
void ReportTableModel::SetRows(std::vector<ReportRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReportTableModel::AppendRows(const std::vector<ReportRow>& rows)
{
    // An empty batch returns early; beginInsertRows would otherwise get a last row before its
    // first.
    if (rows.empty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
    totalChanged();
}

void ReportTableModel::SetValue(int row, int column, const QVariant& value)
{
    // Writes only to data rows: an index at or past DataRowCount(), the total row included, is
    // ignored. A short row is padded with empty cells up to the column.
    if (row < 0 || row >= DataRowCount() || column < 0 || column >= columnCount())
        return;
    ReportRow& r = m_rows[size_t(row)];
    if (r.size() <= size_t(column))
        r.resize(size_t(column) + 1);
    r[size_t(column)] = value;
    emit dataChanged(index(row, column), index(row, column));
    totalChanged();
}

void ReportTableModel::SetTotalRow(const QString& label, int labelColumn)
{
    // With a total row already present, only its label and column change and the row is repainted,
    // without inserting another.
    if (HasTotalRow()) {
        m_totalLabel = label;
        m_totalLabelColumn = labelColumn;
        totalChanged();
        return;
    }
    const int row = DataRowCount();
    // The label is set between the insert signals, so views see exactly one new row at
    // DataRowCount().
    beginInsertRows({}, row, row);
    m_totalLabel = label;
    m_totalLabelColumn = labelColumn;
    endInsertRows();
}

void ReportTableModel::RemoveTotalRow()
{
    if (!HasTotalRow())
        return;
    const int row = DataRowCount();
    beginRemoveRows({}, row, row);
    m_totalLabel.reset();
    endRemoveRows();
}

QVariant ReportTableModel::ValueAt(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    // In the total row the label column returns the label, and summed Money or Quantity columns
    // return their sum; every other cell is empty, so a summed Price or Integer column shows no
    // total.
    if (isTotalRow(row)) {
        if (column == m_totalLabelColumn)
            return *m_totalLabel;
        const ReportColumn& c = m_columns[size_t(column)];
        if (c.summed && (c.kind == ColumnKind::Money || c.kind == ColumnKind::Quantity))
            return ColumnSum(column);
        return {};
    }
    if (row < 0 || row >= DataRowCount())
        return {};
    const ReportRow& r = m_rows[size_t(row)];
    return size_t(column) < r.size() ? r[size_t(column)] : QVariant();
}

QString ReportTableModel::TextAt(int row, int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    // The label is returned as written, so a label in a Money column is not put through the money
    // format.
    if (isTotalRow(row) && column == m_totalLabelColumn)
        return *m_totalLabel;
    return FormatValue(m_columns[size_t(column)].kind, ValueAt(row, column));
}

double ReportTableModel::NumberAt(int row, int column) const
{
    const QVariant v = ValueAt(row, column);
    // Empty, unreadable or non-finite values count as 0, so a column holding 12.5, "abc" and an
    // empty cell sums to 12.5.
    if (isEmpty(v))
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

double ReportTableModel::ColumnSum(int column) const
{
    double sum = 0;
    for (int r = 0; r < DataRowCount(); ++r)
        sum += NumberAt(r, column);
    return sum;
}

void ReportTableModel::ApplyWidths(QTableView* view) const
{
    for (int c = 0; c < columnCount(); ++c)
        view->setColumnWidth(c, m_columns[size_t(c)].width);
}

// A value that does not read as a number falls back to its own text, so a label in a numeric
// column shows as written. Integers print without grouping.
QString ReportTableModel::FormatValue(ColumnKind kind, const QVariant& value)
{
    if (isEmpty(value))
        return {};
    switch (kind) {
    case ColumnKind::Text: return value.toString();
    case ColumnKind::Money:
    case ColumnKind::Price:
    case ColumnKind::Quantity: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        if (kind == ColumnKind::Money)
            return money::MoneyTextGrouped(d);
        return kind == ColumnKind::Price ? money::PriceText(d) : money::QuantityText(d);
    }
    case ColumnKind::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QString::number(n) : value.toString();
    }
    case ColumnKind::Date:
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        return value.toString();
    }
    return value.toString();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : DataRowCount() + (HasTotalRow() ? 1 : 0);
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ReportColumn& c = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: return TextAt(index.row(), index.column());
    case Qt::EditRole: {
        // The stored value, unrounded, so an edit never loses a digit.
        const QVariant v = ValueAt(index.row(), index.column());
        // An empty cell opens as blank text in the editor.
        if (isEmpty(v))
            return QString();
        return c.kind == ColumnKind::Money || c.kind == ColumnKind::Price ? money::QuantityText(v.toDouble())
                                                                          : TextAt(index.row(), index.column());
    }
    case ValueRole: return ValueAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The total's label is centred whatever its column's kind.
        if (isTotalRow(index.row()) && index.column() == m_totalLabelColumn)
            return QVariant(Qt::AlignCenter);
        if (IsNumericKind(c.kind))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (c.kind == ColumnKind::Date)
            return QVariant(Qt::AlignCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (isTotalRow(index.row())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default: return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ReportTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The total row is never editable, even in an editable column.
    if (index.isValid() && !isTotalRow(index.row()) && m_columns[size_t(index.column())].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ReportTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const ColumnKind kind = m_columns[size_t(index.column())].kind;
    QVariant stored = value;
    // Numeric text that does not parse returns false, so the editor's text is not stored and the
    // old value stays.
    if (IsNumericKind(kind)) {
        const auto parsed = parseNumber(kind, value.toString());
        if (!parsed)
            return false;
        stored = *parsed;
    } else if (kind == ColumnKind::Date) {
        // A date comes as a QDate or as yyyy-MM-dd text; blank text clears the cell, and other
        // text that is no date is refused.
        const QDate d = value.typeId() == QMetaType::QDate ? value.toDate()
                                                           : QDate::fromString(value.toString().trimmed(), Qt::ISODate);
        if (!d.isValid() && !value.toString().trimmed().isEmpty())
            return false;
        stored = d.isValid() ? QVariant(d) : QVariant();
    }
    // SetValue signals the cell and the total row itself.
    SetValue(index.row(), index.column(), stored);
    return true;
}

void ReportTableModel::totalChanged()
{
    // Any summed column may have changed, so the whole total row is signalled, from the first
    // column to the last.
    if (!HasTotalRow())
        return;
    const int row = DataRowCount();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace ui
