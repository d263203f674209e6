/*
 * Keeps the pay sheet's table on top of the report model. A typed cell is first turned from
 * full-width to half-width characters and read as an amount. If that fails, the edit is refused
 * with a message naming the one-based row and the column title. Otherwise the cell is stored as a
 * number or left empty, and the sheet notes that figures were typed.
 */
#include "finance/payroll/PaySheetModel.h"

#include "finance/money/TypedAmount.h"
#include "finance/payroll/PayrollTexts.h"
#include "tools/HalfWidth.h"
#include "ui/Messages.h"

namespace finance {

PaySheetModel::PaySheetModel(std::vector<ui::ReportColumn> columns, ui::Messages& messages, QObject* parent)
    : ui::ReportTableModel(std::move(columns), parent), m_messages(messages)
{
}

bool PaySheetModel::ListsMonth(const QString& label) const
{
    // Only column 0 of each row is compared with the month label; an empty row is skipped rather
    // than indexed.
    for (const ui::ReportRow& row : Rows())
        if (!row.empty() && row[0].toString() == label)
            return true;
    return false;
}

bool PaySheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const TypedAmount amount = ReadAmount(tools::HalfWidth(value.toString()));
    if (amount.state == TypedAmount::Invalid) {
        m_messages.Show(payrolltexts::CellInvalid(index.row() + 1, Columns()[size_t(index.column())].title,
                                                  value.toString().left(40)));
        return false;
    }
    // An accepted entry that holds no value, such as a cleared cell, is stored as an empty cell,
    // not as zero.
    SetValue(index.row(), index.column(), amount.IsValue() ? QVariant(amount.value) : QVariant());
    m_typed = true;
    return true;
}

} // namespace finance
