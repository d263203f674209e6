/*
 * A table model over a StocktakeSheet. It shows the books' figures read-only and takes typed
 * counts, adjustments and methods. A cell's value is checked in setData before it is stored. A
 * refusal emits Refused with the reason and leaves the row unchanged; a success emits dataChanged
 * for the affected cells and then Edited. SetSheet swaps the whole sheet inside a model reset.
 */
#include "warehouse/stocktake/StocktakeModel.h"

#include "data/Money.h"
#include "data/Bounds.h"
#include "warehouse/stocktake/StocktakeTexts.h"

namespace warehouse::stocktake {

namespace {

QVariant quantity(double v) { return money::QuantityText(v); }
// An absent quantity is shown as an empty cell, not as 0.
QVariant quantity(const std::optional<double>& v) { return v ? money::QuantityText(*v) : QString(); }

// A typed quantity: empty means none; nullopt in `ok` for text that is no quantity.
bool parseQuantity(const QVariant& value, std::optional<double>& out)
{
    // An empty cell counts as a valid input that clears the value. Text that does not parse, or
    // lies outside the quantity bounds, fails, and `out` then keeps its previous value.
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        out.reset();
        return true;
    }
    const std::optional<double> v = money::ParseAmount(text);
    if (!v || !bounds::QuantityInBounds(*v))
        return false;
    out = v;
    return true;
}

} // namespace

void StocktakeModel::SetSheet(StocktakeSheet sheet)
{
    beginResetModel();
    m_sheet = std::move(sheet);
    endResetModel();
}

void StocktakeModel::SetMethodOfAll(const QString& method)
{
    for (StocktakeRow& r : m_sheet)
        r.method = method;
    // A single signal covers the whole method column. It is skipped for an empty sheet, where the
    // last row index would be -1.
    if (!m_sheet.empty())
        emit dataChanged(index(0, Method), index(rowCount() - 1, Method));
}

int StocktakeModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_sheet.size()); }

int StocktakeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant StocktakeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const StocktakeRow& r = m_sheet[size_t(index.row())];
    const int c = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (c == Unit || c == Method)
            return int(Qt::AlignCenter);
        // The quantity columns, Total through Adjustment, are right-aligned.
        if (c >= Total && c <= Adjustment)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (c) {
    case Code: return r.code;
    case Name: return r.name;
    case Category: return r.category;
    case Unit: return r.unit;
    case Total: return quantity(r.total);
    case Others: return quantity(r.Others());
    case Held: return quantity(r.held);
    case Counted: return quantity(r.counted);
    case Adjustment: return quantity(r.adjustment);
    case Method: return r.method;
    default: return {};
    }
}

QVariant StocktakeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return Texts::Columns[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags StocktakeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editable are the columns from Counted onward: Counted, Adjustment and Method.
    if (index.isValid() && index.column() >= Counted)
        f |= Qt::ItemIsEditable;
    return f;
}

bool StocktakeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
        return false;
    StocktakeRow& r = m_sheet[size_t(index.row())];
    switch (index.column()) {
    case Counted: {
        std::optional<double> count;
        if (!parseQuantity(value, count)) {
            emit Refused(Texts::NotAQuantity(r.code, Texts::Columns[Counted], value.toString()));
            return false;
        }
        r.SetCounted(count);
        // The change is reported for Counted through Adjustment, so views repaint whatever
        // SetCounted changed in the row along with the count.
        emit dataChanged(this->index(index.row(), Counted), this->index(index.row(), Adjustment));
        break;
    }
    case Adjustment:
        // The value is parsed straight into the row. On failure it is left as it was, because
        // parseQuantity does not touch it then.
        if (!parseQuantity(value, r.adjustment)) {
            emit Refused(Texts::NotAQuantity(r.code, Texts::Columns[Adjustment], value.toString()));
            return false;
        }
        emit dataChanged(index, index);
        break;
    case Method:
        // Only the exact text of one of Texts::Methods is taken.
        if (!Texts::Methods.contains(value.toString())) {
            emit Refused(Texts::MethodRefused);
            return false;
        }
        r.method = value.toString();
        emit dataChanged(index, index);
        break;
    default:
        return false;
    }
    // Emitted only for edits that were accepted.
    emit Edited();
    return true;
}

} // namespace warehouse::stocktake
