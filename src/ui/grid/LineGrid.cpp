/*
 * A QTableWidget that holds the goods lines of one document. Its cells are addressed by 1-based
 * line numbers, mapped to table rows through tableRowOf. A priced grid (IsPriced) has one more
 * table row, a read-only total row at the bottom. Quantity and price cells keep their double under
 * ValueRole and show formatted text. Each change of either recomputes the line's amount and the
 * total. While m_updating is above zero the grid's own writes are ignored by onItemChanged and
 * onCurrentCellChanged. Codes that are typed, scanned or picked are looked up in LineCatalogue,
 * which fills the line. The grid signals Modified, UnknownCode, PickerWanted and HelpersHidden to
 * the window.
 */
#include "ui/grid/LineGrid.h"

#include "data/Money.h"
#include "ui/GroupedNumbers.h"
#include "ui/grid/ComboDelegate.h"
#include "ui/grid/GridRowEditing.h"

#include <QHeaderView>
#include <QTimer>

#include <cmath>

namespace ui {

namespace {

// The stored double of a quantity or price cell; absent when the cell is empty.
constexpr int ValueRole = Qt::UserRole + 1;

// Shown in the code cell of the total row.
const QString TotalText = QStringLiteral("合计");

} // namespace

LineGrid::LineGrid(int kind, LineCatalogue& catalogue, QWidget* parent)
    : QTableWidget(parent), m_kind(std::clamp(kind, 0, 2)), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("业务表格"));
    // Columns and rows are laid out before itemChanged is connected below.
    layOut();
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The unit cell edits through a drop-down of the units of the row's goods.
    setItemDelegateForColumn(
        UnitColumn, new ComboDelegate(
                        this, QStringLiteral("列表框_单位"),
                        [this](const QModelIndex& index) {
                            QList<ComboDelegate::Item> items;
                            // The line number is the table row plus one, as elsewhere in this
                            // grid.
                            for (const QString& unit : UnitsOf(index.row() + 1))
                                items.push_back({unit, {}});
                            return items;
                        },
                        [this](QAbstractItemModel*, const QModelIndex& index, const ComboDelegate::Item& chosen) {
                            // The combo's model is not used; ApplyUnit writes the unit, and
                            // possibly the price, itself.
                            ApplyUnit(index.row() + 1, chosen.text);
                        }));
    connect(this, &QTableWidget::itemChanged, this, &LineGrid::onItemChanged);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) { onCurrentCellChanged(r, c); });
    GridRowEditing::Hooks rows;
    // GridRowEditing lets the total row through its own range check, but InsertLine and DeleteLine
    // refuse it because it lies beyond LineRowCount.
    rows.insert = [this](int tableRow) { return InsertLine(tableRow + 1); };
    rows.remove = [this](int tableRow) { return DeleteLine(tableRow + 1); };
    rows.enabled = [this] { return !m_readOnly; };
    m_rowEditing = new GridRowEditing(this, std::move(rows));
}

void LineGrid::layOut()
{
    // A counter rather than a flag, so nested writes such as resetRows inside layOut stay silent
    // until the outermost one ends.
    ++m_updating;
    QStringList titles;
    QList<int> widths;
    if (IsPriced()) {
        titles = {QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("单位"),
                  QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("摘要")};
        widths = {67, 130, 35, 50, 70, 80, 140};
    } else {
        titles = {QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("单位"),
                  QStringLiteral("数量"), QStringLiteral("摘要")};
        widths = {70, 150, 50, 60, 220};
    }
    setColumnCount(int(titles.size()));
    setHorizontalHeaderLabels(titles);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The windows were drawn for narrow pixel widths; CJK text needs a little more room.
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c] * 5 / 4);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(22);
    resetRows(InitialLineRows);
    --m_updating;
}

void LineGrid::resetRows(int lineRows)
{
    ++m_updating;
    clearContents();
    // Example: 8 lines make 9 table rows in a priced grid.
    setRowCount(lineRows + (IsPriced() ? 1 : 0));
    if (IsPriced()) {
        const int t = rowCount() - 1;
        for (int c = 0; c < columnCount(); ++c) {
            auto* it = new QTableWidgetItem(c == CodeColumn ? TotalText : QString());
            // The total row has no ItemIsEditable flag, so it cannot be typed into.
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            it->setBackground(palette().alternateBase());
            if (c == AmountColumn)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(t, c, it);
        }
    }
    --m_updating;
}

int LineGrid::LineRowCount() const { return rowCount() - (IsPriced() ? 1 : 0); }

int LineGrid::CurrentLine() const
{
    const int t = currentRow();
    // Gives 0 when there is no current cell or the total row is current.
    return t >= 0 && t < LineRowCount() ? t + 1 : 0;
}

// A missing item is created here, under m_updating, so setItem's itemChanged is ignored.
QTableWidgetItem* LineGrid::itemAt(int row, int column)
{
    const int t = tableRowOf(row);
    QTableWidgetItem* it = item(t, column);
    if (!it) {
        it = new QTableWidgetItem;
        applyAlignment(it, column);
        ++m_updating;
        setItem(t, column, it);
        --m_updating;
    }
    return it;
}

void LineGrid::applyAlignment(QTableWidgetItem* it, int column) const
{
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    if (column == UnitColumn)
        a = Qt::AlignCenter;
    else if (column == QuantityColumn || (IsPriced() && (column == PriceColumn || column == AmountColumn)))
        a = Qt::AlignRight | Qt::AlignVCenter;
    // The alignment is set only when it differs.
    if (it->textAlignment() != int(a))
        it->setTextAlignment(a);
}

QString LineGrid::CellText(int row, int column) const
{
    const QTableWidgetItem* it = item(tableRowOf(row), column);
    return it ? it->text() : QString();
}

void LineGrid::writeText(int row, int column, const QString& text)
{
    // Writes out of range, including to the total row, are silently dropped.
    if (row < 1 || row > LineRowCount() || column < 0 || column >= columnCount())
        return;
    ++m_updating;
    QTableWidgetItem* it = itemAt(row, column);
    it->setText(text);
    --m_updating;
}

bool LineGrid::hasValue(int row, int column) const
{
    const QTableWidgetItem* it = item(tableRowOf(row), column);
    return it && it->data(ValueRole).isValid();
}

double LineGrid::valueAt(int row, int column) const
{
    const QTableWidgetItem* it = item(tableRowOf(row), column);
    // An empty cell reads 0; hasValue tells it apart from a stored 0.
    return it ? it->data(ValueRole).toDouble() : 0.0;
}

double LineGrid::Quantity(int row) const { return valueAt(row, QuantityColumn); }
double LineGrid::Price(int row) const { return IsPriced() ? valueAt(row, PriceColumn) : 0.0; }
double LineGrid::Amount(int row) const { return IsPriced() ? money::LineAmount(Quantity(row), Price(row)) : 0.0; }

void LineGrid::setNumber(int row, int column, const QString& text)
{
    // When ParseAmount gives nothing, the cell is emptied.
    setValue(row, column, money::ParseAmount(text));
}

void LineGrid::setValue(int row, int column, std::optional<double> v)
{
    ++m_updating;
    QTableWidgetItem* it = itemAt(row, column);
    // A cell the user typed into was made by the view, without the column's alignment.
    applyAlignment(it, column);
    // NaN and infinity are treated like an empty cell. Quantities are shown through QuantityText,
    // and prices in grouped form.
    if (v && std::isfinite(*v)) {
        it->setData(ValueRole, *v);
        it->setText(column == QuantityColumn ? money::QuantityText(*v, 1) : GroupedPriceText(*v));
    } else {
        it->setData(ValueRole, QVariant());
        it->setText(QString());
    }
    --m_updating;
    recomputeAmount(row);
}

void LineGrid::SetCellText(int row, int column, const QString& text)
{
    if (row < 1 || row > LineRowCount())
        return;
    // Quantity and price text is parsed into numbers; text for the amount cell is ignored because
    // the amount is derived.
    if (column == QuantityColumn || (IsPriced() && column == PriceColumn))
        setNumber(row, column, text);
    else if (!(IsPriced() && column == AmountColumn))
        writeText(row, column, text);
}

void LineGrid::recomputeAmount(int row)
{
    if (!IsPriced())
        return;
    // Example: quantity 3 with an empty price still shows an amount, with the price counted as 0.
    const bool any = hasValue(row, QuantityColumn) || hasValue(row, PriceColumn);
    writeText(row, AmountColumn, any ? GroupedMoneyText(Amount(row)) : QString());
    refreshTotal();
}

void LineGrid::refreshTotal()
{
    if (!IsPriced())
        return;
    QTableWidgetItem* it = item(rowCount() - 1, AmountColumn);
    if (!it)
        return;
    const double total = Total();
    ++m_updating;
    // A total of zero shows an empty cell.
    it->setText(total != 0.0 ? GroupedMoneyText(total) : QString());
    --m_updating;
}

double LineGrid::Total() const
{
    if (!IsPriced())
        return 0.0;
    double sum = 0;
    for (int r = 1; r <= LineRowCount(); ++r)
        sum += Amount(r);
    // Each line's amount is summed, and the sum is rounded to cents.
    return money::RoundCents(sum);
}

void LineGrid::onItemChanged(QTableWidgetItem* it)
{
    if (m_updating)
        return;
    const int row = it->row() + 1;
    const int column = it->column();
    // Edits to the total row are ignored.
    if (row > LineRowCount())
        return;
    if (column == CodeColumn) {
        // Emitted before the lookup, so even an unknown code marks the document as changed.
        emit Modified();
        EnterCode(row, it->text());
        return;
    }
    if (column == QuantityColumn || (IsPriced() && column == PriceColumn)) {
        // "5" typed over "5.0" is the same number: shown again, not a change.
        const QVariant before = it->data(ValueRole);
        const QString typed = it->text();
        if (column == QuantityColumn && looksScanned(typed.trimmed())) {
            // A scanner typed the next goods' code (and Enter) into the
            // quantity cell the last scan left the cursor on: the quantity
            // stays, the code starts the line below.
            setValue(row, column, before.isValid() ? std::optional<double>(before.toDouble()) : std::nullopt);
            int target = row + 1;
            if (target > LineRowCount() || rowHoldsAnything(target)) {
                ++m_updating;
                insertRow(tableRowOf(target));
                --m_updating;
            }
            // writeText runs under m_updating, so the code is looked up only by the EnterCode call
            // that follows.
            writeText(target, CodeColumn, typed.trimmed());
            EnterCode(target, typed.trimmed());
            return;
        }
        setNumber(row, column, typed);
        if (itemAt(row, column)->data(ValueRole) == before)
            return;
    }
    emit Modified();
}

bool LineGrid::looksScanned(const QString& typed)
{
    if (typed.isEmpty())
        return false;
    // A quantity is a number a shop counts; a bar code is a long run of
    // digits (EAN-8 and longer) or holds letters. Only an existing code counts.
    const std::optional<double> number = money::ParseAmount(typed);
    bool digitsOnly = true;
    for (const QChar ch : typed)
        digitsOnly = digitsOnly && ch.isDigit();
    // Example: 12 passes as a quantity; 6901234 (seven digits) and text that ParseAmount cannot
    // read do not. Even then, text counts as a scan only if the catalogue finds goods for it.
    const bool plausibleQuantity = number && !(digitsOnly && typed.size() >= 7);
    return !plausibleQuantity && m_catalogue.GoodsOfCode(typed, m_kind).has_value();
}

bool LineGrid::rowHoldsAnything(int row) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!(IsPriced() && c == AmountColumn) && !CellText(row, c).trimmed().isEmpty())
            return true;
    return false;
}

void LineGrid::EnterCode(int row, const QString& typed)
{
    if (row < 1 || row > LineRowCount())
        return;
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return;
    const std::optional<LineGoods> goods = m_catalogue.GoodsOfCode(code, m_kind);
    if (!goods) {
        // The typed text stays in the cell, and the window decides what to do.
        emit UnknownCode(row, code);
        return;
    }
    // The catalogue's own spelling of the code replaces the typed one, which may differ in case.
    writeText(row, CodeColumn, goods->code);
    writeText(row, NameColumn, goods->name);
    writeText(row, UnitColumn, goods->unit);
    // A line that had a quantity keeps it; a new line counts one, as a pick.
    if (!hasValue(row, QuantityColumn) || valueAt(row, QuantityColumn) == 0)
        setNumber(row, QuantityColumn, QStringLiteral("1"));
    if (IsPriced())
        setValue(row, PriceColumn, goods->price);
    emit Modified();
    moveToQuantity(row);
}

void LineGrid::moveToQuantity(int row)
{
    // After the editor of the code cell has closed.
    QTimer::singleShot(0, this, [this, row] {
        // The line may have been deleted before the timer fires.
        if (row <= LineRowCount())
            setCurrentCell(tableRowOf(row), QuantityColumn);
    });
}

bool LineGrid::InsertLine(int row)
{
    if (m_readOnly || row < 1 || row > LineRowCount())
        return false;
    emit HelpersHidden();
    ++m_updating;
    // The empty line takes the given line's place, and the cursor goes to its code cell.
    insertRow(tableRowOf(row));
    setCurrentCell(tableRowOf(row), CodeColumn);
    --m_updating;
    return true;
}

bool LineGrid::DeleteLine(int row)
{
    if (m_readOnly || row < 1 || row > LineRowCount())
        return false;
    const bool held = rowHoldsAnything(row);
    const int column = std::max(0, currentColumn());
    emit HelpersHidden();
    ++m_updating;
    // An open editor is closed before its row disappears.
    if (state() == EditingState)
        closePersistentEditor(currentItem());
    removeRow(tableRowOf(row));
    // The grid keeps its eight line rows, with the total row below them.
    while (LineRowCount() < InitialLineRows)
        insertRow(LineRowCount());
    setCurrentCell(tableRowOf(std::min(row, LineRowCount())), column);
    --m_updating;
    refreshTotal();
    // Deleting a row that held nothing does not mark the document changed.
    if (held)
        emit Modified();
    return true;
}

data::GoodsLines LineGrid::Lines() const
{
    data::GoodsLines lines;
    for (int r = 1; r <= LineRowCount(); ++r) {
        bool any = false;
        for (int c = 0; c < columnCount() && !any; ++c)
            if (!(IsPriced() && c == AmountColumn))
                any = !CellText(r, c).trimmed().isEmpty();
        if (!any)
            continue;
        data::GoodsLine line;
        line.row = r;
        line.code = CellText(r, CodeColumn).trimmed();
        // goodsId is 0 when the code is empty or when GoodsKey gives 0.
        line.goodsId = line.code.isEmpty() ? 0 : m_catalogue.GoodsKey(line.code);
        line.name = CellText(r, NameColumn);
        line.unit = CellText(r, UnitColumn);
        line.quantity = Quantity(r);
        line.price = Price(r);
        line.amount = Amount(r);
        line.remark = CellText(r, RemarkColumn());
        lines.push_back(line);
    }
    return lines;
}

void LineGrid::SetLines(const data::GoodsLines& lines)
{
    ++m_updating;
    emit HelpersHidden();
    // More lines than InitialLineRows make the grid grow to hold them all.
    resetRows(std::max(InitialLineRows, int(lines.size())));
    int r = 0;
    for (const data::GoodsLine& line : lines) {
        ++r;
        writeText(r, CodeColumn, line.code);
        writeText(r, NameColumn, line.name);
        writeText(r, UnitColumn, line.unit);
        setValue(r, QuantityColumn, line.quantity);
        if (IsPriced())
            setValue(r, PriceColumn, line.price);
        writeText(r, RemarkColumn(), line.remark);
    }
    refreshTotal();
    --m_updating;
}

void LineGrid::Clear()
{
    emit HelpersHidden();
    resetRows(InitialLineRows);
    refreshTotal();
}

void LineGrid::SetReadOnly(bool readOnly)
{
    // Turning read-only off only clears the flag.
    m_readOnly = readOnly;
    if (readOnly) {
        if (state() == QAbstractItemView::EditingState)
            closePersistentEditor(currentItem());
        emit HelpersHidden();
    }
}

void LineGrid::SetColumnReadOnly(int column, bool readOnly)
{
    // Removing first keeps each column in the list at most once.
    m_readOnlyColumns.removeAll(column);
    if (readOnly)
        m_readOnlyColumns << column;
}

bool LineGrid::CodeRuleAllows(int row, int column) const
{
    if (column == CodeColumn || (column == NameColumn && row == 1))
        return true;
    return !CellText(row, CodeColumn).trimmed().isEmpty();
}

bool LineGrid::cellWritable(int row, int column) const
{
    if (m_readOnly || row < 1 || row > LineRowCount())
        return false;
    if (IsPriced() && column == AmountColumn)
        return false;
    if (m_readOnlyColumns.contains(column))
        return false;
    // The m_mayEdit callback, if set, has the last word.
    return !m_mayEdit || m_mayEdit(row, column);
}

bool LineGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && !cellWritable(index.row() + 1, index.column()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void LineGrid::EnterCell(int row, int column)
{
    setCurrentCell(tableRowOf(row), column);
}

void LineGrid::onCurrentCellChanged(int tableRow, int column)
{
    // A column or row of -1 means the current cell was cleared.
    if (m_updating || tableRow < 0 || column < 0)
        return;
    emit HelpersHidden();
    const int row = tableRow + 1;
    if (m_cellEntered)
        m_cellEntered(row, column);
    if (m_readOnly)
        return;
    // A line can be started only directly below a filled line.
    if (row > 1 && CellText(row - 1, CodeColumn).trimmed().isEmpty())
        return;
    // Entering the last row (the total row of a priced grid) makes room for one more line.
    if (tableRow == rowCount() - 1) {
        ++m_updating;
        // A priced grid inserts at the total row's position and pushes the total down; an unpriced
        // grid appends a row. The call then runs again on the same cell, which is now a line row,
        // so the recursion ends.
        insertRow(IsPriced() ? tableRow : tableRow + 1);
        setCurrentCell(tableRow, column);
        --m_updating;
        onCurrentCellChanged(tableRow, column);
        return;
    }
    if (column == CodeColumn || column == NameColumn) {
        emit PickerWanted(row, column);
    } else if (column == UnitColumn && !CellText(row, CodeColumn).trimmed().isEmpty() &&
               cellWritable(row, column)) {
        // The unit list drops down as soon as the unit cell is entered.
        QTimer::singleShot(0, this, [this, row] {
            // Skipped if the user has moved on or is already editing by then.
            if (CurrentLine() == row && currentColumn() == UnitColumn && state() != EditingState)
                edit(model()->index(tableRowOf(row), UnitColumn));
        });
    }
}

void LineGrid::FillFromPick(int row, const QString& code, const QString& name, const QString& unit, double price)
{
    if (row < 1 || row > LineRowCount())
        return;
    writeText(row, CodeColumn, code);
    writeText(row, NameColumn, name);
    writeText(row, UnitColumn, unit);
    // Unlike EnterCode, a pick always resets the quantity to 1.
    setNumber(row, QuantityColumn, QStringLiteral("1"));
    if (IsPriced())
        setValue(row, PriceColumn, price);
    emit Modified();
}

QStringList LineGrid::UnitsOf(int row) const
{
    QStringList units;
    const QString code = CellText(row, CodeColumn).trimmed();
    if (code.isEmpty())
        return units;
    return m_catalogue.UnitsOf(code);
}

void LineGrid::ApplyUnit(int row, const QString& unit)
{
    if (row < 1 || row > LineRowCount())
        return;
    // Compared before writing, so a repeated pick of the same unit alone is not a change.
    const bool changed = CellText(row, UnitColumn) != unit;
    writeText(row, UnitColumn, unit);
    bool priceChanged = false;
    if (IsPriced() && m_unitFillsPrice) {
        const std::optional<double> price =
            m_catalogue.UnitPrice(CellText(row, CodeColumn).trimmed(), unit, m_kind == Purchase);
        const QString before = CellText(row, PriceColumn);
        setValue(row, PriceColumn, price);
        // The shown text is compared, so a price that formats the same is not a change.
        priceChanged = before != CellText(row, PriceColumn);
    }
    if (changed || priceChanged)
        emit Modified();
}

QRect LineGrid::CellGlobalRect(int row, int column) const
{
    const QRect r = visualRect(model()->index(tableRowOf(row), column));
    // visualRect is in viewport coordinates; mapping them to screen coordinates lets a helper
    // window be placed next to the cell.
    return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
}

} // namespace ui
