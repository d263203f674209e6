/*
 * Checks that a goods list reopened after changes to the tables matches a list read in full. Each
 * case fills a fresh TestBooks database with addGoods, opens a GoodsListModel with Reload, changes
 * tables with run, then reloads and compares rows as code:price:category strings from shown.
 * GoodsSnapshot::Shared() is one snapshot kept between models, so a later Reload starts from what
 * an earlier model left in it. Calling Forget() on it makes the next Reload read everything, which
 * gives the reference result.
 */
#include "TestBooks.h"
#include "masterdata/goods/GoodsListModel.h"
#include "masterdata/goods/GoodsSnapshot.h"

#include <QtTest>

using masterdata::GoodsListModel;

// The goods stay read between openings of the list; an opening reads again
// only what was written since, whoever wrote it.
class GoodsSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void changesShowAtTheNextOpening_data();
    void changesShowAtTheNextOpening();
    void keptListMatchesANewOne_data();
    void keptListMatchesANewOne();
    void goodsAddedBelowTheLastKey();
    void otherBooksAreReadAnew();
    void firstScreenThenTheRest();
};

namespace {

// Inserts one goods row in category 1 with base unit 个, plus its base-unit price row at ratio 1,
// and returns the new key. The price row matters: the "base price row gone" case shows that goods
// without one drop out of the list.
int addGoods(TestBooks& books, const QString& code, const QString& name, double price, int order = 0)
{
    books.db.ExecuteSql(
        QStringLiteral("INSERT INTO 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 次序) VALUES (?, ?, 1, '个', ?)"),
        {code, name, order});
    // The key is read straight after the goods insert, because the following price insert replaces
    // the last insert id.
    const int key = int(books.db.LastInsertId());
    books.db.ExecuteSql(QStringLiteral("INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 售货价) VALUES (?, '个', 1, ?)"),
                        {key, price});
    return key;
}

// code:price:category of every row, in the list's order.
QStringList shown(const GoodsListModel& list)
{
    // One string per row lets a whole list, in order, compare in a single QCOMPARE.
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r)
        out << list.TextAt(r, GoodsListModel::Code) + QLatin1Char(':') + list.TextAt(r, GoodsListModel::SalesPrice)
                + QLatin1Char(':') + list.TextAt(r, GoodsListModel::Category);
    return out;
}

// Splits on "; " and runs each statement with the same single bound key. Statements that need no
// key still mention ?1 (as ?1=?1 or ?1-?1+1) so that every statement takes the one binding.
void run(TestBooks& books, const QString& sql, int key)
{
    // A failed statement fails the test and shows the database's last error text.
    for (const QString& statement : sql.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        QVERIFY2(books.db.ExecuteSql(statement, {key}), qPrintable(books.db.LastError()));
}

} // namespace

void GoodsSnapshotTest::changesShowAtTheNextOpening_data()
{
    // Every expected list starts with the books' own goods qt at 0.00, followed by a1 and b1 as
    // the test adds them.
    QTest::addColumn<QString>("sql"); // ? is the key of goods "b1"
    QTest::addColumn<QStringList>("listed"); // code:price:category after it
    // An empty string splits into no statements, so run does nothing and this row is the baseline.
    QTest::newRow("nothing") << QString() << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别", "b1:3.00:默认类别"};
    // Only the code changes: b1 becomes b9 in the same place, with the same price and category.
    QTest::newRow("stock and name") << "UPDATE 货品资料 SET 货品编码='b9' WHERE 货品ID=?"
                                    << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别", "b9:3.00:默认类别"};
    QTest::newRow("price row rewritten")
        << "DELETE FROM 价格信息表 WHERE 货品ID=?1; INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 售货价) VALUES (?1, '个', 1, 4)"
        << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别", "b1:4.00:默认类别"};
    // Without its base-unit price row, b1 leaves the list instead of showing a zero price.
    QTest::newRow("base price row gone") << "DELETE FROM 价格信息表 WHERE 货品ID=?"
                                         << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别"};
    QTest::newRow("goods deleted") << "DELETE FROM 货品资料 WHERE 货品ID=?"
                                   << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别"};
    QTest::newRow("category renamed") << "UPDATE 货品类别 SET 货品类别='饮料' WHERE 类别ID=1 AND ?1=?1"
                                      << QStringList{"qt:0.00:饮料", "a1:2.50:饮料", "b1:3.00:饮料"};
    // Deleting category 1 empties the list, qt included, since every goods in these books sits in
    // category 1.
    QTest::newRow("category deleted") << "DELETE FROM 货品类别 WHERE 类别ID=1 AND ?1=?1" << QStringList{};
    // A second ratio-1 price row neither duplicates b1 nor changes its price: the list still shows
    // 3.00.
    QTest::newRow("second base-unit price row") << "INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 售货价) VALUES (?, '个', 1, 9)"
                                                << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别", "b1:3.00:默认类别"};
    // ?1-?1+1 yields category 1 while using up the binding. The price insert finds the new key
    // through a subselect on code c1.
    QTest::newRow("goods added") << "INSERT INTO 货品资料 (货品编码, 货品名称, 类别ID, 基本单位) VALUES ('c1', 'c', ?1-?1+1, '个'); "
                                    "INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 售货价) "
                                    "VALUES ((SELECT 货品ID FROM 货品资料 WHERE 货品编码='c1' AND ?1=?1), '个', 1, 1)"
                                 << QStringList{"qt:0.00:默认类别", "a1:2.50:默认类别", "b1:3.00:默认类别", "c1:1.00:默认类别"};
}

void GoodsSnapshotTest::changesShowAtTheNextOpening()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, listed);
    TestBooks books;
    QVERIFY(books.IsValid());
    addGoods(books, QStringLiteral("a1"), QStringLiteral("苹果"), 2.5);
    const int b1 = addGoods(books, QStringLiteral("b1"), QStringLiteral("香蕉"), 3);
    {
        // This model only fills the shared snapshot and is destroyed before the change. The Reload
        // of again therefore can start only from the snapshot, not from a live model.
        GoodsListModel first;
        QVERIFY(first.Reload(books.db));
    }
    run(books, sql, b1);
    GoodsListModel again;
    QVERIFY(again.Reload(books.db));
    QCOMPARE(shown(again), listed);
    // Read whole, the books list the same.
    masterdata::GoodsSnapshot::Shared().Forget();
    // Compared with the same expected rows, this full read shows that the result of reading only
    // the changes equals the result of reading everything.
    GoodsListModel anew;
    QVERIFY(anew.Reload(books.db));
    QCOMPARE(shown(anew), listed);
}

// A list kept open moves the goods changed since into place: the same rows
// in the same order as a list made anew, whatever its order.
void GoodsSnapshotTest::keptListMatchesANewOne_data()
{
    // Column -1 stands for key order, which the "key order" row uses.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::newRow("key order") << -1 << int(Qt::AscendingOrder);
    // Adds one ascending and one descending row per column, so every column sort is tried.
    for (int c = 0; c < GoodsListModel::ColumnCount; ++c) {
        QTest::addRow("%s ascending", qPrintable(GoodsListModel::Title(c))) << c << int(Qt::AscendingOrder);
        QTest::addRow("%s descending", qPrintable(GoodsListModel::Title(c))) << c << int(Qt::DescendingOrder);
    }
}

void GoodsSnapshotTest::keptListMatchesANewOne()
{
    QFETCH(int, column);
    QFETCH(int, order);
    TestBooks books;
    QVERIFY(books.IsValid());
    // Category 2 gives the changed goods a second category to sort by.
    QVERIFY(books.db.ExecuteSql(QStringLiteral("INSERT INTO 货品类别 (类别ID, 货品类别) VALUES (2, '饮料')")));
    // Names, prices and order values repeat across goods (two 香蕉, three at price 3, two at order
    // 2). Ties must therefore break the same way in the kept list and the new one.
    addGoods(books, QStringLiteral("c1"), QStringLiteral("橙子"), 3, 4);
    const int b1 = addGoods(books, QStringLiteral("b1"), QStringLiteral("香蕉"), 3, 2);
    addGoods(books, QStringLiteral("a1"), QStringLiteral("苹果"), 1.5, 7);
    addGoods(books, QStringLiteral("d1"), QStringLiteral("白菜"), 3, 2);
    addGoods(books, QStringLiteral("e1"), QStringLiteral("香蕉"), 8, 1);
    GoodsListModel kept;
    QVERIFY(kept.Reload(books.db));
    // kept is sorted before the changes, so its Reload must place changed rows into an order that
    // already exists.
    kept.SortBy(column, Qt::SortOrder(order));
    // The arithmetic relies on consecutive keys from addGoods: b1 is ?1, a1 is ?1+1 and d1 is
    // ?1+2. The script rewrites every field of b1, reprices a1, deletes d1, and adds b2 with a
    // price row at the highest key.
    run(books,
        "UPDATE 货品资料 SET 货品编码='f0', 货品名称='梨', 次序=3, 总库存量=5, 类别ID=2 WHERE 货品ID=?1; "
        "UPDATE 价格信息表 SET 售货价=2.5 WHERE 货品ID=?1+1; "
        "DELETE FROM 货品资料 WHERE 货品ID=?1+2; "
        "INSERT INTO 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 次序, 总库存量) VALUES ('b2', '香蕉', 1, '个', 2+?1-?1, 1); "
        "INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 售货价) SELECT max(货品ID), '个', 1, 3 FROM 货品资料 WHERE ?1=?1",
        b1);
    QVERIFY(kept.Reload(books.db));
    GoodsListModel made;
    QVERIFY(made.Reload(books.db));
    made.SortBy(column, Qt::SortOrder(order));
    // Five added goods plus qt, minus d1, plus b2, gives 6.
    QCOMPARE(made.rowCount(), 6);
    QStringList keptKeys, madeKeys;
    // Keys prove row order directly, and the shown text then checks that the values moved with
    // their rows.
    for (int r = 0; r < made.rowCount(); ++r) {
        keptKeys << QString::number(kept.KeyAt(r));
        madeKeys << QString::number(made.KeyAt(r));
    }
    QCOMPARE(keptKeys, madeKeys);
    QCOMPARE(shown(kept), shown(made));
}

// Keys mostly grow; one entered below the last key read (by hand, say)
// still lists in key order.
void GoodsSnapshotTest::goodsAddedBelowTheLastKey()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // Inserts goods with a chosen key ?1, code k followed by the key, and a price row, so keys can
    // be added out of order.
    const QString add = QStringLiteral("INSERT INTO 货品资料 (货品ID, 货品编码, 货品名称, 类别ID, 基本单位) VALUES (?1, 'k' || ?1, 'k', 1, '个'); "
                                       "INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 售货价) VALUES (?1, '个', 1, 1)");
    GoodsListModel list;
    QVERIFY(list.Reload(books.db));
    // After this Reload, 100 is the highest key the snapshot has read.
    run(books, add, 100);
    QVERIFY(list.Reload(books.db));
    // 50 lies below the last key read, so a read limited to higher keys would miss it.
    run(books, add, 50);
    QVERIFY(list.Reload(books.db));
    // 50 lists before 100: key order, not the order of insertion.
    QCOMPARE(shown(list), (QStringList{"qt:0.00:默认类别", "k50:1.00:默认类别", "k100:1.00:默认类别"}));
}

void GoodsSnapshotTest::otherBooksAreReadAnew()
{
    TestBooks first;
    addGoods(first, QStringLiteral("a1"), QStringLiteral("苹果"), 2.5);
    GoodsListModel list;
    list.Reload(first.db);
    // qt plus a1.
    QCOMPARE(list.rowCount(), 2);
    TestBooks second; // other books, possibly at the same address
    // The second database has only qt. The snapshot must not serve rows from the first books to
    // it.
    list.Reload(second.db);
    // Only qt remains, so nothing from the first books came across.
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.TextAt(0, GoodsListModel::Code), QStringLiteral("qt"));
}

void GoodsSnapshotTest::firstScreenThenTheRest()
{
    TestBooks books;
    // Codes g00 to g29 are zero-padded, so text order and insert order agree.
    for (int i = 0; i < 30; ++i)
        addGoods(books, QStringLiteral("g%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("货品"), 1);
    // Forget makes this partial read start empty rather than from a snapshot left by an earlier
    // test.
    masterdata::GoodsSnapshot::Shared().Forget();
    GoodsListModel list;
    // Reads only the first 10 rows, leaving the list incomplete.
    list.ReloadFirst(books.db, 10);
    QCOMPARE(list.rowCount(), 10);
    QVERIFY(!list.Complete());
    // Each ReadMore reads up to 7 more rows, and the loop ends when it returns true.
    while (!list.ReadMore(books.db, 7)) {
    }
    // 30 added goods plus qt. The last row being g29 shows that the chunks appended in key order.
    QCOMPARE(list.rowCount(), 31);
    QCOMPARE(list.TextAt(30, GoodsListModel::Code), QStringLiteral("g29"));
}

QTEST_MAIN(GoodsSnapshotTest)
#include "tst_goodssnapshot.moc"
