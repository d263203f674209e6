// A mixed run of receipts and deliveries: stock always adds up over the
// warehouses, and saving a stored document unchanged changes nothing.

#include "TradeFixture.h"
#include "data/RecordSet.h"
#include "documents/DocumentPositions.h"
#include "trade/PurchaseReceipt.h"
#include "trade/SalesDelivery.h"
#include "trade/StockPosting.h"

#include <QTest>

using namespace fixture;

// Runs one mixed sequence of postings and re-saves. It checks that stock adds up after every save,
// and that saving a stored document again as loaded leaves every figure returned by figures() as
// it was.
class InvariantTest : public QObject {
    Q_OBJECT

    // Every figure a save can move, as text rows.
    static QStringList figures(data::Database& db)
    {
        // One text line per row across all queries. Comparing two of these lists therefore checks
        // every row of every table, in order.
        QStringList out;
        // Each query has an order by, so two snapshots of the same data list their rows in the
        // same order and compare equal.
        const QStringList queries{
            "select 货品ID, 总库存量, 加权价, 权数 from 货品资料 order by 货品ID",
            "select 货品ID, 仓库ID, 库存量 from 分仓库存 order by 货品ID, 仓库ID",
            "select 供应商ID, 应付款 from 供应商资料 order by 供应商ID",
            "select 客户ID, 应收款 from 客户资料 order by 客户ID",
            "select 帐户ID, 存款余额 from 现金银行 order by 帐户ID",
            "select 单号, 金额, 未付款, 供应商ID, 仓库ID from 采购单 order by 单号",
            "select 单号, 金额, 未收款, 客户ID, 仓库ID from 销售单 order by 单号",
            "select 单号, 货品ID, 单位名称, 数量, 单价, 金额 from 业务单货品表 order by 单号, ID",
        };
        for (const QString& q : queries) {
            data::RecordSet rs(db);
            rs.OpenRecordSet(q);
            // Cells are joined with '|'. With 12 significant digits, two doubles that differ only
            // beyond the twelfth digit give the same line.
            for (; !rs.IsEOF(); rs.MoveNext()) {
                QStringList cells;
                for (int c = 0; c < rs.FieldCount(); ++c) {
                    const QVariant v = rs.Value(c);
                    // Reversing a mean and posting it again may move the last bit.
                    cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 12) : v.toString());
                }
                out << cells.join('|');
            }
        }
        return out;
    }

    // Counts goods with 核算方法=0 whose 总库存量 differs from the sum of their 分仓库存 rows by more than
    // 1e-9. SQLite total() gives 0.0 when there are no rows, so such goods must hold 总库存量 0.
    static void checkStockAddsUp(data::Database& db)
    {
        const qint64 off = db.ScalarInt(
            "select count(*) from 货品资料 g where g.核算方法=0 and abs(g.总库存量 - "
            "(select total(库存量) from 分仓库存 w where w.货品ID=g.货品ID)) > 1e-9");
        QCOMPARE(off, qint64(0));
    }

private slots:
    void mixedSequence()
    {
        TestBooks b;
        data::Database& db = b.db;
        AddGoods(db, "A", "个", {{"个", 1, 5, 8}, {"箱", 12, 55, 90}}, 0, 4.0, 3);
        AddGoods(db, "B", "kg", {{"kg", 1, 3.3, 6}, {"袋", 25, 80, 140}});
        AddGoods(db, "S", "次", {{"次", 1, 0, 50}}, trade::ServiceGoods);
        const int s1 = AddSupplier(db, "甲"), s2 = AddSupplier(db, "乙");
        const int c1 = AddCustomer(db, "客一"), c2 = AddCustomer(db, "客二");
        const int w2 = AddWarehouse(db, "二仓");
        const int sub = AddSubAccount(db, "柜台");

        // receipt picks SavePurchaseReceipt or SaveSalesDelivery. partner is then a supplier or a
        // customer id, and method and account go straight into the header.
        struct Step {
            bool receipt;
            int partner, warehouse, method, account;
            QDate date;
            trade::GoodsLines lines;
        };
        // Three receipts and three deliveries over warehouse 1 and w2, with unit changes and the
        // service goods S. Dates are not in save order (4-29 and 4-30 come after 5-1), so browsing
        // by position must not follow save order.
        const std::vector<Step> steps{
            {true, s1, 1, 0, 0, {2024, 5, 1}, {Line(1, "A", "箱", 2, 60), Line(2, "B", "kg", 10.5, 3.37)}},
            {false, c1, 1, 1, sub, {2024, 5, 1}, {Line(1, "A", "个", 7, 9.9), Line(2, "S", "次", 1, 50)}},
            {true, s2, w2, 1, 1, {2024, 4, 30}, {Line(1, "B", "袋", 3, 79.99), Line(2, "A", "个", 1, 4.8)}},
            {false, c2, w2, 0, 0, {2024, 5, 2}, {Line(1, "B", "kg", 40, 6.15), Line(2, "A", "箱", 1, 88)}},
            {true, s1, w2, 0, 0, {2024, 5, 2}, {Line(1, "A", "个", 0.5, 5.01), Line(2, "S", "次", 2, 0.01)}},
            {false, c1, 1, 2, 2, {2024, 4, 29}, {Line(1, "B", "袋", 1, 140)}},
        };
        QStringList numbers;
        // h.number is read after each save, so the save writes the assigned number back into the
        // header.
        for (const Step& s : steps) {
            trade::DocumentHeader h;
            h.date = s.date;
            h.partnerId = s.partner;
            h.warehouseId = s.warehouse;
            h.salespersonId = 1;
            h.method = s.method;
            h.accountId = s.account;
            QVERIFY(s.receipt ? trade::SavePurchaseReceipt(*b.session, h, s.lines)
                              : trade::SaveSalesDelivery(*b.session, h, s.lines));
            numbers << h.number;
            checkStockAddsUp(db);
        }

        // Browse every stored document by position and save it again as loaded.
        for (const bool receipt : {true, false}) {
            const trade::DocumentKind& kind = receipt ? trade::ReceiptKind() : trade::DeliveryKind();
            const int count = documents::DocumentCount(db, kind.table);
            // Three steps of each kind were saved above.
            QCOMPARE(count, 3);
            QDate previous;
            for (int p = 0; p < count; ++p) {
                const QString number = documents::DocumentNumberAt(db, kind.table, p);
                // DocumentNumberAt and DocumentPosition must be inverses for every position.
                QCOMPARE(documents::DocumentPosition(db, kind.table, number), p);
                auto h = trade::LoadDocumentHeader(db, kind, number);
                QVERIFY(h);
                // Positions run in non-decreasing date order.
                QVERIFY(!previous.isValid() || previous <= h->date);
                previous = h->date;
                const QStringList before = figures(db);
                // Only the third step is a receipt with method != 0, so it is the only save
                // expected to return false.
                const bool paidAtOnce = receipt && h->method != 0;
                const bool saved = trade::SaveGoodsDocument(*b.session, kind, *h, trade::LoadGoodsLines(db, number), number);
                QCOMPARE(saved, !paidAtOnce); // a receipt paid at once stays as it is
                QCOMPARE(h->number, number);
                // Whether saved or refused, nothing in the snapshot may move.
                QCOMPARE(figures(db), before);
                checkStockAddsUp(db);
            }
        }

        // A changed re-save still adds up; a second unchanged one moves nothing.
        auto h = trade::LoadPurchaseReceipt(db, numbers[0]);
        // The first receipt (on account, warehouse 1) moves to w2 and supplier s2. Its two lines
        // become one line of 1 箱 at 61.
        h->warehouseId = w2;
        h->partnerId = s2;
        QVERIFY(trade::SavePurchaseReceipt(*b.session, *h, {Line(1, "A", "箱", 1, 61)}, numbers[0]));
        checkStockAddsUp(db);
        const QStringList before = figures(db);
        // The lines are reloaded from the database, so this save sees exactly what the previous
        // one stored.
        QVERIFY(trade::SavePurchaseReceipt(*b.session, *h, trade::LoadGoodsLines(db, numbers[0]), numbers[0]));
        QCOMPARE(figures(db), before);
    }
};

QTEST_MAIN(InvariantTest)
#include "tst_posting_invariant.moc"
