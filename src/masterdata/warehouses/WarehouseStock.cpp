/*
 * Builds the stock list's SQL and sort order, writes the counting workbook from the list rows and
 * reads counted stock back into the database. WarehouseStockQuery holds the only state: whether
 * all goods are shown, one toggle per sortable column and the current ORDER BY text, which Sql
 * appends to the chosen SELECT. CountingSheet lays out the same five columns plus 实际库存, and
 * ImportCountedStock reads that layout back by index (0 warehouse, 1 code, 4 exported, 5 counted).
 * The import does all its writes in one transaction and hands each changed row to ImportStockRow.
 */
#include "masterdata/warehouses/WarehouseStock.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/LargeWrite.h"
#include "data/Lookups.h"
#include "data/RecordSet.h"
#include "masterdata/goods/GoodsSheets.h"
#include "masterdata/warehouses/WarehouseTexts.h"
#include "ui/Messages.h"
#include "ui/PausingMessages.h"

#include <cmath>

namespace masterdata {

namespace t = warehousetexts;

namespace {

// Inner joins: only goods with a row in some warehouse appear, once per such row. Neither SELECT
// carries an ORDER BY, so m_orderBy can be appended.
const QString PerWarehouseSql = QStringLiteral(
    "SELECT 仓库资料.仓库名称, 货品资料.货品编码, 货品资料.货品名称, 货品资料.基本单位, 分仓库存.库存量 "
    "FROM 分仓库存 INNER JOIN 仓库资料 ON 分仓库存.仓库ID = 仓库资料.仓库ID "
    "INNER JOIN 货品资料 ON 分仓库存.货品ID = 货品资料.货品ID");
// 类别ID is grouped too, so that the starting order by category applies.
const QString AllGoodsSql = QStringLiteral(
    "SELECT 仓库资料.仓库名称, 货品资料.货品编码, 货品资料.货品名称, 货品资料.基本单位, 分仓库存.库存量 "
    "FROM 货品资料 LEFT JOIN 分仓库存 ON 货品资料.货品ID = 分仓库存.货品ID "
    "LEFT JOIN 仓库资料 ON 分仓库存.仓库ID = 仓库资料.仓库ID "
    "GROUP BY 货品资料.货品ID, 货品资料.货品编码, 货品资料.货品名称, 货品资料.基本单位, 仓库资料.仓库名称, "
    "分仓库存.库存量, 货品资料.类别ID, 分仓库存.ID");

} // namespace

QStringList WarehouseStockQuery::Titles()
{
    return {QStringLiteral("仓库名称"), QStringLiteral("货品编码"), QStringLiteral("货品名称"),
            QStringLiteral("基本单位"), QStringLiteral("库存量")};
}

QString WarehouseStockQuery::Sql() const
{
    // Example: with all goods off and no title clicked, this gives PerWarehouseSql followed by "
    // ORDER BY 仓库资料.仓库名称, 货品资料.类别ID".
    return (m_allGoods ? AllGoodsSql : PerWarehouseSql) + m_orderBy;
}

bool WarehouseStockQuery::ToggleAllGoods()
{
    m_allGoods = !m_allGoods;
    return m_allGoods;
}

bool WarehouseStockQuery::Click(int column)
{
    struct Clauses {
        const char* cleared;
        const char* set;
    };
    // Each sortable column has a clause for when its toggle is clear and one for when it is set;
    // the base unit column has none. 仓库名称 starts descending, the others ascending.
    static const Clauses clauses[ColumnCount] = {
        {" ORDER BY 仓库资料.仓库名称 DESC", " ORDER BY 仓库资料.仓库名称 ASC"},
        {" ORDER BY 货品资料.货品编码 ASC", " ORDER BY 货品资料.货品编码 DESC"},
        {" ORDER BY 货品资料.货品名称 ASC", " ORDER BY 货品资料.货品名称 DESC"},
        {nullptr, nullptr},
        {" ORDER BY 分仓库存.库存量 ASC", " ORDER BY 分仓库存.库存量 DESC"},
    };
    // An out-of-range column or the unit column changes nothing and returns false.
    if (column < 0 || column >= ColumnCount || !clauses[column].cleared)
        return false;
    // Example: the first click on 货品编码 (toggle clear) sorts ASC and sets the toggle; the next
    // sorts DESC and clears it. Toggles are per column, so a click on another column in between
    // does not reset this one.
    m_orderBy = QString::fromUtf8(m_set[column] ? clauses[column].set : clauses[column].cleared);
    m_set[column] = !m_set[column];
    return true;
}

sheets::SheetData CountingSheet(data::Database& db, const QList<QStringList>& listRows, bool withMissing)
{
    sheets::SheetData sheet;
    sheet.name = QStringLiteral("Sheet1");
    QVariantList titles;
    // The column order here is the one ImportCountedStock reads back by index.
    for (const QString& title : WarehouseStockQuery::Titles())
        titles << title;
    titles << t::CountedColumn;
    sheet.rows << titles;
    for (const QStringList& item : listRows) {
        QVariantList row;
        // The first four texts are copied as they are; value() gives an empty text for a missing
        // one.
        for (int c = 0; c < 4; ++c)
            row << item.value(c);
        // Quantities go in as numbers so the counter can type over them.
        bool isNumber = false;
        // The fifth text fills both the exported and the counted column, so an untouched row
        // imports as unchanged; text that is not a number stays text in both.
        const double quantity = sheets::CellNumber(item.value(4), &isNumber);
        row << (isNumber ? QVariant(quantity) : QVariant(item.value(4)));
        row << (isNumber ? QVariant(quantity) : QVariant(item.value(4)));
        sheet.rows << row;
    }
    if (!withMissing)
        return sheet;
    // A failed warehouse query returns the list rows only; a failed goods query skips just that
    // warehouse.
    data::RecordSet warehouses(db);
    if (!warehouses.OpenRecordSet(QStringLiteral("SELECT 仓库ID, 仓库名称 FROM 仓库资料 ORDER BY 仓库ID")))
        return sheet;
    for (warehouses.MoveFirst(); !warehouses.IsEOF(); warehouses.MoveNext()) {
        data::RecordSet goods(db);
        // Goods with no row in this warehouse and 核算方法 other than 1, in category then key order;
        // each becomes a row with 0 exported and 0 counted.
        if (!goods.OpenRecordSet(
                QStringLiteral("SELECT 货品编码, 货品名称, 基本单位 FROM 货品资料 WHERE NOT EXISTS "
                               "(SELECT 1 FROM 分仓库存 WHERE 分仓库存.货品ID = 货品资料.货品ID AND 分仓库存.仓库ID = ?) "
                               "AND 核算方法<>1 ORDER BY 货品资料.类别ID, 货品资料.货品ID"),
                data::RecordSet::Sql, {warehouses.GetInt(0)}))
            continue;
        for (goods.MoveFirst(); !goods.IsEOF(); goods.MoveNext())
            sheet.rows << QVariantList{warehouses.GetText(1), goods.GetText(0), goods.GetText(1), goods.GetText(2), 0, 0};
    }
    return sheet;
}

bool ImportCountedStock(data::Database& db, ui::Messages& shown, const sheets::SheetTable& sheet,
                        CountImportResult* result, data::Progress* progress)
{
    ui::PausingMessages messages(shown, progress);
    CountImportResult r;
    // The caller's result is reset first, so an early return leaves zeros rather than stale
    // values.
    if (result)
        *result = r;
    const StockImportTexts texts{t::ImportFailed, t::ImportSkipped, t::ImportDone, t::CountedOutOfBounds};
    BeginStockImport(progress);
    // Both guards live until the function returns, across every row written below.
    const data::LargeWrite wholeSheetInMemory(db);
    data::Transaction tx(db);
    bool ok = tx.Begun();
    // The loop also stops once a row write fails (ok false), leaving FinishStockImport to report
    // it.
    for (int i = 0; i < sheet.rows.size() && ok; ++i) {
        if (!StockImportGoesOn(progress, messages, i, int(sheet.rows.size())))
            return false; // the transaction rolls back
        bool countedIsNumber = false;
        const double counted = sheets::CellNumber(sheet.Cell(i, 5), &countedIsNumber);
        if (!countedIsNumber) {
            // Reported numbers are 1-based and step over the title row: data row 0 is sheet row 2.
            r.skippedRows << i + 2;
            continue;
        }
        bool exportedIsNumber = false;
        const double exported = sheets::CellNumber(sheet.Cell(i, 4), &exportedIsNumber);
        // An uncounted row (counted as exported) leaves stock that moved
        // since the export alone.
        if (exportedIsNumber && std::abs(counted - exported) <= bounds::ZeroQuantity)
            continue;
        // Names and codes are trimmed before lookup; a key of 0 means no match.
        const int warehouseKey =
            data::KeyByField(db, QStringLiteral("仓库资料"), QStringLiteral("仓库名称"), sheet.Cell(i, 0).trimmed());
        const int goodsKey = data::GoodsKeyByCode(db, sheet.Cell(i, 1).trimmed());
        if (warehouseKey == 0 || goodsKey == 0) {
            r.skippedRows << i + 2;
            continue;
        }
        const StockWrite written =
            ImportStockRow(db, messages, texts, i + 2, sheet.Cell(i, 5), counted, goodsKey, warehouseKey);
        if (written == StockWrite::Refused)
            return false; // reported; the transaction rolls back
        // Any result other than Written ends the loop through ok without counting the row.
        ok = written == StockWrite::Written;
        if (ok)
            ++r.changed;
    }
    ok = FinishStockImport(tx, ok, r.skippedRows, messages, texts, progress);
    // Written again after finishing, so changed and skippedRows reach the caller even when the
    // finish step fails.
    if (result)
        *result = r;
    return ok;
}

} // namespace masterdata
