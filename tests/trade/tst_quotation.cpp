// Quotation plans: stored, replaced, deleted and printed by name, never
// reaching a document's lines.

#include "TestBooks.h"
#include "trade/SalesDelivery.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "trade/quotation/QuotationPlans.h"
#include "trade/quotation/QuotationPrint.h"
#include "trade/quotation/QuotationWindow.h"
#include "ui/grid/LineGrid.h"

#include <QComboBox>
#include <QtTest>

using namespace trade;
using namespace trade::quotation;

namespace {

// Line i gets row i+1, quantity i+1 and amount (i+1) × price. For example, {10, 20.5} gives
// amounts 10 and 41, 51 in all.
GoodsLines linesOf(const QList<double>& prices)
{
    GoodsLines lines;
    for (int i = 0; i < prices.size(); ++i) {
        GoodsLine l;
        l.row = i + 1;
        l.code = QStringLiteral("qt");
        l.goodsId = 1;
        l.unit = QStringLiteral("次");
        l.quantity = i + 1;
        l.price = prices[i];
        l.amount = (i + 1) * prices[i];
        lines.push_back(l);
    }
    return lines;
}

// Prices in stored order, enough to tell which version of a plan was kept.
QList<double> pricesOf(const GoodsLines& lines)
{
    QList<double> p;
    for (const GoodsLine& l : lines)
        p << l.price;
    return p;
}

} // namespace

class QuotationTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init() and dropped by cleanup(), so every test starts from fresh books.
    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db().ScalarInt(sql, p); }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
    }
    void cleanup() { books.reset(); }

    void storeReplaceAndAddPlans()
    {
        // The last argument is asNew. true stores under a new name and reports Saved.
        QVERIFY(SavePlan(s(), QStringLiteral("春季"), linesOf({10, 20, 30}), true));
        QCOMPARE(books->messages.Last(), quotation::Texts::Saved);
        QCOMPARE(pricesOf(LoadPlanLines(db(), QStringLiteral("春季"))), (QList<double>{10, 20, 30}));
        // Fewer lines replace the stored ones exactly.
        QVERIFY(SavePlan(s(), QStringLiteral("春季"), linesOf({15}), false));
        QCOMPARE(pricesOf(LoadPlanLines(db(), QStringLiteral("春季"))), (QList<double>{15}));
        // A new name typed over it makes a second plan; the first stays.
        QVERIFY(SavePlan(s(), QStringLiteral("夏季"), linesOf({1, 2}), true));
        QCOMPARE(pricesOf(LoadPlanLines(db(), QStringLiteral("春季"))), (QList<double>{15}));
        // 春季 and 夏季.
        QCOMPARE(count(QStringLiteral("select count(*) from 报价方案")), 2);
        // No stock and no money move.
        QCOMPARE(count(QStringLiteral("select count(*) from 分仓库存")), 0);
        QCOMPARE(db().ScalarDouble(QStringLiteral("select total(存款余额) from 现金银行")), 0.0);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("asNew");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QString>("message");
        // Each row must be refused with its own message. "existing name as new" collides with the
        // 春季 plan the test stores first. "no lines" fails on QuantityZero.
        QTest::newRow("empty name") << "" << true << QList<double>{1} << quotation::Texts::EnterName;
        QTest::newRow("existing name as new") << "春季" << true << QList<double>{1} << quotation::Texts::NameTaken;
        QTest::newRow("shape of a number") << "XS20990101001" << true << QList<double>{1} << quotation::Texts::NameLikeNumber;
        QTest::newRow("stored number") << "stored" << true << QList<double>{1} << quotation::Texts::NameLikeNumber;
        QTest::newRow("no lines") << "秋季" << true << QList<double>{} << trade::Texts::QuantityZero;
    }
    void refusedSaves()
    {
        QFETCH(QString, name);
        QFETCH(bool, asNew);
        QFETCH(QList<double>, prices);
        QFETCH(QString, message);
        // Stores 春季 with prices 10 and 20, which must survive every refused save.
        QVERIFY(SavePlan(s(), QStringLiteral("春季"), linesOf({10, 20}), true));
        // A stored delivery: a plan under its number would take over its lines.
        DocumentHeader h;
        h.date = s().WorkDate;
        // Uses the first customer, or inserts one when ScalarInt returns 0 because there are none.
        h.partnerId = int(s().Db().ScalarInt(QStringLiteral("select 客户ID from 客户资料 order by 客户ID")));
        if (h.partnerId == 0) {
            s().Db().ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values ('乙')"));
            h.partnerId = int(s().Db().LastInsertId());
        }
        h.warehouseId = 1;
        h.method = 1;
        h.accountId = 1;
        // One delivery line priced 7. Its number goes into h.number.
        QVERIFY(SaveSalesDelivery(s(), h, linesOf({7})));
        // This row then tries a plan name equal to an existing delivery number.
        if (name == QLatin1String("stored"))
            name = h.number;
        // The plan count must not change across the refused save.
        const qint64 plans = count(QStringLiteral("select count(*) from 报价方案"));
        QVERIFY(!SavePlan(s(), name, linesOf(prices), asNew));
        QCOMPARE(books->messages.Last(), message);
        QCOMPARE(count(QStringLiteral("select count(*) from 报价方案")), plans);
        QCOMPARE(pricesOf(LoadPlanLines(db(), QStringLiteral("春季"))), (QList<double>{10, 20}));
        // The delivery's own lines must be untouched by the refused save.
        QCOMPARE(pricesOf(LoadGoodsLines(db(), h.number)), (QList<double>{7}));
    }

    // "删除" acts only on a stored plan.
    void deleteOnlyStoredPlans()
    {
        QVERIFY(SavePlan(s(), QStringLiteral("春季"), linesOf({10}), true));
        DocumentHeader h;
        h.date = s().WorkDate;
        h.partnerId = int(s().Db().ScalarInt(QStringLiteral("select 客户ID from 客户资料 order by 客户ID")));
        if (h.partnerId == 0) {
            s().Db().ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values ('乙')"));
            h.partnerId = int(s().Db().LastInsertId());
        }
        h.warehouseId = 1;
        h.method = 1;
        h.accountId = 1;
        QVERIFY(SaveSalesDelivery(s(), h, linesOf({7})));
        // Even a plan row under a document's number cannot reach its lines.
        db().ExecuteSql(QStringLiteral("insert into 报价方案 (方案名) values (?)"), {h.number});
        // An empty name, an unknown name and the planted document number are all refused with
        // ChoosePlan.
        for (const QString& name : {QString(), QStringLiteral("没有"), h.number}) {
            QVERIFY(!DeletePlan(s(), name));
            QCOMPARE(books->messages.Last(), quotation::Texts::ChoosePlan);
        }
        QCOMPARE(pricesOf(LoadGoodsLines(db(), h.number)), (QList<double>{7}));
        // The planted row has no lines of its own, and the delivery's lines are not read as plan
        // lines.
        QVERIFY(LoadPlanLines(db(), h.number).empty());
        QVERIFY(DeletePlan(s(), QStringLiteral("春季")));
        // After the delete no 业务单货品表 rows remain under the plan name, and PlanKey returns 0 for
        // it.
        QCOMPARE(count(QStringLiteral("select count(*) from 业务单货品表 where 单号='春季'")), 0);
        QCOMPARE(PlanKey(db(), QStringLiteral("春季")), 0);
    }

    void printedTable()
    {
        const GoodsLines lines = linesOf({10, 20.5});
        // 51 is the total of linesOf({10, 20.5}): 10 + 2 × 20.5.
        const ui::PrintTable t = QuotationTable(QStringLiteral("春季"), lines, 51);
        // The table has the plan caption in row 1, the lines from row 3, and the 合计 row right
        // after the last line.
        QCOMPARE(t.TextAt(1, 0), QStringLiteral("方案：春季"));
        QCOMPARE(t.TextAt(3, 0), QStringLiteral("qt"));
        QCOMPARE(t.TextAt(4, 4), QStringLiteral("20.50"));
        QCOMPARE(t.TextAt(4, 5), QStringLiteral("41.00"));
        QCOMPARE(t.TextAt(5, 0), QStringLiteral("合计"));
        QCOMPARE(t.TextAt(5, 5), QStringLiteral("51.00"));
    }

    // The window: choosing a plan loads all its lines, the grid growing past eight rows.
    void windowLoadsAndSaves()
    {
        // Ten lines, more than the eight rows the grid would otherwise show.
        QList<double> prices;
        for (int i = 1; i <= 10; ++i)
            prices << i;
        QVERIFY(SavePlan(s(), QStringLiteral("全套"), linesOf(prices), true));
        QuotationWindow w(s(), nullptr);
        // Turned off because the window lives on the stack and must not be deleted by Qt when
        // closed.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w.windowTitle(), QStringLiteral("报价系统"));
        // Found by object name. Null if either child is missing.
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("组合框_方案"));
        auto* grid = w.findChild<ui::LineGrid*>(QStringLiteral("业务表格"));
        QVERIFY(combo && grid);
        QCOMPARE(combo->count(), 1);
        combo->setCurrentIndex(0);
        // Called directly after setting the index, so the test does not rely on the index-change
        // signal to load the plan.
        w.ChoosePlan(0);
        QCOMPARE(grid->Lines().size(), size_t(10));
        QVERIFY(grid->LineRowCount() >= 10);
        // A new name typed over the chosen plan saves a second plan.
        combo->setEditText(QStringLiteral("副本"));
        QVERIFY(w.SaveCurrentPlan());
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("副本"));
        QCOMPARE(LoadPlanLines(db(), QStringLiteral("全套")).size(), size_t(10));
        QCOMPARE(LoadPlanLines(db(), QStringLiteral("副本")).size(), size_t(10));
        // NewPlan empties the grid and clears the combo selection.
        w.NewPlan();
        QVERIFY(grid->Lines().empty());
        QCOMPARE(combo->currentIndex(), -1);
    }
};

QTEST_MAIN(QuotationTest)
#include "tst_quotation.moc"
