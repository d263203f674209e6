/*
 * Checks the purchase and sales reports against the small shop that reportfix::MakeShop builds,
 * comparing each report's shown table cell by cell with the expected texts. Each test makes fresh
 * TestBooks, fills them, and usually sets the session's work date to 2024-03-31, from which the
 * windows derive their default period. The tests then drive the window through its combo boxes,
 * date edits, buttons and public refresh methods. Messages the windows raise land in
 * books.messages, so the tests check their text instead of a dialog. The last test drops the
 * report index and checks that the upgrade puts it back.
 */
#include "ReportFixture.h"
#include "data/Progress.h"
#include "TestBooks.h"
#include "reports/business/GoodsDetailReportWindow.h"
#include "reports/business/PartnerDetailWindow.h"
#include "reports/business/PartnerReports.h"
#include "reports/business/PartnerSummaryWindow.h"
#include "reports/business/ProcessingReport.h"
#include "reports/business/ProcessingRequisitionReportWindow.h"
#include "shell/maintenance/Maintenance.h"
#include "ui/report/ReportTableModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using reports::PartnerSide;

namespace {

// Parses an ISO date such as "2024-03-31"; a malformed string gives an invalid QDate, so a typo
// fails the comparison rather than crashing.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
// The period handed directly to PartnerSummary in purchaseSummary, bypassing any window.
const data::Period March{QDate(2024, 3, 1), QDate(2024, 3, 31)};

// A model's shown texts, row by row, the total row included.
QList<QStringList> texts(const ui::ReportTableModel& m)
{
    // Reads cells through TextAt, the displayed strings, so the expected tables are written as
    // shown ("150.00", or "" for a blank cell) rather than as numbers.
    QList<QStringList> out;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m.columnCount(); ++c)
            row << m.TextAt(r, c);
        out << row;
    }
    return out;
}

// Decodes each literal as UTF-8 so the Chinese texts in the expected rows equal the model's
// QStrings.
QStringList row(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells)
        out << QString::fromUtf8(c);
    return out;
}

} // namespace

// The purchase and sales reports over the small shop: the summaries
// computed by queries alone, the details, the goods detail and the
// processing report, each as its whole shown table.
class TestTradeReports : public QObject {
    Q_OBJECT

private slots:
    // Every customer has a row: 客户甲 shows 150, 30, 180, 20, 40 and its
    // receivable; 客户乙 with no document only its receivable.
    void salesSummaryWindow()
    {
        TestBooks books;
        reportfix::MakeShop(books.db);
        // The expected default start of 2024-02-29 is one month back from 31 March, landing on the
        // last day of February in the leap year 2024.
        books.session->WorkDate = d("2024-03-31");
        reports::SalesSummaryReportWindow w(*books.session);
        auto* periods = w.findChild<QComboBox*>(QStringLiteral("组合框_时间段"));
        auto* start = w.findChild<QDateEdit*>(QStringLiteral("日期框_开始日期"));
        QVERIFY(periods && start && w.findChild<QTableView*>(QStringLiteral("报表_应收")));
        QCOMPARE(periods->currentText(), QStringLiteral("1个月"));
        QCOMPARE(start->date(), d("2024-02-29"));
        // Moving the start to 1 March before refreshing keeps the period to March, which the
        // expected totals assume.
        start->setDate(d("2024-03-01"));
        w.Refresh();
        w.Refresh(); // a second refresh in a row changes nothing
        // 客户甲's third amount is 150 + 30 = 180; the total row sums each column, so its receivable
        // is 10 + 0 + 200 = 210. A customer with no documents has blank amount cells but still
        // shows its receivable.
        const QList<QStringList> expected{
            row({"客户甲", "150.00", "30.00", "180.00", "20.00", "40.00", "10.00"}),
            row({"客户乙", "", "", "", "", "", "0.00"}),
            row({"客户丙", "", "", "", "", "", "200.00"}),
            row({"合计", "150.00", "30.00", "180.00", "20.00", "40.00", "210.00"}),
        };
        QCOMPARE(texts(*w.Model()), expected);
        // The summary must be built from queries alone, so no SQLite view may remain in the books
        // after the refreshes.
        QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from sqlite_master where type='view'")), 0);

        // setCurrentIndex does not emit activated, which QComboBox reserves for user choices, so
        // the signal is emitted by hand to run the window's handler; choice 4 moves the start back
        // to 2021-03-31.
        periods->setCurrentIndex(4);
        emit periods->activated(4);
        QCOMPARE(start->date(), d("2021-03-31"));
    }

    void purchaseSummary()
    {
        TestBooks books;
        const auto shop = reportfix::MakeShop(books.db);
        // The result is checked for presence before use; three rows come back, and the first
        // belongs to shop.supplier.
        const auto rows = reports::PartnerSummary(books.db, PartnerSide::Purchase, March);
        QVERIFY(rows && rows->size() == 3);
        const auto& s = rows->front();
        QCOMPARE(s.partnerId, shop.supplier);
        QCOMPARE(s.name, QStringLiteral("供应商甲"));
        QCOMPARE(*s.cash, 120.0);
        QCOMPARE(*s.credit, 300.0);
        // Business() is 420 here, which matches cash plus credit: 120 + 300.
        QCOMPARE(s.Business(), 420.0);
        QCOMPARE(*s.advance, 50.0);
        QCOMPARE(*s.settled, 100.0);
        // balance is a plain value, while cash, credit, advance and settled are optional and are
        // therefore dereferenced.
        QCOMPARE(s.balance, 200.0);
        // The second partner has no cash or settled value at all rather than zero.
        QVERIFY(!(*rows)[1].cash && !(*rows)[1].settled);
    }

    void details_data()
    {
        // The same body runs once for the sales window and once for the purchase window.
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QList<QStringList>>("expected");
        // Rows are numbered in date order and hold every document of the first partner in March,
        // receipts and payments included.
        QTest::newRow("sales") << true
                               << QList<QStringList>{row({"1", "2024-03-05", "销售", "现金", "100.00"}),
                                                     row({"2", "2024-03-10", "销售", "银行转帐", "50.00"}),
                                                     row({"3", "2024-03-12", "销售", "挂帐", "30.00"}),
                                                     row({"4", "2024-03-15", "预收款", "现金", "20.00"}),
                                                     row({"5", "2024-03-16", "应收款", "银行转帐", "40.00"})};
        QTest::newRow("purchase") << false
                                  << QList<QStringList>{row({"1", "2024-03-02", "采购", "挂帐", "300.00"}),
                                                        row({"2", "2024-03-03", "采购", "现金", "120.00"}),
                                                        row({"3", "2024-03-20", "应付款", "银行转帐", "100.00"}),
                                                        row({"4", "2024-03-21", "预付款", "现金", "50.00"})};
    }
    // "明细" on a partner's row opens its documents of the summary's period;
    // with no row or on the total row it asks for a partner.
    void details()
    {
        QFETCH(bool, sales);
        QFETCH(QList<QStringList>, expected);
        TestBooks books;
        reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-31");
        std::unique_ptr<reports::PartnerSummaryWindow> w;
        if (sales)
            w = std::make_unique<reports::SalesSummaryReportWindow>(*books.session);
        else
            w = std::make_unique<reports::PurchaseSummaryReportWindow>(*books.session);
        // With no current row, ShowDetail only warns, naming a customer or a supplier according to
        // the side.
        w->ShowDetail();
        QCOMPARE(books.messages.Last(), sales ? QStringLiteral("请选择客户！") : QStringLiteral("请选择供应商！"));
        // The last model row is the total row; selecting it must still be refused.
        w->Grid()->setCurrentIndex(w->Model()->index(w->Model()->rowCount() - 1, 0));
        // Clearing the messages makes the count below cover only the second call.
        books.messages.Clear();
        w->ShowDetail();
        QCOMPARE(books.messages.Texts().size(), 1);
        QVERIFY(!w->findChild<reports::PartnerDetailWindow*>());

        w->Grid()->setCurrentIndex(w->Model()->index(0, 0));
        // The button takes the same path as ShowDetail, now with the first partner's row selected.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("按钮_明细")), Qt::LeftButton);
        auto* detail = w->findChild<reports::PartnerDetailWindow*>();
        QVERIFY(detail);
        QVERIFY(detail->isModal());
        QCOMPARE(detail->windowTitle(), sales ? QStringLiteral("销售业务明细报表") : QStringLiteral("采购业务明细报表"));
        QCOMPARE(texts(*detail->Model()), expected);
    }

    // The lines sold to one customer, from its oldest open delivery on.
    void goodsDetailWindow()
    {
        TestBooks books;
        const auto shop = reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-31");
        reports::GoodsDetailReportWindow w(*books.session);
        auto* partner = w.findChild<QComboBox*>(QStringLiteral("组合框_客户"));
        auto* start = w.findChild<QDateEdit*>(QStringLiteral("日期框_开始日期"));
        // The window opens with the customers listed, none chosen and an empty grid, so a refresh
        // only warns.
        QCOMPARE(partner->count(), 3);
        QCOMPARE(w.Model()->rowCount(), 0);
        w.OnRefresh();
        QCOMPARE(books.messages.Last(), QStringLiteral("请选择客户或供应商！"));

        // 客户甲's oldest open delivery is of 12 March.
        w.ChoosePartner(partner->findData(shop.customerA));
        // Choosing a partner moves the start to that partner's oldest open delivery.
        QCOMPARE(start->date(), d("2024-03-12"));
        start->setDate(d("2024-03-01"));
        w.OnRefresh();
        // The same 10.00 appears as 客户甲's receivable in the summary.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("编辑框_应收款"))->text(), QStringLiteral("10.00"));
        // Only goods lines are listed, so March's receipts are absent; 4 × 25.00 = 100.00, and the
        // total is 100 + 50 + 30 = 180.
        const QList<QStringList> expected{
            row({"2024-03-05", "甲货", "个", "4", "25.00", "100.00", "", ""}),
            row({"2024-03-10", "甲货", "箱", "1", "50.00", "50.00", "", ""}),
            row({"2024-03-12", "乙货", "件", "1", "30.00", "30.00", "", ""}),
            row({"", "合计", "", "", "", "180.00", "", ""}),
        };
        QCOMPARE(texts(*w.Model()), expected);
        // 查验 is ticked on screen only.
        QAbstractItemModel* grid = w.GridModel();
        QVERIFY(grid->flags(grid->index(0, 7)) & Qt::ItemIsUserCheckable);
        // Row 3 is the total row, which cannot be ticked.
        QVERIFY(!(grid->flags(grid->index(3, 7)) & Qt::ItemIsUserCheckable));
        QVERIFY(grid->setData(grid->index(1, 7), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(grid->data(grid->index(1, 7), Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // 客户乙 has nothing open: the dates stay.
        w.ChoosePartner(partner->findData(shop.customerB));
        QCOMPARE(start->date(), d("2024-03-01"));
        // DataRowCount leaves out the total row.
        QCOMPARE(w.Model()->DataRowCount(), 0);

        // The other account type lists the suppliers and empties the grid.
        w.ChooseAccountType(1);
        QCOMPARE(partner->count(), 3);
        QCOMPARE(partner->itemText(0), QStringLiteral("供应商甲"));
        // No supplier is preselected, so currentIndex is -1 and the grid stays empty.
        QCOMPARE(partner->currentIndex(), -1);
        QCOMPARE(w.Model()->rowCount(), 0);
        // The supplier's oldest open document is the credit purchase of 2 March from the details
        // table.
        QCOMPARE(*reports::FirstOpenDocumentDate(books.db, PartnerSide::Purchase, shop.supplier), d("2024-03-02"));
    }

    // A requisition consumed by two assemblies counts once; own processing
    // and other periods stay out.
    void processing()
    {
        TestBooks books;
        reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-31");
        reports::ProcessingRequisitionReportWindow w(*books.session);
        auto* periods = w.findChild<QComboBox*>(QStringLiteral("组合框_时间段"));
        auto* start = w.findChild<QDateEdit*>(QStringLiteral("日期框_开始日期"));
        // This window's default reaches 30 days back: 31 March minus 30 days is 1 March.
        QCOMPARE(periods->currentText(), QStringLiteral("30天前"));
        QCOMPARE(start->date(), d("2024-03-01"));
        // In each partner row the last column equals the third minus the fourth: 150 − 80 = 70,
        // and 10 − blank = 10. The total row shows 0 where the partner rows are blank.
        const QList<QStringList> expected{
            row({"加工商甲", "", "150", "80", "70"}),
            row({"加工商乙", "", "10", "", "10"}),
            row({"合计", "0", "160", "80", "80"}),
        };
        QCOMPARE(texts(*w.Model()), expected);

        periods->setCurrentIndex(4);
        // The signal is emitted by hand for the same reason as in salesSummaryWindow.
        emit periods->activated(4); // 本年
        QCOMPARE(start->date(), d("2024-01-01"));
        QCOMPARE(w.findChild<QDateEdit*>(QStringLiteral("日期框_结束日期"))->date(), d("2024-12-31"));
        // After refreshing over the whole year, the first row's third column rises to 1149, so
        // documents outside March count too.
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮_刷新")), Qt::LeftButton);
        QCOMPARE(w.Model()->TextAt(0, 2), QStringLiteral("1149"));

        // The printed table carries the header's caption as its title, in
        // 26-point 楷体 over every column.
        const ui::PrintTable printed = w.PrintedTable();
        QCOMPARE(printed.TextAt(0, 0), QStringLiteral("加工领料表"));
        const ui::PrintTable::Cell& title = printed.RowAt(0).cells.front();
        QCOMPARE(title.pointSize, 26.0);
        QCOMPARE(title.fontFamilies.value(0), QStringLiteral("楷体"));
        // The title spans 5 columns, the model's five columns.
        QCOMPARE(title.colSpan, 5);
        QCOMPARE(printed.TextAt(2, 0), QStringLiteral("加工商甲"));
    }

    // Books made before the report index get it from "校验与升级", however
    // often it runs.
    void indexAddedByUpgrade()
    {
        TestBooks books;
        const QString name = QStringLiteral("业务单货品表_单号货品");
        // Counts the indexes of that name recorded in sqlite_master.
        auto present = [&] {
            return books.db.ScalarInt(QStringLiteral("select count(*) from sqlite_master where type='index' and name=?"),
                                      {name});
        };
        // New books already carry the index.
        QCOMPARE(present(), 1);
        QVERIFY(books.db.ExecuteSql(QStringLiteral("DROP INDEX %1").arg(name)));
        data::NoProgress progress;
        // Running the upgrade twice shows that a second run, with the index already present, still
        // succeeds and leaves exactly one index.
        for (int run = 0; run < 2; ++run) {
            // The answer is set again before each run, so each run finds a yes to the question it
            // asks.
            books.messages.answers = {true};
            QVERIFY(shell::VerifyAndUpgrade(*books.session, progress));
            QCOMPARE(present(), 1);
        }
    }
};

// QTEST_MAIN provides the QApplication the report windows need.
QTEST_MAIN(TestTradeReports)
#include "tst_tradereports.moc"
