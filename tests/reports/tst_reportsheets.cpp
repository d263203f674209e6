/*
 * Tests how report windows turn their tables into sheets and send them out. Each test builds its
 * own books and the small shop from the fixture, sets the work date, and opens a report through
 * openReport. It then takes the sheet of the view that the window's buttons print, and checks its
 * printed PDF text, its exported workbook, its chart, its clipboard text or its money text. The
 * company name comes from the provider that initTestCase installs, so every sheet's shop line
 * reads Shop. listsReadAsShown checks how a plain table view is read, and groupedMoney checks how
 * amounts are rounded and grouped.
 */
#include "ReportFixture.h"
#include "TestBooks.h"
#include "XlsxCells.h"
#include "../ui/PdfText.h"
#include "data/Money.h"
#include "reports/business/GoodsDetailReportWindow.h"
#include "reports/charts/ChartFigures.h"
#include "reports/charts/ChartWidget.h"
#include "reports/business/PartnerDetailWindow.h"
#include "reports/business/PartnerSummaryWindow.h"
#include "reports/business/ProcessingRequisitionReportWindow.h"
#include "reports/profit/ProfitStatementWindow.h"
#include "reports/search/BusinessSearchWindow.h"
#include "ui/report/ReportExport.h"
#include "ui/report/ReportPrint.h"
#include "ui/report/ReportTableModel.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Parses an ISO "yyyy-MM-dd" text. A malformed text gives an invalid QDate rather than failing, so
// a typo in a test date shows up as a wrong period, not a crash.
QDate d(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The company name that initTestCase's provider returns. Printed pages, exported rows and
// sheet.company are all compared against it.
const QString Shop = QStringLiteral("好运来便利店");

// The printed text; the CJK face draws 页 with the glyph it shares with the
// radical ⻚, which the PDF then names.
QString pageText(const QString& pdf) { return PdfText(pdf).replace(QChar(0x2EDA), QChar(0x9875)); }

// The report kinds a shopkeeper prints, each opened on the small shop as the
// user leaves it: its window and the view its buttons print.
enum class Kind { Profit, SalesSummary, PurchaseSummary, SalesDetail, GoodsDetail, Processing, Search };

// What openReport hands back, moved out as one value.
struct Opened {
    // Owns the report window and deletes it when the Opened value goes out of scope.
    std::unique_ptr<QWidget> window;
    // Not owned: it points into the window. It is only valid while window lives, and it stays null
    // if no child has the expected object name.
    QTableView* view = nullptr;
};

// Builds the window for a kind and fills it for the March period. Each case sets its inputs before
// it computes, and only then looks up the table view by object name. A case that looked up the
// view first would still find it, but the view would show an empty or default table.
Opened openReport(Kind kind, TestBooks& books, const reportfix::Shop& shop)
{
    Opened o;
    shell::Session& s = *books.session;
    // Sets the two period boxes by object name. It must run before Compute, Refresh or OnRefresh,
    // because those read the period from these boxes.
    auto dates = [](QWidget* w, const char* start, const char* end) {
        w->findChild<QDateEdit*>(QStringLiteral("日期框_开始日期"))->setDate(d(start));
        w->findChild<QDateEdit*>(QStringLiteral("日期框_结束日期"))->setDate(d(end));
    };
    switch (kind) {
    case Kind::Profit: {
        auto* w = new reports::ProfitStatementWindow(s);
        dates(w, "2024-03-01", "2024-03-31");
        w->Compute();
        o.window.reset(w);
        o.view = w->findChild<QTableView*>(QStringLiteral("业务表格"));
        break;
    }
    case Kind::SalesSummary:
    case Kind::PurchaseSummary: {
        // The two summary windows are distinct types. The static_cast gives both branches of the
        // conditional the common base type, so the expression compiles.
        reports::PartnerSummaryWindow* w = kind == Kind::SalesSummary
                                               ? static_cast<reports::PartnerSummaryWindow*>(new reports::SalesSummaryReportWindow(s))
                                               : new reports::PurchaseSummaryReportWindow(s);
        dates(w, "2024-03-01", "2024-03-31");
        w->Refresh();
        o.window.reset(w);
        o.view = w->Grid();
        break;
    }
    case Kind::SalesDetail: {
        // This window takes its customer and period in the constructor, so it has nothing to
        // refresh afterwards.
        auto* w = new reports::SalesDetailReportWindow(s, shop.customerA, {d("2024-03-01"), d("2024-03-31")}, nullptr,
                                                       QStringLiteral("客户甲"));
        o.window.reset(w);
        o.view = w->findChild<QTableView*>(QStringLiteral("高级表格1"));
        break;
    }
    case Kind::GoodsDetail: {
        auto* w = new reports::GoodsDetailReportWindow(s);
        w->ChoosePartner(0); // 客户甲
        dates(w, "2024-03-01", "2024-03-31");
        w->OnRefresh();
        o.window.reset(w);
        o.view = w->findChild<QTableView*>(QStringLiteral("高级表格1"));
        break;
    }
    case Kind::Processing: {
        auto* w = new reports::ProcessingRequisitionReportWindow(s);
        dates(w, "2024-03-01", "2024-03-31");
        w->Refresh();
        o.window.reset(w);
        o.view = w->findChild<QTableView*>(QStringLiteral("报表_加工领料"));
        break;
    }
    case Kind::Search: {
        auto* w = new reports::BusinessSearchWindow(s);
        // Mirrors the user's steps in order: choose the kind, choose the customer item, then pick
        // the first entry in the choice box. Emitting activated by hand is needed because setting
        // an index in code does not emit it. Find then runs with that single customer condition.
        w->ChooseKind(0); // 销售出库
        w->SelectItem(2); // 客户
        emit w->findChild<QComboBox*>(QStringLiteral("组合框_条件选择"))->activated(0);
        w->Find();
        o.window.reset(w);
        o.view = w->findChild<QTableView*>(QStringLiteral("超级列表框_查找结果"));
        break;
    }
    }
    return o;
}

} // namespace

// Lets QTest data columns and QFETCH carry Kind inside a QVariant.
Q_DECLARE_METATYPE(Kind)

// Every report goes out the same three ways: printed (title, shop, period,
// day printed, page numbers, total row), exported to a workbook that reads
// back with its types and formats, and copied cell by cell.
class TestReportSheets : public QObject {
    Q_OBJECT

private slots:
    // Installed once for the whole test object, so every sheet built afterwards carries Shop as
    // its company.
    void initTestCase() { ui::SetReportCompany([] { return Shop; }); }

    // One row per report kind. The period column is matched as a prefix of the sheet's period, and
    // every figure must appear somewhere in the printed text.
    void printedReports_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("figures"); // texts the page must hold, the total row's among them
        QTest::newRow("利润表") << Kind::Profit << u"利润表（月利润）"_qs << u"2024-03-01 至 2024-03-31"_qs
                             << QStringList{u"甲货"_qs, u"合计"_qs, u"4,198.50"_qs, u"1,781.00"_qs};
        QTest::newRow("销售汇总") << Kind::SalesSummary << u"销售业务汇总报表"_qs << u"2024-03-01 至 2024-03-31"_qs
                              << QStringList{u"客户甲"_qs, u"合计"_qs, u"4,150.00"_qs, u"4,180.00"_qs};
        QTest::newRow("采购汇总") << Kind::PurchaseSummary << u"采购业务汇总表"_qs << u"2024-03-01 至 2024-03-31"_qs
                              << QStringList{u"供应商甲"_qs, u"合计"_qs, u"420.00"_qs};
        QTest::newRow("销售明细") << Kind::SalesDetail << u"销售业务明细报表——客户甲"_qs
                              << u"2024-03-01 至 2024-03-31"_qs << QStringList{u"预收款"_qs, u"2024-03-12"_qs};
        QTest::newRow("货品详单") << Kind::GoodsDetail << u"购销货品详单——客户甲"_qs << u"2024-03-01 至 2024-03-31"_qs
                              << QStringList{u"乙货"_qs, u"合计"_qs, u"180.00"_qs, u"应收/付款：10.00"_qs};
        QTest::newRow("加工领料") << Kind::Processing << u"加工领料表"_qs << u"2024-03-01 至 2024-03-31"_qs
                              << QStringList{u"加工商甲"_qs, u"合计"_qs, u"160"_qs};
        // The search report has no date span; its period line holds the defined condition instead.
        QTest::newRow("业务查找") << Kind::Search << u"业务查找——销售出库"_qs << u"客户：客户甲"_qs
                              << QStringList{u"XS20240312001"_qs, u"30.00"_qs};
    }

    void printedReports()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, period);
        QFETCH(QStringList, figures);
        // Fresh books per data row, so the extra sale below never leaks into another row.
        TestBooks books;
        const reportfix::Shop shop = reportfix::MakeShop(books.db);
        // The work date is set before the window opens, because the windows may read it when they
        // are built.
        books.session->WorkDate = d("2024-03-31");
        // A sale past a thousand: its figures show their separators.
        reportfix::AddGoodsDocument(books.db, u"销售单"_qs, u"XS20240325001"_qs, u"2024-03-25"_qs, shop.customerC, 1, 0, 1,
                                    {{shop.goodsB, u"件"_qs, 100, 40}});
        const Opened o = openReport(kind, books, shop);
        QVERIFY(o.view);
        // Both buttons are required to exist, since the window's print and export go through the
        // view checked here.
        for (const char* button : {"按钮_打印", "按钮_导出"})
            QVERIFY2(o.window->findChild<QPushButton*>(QString::fromUtf8(button)), button);

        const auto sheet = ui::SheetFor(o.view);
        QVERIFY(sheet);
        QCOMPARE(sheet->title, title);
        // Compared as a prefix because some sheets append more after the span. The goods detail,
        // for example, adds its balance and the day it was made.
        QCOMPARE(sheet->period.left(period.size()), period);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"report.pdf"_qs);
        QVERIFY(ui::SheetToPdf(*sheet, pdf));
        const QString text = pageText(pdf);
        // The printed day is today's date, not the work date. One page is expected, so the footer
        // must read page 1 of 1.
        for (const QString& s : QStringList{title, Shop, period, u"打印日期："_qs + QDate::currentDate().toString(Qt::ISODate),
                                            u"第1页，共1页"_qs} + figures)
            QVERIFY2(PdfCount(text, s) >= 1, qPrintable(s + u" not in "_qs + text));
    }

    // A long table goes over several pages, each numbered and headed by the
    // column titles again; a wide one goes across the page.
    void longAndWideTables()
    {
        ui::ReportSheet sheet;
        sheet.title = u"货品资料"_qs;
        // Widths 80 + 200 + 90 = 370 in total, which the check further down requires not to count
        // as wide.
        sheet.columns = {{u"货品编码"_qs, ui::ColumnKind::Text, 80}, {u"货品名称"_qs, ui::ColumnKind::Text, 200},
                         {u"金额"_qs, ui::ColumnKind::Money, 90}};
        // Codes run G0000 to G0119, and amounts run from 0 to 1234.5 × 119 = 146,905.50 on the
        // last row.
        for (int i = 0; i < 120; ++i)
            sheet.rows.push_back({QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0')),
                                  u"一个很长很长的货品名称，打印时换行而不被截断"_qs + QString::number(i), 1234.5 * i});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"long.pdf"_qs);
        QVERIFY(ui::SheetToPdf(sheet, pdf));
        const QString text = pageText(pdf);
        // Exactly one "page 1 of" and one "page 2 of": each page carries its own number once, and
        // 120 rows take at least two pages.
        QVERIFY2(PdfCount(text, u"第1页，共"_qs) == 1, qPrintable(text.left(300)));
        QVERIFY(PdfCount(text, u"第2页，共"_qs) == 1);
        QVERIFY(PdfCount(text, u"货品名称"_qs) >= 2); // the header row on each page
        // The long name keeps its tail, so wrapping did not cut it. The row index at its end
        // proves the last row printed exactly once.
        QVERIFY(PdfCount(text, u"打印时换行而不被截断119"_qs) == 1);
        // Only the last row carries this amount, grouped with a comma.
        QVERIFY(PdfCount(text, u"146,905.50"_qs) == 1);
        QVERIFY(!ui::SheetIsWide(sheet));
        // The extra 600-wide column brings the total to 970, which must count as wide.
        sheet.columns.push_back({u"备注"_qs, ui::ColumnKind::Text, 600});
        QVERIFY(ui::SheetIsWide(sheet));
    }

    // 导出 writes what 打印 prints: the heading above a frozen, bold header
    // row, numbers as numbers in their formats, dates as dates, the total
    // bold, every column its width.
    void exportedWorkbook()
    {
        // The extra sale from printedReports is not added here, so 客户甲's detail holds only its
        // three March lines.
        TestBooks books;
        const reportfix::Shop shop = reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-31");
        const Opened o = openReport(Kind::GoodsDetail, books, shop);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"详单.xlsx"_qs);
        QString proposed;
        // Replaces the save dialog so the click does not block. It records the name the window
        // proposes and answers with a temporary path.
        ui::SetSavePathChooser([&](QWidget*, const QString& p) {
            proposed = p;
            return path;
        });
        QTest::mouseClick(o.window->findChild<QPushButton*>(u"按钮_导出"_qs), Qt::LeftButton);
        // Restored right after the click, so later tests get the real chooser back.
        ui::SetSavePathChooser(nullptr);
        // The proposed name is the sheet title, an underscore, today's date as yyyyMMdd, and the
        // .xlsx suffix.
        QVERIFY(proposed.endsWith(u"购销货品详单——客户甲_"_qs + QDate::currentDate().toString(u"yyyyMMdd"_qs) + u".xlsx"_qs));
        // The message shows the path with native separators, so the expected text is converted the
        // same way.
        QCOMPARE(books.messages.Last(), u"已导出到：\n"_qs + QDir::toNativeSeparators(path));

        XlsxSheet x;
        QVERIFY(ReadXlsx(path, x));
        QCOMPARE(x.Text(u"A1"_qs), u"购销货品详单——客户甲"_qs);
        QCOMPARE(x.Text(u"A2"_qs), Shop);
        QVERIFY(x.Text(u"A3"_qs).startsWith(u"2024-03-01 至 2024-03-31    应收/付款：10.00    制表日期："_qs));
        // The title spans the eight header columns, A to H.
        QVERIFY(x.merged.contains(u"A1:H1"_qs));
        // Header in row 4, kept in view.
        QCOMPARE(x.frozenRows, 4);
        const QStringList header{u"日期"_qs, u"货品名称"_qs, u"单位"_qs, u"数量"_qs, u"单价"_qs, u"金额"_qs, u"摘要"_qs, u"查验"_qs};
        for (int c = 0; c < header.size(); ++c) {
            // Builds A4 to H4. Adding c to u'A' works here only because there are fewer than 26
            // columns.
            const QString ref = QChar(u'A' + c) + u"4"_qs;
            QCOMPARE(x.Text(ref), header[c]);
            QVERIFY(x.cells[ref].bold);
        }
        // One stored width per column.
        QCOMPARE(x.columnWidths.size(), header.size());
        // First line: 2024-03-05 甲货 个 4 × 25 = 100.
        const XlsxCell date = x.cells[u"A5"_qs];
        QCOMPARE(date.type, u"n"_qs);
        // Dates are stored as spreadsheet serial numbers, counted in days from the epoch that
        // QDate(1899, 12, 30) marks. Only the cell format makes them show as dates.
        QCOMPARE(date.value, QString::number(QDate(1899, 12, 30).daysTo(d("2024-03-05"))));
        QCOMPARE(date.format, u"yyyy-mm-dd"_qs);
        // Type "s" is a shared string and "n" is a number.
        QCOMPARE(x.cells[u"B5"_qs].type, u"s"_qs);
        QCOMPARE(x.cells[u"D5"_qs].type, u"n"_qs);
        QCOMPARE(x.Text(u"D5"_qs), u"4"_qs);
        QCOMPARE(x.cells[u"F5"_qs].format, u"#,##0.00"_qs);
        // The stored value is the raw 100. The #,##0.00 format only changes how it shows.
        QCOMPARE(x.Text(u"F5"_qs), u"100"_qs);
        // Total row: three lines, 180 in all, bold.
        QCOMPARE(x.Text(u"B8"_qs), u"合计"_qs);
        // Data runs from row 5 to row 7, so the total lands in row 8. It is a number, not text.
        QCOMPARE(x.Text(u"F8"_qs), u"180"_qs);
        QCOMPARE(x.cells[u"F8"_qs].type, u"n"_qs);
        QVERIFY(x.cells[u"F8"_qs].bold);
        // The row above the total is not bold, so bold marks only the header and the total.
        QVERIFY(!x.cells[u"F7"_qs].bold);
    }

    // The summaries and the profit statement draw their figures beside the
    // table, by month or for the largest partners or items, and print and
    // export the picture with it.
    void chartGoesWithTheTable()
    {
        TestBooks books;
        const reportfix::Shop shop = reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-31");
        const Opened o = openReport(Kind::SalesSummary, books, shop);
        auto* w = static_cast<reports::PartnerSummaryWindow*>(o.window.get());
        // No chart is drawn and no picture is attached to the sheet until the user picks a chart
        // choice.
        QVERIFY(w->Chart()->isHidden());
        QVERIFY(ui::SheetFor(o.view)->chartPng.isEmpty());
        auto* choice = w->findChild<QComboBox*>(u"组合框_图表"_qs);
        choice->setCurrentIndex(2); // 前20项
        // setCurrentIndex does not emit activated; that signal comes only from user interaction.
        // The test emits it itself so the window reacts.
        emit choice->activated(2);
        QVERIFY(!w->Chart()->isHidden());
        auto* bars = qobject_cast<QBarSeries*>(w->Chart()->chart()->series().value(0));
        QVERIFY(bars);
        // One bar per partner. With only one partner active in March, the first set has a single
        // bar worth 180, and the second set's bar is worth 60.
        QCOMPARE(bars->barSets()[0]->count(), 1); // only 客户甲 did business in March
        QCOMPARE(bars->barSets()[0]->at(0), 180.0);
        QCOMPARE(bars->barSets()[1]->at(0), 60.0);

        choice->setCurrentIndex(1); // 按月
        emit choice->activated(1);
        // Moving the start back by months only changes the chart after Refresh recomputes it.
        w->findChild<QDateEdit*>(u"日期框_开始日期"_qs)->setDate(d("2024-01-15"));
        w->Refresh();
        bars = qobject_cast<QBarSeries*>(w->Chart()->chart()->series().value(0));
        // One bar per month covered, from January to March. Index 2 is March, with the same 180.
        QCOMPARE(bars->barSets()[0]->count(), 3); // January to March
        QCOMPARE(bars->barSets()[0]->at(2), 180.0);

        const auto sheet = ui::SheetFor(o.view);
        // Once a chart is shown, the sheet carries its picture, which both outputs below rely on.
        QVERIFY(!sheet->chartPng.isEmpty());
        QTemporaryDir dir;
        const QString book = dir.filePath(u"chart.xlsx"_qs);
        QVERIFY(ui::WriteSheetXlsx(*sheet, book));
        XlsxSheet x;
        QVERIFY(ReadXlsx(book, x));
        // The workbook gets a drawing part for the picture.
        QVERIFY(x.hasDrawing);
        const QString pdf = dir.filePath(u"chart.pdf"_qs);
        QVERIFY(ui::SheetToPdf(*sheet, pdf));
        // The PDF still holds the table's total row next to the picture.
        QVERIFY(PdfCount(PdfText(pdf), u"合计"_qs) >= 1);
    }

    // The profit statement month by month: each month's own statement.
    void profitByMonth()
    {
        TestBooks books;
        reportfix::MakeShop(books.db);
        // The range starts and ends partway through months, yet all three months it touches become
        // points.
        const auto points = reports::ProfitByMonth(books.db, {d("2024-02-10"), d("2024-04-05")});
        QVERIFY(points);
        QCOMPARE(int(points->size()), 3);
        // Labels use a two-digit year, then the month.
        QCOMPARE((*points)[1].label, u"24-03"_qs);
        const auto march = reports::ComputeProfit(books.db, reports::ProfitPeriod::Monthly, {d("2024-03-01"), d("2024-03-31")});
        // A monthly point must equal the standalone monthly statement for that month. Value 0 is
        // total income and value 2 is income minus expense.
        QCOMPARE((*points)[1].values[0], march->TotalIncome());
        QCOMPARE((*points)[1].values[2], march->TotalIncome() - march->TotalExpense());
        // This range spans 51 calendar months, and the test requires the list to hold exactly
        // MostMonths entries.
        QCOMPARE(int(reports::MonthsOf({d("2020-01-01"), d("2024-03-31")}).size()), reports::MostMonths);
    }

    // Ctrl+C copies the selected cells as they show, tab between cells, a
    // line per row; an unselected cell inside the span stays empty.
    void copySelectedCells()
    {
        TestBooks books;
        const reportfix::Shop shop = reportfix::MakeShop(books.db);
        books.session->WorkDate = d("2024-03-31");
        const Opened o = openReport(Kind::SalesSummary, books, shop);
        auto* model = o.view->model();
        auto* selection = o.view->selectionModel();
        // Picks two cells in model row 0 and two in model row 3, spanning columns 0 to 3.
        selection->select(model->index(0, 0), QItemSelectionModel::Select);
        selection->select(model->index(0, 3), QItemSelectionModel::Select);
        selection->select(model->index(3, 0), QItemSelectionModel::Select);
        selection->select(model->index(3, 1), QItemSelectionModel::Select);
        // Cleared first, so text left over from an earlier copy cannot satisfy the comparison.
        QApplication::clipboard()->clear();
        QTest::keyClick(o.view, Qt::Key_C, Qt::ControlModifier);
        // Each line has four fields, one per column in the span, with empties where cells were not
        // picked. Rows 1 and 2 hold no picked cell and produce no line. Cells are copied in their
        // display format, such as 180.00.
        QCOMPARE(QApplication::clipboard()->text(), u"客户甲\t\t\t180.00\n合计\t150.00\t\t\n"_qs);
    }

    // A list that is not a report table is read as it shows: right-aligned
    // numbers become numbers (money when all have two decimals), ISO texts
    // dates, a last row 合计 the total; a hidden key column stays out.
    void listsReadAsShown()
    {
        // A plain model, not a report table model, so the sheet must be inferred from display text
        // and alignment alone.
        QStandardItemModel model(3, 5);
        model.setHorizontalHeaderLabels({u"ID"_qs, u"编码"_qs, u"应收款"_qs, u"库存"_qs, u"日期"_qs});
        const QList<QStringList> rows{{u"7"_qs, u"001"_qs, u"1,234.50"_qs, u"2.5"_qs, u"2024-03-01"_qs},
                                      {u"8"_qs, u"002"_qs, u"-10.00"_qs, u"3"_qs, QString()},
                                      {QString(), u"合计"_qs, u"1,224.50"_qs, u"5.5"_qs, QString()}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c) {
                auto* item = new QStandardItem(rows[r][c]);
                // Only the amount and stock columns are right-aligned, which is what marks them as
                // numeric. 编码 stays left-aligned and so stays text.
                if (c == 2 || c == 3)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                model.setItem(r, c, item);
            }
        QTableView view;
        view.setModel(&model);
        // The hidden ID column must not reach the sheet, which leaves 4 columns and shifts the
        // rest left by one.
        view.setColumnHidden(0, true);
        const ui::ReportSheet sheet = ui::SheetOfView(&view, {u"客户资料"_qs, {}, {}});
        QCOMPARE(int(sheet.columns.size()), 4);
        QCOMPARE(sheet.columns[0].kind, ui::ColumnKind::Text); // codes keep their zeros
        QCOMPARE(sheet.columns[1].kind, ui::ColumnKind::Money);
        // Stock values include 2.5 and 3, which are not all two-decimal, so the column is quantity
        // rather than money.
        QCOMPARE(sheet.columns[2].kind, ui::ColumnKind::Quantity);
        QCOMPARE(sheet.columns[3].kind, ui::ColumnKind::Date);
        QCOMPARE(sheet.Value(0, 0), QVariant(u"001"_qs));
        // The thousands separator is stripped before parsing: "1,234.50" becomes 1234.5.
        QCOMPARE(sheet.Value(0, 1).toDouble(), 1234.5);
        QCOMPARE(sheet.Value(0, 3), QVariant(d("2024-03-01")));
        // An empty date cell becomes an invalid QVariant, not a default date.
        QVERIFY(!sheet.Value(1, 3).isValid());
        // Detected from 合计 in the last row, under the first visible column.
        QVERIFY(sheet.lastRowIsTotal);
        QCOMPARE(sheet.company, Shop);
    }

    void groupedMoney_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Each row pairs an amount with its expected two-decimal, comma-grouped text.
        QTest::newRow("small") << 12.3 << u"12.30"_qs;
        QTest::newRow("hundreds") << -999.0 << u"-999.00"_qs;
        // Rounding carries into a new group: 999.995 becomes 1,000.00, with a separator.
        QTest::newRow("thousand by rounding") << 999.995 << u"1,000.00"_qs;
        QTest::newRow("thousands") << 12345.6 << u"12,345.60"_qs;
        QTest::newRow("millions negative") << -1234567.891 << u"-1,234,567.89"_qs;
        // Rounds to zero and prints without a minus sign.
        QTest::newRow("tiny negative") << -0.001 << u"0.00"_qs;
        // Floating-point noise past the second decimal is dropped.
        QTest::newRow("dust") << 61512.300000000025 << u"61,512.30"_qs;
    }

    void groupedMoney()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        // The grouped money text and the report model's money column must format identically.
        QCOMPARE(money::MoneyTextGrouped(amount), text);
        QCOMPARE(ui::ReportTableModel::FormatValue(ui::ColumnKind::Money, amount), text);
        // The plain text stays as it was: documents and settings use it.
        QCOMPARE(money::MoneyText(amount), QString(text).remove(QLatin1Char(',')));
    }
};

// Builds main() and creates the QApplication, which the clipboard and the widgets need.
QTEST_MAIN(TestReportSheets)
#include "tst_reportsheets.moc"
