/*
 * Checks the stock-value report (库存商品价值) over goods rows written straight into fresh books. Each
 * test opens a StockValueWindow, reads its model as text rows ending in a 合计 row, and compares
 * them with the expected values. One test also prints the model to PDF. Another traces the 加权价
 * that two costing methods give the lighters of LighterShop, before and after a sale. The last
 * empties the goods table.
 */
#include "TestBooks.h"
#include "finance/stockvalue/StockValue.h"
#include "finance/stockvalue/StockValueWindow.h"
#include "ui/report/ReportPrint.h"
#include "ui/report/ReportTableModel.h"

#include "../trade/LighterShop.h"
#include "../ui/PdfText.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets QTest::addColumn and QFETCH hold data::CostMethod values in the test data table.
Q_DECLARE_METATYPE(data::CostMethod)

// "库存商品价值" over small books, as shown and as printed.
class TestStockValue : public QObject {
    Q_OBJECT

private:
    // Finds the line coded "HJ" and formats it as quantity × price to 6 places = value to 2
    // places, for example "140 × 3.666667 = 513.33". Returns an empty string when no such line
    // exists, so QTEST shows a mismatch.
    static QString lighterValue(TestBooks& b)
    {
        for (const finance::StockValueLine& l : finance::StockValueLines(b.db))
            if (l.code == QStringLiteral("HJ"))
                return QStringLiteral("%1 × %2 = %3").arg(l.quantity).arg(l.price, 0, 'f', 6).arg(l.value, 0, 'f', 2);
        return {};
    }

    // Joins each row's cells with '|', so the total row's empty cells come out as "合计|||||11.75".
    static QStringList shown(const ui::ReportTableModel* m)
    {
        QStringList lines;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->TextAt(r, c);
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    // Sets 总库存量 and 加权价 directly, with the unit always '个'.
    static void addGoods(TestBooks& b, const QString& code, const QString& name, double stock, double price)
    {
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 基本单位, 总库存量, 加权价) "
                                               "values (?, ?, '个', ?, ?)"),
                                {code, name, stock, price}));
    }

private slots:
    void valuesAndTotal()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        addGoods(b, u"A01"_qs, u"螺丝"_qs, 3, 2.5);
        addGoods(b, u"B02"_qs, u"垫片"_qs, 0, 4);
        // 12.75 × 1/3 gives 4.25, while the price shows rounded as 0.333333.
        addGoods(b, u"C03"_qs, u"电线"_qs, 12.75, 1.0 / 3);
        finance::StockValueWindow w(*b.session);
        QStringList titles;
        for (const ui::ReportColumn& c : w.Model()->Columns())
            titles << c.title;
        QCOMPARE(titles, QStringList({u"货品编码"_qs, u"货品名称"_qs, u"单位"_qs, u"库存量"_qs, u"加权价"_qs, u"金额"_qs}));
        // Rows come in code order. The total is 0.00 + 7.50 + 0.00 + 4.25 = 11.75, and quantities
        // drop trailing zeros (3, 12.75).
        QCOMPARE(shown(w.Model()), QStringList({
                                       u"qt|其它|次|0|0.00|0.00"_qs,
                                       u"A01|螺丝|个|3|2.50|7.50"_qs,
                                       u"B02|垫片|个|0|4.00|0.00"_qs,
                                       u"C03|电线|个|12.75|0.333333|4.25"_qs,
                                       u"合计|||||11.75"_qs,
                                   }));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"v.pdf"_qs);
        QVERIFY(ui::RenderToPdf(ui::ReportPrintTable(*w.Model(), u"库存商品价值"_qs), pdf));
        const QString text = PdfText(pdf);
        QCOMPARE(PdfCount(text, u"库存商品价值"_qs), 1);
        // The extracted PDF text has no gaps between cells, so the A01 row reads as one run of
        // characters.
        QCOMPARE(PdfCount(text, u"A01螺丝个32.507.50"_qs), 1);
        QCOMPARE(PdfCount(text, u"合计11.75"_qs), 1);
    }

    // The list values stock at the 加权价 the books' costing method built:
    // the lighters of LighterShop before and after 40 are sold.
    void followsTheCostMethod_data()
    {
        QTest::addColumn<data::CostMethod>("method");
        QTest::addColumn<QString>("bought");
        QTest::addColumn<QString>("afterSale");
        // The sale lowers only the quantity, 140 to 100: 100 × 3.666667 = 366.67 and 100 ×
        // 0.567857 = 56.79.
        QTest::newRow("按进货单行平均") << data::CostMethod::LineMean << u"140 × 3.666667 = 513.33"_qs
                                        << u"100 × 3.666667 = 366.67"_qs;
        QTest::newRow("移动加权平均") << data::CostMethod::MovingAverage << u"140 × 0.567857 = 79.50"_qs
                                      << u"100 × 0.567857 = 56.79"_qs;
    }
    void followsTheCostMethod()
    {
        QFETCH(data::CostMethod, method);
        TestBooks b;
        const fixture::LighterShop shop = fixture::BuyLighters(b, method);
        QTEST(lighterValue(b), "bought");
        QVERIFY(fixture::SellLighters(b, shop, 40));
        QTEST(lighterValue(b), "afterSale");
    }

    void emptyGoodsTable()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // With no goods left, even the "qt" row goes and only a zero total remains.
        QVERIFY(b.db.ExecuteSql(QStringLiteral("delete from 货品资料")));
        finance::StockValueWindow w(*b.session);
        QCOMPARE(shown(w.Model()), QStringList({u"合计|||||0.00"_qs}));
    }
};

QTEST_MAIN(TestStockValue)
#include "tst_stockvalue.moc"
