/*
 * Builds the seven-column printed quotation from top to bottom: a title spanning every column, the
 * plan row, a bordered header row, one bordered row per goods line with its numbers right-aligned,
 * and a sum row. The total comes from the caller and is not summed from the lines, so the printed
 * figure is whatever the caller passes.
 */
#include "data/Money.h"
#include "trade/quotation/QuotationPrint.h"

#include "trade/payments/Payments.h"
#include "ui/grid/LineGrid.h"

namespace trade::quotation {

ui::PrintTable QuotationTable(const QString& planName, const GoodsLines& lines, double total)
{
    // Column widths in the order code, name, unit, quantity, price, amount, remark.
    ui::PrintTable t({90, 150, 60, 70, 80, 90, 160});
    const int title = t.AddRow(40);
    // A span of 7 puts the title across the whole table.
    ui::PrintTable::Cell& c = t.SetCell(title, 0, QStringLiteral("报价单"), 7);
    c.align = Qt::AlignCenter;
    c.bold = true;
    c.pointSize = 16;
    const int plan = t.AddRow();
    t.SetCell(plan, 0, QStringLiteral("方案：") + planName, 7);
    const QStringList heads{QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("单位"),
                            QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"),
                            QStringLiteral("摘要")};
    const int head = t.AddRow();
    for (int i = 0; i < heads.size(); ++i) {
        ui::PrintTable::Cell& h = t.SetCell(head, i, heads[i]);
        h.border = true;
        h.bold = true;
        h.align = Qt::AlignCenter;
    }
    for (const GoodsLine& l : lines) {
        const int r = t.AddRow();
        const QStringList cells{l.code,
                                l.name,
                                l.unit,
                                money::QuantityText(l.quantity),
                                money::MoneyText(l.price),
                                money::MoneyText(l.amount),
                                l.remark};
        for (int i = 0; i < cells.size(); ++i) {
            ui::PrintTable::Cell& x = t.SetCell(r, i, cells[i]);
            x.border = true;
            // Columns 3 to 5 are quantity, price and amount.
            if (i >= 3 && i <= 5)
                x.align = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
    const int sum = t.AddRow();
    // 合计 spans columns 0 to 4, so the total lands in column 5, under 金额.
    ui::PrintTable::Cell& s = t.SetCell(sum, 0, QStringLiteral("合计"), 5);
    s.border = true;
    ui::PrintTable::Cell& a = t.SetCell(sum, 5, money::MoneyText(total));
    a.border = true;
    a.align = Qt::AlignRight | Qt::AlignVCenter;
    // The empty remark cell still gets a border, so the sum row is boxed across all seven columns.
    t.SetCell(sum, 6, QString()).border = true;
    return t;
}

} // namespace trade::quotation
