/*
 * Covers the partner save, load and delete functions, each test against its own fresh TestBooks. A
 * save returns the new or kept key, or 0 when refused with a message. A delete returns a bool and
 * leaves its refusal text as the last message. Data-driven tests plant a document row or a balance
 * through raw SQL bound to the record's key and expect the matching refusal. The region tests
 * build a small tree to check parent moves and deletes.
 */
#include "TestBooks.h"
#include "masterdata/partners/Customers.h"
#include "masterdata/partners/LogisticsCompanies.h"
#include "masterdata/partners/PartnerTexts.h"
#include "masterdata/partners/Regions.h"
#include "masterdata/partners/Suppliers.h"

#include <QtTest>

using namespace masterdata;
namespace T = PartnerTexts;

// The rules of customers, suppliers, logistics companies and regions:
// records kept by key, deletes that would orphan documents or money refused,
// the region tree kept a tree.
class TestPartners : public QObject {
    Q_OBJECT

private:
    // These helpers build minimal inputs: name, code and region 1, the region that fresh books
    // start with.
    static CustomerInput customer(const QString& name, const QString& code)
    {
        CustomerInput c;
        c.名称 = name;
        c.编码 = code;
        c.地区ID = 1;
        return c;
    }
    static SupplierInput supplier(const QString& name, const QString& code)
    {
        SupplierInput s;
        s.名称 = name;
        s.编码 = code;
        s.地区ID = 1;
        return s;
    }
    static int count(TestBooks& b, const QString& table)
    {
        // The table name is pasted into the SQL text, so only fixed table names are passed in.
        return int(b.db.ScalarInt(QStringLiteral("select count(*) from ") + table));
    }

private slots:
    void customersWithTheSameCodeAreTwoRecords_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("same code") << QStringLiteral("C01");
        // An empty code and a code with a quote show that codes are neither unique keys nor broken
        // by quoting.
        QTest::newRow("empty code") << QString();
        QTest::newRow("quote in code") << QStringLiteral("O'Brien");
    }
    void customersWithTheSameCodeAreTwoRecords()
    {
        QFETCH(QString, code);
        TestBooks b;
        QVERIFY(b.IsValid());
        const int a = SaveCustomer(b.db, b.messages, 0, customer(QStringLiteral("甲"), code));
        const int c = SaveCustomer(b.db, b.messages, 0, customer(QStringLiteral("乙"), code));
        QVERIFY(a > 0 && c > 0 && a != c);
        // The second save gets the highest customer key, so new keys are handed out in rising
        // order.
        QCOMPARE(c, int(b.db.ScalarInt(QStringLiteral("select max(客户ID) from 客户资料"))));

        CustomerInput edited = customer(QStringLiteral("乙改"), code);
        edited.电话 = QStringLiteral("555");
        // Saving with an existing key updates that record and returns the same key. The first
        // record keeps its own name and empty phone.
        QCOMPARE(SaveCustomer(b.db, b.messages, c, edited), c);
        CustomerInput first;
        QVERIFY(LoadCustomer(b.db, a, first));
        QCOMPARE(first.名称, QStringLiteral("甲"));
        QVERIFY(first.电话.isEmpty());

        // Deleting by key removes only record a; the same-code record c stays with its edits.
        QVERIFY(DeleteCustomer(b.db, b.messages, a));
        QCOMPARE(count(b, QStringLiteral("客户资料")), 1);
        CustomerInput second;
        QVERIFY(LoadCustomer(b.db, c, second));
        QCOMPARE(second.名称, QStringLiteral("乙改"));
        QCOMPARE(second.电话, QStringLiteral("555"));
        // None of these saves or deletes may show any message.
        QVERIFY(b.messages.shown.empty());
    }

    void savingAVanishedRecordFails()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // Key 999 names no record, so the save must fail with the save-failed text rather than
        // insert a new row.
        QCOMPARE(SaveCustomer(b.db, b.messages, 999, customer(QStringLiteral("甲"), QStringLiteral("1"))), 0);
        QCOMPARE(b.messages.Last(), T::CustomerSaveFailed);
        QCOMPARE(SaveSupplier(b.db, b.messages, 999, supplier(QStringLiteral("甲"), QStringLiteral("1"))), 0);
        QCOMPARE(b.messages.Last(), T::SupplierSaveFailed);
        QCOMPARE(count(b, QStringLiteral("客户资料")) + count(b, QStringLiteral("供应商资料")), 0);
    }

    void customerDeleteRefusals_data()
    {
        QTest::addColumn<QString>("fixture"); // SQL run with the customer key bound, or empty
        QTest::addColumn<QString>("refusal"); // empty: deleted
        QTest::newRow("no documents, no balance") << QString() << QString();
        QTest::newRow("sales delivery")
            << QStringLiteral("insert into 销售单 (单号, 客户ID) values ('XS20240501001', ?)") << T::CustomerUsed;
        QTest::newRow("collection") << QStringLiteral("insert into 收款单 (单号, 客户ID) values ('SK20240501001', ?)")
                                    << T::CustomerUsed;
        QTest::newRow("repair shipment")
            << QStringLiteral("insert into 返修发货单 (单号, 客户ID) values ('FF20240501001', ?)") << T::CustomerUsed;
        QTest::newRow("pickup") << QStringLiteral("insert into 客户取货单 (单号, 客户ID) values ('GQ20240501001', ?)")
                                << T::CustomerUsed;
        QTest::newRow("receivable") << QStringLiteral("update 客户资料 set 应收款=12.5 where 客户ID=?")
                                    << T::CustomerOwes;
        QTest::newRow("negative advance") << QStringLiteral("update 客户资料 set 预收款=-0.01 where 客户ID=?")
                                          << T::CustomerOwes;
        // A receivable of 0.000001 still lets the delete through, while 12.5 or an advance of
        // -0.01 blocks it, so the balance check ignores this tiny remainder.
        QTest::newRow("rounding dust") << QStringLiteral("update 客户资料 set 应收款=0.000001 where 客户ID=?")
                                       << QString();
    }
    void customerDeleteRefusals()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, refusal);
        TestBooks b;
        QVERIFY(b.IsValid());
        const int key = SaveCustomer(b.db, b.messages, 0, customer(QStringLiteral("甲"), QStringLiteral("C1")));
        if (!fixture.isEmpty())
            QVERIFY(b.db.ExecuteChanging(fixture, {key}));
        // The delete succeeds exactly when no refusal is expected. The last message is then either
        // that refusal or empty.
        QCOMPARE(DeleteCustomer(b.db, b.messages, key), refusal.isEmpty());
        QCOMPARE(count(b, QStringLiteral("客户资料")), refusal.isEmpty() ? 0 : 1);
        QCOMPARE(b.messages.Last(), refusal);
    }

    void supplierDeleteRefusals_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no documents, no balance") << QString() << QString();
        // doc builds a one-row insert of a document numbered as given, with the supplier key bound
        // to the given column.
        const auto doc = [](const char* table, const char* column, const char* number) {
            return QStringLiteral("insert into %1 (单号, %2) values ('%3', ?)")
                .arg(QString::fromUtf8(table), QString::fromUtf8(column), QString::fromUtf8(number));
        };
        QTest::newRow("purchase receipt") << doc("采购单", "供应商ID", "JH20240501001") << T::SupplierUsed;
        QTest::newRow("payment") << doc("付款单", "供应商ID", "FK20240501001") << T::SupplierUsed;
        // Processing documents name the supplier in 加工商ID, and they too block the delete.
        QTest::newRow("processing payment") << doc("加工付款单", "加工商ID", "JF20240501001") << T::SupplierUsed;
        QTest::newRow("processing requisition") << doc("加工领料单", "加工商ID", "JL20240501001") << T::SupplierUsed;
        QTest::newRow("assembly") << doc("加工组装单", "加工商ID", "JG20240501001") << T::SupplierUsed;
        QTest::newRow("repairer of a shipment") << doc("返修发货单", "供应商ID", "FF20240501001") << T::SupplierUsed;
        QTest::newRow("repair return") << doc("返修回货单", "供应商ID", "FH20240501001") << T::SupplierUsed;
        QTest::newRow("payable") << QStringLiteral("update 供应商资料 set 应付款=3 where 供应商ID=?") << T::SupplierOwed;
        QTest::newRow("advance") << QStringLiteral("update 供应商资料 set 预付款=3 where 供应商ID=?") << T::SupplierOwed;
    }
    void supplierDeleteRefusals()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, refusal);
        TestBooks b;
        QVERIFY(b.IsValid());
        // A second supplier with the same code S1 is saved first, so the test can show that a
        // delete by key leaves it alone.
        const int other = SaveSupplier(b.db, b.messages, 0, supplier(QStringLiteral("乙"), QStringLiteral("S1")));
        const int key = SaveSupplier(b.db, b.messages, 0, supplier(QStringLiteral("甲"), QStringLiteral("S1")));
        if (!fixture.isEmpty())
            QVERIFY(b.db.ExecuteChanging(fixture, {key}));
        QCOMPARE(DeleteSupplier(b.db, b.messages, key), refusal.isEmpty());
        QCOMPARE(b.messages.Last(), refusal);
        // The other supplier with the same code is never touched.
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 名称 from 供应商资料 where 供应商ID=?"), {other}),
                 QStringLiteral("乙"));
    }

    void logisticsCompanyNeedsANameAndIsKeptByKey()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // Eight texts with the name first; LoadLogisticsCompany returns them in this same order.
        const QStringList texts{QStringLiteral("顺路"), QStringLiteral("东站"), QStringLiteral("1"), QStringLiteral("东路"),
                                QStringLiteral("西站"), QStringLiteral("2"), QStringLiteral("西路"), QStringLiteral("备")};
        // Replacing the first text with an empty one must be refused with the empty-name text.
        QCOMPARE(SaveLogisticsCompany(b.db, b.messages, 0, QStringList{QString()} + texts.mid(1)), 0);
        QCOMPARE(b.messages.Last(), T::NameEmpty);
        const int a = SaveLogisticsCompany(b.db, b.messages, 0, texts);
        // Saving identical texts twice gives two records with rising keys.
        const int c = SaveLogisticsCompany(b.db, b.messages, 0, texts);
        QVERIFY(a > 0 && c > a);
        QCOMPARE(LoadLogisticsCompany(b.db, a), texts);
        QVERIFY(DeleteLogisticsCompany(b.db, b.messages, c));
        QCOMPARE(LoadLogisticsCompany(b.db, a), texts);
        // The deleted company loads as an empty list, while the other one with identical texts is
        // untouched.
        QVERIFY(LoadLogisticsCompany(b.db, c).isEmpty());
    }

    // Tree 本地(1) > 华东(a) > 上海(b) > 浦东(c); 华北(d) at the top.
    void regionParentChecks_data()
    {
        QTest::addColumn<QString>("moved");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("ok");
        // A region may not become its own parent, nor move under any descendant at any depth.
        QTest::newRow("own parent") << "a" << "a" << false;
        QTest::newRow("under its child") << "a" << "b" << false;
        QTest::newRow("under its grandchild") << "a" << "c" << false;
        QTest::newRow("leaf under its own parent again") << "c" << "b" << true;
        QTest::newRow("to the top") << "b" << "0" << true;
        QTest::newRow("under a sibling branch") << "a" << "d" << true;
        // Parent 9999 names no region, yet the move is accepted.
        QTest::newRow("under an unknown key") << "b" << "x" << true;
    }
    void regionParentChecks()
    {
        QFETCH(QString, moved);
        QFETCH(QString, parent);
        QFETCH(bool, ok);
        TestBooks b;
        QVERIFY(b.IsValid());
        // Letters map to keys: 0 means the top, and x maps to 9999, a key no region has.
        QMap<QString, int> k{{QStringLiteral("0"), 0}, {QStringLiteral("x"), 9999}};
        k["a"] = SaveRegion(b.db, b.messages, 0, QStringLiteral("华东"), 1);
        k["b"] = SaveRegion(b.db, b.messages, 0, QStringLiteral("上海"), k["a"]);
        k["c"] = SaveRegion(b.db, b.messages, 0, QStringLiteral("浦东"), k["b"]);
        k["d"] = SaveRegion(b.db, b.messages, 0, QStringLiteral("华北"), 0);
        QVERIFY(b.messages.shown.empty());
        // The parent before the move is kept, so a refused save can be shown to leave it
        // unchanged.
        const int before = RegionParent(b.db, k[moved]);
        const int saved = SaveRegion(b.db, b.messages, k[moved], QStringLiteral("改名"), k[parent]);
        // A nonzero key is success; a refusal returns 0.
        QCOMPARE(saved != 0, ok);
        QCOMPARE(RegionParent(b.db, k[moved]), ok ? k[parent] : before);
        QCOMPARE(b.messages.Last(), ok ? QString() : T::RegionParentInvalid);
    }

    void regionNameIsRequired()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QCOMPARE(SaveRegion(b.db, b.messages, 0, QString(), 0), 0);
        QCOMPARE(b.messages.Last(), T::RegionNameEmpty);
        // A refused save adds no row; the single row left is the region that fresh books start
        // with.
        QCOMPARE(count(b, QStringLiteral("地区表")), 1);
    }

    void regionDeleteRefusals_data()
    {
        QTest::addColumn<QString>("member"); // what still belongs to the region
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty region") << QString() << QString();
        QTest::newRow("sub-region") << QStringLiteral("sub") << T::RegionHasChildren;
        QTest::newRow("customer") << QStringLiteral("customer") << T::RegionHasMembers;
        QTest::newRow("supplier") << QStringLiteral("supplier") << T::RegionHasMembers;
    }
    void regionDeleteRefusals()
    {
        QFETCH(QString, member);
        QFETCH(QString, refusal);
        TestBooks b;
        QVERIFY(b.IsValid());
        // A top-level region is created, holding nothing except the one kind of member the data
        // row asks for.
        const int region = SaveRegion(b.db, b.messages, 0, QStringLiteral("华东"), 0);
        if (member == QStringLiteral("sub"))
            SaveRegion(b.db, b.messages, 0, QStringLiteral("上海"), region);
        CustomerInput c = customer(QStringLiteral("甲"), QString());
        c.地区ID = region;
        SupplierInput s = supplier(QStringLiteral("乙"), QStringLiteral("1"));
        s.地区ID = region;
        if (member == QStringLiteral("customer"))
            SaveCustomer(b.db, b.messages, 0, c);
        if (member == QStringLiteral("supplier"))
            SaveSupplier(b.db, b.messages, 0, s);
        QCOMPARE(DeleteRegion(b.db, b.messages, region), refusal.isEmpty());
        QCOMPARE(b.messages.Last(), refusal);
        // The region row must remain exactly when the delete was refused.
        QCOMPARE(b.db.Scalar(QStringLiteral("select 1 from 地区表 where 地区ID=?"), {region}).isValid(),
                 !refusal.isEmpty());
    }
};

// QTEST_MAIN runs every private slot of TestPartners, each _data slot before the test that shares
// its name.
QTEST_MAIN(TestPartners)
#include "tst_partners.moc"
