/*
 * Tests of the warehouse rules, each run against a fresh TestBooks and the goodstest helpers that
 * add goods and warehouses and set or read stock. Warehouses.Save and Delete are checked for
 * saving by key, unique trimmed names and refusal while a warehouse holds stock or is named by a
 * document, with every message read back from books.messages.Texts(). ImportCountedStock is fed
 * sheets built by countedSheet to check how a counted quantity replaces the stored one, which rows
 * are skipped and which values or totals are refused. CountingSheet, WriteXlsx and ReadSheet are
 * run end to end, and WarehouseStockQuery is checked for its sort clicks and all-goods mode
 * through the column helper.
 */
#include "GoodsTestData.h"
#include "TestBooks.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/sheets/Workbook.h"
#include "masterdata/warehouses/WarehouseStock.h"
#include "masterdata/warehouses/WarehouseTexts.h"
#include "masterdata/warehouses/Warehouses.h"
#include "ui/QueryTableModel.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace masterdata;
using namespace goodstest;
namespace t = masterdata::warehousetexts;

namespace {

// Builds a counted-stock sheet with the six import headings; each input row must hold warehouse
// name, goods code, exported stock and counted stock, and the name and unit cells stay blank. For
// example {"主仓库", "pg", "10", "12"} becomes {"主仓库", "pg", "", "", "10", "12"}.
sheets::SheetTable countedSheet(const QList<QStringList>& rows)
{
    sheets::SheetTable s;
    s.headings = QStringList{"仓库名称", "货品编码", "货品名称", "基本单位", "库存量", "实际库存"};
    for (const QStringList& r : rows)
        s.rows << QStringList{r[0], r[1], "", "", r[2], r[3]};
    return s;
}

// Runs sql through a QueryTableModel and returns the text of column c for every loaded row, in the
// query's row order; the Load result is not checked.
QStringList column(data::Database& db, const QString& sql, int c)
{
    ui::QueryTableModel model;
    model.Load(db, sql, 5, 5);
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.TextAt(r, c);
    return out;
}

} // namespace

// Each slot with a _data partner runs once for every row that partner adds.
class TestWarehouseRules : public QObject {
    Q_OBJECT
private slots:
    void saveByKey();
    void nameUnique_data();
    void nameUnique();
    void deleteRules_data();
    void deleteRules();
    void countedStock_data();
    void countedStock();
    void countedStockReportsSkippedRows();
    void countedStockBounds_data();
    void countedStockBounds();
    void countingSheetRoundTrip();
    void stockQueries();
};

// Saving key 0 inserts a warehouse and writes its new key back into the record; saving again
// updates only that key, and a key with no row fails.
void TestWarehouseRules::saveByKey()
{
    TestBooks books;
    Warehouses rules(books.db, books.messages);
    WarehouseRecord a{0, "二号库", "楼上", ""};
    QVERIFY(rules.Save(a));
    // The inserted row has the largest 仓库ID, which proves Save filled a.key.
    QCOMPARE(books.db.ScalarInt("SELECT max(仓库ID) FROM 仓库资料"), qint64(a.key));
    // Editing the new one by its key leaves the starting 主仓库 (key 1) alone.
    a.location = "楼下";
    QVERIFY(rules.Save(a));
    QCOMPARE(books.db.ScalarText("SELECT 位置 FROM 仓库资料 WHERE 仓库ID=1"), QString("店内"));
    QCOMPARE(books.db.ScalarText("SELECT 位置 FROM 仓库资料 WHERE 仓库ID=?", {a.key}), QString("楼下"));
    WarehouseRecord gone{9999, "x", "", ""};
    // 9999 names no warehouse, so Save returns false and SaveFailed is the only message.
    QVERIFY(!rules.Save(gone));
    QCOMPARE(books.messages.Texts(), QStringList{t::SaveFailed});
}

// Names are compared after trimming, so blanks around 主仓库 still clash, while a name that merely
// contains another is accepted; a warehouse may keep its own name.
void TestWarehouseRules::nameUnique_data()
{
    // The books hold 主仓库 (key 1) and 二号库.
    QTest::addColumn<int>("key");      // 0: a new warehouse, -1: 二号库
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("new, same name") << 0 << "主仓库" << false;
    QTest::newRow("new, same name with blanks") << 0 << "  主仓库 " << false;
    QTest::newRow("new, other name") << 0 << "三号库" << true;
    QTest::newRow("new, name containing another") << 0 << "主仓库二" << true;
    QTest::newRow("edit, own name") << -1 << "二号库" << true;
    QTest::newRow("edit, another's name") << -1 << "主仓库" << false;
    // Key 1 is the starting 主仓库, saved again under its own name.
    QTest::newRow("edit, first one's own name") << 1 << "主仓库" << true;
}

void TestWarehouseRules::nameUnique()
{
    QFETCH(int, key);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    TestBooks books;
    const int second = AddWarehouse(books.db, "二号库");
    const qint64 before = books.db.ScalarInt("SELECT count(*) FROM 仓库资料");
    Warehouses rules(books.db, books.messages);
    // A key of -1 becomes the key AddWarehouse gave 二号库, which the data rows cannot know in
    // advance.
    WarehouseRecord w{key < 0 ? second : key, name, "新位置", ""};
    QCOMPARE(rules.Save(w), saved);
    // The clash message carries the trimmed name, so "  主仓库 " is reported as 主仓库.
    QCOMPARE(books.messages.Texts(), saved ? QStringList() : QStringList{t::NameExists.arg(name.trimmed())});
    // The count rises by one only when a new warehouse is saved; edits and refusals leave it
    // unchanged.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料"), before + (saved && key == 0 ? 1 : 0));
    // 新位置 is in exactly one row after a save and in none after a refusal, so a refused save writes
    // nothing.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料 WHERE 位置='新位置'"), qint64(saved ? 1 : 0));
}

// Each row gives SQL that makes the new warehouse busy, with ? bound to its key, plus the expected
// message; an empty message means the delete goes through.
void TestWarehouseRules::deleteRules_data()
{
    QTest::addColumn<QString>("setup"); // ? is the warehouse key
    QTest::addColumn<QString>("message");

    QTest::newRow("unused") << "" << QString();
    // A stock row holding 0 does not block the delete; a nonzero quantity of either sign does.
    QTest::newRow("empty stock row") << "INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (1, ?, 0)" << QString();
    QTest::newRow("stock") << "INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (1, ?, 2)" << t::WarehouseHasStock;
    QTest::newRow("negative stock") << "INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (1, ?, -2)"
                                    << t::WarehouseHasStock;
    // Document tables paired with the column that names a warehouse; 调拨单 is tried once through its
    // outgoing and once through its incoming column, and rows are named like 调拨单.调出仓库ID.
    const char* documents[][2] = {{"采购单", "仓库ID"},     {"销售单", "仓库ID"},     {"领料单", "仓库ID"},
                                  {"退料单", "仓库ID"},     {"调拨单", "调出仓库ID"}, {"调拨单", "调入仓库ID"},
                                  {"加工领料单", "仓库ID"}, {"加工组装单", "仓库ID"}};
    for (const auto& d : documents)
        QTest::newRow(QByteArray(d[0]) + "." + d[1])
            << QString("INSERT INTO %1 (单号, %2) VALUES ('XX20240501001', ?)").arg(d[0], d[1]) << t::WarehouseUsed;
}

void TestWarehouseRules::deleteRules()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    TestBooks books;
    const int key = AddWarehouse(books.db, "二号库");
    // Setup SQL runs only when given, and a failure stops the row with the database error.
    if (!setup.isEmpty())
        QVERIFY2(books.db.ExecuteSql(setup, {key}), qPrintable(books.db.LastError()));
    Warehouses rules(books.db, books.messages);
    // Delete returns true exactly when no message is expected.
    QCOMPARE(rules.Delete(key), message.isEmpty());
    QCOMPARE(books.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料 WHERE 仓库ID=?", {key}),
             qint64(message.isEmpty() ? 0 : 1));
    // A delete that goes through also removes the warehouse's zero-quantity stock rows.
    if (message.isEmpty())
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 仓库ID=?", {key}), qint64(0));
    // The starting warehouse survives every row.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料 WHERE 仓库ID=1"), qint64(1));
}

// exported and counted are the sheet's two quantity cells, and total is the goods' expected total
// over all warehouses after the import.
void TestWarehouseRules::countedStock_data()
{
    QTest::addColumn<double>("stored");   // the row now (-1: no row)
    QTest::addColumn<QString>("exported");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<double>("row");      // -1: no row
    QTest::addColumn<double>("total");

    // The other warehouse holds 5 throughout.
    QTest::newRow("counted more") << 10.0 << "10" << "12" << 12.0 << 17.0;
    // Counted 4 replaces the stored 10, and the total is 4 plus the other warehouse's 5, so 9.
    QTest::newRow("counted less") << 10.0 << "10" << "4" << 4.0 << 9.0;
    QTest::newRow("no row yet") << -1.0 << "0" << "6" << 6.0 << 11.0;
    // Counted equals exported, so the row keeps its current 13 and the total is 13 + 5 = 18.
    QTest::newRow("unchanged row leaves later moves") << 13.0 << "10" << "10" << 13.0 << 18.0;
    // Stock moved from 10 to 13 after the export: the total follows the row.
    QTest::newRow("moved after export") << 13.0 << "10" << "12" << 12.0 << 17.0;
    // An empty exported cell still lets the counted 12 replace the stored 10.
    QTest::newRow("exported text") << 10.0 << "" << "12" << 12.0 << 17.0;
}

void TestWarehouseRules::countedStock()
{
    QFETCH(double, stored);
    QFETCH(QString, exported);
    QFETCH(QString, counted);
    QFETCH(double, row);
    QFETCH(double, total);
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    const int other = AddWarehouse(books.db, "二号库");
    SetStock(books.db, key, other, 5);
    // The 主仓库 row is created only for a stored quantity of zero or more; -1 leaves it missing.
    if (stored >= 0)
        SetStock(books.db, key, 1, stored);

    CountImportResult result;
    // The sheet holds a single row, for 苹果 in 主仓库.
    QVERIFY(ImportCountedStock(books.db, books.messages, countedSheet({{"主仓库", "pg", exported, counted}}), &result));
    QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 货品ID=? AND 仓库ID=1", {key}),
             qint64(row < 0 ? 0 : 1));
    // Where no stock row is expected, a quantity of 0 is read, hence the max with 0.
    QCOMPARE(Stock(books.db, key, 1), std::max(row, 0.0));
    // The import never touches the other warehouse's 5.
    QCOMPARE(Stock(books.db, key, other), 5.0);
    QCOMPARE(Total(books.db, key), total);
    QVERIFY(TotalsMatch(books.db));
}

// Sheet rows count the heading as row 1, so the data rows are 2 to 6. Row 3 names an unknown
// warehouse, row 4 an unknown code and row 5 a count that is not a number, so these are skipped;
// row 6 has counted equal to exported and is neither changed nor skipped, leaving row 2's change
// from 0 to 3 as the only one.
void TestWarehouseRules::countedStockReportsSkippedRows()
{
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    const auto sheet = countedSheet({{"主仓库", "pg", "0", "3"},
                                     {"无此库", "pg", "0", "3"},
                                     {"主仓库", "nope", "0", "3"},
                                     {"主仓库", "pg", "0", "三"},
                                     {"主仓库", "pg", "3", "3"}});
    CountImportResult result;
    QVERIFY(ImportCountedStock(books.db, books.messages, sheet, &result));
    QCOMPARE(result.changed, 1);
    QCOMPARE(result.skippedRows, QList<int>({3, 4, 5}));
    // The skip message, with the count and the row numbers joined by 、, comes before ImportDone.
    QCOMPARE(books.messages.Texts(), QStringList({t::ImportSkipped.arg(3).arg("3、4、5"), t::ImportDone}));
    QCOMPARE(Stock(books.db, key, 1), 3.0);
    QCOMPARE(Total(books.db, key), 3.0);
}

// Bounds are checked on the second data row, sheet row 3, after a first row that would set 香蕉 to
// 5; 1000000000 of either sign is accepted, and anything beyond, up to ±1.7e308, is refused naming
// the value and the bound.
void TestWarehouseRules::countedStockBounds_data()
{
    QTest::addColumn<QString>("counted");     // the second row's counted stock
    QTest::addColumn<double>("otherStock");   // 苹果 in 二号库 before
    QTest::addColumn<QString>("message");     // empty: imported
    const QString max = "1000000000";
    QTest::newRow("the bound") << "1000000000" << 0.0 << QString();
    QTest::newRow("minus the bound") << "-1000000000" << 0.0 << QString();
    QTest::newRow("past the bound") << "1000000001" << 0.0 << t::CountedOutOfBounds.arg(3).arg("1000000001", max);
    QTest::newRow("1.7e308") << "1.7e308" << 0.0 << t::CountedOutOfBounds.arg(3).arg("1.7e308", max);
    QTest::newRow("-1.7e308") << "-1.7e308" << 0.0 << t::CountedOutOfBounds.arg(3).arg("-1.7e308", max);
    // The total (the sum over warehouses) would leave the bounds of stock.
    QTest::newRow("total past the bound") << "1000000000" << 999999999999999.0
                                          << masterdata::goodstexts::TotalOutOfBounds.arg(3).arg("pg");
}

void TestWarehouseRules::countedStockBounds()
{
    QFETCH(QString, counted);
    QFETCH(double, otherStock);
    QFETCH(QString, message);
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    const int other = AddGoods(books.db, "xj", "香蕉");
    const int second = AddWarehouse(books.db, "二号库");
    // Only the total case gives 二号库 a row: its 999999999999999 of 苹果 plus 1000000000 counted in
    // 主仓库 would push the total out of bounds, and the refusal names row 3 and the code pg.
    if (otherStock != 0)
        SetStock(books.db, key, second, otherStock);
    CountImportResult result;
    const bool imported = ImportCountedStock(
        books.db, books.messages, countedSheet({{"主仓库", "xj", "0", "5"}, {"主仓库", "pg", "0", counted}}), &result);
    QCOMPARE(imported, message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
        // An accepted count is stored as the number the cell holds.
        QCOMPARE(Stock(books.db, key, 1), counted.toDouble());
    } else {
        // Refused naming the row; the row before it is not kept either.
        QCOMPARE(books.messages.Texts(), QStringList{message});
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 仓库ID=1"), qint64(0));
        // Both goods keep their totals from before the import: 0 for 香蕉 and otherStock for 苹果.
        QCOMPARE(Total(books.db, other), 0.0);
        QCOMPARE(Total(books.db, key), otherStock);
    }
    // TotalsMatch is checked after an accepted import and after a refused one alike.
    QVERIFY(TotalsMatch(books.db));
}

// Exports the stock list as a counting sheet, writes and reads it as xlsx, fills in two counted
// cells and imports the result.
void TestWarehouseRules::countingSheetRoundTrip()
{
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "苹果");
    const int b = AddGoods(books.db, "xj", "香蕉");
    AddGoods(books.db, "fw", "安装费", "次", 0, 1, 1); // a service counts nothing
    const int second = AddWarehouse(books.db, "二号库");
    SetStock(books.db, a, 1, 8);
    SetStock(books.db, b, second, 2);

    ui::QueryTableModel list;
    WarehouseStockQuery query;
    QVERIFY(list.Load(books.db, query.Sql(), 5, 5));
    QList<QStringList> rows;
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 5; ++c)
            row << list.TextAt(r, c);
        rows << row;
    }
    // The list holds one row per stock row: 苹果 in 主仓库 and 香蕉 in 二号库.
    QCOMPARE(rows.size(), 2);
    // Without the missing rows the sheet is a heading plus the two listed rows.
    QCOMPARE(CountingSheet(books.db, rows, false).rows.size(), 3);
    const sheets::SheetData sheet = CountingSheet(books.db, rows, true);
    // Missing rows: 主仓库 lacks 香蕉 and the starting goods is a service;
    // 二号库 lacks 苹果.
    QCOMPARE(sheet.rows.size(), 1 + 2 + 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("count.xlsx");
    QVERIFY(sheets::WriteXlsx(path, {sheet}));
    sheets::SheetTable read;
    QString error;
    QVERIFY2(sheets::ReadSheet(path, t::CountedSheet, read, error), qPrintable(error));
    QCOMPARE(read.headings.last(), t::CountedColumn);
    // ReadSheet puts the heading row into read.headings, leaving four data rows.
    QCOMPARE(read.rows.size(), 4);
    // The counter finds one more 苹果 in 主仓库 and 香蕉 in 主仓库 where none was recorded.
    for (QStringList& r : read.rows) {
        // Column 5 is the counted column, the last heading, filled in here as a counter would.
        if (r[0] == "主仓库" && r[1] == "pg")
            r[5] = "9";
        if (r[0] == "主仓库" && r[1] == "xj")
            r[5] = "4";
    }
    // No result is passed; this import is judged only by the stock it leaves.
    QVERIFY(ImportCountedStock(books.db, books.messages, read));
    QCOMPARE(Stock(books.db, a, 1), 9.0);
    QCOMPARE(Stock(books.db, b, 1), 4.0);
    // 香蕉's total is its new 4 in 主仓库 plus the 2 already in 二号库.
    QCOMPARE(Total(books.db, b), 6.0);
    // The 二号库 row for 苹果, added to the sheet as missing and left unfilled, creates no stock row.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 货品ID=? AND 仓库ID=?", {a, second}), qint64(0));
    QVERIFY(TotalsMatch(books.db));
}

// Codes are chosen so that code order differs from the order the goods were added.
void TestWarehouseRules::stockQueries()
{
    TestBooks books;
    const int a = AddGoods(books.db, "b-pg", "苹果");
    const int b = AddGoods(books.db, "a-xj", "香蕉");
    AddGoods(books.db, "c-lz", "梨子");
    const int second = AddWarehouse(books.db, "二号库");
    const int gone = AddWarehouse(books.db, "旧库");
    SetStock(books.db, a, 1, 8);
    SetStock(books.db, b, second, 2);
    SetStock(books.db, a, gone, 1);
    // 苹果's row in the deleted warehouse stays behind in 分仓库存.
    books.db.ExecuteSql("DELETE FROM 仓库资料 WHERE 仓库ID=?", {gone}); // damaged books: rows of a lost warehouse

    WarehouseStockQuery query;
    // Starting order: by warehouse name (code point order: 主 before 二).
    QCOMPARE(column(books.db, query.Sql(), 1), QStringList({"b-pg", "a-xj"}));
    // The first listing shows two rows, so the orphaned row is left out. Click returns true for a
    // sortable column, and two clicks on Code sort ascending, then descending.
    QVERIFY(query.Click(WarehouseStockQuery::Code));
    QCOMPARE(column(books.db, query.Sql(), 1), QStringList({"a-xj", "b-pg"}));
    QVERIFY(query.Click(WarehouseStockQuery::Code));
    QCOMPARE(column(books.db, query.Sql(), 1), QStringList({"b-pg", "a-xj"}));
    // Quantity sorts ascending on its first click, so 2 comes before 8.
    QVERIFY(query.Click(WarehouseStockQuery::Quantity));
    QCOMPARE(column(books.db, query.Sql(), 4), QStringList({"2", "8"}));
    // BaseUnit does not sort: Click returns false and the order is kept.
    QVERIFY(!query.Click(WarehouseStockQuery::BaseUnit));
    QCOMPARE(column(books.db, query.Sql(), 4), QStringList({"2", "8"}));
    QVERIFY(query.Click(WarehouseStockQuery::WarehouseName)); // first click: descending
    QCOMPARE(column(books.db, query.Sql(), 0), QStringList({"二号库", "主仓库"}));

    // ToggleAllGoods returns the new state: true here, false on the second call.
    QVERIFY(query.ToggleAllGoods());
    QVERIFY(query.Click(WarehouseStockQuery::Code));
    // Every goods appears, those without stock rows with empty warehouse and quantity.
    const QStringList codes = column(books.db, query.Sql(), 1);
    // qt is the goods the books start with; c-lz and qt have no stock, and b-pg shows twice
    // because 苹果 still has its row in the deleted warehouse beside its 主仓库 row.
    QCOMPARE(codes, QStringList({"a-xj", "b-pg", "b-pg", "c-lz", "qt"}));
    QVERIFY(!query.ToggleAllGoods());
}

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, as none of them opens a widget.
QTEST_GUILESS_MAIN(TestWarehouseRules)
#include "tst_warehouserules.moc"
