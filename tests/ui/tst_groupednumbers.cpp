// Money as grids show it: two decimals with thousands separators; text
// that is no amount stays as typed.

#include "ui/GroupedNumbers.h"
#include "ui/grid/MoneyGridCells.h"

#include <QTest>

class GroupedNumbersTest : public QObject {
    Q_OBJECT

private slots:
    void money_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("price");
        QTest::newRow("zero") << 0.0 << "0.00" << "0.00";
        QTest::newRow("below a thousand") << 999.5 << "999.50" << "999.50";
        QTest::newRow("a thousand") << 1000.0 << "1,000.00" << "1,000.00";
        // The money text of 999.995 rounds to two decimals and carries into a new thousands group.
        // The price text keeps the third decimal instead.
        QTest::newRow("rounds up into a group") << 999.995 << "1,000.00" << "999.995";
        QTest::newRow("negative") << -12345.6 << "-12,345.60" << "-12,345.60";
        // The price text keeps three decimals (.891), where the money text rounds to .89.
        QTest::newRow("millions, a price's digits") << 1234567.891 << "1,234,567.89" << "1,234,567.891";
    }
    void money()
    {
        QFETCH(double, value);
        QFETCH(QString, money);
        QFETCH(QString, price);
        QCOMPARE(ui::GroupedMoneyText(value), money);
        QCOMPARE(ui::GroupedPriceText(value), price);
    }

    void typedCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "12345.6" << "12,345.60";
        // Separators the user typed are accepted on input, and the number is regrouped for
        // display.
        QTest::newRow("separators typed") << "1,234" << "1,234.00";
        // The currency sign is dropped before the amount is read.
        QTest::newRow("currency sign") << "￥88" << "88.00";
        // Input made only of blanks gives empty text, not 0.00.
        QTest::newRow("empty") << "  " << "";
        // Text that cannot be read as an amount comes back exactly as typed.
        QTest::newRow("no amount") << "十元" << "十元";
    }
    void typedCell()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(ui::MoneyCellText(typed), shown);
    }
};

QTEST_MAIN(GroupedNumbersTest)
#include "tst_groupednumbers.moc"
