#pragma once

#include "finance/money/IncomeExpense.h"

#include <QTableWidget>

#include <utility>
#include <vector>

namespace finance {

// The line grid of an income or expense document (高级表格1): category,
// description and amount per row. The category cell is chosen from the
// offered categories in tree order, indented two blanks per level, and
// carries the category's key. A user change signals Modified; a change of
// an amount signals AmountsChanged with the sum of the amounts typed.
class MoneyLineGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int InitialRows = 8;
    enum Column { CategoryColumn = 0, RemarkColumn = 1, AmountColumn = 2 };

    // Categories as (shown text, 收支ID) in tree order.
    using Categories = std::vector<std::pair<QString, int>>;

    MoneyLineGrid(const QString& categoryTitle, QWidget* parent = nullptr);

    void SetCategories(Categories categories);
    // The shown (indented) text of a category key; empty when not offered.
    QString CategoryText(int key) const;

    // Every row, empty ones included, as the rules read them.
    std::vector<MoneyLine> Lines() const;
    // Replaces the rows; no signal.
    void SetLines(const std::vector<MoneyLine>& lines);
    void Clear();
    // The sum of the amounts that are numbers, in cents.
    double AmountSum() const;

    QString CellText(int row, int column) const;  // row 1 is the first line
    // A program write of one cell; no signal.
    void SetCellText(int row, int column, const QString& text, int key = 0);

signals:
    void Modified();
    void AmountsChanged(double sum);

private:
    void onItemChanged(QTableWidgetItem* item);
    void ensureSpareRow();
    void writeRow(int tableRow, const MoneyLine& line);

    Categories m_categories;
    int m_quiet = 0;
};

} // namespace finance
