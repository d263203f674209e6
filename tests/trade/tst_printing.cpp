/*
 * Builds print tables for purchase receipts and sales deliveries, renders each to a PDF and checks
 * the extracted text by counting expected strings. lines() gives three goods rows. Row 3 is
 * missing, so the row numbered 4 comes after an empty row and must never appear. render() writes
 * every table to the same file in one temporary directory that lives for the whole run. It returns
 * an empty string if rendering fails. The tests cover a receipt, a two-copy delivery driven by the
 * company settings file, a five-copy delivery with the options switched off, and the copy-count
 * prompt being cancelled.
 */
#include "../ui/PdfText.h"
#include "TestBooks.h"
#include "shell/IniFile.h"
#include "trade/printing/DocumentPrint.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using trade::GoodsLines;

class TestPrinting : public QObject {
    Q_OBJECT

    static GoodsLines lines()
    {
        // The printed rows total 60 + 2.5 × 6.8 = 60 + 17 = 77, the figure the 大写 and ￥77.00
        // checks expect.
        return {{1, u"a1"_qs, 1, u"苹果"_qs, u"箱"_qs, 3, 20, 60, u"整箱"_qs},
                {2, u"b2"_qs, 2, u"香蕉"_qs, u"千克"_qs, 2.5, 6.8, 17, {}},
                // below an empty row: not printed
                {4, u"z9"_qs, 0, u"不打印"_qs, u"个"_qs, 1, 1, 1, {}}};
    }
    static QString render(const ui::PrintTable& t)
    {
        // Static, so the directory is created once and each render overwrites print.pdf in it.
        static QTemporaryDir dir;
        const QString pdf = dir.filePath(u"print.pdf"_qs);
        if (!ui::RenderToPdf(t, pdf))
            return {};
        return PdfText(pdf);
    }

private slots:
    void receipt()
    {
        trade::ReceiptPrintHeader h{u"JH20240501001"_qs, QDate(2024, 5, 1), u"主仓库"_qs, u"鲜果批发"_qs, u"店主"_qs, u"月初进货"_qs};
        const QString text = render(trade::PurchaseReceiptTable(h, lines()));
        // Expected strings join neighbouring cells with no separator, and each must occur exactly
        // once in the single copy.
        for (const QString& s : {u"采购入库单"_qs, u"仓库：主仓库"_qs, u"单号：JH20240501001日期：2024-05-01"_qs,
                                 u"货品编码货品名称单位数量单价金额摘要"_qs, u"a1苹果箱3￥20.00￥60.00整箱"_qs,
                                 u"b2香蕉千克2.5￥6.80￥17.00"_qs, u"合计"_qs, u"大写：柒拾柒元整"_qs, u"￥77.00"_qs,
                                 u"制单人：店主付款方式：转帐□挂帐□现金□经手人："_qs, u"备注：月初进货"_qs, u"供应商：鲜果批发"_qs})
            QVERIFY2(PdfCount(text, s) == 1, qPrintable(s + u" in "_qs + text));
        QCOMPARE(PdfCount(text, u"不打印"_qs), 0);
    }

    // Two copies from the settings file of the books: the captions beside the
    // lines, the company block on copy 1, the collection line on copy 2.
    void deliveryInTwoCopies()
    {
        TestBooks books;
        // The directory under RunDir is created before the ini file at CompanyPath() is written
        // and saved.
        QDir().mkpath(books.session->RunDir + u"date"_qs);
        shell::IniFile ini(books.session->CompanyPath());
        ini.SetValue(u"公司信息"_qs, u"公司名称"_qs, u"百乐商行"_qs);
        ini.SetValue(u"公司信息"_qs, u"公司地址"_qs, u"人民路8号"_qs);
        ini.SetValue(u"公司信息"_qs, u"联系电话"_qs, u"5550123"_qs);
        ini.SetValue(u"公司信息"_qs, u"业务简介"_qs, u"水果批发零售"_qs);
        ini.SetValue(u"联单信息"_qs, u"第1联"_qs, u"白联客户"_qs);
        ini.SetValue(u"联单信息"_qs, u"第2联"_qs, u"红联存根"_qs);
        QVERIFY(ini.Save());
        // The settings are read back from the file just saved. The seller, collection and
        // deliverer flags must all come back true.
        const trade::CompanyPrintSettings settings = trade::LoadCompanyPrintSettings(books.session->CompanyPath());
        QVERIFY(settings.seller && settings.collection && settings.deliverer);

        trade::DeliveryPrintHeader h{u"XS20240501002"_qs, QDate(2024, 5, 1), u"张三超市"_qs, u"店主"_qs, u"送到后门"_qs, true};
        // An on-account delivery proposes two copies. copiesAsked shows that a non-account one
        // proposes one.
        QCOMPARE(trade::ProposedDeliveryCopies(h.onAccount), 2);
        const QString text = render(trade::SalesDeliveryTable(h, lines(), settings, 2));
        // Texts on every copy are expected twice, and copy-specific texts once. No fax number was
        // set, so its caption must not print.
        const QList<QPair<QString, int>> expected = {
            {u"销售出库单"_qs, 2},
            {u"客户：张三超市"_qs, 2},
            {u"单号：XS20240501002日期：2024-05-01"_qs, 2},
            {u"a1苹果箱3￥20.00￥60.00整箱"_qs, 2},
            {u"大写：柒拾柒元整"_qs, 2},
            {u"制单人：店主收款方式：转帐□挂帐□现金□送货人：收货人："_qs, 2},
            {u"白联客户"_qs, 1},
            {u"红联存根"_qs, 1},
            {u"销售商：百乐商行地址：人民路8号电话：5550123"_qs, 1},
            {u"传真："_qs, 0},
            {u"业务简介：水果批发零售"_qs, 1},
            {u"收款日期：年月日收款金额：收款人："_qs, 1},
            {u"备注：送到后门"_qs, 2},
            {u"不打印"_qs, 0},
        };
        for (const auto& [s, n] : expected)
            QVERIFY2(PdfCount(text, s) == n, qPrintable(s + u" in "_qs + text));
        // Copy 1's block comes before copy 2's caption.
        QVERIFY(text.indexOf(NormalisedPdfText(u"销售商："_qs)) < text.indexOf(NormalisedPdfText(u"红联存根"_qs)));
    }

    // Settings switched off leave their lines out; copies past the fourth have no caption.
    void deliveryOptionsOff()
    {
        // All four flags are off. A fax is set, yet the seller block it would belong to must still
        // stay out.
        trade::CompanyPrintSettings s;
        s.seller = s.showIntro = s.collection = s.deliverer = false;
        s.fax = u"5550199"_qs;
        // Empty remark and not on account, so 备注 must be absent too.
        trade::DeliveryPrintHeader h{u"XS1"_qs, QDate(2024, 5, 1), u"李四"_qs, u"店主"_qs, {}, false};
        const ui::PrintTable t = trade::SalesDeliveryTable(h, lines(), s, 5);
        const QString text = render(t);
        QCOMPARE(PdfCount(text, u"销售出库单"_qs), 5);
        for (const QString& absent : {u"销售商"_qs, u"业务简介"_qs, u"收款日期"_qs, u"送货人"_qs, u"备注"_qs})
            QCOMPARE(PdfCount(text, absent), 0);
        // Across five copies each of these two captions appears only once.
        QCOMPARE(PdfCount(text, u"客户联"_qs), 1);
        QCOMPARE(PdfCount(text, u"存根联"_qs), 1);
    }

    void copiesAsked()
    {
        TestBooks books;
        // The queued nullopt answers the copy-count prompt as if it were cancelled, so
        // PrintSalesDelivery returns false without printing.
        books.messages.numberInputs.push_back(std::nullopt);
        trade::DeliveryPrintHeader h;
        QVERIFY(!trade::PrintSalesDelivery(*books.session, nullptr, h, lines()));
        QCOMPARE(books.messages.asked.back().text, u"请输入需要打印的联数"_qs);
        QCOMPARE(books.messages.asked.back().title, u"打印联数"_qs);
        QCOMPARE(trade::ProposedDeliveryCopies(false), 1);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
