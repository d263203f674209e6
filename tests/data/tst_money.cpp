// Money: one parser, half-up rounding on the decimal value, one format.

#include "data/Money.h"

#include <QtTest>

#include <cmath>
#include <limits>

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    // A line amount is rounded half-up on the decimal product, not on the
    // binary double that stands for it.
    void lineAmount_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");
        // 2.5 × 26.33 is 65.825 in decimal, and half-up rounding gives 65.83 whatever binary value
        // the double product takes.
        QTest::newRow("2.5 × 26.33") << 2.5 << 26.33 << 65.83;
        QTest::newRow("0.5 × 2.01") << 0.5 << 2.01 << 1.01;
        QTest::newRow("0.5 × 12.35") << 0.5 << 12.35 << 6.18;
        QTest::newRow("0.5 × 1.15") << 0.5 << 1.15 << 0.58;
        // 3 × 0.335 is 1.005 in decimal, which rounds to 1.01.
        QTest::newRow("3 × 0.335") << 3.0 << 0.335 << 1.01;
        QTest::newRow("below half") << 1.0 << 2.004 << 2.0;
        // Half-up works away from zero: -0.5 × 2.01 = -1.005 becomes -1.01.
        QTest::newRow("negative half") << -0.5 << 2.01 << -1.01;
        QTest::newRow("whole") << 12.0 << 8.0 << 96.0;
        // 1000000 × 1234.565 is already whole cents, so the amount keeps its full value.
        QTest::newRow("large") << 1000000.0 << 1234.565 << 1234565000.0;
    }
    void lineAmount()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, amount);
        QCOMPARE(money::LineAmount(quantity, price), amount);
    }

    // Sums of cents carry no binary dust once rounded.
    void roundingRemovesDust()
    {
        // The trailing 0.000000000025 is far below half a cent, so rounding drops it; ten
        // additions of 0.1 likewise come out as exactly 1.0.
        QCOMPARE(money::RoundCents(61512.300000000025), 61512.3);
        double sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += 0.1;
        QCOMPARE(money::RoundCents(sum), 1.0);
        // Infinity passes through rounding unchanged instead of becoming a finite number.
        QVERIFY(std::isinf(money::RoundCents(std::numeric_limits<double>::infinity())));
        // SameCents compares after rounding to cents: 0.1 + 0.2 and 0.3 agree, while a one-cent
        // gap does not.
        QVERIFY(money::SameCents(0.1 + 0.2, 0.3));
        QVERIFY(!money::SameCents(0.30, 0.31));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "100" << true << 100.0;
        QTest::newRow("decimals kept") << "2.345" << true << 2.345;
        QTest::newRow("yuan sign") << "¥100" << true << 100.0;
        QTest::newRow("full-width yuan") << "￥1,234.50" << true << 1234.5;
        QTest::newRow("negative yuan") << "-¥5" << true << -5.0;
        QTest::newRow("spaces") << " 12 " << true << 12.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        // Exponent form is refused even for a finite value, as are inf and hex, so only plain
        // decimal text with an optional sign, yuan mark and commas counts.
        QTest::newRow("exponent") << "1e300" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // What a Chinese input method types in full-width mode.
        QTest::newRow("full-width digits") << "１２３" << true << 123.0;
        QTest::newRow("full-width point") << "１２．５" << true << 12.5;
        QTest::newRow("ideographic point") << "１２。５" << true << 12.5;
        // The full-width minus and comma are read like their ASCII forms, so －１，２３４ gives -1234.
        QTest::newRow("full-width sign and comma") << "－１，２３４" << true << -1234.0;
        QTest::newRow("full-width space and yuan") << "　￥５　" << true << 5.0;
        // Only ASCII and full-width digits count; Arabic-Indic digits are refused.
        QTest::newRow("other script's digits") << "١٢٣" << false << 0.0;
        QTest::newRow("full-width letters") << "１ｅ３" << false << 0.0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const std::optional<double> v = money::ParseAmount(text);
        QCOMPARE(v.has_value(), valid);
        // Only a successful parse has a value to compare.
        if (valid)
            QCOMPARE(*v, value);
    }

    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("minDecimals");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("quantity");
        // MoneyText always shows two decimals, while QuantityText shows at least minDecimals, so 3
        // becomes 3.0 when minDecimals is 1.
        QTest::newRow("whole") << 3.0 << 1 << "3.00" << "3.0";
        QTest::newRow("stored digits stay") << 0.25 << 1 << "0.25" << "0.25";
        // Money text rounds 2.345 half-up to 2.35, while quantity text keeps all three stored
        // digits.
        QTest::newRow("half cent up") << 2.345 << 0 << "2.35" << "2.345";
        // Negative zero prints with no sign in either form.
        QTest::newRow("negative zero") << -0.0 << 0 << "0.00" << "0";
        // Money text rounds 0.0000125 to 0.00, while quantity text keeps every digit.
        QTest::newRow("digits past six decimals stay") << 0.0000125 << 1 << "0.00" << "0.0000125";
        QTest::newRow("sum without dust") << 0.1 + 0.2 << 0 << "0.30" << "0.3";
    }
    void format()
    {
        QFETCH(double, value);
        QFETCH(int, minDecimals);
        QFETCH(QString, money);
        QFETCH(QString, quantity);
        QCOMPARE(money::MoneyText(value), money);
        QCOMPARE(money::QuantityText(value, minDecimals), quantity);
    }
};

QTEST_APPLESS_MAIN(MoneyTest)
#include "tst_money.moc"
