/*
 * Checks the layout and starting contents of new books, and how existing or foreign files are
 * opened. The tests fix the column positions of several tables read by index and the seeded roles,
 * payment methods and accounts. They also check the stored cost method and its fallback once its
 * tables are dropped, and that document numbers are unique. Another test shows that EnsureBooks
 * keeps the data of books that already exist, whether on a server or in a directory.
 */
#include "TestBooks.h"
#include "data/BooksCheck.h"
#include "data/CostMethod.h"
#include "data/RecordSet.h"
#include "data/Schema.h"
#include "data/ServerBooks.h"

#include <QFile>
#include <QtTest>

using data::RecordSet;

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void fixedColumnPositions_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("from");
        QTest::newRow("roles") << "员工类别"
                               << QStringList{"员类ID", "员工类别", "帐务", "资料", "采购", "销售",
                                              "仓库", "现金", "财务", "报表", "密码"}
                               << 0;
        // Only the price table's columns from position 2 onward are pinned.
        QTest::newRow("prices") << "价格信息表"
                                << QStringList{"单位名称", "比率", "购货价", "售货价", "最低售价"} << 2;
        QTest::newRow("logistics") << "物流公司"
                                   << QStringList{"名称", "站点1", "电话1", "地址1", "站点2", "电话2", "地址2", "备注"}
                                   << 1;
        QTest::newRow("attendance") << "考勤表"
                                    << QStringList{"缺勤ID", "日期", "员工ID", "缺勤类型", "缺勤原因"} << 0;
        // These tables need no column list; only the key-first check below applies to them.
        for (const char* t : {"仓库资料", "员工资料", "现金银行", "客户资料", "供应商资料", "报价方案"}) {
            QTest::newRow(t) << QString::fromUtf8(t) << QStringList{} << 0;
        }
    }
    void fixedColumnPositions()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(int, from);
        TestBooks books;
        QVERIFY(books.IsValid());
        RecordSet rs(books.db);
        QVERIFY(rs.OpenRecordSet(table, RecordSet::Table));
        // Opening by table name must give an updatable set for every listed table.
        QVERIFY(rs.IsUpdatable());
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(rs.FieldName(from + i), columns[i]);
        // Master tables: key first, display text second.
        QVERIFY(rs.FieldName(0).endsWith(QStringLiteral("ID")));
    }

    void startingRecords()
    {
        TestBooks books;
        auto& db = books.db;
        QCOMPARE(db.ScalarText(QStringLiteral("select 员工类别 from 员工类别 order by 员类ID limit 1")),
                 QStringLiteral("管理员"));
        // Yes/no flags store yes as -1, so an administrator holding all eight rights sums to -8.
        QCOMPARE(db.ScalarInt(QStringLiteral(
                     "select 帐务+资料+采购+销售+仓库+现金+财务+报表 from 员工类别 where 员工类别='管理员'")),
                 -8);
        QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 收支类别 where 父项目=0 and 收支类别 between 1 and 4")),
                 4);
        QCOMPARE(db.ScalarText(QStringLiteral(
                     "select group_concat(收付款方式, ',') from (select 收付款方式 from 收付款方式 order by ID)")),
                 QStringLiteral("挂帐,现金,银行转帐"));
        QCOMPARE(db.ScalarText(QStringLiteral("select 现金银行.帐户类别 from 收付款方式 join 现金银行 on "
                                              "收付款方式.帐户ID=现金银行.帐户ID where 收付款方式='现金'")),
                 QStringLiteral("现金类"));
        QCOMPARE(db.ScalarText(QStringLiteral("select 现金银行.帐户类别 from 收付款方式 join 现金银行 on "
                                              "收付款方式.帐户ID=现金银行.帐户ID where 收付款方式='银行转帐'")),
                 QStringLiteral("银行存款类"));
        QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 员工资料 where 业务员=-1")), 1);
        // The seeded item qt uses cost method 1 and has a price row in its base unit at ratio 1.
        QCOMPARE(db.ScalarInt(QStringLiteral("select 核算方法 from 货品资料 where 货品编码='qt'")), 1);
        QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 价格信息表 p join 货品资料 g on p.货品ID=g.货品ID "
                                             "and p.单位名称=g.基本单位 and p.比率=1 where g.货品编码='qt'")),
                 1);
        QVERIFY(db.ScalarInt(QStringLiteral("select count(*) from 工资计算项 where 增加项=-1")) >= 5);
    }

    // New books average by quantity; books made before the choice follow
    // the plain mean once they hold documents, and the check takes both.
    void costMethodDefaults()
    {
        using data::CostMethod;
        TestBooks books;
        auto& db = books.db;
        // In new books the moving average is stored explicitly, and the full check accepts them.
        QVERIFY(data::StoredCostMethod(db) == CostMethod::MovingAverage);
        QVERIFY(data::CheckBooks(db, data::CheckDepth::Full).sound);

        QVERIFY(db.ExecuteSql(QStringLiteral("drop table 帐套选项")));
        QVERIFY(db.ExecuteSql(QStringLiteral("drop table 加权价记录")));
        QVERIFY(data::CheckBooks(db, data::CheckDepth::Full).sound);
        // After both tables are dropped, StoredCostMethod holds nothing, and ReadCostMethod
        // decides by content: empty books read as MovingAverage, books holding a sale as LineMean.
        QVERIFY(!data::StoredCostMethod(db));
        QCOMPARE(data::ReadCostMethod(db), CostMethod::MovingAverage);
        QVERIFY(db.ExecuteSql(QStringLiteral("insert into 销售单 (单号) values ('XS20240501001')")));
        QCOMPARE(data::ReadCostMethod(db), CostMethod::LineMean);
        // The document being saved does not count as one the books held.
        QVERIFY(data::SettleCostMethod(db, QStringLiteral("XS20240501001")) == CostMethod::MovingAverage);
        // SettleCostMethod stores the method it returns, so later reads give MovingAverage even
        // though the sale exists.
        QCOMPARE(data::ReadCostMethod(db), CostMethod::MovingAverage);
        QVERIFY(data::CheckBooks(db, data::CheckDepth::Full).sound);

        QVERIFY(data::WriteCostMethod(db, CostMethod::LineMean));
        QCOMPARE(data::ReadCostMethod(db), CostMethod::LineMean);
        // Writing again replaces the choice in the single option row instead of adding a row.
        QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 帐套选项")), 1);
    }

    void documentNumbersAreUnique()
    {
        TestBooks books;
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 销售单 (单号) values ('XS20240501001')")));
        // A second insert of the same number fails because the number column is unique.
        QVERIFY(!books.db.ExecuteSql(QStringLiteral("insert into 销售单 (单号) values ('XS20240501001')")));
    }

    void existingBooksAreKept()
    {
        TestBooks books;
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values ('保留')")));
        books.db.CloseDatabase();
        // Server books are ensured and reopened by address; directory books must also gain
        // date/xdate0.bdb before reopening.
        if (books.OnServer()) {
            QVERIFY(data::ServerBooks::EnsureBooks(books.Address()));
            QVERIFY(books.db.OpenDatabase(books.Address()));
            // Two rows, the starting warehouse plus 保留, show that the existing books were kept,
            // not rebuilt.
            QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 仓库资料")), 2);
            return;
        }
        QVERIFY(data::Schema::EnsureBooks(books.Dir()));
        QVERIFY(QFile::exists(books.Dir() + QStringLiteral("date/xdate0.bdb")));
        QVERIFY(books.db.OpenDatabase(books.session->DatabasePath()));
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 仓库资料")), 2);
    }

    void foreignFileIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.bdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Plain text where a database header belongs must make OpenDatabase refuse the file, and a
        // path with no file must be refused too.
        f.write("this is not a database at all, just some text that fills the header page");
        f.close();
        data::Database db;
        QVERIFY(!db.OpenDatabase(path));
        QVERIFY(!db.OpenDatabase(dir.filePath(QStringLiteral("missing.bdb"))));
    }
};

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
