/*
 * Exercises RecordSet, a cursor over a query or table result, against fresh TestBooks. The tests
 * cover opening by SQL text, by table name or sorted, typed reads and text rendering. They also
 * cover edits buffered by the setters and AddNew and written by Update or a move, plus Find,
 * deletes and a surrounding transaction. The expected values spell out the cursor's rules. An
 * empty result has position -1 and is both BOF and EOF. A closed or failed set counts -1. Typed
 * reads on a column of another kind return zero, or leave the out parameter untouched.
 */
#include "TestBooks.h"
#include "data/RecordSet.h"

#include <QtTest>

using data::RecordSet;

class TestRecordSet : public QObject {
    Q_OBJECT

private slots:
    void emptyResult()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("select * from 客户资料")));
        // With no current row, reads give empty text and zeros instead of failing, and MoveFirst
        // fails.
        QCOMPARE(rs.RecordCount(), 0);
        QVERIFY(rs.IsBOF());
        QVERIFY(rs.IsEOF());
        QCOMPARE(rs.GetText(QStringLiteral("名称")), QString());
        QCOMPARE(rs.GetInt(QStringLiteral("客户ID")), 0);
        QCOMPARE(rs.GetDouble(QStringLiteral("应收款")), 0.0);
        QVERIFY(!rs.MoveFirst());
        QCOMPARE(rs.Position(), -1);
    }

    void sumOverNoRowsReadsZero()
    {
        TestBooks books;
        RecordSet rs(books.db);
        // The two dates are bound to the placeholders. sum over no rows is SQL NULL, yet GetDouble
        // reports success and sets 0.
        QVERIFY(rs.OpenRecordSet(QStringLiteral("select sum(金额) from 销售单 where 日期 between ? and ?"),
                                 RecordSet::Sql, {QDate(2024, 1, 1), QDate(2024, 1, 31)}));
        // Starting at 42 shows that the read really overwrote the value.
        double sum = 42;
        QVERIFY(rs.GetDouble(0, sum));
        QCOMPARE(sum, 0.0);
    }

    void typedReadsRefuseOtherKinds()
    {
        TestBooks books;
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("货品资料"), RecordSet::Table));
        QVERIFY(rs.RecordCount() >= 1);
        // The out-parameter form returns false and leaves the variable as it was when the column's
        // kind differs; only GetFloat accepts both integer and floating columns.
        double d = 7.5;
        QVERIFY(!rs.GetDouble(QStringLiteral("权数"), d)); // integer column
        QCOMPARE(d, 7.5);
        int i = 9;
        QVERIFY(!rs.GetInt(QStringLiteral("总库存量"), i)); // floating column
        QCOMPARE(i, 9);
        QVERIFY(!rs.GetInt(QStringLiteral("货品名称"), i)); // text column
        QCOMPARE(i, 9);
        QVERIFY(rs.GetInt(QStringLiteral("货品ID"), i));
        QVERIFY(i > 0);
        float f = 0;
        QVERIFY(rs.GetFloat(QStringLiteral("权数"), f)); // any numeric column
    }

    void textConversions_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "select 员类ID from 员工类别 where 员类ID=1" << "1";
        // Doubles render with eight decimals, so a zero balance reads 0.00000000.
        QTest::newRow("double") << "select 存款余额 from 现金银行 where 帐户ID=1" << "0.00000000";
        // 返修发货单 holds no rows in new books, so the first column reads as empty text.
        QTest::newRow("single") << "select 返货数量 from 返修发货单" << "";
        // Yes/no columns render as TRUE and FALSE.
        QTest::newRow("yes") << "select 帐务 from 员工类别 where 员类ID=1" << "TRUE";
        QTest::newRow("no") << "select 帐务 from 员工类别 where 员类ID=2" << "FALSE";
        // Dates render with a midnight time part.
        QTest::newRow("date") << "select 入职日期 from 员工资料 where 员工ID=1" << "2024-05-01 00:00:00";
        QTest::newRow("null") << "select NULL" << "";
        QTest::newRow("text") << "select 仓库名称 from 仓库资料" << "主仓库";
    }
    void textConversions()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TestBooks books;
        // This gives employee 1 a known date for the date row; the other rows do not read it.
        QVERIFY(books.db.ExecuteSql(QStringLiteral("update 员工资料 set 入职日期=? where 员工ID=1"), {QDate(2024, 5, 1)}));
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(sql));
        QCOMPARE(rs.GetText(0), expected);
    }

    void singleColumnRendersFourDecimals()
    {
        TestBooks books;
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("返修发货单"), RecordSet::Table));
        QVERIFY(rs.AddNew());
        QVERIFY(rs.SetText(QStringLiteral("单号"), QStringLiteral("FF20240501001")));
        QVERIFY(rs.SetFloat(QStringLiteral("返货数量"), 2.5f));
        QVERIFY(rs.Update());
        // Single-precision columns render with four decimals, while doubles get eight.
        QCOMPARE(rs.GetText(QStringLiteral("返货数量")), QStringLiteral("2.5000"));
        QCOMPARE(rs.GetText(QStringLiteral("封帐")), QStringLiteral("FALSE")); // default of a new row
    }

    void addNewThreeTimesWithOneUpdate()
    {
        TestBooks books;
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("仓库资料"), RecordSet::Table));
        // Each AddNew starts a further pending row while the previous ones are kept, and the one
        // Update writes all three.
        for (const char* name : {"甲库", "乙库", "丙库"}) {
            QVERIFY(rs.AddNew());
            QVERIFY(rs.SetText(QStringLiteral("仓库名称"), QString::fromUtf8(name)));
        }
        QVERIFY(rs.Update());
        // New books hold one warehouse, so a count of 4 means every pending row was stored.
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 仓库资料")), 4);
        // Keys come from the database, in order.
        QVERIFY(rs.GetInt(0) > 1);
        rs.CloseRecordSet();
        // A closed set counts -1, the same as a failed open.
        QCOMPARE(rs.RecordCount(), -1);
    }

    void moveStoresPendingChange()
    {
        TestBooks books;
        books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values ('二号库')"));
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("仓库资料"), RecordSet::Table));
        // The change to the first row stays pending until MoveNext writes it, before the cursor
        // moves.
        QVERIFY(rs.SetText(QStringLiteral("备注"), QStringLiteral("改过")));
        QVERIFY(rs.MoveNext());
        QVERIFY(rs.SetText(QStringLiteral("备注"), QStringLiteral("不保存")));
        rs.CloseRecordSet(); // a close drops what no move or Update stored
        // ID 2 is the warehouse inserted above, whose edit the close dropped.
        QCOMPARE(books.db.ScalarText(QStringLiteral("select 备注 from 仓库资料 where 仓库ID=1")), QStringLiteral("改过"));
        QCOMPARE(books.db.ScalarText(QStringLiteral("select 备注 from 仓库资料 where 仓库ID=2")), QString());
    }

    void failedUpdateDropsChanges()
    {
        TestBooks books;
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("select 仓库名称 from 仓库资料"))); // no key: read only
        QVERIFY(rs.SetText(0, QStringLiteral("新名")));
        // Update fails on a read-only set and discards the pending value, so the row shows its
        // stored name again.
        QVERIFY(!rs.Update());
        QCOMPARE(rs.GetText(0), QStringLiteral("主仓库"));
        QVERIFY(!rs.SetInt(QStringLiteral("仓库名称"), 3)); // wrong kind sets nothing
    }

    void findAndMoveTo()
    {
        TestBooks books;
        for (int i = 0; i < 3; ++i)
            books.db.ExecuteSql(QStringLiteral("insert into 采购单 (单号, 日期, 金额) values (?, ?, ?)"),
                                {QStringLiteral("JH2024050100%1").arg(i + 1), QDate(2024, 5, 1 + i), 10.0 * (i + 1)});
        RecordSet rs(books.db);
        // Rows are ordered by date and then number, so the documents of 1, 2 and 3 May sit at
        // positions 0, 1 and 2.
        QVERIFY(rs.OpenSorted(QStringLiteral("采购单"), QStringLiteral("日期 ASC,单号 ASC")));
        QVERIFY(rs.Find(QStringLiteral("单号='JH20240501001'"), 1)); // the current row itself
        QCOMPARE(rs.Position(), 0);
        // Criteria put dates between # marks; the second argument sets the direction, 1 forward
        // and -1 backward.
        QVERIFY(rs.Find(QStringLiteral("日期=#2024-5-3#"), 1));
        QCOMPARE(rs.Position(), 2);
        QVERIFY(rs.Find(QStringLiteral("金额=20"), -1));
        QCOMPARE(rs.Position(), 1);
        // A failed backward search leaves the cursor before the first row, and a failed forward
        // search leaves it after the last.
        QVERIFY(!rs.Find(QStringLiteral("单号='none'"), -1));
        QVERIFY(rs.IsBOF());
        rs.MoveTo(1);
        QVERIFY(!rs.Find(QStringLiteral("单号='none'"), 1));
        QVERIFY(rs.IsEOF());
        // MoveTo one past the end fails and leaves the cursor at EOF, where reads give empty text
        // and 0, and MovePrevious returns to position 2.
        QVERIFY(!rs.MoveTo(rs.RecordCount()));
        QVERIFY(rs.IsEOF());
        QCOMPARE(rs.GetText(QStringLiteral("单号")), QString());
        QCOMPARE(rs.GetInt(QStringLiteral("供应商ID")), 0);
        QVERIFY(!rs.MoveNext());
        QVERIFY(rs.MovePrevious());
        QCOMPARE(rs.Position(), 2);
        QCOMPARE(rs.GetDate(QStringLiteral("日期")), QDate(2024, 5, 3));
    }

    void rollbackLeavesNoTrace()
    {
        TestBooks books;
        {
            // The Transaction is destroyed at the end of the block without a commit, which undoes
            // both the RecordSet insert and the direct balance update.
            data::Transaction tx(books.db);
            RecordSet rs(books.db);
            rs.OpenRecordSet(QStringLiteral("仓库资料"), RecordSet::Table);
            rs.AddNew();
            rs.SetText(QStringLiteral("仓库名称"), QStringLiteral("临时库"));
            QVERIFY(rs.Update());
            QVERIFY(books.db.ExecuteChanging(QStringLiteral("update 现金银行 set 存款余额=存款余额+? where 帐户ID=?"),
                                             {12.5, 1}));
        } // not committed
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 仓库资料")), 1);
        QCOMPARE(books.db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID=1")), 0.0);
    }

    void quotesAreValuesNotSql()
    {
        TestBooks books;
        const QString name = QStringLiteral("O'Brien'; drop table 客户资料; --");
        // The name is bound both on insert and in the where clause, so its quotes and semicolon
        // stay part of the value and the table remains.
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values (?)"), {name}));
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(QStringLiteral("select * from 客户资料 where 名称=?"), RecordSet::Sql, {name}));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.GetText(QStringLiteral("名称")), name);
    }

    void failedOpenStaysQuiet()
    {
        TestBooks books;
        RecordSet rs(books.db);
        QVERIFY(!rs.OpenRecordSet(QStringLiteral("select * from 没有的表")));
        // A failed open leaves the set closed: it counts -1, reads give empty values, moves and
        // AddNew fail, and dates read as DayZero.
        QCOMPARE(rs.RecordCount(), -1);
        QCOMPARE(rs.GetText(0), QString());
        QVERIFY(!rs.MoveNext());
        QVERIFY(!rs.AddNew());
        QCOMPARE(rs.GetDate(0), RecordSet::DayZero());
    }

    void balanceUpdateOnMissingRowFails()
    {
        TestBooks books;
        // ExecuteChanging fails when no row changes, here because customer 999 does not exist;
        // ExecuteSql fails on the missing table.
        QVERIFY(!books.db.ExecuteChanging(QStringLiteral("update 客户资料 set 应收款=应收款+? where 客户ID=?"), {5.0, 999}));
        QVERIFY(!books.db.ExecuteSql(QStringLiteral("update 没有的表 set a=1")));
    }

    void deleteThenMoveNextReachesFollowingRow()
    {
        TestBooks books;
        // Together with the starting warehouse, the table holds 主仓库, 乙 and 丙 at positions 0, 1 and
        // 2.
        for (const char* n : {"乙", "丙"})
            books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values (?)"), {QString::fromUtf8(n)});
        RecordSet rs(books.db);
        rs.OpenRecordSet(QStringLiteral("仓库资料"), RecordSet::Table);
        rs.MoveTo(1);
        // Deleting 乙 at position 1 and then calling MoveNext reaches 丙, and the count drops from 3
        // to 2.
        QVERIFY(rs.DeleteRecords(1));
        QVERIFY(rs.MoveNext());
        QCOMPARE(rs.GetText(1), QStringLiteral("丙"));
        QCOMPARE(rs.RecordCount(), 2);
    }
};

QTEST_MAIN(TestRecordSet)
#include "tst_recordset.moc"
