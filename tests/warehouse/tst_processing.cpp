// Processing through its rules: what a requisition issues and costs, the
// refusals before anything is written, requisitions consumed by assemblies
// down to nothing, the processor's payable paid by a processing payment,
// and an assembly that is never applied twice.

#include "ProcessingRepairFixture.h"
#include "shell/maintenance/Consistency.h"
#include "trade/TradeTexts.h"
#include "trade/payments/Payments.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace docs_fixture;
using data::GoodsLines;
using movement_fixture::Line;
namespace Texts = warehouse::processing::Texts;

// Registered so that QTest data columns can carry line lists, header changes and assembly cases.
Q_DECLARE_METATYPE(data::GoodsLines)
using HeaderChange = std::function<void(RequisitionHeader&)>;
Q_DECLARE_METATYPE(HeaderChange)
// An assembly about to be saved.
struct Attempt {
    AssemblyHeader header;
    ConsumptionRows rows;
    GoodsLines outputs;
};
using AssemblyCase = std::function<void(shell::Session&, const Shop&, Attempt&)>;
Q_DECLARE_METATYPE(AssemblyCase)

class ProcessingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { books.reset(); }

    void requisitionIssuesAndCosts_data();
    void requisitionIssuesAndCosts();
    void requisitionRefused_data();
    void requisitionRefused();
    void resavedRequisitionKeepsItsCost();
    void usedRequisitionIsFrozen();
    void processingToPayment();
    void ownWorkshopOwesNothing();
    void loadedAssemblyIsNotSavedAgain();
    void assemblyRefused_data();
    void assemblyRefused();
    void consistencyFindsDrift();

private:
    data::Database& db() { return books->db; }
    shell::Session& session() { return *books->session; }
    // Reads a requisition's stored 未加工量, the quantity still open to assemblies.
    double unprocessed(const QString& number)
    {
        return db().ScalarDouble(QStringLiteral("select 未加工量 from 加工领料单 where 单号=?"), {number});
    }

    std::unique_ptr<TestBooks> books;
    Shop shop;
};

// Fresh books and a fresh shop for each test; the warehouse checks are registered before any test
// calls CheckConsistency.
void ProcessingTest::init()
{
    books = std::make_unique<TestBooks>();
    QVERIFY(books->IsValid());
    shop = SetUpShop(db());
    warehouse::RegisterWarehouseChecks();
}

// The columns are the issued quantity in base units, the cost, and the A1 and K1 stock left in
// main.
void ProcessingTest::requisitionIssuesAndCosts_data()
{
    QTest::addColumn<GoodsLines>("lines");
    QTest::addColumn<double>("issued");
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("a1Main");
    QTest::addColumn<double>("k1Main");

    const QString a1 = QStringLiteral("A1"), k1 = QStringLiteral("K1");
    const QString pc = QStringLiteral("个"), box = QStringLiteral("箱"), kg = QStringLiteral("kg");
    // 领料量 in base units over every posted row; 成本 at 加权价 (A1 4.25, K1 3.1).
    QTest::newRow("boxes and pieces") << GoodsLines{Line(1, a1, box, 2), Line(2, a1, pc, 3)} << 27.0 << 114.75
                                      << 73.0 << 10.5;
    // In the first row a 箱 is 12 个, so 2 箱 + 3 个 = 27 at 4.25 = 114.75, and main falls from 100 to
    // 73 while K1 stays at 10.5. In this row 0.5 kg at 3.1 = 1.55, and K1 falls from 10.5 to 10.
    QTest::newRow("half a kilo, never truncated") << GoodsLines{Line(1, k1, kg, 0.5)} << 0.5 << 1.55 << 100.0 << 10.0;
    // 12 + 0.25 = 12.25 个 of A1 plus 2.5 kg of K1 makes 14.75 issued. The cost is 52.0625 + 7.75 =
    // 59.8125, shown as 59.81. Main is left with 100 − 12.25 = 87.75 of A1 and 10.5 − 2.5 = 8 of
    // K1.
    QTest::newRow("two goods, three rows")
        << GoodsLines{Line(1, a1, box, 1), Line(2, k1, kg, 2.5), Line(3, a1, pc, 0.25)} << 14.75 << 59.81 << 87.75
        << 8.0;
}

void ProcessingTest::requisitionIssuesAndCosts()
{
    QFETCH(GoodsLines, lines);
    QFETCH(double, issued);
    QFETCH(double, cost);
    QFETCH(double, a1Main);
    QFETCH(double, k1Main);

    // SaveRequisition returns an empty number when the save is refused, and the last message
    // explains why.
    const QString number = SaveRequisition(session(), shop, Outsourced, lines);
    QVERIFY2(!number.isEmpty(), qPrintable(books->messages.Last()));
    const auto h = LoadRequisitionHeader(db(), number);
    QVERIFY(h);
    QCOMPARE(h->issued, issued);
    // A fresh requisition has nothing processed yet, so everything it issued is still unprocessed.
    QCOMPARE(h->unprocessed, issued);
    QCOMPARE(h->cost, cost);
    QCOMPARE(h->processorId, shop.processor);
    QCOMPARE(fixture::WarehouseStock(db(), shop.pieces, shop.main), a1Main);
    QCOMPARE(fixture::WarehouseStock(db(), shop.weighed, shop.main), k1Main);
    // Total A1 stock is the main warehouse's plus 20 held elsewhere.
    QCOMPARE(fixture::Stock(db(), shop.pieces), a1Main + 20);

    // Saved again unchanged, nothing moves.
    const QString before = Snapshot(db());
    RequisitionHeader again = *h;
    // The loaded header and its own lines are saved again under the same number. Every table must
    // stay exactly as it was, and consistency must find nothing.
    QVERIFY(SaveProcessingRequisition(session(), again, warehouse::movements::LoadMovementLines(db(), number), number));
    QCOMPARE(Snapshot(db()), before);
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void ProcessingTest::requisitionRefused_data()
{
    QTest::addColumn<HeaderChange>("change");
    QTest::addColumn<GoodsLines>("lines");
    QTest::addColumn<QString>("message");

    // Every case starts from one valid line of 5 个 and a header that would save; each row breaks
    // one thing.
    const GoodsLines good{Line(1, QStringLiteral("A1"), QStringLiteral("个"), 5)};
    const HeaderChange none = [](RequisitionHeader&) {};
    QTest::newRow("no warehouse") << HeaderChange([](RequisitionHeader& h) { h.warehouseId = 0; }) << good
                                  << QStringLiteral("请选择仓库！");
    QTest::newRow("no salesperson") << HeaderChange([](RequisitionHeader& h) { h.salespersonId = 0; }) << good
                                    << QStringLiteral("请选择业务员！");
    QTest::newRow("no method") << HeaderChange([](RequisitionHeader& h) { h.method = -1; }) << good
                               << QStringLiteral("请选择加工方式！");
    QTest::newRow("outsourced to no one") << HeaderChange([](RequisitionHeader& h) { h.processorId = 0; }) << good
                                          << Texts::ChooseProcessor;
    // Id 99 names no stored warehouse.
    QTest::newRow("warehouse gone") << HeaderChange([](RequisitionHeader& h) { h.warehouseId = 99; }) << good
                                    << QStringLiteral("仓库已经不存在，请重新选择！");
    QTest::newRow("no lines") << none << GoodsLines{} << Texts::QuantityMissing;
    // A single line numbered 2 leaves row 1 empty, which counts as no quantity.
    QTest::newRow("first row empty") << none << GoodsLines{Line(2, QStringLiteral("A1"), QStringLiteral("个"), 5)}
                                     << Texts::QuantityMissing;
    // Code ZZ is not among the goods, so the save is refused naming row 1.
    QTest::newRow("unknown goods") << none << GoodsLines{Line(1, QStringLiteral("ZZ"), QStringLiteral("个"), 5)}
                                   << trade::Texts::RowUnknownCode(1);
    QTest::newRow("issue below zero") << none << GoodsLines{Line(1, QStringLiteral("A1"), QStringLiteral("个"), -5)}
                                      << Texts::IssuedNegative;
}

void ProcessingTest::requisitionRefused()
{
    QFETCH(HeaderChange, change);
    QFETCH(GoodsLines, lines);
    QFETCH(QString, message);

    // The snapshot is taken first, so the comparison at the end proves the refusal wrote nothing.
    const QString before = Snapshot(db());
    RequisitionHeader h;
    h.date = session().WorkDate;
    h.number = QStringLiteral("JL20240501001");
    h.salespersonId = 1;
    h.warehouseId = shop.main;
    h.method = Outsourced;
    h.processorId = shop.processor;
    // The case's change is applied last, after every field has been filled validly.
    change(h);
    QVERIFY(!SaveProcessingRequisition(session(), h, lines));
    QCOMPARE(books->messages.Last(), message);
    QCOMPARE(Snapshot(db()), before);
}

void ProcessingTest::resavedRequisitionKeepsItsCost()
{
    const QString number =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 2)});
    // 2 个 at 4.25 = 8.50. The weighted price is then raised to 5.
    QCOMPARE(LoadRequisitionHeader(db(), number)->cost, 8.50);
    db().ExecuteSql(QStringLiteral("update 货品资料 set 加权价=5 where 货品ID=?"), {shop.pieces});
    // Only the remark changed: the stored cost stays; a changed line is priced today.
    auto h = LoadRequisitionHeader(db(), number);
    h->remark = QStringLiteral("补记");
    // Only the remark changes and the line is the same, so the cost stays at 8.50.
    QVERIFY(SaveProcessingRequisition(session(), *h, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 2)}, number));
    QCOMPARE(LoadRequisitionHeader(db(), number)->cost, 8.50);
    h = LoadRequisitionHeader(db(), number);
    // The quantity changes to 3 个, which is priced at today's 5: 3 × 5 = 15.00.
    QVERIFY(SaveProcessingRequisition(session(), *h, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 3)}, number));
    QCOMPARE(LoadRequisitionHeader(db(), number)->cost, 15.00);
}

void ProcessingTest::usedRequisitionIsFrozen()
{
    const QString number =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 10)});
    // An assembly consumes 4 of the 10, putting the requisition in use. Raising it to 20 is then
    // refused and nothing changes.
    QVERIFY(!SaveAssemblyOf(session(), shop, Outsourced, {Consume(db(), number, 4, 1)}, 2, 10).isEmpty());
    const QString before = Snapshot(db());
    auto h = LoadRequisitionHeader(db(), number);
    QVERIFY(!SaveProcessingRequisition(session(), *h, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 20)}, number));
    QCOMPARE(books->messages.Last(), Texts::RequisitionUsed);
    QCOMPARE(Snapshot(db()), before);
}

void ProcessingTest::processingToPayment()
{
    // 24 pieces costing 102.00 and 4 kg costing 12.40, sent to 加工厂.
    const QString pieces =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("A1"), QStringLiteral("箱"), 2)});
    const QString kilos =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("K1"), QStringLiteral("kg"), 4)});
    QVERIFY(!pieces.isEmpty() && !kilos.isEmpty());
    // Open requisitions are listed per method and processor: the two outsourced ones show only for
    // their processor, and none show for another processor or for the own workshop.
    QCOMPARE(ListOpenRequisitions(db(), Outsourced, shop.processor).size(), size_t(2));
    QVERIFY(ListOpenRequisitions(db(), Outsourced, shop.other).empty());
    QVERIFY(ListOpenRequisitions(db(), OwnWorkshop, 0).empty());

    // Part of the pieces: 10 at 1.50 a piece, into 5 finished goods.
    ConsumptionRows first{Consume(db(), pieces, 10, 1.5)};
    // 10 of the 24 pieces carry 102 / 24 × 10 = 42.50 of cost, plus a fee of 10 × 1.50 = 15.
    // Spread over 5 products that gives 57.50 / 5 = 11.50 each.
    const CostResult price = AssemblyUnitPrice(CostSources(db(), first), QStringLiteral("P1"), 5);
    QVERIFY(price.ok);
    QCOMPARE(price.unitPrice, (102.0 / 24 * 10 + 15) / 5);
    const QString one = SaveAssemblyOf(session(), shop, Outsourced, first, 5, price.unitPrice);
    QVERIFY2(!one.isEmpty(), qPrintable(books->messages.Last()));
    // 24 − 10 leaves 14 unprocessed.
    QCOMPARE(unprocessed(pieces), 14.0);
    const auto a1 = LoadAssemblyHeader(db(), one);
    // The fee is owed in full, so open equals fee and the processor's payable rises by 15. The
    // products are received into the second warehouse.
    QCOMPARE(a1->fee, 15.0);
    QCOMPARE(a1->open, 15.0);
    QCOMPARE(a1->processorId, shop.processor);
    QCOMPARE(a1->warehouseId, shop.second);
    QCOMPARE(fixture::WarehouseStock(db(), shop.product, shop.second), 5.0);
    // The product's weighted price equals the assembly's unit price of 11.50.
    QCOMPARE(fixture::Weighted(db(), shop.product), 11.5);
    QCOMPARE(fixture::Payable(db(), shop.processor), 15.0);
    const ConsumptionRows stored = LoadConsumption(db(), one);
    QCOMPARE(stored.size(), size_t(1));
    // The stored row keeps the 24 that was unprocessed when it was consumed, not the 14 left after
    // it.
    QCOMPARE(stored[0].unprocessed, 24.0);
    QCOMPARE(stored[0].processed, 10.0);
    QCOMPARE(stored[0].fee, 15.0);

    // What is left of both: the requisitions are used up and no longer offered.
    const QString two = SaveAssemblyOf(session(), shop, Outsourced,
                                       {Consume(db(), pieces, 14, 1.5), Consume(db(), kilos, 4, 2)}, 6, 20);
    // Fees of 14 × 1.50 + 4 × 2 = 29 make the payable 15 + 29 = 44, and the product stock 5 + 6 =
    // 11.
    QVERIFY2(!two.isEmpty(), qPrintable(books->messages.Last()));
    QCOMPARE(unprocessed(pieces), 0.0);
    QCOMPARE(unprocessed(kilos), 0.0);
    // With both requisitions at zero, nothing is offered any more.
    QVERIFY(ListOpenRequisitions(db(), Outsourced, shop.processor).empty());
    QCOMPARE(LoadAssemblyHeader(db(), two)->fee, 29.0);
    QCOMPARE(fixture::Payable(db(), shop.processor), 44.0);
    QCOMPARE(fixture::WarehouseStock(db(), shop.product, shop.second), 11.0);

    // A processing payment of 30.00 settles the first assembly and half of the second.
    using namespace trade::payments;
    // Both assemblies are open to a processing payment.
    std::vector<trade::AllocationRow> rows = ListOpenDocuments(db(), ProcessingPaymentKind(), shop.processor);
    QCOMPARE(rows.size(), size_t(2));
    // Allocating 30 settles the first assembly's 15 and puts the other 15 on the second. That
    // leaves 29 − 15 = 14 open there and 44 − 30 = 14 payable.
    AutoAllocate(rows, 30.0);
    PaymentHeader pay;
    pay.date = session().WorkDate;
    // The payment's number is drawn with the JF prefix for its date.
    pay.number = data::NewDocumentNumberFor(db(), QStringLiteral("JF"), pay.date);
    pay.partnerId = shop.processor;
    pay.method = 1;
    pay.accountId = 2;
    pay.salespersonId = 1;
    pay.amount = 30;
    QVERIFY2(SavePayment(session(), ProcessingPaymentKind(), pay, rows), qPrintable(books->messages.Last()));
    QCOMPARE(fixture::Payable(db(), shop.processor), 14.0);
    QCOMPARE(LoadAssemblyHeader(db(), one)->open, 0.0);
    QCOMPARE(LoadAssemblyHeader(db(), two)->open, 14.0);
    const QStringList findings = shell::CheckConsistency(db());
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

void ProcessingTest::ownWorkshopOwesNothing()
{
    const QString number =
        SaveRequisition(session(), shop, OwnWorkshop, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 8)});
    // An own-workshop requisition is listed under processor 0, not under the outsourced processor.
    QVERIFY(ListOpenRequisitions(db(), Outsourced, shop.processor).empty());
    QCOMPARE(ListOpenRequisitions(db(), OwnWorkshop, 0).size(), size_t(1));
    const QString assembly = SaveAssemblyOf(session(), shop, OwnWorkshop, {Consume(db(), number, 8, 1.25)}, 4, 9);
    QVERIFY2(!assembly.isEmpty(), qPrintable(books->messages.Last()));
    const auto h = LoadAssemblyHeader(db(), assembly);
    // The fee is 8 × 1.25 = 10, yet nothing is open and no processor is owed.
    QCOMPARE(h->fee, 10.0);
    QCOMPARE(h->open, 0.0);
    QCOMPARE(h->processorId, 0);
    QCOMPARE(h->warehouseId, shop.second);
    QCOMPARE(fixture::Payable(db(), shop.processor), 0.0);
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void ProcessingTest::loadedAssemblyIsNotSavedAgain()
{
    const QString number =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 10)});
    const QString assembly = SaveAssemblyOf(session(), shop, Outsourced, {Consume(db(), number, 4, 2)}, 2, 10);
    QVERIFY(!assembly.isEmpty());
    const QString before = Snapshot(db());
    auto h = LoadAssemblyHeader(db(), assembly);
    // Saving a loaded assembly under its own number is refused with AssemblyStored, and the
    // snapshot shows nothing was applied a second time.
    QVERIFY(!SaveAssembly(session(), *h, LoadConsumption(db(), assembly), trade::LoadGoodsLines(db(), assembly),
                          assembly));
    QCOMPARE(books->messages.Last(), Texts::AssemblyStored);
    QCOMPARE(Snapshot(db()), before);
}

void ProcessingTest::assemblyRefused_data()
{
    QTest::addColumn<AssemblyCase>("prepare");
    QTest::addColumn<QString>("message");

    // Each case starts from an outsourced requisition of 10 pieces and an
    // assembly of 4 of them at 1.00 into 2 P1; it changes what it tests.
    const auto change = [](std::function<void(shell::Session&, const Shop&, Attempt&)> f) {
        return AssemblyCase(std::move(f));
    };
    QTest::newRow("outsourced to no one") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.header.processorId = 0;
    }) << Texts::ChooseProcessor;
    QTest::newRow("no receiving warehouse") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.header.warehouseId = 0;
    }) << QStringLiteral("请选择加工入库！");
    QTest::newRow("nothing processed") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.rows[0].processed = 0;
    }) << Texts::ProcessedZero;
    QTest::newRow("more than is left") << change([](shell::Session&, const Shop&, Attempt& a) {
        // Just over the 10 still unprocessed.
        a.rows[0].processed = 10.000001;
    }) << Texts::ProcessedTooMuch;
    QTest::newRow("no fee owed") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.rows[0].unitFee = 0;
        a.rows[0].fee = 0;
    }) << Texts::FeeZero;
    QTest::newRow("another processor's requisition") << change([](shell::Session&, const Shop& shop, Attempt& a) {
        a.header.processorId = shop.other;
    }) << Texts::RequisitionNotOpen(QStringLiteral("JL20240501001"));
    QTest::newRow("consumed meanwhile") << change([](shell::Session& s, const Shop& shop, Attempt& a) {
        // Another assembly takes 5 while the list still offers all 10.
        QVERIFY(!SaveAssemblyOf(s, shop, Outsourced, {Consume(s.Db(), a.rows[0].requisition, 5, 1)}, 1, 1).isEmpty());
        // A fresh number is drawn after that save, so the attempt does not reuse a stored number.
        // Processing 8 then exceeds the 5 left.
        a.header.number = data::NewDocumentNumberFor(s.Db(), QStringLiteral("JG"), a.header.date);
        a.rows[0].processed = 8;
    }) << Texts::ProcessedTooMuch;
    QTest::newRow("no finished goods") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.outputs.clear();
    }) << trade::Texts::QuantityZero;
    QTest::newRow("negative processed") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.rows[0].processed = -3;
    }) << Texts::ProcessedNegative(1);
    QTest::newRow("negative fee") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.rows[0].unitFee = -1;
        a.rows[0].fee = -4;
    }) << Texts::FeeNegative(1);
    QTest::newRow("negative output") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.outputs[0].quantity = -3;
    }) << Texts::OutputNotPositive(1);
    QTest::newRow("zero output on the second line") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.outputs.push_back(fixture::Line(2, QStringLiteral("P1"), QStringLiteral("个"), 0, 10));
    }) << Texts::OutputNotPositive(2);
    QTest::newRow("fee not a number") << change([](shell::Session&, const Shop&, Attempt& a) {
        a.rows[0].fee = qQNaN();
    }) << trade::Texts::RowNotFinite(1);
    QTest::newRow("fee per piece past the bounds") << change([](shell::Session&, const Shop&, Attempt& a) {
        // 1e12 per piece × 4 = 4e12 in total is refused with the same row message as the NaN fee.
        a.rows[0].unitFee = 1e12;
        a.rows[0].fee = 4e12;
    }) << trade::Texts::RowNotFinite(1);
}

void ProcessingTest::assemblyRefused()
{
    QFETCH(AssemblyCase, prepare);
    QFETCH(QString, message);

    // Built fresh for each case: a requisition of 10 个, consuming 4 at 1.00 into 2 P1 at 10. The
    // case's change runs before the snapshot, so any saves it makes are part of the starting
    // state.
    Attempt a;
    const QString requisition =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 10)});
    a.header = Assembly(session(), shop, Outsourced);
    a.rows = {Consume(db(), requisition, 4, 1)};
    a.outputs = {fixture::Line(1, QStringLiteral("P1"), QStringLiteral("个"), 2, 10)};
    prepare(session(), shop, a);
    const QString before = Snapshot(db());
    QVERIFY(!SaveAssembly(session(), a.header, a.rows, a.outputs));
    QCOMPARE(books->messages.Last(), message);
    QCOMPARE(Snapshot(db()), before);
    // The refusal also leaves the books consistent.
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
}

void ProcessingTest::consistencyFindsDrift()
{
    const QString number =
        SaveRequisition(session(), shop, Outsourced, {Line(1, QStringLiteral("A1"), QStringLiteral("个"), 10)});
    const QString assembly = SaveAssemblyOf(session(), shop, Outsourced, {Consume(db(), number, 4, 2)}, 2, 10);
    // The books start consistent. Then the requisition's 未加工量 is set above its 领料量 of 10, and the
    // assembly's 未付款 is set to 3.
    QVERIFY(shell::CheckConsistency(db()).isEmpty());
    db().ExecuteSql(QStringLiteral("update 加工领料单 set 未加工量=11 where 单号=?"), {number});
    db().ExecuteSql(QStringLiteral("update 加工组装单 set 未付款=3 where 单号=?"), {assembly});
    const QStringList findings = shell::CheckConsistency(db());
    // Four findings are expected. Three are matched by their text: the out-of-range 未加工量, the
    // assembly's 未付款, and the processor's payable.
    QVERIFY2(findings.size() == 4, qPrintable(findings.join(QLatin1Char('\n'))));
    QVERIFY(findings.filter(QStringLiteral("未加工量 11 不在 0 与领料量 10 之间")).size() == 1);
    QVERIFY(findings.filter(QStringLiteral("加工组装单 ") + assembly + QStringLiteral(" 的未付款 3.00")).size() == 1);
    QVERIFY(findings.filter(QStringLiteral("供应商「加工厂」的应付款")).size() == 1);
}

QTEST_MAIN(ProcessingTest)
#include "tst_processing.moc"
