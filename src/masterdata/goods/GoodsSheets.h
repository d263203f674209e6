#pragma once

#include "data/Progress.h"
#include "masterdata/sheets/Workbook.h"
#include "ui/Messages.h"

#include <QList>

namespace data {
class Database;
class Transaction;
}

namespace masterdata {

// The workbook of "导出EXCEL": sheet 货品资料 and sheet 价格信息表, each with
// the table's column names in row 1 and one record per row.
QList<sheets::SheetData> GoodsWorkbook(data::Database& db);

// The key of the warehouse at `index` among 仓库资料 in key order (the
// default warehouse of the options); 0 when there is none.
int WarehouseKeyAt(data::Database& db, int index);

// Opening stock from a sheet: column 2 the goods code, column 6 the quantity
// in base units. For each row the goods' row in `warehouseKey` is set to the
// quantity and its total stock moves by the difference to that row's old
// value, so the total stays the sum over the warehouses. Rows whose code is
// unknown or whose quantity is not a number are skipped and reported; a
// quantity beyond bounds, or a total it would push beyond them, refuses the
// whole import naming the row. All rows are one transaction; "操作结束！"
// only when it was stored. `progress` follows the rows and may stop the
// import before it is stored: then nothing is.
struct StockImportResult {
    int imported = 0;
    QList<int> skippedRows;  // 1-based sheet row numbers (the headings are row 1)
};
bool ImportOpeningStock(data::Database& db, ui::Messages& messages, const sheets::SheetTable& sheet,
                        int warehouseKey, StockImportResult* result = nullptr, data::Progress* progress = nullptr);

// The empty workbook of the opening-stock import: sheet3 with its headings.
sheets::SheetData OpeningStockTemplate();

// Sets the stock of a goods in a warehouse to `quantity` and moves its total
// by the difference to the row's old value (0 without a row). Part of the
// caller's transaction. A total that would leave the bounds of stock (or stop
// being a number) is not written.
enum class StockWrite { Written, Refused, Failed };
StockWrite SetWarehouseStock(data::Database& db, int goodsKey, int warehouseKey, double quantity);

// "第 2、5 行": the row numbers of a skip report, at most 20 of them.
QString RowList(const QList<int>& rows);

// The texts of one kind of stock import.
struct StockImportTexts {
    QString failed;      // nothing changed
    QString skipped;     // %1 rows skipped: %2 their numbers
    QString done;        // shown only on success
    QString outOfBounds; // %1 row, %2 the quantity as in the sheet, %3 the bound
};

// One imported row inside the import's transaction: refuses a quantity
// beyond bounds and a total stock pushed beyond them, naming the row.
// Written, refused (reported; the import must end unstored) or failed.
StockWrite ImportStockRow(data::Database& db, ui::Messages& messages, const StockImportTexts& texts, int sheetRow,
                          const QString& quantityText, double quantity, int goodsKey, int warehouseKey);

// Ends a stock import: commits when every write succeeded, then reports the
// failure, or the skipped rows and the end. False when nothing was stored.
// The commit cannot be stopped.
bool FinishStockImport(data::Transaction& tx, bool ok, const QList<int>& skippedRows, ui::Messages& messages,
                       const StockImportTexts& texts, data::Progress* progress = nullptr);

// The rows of a stock import as the user follows them. Until the import is
// stored it can be stopped: its one transaction then rolls back whole.
void BeginStockImport(data::Progress* progress);
// Asked before each row; false when the user stopped the import (told).
bool StockImportGoesOn(data::Progress* progress, ui::Messages& messages, int row, int rows);

} // namespace masterdata
