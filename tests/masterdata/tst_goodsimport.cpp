/*
 * Tests importing goods stock from spreadsheet tables and exporting the goods workbook.
 * Opening-stock imports write one row into a chosen warehouse for each goods code found;
 * counted-stock imports are covered too. Each import checks quantity and total bounds, reports
 * which sheet rows were skipped, and stores either every accepted row or none. A failed write, an
 * out-of-bounds value or a stop from the progress window leaves the stock as it was. Sheets are
 * built in memory as SheetTable rows. Every case starts from fresh TestBooks and reads results
 * back through the GoodsTestData helpers. The last two cases round-trip the workbook through an
 * xlsx file and look up warehouse keys by position.
 */
#include "GoodsTestData.h"
#include "TestBooks.h"
#include "masterdata/goods/GoodsSheets.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/sheets/Workbook.h"
#include "masterdata/warehouses/WarehouseStock.h"
#include "masterdata/warehouses/WarehouseTexts.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace masterdata;
using namespace goodstest;
namespace t = masterdata::goodstexts;

namespace {

// A sheet3 as the user prepares it: code in column 2, quantity in column 6.
sheets::SheetTable openingSheet(const QList<QPair<QString, QString>>& rows)
{
    // Headings plus one row per pair. Only the code (index 1) and the quantity (index 5) are
    // filled; the other cells stay empty.
    sheets::SheetTable s;
    s.headings = QStringList{"序号", "编码", "名称", "单位", "类别", "数量"};
    for (const auto& r : rows)
        s.rows << QStringList{"", r.first, "", "", "", r.second};
    return s;
}

// What an import told its progress window; it answers "stop" at report
// number `stopAt` (0-based; -1 never).
class RecordingProgress : public data::Progress {
public:
    // Keeps every stage text, report, cancelable flag and pause, so the tests can compare the
    // whole sequence an import went through.
    explicit RecordingProgress(int stopAt) : m_stopAt(stopAt) {}
    void Stage(const QString& text) override { stages << text; }
    bool Report(qint64 done, qint64 total) override
    {
        reports << qMakePair(done, total);
        // Returns false, meaning stop, only when this report's 0-based index equals m_stopAt and
        // the latest SetCancelable said true. With no SetCancelable yet, value(-1) gives false and
        // the import goes on; a stopAt of -1 never equals an index.
        return reports.size() - 1 != m_stopAt || !cancelable.value(cancelable.size() - 1);
    }
    void SetCancelable(bool can) override { cancelable << can; }
    void Pause() override { ++pauses; }

    QStringList stages;
    QList<QPair<qint64, qint64>> reports;
    QList<bool> cancelable;
    int pauses = 0;

private:
    int m_stopAt;
};

} // namespace

class TestGoodsImport : public QObject {
    Q_OBJECT
private slots:
    void openingStock_data();
    void openingStock();
    void importTwiceKeepsOneRow();
    void openingStockBounds_data();
    void openingStockBounds();
    void failureChangesNothing();
    void progressAndStop_data();
    void progressAndStop();
    void exportWorkbookRoundTrip();
    void warehouseAtIndex();
};

void TestGoodsImport::openingStock_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("before"); // stock already in the default warehouse
    QTest::addColumn<double>("other");  // stock in the second warehouse
    QTest::addColumn<double>("row");
    QTest::addColumn<double>("total");

    // The cases give the quantity, the stock before in warehouse 1 and in the second warehouse,
    // and the expected row and total. For example, 50 already in the default warehouse plus an
    // import of 30 leaves 30, not 80. Adding 7 elsewhere makes the total 37, and importing 0
    // leaves a row of 0 and a total of 7.
    QTest::newRow("no stock yet") << "30" << 0.0 << 0.0 << 30.0 << 30.0;
    QTest::newRow("replaces the default warehouse's row") << "30" << 50.0 << 0.0 << 30.0 << 30.0;
    QTest::newRow("other warehouses stay in the total") << "30" << 50.0 << 7.0 << 30.0 << 37.0;
    QTest::newRow("zero") << "0" << 5.0 << 7.0 << 0.0 << 7.0;
}

void TestGoodsImport::openingStock()
{
    QFETCH(QString, quantity);
    QFETCH(double, before);
    QFETCH(double, other);
    QFETCH(double, row);
    QFETCH(double, total);
    TestBooks books;
    // Low keys are real goods: the first goods of new books has key 1.
    const int key = AddGoods(books.db, "pg", "苹果");
    QVERIFY(key < 107);
    const int second = AddWarehouse(books.db, "二号库");
    // Stock rows are only made for non-zero values, so the zero cases start without a row.
    if (before != 0)
        SetStock(books.db, key, 1, before);
    if (other != 0)
        SetStock(books.db, key, second, other);

    StockImportResult result;
    // Warehouse key 1 is the default warehouse, and result receives the counts.
    QVERIFY(ImportOpeningStock(books.db, books.messages, openingSheet({{"pg", quantity}}), 1, &result));
    QCOMPARE(result.imported, 1);
    QCOMPARE(Stock(books.db, key, 1), row);
    QCOMPARE(Total(books.db, key), total);
    QVERIFY(TotalsMatch(books.db));
    QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
}

void TestGoodsImport::importTwiceKeepsOneRow()
{
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "苹果");
    const int b = AddGoods(books.db, "xj", "香蕉");
    // Sheet rows count the heading as row 1, so the data sit in rows 2 to 6. Row 2 (pg 10) and row
    // 6 (" xj " 4.5, trimmed) are imported. Rows 3 (unknown code), 4 ("十" is no number) and 5
    // (empty code) are skipped.
    const auto sheet = openingSheet({{"pg", "10"}, {"nope", "3"}, {"xj", "十"}, {"", "1"}, {" xj ", "4.5"}});
    StockImportResult result;
    QVERIFY(ImportOpeningStock(books.db, books.messages, sheet, 1, &result));
    QCOMPARE(result.imported, 2);
    QCOMPARE(result.skippedRows, QList<int>({3, 4, 5}));
    QCOMPARE(books.messages.Texts(),
             QStringList({t::ImportSkipped.arg(3).arg("3、4、5"), t::ImportDone}));

    books.messages.Clear();
    // No result pointer is passed here, and the import still succeeds.
    QVERIFY(ImportOpeningStock(books.db, books.messages, openingSheet({{"pg", "12"}}), 1));
    // A second import replaces the row for pg in warehouse 1 instead of adding one. 香蕉's 4.5 is
    // kept because it is not in this sheet.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 货品ID=?", {a}), qint64(1));
    QCOMPARE(Stock(books.db, a, 1), 12.0);
    QCOMPARE(Total(books.db, a), 12.0);
    QCOMPARE(Stock(books.db, b, 1), 4.5);
    QVERIFY(TotalsMatch(books.db));
}

void TestGoodsImport::openingStockBounds_data()
{
    // Two rows: 香蕉 5, then 苹果 with the quantity under test.
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("otherStock"); // 苹果 already in 二号库
    QTest::addColumn<QString>("message");   // empty: imported
    // Quantities must lie within plus or minus 1e9, both ends included.
    const QString max = "1000000000";
    QTest::newRow("the bound") << "1000000000" << 0.0 << QString();
    QTest::newRow("minus the bound") << "-1000000000" << 0.0 << QString();
    // 苹果 is the second data row, which is sheet row 3 in the message.
    QTest::newRow("past the bound") << "1000000001" << 0.0 << t::QuantityOutOfBounds.arg(3).arg("1000000001", max);
    QTest::newRow("+1.7e308") << "1.7e308" << 0.0 << t::QuantityOutOfBounds.arg(3).arg("1.7e308", max);
    QTest::newRow("-1.7e308") << "-1.7e308" << 0.0 << t::QuantityOutOfBounds.arg(3).arg("-1.7e308", max);
    // 999999999999999 already in 二号库 plus 1e9 breaks the bound on the goods' total. Minus 1e9
    // brings the total back within it, even though the row itself is at the bound.
    QTest::newRow("total past the bound") << "1000000000" << 999999999999999.0 << t::TotalOutOfBounds.arg(3).arg("pg");
    QTest::newRow("total back within") << "-1000000000" << 999999999999999.0 << QString();
}

void TestGoodsImport::openingStockBounds()
{
    QFETCH(QString, quantity);
    QFETCH(double, otherStock);
    QFETCH(QString, message);
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "苹果");
    const int b = AddGoods(books.db, "xj", "香蕉");
    const int second = AddWarehouse(books.db, "二号库");
    if (otherStock != 0)
        SetStock(books.db, a, second, otherStock);
    const bool imported =
        ImportOpeningStock(books.db, books.messages, openingSheet({{"xj", "5"}, {"pg", quantity}}), 1);
    // The import succeeds exactly when no message is expected.
    QCOMPARE(imported, message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
        QCOMPARE(Stock(books.db, a, 1), quantity.toDouble());
        QCOMPARE(Total(books.db, a), quantity.toDouble() + otherStock);
    } else {
        // Refused naming the row, and the row before it is not kept either.
        QCOMPARE(books.messages.Texts(), QStringList{message});
        // Warehouse 1 has no rows at all: 香蕉's 5 from the earlier row was dropped along with the
        // refused row.
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 仓库ID=1"), qint64(0));
        QCOMPARE(Total(books.db, b), 0.0);
        QCOMPARE(Total(books.db, a), otherStock);
    }
    QVERIFY(TotalsMatch(books.db));
}

void TestGoodsImport::failureChangesNothing()
{
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "苹果");
    AddGoods(books.db, "xj", "香蕉");
    // A trigger makes the second row's write fail: the first row's must not stay.
    QVERIFY(books.db.ExecuteSql("CREATE TRIGGER refuse BEFORE INSERT ON 分仓库存 WHEN NEW.库存量 = 99 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QVERIFY(!ImportOpeningStock(books.db, books.messages, openingSheet({{"pg", "10"}, {"xj", "99"}}), 1));
    QCOMPARE(books.messages.Texts(), QStringList{t::ImportFailed});
    // The table is empty again, so the first row's write was undone as well.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存"), qint64(0));
    QCOMPARE(Total(books.db, a), 0.0);

    books.messages.Clear();
    // Warehouse key 0 is refused with NoWarehouse.
    QVERIFY(!ImportOpeningStock(books.db, books.messages, openingSheet({{"pg", "10"}}), 0));
    QCOMPARE(books.messages.Texts(), QStringList{t::NoWarehouse});
}

// A long import shows how far it is; stopped before it is stored, even
// after many rows were written, it leaves the stock as it was.
void TestGoodsImport::progressAndStop_data()
{
    QTest::addColumn<bool>("counted"); // the counted-stock import, else the opening stock
    QTest::addColumn<int>("stopAt");
    for (const bool counted : {false, true}) {
        const char* kind = counted ? "counted" : "opening";
        QTest::addRow("%s, not stopped", kind) << counted << -1;
        QTest::addRow("%s, stopped before the first row", kind) << counted << 0;
        // Progress is reported every 256 rows (0, 256, 512), so stopAt 2 stops at the report sent
        // after 512 rows.
        QTest::addRow("%s, stopped after 512 rows", kind) << counted << 2;
    }
}

void TestGoodsImport::progressAndStop()
{
    QFETCH(bool, counted);
    QFETCH(int, stopAt);
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "苹果");
    // 600 rows gives reports at 0, 256 and 512, followed by the {1, 1} report of the commit.
    constexpr int rows = 600;
    sheets::SheetTable sheet;
    if (counted) {
        sheet.headings = QStringList{"仓库名称", "货品编码", "货品名称", "基本单位", "库存量", "实际库存"};
        for (int i = 1; i <= rows; ++i)
            sheet.rows << QStringList{"主仓库", "pg", "", "", "0", QString::number(i)};
    } else {
        QList<QPair<QString, QString>> lines;
        for (int i = 1; i <= rows; ++i)
            lines << qMakePair(QStringLiteral("pg"), QString::number(i));
        sheet = openingSheet(lines);
    }
    RecordingProgress progress(stopAt);
    const bool stored = counted ? ImportCountedStock(books.db, books.messages, sheet, nullptr, &progress)
                                : ImportOpeningStock(books.db, books.messages, sheet, 1, nullptr, &progress);
    // The import stores only when it was not stopped.
    QCOMPARE(stored, stopAt < 0);
    QCOMPARE(progress.stages, QStringList{t::ImportingStock});
    QCOMPARE(progress.cancelable.value(0), true);
    // Pause is called at least once before the closing message appears.
    QVERIFY(progress.pauses > 0); // out of the way of the closing message
    if (stopAt < 0) {
        QCOMPARE(books.messages.Texts(),
                 QStringList{counted ? masterdata::warehousetexts::ImportDone : t::ImportDone});
        QCOMPARE(progress.reports, (QList<QPair<qint64, qint64>>{{0, rows}, {256, rows}, {512, rows}, {1, 1}}));
        // After the rows, SetCancelable(false) is sent, so the final {1, 1} report cannot stop the
        // import even if it matched stopAt.
        QCOMPARE(progress.cancelable, (QList<bool>{true, false})); // the commit is not stopped
        QCOMPARE(Total(books.db, a), double(rows));
    } else {
        QCOMPARE(books.messages.Texts(), QStringList{t::ImportStopped});
        // The stopping report is the last one recorded.
        QCOMPARE(progress.reports.size(), stopAt + 1);
        // Nothing is left, even though 512 rows were written before the stop.
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存"), qint64(0));
        QCOMPARE(Total(books.db, a), 0.0);
    }
    QVERIFY(TotalsMatch(books.db));
}

void TestGoodsImport::exportWorkbookRoundTrip()
{
    TestBooks books;
    // Base unit 个 with sales price 2.5. 箱 is added as a second unit of 12, and 3.25 is stocked in
    // warehouse 1.
    const int key = AddGoods(books.db, "0012", "苹果", "个", 2.5);
    AddUnit(books.db, key, "箱", 12);
    SetStock(books.db, key, 1, 3.25);
    QTemporaryDir dir;
    const QString path = dir.filePath("goods.xlsx");
    QVERIFY(sheets::WriteXlsx(path, GoodsWorkbook(books.db)));

    sheets::SheetTable goods;
    QString error;
    QVERIFY2(sheets::ReadSheet(path, "货品资料", goods, error), qPrintable(error));
    QCOMPARE(goods.headings.mid(0, 3), QStringList({"货品ID", "货品编码", "货品名称"}));
    // The sheet holds two rows; Cell(1, …) is the second, the goods added here.
    QCOMPARE(goods.rows.size(), 2);
    const int code = int(goods.headings.indexOf("货品编码"));
    const int stock = int(goods.headings.indexOf("总库存量"));
    QCOMPARE(goods.Cell(1, code), QString("0012"));
    // The stock is written as the text "3.25", not rounded.
    QCOMPARE(goods.Cell(1, stock), QString("3.25"));

    sheets::SheetTable prices;
    QVERIFY2(sheets::ReadSheet(path, "价格信息表", prices, error), qPrintable(error));
    // 个 is row 1 and 箱 row 2 in the price sheet.
    QCOMPARE(prices.rows.size(), 3);
    const int unit = int(prices.headings.indexOf("单位名称"));
    const int sales = int(prices.headings.indexOf("售货价"));
    QCOMPARE(prices.Cell(1, unit), QString("个"));
    QCOMPARE(prices.Cell(1, sales), QString("2.5"));
    QCOMPARE(prices.Cell(2, unit), QString("箱"));

    // The same workbook read as an opening-stock sheet after renaming is not
    // needed: a sheet of another name is reported as missing.
    sheets::SheetTable none;
    // ReadSheet returns false for a sheet name the workbook does not have.
    QVERIFY(!sheets::ReadSheet(path, t::OpeningStockSheet, none, error));
}

void TestGoodsImport::warehouseAtIndex()
{
    TestBooks books;
    // With the table emptied, the two added warehouses are the only ones, in the order they were
    // added.
    books.db.ExecuteSql("DELETE FROM 仓库资料");
    const int a = AddWarehouse(books.db, "甲库");
    const int b = AddWarehouse(books.db, "乙库");
    QCOMPARE(WarehouseKeyAt(books.db, 0), a);
    QCOMPARE(WarehouseKeyAt(books.db, 1), b);
    // Any position outside the list, beyond the end or negative, gives 0, the key that
    // ImportOpeningStock refuses with NoWarehouse.
    QCOMPARE(WarehouseKeyAt(books.db, 2), 0);
    QCOMPARE(WarehouseKeyAt(books.db, -1), 0);
}

QTEST_GUILESS_MAIN(TestGoodsImport)
#include "tst_goodsimport.moc"
