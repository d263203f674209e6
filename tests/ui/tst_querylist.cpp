/*
 * Tests filling list and table views from SQL queries through a QueryTableModel. It covers number
 * formatting, the row key taken from the query's first column, list column setup, numeric sorting
 * behind a proxy, and grid headers. Each database test builds a fresh TestBooks, and storeGoods
 * replaces the goods table with three known rows. QueryModelOf recovers the QueryTableModel from a
 * view, including when a sort proxy sits in between.
 */
#include "TestBooks.h"
#include "ui/GridColumns.h"
#include "ui/ListFill.h"
#include "ui/QueryTableModel.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

namespace {

// Collects the display text of one column from top to bottom, so a whole column can be compared
// with an expected list.
QStringList column(const QAbstractItemModel* model, int col)
{
    QStringList t;
    for (int r = 0; r < model->rowCount(); ++r)
        t << model->index(r, col).data().toString();
    return t;
}

bool storeGoods(TestBooks& books)
{
    // Deleting first leaves exactly the three inserted rows, whatever the test books started with.
    // Both statements must succeed.
    if (!books.db.ExecuteSql(QStringLiteral("delete from 货品资料")))
        return false;
    return books.db.ExecuteSql(QStringLiteral(
        "insert into 货品资料 (货品ID, 货品编码, 货品名称, 总库存量, 权数) values "
        "(4, 'B02', '螺丝', 9, 1), (2, 'A01', '螺母', 12.5, 3), (9, 'C03', '垫片', 100, 2)"));
}

} // namespace

class TestQueryList : public QObject {
    Q_OBJECT

private slots:
    // The number column shows up to 13 significant digits; others their
    // record-set text.
    void numberColumn_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << QVariant(100.0) << "100";
        QTest::newRow("fraction") << QVariant(12.5) << "12.5";
        QTest::newRow("a third") << QVariant(1.0 / 3.0) << "0.3333333333333";
        QTest::newRow("negative") << QVariant(-0.25) << "-0.25";
        QTest::newRow("integer sum") << QVariant(qint64(42)) << "42";
        // A null value shows as 0.
        QTest::newRow("null") << QVariant() << "0";
        // A value with more than 13 significant digits switches to exponent form.
        QTest::newRow("large") << QVariant(1234567890123456.0) << "1.234567890123e+15";
    }
    void numberColumn()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        TestBooks books;
        QVERIFY(books.IsValid());
        QTableView view;
        // The same value is bound to both placeholders. Column 0 is the constant 7, which becomes
        // the row's key.
        QVERIFY(ui::FillListFromQuery(books.db, QStringLiteral("select 7, ?, ?"), 3, &view, 2, {value, value}));
        auto* model = ui::QueryModelOf(&view);
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 1);
        // Column 1 holds the first bound value, which is the number being formatted.
        QCOMPARE(model->TextAt(0, 1), text);
        QCOMPARE(model->KeyAt(0), 7);
    }

    void fillGoodsList()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(storeGoods(books));
        QTreeView view;
        const int width = ui::SetupListColumns(&view, {"编码", "名称", "库存", "权数"}, {80, 120, 60, 40},
                                               {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight});
        // The returned width is the sum of the column widths plus 25, and the view is resized to
        // it.
        QCOMPARE(width, 80 + 120 + 60 + 40 + 25);
        QCOMPARE(view.width(), width);
        QCOMPARE(view.columnWidth(1), 120);

        // Column 0 of the query is the key; the list shows the first n columns.
        const QString sql = QStringLiteral("select 货品ID, 货品编码, 总库存量, 权数, 货品名称 from 货品资料 order by 货品编码");
        QVERIFY(ui::FillListFromQuery(books.db, sql, 4, &view, 3));
        auto* model = ui::QueryModelOf(&view);
        QVERIFY(model);
        QCOMPARE(model->columnCount(), 4);
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("库存"));
        // Rows are ordered by code: A01 (id 2), B02 (id 4), C03 (id 9).
        QCOMPARE(column(model, 1), (QStringList{"A01", "B02", "C03"}));
        QCOMPARE(column(model, 2), (QStringList{"12.5", "9", "100"}));
        QCOMPARE(column(model, 3), (QStringList{"3", "1", "2"}));
        // KeyAt(1) is B02's id 4, and RowOfKey(9) finds C03 at row 2.
        QCOMPARE(model->KeyAt(1), 4);
        QCOMPARE(model->RowOfKey(9), 2);
        // KeyRole on any column of a row returns that row's key; for A01 it is 2.
        QCOMPARE(model->index(0, 2).data(ui::QueryTableModel::KeyRole).toInt(), 2);
        // The alignment given to SetupListColumns comes back through the model's
        // TextAlignmentRole. Only the horizontal bits are compared.
        QCOMPARE(Qt::Alignment(model->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>()) &
                     Qt::AlignHorizontal_Mask,
                 Qt::Alignment(Qt::AlignRight));

        // Without a number column a floating column shows its fixed decimals.
        QVERIFY(ui::FillListFromQuery(books.db, sql, 3, &view, 0));
        // With 0 in that argument, the stored 12.5 shows with eight fixed decimals.
        QCOMPARE(model->TextAt(0, 2), QStringLiteral("12.50000000"));
        // The refill keeps the headers that were set up earlier.
        QCOMPARE(model->columnCount(), 4); // the titles stay

        // A query that cannot be opened empties the list.
        QVERIFY(!ui::FillListFromQuery(books.db, QStringLiteral("select * from 没有的表"), 3, &view, 0));
        QCOMPARE(model->rowCount(), 0);
        // A failed query leaves the same model attached to the view, just empty.
        QCOMPARE(ui::QueryModelOf(&view), model);
    }

    // Behind a sort proxy, numbers sort as numbers and keys follow their rows.
    void sortThroughProxy()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(storeGoods(books));
        QTableView view;
        // Here the test creates the model itself and puts a proxy in front of it.
        // FillListFromQuery still fills the source model, as QueryModelOf confirms.
        auto* source = new ui::QueryTableModel(&view);
        auto* proxy = new QSortFilterProxyModel(&view);
        proxy->setSourceModel(source);
        proxy->setSortRole(ui::QueryTableModel::SortRole);
        view.setModel(proxy);
        QVERIFY(ui::FillListFromQuery(books.db,
                                      QStringLiteral("select 货品ID, 货品编码, 总库存量 from 货品资料"), 3, &view, 3));
        QCOMPARE(ui::QueryModelOf(&view), source);
        // SortRole makes the proxy compare numbers. Compared as text, "100" would sort before
        // "12.5" and "9".
        proxy->sort(2, Qt::AscendingOrder);
        QCOMPARE(column(proxy, 2), (QStringList{"9", "12.5", "100"}));
        // After sorting, row 2 holds 100, and its key 9 has followed it.
        QCOMPARE(proxy->index(2, 0).data(ui::QueryTableModel::KeyRole).toInt(), 9);
    }

    void gridColumns()
    {
        QTableWidget grid;
        ui::SetupGridColumns(&grid, {40, 100, 60}, {"编码", "名称", "数量"});
        QCOMPARE(grid.columnCount(), 3);
        QCOMPARE(grid.columnWidth(1), 100);
        QCOMPARE(grid.horizontalHeaderItem(2)->text(), QStringLiteral("数量"));
        // Grid header texts are centred.
        QCOMPARE(Qt::Alignment(grid.horizontalHeaderItem(0)->textAlignment()), Qt::Alignment(Qt::AlignCenter));
    }
};

QTEST_MAIN(TestQueryList)
#include "tst_querylist.moc"
