/*
 * Tests the print table two ways: how cells and column spans are stored in memory, and how the
 * table renders to a PDF. The PDF's text is read back through PdfText, and its page count comes
 * from running the pdfinfo command.
 */
#include "ui/print/PrintTable.h"

#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


class TestPrint : public QObject {
    Q_OBJECT
private slots:
    void cellsAndSpans()
    {
        ui::PrintTable t({100, 200, 100});
        const int r0 = t.AddRow(150);
        t.SetCell(r0, 0, u"标题"_qs, 3);
        const int r1 = t.AddRow();
        t.SetCell(r1, 2, u"右"_qs);
        // The cell at column 0 is set after the one at column 2, yet CellColumns lists them in
        // column order. Column 1 lies under the two-column span and has no text of its own.
        t.SetCell(r1, 0, u"左"_qs, 2);
        QCOMPARE(t.CellColumns(r1), (std::vector<int>{0, 2}));
        QCOMPARE(t.TextAt(r1, 0), u"左"_qs);
        QCOMPARE(t.TextAt(r1, 1), QString());
        // Setting column 0 again replaces the existing cell instead of adding a third one.
        t.SetCell(r1, 0, u"左边"_qs, 2);
        QCOMPARE(t.RowAt(r1).cells.size(), size_t(2));
        QCOMPARE(t.TextAt(r1, 0), u"左边"_qs);
    }

    // The PDF holds the texts as text, Chinese included, a large title font
    // shrunk into its row, and rows spread over further pages.
    void pdfHoldsText()
    {
        QTemporaryDir dir;
        ui::PrintTable t({300, 300, 60});
        const int title = t.AddRow(150);
        auto& c = t.SetCell(title, 0, u"采购入库单"_qs, 3);
        c.pointSize = 50;
        c.fontFamilies = {u"楷体"_qs, u"Noto Serif CJK SC"_qs};
        c.align = Qt::AlignCenter;
        for (int i = 0; i < 120; ++i) {
            const int r = t.AddRow();
            // SetCell returns a reference to the stored cell, so its fields can be set in the same
            // statement.
            t.SetCell(r, 0, QStringLiteral("货品%1").arg(i)).border = true;
            t.SetCell(r, 1, QStringLiteral("￥%1.50").arg(i)).border = true;
        }
        // Row 1 is the first goods row, since row 0 is the title. The side cell in column 2 spans
        // five of the goods rows.
        auto& side = t.SetCell(1, 2, u"客户联"_qs);
        side.rowSpan = 5;
        side.wrap = true;
        const QString pdf = dir.filePath(u"t.pdf"_qs);
        QVERIFY(ui::RenderToPdf(t, pdf));
        const QString text = PdfText(pdf);
        QVERIFY2(PdfCount(text, u"采购入库单"_qs) > 0, qPrintable(text.left(200)));
        // The two cells of a goods row come out adjacent in the extracted text, so the test
        // searches for their texts joined together.
        QVERIFY(PdfCount(text, u"货品0￥0.50"_qs) > 0);
        QVERIFY(PdfCount(text, u"货品119￥119.50"_qs) > 0);
        QVERIFY(PdfCount(text, u"客户联"_qs) > 0);
        QProcess info;
        info.start(u"pdfinfo"_qs, {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        // The test fails if pdfinfo reports exactly one page, because 120 rows are expected to
        // spill onto further pages. pdfinfo is given up to 30 seconds to finish.
        QVERIFY2(!pages.contains(QRegularExpression(u"Pages:\\s+1\\n"_qs)), qPrintable(pages));
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
