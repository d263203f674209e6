// The shipping label: frequent receivers kept once each and removed by name
// (quotes included), the label's lines from the receiver's record and the
// company settings, and the window's add, remove and preview.

#include "../ui/PdfText.h"
#include "ProcessingRepairFixture.h"
#include "WidgetDriver.h"
#include "shell/options/CompanySettings.h"
#include "ui/print/PrintTable.h"
#include "warehouse/repairs/LabelBook.h"
#include "warehouse/repairs/LabelPrint.h"
#include "warehouse/repairs/LabelPrintWindow.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace warehouse::repairs;

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Each test function runs on fresh books: init builds them and the processing shop, and
    // cleanup drops them, so no receiver, setting or stock row carries over into the next slot.
    void cleanup() { books.reset(); }

    void receiversKeptOnceAndRemovedByName();
    void labelLines_data();
    void labelLines();
    void printedLabelHoldsItsLines();
    void windowAddsShowsAndRemoves();

private:
    data::Database& db() { return books->db; }
    // Lists stored receiver names in the order LabelReceivers returns them; the tests compare that
    // order with the order of adding.
    QStringList names()
    {
        QStringList out;
        for (const LabelReceiver& r : LabelReceivers(db()))
            out << r.name;
        return out;
    }

    // Held by unique_ptr so that init can rebuild it and cleanup can release it for each test
    // function; db() and names() dereference it, so they work only between init and cleanup.
    std::unique_ptr<TestBooks> books;
    docs_fixture::Shop shop;
};

void LabelTest::init()
{
    books = std::make_unique<TestBooks>();
    QVERIFY(books->IsValid());
    shop = docs_fixture::SetUpShop(db());
    // Gives the customer a phone, mobile and address, and the processor a phone and address; these
    // are the values the labelLines rows expect. Neither gets a contact person, so a chosen person
    // line ends right after its colon.
    db().ExecuteSql(QStringLiteral("update 客户资料 set 电话='0571-1234', 手机='139001', 地址='西湖路1号' where 客户ID=?"),
                    {shop.customer});
    db().ExecuteSql(QStringLiteral("update 供应商资料 set 电话='021-8888', 地址='浦东路2号' where 供应商ID=?"),
                    {shop.processor});
}

void LabelTest::receiversKeptOnceAndRemovedByName()
{
    QVERIFY(AddLabelReceiver(db(), QStringLiteral("加工厂"), SupplierReceiver));
    // Adding the same name a second time returns false, and the list still holds one entry for it.
    QVERIFY(!AddLabelReceiver(db(), QStringLiteral("加工厂"), SupplierReceiver));
    // A name holding a single quote must be added and later removed by name like any other.
    QVERIFY(AddLabelReceiver(db(), QStringLiteral("O'Neil 厂"), SupplierReceiver));
    QVERIFY(AddLabelReceiver(db(), QStringLiteral("老王"), CustomerReceiver));
    QCOMPARE(names(), (QStringList{QStringLiteral("加工厂"), QStringLiteral("O'Neil 厂"), QStringLiteral("老王")}));
    // The third entry is the one added with CustomerReceiver; its stored type compares as an int.
    QCOMPARE(LabelReceivers(db())[2].type, int(CustomerReceiver));

    // Removal goes through the session and takes names, not ids: both named entries go, and the
    // first one stays.
    QVERIFY(RemoveLabelReceivers(*books->session, {QStringLiteral("O'Neil 厂"), QStringLiteral("老王")}));
    QCOMPARE(names(), QStringList{QStringLiteral("加工厂")});
}

void LabelTest::labelLines_data()
{
    // Columns: the receiver name, the LabelField values that are ticked, and the exact lines
    // expected in order. The first line always names the receiver after 发至：. A ticked field with
    // no value still gives its caption with nothing after it, as the unknown receiver's phone
    // shows.
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("the receiver only") << "老王" << QList<int>{}
                                       << QStringList{QStringLiteral("发至：老王")};
    QTest::newRow("a customer's phones and address")
        << "老王" << QList<int>{ReceiverPhone, ReceiverMobile, ReceiverAddress}
        << QStringList{QStringLiteral("发至：老王"), QStringLiteral("收货方电话：0571-1234"),
                       QStringLiteral("收货方手机：139001"), QStringLiteral("收货方地址：西湖路1号")};
    // Sender lines come from the CompanySettings built in the test: company name, manager as 发货人,
    // and address. The supplier's phone is found even though 加工厂 is never added to the receiver
    // list here.
    QTest::newRow("a supplier and the sender")
        << "加工厂" << QList<int>{ReceiverName, ReceiverPerson, ReceiverPhone, SenderName, SenderPerson, SenderAddress}
        << QStringList{QStringLiteral("发至：加工厂"), QStringLiteral("收货单位：加工厂"), QStringLiteral("收货人："),
                       QStringLiteral("收货方电话：021-8888"), QStringLiteral("发货单位：小店"),
                       QStringLiteral("发货人：张三"), QStringLiteral("发货方地址：解放路3号")};
    QTest::newRow("a receiver the books do not hold")
        << "路人" << QList<int>{ReceiverPhone} << QStringList{QStringLiteral("发至：路人"), QStringLiteral("收货方电话：")};
}

void LabelTest::labelLines()
{
    QFETCH(QString, receiver);
    QFETCH(QList<int>, fields);
    QFETCH(QStringList, lines);

    AddLabelReceiver(db(), QStringLiteral("老王"), CustomerReceiver);
    shell::CompanySettings company;
    company.companyName = QStringLiteral("小店");
    company.manager = QStringLiteral("张三");
    company.address = QStringLiteral("解放路3号");
    // Indexed by field value and sized LabelFieldCount; every field not listed stays false.
    std::vector<bool> chosen(LabelFieldCount, false);
    for (int f : fields)
        chosen[size_t(f)] = true;
    QCOMPARE(LabelLines(db(), company, receiver, chosen), lines);

    // The print table holds one row per label line, with the text in column 0.
    const ui::PrintTable table = LabelPrintTable(lines);
    QCOMPARE(table.RowCount(), lines.size());
    for (int r = 0; r < lines.size(); ++r)
        QCOMPARE(table.TextAt(r, 0), lines[r]);
}

void LabelTest::printedLabelHoldsItsLines()
{
    const QStringList lines{QStringLiteral("发至：加工厂"), QStringLiteral("收货方地址：浦东路2号"),
                            QStringLiteral("发货单位：小店")};
    // QTemporaryDir removes the PDF when dir goes out of scope at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.pdf"));
    QVERIFY(ui::RenderToPdf(LabelPrintTable(lines), path));
    const QString text = PdfText(path);
    // Each line must appear exactly once in the extracted text; on failure the whole text is
    // printed.
    for (const QString& line : lines)
        QVERIFY2(PdfCount(text, line) == 1, qPrintable(text));
}

void LabelTest::windowAddsShowsAndRemoves()
{
    auto* w = new LabelPrintWindow(*books->session, nullptr);
    // The window has no parent, so owner deletes it even when a QCOMPARE returns early.
    std::unique_ptr<QWidget> owner(w);
    auto* list = drive::Control<QListWidget>(w, "选择列表框1");
    auto* label = drive::Control<QTableWidget>(w, "高级表格1");

    // Adding with no supplier chosen only shows ChooseReceiver. Once one is picked, adding it
    // twice still leaves a single list entry.
    drive::Click(w, "按钮_添加");
    QCOMPARE(books->messages.Last(), Texts::ChooseReceiver);
    drive::ChooseKey(drive::Control<QComboBox>(w, "组合框_供应商"), shop.processor);
    drive::Click(w, "按钮_添加");
    drive::Click(w, "按钮_添加");
    QCOMPARE(list->count(), 1);

    // With no receiver ticked, preview is refused with NoReceiverShown.
    drive::Click(w, "按钮_打印预览");
    QCOMPARE(books->messages.Last(), Texts::NoReceiverShown);

    // Ticking a list item fills the label table at once, with no button press; ticking a field
    // checkbox adds its line below.
    list->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(label->item(0, 0)->text(), QStringLiteral("发至：加工厂"));
    drive::Control<QCheckBox>(w, "选择框_收货方电话")->setChecked(true);
    QCOMPARE(label->item(1, 0)->text(), QStringLiteral("收货方电话：021-8888"));

    // Delete removes the receiver from both the list and the stored books, and the shown label
    // becomes empty.
    drive::Click(w, "按钮_删除");
    QCOMPARE(list->count(), 0);
    QVERIFY(names().isEmpty());
    QVERIFY(w->LabelShown().isEmpty());
}

QTEST_MAIN(LabelTest)
#include "tst_label.moc"
