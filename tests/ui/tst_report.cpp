/*
 * Tests ReportTableModel and its printed form. Columns are declared with a title and a kind,
 * optionally followed by a width, a flag saying whether the column is summed, and a flag saying
 * whether it is editable. SetRows loads the data, and SetTotalRow appends a total row that is
 * recomputed after SetValue and AppendRows. ReportPrintTable converts a model into a PrintTable,
 * which RenderToPdf writes out and PdfText reads back. Each test builds its own model.
 */
#include "ui/report/ReportPrint.h"
#include "ui/report/ReportTableModel.h"

#include "PdfText.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using ui::ColumnKind;
using ui::ReportTableModel;

// Registering ColumnKind lets it serve as a QTest data column and travel inside a QVariant.
Q_DECLARE_METATYPE(ui::ColumnKind)

// The shared report table: typed cells, a total row from the unrounded
// values, edits of typed numbers, and its printed form.
class TestReport : public QObject {
    Q_OBJECT

private:
    // Three goods of a third each; the price column is not summed.
    static void fillThirds(ReportTableModel& m)
    {
        m.SetColumns({{u"名称"_qs}, {u"数量"_qs, ColumnKind::Quantity}, {u"单价"_qs, ColumnKind::Money, 80, false},
                      {u"金额"_qs, ColumnKind::Money}});
        // 丙's quantity is null, to check that an empty cell adds nothing to the total.
        m.SetRows({{u"甲"_qs, 1.0, 1.0 / 3, 1.0 / 3}, {u"乙"_qs, 2.0, 1.0 / 3, 1.0 / 3}, {u"丙"_qs, QVariant(), 1.0 / 3, 1.0 / 3}});
    }

private slots:
    void cellText_data()
    {
        QTest::addColumn<ColumnKind>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // Money rounds half-up on the decimal value, not on the binary double.
        QTest::newRow("money half cent up") << ColumnKind::Money << QVariant(2.5 * 26.33) << u"65.83"_qs;
        QTest::newRow("money 0.5×2.01") << ColumnKind::Money << QVariant(0.5 * 2.01) << u"1.01"_qs;
        QTest::newRow("money 0.5×1.15") << ColumnKind::Money << QVariant(0.5 * 1.15) << u"0.58"_qs;
        QTest::newRow("money negative half") << ColumnKind::Money << QVariant(-1.005) << u"-1.01"_qs;
        // 0.004999 stays below half a cent, so it shows 0.00.
        QTest::newRow("money below half cent") << ColumnKind::Money << QVariant(0.004999) << u"0.00"_qs;
        // -0.001 rounds to zero and shows without a minus sign.
        QTest::newRow("money tiny negative") << ColumnKind::Money << QVariant(-0.001) << u"0.00"_qs;
        QTest::newRow("money carry") << ColumnKind::Money << QVariant(99.995) << u"100.00"_qs;
        QTest::newRow("money whole") << ColumnKind::Money << QVariant(7.0) << u"7.00"_qs;
        // Error beyond the cents is dropped, and thousands separators are added.
        QTest::newRow("money dust") << ColumnKind::Money << QVariant(61512.300000000025) << u"61,512.30"_qs;
        QTest::newRow("money large") << ColumnKind::Money << QVariant(123456789012.345) << u"123,456,789,012.35"_qs;
        // Even 1e18 is written out in full digits, not in exponent form.
        QTest::newRow("money huge") << ColumnKind::Money << QVariant(1e18) << u"1,000,000,000,000,000,000.00"_qs;
        // A null money value shows as empty text, not as 0.00.
        QTest::newRow("money empty") << ColumnKind::Money << QVariant() << QString();
        QTest::newRow("price two decimals") << ColumnKind::Price << QVariant(2.5) << u"2.50"_qs;
        // Prices show at least two decimals, and more when the value has them.
        QTest::newRow("price more decimals") << ColumnKind::Price << QVariant(0.125) << u"0.125"_qs;
        QTest::newRow("quantity half") << ColumnKind::Quantity << QVariant(2.5) << u"2.5"_qs;
        QTest::newRow("quantity whole") << ColumnKind::Quantity << QVariant(3.0) << u"3"_qs;
        // The binary error in 0.1 + 0.2 is removed, and trailing zeros are dropped.
        QTest::newRow("quantity dust") << ColumnKind::Quantity << QVariant(0.1 + 0.2) << u"0.3"_qs;
        QTest::newRow("quantity many digits") << ColumnKind::Quantity << QVariant(12345.6789012) << u"12345.6789012"_qs;
        QTest::newRow("quantity small") << ColumnKind::Quantity << QVariant(0.0000125) << u"0.0000125"_qs;
        QTest::newRow("quantity negative") << ColumnKind::Quantity << QVariant(-4.75) << u"-4.75"_qs;
        // Negative zero shows as 0.
        QTest::newRow("quantity zero") << ColumnKind::Quantity << QVariant(-0.0) << u"0"_qs;
        QTest::newRow("quantity empty") << ColumnKind::Quantity << QVariant() << QString();
        QTest::newRow("integer") << ColumnKind::Integer << QVariant(qint64(42)) << u"42"_qs;
        QTest::newRow("date") << ColumnKind::Date << QVariant(QDate(2012, 9, 1)) << u"2012-09-01"_qs;
        QTest::newRow("text") << ColumnKind::Text << QVariant(u"事假"_qs) << u"事假"_qs;
    }
    void cellText()
    {
        QFETCH(ColumnKind, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        ReportTableModel m({{u"列"_qs, kind}});
        m.SetRows({{value}});
        QCOMPARE(m.TextAt(0, 0), text);
        QCOMPARE(m.data(m.index(0, 0)).toString(), text);
        // The display text is formatted, while ValueRole returns the stored value unchanged.
        QCOMPARE(m.data(m.index(0, 0), ReportTableModel::ValueRole), value);
    }

    // The total adds the stored values: three rows of 1/3 make 1.00, not
    // 3 × 0.33; an empty cell counts as 0; unsummed columns stay empty.
    void totalFromUnroundedValues()
    {
        ReportTableModel m;
        fillThirds(m);
        QCOMPARE(m.rowCount(), 3);
        m.SetTotalRow(u"合计"_qs);
        QCOMPARE(m.rowCount(), 4);
        // DataRowCount leaves the total row out of its count.
        QCOMPARE(m.DataRowCount(), 3);
        const QStringList shown = {m.TextAt(0, 3), m.TextAt(1, 3), m.TextAt(2, 3)};
        QCOMPARE(shown, QStringList({u"0.33"_qs, u"0.33"_qs, u"0.33"_qs}));
        QStringList total;
        for (int c = 0; c < m.columnCount(); ++c)
            total << m.TextAt(3, c);
        // The quantity total is 1 + 2 + empty = 3. The unsummed price column stays empty. The
        // money total is 3 × 1/3 = 1.00.
        QCOMPARE(total, QStringList({u"合计"_qs, u"3"_qs, QString(), u"1.00"_qs}));
        QCOMPARE(m.TextAt(2, 1), QString());

        // The total follows changed and appended rows.
        m.SetValue(2, 3, 10.0);
        // Setting row 2 to 10 makes the total 1/3 + 1/3 + 10 = 10.666…, shown as 10.67.
        QCOMPARE(m.TextAt(3, 3), u"10.67"_qs);
        // The appended row goes in before the total row, which moves down to index 4. The quantity
        // total becomes 3 + 0.5 = 3.5.
        m.AppendRows({{u"丁"_qs, 0.5, QVariant(), QVariant()}});
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(m.TextAt(4, 0), u"合计"_qs);
        QCOMPARE(m.TextAt(4, 1), u"3.5"_qs);
        m.RemoveTotalRow();
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.TextAt(3, 0), u"丁"_qs);
    }

    void emptyTableHasOnlyTheTotalRow()
    {
        ReportTableModel m({{u"名称"_qs}, {u"金额"_qs, ColumnKind::Money}});
        m.SetTotalRow(u"合计"_qs);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.TextAt(0, 0), u"合计"_qs);
        // With no data rows, the money total shows 0.00 rather than empty text.
        QCOMPARE(m.TextAt(0, 1), u"0.00"_qs);
    }

    void alignmentByKind()
    {
        ReportTableModel m;
        fillThirds(m);
        auto align = [&m](int c) { return Qt::Alignment(m.data(m.index(0, c), Qt::TextAlignmentRole).toInt()); };
        // Name text is left-aligned, while quantity and money are right-aligned.
        QVERIFY(align(0) & Qt::AlignLeft);
        QVERIFY(align(1) & Qt::AlignRight);
        QVERIFY(align(3) & Qt::AlignRight);
    }

    // Editable columns take typed numbers; text that is no number is refused
    // and keeps the cell; an emptied cell is no record again.
    void typedNumbers()
    {
        ReportTableModel m({{u"姓名"_qs}, {u"罚款"_qs, ColumnKind::Money, 80, true, true}});
        m.SetRows({{u"店主"_qs, QVariant()}});
        m.SetTotalRow(u"合计"_qs);
        const QModelIndex cell = m.index(0, 1);
        // The name column is not editable, so the edit is refused.
        QVERIFY(!m.setData(m.index(0, 0), u"x"_qs));
        QVERIFY(!m.setData(m.index(1, 1), u"5"_qs)); // the total row
        // A currency sign and thousands separators are accepted in typed text.
        QVERIFY(m.setData(cell, u"￥1,200.5"_qs));
        QCOMPARE(m.TextAt(0, 1), u"1,200.50"_qs);
        QVERIFY(m.setData(cell, u" 12.345 "_qs));
        QCOMPARE(m.ValueAt(0, 1).toDouble(), 12.345);
        QCOMPARE(m.TextAt(0, 1), u"12.35"_qs);
        // The edit role returns the unrounded value as plain text, while the display rounds it to
        // 12.35.
        QCOMPARE(m.data(cell, Qt::EditRole).toString(), u"12.345"_qs);
        // An overflowing value, nan and a second decimal point are all refused.
        for (const QString bad : {u"abc"_qs, u"1e999"_qs, u"nan"_qs, u"12.3.4"_qs})
            QVERIFY2(!m.setData(cell, bad), qPrintable(bad));
        QCOMPARE(m.ValueAt(0, 1).toDouble(), 12.345);
        QVERIFY(m.setData(cell, QString()));
        // Empty text clears the stored value, so the total falls back to 0.00.
        QVERIFY(m.ValueAt(0, 1).isNull() || !m.ValueAt(0, 1).isValid());
        QCOMPARE(m.TextAt(1, 1), u"0.00"_qs);
    }

    // The printed table holds the title, the subtitle, the column titles and
    // the rows as shown, the total row included, as text in the PDF.
    void printedTable()
    {
        ReportTableModel m;
        fillThirds(m);
        m.SetTotalRow(u"合计"_qs);
        const ui::PrintTable t = ui::ReportPrintTable(m, u"库存商品价值"_qs, u"仓库：总仓"_qs);
        QCOMPARE(t.ColumnCount(), 4);
        // The printed table has two heading rows (title and subtitle), one row of column titles,
        // and the four model rows including the total.
        QCOMPARE(t.RowCount(), 2 + 1 + 4);
        QCOMPARE(t.TextAt(0, 0), u"库存商品价值"_qs);
        QCOMPARE(t.TextAt(1, 0), u"仓库：总仓"_qs);
        QCOMPARE(t.TextAt(2, 3), u"金额"_qs);
        QCOMPARE(t.TextAt(6, 0), u"合计"_qs);
        QCOMPARE(t.TextAt(6, 3), u"1.00"_qs);
        // Row 4 is the second data row, 乙, and its money cell is right-aligned.
        QVERIFY(t.RowAt(4).cells[3].align & Qt::AlignRight);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"r.pdf"_qs);
        QVERIFY(ui::RenderToPdf(t, pdf));
        const QString text = PdfText(pdf);
        QVERIFY2(PdfCount(text, u"库存商品价值"_qs) == 1, qPrintable(text));
        // The cells of a row run together in the PDF text: 合计, 3, the empty price and 1.00.
        QVERIFY(PdfCount(text, u"合计31.00"_qs) == 1);
        // 乙's row reads as its name, 2, 0.33 and 0.33 joined.
        QVERIFY(PdfCount(text, u"乙20.330.33"_qs) == 1);
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
