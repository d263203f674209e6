// The demo shop as the benchmark program writes it for `scripts/run --demo`:
// a small one generated once, then read as the shopkeeper's books. They
// agree with themselves (the consistency check of account maintenance),
// hold every kind of document and what the other windows show, never hold
// negative stock or money, and have the size asked for on the command line.

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "finance/RegisterFinance.h"
#include "shell/maintenance/Consistency.h"
#include "warehouse/RegisterWarehouse.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Over a month, so a month's end with its stocktake falls inside; up to a
// fixed day, so the books are the same whatever day the test runs.
const QStringList kGenerate = {QStringLiteral("--days"),      QStringLiteral("40"),
                               QStringLiteral("--until"),     QStringLiteral("2026-03-10"),
                               QStringLiteral("--goods"),     QStringLiteral("30"),
                               QStringLiteral("--customers"), QStringLiteral("7"),
                               QStringLiteral("--suppliers"), QStringLiteral("4")};

} // namespace

// The books are generated once in initTestCase, and every slot reads the same open m_db; only
// badCountRefused runs the bench again, into its own directory.
class DemoShopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Closes the books before the QTemporaryDir member removes their directory on destruction.
    void cleanupTestCase() { m_db.CloseDatabase(); }

    void booksAgree();
    void everyDocumentKind_data();
    void everyDocumentKind();
    void everyWindowHasRecords_data();
    void everyWindowHasRecords();
    void nothingBelowZero_data();
    void nothingBelowZero();
    void sizeAsAsked_data();
    void sizeAsAsked();
    void badCountRefused();

private:
    QTemporaryDir m_dir;
    data::Database m_db;
};

void DemoShopTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The bench's error output goes straight into the test log, so a failed generation shows its
    // reason.
    QProcess bench;
    bench.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench.start(QStringLiteral(BELVO_BENCH),
                QStringList{QStringLiteral("generate"), QStringLiteral("--dir"), m_dir.path()} + kGenerate);
    // Allows five minutes (300000 ms); a failure in initTestCase stops the remaining slots from
    // running.
    QVERIFY(bench.waitForFinished(300000));
    QCOMPARE(bench.exitStatus(), QProcess::NormalExit);
    QCOMPARE(bench.exitCode(), 0);
    // The bench writes the books under date/date.bdb in the given directory.
    QVERIFY(m_db.OpenDatabase(m_dir.filePath(QStringLiteral("date/date.bdb"))));
}

void DemoShopTest::booksAgree()
{
    // Both modules' checks are registered before the check runs; an empty list means no
    // inconsistency was found.
    warehouse::RegisterWarehouseChecks();
    finance::RegisterFinanceChecks();
    QCOMPARE(shell::CheckConsistency(m_db), QStringList());
}

void DemoShopTest::everyDocumentKind_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("prefix");
    // One data row per document kind, named by its caption, so a missing kind is reported by name.
    for (const data::DocumentKindInfo& kind : data::DocumentKinds())
        QTest::newRow(qPrintable(kind.caption)) << kind.headerTable << kind.prefix;
}

void DemoShopTest::everyDocumentKind()
{
    QFETCH(QString, table);
    QFETCH(QString, prefix);
    // The table name is put into the text, while the prefix is bound with '%' appended, so LIKE
    // matches any 单号 starting with that prefix.
    QVERIFY(m_db.ScalarInt(QStringLiteral("select count(*) from %1 where 单号 like ?").arg(table), {prefix + u'%'}) > 0);
}

void DemoShopTest::everyWindowHasRecords_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("two warehouses") << "select count(*) from 仓库资料" << 2;
    // Two distinct source warehouses means transfers were made out of each of the two warehouses.
    QTest::newRow("transfers both ways") << "select count(distinct 调出仓库ID) from 调拨单" << 2;
    // At least one requisition with this remark shows a month's end, with its stocktake, fell
    // inside the 40 generated days.
    QTest::newRow("month-end stocktake") << "select count(*) from 领料单 where 备注 = '月末盘点调整'" << 1;
    QTest::newRow("logistics company") << "select count(*) from 物流公司" << 1;
    QTest::newRow("employees besides the owner") << "select count(*) from 员工资料 where 员工ID > 1" << 2;
    QTest::newRow("salary items in use") << "select count(*) from 工资计算项 where 使用 <> 0" << 4;
    QTest::newRow("tasks, some done") << "select count(*) from 事务管理 where 完成 <> 0" << 1;
    QTest::newRow("open tasks") << "select count(*) from 事务管理 where 完成 = 0" << 1;
    QTest::newRow("absences") << "select count(*) from 考勤表" << 1;
    QTest::newRow("weekly reconciliation days") << "select count(distinct 日期) from 每日对帐" << 4;
    QTest::newRow("business income") << "select count(*) from 收支明细表 l join 收支类别 c on c.收支ID = l.收支ID "
                                        "where c.收支类别 = 1" << 1;
    QTest::newRow("business expenses of three classes")
        << "select count(distinct c.收支名称) from 收支明细表 l join 收支类别 c on c.收支ID = l.收支ID "
           "where c.收支类别 = 2" << 4;
    QTest::newRow("yearly insurance") << "select count(*) from 收支明细表 l join 收支类别 c on c.收支ID = l.收支ID "
                                         "where c.成本类别 = 3" << 1;
    QTest::newRow("household money") << "select count(*) from 收支明细表 l join 收支类别 c on c.收支ID = l.收支ID "
                                        "where c.收支类别 in (3, 4)" << 2;
    QTest::newRow("deposits and withdrawals") << "select count(distinct 转出帐户ID) from 银行存取款" << 2;
    QTest::newRow("repair picked up") << "select count(*) from 返修发货单 where 未修数量 = 0 and 未取数量 = 0" << 1;
    QTest::newRow("processing paid") << "select count(*) from 加工组装单 where 未付款 = 0" << 1;
    QTest::newRow("sales by the assistants") << "select count(distinct 员工ID) from 销售单" << 2;
}

void DemoShopTest::everyWindowHasRecords()
{
    QFETCH(QString, sql);
    QFETCH(int, atLeast);
    // The SQL is printed on failure, naming which record kind fell short.
    QVERIFY2(m_db.ScalarInt(sql) >= atLeast, qPrintable(sql));
}

void DemoShopTest::nothingBelowZero_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("stock of a warehouse") << "select min(库存量) from 分仓库存";
    QTest::newRow("money account") << "select min(存款余额) from 现金银行";
    QTest::newRow("customer's debt") << "select min(应收款) from 客户资料";
    QTest::newRow("unprocessed materials") << "select min(未加工量) from 加工领料单";
}

void DemoShopTest::nothingBelowZero()
{
    QFETCH(QString, sql);
    // The smallest value of the column being zero or more means no row is negative.
    QVERIFY2(m_db.ScalarDouble(sql) >= 0, qPrintable(sql));
}

void DemoShopTest::sizeAsAsked_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");
    // Goods 1 ("其它") comes with new books.
    QTest::newRow("goods") << "select count(*) from 货品资料 where 货品ID > 1" << 30;
    QTest::newRow("customers") << "select count(*) from 客户资料" << 7;
    QTest::newRow("suppliers") << "select count(*) from 供应商资料" << 4;
}

void DemoShopTest::sizeAsAsked()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);
    QCOMPARE(int(m_db.ScalarInt(sql)), expected);
}

// A count that is not a number must make the bench exit with code 2 and write no books file; it
// runs in a directory of its own, so the shared books are untouched.
void DemoShopTest::badCountRefused()
{
    QTemporaryDir dir;
    QProcess bench;
    bench.start(QStringLiteral(BELVO_BENCH), {QStringLiteral("generate"), QStringLiteral("--dir"), dir.path(),
                                              QStringLiteral("--goods"), QStringLiteral("many")});
    QVERIFY(bench.waitForFinished(60000));
    QCOMPARE(bench.exitCode(), 2);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("date/date.bdb"))));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(DemoShopTest)
#include "tst_demoshop.moc"
