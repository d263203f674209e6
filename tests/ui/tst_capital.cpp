/*
 * Checks CapitalAmount against a table of amounts and their texts in capital figures: zero runs
 * inside and between groups of four digits, the 万 and 亿 groups, 角 and 分, rounding to cents and the
 * negative sign.
 */
#include "ui/CapitalAmount.h"

#include <QTest>

class TestCapital : public QObject {
    Q_OBJECT
private slots:
    void capital_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << u"零元整"_qs;
        QTest::newRow("one") << 1.0 << u"壹元整"_qs;
        QTest::newRow("ten keeps 壹拾") << 10.0 << u"壹拾元整"_qs;
        QTest::newRow("hundred") << 100.0 << u"壹佰元整"_qs;
        QTest::newRow("inner zero") << 105.0 << u"壹佰零伍元整"_qs;
        QTest::newRow("zeros collapse") << 1001.0 << u"壹仟零壹元整"_qs;
        QTest::newRow("ten thousand") << 100000.0 << u"壹拾万元整"_qs;
        QTest::newRow("full lower group") << 1001000.0 << u"壹佰万壹仟元整"_qs;
        QTest::newRow("zero before short group") << 1000100.0 << u"壹佰万零壹佰元整"_qs;
        QTest::newRow("empty group between") << 100010000.0 << u"壹亿零壹万元整"_qs;
        QTest::newRow("yi") << 200000000.0 << u"贰亿元整"_qs;
        QTest::newRow("wan yi") << 1000000000000.0 << u"壹万亿元整"_qs;
        QTest::newRow("all digits") << 1234567.89 << u"壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"_qs;
        QTest::newRow("jiao only") << 100.5 << u"壹佰元伍角"_qs;
        // A 分 after an empty 角 needs 零, so 1.05 is 壹元零伍分, while 100.5 has no 分 and simply ends at
        // 伍角.
        QTest::newRow("fen needs zero") << 1.05 << u"壹元零伍分"_qs;
        QTest::newRow("fen after tens") << 1000.05 << u"壹仟元零伍分"_qs;
        QTest::newRow("cents only") << 0.56 << u"伍角陆分"_qs;
        QTest::newRow("fen only") << 0.05 << u"伍分"_qs;
        // 12.345000001 rounds up to 12.35, giving 叁角伍分.
        QTest::newRow("rounded to cents") << 12.345000001 << u"壹拾贰元叁角伍分"_qs;
        QTest::newRow("negative") << -12.0 << u"负壹拾贰元整"_qs;
    }
    void capital()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(ui::CapitalAmount(amount), text);
    }
};

QTEST_MAIN(TestCapital)
#include "tst_capital.moc"
