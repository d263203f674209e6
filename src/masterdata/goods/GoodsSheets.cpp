/*
 * Reads goods tables into sheets for export and writes opening stock from an imported sheet.
 * ImportOpeningStock checks the warehouse, then for each row looks up the goods by code, parses
 * the quantity and calls ImportStockRow, which checks bounds and has SetWarehouseStock set the
 * warehouse row and move the goods' total by the difference. All rows share one transaction.
 * BeginStockImport, StockImportGoesOn and FinishStockImport handle the progress, stopping, the
 * final commit and the closing messages.
 */
#include "masterdata/goods/GoodsSheets.h"

#include "data/Database.h"
#include "data/LargeWrite.h"
#include "data/Lookups.h"
#include "data/RecordSet.h"
#include "data/Bounds.h"
#include "masterdata/goods/GoodsTexts.h"
#include "ui/Messages.h"
#include "ui/PausingMessages.h"

#include <cmath>

namespace masterdata {

namespace t = goodstexts;

namespace {

// A failed query gives a sheet with only its name and no rows; otherwise row 1 holds the field
// names and each record follows in key order.
sheets::SheetData tableSheet(data::Database& db, const QString& table, const QString& keyColumn)
{
    sheets::SheetData sheet;
    sheet.name = table;
    data::RecordSet rs(db);
    if (!rs.OpenRecordSet(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, keyColumn)))
        return sheet;
    QVariantList titles;
    for (int c = 0; c < rs.FieldCount(); ++c)
        titles << rs.FieldName(c);
    sheet.rows << titles;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        QVariantList row;
        for (int c = 0; c < rs.FieldCount(); ++c)
            row << rs.Value(c);
        sheet.rows << row;
    }
    return sheet;
}

} // namespace

QList<sheets::SheetData> GoodsWorkbook(data::Database& db)
{
    // Price rows are ordered by goods, then 比率, then price key, so each goods' rows sit together.
    return {tableSheet(db, QStringLiteral("货品资料"), QStringLiteral("货品ID")),
            tableSheet(db, QStringLiteral("价格信息表"), QStringLiteral("货品ID, 比率, 价格ID"))};
}

int WarehouseKeyAt(data::Database& db, int index)
{
    if (index < 0)
        return 0;
    // The index-th warehouse in key order via OFFSET, e.g. index 0 is the lowest 仓库ID; negative
    // indexes return 0 without a query.
    return int(db.ScalarInt(QStringLiteral("SELECT 仓库ID FROM 仓库资料 ORDER BY 仓库ID LIMIT 1 OFFSET ?"), {index}));
}

sheets::SheetData OpeningStockTemplate()
{
    sheets::SheetData sheet;
    sheet.name = t::OpeningStockSheet;
    QVariantList headings;
    for (const QString& h : t::OpeningStockHeadings)
        headings << h;
    sheet.rows << headings;
    return sheet;
}

StockWrite SetWarehouseStock(data::Database& db, int goodsKey, int warehouseKey, double quantity)
{
    const QVariant old =
        db.Scalar(QStringLiteral("SELECT 库存量 FROM 分仓库存 WHERE 货品ID=? AND 仓库ID=?"), {goodsKey, warehouseKey});
    // With no row, old is invalid and counts as 0, so the difference is the whole quantity; e.g.
    // old 30 and new 50 give a difference of 20 and the total rises by 20.
    const double difference = quantity - old.toDouble();
    const double total =
        db.ScalarDouble(QStringLiteral("SELECT 总库存量 FROM 货品资料 WHERE 货品ID=?"), {goodsKey}) + difference;
    // The new total is checked before anything is written, so a refusal leaves both tables as they
    // were.
    if (!bounds::StockInBounds(total))
        return StockWrite::Refused;
    bool ok;
    if (old.isValid())
        ok = db.ExecuteChanging(QStringLiteral("UPDATE 分仓库存 SET 库存量=? WHERE 货品ID=? AND 仓库ID=?"),
                                {quantity, goodsKey, warehouseKey});
    else
        ok = db.ExecuteSql(QStringLiteral("INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (?, ?, ?)"),
                           {goodsKey, warehouseKey, quantity});
    // Skipped when the warehouse write failed; moving the total by the difference, rather than
    // recomputing it, keeps it equal to the sum of the warehouse rows.
    ok = ok
        && db.ExecuteChanging(QStringLiteral("UPDATE 货品资料 SET 总库存量=总库存量+? WHERE 货品ID=?"),
                              {difference, goodsKey});
    return ok ? StockWrite::Written : StockWrite::Failed;
}

StockWrite ImportStockRow(data::Database& db, ui::Messages& messages, const StockImportTexts& texts, int sheetRow,
                          const QString& quantityText, double quantity, int goodsKey, int warehouseKey)
{
    // The quantity is checked before the total; the message shows the sheet text trimmed and the
    // bound without decimals.
    if (!bounds::QuantityInBounds(quantity)) {
        messages.Show(texts.outOfBounds.arg(sheetRow).arg(quantityText.trimmed(),
                                                          QString::number(bounds::MaxQuantity, 'f', 0)));
        return StockWrite::Refused;
    }
    const StockWrite written = SetWarehouseStock(db, goodsKey, warehouseKey, quantity);
    // A refused total names the goods by its code, read back from the key.
    if (written == StockWrite::Refused)
        messages.Show(t::TotalOutOfBounds.arg(sheetRow).arg(
            db.ScalarText(QStringLiteral("SELECT 货品编码 FROM 货品资料 WHERE 货品ID=?"), {goodsKey})));
    return written;
}

QString RowList(const QList<int>& rows)
{
    QStringList numbers;
    // E.g. 25 skipped rows list the first 20 numbers followed by an ellipsis.
    for (int i = 0; i < rows.size() && i < 20; ++i)
        numbers << QString::number(rows[i]);
    QString text = numbers.join(QStringLiteral("、"));
    if (rows.size() > 20)
        text += QStringLiteral("……");
    return text;
}

void BeginStockImport(data::Progress* progress)
{
    if (!progress)
        return;
    // Stopping is allowed from the start; FinishStockImport turns it off before committing.
    progress->SetCancelable(true);
    progress->Stage(t::ImportingStock);
}

bool StockImportGoesOn(data::Progress* progress, ui::Messages& messages, int row, int rows)
{
    // Told every so many rows: the window repaints on its own clock anyway.
    if (!progress || row % 256 != 0 || progress->Report(row, rows))
        return true;
    // Report returning false means the user stopped; the caller returns without committing.
    progress->Pause();
    messages.Show(t::ImportStopped);
    return false;
}

bool FinishStockImport(data::Transaction& tx, bool ok, const QList<int>& skippedRows, ui::Messages& messages,
                       const StockImportTexts& texts, data::Progress* progress)
{
    // Stopping is switched off and the progress set to full before the commit, which cannot be
    // stopped.
    if (progress && ok) {
        progress->SetCancelable(false);
        progress->Report(1, 1);
    }
    // The commit is tried only when every write succeeded; a failed commit is reported like a
    // failed write.
    ok = ok && tx.Commit();
    if (progress)
        progress->Pause();
    if (!ok) {
        messages.Show(texts.failed);
        return false;
    }
    // Skipped rows are reported only on success, before the closing message.
    if (!skippedRows.isEmpty())
        messages.Show(texts.skipped.arg(skippedRows.size()).arg(RowList(skippedRows)));
    messages.Show(texts.done);
    return true;
}

bool ImportOpeningStock(data::Database& db, ui::Messages& shown, const sheets::SheetTable& sheet,
                        int warehouseKey, StockImportResult* result, data::Progress* progress)
{
    ui::PausingMessages messages(shown, progress);
    StockImportResult r;
    // The caller's result is cleared first, so an early return leaves it empty rather than stale.
    if (result)
        *result = r;
    // Key 0, or a key not found in 仓库资料, stops before any transaction begins.
    if (warehouseKey == 0
        || db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 仓库资料 WHERE 仓库ID=?)"), {warehouseKey}) == 0) {
        messages.Show(t::NoWarehouse);
        return false;
    }
    const StockImportTexts texts{t::ImportFailed, t::ImportSkipped, t::ImportDone, t::QuantityOutOfBounds};
    BeginStockImport(progress);
    const data::LargeWrite wholeSheetInMemory(db);
    data::Transaction tx(db);
    // If the transaction did not begin, the loop is skipped and FinishStockImport reports failure.
    bool ok = tx.Begun();
    for (int i = 0; i < sheet.rows.size() && ok; ++i) {
        if (!StockImportGoesOn(progress, messages, i, int(sheet.rows.size())))
            return false; // the transaction rolls back

        // Cell columns 1 and 5 are sheet columns 2 and 6 counted from 1.
        const QString code = sheet.Cell(i, 1).trimmed();
        bool isNumber = false;
        const double quantity = sheets::CellNumber(sheet.Cell(i, 5), &isNumber);
        const int key = code.isEmpty() ? 0 : data::GoodsKeyByCode(db, code);
        if (key == 0 || !isNumber) {
            // Table row i is sheet row i + 2: numbering starts at 1 and the headings take row 1.
            r.skippedRows << i + 2;
            continue;
        }
        const StockWrite written = ImportStockRow(db, messages, texts, i + 2, sheet.Cell(i, 5), quantity, key, warehouseKey);
        if (written == StockWrite::Refused)
            return false; // reported; the transaction rolls back
        // A failed write clears ok, which ends the loop; FinishStockImport then skips the commit
        // and reports failure.
        ok = written == StockWrite::Written;
        if (ok)
            ++r.imported;
    }
    ok = FinishStockImport(tx, ok, r.skippedRows, messages, texts, progress);
    // Written after finishing, so the counts reach the caller even when the commit failed.
    if (result)
        *result = r;
    return ok;
}

} // namespace masterdata
