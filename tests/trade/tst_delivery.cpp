// Saving sales deliveries: money, receivables, re-saves and refusals.

#include "TradeFixture.h"
#include "documents/DocumentTexts.h"
#include "trade/SalesDelivery.h"
#include "trade/TradeTexts.h"

#include <QTest>

using namespace fixture;

// Checks saving sales deliveries. Each test starts from a fresh TestBooks and adds goods, a
// customer and sometimes an account. It builds a header with the static helper and calls
// trade::SaveSalesDelivery, then reads the results back through LoadSalesDelivery and the
// fixture's Receivable, Balance, Stock, Weighted and Count queries. Data-driven tests pair a
// method with the open amount, receivable and balance expected from it. Re-saves pass the stored
// number as the last argument. Refusals are checked by the last message shown and by rows, stock
// and money left as they were.
class DeliveryTest : public QObject {
    Q_OBJECT

    static trade::DocumentHeader header(int customer, int method = 0, int account = 0, int warehouse = 1)
    {
        // The header carries every field the tests vary. Method 0 is on account and takes account
        // 0; a non-zero method needs the account that takes the money.
        trade::DocumentHeader h;
        h.date = QDate(2024, 5, 1);
        h.partnerId = customer;
        h.warehouseId = warehouse;
        h.salespersonId = 1;
        h.method = method;
        h.accountId = account;
        return h;
    }

private slots:
    void cashAndOnAccount_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("receivable");
        QTest::addColumn<double>("account");
        // The line is 20 × 25 = 500. Method 1 puts it all in the sub-account with nothing open.
        // Method 0 leaves all 500 open and owed by the customer.
        QTest::newRow("cash into a sub-account") << 1 << 0.0 << 0.0 << 500.0;
        QTest::newRow("on account") << 0 << 500.0 << 500.0 << 0.0;
    }
    void cashAndOnAccount()
    {
        QFETCH(int, method);
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 25}}, 0, 10.0, 1);
        const int c = AddCustomer(b.db, "客");
        const int sub = AddSubAccount(b.db, "柜台");
        // Only the cash row names the sub-account; the on-account row gets account 0.
        auto h = header(c, method, method ? sub : 0);
        QVERIFY(trade::SaveSalesDelivery(*b.session, h, {Line(1, "A", "个", 20, 25)}));
        const auto stored = trade::LoadSalesDelivery(b.db, h.number);
        QVERIFY(stored);
        QCOMPARE(stored->amount, 500.0);
        QTEST(stored->open, "open");
        QTEST(Receivable(b.db, c), "receivable");
        QTEST(Balance(b.db, sub), "account");
        // The same "account" column is checked against both the sub-account and account 1, so the
        // cash row expects 500 in each.
        QTEST(Balance(b.db, 1), "account");
        // Stock goes to -20 although nothing was bought. The weighted price stays at its starting
        // 10, so a delivery does not move it.
        QCOMPARE(Stock(b.db, g), -20.0);
        QCOMPARE(Weighted(b.db, g), 10.0);
        QCOMPARE(Count(b.db, g), qint64(1));
    }

    void resaveMovesMoneyAndStock_data()
    {
        QTest::addColumn<int>("firstMethod");
        QTest::addColumn<int>("secondMethod");
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("receivable");
        QTest::addColumn<double>("cash");
        // Every row ends at 3 × 25 = 75. A cash second save puts all 75 in account 1 and clears
        // what the first save left open. An on-account second save takes the first save's 50 back
        // out of account 1 and leaves 75 owed.
        QTest::newRow("cash, quantity changed") << 1 << 1 << 0.0 << 0.0 << 75.0;
        QTest::newRow("on account to cash clears the open amount") << 0 << 1 << 0.0 << 0.0 << 75.0;
        QTest::newRow("cash to on account") << 1 << 0 << 75.0 << 75.0 << 0.0;
    }
    void resaveMovesMoneyAndStock()
    {
        QFETCH(int, firstMethod);
        QFETCH(int, secondMethod);
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 25}});
        const int c = AddCustomer(b.db, "客");
        const int w2 = AddWarehouse(b.db, "二仓");
        auto h = header(c, firstMethod, firstMethod ? 1 : 0);
        QVERIFY(trade::SaveSalesDelivery(*b.session, h, {Line(1, "A", "个", 2, 25)}));
        // The re-save also switches warehouse 1 for w2. The first save's 2 must return to
        // warehouse 1, and the new 3 must leave w2.
        auto h2 = header(c, secondMethod, secondMethod ? 1 : 0, w2);
        h2.number = h.number;
        // The last argument is the number being replaced, which makes this a re-save of that
        // delivery rather than a second one.
        QVERIFY(trade::SaveSalesDelivery(*b.session, h2, {Line(1, "A", "个", 3, 25)}, h.number));
        const auto stored = trade::LoadSalesDelivery(b.db, h.number);
        QCOMPARE(stored->amount, 75.0);
        QTEST(stored->open, "open");
        QTEST(Receivable(b.db, c), "receivable");
        QTEST(Balance(b.db, 1), "cash");
        // Warehouse 1 is back at 0 and the total is -3, not -5, so the first save's lines were
        // undone before the new ones were booked.
        QCOMPARE(WarehouseStock(b.db, g, 1), 0.0);
        QCOMPARE(WarehouseStock(b.db, g, w2), -3.0);
        QCOMPARE(Stock(b.db, g), -3.0);
    }

    void collectedDeliveryIsRefused_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("change");
        // The change is written straight into the table after the save. Either a set 封帐 or a
        // lowered 未收款 must count as money already collected.
        QTest::newRow("closed by a collection") << 1 << "update 销售单 set 封帐=-1";
        QTest::newRow("open amount lowered") << 0 << "update 销售单 set 未收款=未收款-10";
    }
    void collectedDeliveryIsRefused()
    {
        QFETCH(int, method);
        QFETCH(QString, change);
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 25}});
        const int c = AddCustomer(b.db, "客");
        auto h = header(c, method, method ? 1 : 0);
        QVERIFY(trade::SaveSalesDelivery(*b.session, h, {Line(1, "A", "个", 2, 25)}));
        b.db.ExecuteSql(change);
        auto again = h;
        // A re-save with quantity 1 must be refused with DeliveryCollected.
        QVERIFY(!trade::SaveSalesDelivery(*b.session, again, {Line(1, "A", "个", 1, 25)}, h.number));
        QCOMPARE(b.messages.shown.back().text, trade::Texts::DeliveryCollected);
        QCOMPARE(Stock(b.db, g), -2.0);
        // Stock keeps the first save's -2. The 2 × 25 = 50 must still sit in receivable and
        // account 1 together, whichever method the row used.
        QCOMPARE(Receivable(b.db, c) + Balance(b.db, 1), 50.0);
    }

    void firstLineWithoutQuantityStoresNothing()
    {
        TestBooks b;
        AddGoods(b.db, "A", "个", {{"个", 1, 10, 25}});
        auto h = header(AddCustomer(b.db, "客"));
        // A zero quantity on the first line refuses the whole save with QuantityZero before any
        // 销售单 row is written.
        QVERIFY(!trade::SaveSalesDelivery(*b.session, h, {Line(1, "A", "个", 0, 25)}));
        QCOMPARE(b.messages.Last(), trade::Texts::QuantityZero);
        QCOMPARE(Rows(b.db, "销售单"), qint64(0));
    }

    void deletedAccountFailsTheSave()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 25}});
        const int sub = AddSubAccount(b.db, "柜台");
        auto h = header(AddCustomer(b.db, "客"), 1, sub);
        // The account named in the header is deleted before saving. The save must fail with
        // KeyGone for 帐户 and leave neither a delivery nor a stock movement.
        b.db.ExecuteSql("delete from 现金银行 where 帐户ID=?", {sub});
        QVERIFY(!trade::SaveSalesDelivery(*b.session, h, {Line(1, "A", "个", 2, 25)}));
        QCOMPARE(b.messages.Last(), documents::Texts::KeyGone(QStringLiteral("帐户")));
        QCOMPARE(Rows(b.db, "销售单"), qint64(0));
        QCOMPARE(Stock(b.db, g), 0.0);
    }

    void centsSurviveTheRoundTrip()
    {
        TestBooks b;
        AddGoods(b.db, "A", "个", {{"个", 1, 10, 25}});
        const int c = AddCustomer(b.db, "客");
        auto h = header(c);
        QVERIFY(trade::SaveSalesDelivery(*b.session, h, {Line(1, "A", "个", 1, 1234567.89), Line(2, "A", "个", 3, 0.1)}));
        // 1234567.89 + 3 × 0.1 = 1234568.19. Both the stored amount and the receivable must keep
        // the cents.
        QCOMPARE(trade::LoadSalesDelivery(b.db, h.number)->amount, 1234568.19);
        QCOMPARE(Receivable(b.db, c), 1234568.19);
    }
};

QTEST_MAIN(DeliveryTest)
#include "tst_delivery.moc"
