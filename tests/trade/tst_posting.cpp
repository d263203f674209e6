// Stock and cost posting of goods lines, and the money routines.

#include "TradeFixture.h"
#include "data/CostMethod.h"
#include "documents/SaveContext.h"
#include "documents/posting/Cash.h"
#include "trade/MoneyPosting.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"

#include <QTest>

using namespace fixture;
using trade::GoodsLines;

// Qt test cases that post goods lines into a fresh set of test books and check stock, warehouse
// stock, weighted cost and count, then take the postings back and check what is restored; they
// also cover cash account postings, default account names and payment allocations. Each test
// builds its own TestBooks and adds goods through the fixture. Every write goes through a
// SaveContext, which must Begin before posting and Commit after. Data-driven tests pair a `_data`
// slot, which adds columns and rows, with the slot of the same name, which fetches them. The two
// metatype declarations let QTest columns hold GoodsLines and CostMethod values.
Q_DECLARE_METATYPE(trade::GoodsLines)
Q_DECLARE_METATYPE(data::CostMethod)

class PostingTest : public QObject {
    Q_OBJECT

    // Posts lines in their own transaction, committed when posting succeeded.
    static bool post(TestBooks& b, const GoodsLines& lines, int warehouse, bool inbound, const QString& number)
    {
        // With the first flag true an unknown goods code is refused; unknownCodeIsKeptWithoutStock
        // passes false instead and the line is kept.
        const auto resolved = trade::ResolveGoodsLines(b.db, b.messages, lines, {true, true});
        // An empty result means a line was refused and a message was left in b.messages; nothing
        // has been written at this point.
        if (!resolved)
            return false;
        documents::SaveContext save(*b.session);
        // The && chain means Commit runs only when Begin and the posting both succeed, so a
        // refused posting returns false without committing.
        return save.Begin({}) && trade::PostGoodsLines(save, *resolved, warehouse, inbound, number) && save.Commit({});
    }
    // Takes back what was posted under the number for that warehouse and direction, in its own
    // committed transaction.
    static bool reverse(TestBooks& b, const QString& number, int warehouse, bool inbound)
    {
        documents::SaveContext save(*b.session);
        return save.Begin({}) && trade::ReverseGoodsLines(save, number, warehouse, inbound) && save.Commit({});
    }
    // An outgoing posting passes the amount negated, so one routine serves both directions.
    static bool postCash(TestBooks& b, int account, double amount, bool add)
    {
        documents::SaveContext save(*b.session);
        return save.Begin({}) && posting::PostCash(save, account, add ? amount : -amount) && save.Commit({});
    }

private slots:
    // Each receipt is posted as its own inbound document JH1, JH2, …; price, count and stock are
    // the expected weighted price, line count and resulting stock.
    void weightedPrice_data()
    {
        QTest::addColumn<data::CostMethod>("method");
        QTest::addColumn<double>("startPrice");
        QTest::addColumn<int>("startCount");
        QTest::addColumn<QList<GoodsLines>>("receipts");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("stock");

        const auto mean = data::CostMethod::LineMean;
        const auto moving = data::CostMethod::MovingAverage;
        // 140 lighters: 1 at 10.00, then 139 at 0.50 in two lines.
        const QList<GoodsLines> lighters{{Line(1, "A", "个", 1, 10)},
                                         {Line(1, "A", "个", 100, 0.5), Line(2, "A", "个", 39, 0.5)}};
        // A box is 12 units, so 2 boxes at 60 give 24 units at 5.00 each; the plain mean weighs
        // each line once: (4.00 × 3 + 5.00) / 4 = 4.25, with a count of 4.
        QTest::newRow("2 boxes of 12 at 60 onto 4.00 x3") << mean << 4.0 << 3
            << QList<GoodsLines>{{Line(1, "A", "箱", 2, 60)}} << 4.25 << 4 << 24.0;
        // The plain mean ignores quantity: (10 + 20) / 2 = 15, although 99 of the 100 units cost
        // 20.
        QTest::newRow("1 at 10 and 99 at 20: plain mean") << mean << 0.0 << 0
            << QList<GoodsLines>{{Line(1, "A", "个", 1, 10)}, {Line(1, "A", "个", 99, 20)}} << 15.0 << 2 << 100.0;
        // 10 at 3.00 and one box of 48 (4.00 a unit) are two lines: (3 + 4) / 2 = 3.5, count 2,
        // stock 10 + 12 = 22.
        QTest::newRow("two lines of one receipt count twice") << mean << 0.0 << 0
            << QList<GoodsLines>{{Line(1, "A", "个", 10, 3), Line(2, "A", "箱", 1, 48)}} << 3.5 << 2 << 22.0;
        // Amount -14 over quantity -2 still gives a unit cost of 7: (5 × 1 + 7) / 2 = 6, while
        // stock falls to -2.
        QTest::newRow("negative quantity keeps the unit cost") << mean << 5.0 << 1
            << QList<GoodsLines>{{Line(1, "A", "个", -2, 7, -14)}} << 6.0 << 2 << -2.0;
        QTest::newRow("lighters by line: (10 + 0.5 + 0.5) / 3") << mean << 0.0 << 0 << lighters << 11.0 / 3 << 3
                                                                << 140.0;
        // By quantity: 10 + 100 × 0.5 + 39 × 0.5 = 79.50 spread over 140 units.
        QTest::newRow("lighters by quantity: 79.50 / 140") << moving << 0.0 << 0 << lighters << 79.5 / 140 << 3
                                                           << 140.0;
        // Weighted by quantity: (1 × 10 + 99 × 20) / 100 = 1990 / 100 = 19.9.
        QTest::newRow("moving: 1 at 10 and 99 at 20") << moving << 0.0 << 0
            << QList<GoodsLines>{{Line(1, "A", "个", 1, 10)}, {Line(1, "A", "个", 99, 20)}} << 19.9 << 2 << 100.0;
        // 12 units at 4 (48) plus one box of 12 units at 72: (48 + 72) / 24 = 5.0.
        QTest::newRow("moving: boxes count by base quantity") << moving << 0.0 << 0
            << QList<GoodsLines>{{Line(1, "A", "个", 12, 4), Line(2, "A", "箱", 1, 72)}} << 5.0 << 2 << 24.0;
        // Nothing held: an old price of goods not in stock averages nothing in.
        QTest::newRow("moving: no stock takes the line's own cost") << moving << 4.0 << 3
            << QList<GoodsLines>{{Line(1, "A", "箱", 2, 60)}} << 5.0 << 4 << 24.0;
        // Stock goes from nothing to -2, so the old 5.00 is not averaged in and the line's own
        // 7.00 is kept.
        QTest::newRow("moving: a line leaving no stock takes its own cost") << moving << 5.0 << 1
            << QList<GoodsLines>{{Line(1, "A", "个", -2, 7, -14)}} << 7.0 << 2 << -2.0;
    }
    // The cost method is written before the goods are added; the goods have base unit 个 at ratio 1
    // and 箱 at ratio 12.
    void weightedPrice()
    {
        QFETCH(data::CostMethod, method);
        QFETCH(double, startPrice);
        QFETCH(int, startCount);
        QFETCH(QList<GoodsLines>, receipts);
        TestBooks b;
        QVERIFY(data::WriteCostMethod(b.db, method));
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 0, 0}, {"箱", 12, 0, 0}}, 0, startPrice, startCount);
        int n = 0;
        for (const GoodsLines& r : receipts)
            QVERIFY(post(b, r, 1, true, QStringLiteral("JH%1").arg(++n)));
        // QTEST compares the result directly with the row's "price" column.
        QTEST(Weighted(b.db, g), "price");
        QFETCH(int, count);
        QCOMPARE(Count(b.db, g), qint64(count));
        QTEST(Stock(b.db, g), "stock");
        // Every receipt goes to warehouse 1, so its stock must equal the total stock.
        QTEST(WarehouseStock(b.db, g, 1), "stock");
    }

    // Goods sold ahead of their purchase: the receipt that covers them takes
    // its own cost; later receipts average with what is held.
    void movingAfterNegativeStock()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 0, 0}}, 0, 9.0, 1);
        // The sale of 5 happens before any purchase, leaving stock at -5.
        QVERIFY(post(b, {Line(1, "A", "个", 5, 12)}, 1, false, "XS1"));
        QVERIFY(post(b, {Line(1, "A", "个", 10, 2)}, 1, true, "JH1"));
        // The receipt of 10 lifts stock from -5 to 5; it takes its own 2.00 and the start price of
        // 9.00 is not averaged in.
        QCOMPARE(Weighted(b.db, g), 2.0);
        QVERIFY(post(b, {Line(1, "A", "个", 5, 4)}, 1, true, "JH2"));
        QCOMPARE(Weighted(b.db, g), 3.0); // (5 × 2 + 20) / 10
        // -5 + 10 + 5 = 10 units are held.
        QCOMPARE(Stock(b.db, g), 10.0);
    }

    // Taking a receipt back under the moving average: an older one leaves
    // what the purchases after it give on their own; the newest restores
    // the price before it bit for bit, sales in between or not.
    void movingTakeBack()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 0, 0}});
        QVERIFY(post(b, {Line(1, "A", "个", 3, 1.1)}, 1, true, "JH1"));
        QVERIFY(post(b, {Line(1, "A", "个", 4, 0.7)}, 1, true, "JH2"));
        // Taking back the older receipt leaves JH2's 0.7 on its own and drops the count to 1.
        QVERIFY(reverse(b, "JH1", 1, true));
        QCOMPARE(Weighted(b.db, g), 0.7); // (6.10 - 3.30) / 4
        QCOMPARE(Count(b.db, g), qint64(1));

        // The price is held exactly so the later comparison can use == rather than QCOMPARE's
        // fuzzy match.
        const double before = Weighted(b.db, g);
        // Two lines, 7 at 0.33 and 1 at 0.9, are enough to move the moving average away from 0.7.
        QVERIFY(post(b, {Line(1, "A", "个", 7, 0.33), Line(2, "A", "个", 1, 0.9)}, 1, true, "JH3"));
        QVERIFY(Weighted(b.db, g) != before);
        // A sale between the receipt and its reversal must not stop the price from being restored.
        QVERIFY(post(b, {Line(1, "A", "个", 2, 5)}, 1, false, "XS1"));
        QVERIFY(reverse(b, "JH3", 1, true));
        // Plain == demands an exact restore, not just a close one.
        QVERIFY(Weighted(b.db, g) == before);
        QCOMPARE(Count(b.db, g), qint64(1));
        // 4 + 8 - 2 - 8 = 2 units remain.
        QCOMPARE(Stock(b.db, g), 2.0);
        // After two of the three receipts are taken back, one record is left, matching the count
        // of 1.
        QCOMPARE(Rows(b.db, "加权价记录"), qint64(1));
    }

    // Lines keep the method they were posted by: a line of the plain mean
    // is taken back by the plain mean after the books changed method.
    void takeBackFollowsThePostingMethod()
    {
        TestBooks b;
        QVERIFY(data::WriteCostMethod(b.db, data::CostMethod::LineMean));
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 0, 0}}, 0, 4.0, 3);
        QVERIFY(post(b, {Line(1, "A", "个", 10, 6)}, 1, true, "JH1"));
        // Plain mean: (4.00 × 3 + 6.00) / 4 = 4.5.
        QCOMPARE(Weighted(b.db, g), 4.5);
        QVERIFY(data::WriteCostMethod(b.db, data::CostMethod::MovingAverage));
        QVERIFY(post(b, {Line(1, "A", "个", 10, 5.5)}, 1, true, "JH2"));
        QCOMPARE(Weighted(b.db, g), 5.0); // (10 × 4.50 + 55) / 20
        QVERIFY(reverse(b, "JH2", 1, true));
        // The moving-average line is taken back by the moving average, returning to 4.5.
        QCOMPARE(Weighted(b.db, g), 4.5);
        QVERIFY(reverse(b, "JH1", 1, true));
        // JH1 was posted under the plain mean, so it is taken back that way, restoring 4.00 and
        // the count of 3.
        QCOMPARE(Weighted(b.db, g), 4.0);
        QCOMPARE(Count(b.db, g), qint64(3));
    }

    // A delivery to a warehouse with no stock row creates one at -3 and leaves cost, count and
    // purchase price as they were.
    void deliveryLowersStockOnlyAndCreatesWarehouseRow()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 2, 3}}, 0, 2.5, 4);
        const int w2 = AddWarehouse(b.db, "二仓");
        QVERIFY(post(b, {Line(1, "A", "个", 3, 9)}, w2, false, "XS1"));
        QCOMPARE(Stock(b.db, g), -3.0);
        QCOMPARE(WarehouseStock(b.db, g, w2), -3.0);
        QCOMPARE(Weighted(b.db, g), 2.5);
        QCOMPARE(Count(b.db, g), qint64(4));
        // The purchase price from the unit row (2) is not rewritten by a delivery.
        QCOMPARE(b.db.ScalarDouble("select 购货价 from 价格信息表 where 货品ID=?", {g}), 2.0);
    }

    // Service lines are checked in both directions.
    void serviceLinesAreStoredOnly_data()
    {
        QTest::addColumn<bool>("inbound");
        QTest::newRow("receipt") << true;
        QTest::newRow("delivery") << false;
    }
    // Service goods keep their document line but touch neither stock, warehouse rows, count nor
    // purchase price; reversal removes only the stored line.
    void serviceLinesAreStoredOnly()
    {
        QFETCH(bool, inbound);
        TestBooks b;
        const qint64 s = AddGoods(b.db, "S", "次", {{"次", 1, 5, 8}}, trade::ServiceGoods);
        QVERIFY(post(b, {Line(1, "S", "次", 2, 30)}, 1, inbound, "D1"));
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(1));
        QCOMPARE(Stock(b.db, s), 0.0);
        QCOMPARE(Rows(b.db, "分仓库存"), qint64(0));
        QCOMPARE(Count(b.db, s), qint64(0));
        QCOMPARE(b.db.ScalarDouble("select 购货价 from 价格信息表 where 货品ID=?", {s}), 5.0);
        QVERIFY(reverse(b, "D1", 1, inbound));
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(0));
        QCOMPARE(Stock(b.db, s), 0.0);
        QCOMPARE(Rows(b.db, "分仓库存"), qint64(0));
    }

    void refusedLines_data()
    {
        QTest::addColumn<GoodsLines>("lines");
        QTest::addColumn<QString>("message");
        // An empty list is refused with the same message as a first row without quantity.
        QTest::newRow("no lines") << GoodsLines{} << trade::Texts::QuantityZero;
        QTest::newRow("row 1 without quantity") << GoodsLines{Line(1, "A", "个", 0, 5)} << trade::Texts::QuantityZero;
        // Row numbers jump from 2 to 4, so row 4 sits below an empty row 3.
        QTest::newRow("row 4 under empty row 3")
            << GoodsLines{Line(1, "A", "个", 1, 5), Line(2, "A", "个", 1, 5), Line(4, "A", "个", 1, 5)}
            << trade::Texts::RowBelowEmpty(4);
        QTest::newRow("row 2 with a code and no quantity")
            << GoodsLines{Line(1, "A", "个", 1, 5), Line(2, "A", "个", 0, 0)} << trade::Texts::RowQuantityZero(2);
        QTest::newRow("unknown code") << GoodsLines{Line(1, "A", "个", 1, 5), Line(2, "ZZ", "个", 1, 5)}
                                      << trade::Texts::RowUnknownCode(2);
        // The goods have no price row for 打.
        QTest::newRow("unit without price row") << GoodsLines{Line(1, "A", "打", 1, 5)} << trade::Texts::RowNoUnit(1);
        // 件 has a price row, but its ratio is 0, and it is refused like a missing unit.
        QTest::newRow("ratio 0") << GoodsLines{Line(1, "A", "件", 1, 5)} << trade::Texts::RowNoUnit(1);
        QTest::newRow("not a number") << GoodsLines{Line(1, "A", "个", 1, qQNaN(), 1)} << trade::Texts::RowNotFinite(1);
        // 1e200 × 1e200 overflows, so the line is refused as not finite.
        QTest::newRow("amount beyond cents") << GoodsLines{Line(1, "A", "个", 1e200, 1e200, 0)}
                                             << trade::Texts::RowNotFinite(1);
    }
    void refusedLines()
    {
        QFETCH(GoodsLines, lines);
        TestBooks b;
        // 件 is given ratio 0 for the "ratio 0" row.
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}, {"件", 0, 5, 8}});
        QVERIFY(!post(b, lines, 1, true, "JH1"));
        // A refusal also clears the session's OperationOk flag.
        QVERIFY(!b.session->OperationOk);
        QTEST(b.messages.Last(), "message");
        // A refused posting must leave no line, no stock and no count behind.
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(0));
        QCOMPARE(Stock(b.db, g), 0.0);
        QCOMPARE(Count(b.db, g), qint64(0));
    }

    void unknownCodeIsKeptWithoutStock()
    {
        // A quotation plan stores what it is given and never touches stock.
        TestBooks b;
        // The first flag false lets the unknown code through instead of refusing it.
        const auto resolved = trade::ResolveGoodsLines(b.db, b.messages, {Line(1, "ZZ", "个", 1, 5)}, {false, true});
        QVERIFY(resolved);
        documents::SaveContext save(*b.session);
        QVERIFY(save.Begin({}));
        // Warehouse 0 is passed for the plan.
        QVERIFY(trade::PostGoodsLines(save, *resolved, 0, true, "方案一"));
        QVERIFY(save.Commit({}));
        // The unknown code is stored with goods ID 0.
        QCOMPARE(b.db.ScalarInt("select 货品ID from 业务单货品表 where 单号='方案一'"), qint64(0));
        QCOMPARE(Rows(b.db, "分仓库存"), qint64(0));
    }

    void autoPurchasePriceRewritesThatUnitOnly_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<double>("boxPrice");
        // With the setting on, the box price takes the receipt's 66.5; off, it stays at 60.
        QTest::newRow("on") << true << 66.5;
        QTest::newRow("off") << false << 60.0;
    }
    void autoPurchasePriceRewritesThatUnitOnly()
    {
        QFETCH(bool, setting);
        TestBooks b;
        b.session->Goods.autoPurchasePrice = setting;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}, {"箱", 12, 60, 90}});
        const qint64 other = AddGoods(b.db, "B", "个", {{"箱", 12, 60, 90}});
        QVERIFY(post(b, {Line(1, "A", "箱", 1, 66.5)}, 1, true, "JH1"));
        QTEST(b.db.ScalarDouble("select 购货价 from 价格信息表 where 货品ID=? and 单位名称='箱'", {g}), "boxPrice");
        // Only the unit that was received is rewritten; the 个 price stays at 5.
        QCOMPARE(b.db.ScalarDouble("select 购货价 from 价格信息表 where 货品ID=? and 单位名称='个'", {g}), 5.0);
        // Goods B also has a 箱 price of 60, which must not change.
        QCOMPARE(b.db.ScalarDouble("select 购货价 from 价格信息表 where 货品ID=?", {other}), 60.0);
    }

    // The receipt mixes a 箱 line and a 个 line on goods that start at 4.00 over 3.
    void reversalRestoresStockAndCost()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}, {"箱", 12, 60, 90}}, 0, 4.0, 3);
        const GoodsLines lines{Line(1, "A", "箱", 2, 60), Line(2, "A", "个", 5, 4.7)};
        QVERIFY(post(b, lines, 1, true, "JH1"));
        QVERIFY(reverse(b, "JH1", 1, true));
        // A tolerance is used because undoing two mixed-unit lines need not give 4.0 exactly.
        QVERIFY(qAbs(Weighted(b.db, g) - 4.0) < 1e-9);
        QCOMPARE(Count(b.db, g), qint64(3));
        QCOMPARE(Stock(b.db, g), 0.0);
        QCOMPARE(WarehouseStock(b.db, g, 1), 0.0);
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(0));
    }

    void reversalOfTheOnlyLineEmptiesTheCount()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}});
        QVERIFY(post(b, {Line(1, "A", "个", 2, 7)}, 1, true, "JH1"));
        QVERIFY(reverse(b, "JH1", 1, true));
        // Taking back the only line returns the count to 0.
        QCOMPARE(Count(b.db, g), qint64(0));
        QVERIFY(post(b, {Line(1, "A", "个", 1, 9)}, 1, true, "JH2"));
        // With the count at 0, the next receipt takes its own cost of 9 and nothing older is
        // averaged in.
        QCOMPARE(Weighted(b.db, g), 9.0);
    }

    void reversalRecreatesMissingWarehouseRow()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}});
        QVERIFY(post(b, {Line(1, "A", "个", 4, 5)}, 1, true, "JH1"));
        // The warehouse rows are removed and total stock zeroed behind the posting's back.
        QVERIFY(b.db.ExecuteSql("delete from 分仓库存"));
        b.db.ExecuteSql("update 货品资料 set 总库存量=0");
        QVERIFY(reverse(b, "JH1", 1, true));
        // Reversing the +4 receipt recreates the warehouse row at -4.
        QCOMPARE(WarehouseStock(b.db, g, 1), -4.0);
        QCOMPARE(Stock(b.db, g), -4.0);
    }

    void reversalOfDeletedGoodsFails()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}});
        QVERIFY(post(b, {Line(1, "A", "个", 4, 5)}, 1, false, "XS1"));
        b.db.ExecuteSql("delete from 货品资料 where 货品ID=?", {g});
        // With the goods row gone, writing total stock fails and the reversal is refused.
        QVERIFY(!reverse(b, "XS1", 1, false));
        QCOMPARE(b.messages.Last(), trade::Texts::WriteTotalStock);
        // Nothing is committed, so the stored line and the warehouse stock of -4 remain.
        QCOMPARE(Rows(b.db, "业务单货品表"), qint64(1));
        QCOMPARE(WarehouseStock(b.db, g, 1), -4.0);
    }

    void loadGivesStoredLinesInOrder()
    {
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A", "个", {{"个", 1, 5, 8}, {"箱", 12, 60, 90}});
        AddGoods(b.db, "B", "个", {{"个", 1, 5, 8}});
        // Row 1 gives no amount, and 1234567.89 comes back as its amount; row 2 has a fractional
        // quantity in boxes.
        GoodsLines lines{Line(1, "B", "个", 1, 1234567.89), Line(2, "A", "箱", 1.5, 0.1, 0.15)};
        lines[1].remark = QStringLiteral("备注");
        QVERIFY(post(b, lines, 1, true, "JH1"));
        // Goods B is deleted after posting, so its line loads with an empty code.
        b.db.ExecuteSql("delete from 货品资料 where 货品编码='B'");
        const GoodsLines loaded = trade::LoadGoodsLines(b.db, "JH1");
        QCOMPARE(int(loaded.size()), 2);
        QCOMPARE(loaded[0].code, QString());   // goods deleted since
        QCOMPARE(loaded[0].amount, 1234567.89);
        QCOMPARE(loaded[0].price, 1234567.89);
        // Row 2 keeps its row number, goods, unit, figures and remark.
        QCOMPARE(loaded[1].row, 2);
        QCOMPARE(loaded[1].goodsId, g);
        QCOMPARE(loaded[1].unit, QStringLiteral("箱"));
        QCOMPARE(loaded[1].quantity, 1.5);
        QCOMPARE(loaded[1].price, 0.1);
        QCOMPARE(loaded[1].amount, 0.15);
        QCOMPARE(loaded[1].remark, QStringLiteral("备注"));
    }

    // own is the posted account's expected balance; parent is account 1's.
    void cashAccountPostings_data()
    {
        QTest::addColumn<bool>("sub");
        QTest::addColumn<bool>("add");
        QTest::addColumn<double>("own");
        QTest::addColumn<double>("parent");
        // A sub-account posting moves account 1 by the same amount.
        QTest::newRow("sub-account in") << true << true << 500.0 << 500.0;
        QTest::newRow("sub-account out") << true << false << -500.0 << -500.0;
        QTest::newRow("top-level in") << false << true << 500.0 << 500.0;
    }
    void cashAccountPostings()
    {
        QFETCH(bool, sub);
        QFETCH(bool, add);
        TestBooks b;
        const int sibling = AddSubAccount(b.db, "备用金");
        // Account 1 itself serves as the top-level account.
        const int account = sub ? AddSubAccount(b.db, "柜台") : 1;
        QVERIFY(postCash(b, account, 500, add));
        QTEST(Balance(b.db, account), "own");
        QTEST(Balance(b.db, 1), "parent");
        // Neither a sibling sub-account nor account 2 is touched.
        QCOMPARE(Balance(b.db, sibling), 0.0);
        QCOMPARE(Balance(b.db, 2), 0.0);
        QVERIFY(!postCash(b, 99, 500, add)); // no such account
    }

    void defaultAccountName()
    {
        TestBooks b;
        // 现金 maps to itself, 银行转帐 to 银行存款, and 挂帐 to an empty QString.
        QCOMPARE(trade::DefaultAccountName(b.db, "现金"), QStringLiteral("现金"));
        QCOMPARE(trade::DefaultAccountName(b.db, "银行转帐"), QStringLiteral("银行存款"));
        QCOMPARE(trade::DefaultAccountName(b.db, "挂帐"), QString());
    }

    void allocations()
    {
        TestBooks b;
        // Two open purchases: JH1 owes 100 and JH2 owes 50.
        b.db.ExecuteSql("insert into 采购单 (单号, 日期, 金额, 未付款) values ('JH1', '2024-05-01', 100, 100)");
        b.db.ExecuteSql("insert into 采购单 (单号, 日期, 金额, 未付款) values ('JH2', '2024-05-02', 50, 50)");
        b.db.ExecuteSql("insert into 付款单 (单号, 日期) values ('FK1', '2024-05-03')");
        // JH1 settles 40 of its 100 with a remark and a true flag; JH2's flag is false.
        std::vector<trade::AllocationRow> rows{{{}, "JH1", 100, 40, true, "部分"}, {{}, "JH2", 50, 50, false, {}}};
        {
            documents::SaveContext save(*b.session);
            QVERIFY(save.Begin({}));
            QVERIFY(trade::PostAllocations(save, "FK1", rows, trade::PurchasePayment));
            QVERIFY(save.Commit({}));
        }
        // Only the flagged JH1 row is stored.
        QCOMPARE(Rows(b.db, "收付款明细表"), qint64(1));
        // 100 - 40 = 60 stays unpaid on JH1.
        QCOMPARE(b.db.ScalarDouble("select 未付款 from 采购单 where 单号='JH1'"), 60.0);
        // A part-paid JH1 gets 封帐 set to -1.
        QCOMPARE(b.db.ScalarInt("select 封帐 from 采购单 where 单号='JH1'"), qint64(-1));
        // The unflagged JH2 row leaves its document untouched.
        QCOMPARE(b.db.ScalarDouble("select 未付款 from 采购单 where 单号='JH2'"), 50.0);
        const auto loaded = trade::LoadAllocationRows(b.db, trade::PurchasePayment, "FK1");
        QCOMPARE(int(loaded.size()), 1);
        QCOMPARE(loaded[0].document, QStringLiteral("JH1"));
        QCOMPARE(loaded[0].date, QDate(2024, 5, 1));
        QCOMPARE(loaded[0].due, 100.0); // the document's total, not its open amount
        QCOMPARE(loaded[0].settled, 40.0);
        QCOMPARE(loaded[0].remark, QStringLiteral("部分"));
        // A payment with no stored rows loads as an empty list.
        QVERIFY(trade::LoadAllocationRows(b.db, trade::PurchasePayment, "FK9").empty());

        // JH9 has no purchase row, so writing its unpaid amount fails.
        rows = {{{}, "JH9", 10, 10, true, {}}};
        documents::SaveContext save(*b.session);
        QVERIFY(save.Begin({}));
        // The transaction is never committed; the failure clears OperationOk and leaves the
        // message checked below.
        QVERIFY(!trade::PostAllocations(save, "FK2", rows, trade::PurchasePayment));
        QVERIFY(!b.session->OperationOk);
        QCOMPARE(b.messages.Last(), QStringLiteral("写未付金额失败！"));
    }
};

// Generates main, which runs every private slot as a test.
QTEST_MAIN(PostingTest)
#include "tst_posting.moc"
