// Every kind of stored document over its whole life: saved, saved again
// unchanged (nothing moves), saved again changed in every figure it can
// move (the books are as if the changed document had been saved at once)
// and deleted (the books are as before the save). The books are compared
// whole: every balance, stock, weighted price, document, line, allocation
// and counter, to the sixth decimal.

#include "KindsShop.h"
#include "documents/DocumentDeletion.h"
#include "trade/payments/SettlementKind.h"

#include <QTest>

#include <cmath>

using namespace kinds;

namespace {

// The rows of every table a save writes, without the keys the rows get when
// written (a re-save writes its lines anew). Numbers are compared to the
// sixth decimal, rows in sorted order.
QString Books(data::Database& db)
{
    // Per table, how many columns at each end are left out because they are keys given when rows
    // are written; only 加权价记录 drops a leading one.
    struct Table {
        const char* name;
        int dropFirst; // leading columns that are keys of written rows
        bool dropLast; // the trailing ID column
    };
    static const Table tables[] = {
        {"货品资料", 0, false},   {"分仓库存", 0, true},     {"现金银行", 0, false},   {"供应商资料", 0, false},
        {"客户资料", 0, false},   {"采购单", 0, true},       {"销售单", 0, true},       {"业务单货品表", 0, true},
        {"付款单", 0, true},      {"收款单", 0, true},       {"加工付款单", 0, true},   {"收付款明细表", 0, true},
        {"领料单", 0, true},      {"退料单", 0, true},       {"调拨单", 0, true},       {"出入库明细", 0, true},
        {"加工领料单", 0, true},  {"加工组装单", 0, true},   {"加工料单表", 0, true},   {"返修发货单", 0, true},
        {"返修回货单", 0, true},  {"客户取货单", 0, true},   {"收入表", 0, true},       {"支出表", 0, true},
        {"收支明细表", 0, true},  {"银行存取款", 0, true},   {"加权价记录", 1, true},
    };
    QStringList out;
    for (const Table& t : tables) {
        const QString name = QString::fromUtf8(t.name);
        db.ForEachRow(QStringLiteral("select * from %1").arg(name), {}, [&](const data::StatementRow& r) {
            QStringList cells{name};
            // end stops before the trailing ID column when dropLast is set.
            const int end = r.ColumnCount() - (t.dropLast ? 1 : 0);
            for (int c = t.dropFirst; c < end; ++c) {
                const QString text = r.Text(c);
                bool number = false;
                const double value = text.toDouble(&number);
                // Only texts that parse as numbers and hold a decimal point are rounded, so
                // 114.9500000001 becomes 114.950000, while whole numbers, codes and names stay as
                // stored and a count of 3 does not turn into 3.000000.
                cells << (number && text.contains(QLatin1Char('.')) ? QString::number(std::round(value * 1e6) / 1e6, 'f', 6)
                                                                     : text);
            }
            // A warehouse row without stock is no stock there, as no row is.
            if (name == QStringLiteral("分仓库存") && cells.last() == QStringLiteral("0.000000"))
                return;
            // The table name and the kept cells, joined by |, make one comparable row.
            out << cells.join(QLatin1Char('|'));
        });
    }
    // Sorting makes the snapshot independent of the order rows are read in, so lines written anew
    // in another order still compare equal.
    out.sort();
    return out.join(QLatin1Char('\n'));
}

// The rows only one of two books holds, for the message of a failed comparison.
QString Difference(const QString& actual, const QString& expected)
{
    // Rows only in actual are marked +, rows only in expected -; a row present in both, even in
    // different counts, is not shown.
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& row : a)
        if (!e.contains(row))
            out << QStringLiteral("+ ") + row;
    for (const QString& row : e)
        if (!a.contains(row))
            out << QStringLiteral("- ") + row;
    return out.join(QLatin1Char('\n'));
}

// Each argument is evaluated once, and a failure prints only the differing rows instead of two
// whole snapshots.
#define COMPARE_BOOKS(actual, expected)                                                                           \
    do {                                                                                                          \
        const QString a_ = (actual);                                                                              \
        const QString e_ = (expected);                                                                            \
        QVERIFY2(a_ == e_, qPrintable(Difference(a_, e_)));                                                      \
    } while (false)

// Stock in 二号仓 too, so a document changed to that warehouse can take from it.
void StockBothWarehouses(Shop& shop)
{
    // 60 of a and 10 of k go into the second warehouse, and 总库存量 rises by the same amounts so the
    // goods totals agree with the warehouse rows.
    shop.b.db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, ?, 60), (?, ?, 10)"),
                         {shop.a, shop.second, shop.k, shop.second});
    shop.b.db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=总库存量+60 where 货品ID=?"), {shop.a});
    shop.b.db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=总库存量+10 where 货品ID=?"), {shop.k});
}

using Save = std::function<QString(Shop&, const Resave&)>;

} // namespace

// Registered so the data table can carry Setup and Save columns.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Save)

class ResaveTest : public QObject {
    Q_OBJECT

private slots:
    void lifeOfEveryKind_data()
    {
        namespace pay = trade::payments;
        namespace rep = warehouse::repairs;
        namespace mov = warehouse::movements;
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Save>("save");
        QTest::addColumn<bool>("savedAgain"); // false: a stored one is refused, its effects are applied once
        const Setup none(&noSetup);
        // method picks how the goods document is paid; 0 and 1 are used for the 挂帐 and 现金 rows
        // below.
        const auto goods = [](const trade::DocumentKind& kind, int method) {
            return Save([&kind, method](Shop& s, const Resave& r) { return saveGoods(s, kind, method, true, r); });
        };
        const auto movement = [](const mov::MovementKind& kind) {
            return Save([&kind](Shop& s, const Resave& r) { return saveMovement(s, kind, true, r); });
        };
        const auto moneyDocument = [](const finance::MoneyDocumentKind& kind) {
            return Save([&kind](Shop& s, const Resave& r) { return saveMoney(s, kind, true, r); });
        };
        // The first save uses amount and a changed second save uses changed, e.g. 114.95 and then
        // 50 for 采购付款.
        const auto payment = [](const pay::SettlementKind& kind, int type, double amount, double changed) {
            return Save([&kind, type, amount, changed](Shop& s, const Resave& r) {
                return savePayment(s, kind, type, r.changed ? changed : amount, r);
            });
        };
        // As for payments: quantity for the first save, changed for a changed second save.
        const auto repair = [](const rep::SettlementKind& kind, double quantity, double changed) {
            return Save([&kind, quantity, changed](Shop& s, const Resave& r) {
                return saveRepairSettlement(s, kind, r.changed ? changed : quantity, r);
            });
        };
        // These setups store an earlier document and keep its number in held, so the payment or
        // settlement saved after them has a document to work on.
        const Setup receipt([](Shop& s) { s.held = saveGoods(s, trade::ReceiptKind(), 0, true); });
        const Setup delivery([](Shop& s) { s.held = saveGoods(s, trade::DeliveryKind(), 0, true); });
        const Setup requisition([](Shop& s) { s.held = saveProcessingRequisition(s, true); });
        const Setup shipment([](Shop& s) { s.held = saveShipment(s, true); });

        QTest::newRow("采购入库 挂帐") << none << goods(trade::ReceiptKind(), 0) << true;
        // Paid at once is paid: a stored cash receipt is not saved again.
        QTest::newRow("采购入库 现金") << none << goods(trade::ReceiptKind(), 1) << false;
        QTest::newRow("销售出库 挂帐") << none << goods(trade::DeliveryKind(), 0) << true;
        QTest::newRow("销售出库 现金") << none << goods(trade::DeliveryKind(), 1) << true;
        QTest::newRow("仓库领料") << none << movement(mov::RequisitionKind()) << true;
        QTest::newRow("仓库退料") << none << movement(mov::ReturnKind()) << true;
        QTest::newRow("仓库调拨") << none << movement(mov::TransferKind()) << true;
        QTest::newRow("其它收入") << none << moneyDocument(finance::IncomeKind()) << true;
        QTest::newRow("其它支出") << none << moneyDocument(finance::ExpenseKind()) << true;
        QTest::newRow("银行存取款") << none << Save([](Shop& s, const Resave& r) { return saveTransfer(s, true, r); })
                               << true;
        QTest::newRow("采购付款") << receipt << payment(pay::PurchasePaymentKind(), pay::PayOpenDocuments, 114.95, 50)
                              << true;
        QTest::newRow("采购付款 预付") << none << payment(pay::PurchasePaymentKind(), pay::PayInAdvance, 300, 120.4)
                                 << true;
        QTest::newRow("销售收款") << delivery << payment(pay::SalesCollectionKind(), pay::PayOpenDocuments, 114.95, 60.01)
                              << true;
        QTest::newRow("销售收款 预收") << none << payment(pay::SalesCollectionKind(), pay::PayInAdvance, 80.5, 99)
                                 << true;
        // A requisition and a partial assembly come first, so the processing payment has open
        // documents to settle.
        QTest::newRow("加工付款") << Setup([](Shop& s) {
            s.held = saveProcessingRequisition(s, true);
            s.held = saveAssembly(s, false);
        }) << payment(pay::ProcessingPaymentKind(), pay::PayOpenDocuments, 12.5, 10)
                              << true;
        QTest::newRow("加工领料") << none << Save([](Shop& s, const Resave& r) { return saveProcessingRequisition(s, true, r); })
                              << true;
        // Assembly documents, partial or whole, are refused when saved again.
        QTest::newRow("加工组装 部分") << requisition << Save([](Shop& s, const Resave& r) { return saveAssembly(s, false, r); })
                                 << false;
        QTest::newRow("加工组装 全部") << requisition << Save([](Shop& s, const Resave& r) { return saveAssembly(s, true, r); })
                                 << false;
        QTest::newRow("返修发货") << none << Save([](Shop& s, const Resave& r) { return saveShipment(s, true, r); }) << true;
        QTest::newRow("返修回货") << shipment << repair(rep::ReturnKind(), 1.5, 1) << true;
        // A shipment and a return of 3.5 come first; the pickup then takes 2, or 1.5 when changed.
        QTest::newRow("客户取货") << Setup([](Shop& s) {
            s.held = saveShipment(s, true);
            saveRepairSettlement(s, warehouse::repairs::ReturnKind(), 3.5);
        }) << repair(rep::PickupKind(), 2, 1.5)
                              << true;
    }
    void lifeOfEveryKind()
    {
        QFETCH(Setup, setup);
        QFETCH(Save, save);
        QFETCH(bool, savedAgain);
        // Each row gets fresh books with stock in both warehouses before its setup runs.
        Shop shop;
        StockBothWarehouses(shop);
        setup(shop);
        const QString before = Books(shop.b.db);

        // {} is a first save; an empty number means it was refused, and the last message says why.
        const QString number = save(shop, {});
        QVERIFY2(!number.isEmpty(), qPrintable(shop.b.messages.Last()));
        const QString saved = Books(shop.b.db);
        QVERIFY(saved != before);

        if (savedAgain) {
            // Saving again unchanged under its own number must return that number and leave every
            // row as it was.
            QVERIFY2(save(shop, {number, false}) == number, qPrintable(shop.b.messages.Last()));
            COMPARE_BOOKS(Books(shop.b.db), saved);

            // The changed second save is checked against a second shop, with the same setup, that
            // saved the changed document directly; equal numbers and snapshots mean nothing of the
            // first figures is left, counters included.
            QVERIFY2(save(shop, {number, true}) == number, qPrintable(shop.b.messages.Last()));
            Shop direct;
            StockBothWarehouses(direct);
            setup(direct);
            QCOMPARE(save(direct, {QString(), true}), number);
            COMPARE_BOOKS(Books(shop.b.db), Books(direct.b.db));
        } else {
            // Where saving again is refused, both tries return no number and the books stay as
            // first saved.
            QVERIFY(save(shop, {number, false}).isEmpty());
            QVERIFY(save(shop, {number, true}).isEmpty());
            COMPARE_BOOKS(Books(shop.b.db), saved);
        }

        // The queued yes answers the delete question; after deleting, the books must equal the
        // snapshot taken before the first save.
        shop.b.messages.answers.push_back(true);
        QVERIFY2(documents::DeleteStoredDocument(shop.s(), number), qPrintable(shop.b.messages.Last()));
        COMPARE_BOOKS(Books(shop.b.db), before);
    }
};

QTEST_MAIN(ResaveTest)
#include "tst_resave.moc"
