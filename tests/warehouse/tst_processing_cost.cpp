/*
 * Table-driven test of AssemblyUnitPrice: unitPrice_data lists the ticked cost sources, the output
 * code and quantity, and the expected ok flag, unit price and refusal text, and unitPrice checks
 * each row. A refused row must still return a finite price, and the price is compared only on
 * success.
 */
#include "warehouse/processing/AssemblyCost.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <QTest>

#include <cmath>
#include <limits>

using warehouse::processing::CostSource;
namespace Texts = warehouse::processing::Texts;

Q_DECLARE_METATYPE(std::vector<CostSource>)

class TestProcessingCost : public QObject {
    Q_OBJECT
private slots:
    void unitPrice_data();
    void unitPrice();
};

void TestProcessingCost::unitPrice_data()
{
    QTest::addColumn<std::vector<CostSource>>("ticked");
    QTest::addColumn<QString>("outputCode");
    QTest::addColumn<double>("outputQuantity");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("refusal");

    const CostSource first{QStringLiteral("JL20240501001"), 120, 40, 20, 30};
    const CostSource second{QStringLiteral("JL20240501002"), 50, 10, 10, 20};
    // (120/40 × 20 + 30 + 50/10 × 10 + 20) ÷ 8 = 160 ÷ 8
    QTest::newRow("two requisitions with fees") << std::vector{first, second} << "P1" << 8.0 << true << 20.0 << "";
    // One source gives 100/30 × 10 + 0 = 1000/3, shared by 3 outputs that is 1000/9, written as
    // 100.0 / 9 so it matches within 1e-9.
    QTest::newRow("part of one requisition")
        << std::vector{CostSource{QStringLiteral("JL1"), 100, 30, 10, 0}} << "P1" << 3.0 << true << 100.0 / 9 << "";
    QTest::newRow("fee only") << std::vector<CostSource>{} << "P1" << 4.0 << true << 0.0 << "";
    QTest::newRow("no finished goods") << std::vector{first} << "" << 8.0 << false << 0.0 << Texts::NoOutput;
    QTest::newRow("output quantity 0") << std::vector{first} << "P1" << 0.0 << false << 0.0 << Texts::OutputQuantityZero;
    // 1e-8 falls under the zero tolerance, so it gets the same refusal as exactly 0.
    QTest::newRow("output quantity below the tolerance")
        << std::vector{first} << "P1" << 0.00000001 << false << 0.0 << Texts::OutputQuantityZero;
    // NaN passes no comparison, so it too must be refused as a zero output.
    QTest::newRow("output quantity not a number")
        << std::vector{first} << "P1" << std::numeric_limits<double>::quiet_NaN() << false << 0.0
        << Texts::OutputQuantityZero;
    QTest::newRow("requisition with nothing issued")
        << std::vector{first, CostSource{QStringLiteral("JL20240501003"), 0, 0, 0, 5}} << "P1" << 8.0 << false << 0.0
        << Texts::IssuedZero(QStringLiteral("JL20240501003"));
    // 1e308 / 1e-6 × 1e6 overflows to infinity, which must be refused rather than returned as a
    // price.
    QTest::newRow("material cost past a double")
        << std::vector{CostSource{QStringLiteral("JL1"), 1e308, 1e-6, 1e6, 0}} << "P1" << 1.0 << false << 0.0
        << Texts::CostInvalid;
}

void TestProcessingCost::unitPrice()
{
    QFETCH(std::vector<CostSource>, ticked);
    QFETCH(QString, outputCode);
    QFETCH(double, outputQuantity);
    QFETCH(bool, ok);
    QFETCH(double, price);
    QFETCH(QString, refusal);

    const auto result = warehouse::processing::AssemblyUnitPrice(ticked, outputCode, outputQuantity);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.refusal, refusal);
    // Holds on refused rows too, so no failure may leave infinity or NaN in the price.
    QVERIFY(std::isfinite(result.unitPrice));
    if (ok)
        QVERIFY2(std::fabs(result.unitPrice - price) < 1e-9, qPrintable(QString::number(result.unitPrice, 'g', 17)));
}

QTEST_GUILESS_MAIN(TestProcessingCost)
#include "tst_processing_cost.moc"
