// Repairs through their rules: a shipment, partial returns and pickups
// moving its two counters, what the re-saves may and may not do, refused
// settlements that would drive a counter below zero, and the spreading of a
// received total over the listed shipments.

#include "ProcessingRepairFixture.h"
#include "shell/maintenance/Consistency.h"
#include "trade/TradeTexts.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace docs_fixture;
using data::GoodsLines;
using movement_fixture::Line;
using trade::AllocationRow;
namespace Texts = warehouse::repairs::Texts;

using Rows = std::vector<AllocationRow>;
// Registered so a data column can carry allocation rows.
Q_DECLARE_METATYPE(Rows)
// A return or pickup about to be saved.
struct Settlement {
    // A pointer rather than a copy, since settle tells the kinds apart by address.
    const SettlementKind* kind;
    SettlementHeader header;
    Rows rows;
};
using SettlementChange = std::function<void(Settlement&)>;
// Registered so each data row can carry a change applied to a prepared settlement just before it
// is saved.
Q_DECLARE_METATYPE(SettlementChange)

class RepairTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { books.reset(); }

    void shipReturnAndPickUp();
    void settlementRefused_data();
    void settlementRefused();
    void returnResavedUntilPickedUp();
    void pickupResaved();
    void shipmentResavedUntilReturned();
    void rowTickedWithNothingTiesNoShipment();
    void shipmentRefused_data();
    void shipmentRefused();
    void distributeReceived_data();
    void distributeReceived();

private:
    data::Database& db() { return books->db; }
    shell::Session& session() { return *books->session; }

    // A return (or pickup) of `quantity` spread over the partner's open shipments.
    Settlement settle(const SettlementKind& kind, std::optional<double> quantity)
    {
        // The header gets the work date and the next number under the kind's prefix on that date.
        Settlement s{&kind, {}, {}};
        s.header.date = session().WorkDate;
        s.header.number = data::NewDocumentNumberFor(db(), kind.prefix, s.header.date);
        // A return settles with the processor, a pickup with the customer; the kinds are compared
        // by address.
        s.header.partnerId = &kind == &ReturnKind() ? shop.processor : shop.customer;
        s.header.salespersonId = 1;
        double due = 0;
        // Each open shipment of the partner becomes a row with its due, and the dues add up to the
        // header's due.
        for (const OpenShipment& o : ListOpenShipments(db(), kind, s.header.partnerId)) {
            AllocationRow r;
            r.date = o.date;
            r.document = o.number;
            r.due = o.due;
            s.rows.push_back(r);
            due += o.due;
        }
        s.header.due = due;
        // DistributeReceived fills each row's settled and ticked from quantity and returns the
        // header total; no quantity takes everything due.
        s.header.received = DistributeReceived(s.rows, quantity);
        return s;
    }
    bool save(Settlement& s, const QString& stored = {})
    {
        // An empty stored number saves a new document; a stored one saves that document again.
        return SaveRepairSettlement(session(), *s.kind, s.header, s.rows, stored);
    }
    // Saves a stored return or pickup again with the rows it stored.
    bool resave(const SettlementKind& kind, const QString& number, double quantity)
    {
        // The header is dereferenced without a check, so number must name a stored document of
        // this kind.
        auto h = LoadSettlementHeader(db(), kind, number);
        Rows rows = trade::LoadAllocationRows(db(), kind.allocation, number);
        // Only the first row and the header total are set, and to the same quantity, so the rows
        // still sum to the total.
        rows[0].settled = quantity;
        h->received = quantity;
        return SaveRepairSettlement(session(), kind, *h, rows, number);
    }
    // 3 pieces of A1 and 2 kg of K1 make 5 shipped.
    QString shipFive() { return SaveShipment(session(), shop, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 3),
                                                               Line(2, QStringLiteral("K1"), QStringLiteral("kg"), 2)}); }
    // The shipment's two counters: what is still at the repairer and what waits for the customer.
    double unrepaired(const QString& s) { return Counter(db(), s, QStringLiteral("未修数量")); }
    double waiting(const QString& s) { return Counter(db(), s, QStringLiteral("未取数量")); }

    std::unique_ptr<TestBooks> books;
    Shop shop;
};

void RepairTest::init()
{
    books = std::make_unique<TestBooks>();
    QVERIFY(books->IsValid());
    shop = SetUpShop(db());
    // Lets CheckConsistency also check the warehouse's repair books.
    warehouse::RegisterWarehouseChecks();
}

void RepairTest::shipReturnAndPickUp()
{
    const QString stockBefore = movement_fixture::StockFigures(db());
    const QString shipment = shipFive();
    QVERIFY2(!shipment.isEmpty(), qPrintable(books->messages.Last()));
    // A repair shipment leaves stock figures unchanged while still storing its two movement lines.
    QCOMPARE(movement_fixture::StockFigures(db()), stockBefore);
    QCOMPARE(LoadShipmentHeader(db(), shipment)->shipped, 5.0);
    QCOMPARE(unrepaired(shipment), 5.0);
    QCOMPARE(warehouse::movements::LoadMovementLines(db(), shipment).size(), size_t(2));
    // A new shipment is open neither for pickup, as nothing has come back yet, nor for returns
    // from another partner.
    QVERIFY(ListOpenShipments(db(), PickupKind(), shop.customer).empty());
    QVERIFY(ListOpenShipments(db(), ReturnKind(), shop.other).empty());

    // 3 come back from the repairer, 2 of them go to the customer.
    Settlement back = settle(ReturnKind(), 3);
    QVERIFY2(save(back), qPrintable(books->messages.Last()));
    // 5 − 3 = 2 stay at the repairer and the 3 returned wait for the customer.
    QCOMPARE(unrepaired(shipment), 2.0);
    QCOMPARE(waiting(shipment), 3.0);
    Settlement handed = settle(PickupKind(), 2);
    // The one open shipment is due 3, what waits for the customer, not the 5 shipped.
    QCOMPARE(handed.rows.size(), size_t(1));
    QCOMPARE(handed.rows[0].due, 3.0);
    QVERIFY2(save(handed), qPrintable(books->messages.Last()));
    QCOMPARE(waiting(shipment), 1.0);
    QCOMPARE(db().ScalarInt(QStringLiteral("select 封帐 from 返修发货单 where 单号=?"), {shipment}), -1);

    // The rest comes back: nothing is left at the repairer.
    Settlement rest = settle(ReturnKind(), std::nullopt);
    // With no quantity the whole 2 still at the repairer is taken.
    QCOMPARE(rest.header.received.value(), 2.0);
    QVERIFY(save(rest));
    QCOMPARE(unrepaired(shipment), 0.0);
    // 1 still waiting plus the 2 just returned makes 3.
    QCOMPARE(waiting(shipment), 3.0);
    QVERIFY(ListOpenShipments(db(), ReturnKind(), shop.processor).empty());

    // A stored return reads back as it was settled.
    const Rows stored = trade::LoadAllocationRows(db(), trade::RepairReturn, back.header.number);
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].document, shipment);
    // The stored due is the 5 open when the return was made.
    QCOMPARE(stored[0].due, 5.0);
    QCOMPARE(stored[0].settled, 3.0);
    QCOMPARE(stored[0].date, session().WorkDate);
    QCOMPARE(LoadSettlementHeader(db(), PickupKind(), handed.header.number)->received.value(), 2.0);
    // The repair books must agree after all these saves.
    const QStringList findings = shell::CheckConsistency(db());
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

void RepairTest::settlementRefused_data()
{
    // Chooses a pickup, else a return, as the settlement to alter.
    QTest::addColumn<bool>("pickup");
    QTest::addColumn<SettlementChange>("change");
    QTest::addColumn<QString>("message");

    // Wraps each lambda in the registered std::function type so the QTest stream accepts it.
    const auto change = [](std::function<void(Settlement&)> f) { return SettlementChange(std::move(f)); };
    QTest::newRow("more than is at the repairer") << false << change([](Settlement& s) {
        // After 3 of 5 came back only 2 remain at the repairer, so 5.5 exceeds the due.
        s.rows[0].settled = 5.5;
        s.header.received = 5.5;
    }) << Texts::RowOverDue(1, Texts::ReceivedReturn, Texts::DueReturn);
    QTest::newRow("more than waits for the customer") << true << change([](Settlement& s) {
        // 3 wait for the customer, so 3.5 exceeds the due.
        s.rows[0].settled = 3.5;
        s.header.received = 3.5;
    }) << Texts::RowOverDue(1, Texts::ReceivedPickup, Texts::DuePickup);
    QTest::newRow("a negative quantity") << false << change([](Settlement& s) {
        s.rows[0].settled = -1;
        s.header.received = -1;
    }) << Texts::RowNegative(1);
    QTest::newRow("total differs from the rows") << false << change([](Settlement& s) {
        // The row still settles the full 2 while the header claims 4.
        s.header.received = 4;
    }) << Texts::SumMismatch;
    QTest::newRow("received box empty") << true << change([](Settlement& s) {
        s.header.received.reset();
    }) << Texts::Missing(Texts::ReceivedPickup);
    QTest::newRow("due box empty") << false << change([](Settlement& s) {
        s.header.due.reset();
    }) << Texts::Missing(Texts::DueReturn);
    QTest::newRow("no supplier") << false << change([](Settlement& s) { s.header.partnerId = 0; })
                                 << Texts::ChooseSupplier;
    QTest::newRow("no salesperson") << true << change([](Settlement& s) { s.header.salespersonId = 0; })
                                    << Texts::ChooseSalesperson;
    QTest::newRow("another supplier's shipment") << false << change([](Settlement& s) {
        // Any partner id but the processor's has no open shipment, so the row's FF20240501001 is
        // refused as not open.
        s.header.partnerId = s.header.partnerId + 1;
    }) << Texts::RowNotOpen(1, QStringLiteral("FF20240501001"));
}

void RepairTest::settlementRefused()
{
    QFETCH(bool, pickup);
    QFETCH(SettlementChange, change);
    QFETCH(QString, message);

    // 5 shipped, 3 back: 2 at the repairer and 3 waiting for the customer.
    shipFive();
    Settlement back = settle(ReturnKind(), 3);
    QVERIFY(save(back));
    // With no quantity the settlement takes all due, and only then does the change alter it.
    Settlement s = settle(pickup ? PickupKind() : ReturnKind(), std::nullopt);
    change(s);
    // Taken after the valid return, so only the refused save is checked to write nothing.
    const QString before = Snapshot(db());
    QVERIFY(!save(s));
    QCOMPARE(books->messages.Last(), message);
    QCOMPARE(Snapshot(db()), before);
}

void RepairTest::returnResavedUntilPickedUp()
{
    const QString shipment = shipFive();
    Settlement back = settle(ReturnKind(), 3);
    QVERIFY(save(back));
    // Before the customer picks anything up a return may change.
    QVERIFY2(resave(ReturnKind(), back.header.number, 4), qPrintable(books->messages.Last()));
    // Resaving with 4 applies the new figure: 5 − 4 = 1 at the repairer, 4 waiting.
    QCOMPARE(unrepaired(shipment), 1.0);
    QCOMPARE(waiting(shipment), 4.0);

    Settlement handed = settle(PickupKind(), 2);
    QVERIFY(save(handed));
    // Taking the 4 back now would leave -2 waiting for the customer.
    const QString before = Snapshot(db());
    // Once anything is picked up even saving the same 4 again is refused, with PickedUp.
    QVERIFY(!resave(ReturnKind(), back.header.number, 4));
    QCOMPARE(books->messages.Last(), Texts::PickedUp);
    QCOMPARE(Snapshot(db()), before);
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void RepairTest::pickupResaved()
{
    const QString shipment = shipFive();
    Settlement back = settle(ReturnKind(), 3);
    QVERIFY(save(back));
    Settlement handed = settle(PickupKind(), 3);
    QVERIFY(save(handed));
    QCOMPARE(waiting(shipment), 0.0);
    // Lowering the pickup from 3 to 1 puts 2 back as waiting and leaves the repairer's 2
    // untouched.
    QVERIFY2(resave(PickupKind(), handed.header.number, 1), qPrintable(books->messages.Last()));
    QCOMPARE(waiting(shipment), 2.0);
    QCOMPARE(unrepaired(shipment), 2.0);
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void RepairTest::shipmentResavedUntilReturned()
{
    const QString shipment = shipFive();
    auto h = LoadShipmentHeader(db(), shipment);
    h->waybill = QStringLiteral("SF2002");
    // The shipment is resaved under its own number with one line of 1.5, replacing both lines.
    QVERIFY(SaveRepairShipment(session(), *h, {Line(1, QStringLiteral("A1"), QStringLiteral("箱"), 1.5)}, shipment));
    QCOMPARE(LoadShipmentHeader(db(), shipment)->shipped, 1.5);
    QCOMPARE(unrepaired(shipment), 1.5);
    QCOMPARE(warehouse::movements::LoadMovementLines(db(), shipment).size(), size_t(1));

    Settlement back = settle(ReturnKind(), 1);
    QVERIFY(save(back));
    const QString before = Snapshot(db());
    h = LoadShipmentHeader(db(), shipment);
    // After a return even an unchanged resave of the shipment is refused, and the books stay as
    // they were.
    QVERIFY(!SaveRepairShipment(session(), *h, warehouse::movements::LoadMovementLines(db(), shipment), shipment));
    QCOMPARE(books->messages.Last(), Texts::ShipmentReturned);
    QCOMPARE(Snapshot(db()), before);
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void RepairTest::rowTickedWithNothingTiesNoShipment()
{
    const QString first = shipFive();
    const QString second = SaveShipment(session(), shop, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 3)});
    // 2 come back from the first shipment; the second is ticked with 0.
    Settlement back = settle(ReturnKind(), 2);
    // DistributeReceived fills only the first shipment with 2; the second is forced ticked with
    // nothing settled.
    back.rows[1].ticked = true;
    back.rows[1].settled = 0;
    QVERIFY2(save(back), qPrintable(books->messages.Last()));
    // Only the first shipment's row is stored; the ticked zero row ties nothing.
    QCOMPARE(fixture::Rows(db(), QStringLiteral("收付款明细表")), qint64(1));

    // Nothing of the second came back: it may still change, a new date renumbering it.
    auto h = LoadShipmentHeader(db(), second);
    // A new date takes a new FF number, and the shipment is saved under it with the old number as
    // the stored one.
    h->date = h->date.addDays(1);
    h->number = data::NewDocumentNumberFor(db(), QStringLiteral("FF"), h->date);
    QVERIFY2(SaveRepairShipment(session(), *h, warehouse::movements::LoadMovementLines(db(), second), second),
             qPrintable(books->messages.Last()));

    // The return is saved again as it is.
    QVERIFY2(resave(ReturnKind(), back.header.number, 2), qPrintable(books->messages.Last()));
    QCOMPARE(unrepaired(first), 3.0);
    QCOMPARE(waiting(first), 2.0);
    // The counter is read under the new number, which now holds the 3 shipped.
    QCOMPARE(unrepaired(h->number), 3.0);

    // Books that already hold such a row (stored before) are saved again too.
    db().ExecuteSql(QStringLiteral("insert into 收付款明细表 (单号, 单据单号, 应收付金额, 实收付金额) values (?, ?, 3, 0)"),
                    {back.header.number, second});
    // The resave still succeeds and the first shipment's counters stay the same.
    QVERIFY2(resave(ReturnKind(), back.header.number, 2), qPrintable(books->messages.Last()));
    QCOMPARE(waiting(first), 2.0);
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void RepairTest::shipmentRefused_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<GoodsLines>("lines");
    QTest::addColumn<QString>("message");

    const GoodsLines good{Line(1, QStringLiteral("A1"), QStringLiteral("个"), 2)};
    QTest::newRow("no customer") << "customer" << good << Texts::ChooseCustomer;
    QTest::newRow("no supplier") << "supplier" << good << Texts::ChooseSupplier;
    QTest::newRow("no logistics company") << "logistics" << good << Texts::ChooseLogistics;
    QTest::newRow("no salesperson") << "salesperson" << good << Texts::ChooseSalesperson;
    QTest::newRow("no waybill number") << "waybill" << good << Texts::WaybillMissing;
    QTest::newRow("all quantities 0") << "" << GoodsLines{Line(1, QStringLiteral("A1"), QStringLiteral("个"), 0)}
                                      << Texts::ShippedZero;
    // The lines cancel to 0 shipped, which is refused like all-zero lines.
    QTest::newRow("nothing in all") << "" << GoodsLines{Line(1, QStringLiteral("A1"), QStringLiteral("个"), 2),
                                                        Line(2, QStringLiteral("A1"), QStringLiteral("个"), -2)}
                                    << Texts::ShippedZero;
    // Row 3 follows an empty row 2, so the refusal names row 3.
    QTest::newRow("a row below a gap") << "" << GoodsLines{Line(1, QStringLiteral("A1"), QStringLiteral("个"), 2),
                                                           Line(3, QStringLiteral("A1"), QStringLiteral("个"), 1)}
                                       << trade::Texts::RowBelowEmpty(3);
}

void RepairTest::shipmentRefused()
{
    QFETCH(QString, missing);
    QFETCH(GoodsLines, lines);
    QFETCH(QString, message);

    ShipmentHeader h;
    h.date = session().WorkDate;
    h.number = QStringLiteral("FF20240501001");
    h.customerId = missing == QLatin1String("customer") ? 0 : shop.customer;
    h.supplierId = missing == QLatin1String("supplier") ? 0 : shop.processor;
    h.logisticsId = missing == QLatin1String("logistics") ? 0 : shop.logistics;
    h.salespersonId = missing == QLatin1String("salesperson") ? 0 : 1;
    // A waybill of blanks counts as missing.
    h.waybill = missing == QLatin1String("waybill") ? QStringLiteral("  ") : QStringLiteral("SF1");
    const QString before = Snapshot(db());
    // Saved with no stored number, as a new shipment.
    QVERIFY(!SaveRepairShipment(session(), h, lines));
    QCOMPARE(books->messages.Last(), message);
    QCOMPARE(Snapshot(db()), before);
}

void RepairTest::distributeReceived_data()
{
    QTest::addColumn<std::optional<double>>("total");
    QTest::addColumn<QList<double>>("settled");
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<double>("shown");

    // Two shipments due 3 and 4.
    QTest::newRow("5 fills 3 and 2") << std::optional<double>(5) << QList<double>{3, 2} << QList<bool>{true, true} << 5.0;
    // 2 fits within the first due of 3, so the second row is neither settled nor ticked.
    QTest::newRow("2 fills the first only") << std::optional<double>(2) << QList<double>{2, 0}
                                            << QList<bool>{true, false} << 2.0;
    // Both rows take their whole due; the 3 beyond 7 are left unallocated but the total still
    // shows 10.
    QTest::newRow("10 leaves 3 unallocated") << std::optional<double>(10) << QList<double>{3, 4}
                                             << QList<bool>{true, true} << 10.0;
    // With no total every row takes its due and the total shown is 3 + 4 = 7.
    QTest::newRow("no total takes all") << std::optional<double>() << QList<double>{3, 4} << QList<bool>{true, true}
                                        << 7.0;
}

void RepairTest::distributeReceived()
{
    QFETCH(std::optional<double>, total);
    QFETCH(QList<double>, settled);
    QFETCH(QList<bool>, ticked);
    QFETCH(double, shown);

    Rows rows(2);
    rows[0].document = QStringLiteral("FF1");
    rows[0].due = 3;
    rows[1].document = QStringLiteral("FF2");
    rows[1].due = 4;
    // The returned value is the total to show in the received box.
    QCOMPARE(DistributeReceived(rows, total), shown);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rows[size_t(i)].settled, settled[i]);
        QCOMPARE(rows[size_t(i)].ticked, ticked[i]);
    }
}

QTEST_MAIN(RepairTest)
#include "tst_repair.moc"
