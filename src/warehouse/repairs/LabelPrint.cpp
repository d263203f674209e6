/*
 * Lays out a label for printing as one 500-wide column: the first line goes in a 100-high row at
 * 24 point bold, and each later line goes in a 30-high row, all with wrapping on.
 */
#include "warehouse/repairs/LabelPrint.h"

namespace warehouse::repairs {

ui::PrintTable LabelPrintTable(const QStringList& lines)
{
    ui::PrintTable table({500});
    table.SetFont({QStringLiteral("Noto Sans CJK SC")}, 12);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = table.AddRow(i == 0 ? 100 : 30);
        ui::PrintTable::Cell& cell = table.SetCell(row, 0, lines[i]);
        cell.wrap = true;
        if (i == 0) {
            cell.pointSize = 24;
            cell.bold = true;
        }
    }
    return table;
}

} // namespace warehouse::repairs
