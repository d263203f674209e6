/*
 * Drives the pay sheet window, the salary formula window and the free functions behind them
 * (PaySheetColumns, ComputePayRows, SalaryFormula), each test against its own fresh TestBooks. A
 * test first shapes the 工资计算项 rows with setItem and adds employees, sales and goods lines straight
 * in SQL. It then clicks controls through drive and compares the model's display text, or the
 * stored items, with expected tables. Answers to questions are queued in the books' messages
 * before the click that asks, and the messages and questions shown are read back from it
 * afterwards.
 */
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "finance/payroll/PaySheet.h"
#include "finance/payroll/PayrollTexts.h"
#include "finance/payroll/PayrollWindow.h"
#include "finance/payroll/SalaryFormulaWindow.h"
#include "ui/report/ReportTableModel.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace finance;
// Lets QTest data columns and QFETCH carry std::vector<SalaryItem>, which formulaText_data needs.
Q_DECLARE_METATYPE(std::vector<finance::SalaryItem>)
namespace T = finance::payrolltexts;

// Salary items and the pay sheet: the formula window, the columns the items
// give, and whole pay sheets computed from small books.
class TestPayroll : public QObject {
    Q_OBJECT

private:
    // Replaces the box's text as the user does, key by key.
    static void retype(QLineEdit* box, const QString& text)
    {
        // Selecting first makes the typed keys replace the whole old text instead of being
        // inserted into it.
        box->selectAll();
        drive::Type(box, text);
    }
    // The table as shown: header, then each row, cells joined by "|".
    static QStringList shown(const ui::ReportTableModel* m)
    {
        // Cells are read through TextAt, so the expected tables hold formatted text such as
        // "3,000.00", and empty cells stay empty; the total row is an ordinary model row and
        // appears last.
        QStringList lines;
        QStringList header;
        for (int c = 0; c < m->columnCount(); ++c)
            header << m->headerData(c, Qt::Horizontal).toString();
        lines << header.join(QLatin1Char('|'));
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->TextAt(r, c);
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    static QStringList storedItems(TestBooks& b)
    {
        QStringList rows;
        // Ordered by ID, so comparisons also check the table order; the expected rows show the two
        // flags as -1 or 0.
        b.db.ForEachRow(QStringLiteral("select 工资项目, 增加项, 百分比, 使用 from 工资计算项 order by ID"), {},
                        [&rows](const data::StatementRow& r) {
                            rows << QStringList{r.Text(0), r.Text(1), r.Text(2), r.Text(3)}.join(QLatin1Char(' '));
                        });
        return rows;
    }
    static void setItem(TestBooks& b, int id, bool used, int percent)
    {
        QVERIFY(b.db.ExecuteSql(QStringLiteral("update 工资计算项 set 使用=?, 百分比=? where ID=?"), {used, percent, id}));
    }
    static void addEmployee(TestBooks& b, const QString& name, double salary)
    {
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 员工资料 (员工姓名, 基本工资) values (?, ?)"), {name, salary}));
    }
    static void addSale(TestBooks& b, const QString& number, const QDate& day, int employee, double amount)
    {
        // Only the sale header is written, with the employee ID and amount; the tests'
        // expectations show ID 2 as the first employee added after 店主.
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 销售单 (单号, 日期, 员工ID, 金额) values (?, ?, ?, ?)"),
                                {number, day, employee, amount}));
    }

private slots:
    // Items 1 and 3 in use, 2 not; a bonus typed, a deduction typed; the month
    // reached with ＞ twice from July is September, 1 to 30.
    void paySheetGoldenTable()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // The window opens on the work date's month, so it starts at 2012年7月.
        b.session->WorkDate = QDate(2012, 7, 15);
        setItem(b, 1, true, 100); // 基本工资
        setItem(b, 2, false, 2);  // 销售提成
        setItem(b, 3, true, 3);   // 全店提成
        setItem(b, 6, true, 100); // 奖金, typed
        setItem(b, 7, true, 100); // 社保, typed deduction
        addEmployee(b, u"小李"_qs, 3000);
        addEmployee(b, u"小王"_qs, 2500.5);
        // The sales on 31 August and 1 October lie outside September; only 1000.10 + 500.05 =
        // 1500.15 counts there.
        addSale(b, u"XS20120831001"_qs, QDate(2012, 8, 31), 2, 300);
        addSale(b, u"XS20120901001"_qs, QDate(2012, 9, 1), 2, 1000.10);
        addSale(b, u"XS20120930001"_qs, QDate(2012, 9, 30), 3, 500.05);
        addSale(b, u"XS20121001001"_qs, QDate(2012, 10, 1), 3, 700);

        PayrollWindow w(*b.session);
        auto* label = drive::Control<QLabel>(&w, "标签_日期");
        QCOMPARE(label->text(), u"2012年7月"_qs);
        drive::Click(&w, "按钮_后一月");
        drive::Click(&w, "按钮_后一月");
        QCOMPARE(label->text(), u"2012年9月"_qs);
        QCOMPARE(w.Month().First(), QDate(2012, 9, 1));
        QCOMPARE(w.Month().Last(), QDate(2012, 9, 30));

        // The first 增加工资 is declined and adds nothing; the second is accepted.
        b.messages.answers = {false, true};
        drive::Click(&w, "按钮_增加工资");
        QCOMPARE(w.Model()->rowCount(), 0);
        drive::Click(&w, "按钮_增加工资");
        QCOMPARE(b.messages.asked.back().text, u"是否增加 2012年9月 的工资？"_qs);
        QCOMPARE(b.messages.asked.back().title, T::AddPayTitle);
        // 全店提成: 3 % of 1500.15, the same in every row.
        QCOMPARE(shown(w.Model()), QStringList({
                                       u"日期|员工姓名|基本工资|全店提成|奖金|应付合计|社保|应扣合计|实发"_qs,
                                       u"2012年9月|店主|0.00|45.00|||||"_qs,
                                       u"2012年9月|小李|3,000.00|45.00|||||"_qs,
                                       u"2012年9月|小王|2,500.50|45.00|||||"_qs,
                                       // The total of the unrounded 45.0045 three times.
                                       u"合计||5,500.50|135.01|0.00|0.00|0.00|0.00|0.00"_qs,
                                   }));
        // ValueAt gives the unrounded 45.0045 behind the shown 45.00, compared with the same
        // expression so the doubles match exactly.
        QCOMPARE(w.Model()->ValueAt(0, 3).toDouble(), 1500.15 * 3 / 100);

        // Typed amounts, then 重新计算.
        ui::ReportTableModel* m = w.Model();
        // Row 1 is 小李; column 4 is 奖金 and column 6 is 社保, the typed items.
        QVERIFY(m->setData(m->index(1, 4), u"200"_qs));
        QVERIFY(m->setData(m->index(1, 6), u"150.25"_qs));
        QVERIFY(!m->setData(m->index(1, 5), u"1"_qs)); // totals are computed
        // Text that is no amount is refused in a typed column.
        QVERIFY(!m->setData(m->index(2, 6), u"abc"_qs));
        // Totals fill in only on 重新计算; for 小李: 3000 + 45 + 200 = 3245, less 150.25 gives 3094.75.
        drive::Click(&w, "按钮_重新计算");
        QCOMPARE(shown(m), QStringList({
                               u"日期|员工姓名|基本工资|全店提成|奖金|应付合计|社保|应扣合计|实发"_qs,
                               u"2012年9月|店主|0.00|45.00||45.00||0.00|45.00"_qs,
                               u"2012年9月|小李|3,000.00|45.00|200.00|3,245.00|150.25|150.25|3,094.75"_qs,
                               u"2012年9月|小王|2,500.50|45.00||2,545.50||0.00|2,545.50"_qs,
                               u"合计||5,500.50|135.01|200.00|5,835.51|150.25|150.25|5,685.26"_qs,
                           }));

        // ＜ relabels; the rows already there stay and the new month's are added.
        drive::Click(&w, "按钮_前一月");
        QCOMPARE(label->text(), u"2012年8月"_qs);
        b.messages.answers = {true};
        drive::Click(&w, "按钮_增加工资");
        // Three September rows, three August rows and the total row; the August rows come after
        // September's.
        QCOMPARE(m->rowCount(), 7);
        QCOMPARE(m->TextAt(3, 0), u"2012年8月"_qs);
        QCOMPARE(m->TextAt(4, 3), u"9.00"_qs); // 3 % of August's 300
        // 小李's September 实发 keeps its value, so adding a month neither resets nor recomputes the
        // rows already there.
        QCOMPARE(m->TextAt(1, 8), u"3,094.75"_qs);
    }

    // The five automatic additions: an employee without sales in the month
    // has an empty own-sales cell, and the goods sums count the month only.
    void automaticItems()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // All five automatic additions in use: 基本工资 at 100 %, the other four at 10 %.
        for (int id = 1; id <= 5; ++id)
            setItem(b, id, true, id == 1 ? 100 : 10);
        addEmployee(b, u"小李"_qs, 3000);
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 核算方法) values ('a', '甲', 0)")));
        addSale(b, u"XS1"_qs, QDate(2024, 5, 3), 2, 120);
        // An April sale, outside May, which must not count.
        addSale(b, u"XS2"_qs, QDate(2024, 4, 30), 2, 999);
        const QString line = QStringLiteral("insert into 业务单货品表 (单号, 货品ID, 金额) values (?, ?, ?)");
        // The 10.00 and 2.00 columns are 10 % of XS1's 100 and 20 lines; the XS2 and JH1 lines do
        // not count.
        QVERIFY(b.db.ExecuteSql(line, {u"XS1"_qs, 2, 100.0}));
        QVERIFY(b.db.ExecuteSql(line, {u"XS1"_qs, 1, 20.0}));
        QVERIFY(b.db.ExecuteSql(line, {u"XS2"_qs, 2, 999.0}));
        QVERIFY(b.db.ExecuteSql(line, {u"JH1"_qs, 2, 5000.0})); // a receipt line is no sale

        // Computed without a window, for the month that holds 20 May.
        const auto columns = PaySheetColumns(LoadSalaryItems(b.db));
        const auto rows = ComputePayRows(b.db, columns, PayMonth(QDate(2024, 5, 20)));
        ui::ReportTableModel m;
        // The date and name columns are put before the pay columns by hand, as the window's table
        // shows them.
        std::vector<ui::ReportColumn> grid = {{T::DateColumn}, {T::NameColumn}};
        for (const PayColumn& c : columns)
            grid.push_back({c.title, ui::ColumnKind::Money});
        m.SetColumns(grid);
        m.SetRows(rows);
        // 销售提成 is 10 % of 小李's own May sale of 120; 店主 has no sale, so the cell is empty, while
        // 全店提成 is the same 12.00 for both.
        QCOMPARE(shown(&m), QStringList({
                                u"日期|员工姓名|基本工资|销售提成|全店提成|商品提成|劳务提成|应付合计|应扣合计|实发"_qs,
                                u"2024年5月|店主|0.00||12.00|10.00|2.00|||"_qs,
                                u"2024年5月|小李|3,000.00|12.00|12.00|10.00|2.00|||"_qs,
                            }));
    }

    // With fewer than five addition items the meanings go to those there
    // are, in order; deductions never take one.
    void fewerAdditionItems()
    {
        // Fields are name, addition, percent and in use: 甲 and 丙 are used additions, 乙 an unused
        // addition, 扣 a deduction.
        const std::vector<SalaryItem> items = {{u"甲"_qs, true, 100, true},
                                               {u"扣"_qs, false, 100, true},
                                               {u"乙"_qs, true, 50, false},
                                               {u"丙"_qs, true, 20, true}};
        const auto columns = PaySheetColumns(items);
        QStringList got;
        for (const PayColumn& c : columns)
            got << QStringLiteral("%1:%2:%3").arg(c.title).arg(int(c.automatic)).arg(c.percent);
        // 丙 is the third addition and takes meaning 3 although the unused 乙 gets no column; 扣 and
        // the three totals take 0.
        QCOMPARE(got, QStringList({u"甲:1:100"_qs, u"丙:3:20"_qs, u"应付合计:0:100"_qs, u"扣:0:100"_qs,
                                   u"应扣合计:0:100"_qs, u"实发:0:100"_qs}));

        TestBooks b;
        QVERIFY(b.IsValid());
        // Only items 1, 7 and 8 remain; the expected header shows the two deductions are not in
        // use in fresh books, so they give no column.
        QVERIFY(b.db.ExecuteSql(QStringLiteral("delete from 工资计算项 where ID between 2 and 6")));
        PayrollWindow w(*b.session);
        b.messages.answers = {true};
        drive::Click(&w, "按钮_增加工资");
        drive::Click(&w, "按钮_重新计算");
        QCOMPARE(shown(w.Model()), QStringList({u"日期|员工姓名|基本工资|应付合计|应扣合计|实发"_qs,
                                                u"2024年5月|店主|0.00|0.00|0.00|0.00"_qs,
                                                u"合计||0.00|0.00|0.00|0.00"_qs}));
    }

    // A sheet that can be kept: a month is listed once; an employee hired
    // after a month has no row in it; typed amounts are amounts of the
    // books (full-width digits read, anything else refused naming row and
    // item, never "inf"); closing with typed figures asks, 否 by default.
    void paySheetKept()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        setItem(b, 1, true, 100); // 基本工资
        setItem(b, 2, false, 2);  // 销售提成
        setItem(b, 6, true, 100); // 奖金, typed
        // Fresh books show 2024年5月, so 小张 belongs in May but not in April.
        QVERIFY(b.db.ExecuteSql(QStringLiteral("insert into 员工资料 (员工姓名, 基本工资, 入职日期) values ('小张', 3000, '2024-05-14')")));
        auto* w = new PayrollWindow(*b.session);
        QPointer<PayrollWindow> alive(w);
        w->show();
        PaySheetModel* m = w->Model();
        b.messages.answers = {true};
        drive::Click(w, "按钮_增加工资");
        QCOMPARE(m->DataRowCount(), 2);
        // Adding the same month again reports it as listed without asking, and no rows are added.
        drive::Click(w, "按钮_增加工资");
        QCOMPARE(b.messages.Texts(), QStringList{T::MonthListed(u"2024年5月"_qs)});
        QCOMPARE(b.messages.asked.size(), size_t(1));
        QCOMPARE(m->DataRowCount(), 2);
        drive::Click(w, "按钮_前一月");
        b.messages.answers = {true};
        drive::Click(w, "按钮_增加工资");
        QCOMPARE(m->DataRowCount(), 3);
        // The third data row comes from April and holds only 店主.
        QCOMPARE(m->TextAt(2, 1), u"店主"_qs); // 小张 was hired on 14 May

        b.messages.Clear();
        // Each entry is refused with the row counted from one (model row 1 is row 2) and the typed
        // text cut to 40 characters, so the 309 nines appear shortened.
        for (const QString& typed : {u"1e308"_qs, QString(309, QLatin1Char('9')), u"一百"_qs}) {
            QVERIFY(!m->setData(m->index(1, 3), typed));
            QCOMPARE(b.messages.Last(), T::CellInvalid(2, u"奖金"_qs, typed.left(40)));
        }
        // Refused entries leave no typed figures, so this close asks nothing and succeeds.
        QVERIFY(!w->Model()->HasTypedFigures());
        QVERIFY(w->close());
        w = new PayrollWindow(*b.session);
        alive = w;
        w->show();
        b.messages.answers = {true};
        drive::Click(w, "按钮_增加工资");
        // Full-width digits are read as 120.
        QVERIFY(w->Model()->setData(w->Model()->index(1, 3), u"１２０"_qs));
        QCOMPARE(w->Model()->ValueAt(1, 3).toDouble(), 120.0);
        drive::Click(w, "按钮_重新计算");
        // Row 2 is the total row, since May has only two data rows: 3000 + 120.
        QCOMPARE(w->Model()->TextAt(2, 4), u"3,120.00"_qs); // 应付合计 of the total row

        b.messages.Clear();
        // Typed figures make close ask and return false, leaving the window shown; the queued yes
        // on the next close lets it close, and alive turning null shows the window is deleted.
        QVERIFY(!w->close());
        QCOMPARE(b.messages.questions.back().text, T::DropTypedQuestion);
        QCOMPARE(b.messages.questions.back().defaultAnswer, ui::Answer::No);
        QVERIFY(alive && alive->isVisible());
        b.messages.answers = {true};
        QVERIFY(w->close());
        QTRY_VERIFY(!alive);
    }

    void formulaText_data()
    {
        QTest::addColumn<std::vector<SalaryItem>>("additions");
        QTest::addColumn<std::vector<SalaryItem>>("deductions");
        QTest::addColumn<QString>("formula");
        // Each used item gives name*percent/100, additions joined by +, deductions led by -; 5
        // gives 0.05, 250 gives 2.5, and empty lists give an empty string.
        QTest::newRow("A B minus C") << std::vector<SalaryItem>{{"A", true, 100, true}, {"B", true, 5, true}}
                                     << std::vector<SalaryItem>{{"C", false, 100, true}} << u"A*1+B*0.05-C*1"_qs;
        QTest::newRow("unticked left out") << std::vector<SalaryItem>{{"A", true, 100, false}, {"B", true, 12, true}}
                                           << std::vector<SalaryItem>{{"C", false, 7, true}, {"D", false, 1, false}}
                                           << u"B*0.12-C*0.07"_qs;
        QTest::newRow("only deductions") << std::vector<SalaryItem>{}
                                         << std::vector<SalaryItem>{{"C", false, 250, true}} << u"-C*2.5"_qs;
        QTest::newRow("nothing") << std::vector<SalaryItem>{} << std::vector<SalaryItem>{} << QString();
    }
    void formulaText()
    {
        QFETCH(std::vector<SalaryItem>, additions);
        QFETCH(std::vector<SalaryItem>, deductions);
        QFETCH(QString, formula);
        QCOMPARE(SalaryFormula(additions, deductions), formula);
    }

    // The formula window: percentages typed, ticks, the formula,
    // and 确定 writing additions first; the pay sheet opened afterwards has
    // no column for an unticked item.
    void formulaWindowStoresItems()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        // A deduction between the additions in table order.
        QVERIFY(b.db.ExecuteSql(QStringLiteral("update 工资计算项 set 增加项=0 where ID=2")));
        auto* w = new SalaryFormulaWindow(*b.session);
        w->show();
        auto* additions = drive::Control<QListWidget>(w, "选择列表框_增加项");
        auto* deductions = drive::Control<QListWidget>(w, "选择列表框_减少项");
        auto* formula = drive::Control<QPlainTextEdit>(w, "编辑框_计算公式");
        QCOMPARE(additions->count(), 5);
        QCOMPARE(deductions->count(), 3);
        QCOMPARE(deductions->item(0)->text(), u"销售提成"_qs);
        // Only 基本工资 and 销售提成 are in use at the start.
        QCOMPARE(formula->toPlainText(), u"基本工资*1-销售提成*0.02"_qs);

        deductions->setCurrentRow(0);
        auto* percent = drive::Control<QLineEdit>(w, "编辑框_减少项比例");
        QCOMPARE(percent->text(), u"2"_qs);
        // Retyping the deduction's percentage to 12 makes its term *0.12.
        retype(percent, u"12"_qs);
        additions->item(0)->setCheckState(Qt::Unchecked);
        additions->item(1)->setCheckState(Qt::Checked); // 全店提成 at 0 %
        deductions->item(1)->setCheckState(Qt::Checked);
        drive::Click(w, "按钮_更新公式");
        QCOMPARE(formula->toPlainText(), u"全店提成*0-销售提成*0.12-社保*1"_qs);

        QPointer<SalaryFormulaWindow> alive(w);
        drive::Click(w, "按钮_确定");
        QTRY_VERIFY(!alive || !alive->isVisible());
        // Additions are written first, so 销售提成 (ID 2) now comes after 奖金; ticks are stored as -1
        // and 0.
        QCOMPARE(storedItems(b), QStringList({u"基本工资 -1 100 0"_qs, u"全店提成 -1 0 -1"_qs, u"商品提成 -1 0 0"_qs,
                                              u"劳务提成 -1 0 0"_qs, u"奖金 -1 100 0"_qs, u"销售提成 0 12 -1"_qs,
                                              u"社保 0 100 -1"_qs, u"罚款 0 100 0"_qs}));
        PayrollWindow pay(*b.session);
        QStringList titles;
        for (const ui::ReportColumn& c : pay.Model()->Columns())
            titles << c.title;
        // Only the items in use give columns: 全店提成 and the two ticked deductions, with the totals
        // between and after them.
        QCOMPARE(titles, QStringList({u"日期"_qs, u"员工姓名"_qs, u"全店提成"_qs, u"应付合计"_qs, u"销售提成"_qs,
                                      u"社保"_qs, u"应扣合计"_qs, u"实发"_qs}));
        // Deleting a null pointer does nothing, so this holds whether or not 确定 destroyed the
        // window.
        delete alive.data();
    }

    // The percentage stored is the one the box shows: the whole text is a
    // whole number from 0 to 1000 (full-width digits read as digits);
    // anything else is refused by 更新公式 and 确定 naming the item, and
    // nothing is cut, rounded or kept silently.
    void percentTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -1: refused
        QTest::newRow("whole") << u" 7 "_qs << 7;
        QTest::newRow("full-width digits") << u"１２３"_qs << 123;
        QTest::newRow("largest") << u"1000"_qs << 1000;
        QTest::newRow("half a percent") << u"0.5"_qs << -1;
        QTest::newRow("fraction") << u"2.5"_qs << -1;
        QTest::newRow("exponent") << u"1e308"_qs << -1;
        QTest::newRow("too many digits") << u"123456789012345"_qs << -1;
        QTest::newRow("beyond the bound") << u"1001"_qs << -1;
        QTest::newRow("currency sign") << u"¥5"_qs << -1;
        QTest::newRow("negative") << u"-5"_qs << -1;
        QTest::newRow("emptied") << QString() << -1;
    }
    void percentTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        TestBooks b;
        QVERIFY(b.IsValid());
        SalaryFormulaWindow w(*b.session);
        w.show();
        auto* additions = drive::Control<QListWidget>(&w, "选择列表框_增加项");
        auto* percent = drive::Control<QLineEdit>(&w, "编辑框_增加项比例");
        auto* formula = drive::Control<QPlainTextEdit>(&w, "编辑框_计算公式");
        // Row 1 of the additions in fresh books is 销售提成, stored at 2 %.
        additions->setCurrentRow(1);
        QCOMPARE(additions->currentItem()->text(), u"销售提成"_qs);
        percent->selectAll();
        percent->del();
        drive::Type(percent, typed);
        // Moving off the item before the buttons checks that the typed text stays with that item,
        // not just with the current row.
        additions->setCurrentRow(0);
        drive::Click(&w, "按钮_更新公式");
        drive::Click(&w, "按钮_确定");
        const auto storedPercent = [&b] {
            return int(b.db.ScalarInt(QStringLiteral("select 百分比 from 工资计算项 where ID=2")));
        };
        if (stored >= 0) {
            QVERIFY(b.messages.Texts().isEmpty());
            // The formula shows stored / 100: 123 gives 1.23, 7 gives 0.07.
            QCOMPARE(formula->toPlainText(), u"基本工资*1+销售提成*"_qs + QString::number(stored / 100.0));
            QCOMPARE(storedPercent(), stored);
            return;
        }
        const QString refusal = T::PercentInvalid(u"销售提成"_qs, typed, MaxPercent);
        // Refused twice: once by 更新公式 and once by 确定.
        QCOMPARE(b.messages.Texts(), QStringList({refusal, refusal}));
        QCOMPARE(formula->toPlainText(), u"基本工资*1+销售提成*0.02"_qs);
        QVERIFY(w.isVisible());
        // The stored percentage stays at the original 2.
        QCOMPARE(storedPercent(), 2);
        // The refused item is shown again with what was typed.
        QCOMPARE(additions->currentItem()->text(), u"销售提成"_qs);
        QCOMPARE(percent->text(), typed);
    }

    // A write refused part-way leaves every item as it was and the window
    // open with the user's choices; 取消 closes without storing.
    void failedSaveChangesNothing()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList before = storedItems(b);
        // The trigger aborts only the update of item 7, so the write fails part-way after earlier
        // items were written; the comparisons below show none of those writes remain.
        QVERIFY(b.db.ExecuteSql(QStringLiteral("create trigger refuse before update on 工资计算项 when old.ID = 7 "
                                               "begin select raise(abort, 'locked'); end")));
        SalaryFormulaWindow w(*b.session);
        w.show();
        auto* additions = drive::Control<QListWidget>(&w, "选择列表框_增加项");
        additions->item(0)->setCheckState(Qt::Unchecked);
        additions->setCurrentRow(5);
        retype(drive::Control<QLineEdit>(&w, "编辑框_增加项比例"), u"50"_qs);
        drive::Click(&w, "按钮_确定");
        QCOMPARE(b.messages.Texts(), QStringList({T::ItemsWriteFailed}));
        QVERIFY(w.isVisible());
        QCOMPARE(storedItems(b), before);
        // The window keeps the percentage and tick the user chose although nothing was stored.
        QCOMPARE(w.Additions()[5].percent, 50);
        QCOMPARE(additions->item(0)->checkState(), Qt::Unchecked);
        drive::Click(&w, "按钮_取消");
        QVERIFY(!w.isVisible());
        QCOMPARE(storedItems(b), before);
    }
};

QTEST_MAIN(TestPayroll)
#include "tst_payroll.moc"
