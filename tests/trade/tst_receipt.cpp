// Saving purchase receipts: money, payables, re-saves and refusals.

#include "TradeFixture.h"
#include "data/CostMethod.h"
#include "documents/SaveContext.h"
#include "documents/DocumentTexts.h"
#include "data/Numbering.h"
#include "documents/DocumentPositions.h"
#include "trade/PurchaseReceipt.h"
#include "trade/SalesDelivery.h"
#include "trade/TradeTexts.h"

#include <QTest>

using namespace fixture;

// Tests of SavePurchaseReceipt. Each test builds fresh TestBooks and checks stock, weighted price,
// payables, cash balances, numbering and the messages shown.
class ReceiptTest : public QObject {
    Q_OBJECT

    static trade::DocumentHeader header(int supplier, int method = 0, int account = 0, int warehouse = 1)
    {
        // Defaults: on account (method 0), no account, warehouse 1, and date 2024-05-01, which
        // matches the JH20240501 numbers used below.
        trade::DocumentHeader h;
        h.date = QDate(2024, 5, 1);
        h.partnerId = supplier;
        h.warehouseId = warehouse;
        h.salespersonId = 1;
        h.method = method;
        h.accountId = account;
        return h;
    }

private slots:
    // One receipt of 100 × 10 = 1000. On account, 1000 stays open and payable, and no balance
    // moves. Paid at once, nothing is open or payable and 1000 leaves the account. For a
    // sub-account, account 1 also drops by 1000.
    void onAccountAndPaidAtOnce_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("subAccount");
        QTest::addColumn<double>("open");
        QTest::addColumn<double>("payable");
        QTest::addColumn<double>("account");
        QTest::addColumn<double>("parent");
        QTest::newRow("on account") << 0 << false << 1000.0 << 1000.0 << 0.0 << 0.0;
        QTest::newRow("cash from 现金") << 1 << false << 0.0 << 0.0 << -1000.0 << -1000.0;
        QTest::newRow("cash from a sub-account") << 1 << true << 0.0 << 0.0 << -1000.0 << -1000.0;
    }
    void onAccountAndPaidAtOnce()
    {
        QFETCH(int, method);
        QFETCH(bool, subAccount);
        TestBooks b;
        AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}});
        const int s = AddSupplier(b.db, "甲");
        // The sub-account when asked for, else account 1 for cash and 0 on account.
        const int account = subAccount ? AddSubAccount(b.db, "柜台") : (method ? 1 : 0);
        auto h = header(s, method, account);
        h.number = "JH20240501001";
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 100, 10)}));
        QVERIFY(b.session->OperationOk);
        // The preset number is free, so the save keeps it.
        QCOMPARE(h.number, QStringLiteral("JH20240501001"));
        const auto stored = trade::LoadPurchaseReceipt(b.db, h.number);
        QVERIFY(stored);
        QCOMPARE(stored->amount, 1000.0);
        QTEST(stored->open, "open");
        QCOMPARE(stored->accountId, account);
        QTEST(Payable(b.db, s), "payable");
        // An on-account receipt has no account to check.
        if (account)
            QTEST(Balance(b.db, account), "account");
        QTEST(Balance(b.db, 1), "parent");
        QCOMPARE(Balance(b.db, 2), 0.0);
    }

    void resaveAfterSupplierAndWarehouseChange()
    {
        TestBooks b;
        // The line-mean cost method is written before any goods or receipts exist.
        QVERIFY(data::WriteCostMethod(b.db, data::CostMethod::LineMean));
        // Under the later check the goods start at 加权价 8 with weight 2.
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}}, 0, 8.0, 2);
        const int a = AddSupplier(b.db, "甲");
        const int c = AddSupplier(b.db, "乙");
        const int w2 = AddWarehouse(b.db, "二仓");
        auto h = header(a);
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 10, 10)}));
        const QString number = h.number;
        auto h2 = header(c, 0, 0, w2);
        h2.number = number;
        // Same number, new supplier, new warehouse, one line of 4 at 12. The first posting is
        // reversed and the new one applied, giving payable 48 for c, 0 for a, and all 4 units in
        // w2.
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h2, {Line(1, "A", "个", 4, 12)}, number));
        QCOMPARE(h2.number, number);
        QCOMPARE(Payable(b.db, a), 0.0);
        QCOMPARE(Payable(b.db, c), 48.0);
        QCOMPARE(WarehouseStock(b.db, g, 1), 0.0);
        QCOMPARE(WarehouseStock(b.db, g, w2), 4.0);
        QCOMPARE(Stock(b.db, g), 4.0);
        // The weight is 2 plus one line, and the mean is (8 × 2 + 12) / 3 = 28 / 3. The first line
        // of 10 at 10 leaves no trace.
        QCOMPARE(Count(b.db, g), qint64(3));
        QVERIFY(qAbs(Weighted(b.db, g) - (8.0 * 2 + 12.0) / 3) < 1e-9);
        QCOMPARE(Rows(b.db, "采购单"), qint64(1));
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(1));
    }

    // Under the moving average a re-save puts back exactly what it took
    // out, and a deleted receipt leaves 加权价 and the stock value as they
    // were before it, to the last bit.
    void movingResaveAndDeleteAreExact()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 0, 0}});
        const int s = AddSupplier(b.db, "甲");
        // Stock value, stock times 加权价.
        const auto value = [&] { return Stock(b.db, g) * Weighted(b.db, g); };
        auto first = header(s);
        QVERIFY(trade::SavePurchaseReceipt(*b.session, first, {Line(1, "A", "个", 1, 10)}));
        const double price1 = Weighted(b.db, g);
        const double value1 = value();
        auto second = header(s);
        // 139 units at 0.5 add 69.5 to the 10 already held. That gives 140 units worth 79.5, hence
        // price 79.5 / 140.
        const trade::GoodsLines lines{Line(1, "A", "个", 100, 0.5), Line(2, "A", "个", 39, 0.5)};
        QVERIFY(trade::SavePurchaseReceipt(*b.session, second, lines));
        const double price2 = Weighted(b.db, g);
        const double value2 = value();
        // QCOMPARE on doubles is fuzzy. The later == checks demand the exact same bits.
        QCOMPARE(price2, 79.5 / 140);
        QCOMPARE(value2, 79.5);

        // Only the remark changes, so reversing and reposting the lines must restore price2
        // exactly.
        second.remark = QStringLiteral("改备注");
        QVERIFY(trade::SavePurchaseReceipt(*b.session, second, lines, second.number));
        QVERIFY(Weighted(b.db, g) == price2);
        QVERIFY(value() == value2);
        // One line from the first receipt and two from the second.
        QCOMPARE(Count(b.db, g), qint64(3));
        // The older receipt too, with a sale in between: unchanged lines keep their cost.
        auto sale = header(AddCustomer(b.db, "丙"));
        // Sells 139 of the 140 units, so the older receipt is re-saved with almost no stock left.
        QVERIFY(trade::SaveSalesDelivery(*b.session, sale, {Line(1, "A", "个", 139, 1)}));
        first.remark = QStringLiteral("改备注");
        QVERIFY(trade::SavePurchaseReceipt(*b.session, first, {Line(1, "A", "个", 1, 10)}, first.number));
        QVERIFY(Weighted(b.db, g) == price2);
        QCOMPARE(Count(b.db, g), qint64(3));
        {
            // Each delete runs as Begin, then DeleteGoodsDocument, then Commit on its own
            // SaveContext. The sale goes first, then the second receipt.
            documents::SaveContext save(*b.session);
            QVERIFY(save.Begin({}) && trade::DeleteGoodsDocument(save, trade::DeliveryKind(), sale.number) &&
                    save.Commit({}));
        }

        {
            documents::SaveContext save(*b.session);
            QVERIFY(save.Begin({}) && trade::DeleteGoodsDocument(save, trade::ReceiptKind(), second.number) &&
                    save.Commit({}));
        }
        // With both gone, only the first receipt remains. Price, value, line count and 加权价记录 rows
        // must be exactly as after that first save.
        QVERIFY(Weighted(b.db, g) == price1);
        QVERIFY(value() == value1);
        QCOMPARE(Count(b.db, g), qint64(1));
        QCOMPARE(Rows(b.db, "加权价记录"), qint64(1));
    }

    void settledReceiptIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        // Three ways of marking a receipt settled: partly paid and closed, closed only, and paid
        // at once from account 1.
        QTest::newRow("partly paid") << "update 采购单 set 未付款=未付款-1, 封帐=-1";
        QTest::newRow("closed") << "update 采购单 set 封帐=-1";
        QTest::newRow("paid at once") << "update 采购单 set 付款方式=1, 帐户ID=1, 未付款=0";
    }
    void settledReceiptIsRefused()
    {
        QFETCH(QString, change);
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}});
        const int s = AddSupplier(b.db, "甲");
        auto h = header(s);
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 10, 10)}));
        QVERIFY(b.db.ExecuteSql(change));
        auto again = h;
        // The re-save is refused with ReceiptPaid under NoticeTitle and clears OperationOk. Stock,
        // payable and weight stay as the first save left them.
        QVERIFY(!trade::SavePurchaseReceipt(*b.session, again, {Line(1, "A", "个", 1, 10)}, h.number));
        QVERIFY(!b.session->OperationOk);
        QCOMPARE(b.messages.shown.back().text, trade::Texts::ReceiptPaid);
        QCOMPARE(b.messages.shown.back().title, trade::Texts::NoticeTitle);
        QCOMPARE(Stock(b.db, g), 10.0);
        QCOMPARE(Payable(b.db, s), 100.0);
        QCOMPARE(Count(b.db, g), qint64(1));
    }

    void deletedSupplierFailsTheResave()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}});
        const int s = AddSupplier(b.db, "甲");
        auto h = header(s);
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 10, 10)}));
        // With the supplier row gone, the re-save fails with KeyGone. The stored lines and stock
        // are left in place.
        b.db.ExecuteSql("delete from 供应商资料 where 供应商ID=?", {s});
        auto again = h;
        QVERIFY(!trade::SavePurchaseReceipt(*b.session, again, {Line(1, "A", "个", 10, 10)}, h.number));
        QCOMPARE(b.messages.Last(), documents::Texts::KeyGone(QStringLiteral("供应商")));
        QCOMPARE(Stock(b.db, g), 10.0);
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(1));
    }

    void checksBeforeTheTransaction_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("message");
        // A zero price gives a zero total. Cash with account 0 has nowhere to pay from. Both are
        // refused before anything is stored.
        QTest::newRow("zero total") << 0 << 0.0 << trade::Texts::TotalZero;
        QTest::newRow("cash without account") << 1 << 5.0 << trade::Texts::ChooseAccount;
    }
    void checksBeforeTheTransaction()
    {
        QFETCH(int, method);
        QFETCH(double, price);
        TestBooks b;
        AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}});
        auto h = header(AddSupplier(b.db, "甲"), method, 0);
        QVERIFY(!trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 1, price)}));
        QTEST(b.messages.Last(), "message");
        QCOMPARE(Rows(b.db, "采购单"), qint64(0));
    }

    void takenNumberStepsOn()
    {
        TestBooks b;
        AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}});
        const int s = AddSupplier(b.db, "甲");
        // A receipt moved to another date keeps its number; the day's count points at it.
        b.db.ExecuteSql("insert into 采购单 (单号, 日期) values ('JH20240501001', '2024-04-30')");
        auto h = header(s);
        h.number = "JH20240501001";
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 1, 10)}));
        QCOMPARE(h.number, QStringLiteral("JH20240501002"));
    }

    // With "999" taken the day has no number left: the save is refused.
    void fullDayIsRefused()
    {
        TestBooks b;
        AddGoods(b.db, "A", "个", {{"个", 1, 10, 15}});
        const int s = AddSupplier(b.db, "甲");
        // With 999 taken there is no next number for the day. The save fails with
        // kNumbersExhausted and only the inserted row remains.
        b.db.ExecuteSql("insert into 采购单 (单号, 日期) values ('JH20240501999', '2024-05-01')");
        auto h = header(s);
        h.number = "JH20240501999";
        QVERIFY(!trade::SavePurchaseReceipt(*b.session, h, {Line(1, "A", "个", 1, 10)}));
        QCOMPARE(b.messages.Last(), data::kNumbersExhausted);
        QCOMPARE(b.db.ScalarInt("select count(*) from 采购单"), 1);
    }

    void browsePositions()
    {
        TestBooks b;
        // Rows are inserted out of order. Browsing must list them by date and number from position
        // 0.
        for (const char* row : {"('JH20240502001', '2024-05-02')", "('JH20240501002', '2024-05-01')",
                                "('JH20240501001', '2024-05-01')", "('JH20240430001', '2024-04-30')"})
            b.db.ExecuteSql(QStringLiteral("insert into 采购单 (单号, 日期) values %1").arg(QLatin1String(row)));
        QCOMPARE(documents::DocumentCount(b.db, "采购单"), 4);
        const QStringList order{"JH20240430001", "JH20240501001", "JH20240501002", "JH20240502001"};
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(documents::DocumentNumberAt(b.db, "采购单", i), order[i]);
            QCOMPARE(documents::DocumentPosition(b.db, "采购单", order[i]), i);
        }
        // A position past the end gives an empty number, and an unknown number gives -1.
        QCOMPARE(documents::DocumentNumberAt(b.db, "采购单", 4), QString());
        QCOMPARE(documents::DocumentPosition(b.db, "采购单", "JH1"), -1);
    }
};

QTEST_MAIN(ReceiptTest)
#include "tst_receipt.moc"
