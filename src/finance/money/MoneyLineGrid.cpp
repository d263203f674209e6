/*
 * Implements the line grid as a QTableWidget with three columns, a combo delegate for categories
 * and a money delegate for amounts. Public row numbers in CellText and SetCellText are 1-based,
 * while Qt's rows are 0-based. Program writes raise m_quiet so that their itemChanged signals are
 * ignored. User edits emit Modified, and amount edits also emit AmountsChanged with the rounded
 * sum. After writes and user edits, an empty row is kept at the end.
 */
#include "finance/money/MoneyLineGrid.h"

#include "data/Money.h"
#include "finance/money/MoneyTexts.h"
#include "finance/money/TypedAmount.h"
#include "ui/GridColumns.h"
#include "ui/grid/ComboDelegate.h"
#include "ui/grid/GridRowEditing.h"
#include "ui/grid/MoneyGridCells.h"

#include <QHeaderView>

namespace finance {

MoneyLineGrid::MoneyLineGrid(const QString& categoryTitle, QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("高级表格1"));
    ui::SetupGridColumns(this, {150, 150, 70}, {categoryTitle, MoneyTexts::RemarkTitle, MoneyTexts::AmountTitle});
    horizontalHeader()->setStretchLastSection(true);
    // The category cell: a drop-down of the offered categories; the cell
    // keeps the shown text and the key of the chosen one. The first, empty
    // choice (no key) clears a category chosen by mistake.
    setItemDelegateForColumn(
        CategoryColumn,
        new ui::ComboDelegate(
            this, QString(),
            [this](const QModelIndex&) {
                // The first item has no text and no key. Choosing it stores an invalid key, which
                // Lines reads as 0 because the text is then blank.
                QList<ui::ComboDelegate::Item> items{{QString(), QVariant()}};
                // The list is built from m_categories each time the editor opens, so SetCategories
                // takes effect on the next drop-down.
                for (const auto& [text, key] : m_categories)
                    items.push_back({text, key});
                return items;
            },
            [](QAbstractItemModel* model, const QModelIndex& index, const ui::ComboDelegate::Item& chosen) {
                // The key is written before the text, so when the text change reaches
                // onItemChanged the cell already carries the matching key.
                model->setData(index, chosen.data, Qt::UserRole);
                model->setData(index, chosen.text, Qt::EditRole);
            }));
    setItemDelegateForColumn(AmountColumn, new ui::MoneyCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Clear runs before itemChanged is connected and fills InitialRows (8) empty rows.
    Clear();
    connect(this, &QTableWidget::itemChanged, this, &MoneyLineGrid::onItemChanged);
    // After a row edit through AddRowEditing, the spare row is restored and both Modified and the
    // new sum are emitted.
    ui::AddRowEditing(this, [this] { ensureSpareRow(); emit Modified(); emit AmountsChanged(AmountSum()); });
}

void MoneyLineGrid::SetCategories(Categories categories) { m_categories = std::move(categories); }

QString MoneyLineGrid::CategoryText(int key) const
{
    for (const auto& [text, k] : m_categories)
        if (k == key)
            return text;
    return {};
}

QString MoneyLineGrid::CellText(int row, int column) const
{
    // row is 1-based; a missing row or cell gives an empty text.
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

void MoneyLineGrid::SetCellText(int row, int column, const QString& text, int key)
{
    // m_quiet is a counter, not a flag, so nested quiet writes (SetLines, then writeRow, then
    // SetCellText) re-enable signals only when the outermost one ends.
    ++m_quiet;
    // Rows are appended up to the requested 1-based row, so writing row 10 into an 8-row grid
    // first adds rows 9 and 10.
    while (rowCount() < row)
        insertRow(rowCount());
    auto* it = new QTableWidgetItem(text);
    if (column == CategoryColumn)
        it->setData(Qt::UserRole, key);
    if (column == AmountColumn)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(row - 1, column, it);
    ensureSpareRow();
    --m_quiet;
}

std::vector<MoneyLine> MoneyLineGrid::Lines() const
{
    std::vector<MoneyLine> lines;
    for (int r = 0; r < rowCount(); ++r) {
        MoneyLine l;
        l.row = r + 1;
        if (const QTableWidgetItem* c = item(r, CategoryColumn)) {
            l.category = c->text();
            // A blank category text counts as no category (0), even when a key is stored.
            l.categoryId = c->text().trimmed().isEmpty() ? 0 : c->data(Qt::UserRole).toInt();
        }
        l.remark = CellText(r + 1, RemarkColumn);
        l.amountText = CellText(r + 1, AmountColumn);
        lines.push_back(l);
    }
    return lines;
}

void MoneyLineGrid::writeRow(int tableRow, const MoneyLine& line)
{
    // A key that is offered shows its current indented text. Key 0, or a key no longer offered,
    // falls back to the stored line.category text.
    const QString shown = line.categoryId != 0 ? CategoryText(line.categoryId) : QString();
    SetCellText(tableRow + 1, CategoryColumn, shown.isEmpty() ? line.category : shown, line.categoryId);
    SetCellText(tableRow + 1, RemarkColumn, line.remark);
    SetCellText(tableRow + 1, AmountColumn, line.amountText);
}

void MoneyLineGrid::SetLines(const std::vector<MoneyLine>& lines)
{
    ++m_quiet;
    clearContents();
    // The grid gets at least InitialRows rows and one more than the lines: 3 lines give 8 rows, 10
    // lines give 11.
    setRowCount(std::max<int>(InitialRows, int(lines.size()) + 1));
    for (size_t i = 0; i < lines.size(); ++i)
        writeRow(int(i), lines[i]);
    --m_quiet;
}

void MoneyLineGrid::Clear() { SetLines({}); }

double MoneyLineGrid::AmountSum() const
{
    double sum = 0;
    // Empty and non-numeric rows add nothing. Each value is already cent-rounded by ReadAmount,
    // and the total is rounded once more so floating error does not show, e.g. 0.1 + 0.2 gives
    // 0.30.
    for (int r = 1; r <= rowCount(); ++r) {
        const TypedAmount a = ReadAmount(CellText(r, AmountColumn));
        if (a.IsValue())
            sum += a.value;
    }
    return money::RoundCents(sum);
}

void MoneyLineGrid::ensureSpareRow()
{
    // The last row stays empty, so there is always a row to type a new line into.
    const int last = rowCount() - 1;
    for (int c = 0; c < columnCount(); ++c)
        if (const QTableWidgetItem* it = item(last, c); it && !it->text().isEmpty()) {
            insertRow(rowCount());
            return;
        }
}

void MoneyLineGrid::onItemChanged(QTableWidgetItem* item)
{
    // Changes caused by program writes end here. The counter is also raised around ensureSpareRow,
    // so the row it inserts does not lead back into this handler.
    if (m_quiet > 0)
        return;
    ++m_quiet;
    ensureSpareRow();
    --m_quiet;
    emit Modified();
    if (item->column() == AmountColumn)
        emit AmountsChanged(AmountSum());
}

} // namespace finance
