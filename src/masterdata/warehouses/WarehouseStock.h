#pragma once

#include "masterdata/sheets/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace data {
class Database;
class Progress;
}
namespace ui {
class Messages;
}

namespace masterdata {

// The stock list's query and order: per-warehouse rows or all goods (each
// goods with each warehouse where it has a row, or once without a
// warehouse), and the title toggles that choose the order.
class WarehouseStockQuery {
public:
    enum Column { WarehouseName, Code, Name, BaseUnit, Quantity, ColumnCount };

    static QStringList Titles();
    // The SELECT with its ORDER BY; five columns as titled.
    QString Sql() const;
    bool AllGoods() const { return m_allGoods; }
    // Switches between the two queries; true when it now shows all goods.
    bool ToggleAllGoods();
    // A click on a title: sets the order for the sortable columns (each with
    // its own toggle); false for a title that only refills.
    bool Click(int column);
    QString OrderBy() const { return m_orderBy; }

private:
    bool m_allGoods = false;
    bool m_set[ColumnCount] = {};
    QString m_orderBy = QStringLiteral(" ORDER BY 仓库资料.仓库名称, 货品资料.类别ID");
};

// The counting workbook: the list rows with "实际库存" = the stock, and with
// `withMissing` a row of stock 0 for every stock goods (not a service) that
// has no row in a warehouse, so counting can add stock where none was
// recorded. `listRows` are the five texts of each list row.
sheets::SheetData CountingSheet(data::Database& db, const QList<QStringList>& listRows, bool withMissing);

// Counted stock from a sheet laid out as CountingSheet writes it (column 1
// warehouse name, 2 goods code, 5 exported stock, 6 counted stock). Rows
// whose counted value equals the exported one are left alone; for the other
// rows the warehouse row is set to the counted value and the total stock
// moves by counted − the row's stored quantity now (0 without a row). Rows
// whose warehouse or goods is unknown or whose counted value is not a number
// are skipped and reported; a counted value beyond bounds (or a total it
// would push beyond them) refuses the whole import naming the row. One
// transaction; "导入结束！" only on success. `progress` follows the rows and
// may stop the import before it is stored: then nothing is.
struct CountImportResult {
    int changed = 0;
    QList<int> skippedRows;  // 1-based sheet row numbers
};
bool ImportCountedStock(data::Database& db, ui::Messages& messages, const sheets::SheetTable& sheet,
                        CountImportResult* result = nullptr, data::Progress* progress = nullptr);

} // namespace masterdata
