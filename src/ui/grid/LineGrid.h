#pragma once

#include "data/GoodsLine.h"
#include "ui/grid/LineCatalogue.h"

#include <QTableWidget>

#include <functional>
#include <optional>

namespace ui {

// The editable grid of goods lines shared by every goods document.
// Layouts by kind: 0 quantity only (编码 名称 单位 数量 摘要), 1 purchase and
// 2 sales (编码 名称 单位 数量 单价 金额 摘要, with prices of that side and a
// closing "合计" row). Rows are addressed as the documents count them: line
// row 1 is the first line under the header; in a priced grid the total row
// follows the last line row. Quantities and prices are parsed once into
// doubles when typed; a line's amount is quantity × price rounded to cents,
// and the total is the sum of those amounts.
class GridRowEditing;

class LineGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Kind { QuantityOnly = 0, Purchase = 1, Sales = 2 };
    enum ColumnIndex { CodeColumn = 0, NameColumn = 1, UnitColumn = 2, QuantityColumn = 3, PriceColumn = 4,
                       AmountColumn = 5 };
    static constexpr int InitialLineRows = 8;

    LineGrid(int kind, LineCatalogue& catalogue, QWidget* parent = nullptr);

    int Kind() const { return m_kind; }
    bool IsPriced() const { return m_kind != QuantityOnly; }
    int RemarkColumn() const { return IsPriced() ? 6 : 4; }

    // Every line row that holds anything, in row order, with the goods ID
    // resolved from the code (0 when no goods has it).
    data::GoodsLines Lines() const;
    // Replaces all lines; the grid keeps at least eight line rows and the
    // total row directly below the last line. Does not signal Modified.
    void SetLines(const data::GoodsLines& lines);
    // Sum of the line amounts, in cents.
    double Total() const;
    // Empties the lines and goes back to eight line rows.
    void Clear();
    // No cell can be edited and entering a cell shows no helpers.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    // A column no user edit reaches (the amount and the total row always are).
    void SetColumnReadOnly(int column, bool readOnly);
    // Whether choosing a unit also sets that unit's price (priced kinds).
    void SetUnitFillsPrice(bool fill) { m_unitFillsPrice = fill; }

    int LineRowCount() const;
    int TotalRow() const { return IsPriced() ? LineRowCount() + 1 : -1; }
    // 1-based line row of the cursor; 0 when there is none.
    int CurrentLine() const;
    QString CellText(int row, int column) const;
    // A program write: a quantity or price text is parsed as typed text is.
    void SetCellText(int row, int column, const QString& text);
    double Quantity(int row) const;
    double Price(int row) const;
    double Amount(int row) const;
    // Moves the cursor as the user would, so the grid grows and the helpers show.
    void EnterCell(int row, int column);

    // Writes a chosen goods into a line row: code, name, unit, quantity 1 and
    // (priced kinds) the price; signals Modified.
    void FillFromPick(int row, const QString& code, const QString& name, const QString& unit, double price);
    // The units of the row's goods (价格信息表 ordered by 比率).
    QStringList UnitsOf(int row) const;
    // Sets the row's unit and, when asked for, that unit's price of the
    // grid's side (empty when the unit has no price row); signals Modified.
    void ApplyUnit(int row, const QString& unit);

    // A row inserted before a line row (the cursor goes to it); false when
    // the grid is read-only or the row is no line row.
    bool InsertLine(int row);
    // A line row taken out: the rows below move up, the grid keeps eight
    // line rows and the total follows; signals Modified when the row held
    // anything. False when the grid is read-only or the row is no line row.
    bool DeleteLine(int row);
    // 插入行 / 删除行 of the context menu (and Ctrl+Insert / Ctrl+Delete).
    GridRowEditing* RowEditing() const { return m_rowEditing; }

    // A code typed into a code cell, as Enter or leaving the cell commits
    // it: the goods of the code fill the line as a pick would and the
    // cursor goes to the quantity cell; an unknown code signals UnknownCode.
    // A program call does the same (a scanner's code).
    void EnterCode(int row, const QString& code);

    // Rule shared by the receipt and delivery windows: column 0 of any row
    // and column 1 of row 1 may be edited, any other cell only when its row
    // has a code.
    bool CodeRuleAllows(int row, int column) const;
    // Asked before a cell goes into editing; no hook means every cell.
    void SetMayEditHook(std::function<bool(int row, int column)> hook) { m_mayEdit = std::move(hook); }
    // Called whenever the cursor enters a cell (also while read-only).
    void SetCellEnteredHook(std::function<void(int row, int column)> hook) { m_cellEntered = std::move(hook); }

    // Whether a user edit of the cell is allowed now: not read-only, not the
    // amount or total row, and the may-edit hook agrees.
    bool MayEditCell(int row, int column) const { return cellWritable(row, column); }

    // The screen rectangle of a cell, for placing the picker under it.
    QRect CellGlobalRect(int row, int column) const;


signals:
    // A user change of the lines: a cell edited, a pick, a unit chosen.
    void Modified();
    // A code or name cell was entered where a line may be started: show the picker.
    void PickerWanted(int row, int column);
    // The cursor moved: any helper shown under the last cell goes away.
    void HelpersHidden();
    // A typed code matched no goods the grid's kind lists.
    void UnknownCode(int row, const QString& code);

public:
    using QTableWidget::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void layOut();
    int tableRowOf(int row) const { return row - 1; }
    QTableWidgetItem* itemAt(int row, int column);
    void writeText(int row, int column, const QString& text);
    void onItemChanged(QTableWidgetItem* item);
    void onCurrentCellChanged(int tableRow, int column);
    void recomputeAmount(int row);
    void refreshTotal();
    bool hasValue(int row, int column) const;
    double valueAt(int row, int column) const;
    void setNumber(int row, int column, const QString& text);
    void setValue(int row, int column, std::optional<double> value);
    void resetRows(int lineRows);
    bool cellWritable(int row, int column) const;
    bool rowHoldsAnything(int row) const;
    bool looksScanned(const QString& typed);
    void moveToQuantity(int row);
    void applyAlignment(QTableWidgetItem* it, int column) const;

    int m_kind;
    LineCatalogue& m_catalogue;
    bool m_readOnly = false;
    bool m_unitFillsPrice = true;
    int m_updating = 0;
    QList<int> m_readOnlyColumns;
    std::function<bool(int, int)> m_mayEdit;
    std::function<void(int, int)> m_cellEntered;
    GridRowEditing* m_rowEditing = nullptr;
};

} // namespace ui
