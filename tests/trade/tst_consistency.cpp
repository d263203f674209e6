/*
 * Holds the books' consistency check to the save rules in two ways. A long pseudo-random stream of
 * ShopStream saves must leave CheckConsistency with nothing to report. Each row of a data-driven
 * test breaks one relation of a small set of books by raw SQL and expects exactly the listed
 * findings. init gives every test function and data row fresh books, and cleanup drops them, so no
 * state carries over.
 */
#include "ShopStream.h"
#include "TestBooks.h"
#include "shell/maintenance/Consistency.h"

#include <QtTest>

using namespace trade::payments;

class ConsistencyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
    }
    void cleanup() { books.reset(); }

    // The relations the check holds the books to are the ones the rules keep:
    // after a long mixed stream of saves, re-saves, payments, advances and
    // their use, nothing is reported.
    void rulesLeaveNothingToReport()
    {
        const stream::Shop shop = stream::SetUpShop(db());
        // The fixed seed 7 makes the stream repeatable, so a failing sequence of saves can be
        // replayed.
        QRandomGenerator rng(7);
        int saved = 0;
        for (int i = 0; i < 300; ++i)
            saved += stream::SaveStep(*books->session, shop, rng) ? 1 : 0;
        // More than half of the 300 steps must have saved, so a stream of mostly refused steps
        // cannot pass with nothing to check. The count is printed on failure.
        QVERIFY2(saved > 150, qPrintable(QString::number(saved)));
        // Rows of type 2 must exist in both payment tables, so the check has also met payments and
        // collections of that type.
        QVERIFY(db().ScalarInt(QStringLiteral("select count(*) from 付款单 where 付款类型=2")) > 0);
        QVERIFY(db().ScalarInt(QStringLiteral("select count(*) from 收款单 where 收款类型=2")) > 0);
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    void driftIsReported_data()
    {
        // Each row is a raw SQL damage and its expected findings. %R, %D and %P are filled in at
        // run time with the receipt, delivery and payment numbers, and \n separates findings.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("finding");
        // 10 received and 4 delivered leave 6 of A1, so taking 1 from the warehouse row gives 5.
        QTest::newRow("warehouse stock")
            << "update 分仓库存 set 库存量=库存量-1 where 货品ID=(select 货品ID from 货品资料 where 货品编码='A1')"
            << "货品「货品A1」的总库存量 6 与各仓库存合计 5 不符";
        QTest::newRow("service goods stock") << "update 货品资料 set 总库存量=2 where 货品编码='qt'"
                                             << "服务类货品「其它」不计库存，总库存量却是 2";
        // The 25.00 receipt less 10.00 paid leaves 15.00 open. The payable was 15.00 − 5.00
        // prepaid = 10.00, so adding 1 gives 11.00.
        QTest::newRow("payable") << "update 供应商资料 set 应付款=应付款+1 where 名称='甲厂'"
                                 << "供应商「甲厂」的应付款 11.00 与未付单据合计 15.00 减去预付款 5.00 不符";
        // The 16.00 delivery is fully open. Taking one cent gives 15.99, so the check must compare
        // to the cent.
        QTest::newRow("receivable by a cent") << "update 客户资料 set 应收款=应收款-0.01 where 名称='丙店'"
                                              << "客户「丙店」的应收款 15.99 与未收单据合计 16.00 减去预收款 0.00 不符";
        QTest::newRow("parent gone") << "update 现金银行 set 从属于=99 where 帐户名称='工行'"
                                     << "帐户「工行」所属的上级帐户已不存在";
        QTest::newRow("two levels") << "insert into 现金银行 (帐户名称, 从属于) select '零钱', 帐户ID from 现金银行 where 帐户名称='工行'"
                                    << "帐户「零钱」的上级帐户「工行」本身也是下级帐户，余额无法计入总帐户";
        // Account 1 paid out 10.00 and 5.00, so its balance was −15.00. Adding 100 gives 85.00,
        // reported both for the account and for the total of all accounts.
        QTest::newRow("money") << "update 现金银行 set 存款余额=存款余额+100 where 帐户ID=1"
                               << "帐户「现金」的余额 85.00 与其单据记录的收付款合计 -15.00 不符\n"
                                  "各帐户余额合计 85.00 与单据记录的收付款合计 -15.00 不符";
        QTest::newRow("lines lost") << "delete from 业务单货品表 where 单号=(select 单号 from 销售单)"
                                    << "销售单 %D 没有货品明细";
        // The receipt is 10 × 2.5 = 25.00, and its single line is set to 24.99.
        QTest::newRow("line amount") << "update 业务单货品表 set 金额=24.99 where 单号=(select 单号 from 采购单)"
                                     << "采购单 %R 的金额 25.00 与货品明细合计 24.99 不符";
        QTest::newRow("lines without document")
            << "insert into 业务单货品表 (单号, 货品ID, 数量, 金额) values ('XS20990101001', 2, 1, 3)"
            << "单号 XS20990101001 的 1 条货品明细找不到所属的单据";
        // With no where clause, every allocation row becomes 9, so the 10.00 payment's allocations
        // sum to 9.00.
        QTest::newRow("allocation") << "update 收付款明细表 set 实收付金额=9" << "付款单 %P 的金额 10.00 与所冲单据合计 9.00 不符";
        QTest::newRow("allocation without payment")
            << "insert into 收付款明细表 (单号, 单据单号, 实收付金额) values ('FK20990101001', 'JH1', 1)"
            << "单号 FK20990101001 的 1 条收付款明细找不到所属的单据";
    }

    // A receipt of 25.00 on account, 10.00 of it paid and 5.00 paid in
    // advance from the cash account; a delivery of 16.00 on account. Each
    // damage breaks one relation and is reported in one sentence (a drifted
    // balance both for its account and in the books' total).
    void driftIsReported()
    {
        QFETCH(QString, damage);
        QFETCH(QString, finding);
        shell::Session& s = *books->session;
        const stream::Shop shop = stream::SetUpShop(db());
        trade::DocumentHeader r;
        r.date = s.WorkDate;
        r.partnerId = shop.suppliers[0];
        r.warehouseId = 1;
        QVERIFY(trade::SavePurchaseReceipt(s, r, {fixture::Line(1, QStringLiteral("A1"), QStringLiteral("个"), 10, 2.5)}));
        // The delivery copies the receipt header. The number filled in by the receipt save is
        // cleared, so the delivery does not carry it.
        trade::DocumentHeader d = r;
        d.number.clear();
        d.partnerId = shop.customers[0];
        QVERIFY(trade::SaveSalesDelivery(s, d, {fixture::Line(1, QStringLiteral("A1"), QStringLiteral("个"), 4, 4)}));
        // Pays supplier 0 from account 1. An open-document payment auto-allocates the supplier's
        // open list up to amount, while an advance carries no rows. Returns the saved number, or
        // an empty string on refusal.
        auto pay = [&](int type, double amount) {
            PaymentHeader h;
            h.date = s.WorkDate;
            h.partnerId = shop.suppliers[0];
            h.type = type;
            h.accountId = 1;
            h.amount = amount;
            std::vector<trade::AllocationRow> rows;
            if (type != PayInAdvance) {
                rows = ListOpenDocuments(db(), PurchasePaymentKind(), h.partnerId);
                AutoAllocate(rows, amount);
            }
            return SavePayment(s, PurchasePaymentKind(), h, rows) ? h.number : QString();
        };
        const QString payment = pay(PayOpenDocuments, 10);
        QVERIFY(!payment.isEmpty());
        QVERIFY(!pay(PayInAdvance, 5).isEmpty());
        // The undamaged books must check clean first, so each finding is caused by the damage
        // alone.
        QCOMPARE(shell::CheckConsistency(db()), QStringList());

        // The damage must report success, and the database error is printed otherwise.
        QVERIFY2(db().ExecuteChanging(damage), qPrintable(db().LastError()));
        finding.replace(QStringLiteral("%R"), r.number).replace(QStringLiteral("%D"), d.number).replace(QStringLiteral("%P"), payment);
        // The comparison is between lists split on newlines, so the number and order of findings
        // must match exactly.
        QCOMPARE(shell::CheckConsistency(db()), finding.split(QLatin1Char('\n')));
    }
};

QTEST_MAIN(ConsistencyTest)
#include "tst_consistency.moc"
