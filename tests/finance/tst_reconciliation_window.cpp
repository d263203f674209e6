// The daily reconciliation window end to end: counting, "调整" opening the
// transfer, expense or sale prefilled, that booking saved into the books,
// and the day's figures stored once.

#include "FinanceFixture.h"
#include "documents/DocumentTexts.h"
#include "finance/RegisterFinance.h"
#include "finance/money/BankTransferWindow.h"
#include "finance/money/MoneyDocumentWindow.h"
#include "finance/money/MoneyLineGrid.h"
#include "finance/reconciliation/AdjustmentWindowOpeners.h"
#include "finance/reconciliation/DailyReconciliationWindow.h"
#include "finance/reconciliation/ReconciliationTexts.h"
#include "shell/MainWindow.h"
#include "shell/Permissions.h"
#include "shell/maintenance/Consistency.h"
#include "trade/SalesDelivery.h"
#include "ui/ComboFill.h"

#include <QApplication>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace finance;
using namespace finance::fixture;

class ReconciliationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }
    QPointer<DailyReconciliationWindow> window;

    QTableWidget* grid() { return Child<QTableWidget>(window, "高级表格1"); }
    QString cell(int r, int c) { return grid()->item(r, c) ? grid()->item(r, c)->text() : QString(); }
    void count(int r, const QString& expression)
    {
        grid()->model()->setData(grid()->model()->index(r, DailyReconciliationWindow::ExpressionColumn), expression);
    }
    void choose(const char* combo, int key)
    {
        auto* c = Child<QComboBox>(window, combo);
        c->setCurrentIndex(ui::FindComboItemKey(key, c));
    }
    // 现金 holds 640 by a stored income, so the books stay traceable.
    void cashOf640()
    {
        MoneyDocument d = Document(s(), IncomeKind(), Cash, {Line(1, QStringLiteral("业务收入"), "640")});
        QVERIFY(SaveMoneyDocument(s(), IncomeKind(), d));
    }
    void open()
    {
        window = new DailyReconciliationWindow(s(), nullptr);
        window->show();
    }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
        RegisterFinanceChecks();
        SetSalesAdjustmentOpener({});
    }
    void cleanup()
    {
        // The windows this test opened (combo popups and the like go with their owners).
        QList<QPointer<QWidget>> open;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!top->parentWidget())
                open << top;
        for (const QPointer<QWidget>& w : open)
            delete w.data();
        books.reset();
    }

    // 100*5+50*3 counted against a book balance of 640: 650 and 10; "调整"
    // with the bank as related account prefills a transfer of 10 from the
    // bank; saved, the refreshed difference is 0 and closing stores the day.
    void surplusTransferredFromRelatedAccount()
    {
        cashOf640();
        open();
        QVERIFY(!window->IsStoredDay());
        QCOMPARE(cell(0, 0), QStringLiteral("现金"));
        QCOMPARE(cell(0, 1), QStringLiteral("640.00"));
        count(0, QStringLiteral("100*5+50*3"));
        QCOMPARE(cell(0, 3), QStringLiteral("650.00"));
        QCOMPARE(cell(0, 4), QStringLiteral("10.00"));
        count(1, QStringLiteral("1/0"));
        QCOMPARE(cell(1, 3), QString());
        QCOMPARE(cell(1, 4), QString());
        QVERIFY(window->IsModified());

        choose("组合框_自动找平帐户", Cash);
        choose("组合框_关联调整帐户", Bank);
        Child<QPushButton>(window, "按钮_调整")->click();
        QPointer<BankTransferWindow> transfer = ShownWindow<BankTransferWindow>();
        QVERIFY(transfer);
        QCOMPARE(Child<QComboBox>(transfer, "组合框_转出")->currentText(), QStringLiteral("银行存款"));
        QCOMPARE(Child<QComboBox>(transfer, "组合框_转入")->currentText(), QStringLiteral("现金"));
        QCOMPARE(Child<QLineEdit>(transfer, "编辑框_金额")->text(), QStringLiteral("10.00"));
        Child<QPushButton>(transfer, "按钮_确定")->click();
        QTRY_VERIFY(!transfer);
        QCOMPARE(Balance(db(), Cash), 650.0);
        QCOMPARE(Balance(db(), Bank), -10.0);

        Child<QPushButton>(window, "按钮_刷新")->click();
        QCOMPARE(cell(0, 1), QStringLiteral("650.00"));
        QCOMPARE(cell(0, 4), QStringLiteral("0.00"));
        QVERIFY(window->close());
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 每日对帐 where 日期='2024-05-01'")), qint64(2));
        QCOMPARE(db().ScalarText(QStringLiteral("select 计算数据 from 每日对帐 where 帐户ID=1")), QStringLiteral("100*5+50*3"));
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    // A shortfall without a related account becomes an expense
    // "每日对帐自动调整" under "业务支出".
    void shortfallBecomesExpense()
    {
        cashOf640();
        open();
        count(0, QStringLiteral("600"));
        choose("组合框_自动找平帐户", Cash);
        Child<QPushButton>(window, "按钮_调整")->click();
        QPointer<ExpenseWindow> expense = ShownWindow<ExpenseWindow>();
        QVERIFY(expense);
        QCOMPARE(expense->Grid()->CellText(1, 0), QStringLiteral("业务支出"));
        QCOMPARE(expense->Grid()->CellText(1, 1), MoneyTexts::AdjustmentRemark);
        QCOMPARE(Child<QLineEdit>(expense, "编辑框_金额")->text(), QStringLiteral("40.00"));
        Child<QPushButton>(expense, "按钮_确定")->click();
        QTRY_VERIFY(!expense);
        QCOMPARE(Balance(db(), Cash), 600.0);
        Child<QPushButton>(window, "按钮_刷新")->click();
        QCOMPARE(cell(0, 4), QStringLiteral("0.00"));
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    // A surplus without a related account is sold as "qt" into the account
    // by the delivery the program opens; here the opener saves it as the
    // delivery window would once the user confirms.
    void surplusBecomesSale()
    {
        cashOf640();
        db().ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 编码) values ('散客', '001')"));
        std::optional<SalesAdjustment> opened;
        SetSalesAdjustmentOpener([&](shell::Session& session, QWidget*, const SalesAdjustment& a) {
            opened = a;
            trade::DocumentHeader h;
            h.number = QStringLiteral("XS20240501001");
            h.date = session.WorkDate;
            h.partnerId = 1;
            h.warehouseId = 1;
            h.salespersonId = 1;
            h.method = a.method;
            h.accountId = a.accountId;
            return trade::SaveSalesDelivery(session, h, {a.line});
        });
        open();
        count(0, QStringLiteral("650"));
        choose("组合框_自动找平帐户", Cash);
        Child<QPushButton>(window, "按钮_调整")->click();
        QVERIFY(opened);
        QCOMPARE(opened->accountId, Cash);
        QCOMPARE(opened->line.code, QStringLiteral("qt"));
        QCOMPARE(opened->line.price, 10.0);
        QCOMPARE(opened->line.remark, ReconciliationTexts::SaleRemark);
        QCOMPARE(Balance(db(), Cash), 650.0);
        QCOMPARE(db().ScalarText(QStringLiteral("select 摘要 from 业务单货品表")), ReconciliationTexts::SaleRemark);
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    // Each window the reconciliation opens checks its own menu permission.
    void openedWindowsCheckTheirPermission()
    {
        db().ExecuteSql(QStringLiteral("insert into 员工类别 (员工类别, 财务, 现金, 销售) values ('会计', -1, 0, 0)"));
        s().CurrentOperator = QStringLiteral("会计");
        bool saleOpened = false;
        SetSalesAdjustmentOpener([&](shell::Session&, QWidget*, const SalesAdjustment&) { return saleOpened = true; });
        open();
        count(0, QStringLiteral("5"));
        choose("组合框_自动找平帐户", Cash);
        for (int related : {Bank, 0}) {
            books->messages.Clear();
            choose("组合框_关联调整帐户", related);
            Child<QPushButton>(window, "按钮_调整")->click();
            QCOMPARE(books->messages.Texts(), QStringList{shell::kNoPermission});
        }
        QVERIFY(!saleOpened);
        QVERIFY(!ShownWindow<BankTransferWindow>());
        QVERIFY(!ShownWindow<ExpenseWindow>());
    }

    // Opened on a day already reconciled it shows that day's stored figures,
    // the counts evaluated again; saving it again keeps one record per account.
    void storedDayShownAndSavedOnce()
    {
        cashOf640();
        ReconciliationRows rows = CurrentBalances(db());
        rows[0].SetExpression(QStringLiteral("100*5+50*3"));
        QVERIFY(SaveReconciliation(s(), s().WorkDate, rows));
        QVERIFY(SaveMoneyDocument(s(), IncomeKind(), Document(s(), IncomeKind(), Bank, {Line(1, QStringLiteral("业务收入"), "5")})));

        open();
        QVERIFY(window->IsStoredDay());
        QCOMPARE(cell(0, 1), QStringLiteral("640.00"));
        QCOMPARE(cell(0, 3), QStringLiteral("650.00"));
        QCOMPARE(cell(1, 1), QStringLiteral("0.00"));
        count(1, QStringLiteral("5"));
        QVERIFY(window->close());
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 每日对帐")), qint64(2));
        QCOMPARE(db().ScalarText(QStringLiteral("select 计算数据 from 每日对帐 where 帐户ID=2")), QStringLiteral("5"));
    }

    // 前单 stores the day first; 后单 steps through the stored days up to
    // the work date and never past a stored work date.
    void browsingDays()
    {
        QVERIFY(SaveReconciliation(s(), QDate(2024, 4, 29), CurrentBalances(db())));
        cashOf640();
        open();
        count(0, QStringLiteral("640"));
        Child<QPushButton>(window, "按钮_前单")->click();
        QCOMPARE(window->ShownDate(), QDate(2024, 4, 29));
        QVERIFY(window->IsStoredDay());
        QCOMPARE(cell(0, 1), QStringLiteral("0.00"));
        QVERIFY(!Child<QPushButton>(window, "按钮_前单")->isEnabled());
        QCOMPARE(db().ScalarText(QStringLiteral("select 计算数据 from 每日对帐 where 日期='2024-05-01' and 帐户ID=1")),
                 QStringLiteral("640"));

        Child<QPushButton>(window, "按钮_后单")->click();
        QCOMPARE(window->ShownDate(), QDate(2024, 5, 1));
        QVERIFY(window->IsStoredDay());
        QCOMPARE(cell(0, 2), QStringLiteral("640"));
        QVERIFY(!Child<QPushButton>(window, "按钮_后单")->isEnabled());

        // Choosing a stored day in the date box shows it.
        Child<QDateEdit>(window, "日期框")->setDate(QDate(2024, 4, 29));
        QVERIFY(window->IsStoredDay());
        QCOMPARE(cell(0, 1), QStringLiteral("0.00"));
    }

    // Today reconciled with both accounts counted, reopened: 前单, 后单,
    // 后单 stays on today's stored sheet (never a second, blank one), and a
    // count typed there changes that account's count alone.
    void storedTodayKeepsItsCounts()
    {
        QVERIFY(SaveReconciliation(s(), QDate(2024, 4, 29), CurrentBalances(db())));
        cashOf640();
        open();
        QCOMPARE(Child<QLabel>(window, "标签_状态")->text(), ReconciliationTexts::NewDay);
        count(0, QStringLiteral("600+40"));
        count(1, QStringLiteral("10"));
        QVERIFY(window->close());

        open();
        QCOMPARE(Child<QLabel>(window, "标签_状态")->text(), ReconciliationTexts::StoredDay);
        Child<QPushButton>(window, "按钮_前单")->click();
        Child<QPushButton>(window, "按钮_后单")->click();
        window->Next();
        QCOMPARE(window->ShownDate(), QDate(2024, 5, 1));
        QVERIFY(window->IsStoredDay());
        QCOMPARE(Child<QLabel>(window, "标签_状态")->text(), ReconciliationTexts::StoredDay);
        QCOMPARE(cell(0, 2), QStringLiteral("600+40"));
        QCOMPARE(cell(1, 2), QStringLiteral("10"));
        count(0, QStringLiteral("650"));
        QVERIFY(window->close());
        QCOMPARE(db().ScalarText(QStringLiteral("select group_concat(帐户ID || ':' || 计算数据 || ':' || 实际数额, ' ') "
                                                "from (select * from 每日对帐 where 日期='2024-05-01' order by ID)")),
                 QStringLiteral("1:650:650.0 2:10:10.0"));
    }

    // Two windows on the same day: the one saved second is refused, shows
    // the day as the first stored it and, counted again, keeps both counts.
    void secondWindowOnTheDayKeepsTheFirstsCounts()
    {
        cashOf640();
        open();
        const QPointer<DailyReconciliationWindow> first = window;
        open();
        const QPointer<DailyReconciliationWindow> second = window;
        count(1, QStringLiteral("5"));
        window = first;
        count(0, QStringLiteral("650"));
        QVERIFY(window->close());
        window = second;

        books->messages.Clear();
        QVERIFY(!window->close());
        QCOMPARE(books->messages.Last(), documents::Texts::ChangedElsewhere);
        QVERIFY(window->IsStoredDay());
        QCOMPARE(cell(0, 2), QStringLiteral("650"));
        QCOMPARE(cell(1, 2), QString());
        count(1, QStringLiteral("5"));
        QVERIFY(window->close());
        QCOMPARE(db().ScalarText(QStringLiteral("select group_concat(帐户ID || ':' || 计算数据, ' ') "
                                                "from (select * from 每日对帐 where 日期='2024-05-01' order by ID)")),
                 QStringLiteral("1:650 2:5"));
    }

    // A new reconciliation of an earlier day shows each account's balance
    // at the end of that day (a parent's with its sub-account's) and is
    // stored for that day with those balances.
    void earlierDayShowsItsOwnBalances()
    {
        const int petty = AddAccount(db(), QStringLiteral("零钱"), Cash);
        auto income = [&](int account, const QDate& date, const char* amount) {
            MoneyDocument d = Document(s(), IncomeKind(), account, {Line(1, QStringLiteral("业务收入"), amount)});
            d.date = date;
            QVERIFY(SaveMoneyDocument(s(), IncomeKind(), d));
        };
        income(Cash, QDate(2024, 4, 28), "640");
        BankTransfer t;
        t.number = QStringLiteral("CQ20240430001");
        t.date = QDate(2024, 4, 30);
        t.fromAccountId = Cash;
        t.toAccountId = Bank;
        t.amountText = QStringLiteral("30");
        QVERIFY(SaveBankTransfer(s(), t));
        income(petty, QDate(2024, 5, 1), "50");
        income(Cash, QDate(2024, 5, 1), "100");
        auto books = [&] { return QStringList{cell(0, 1), cell(1, 1), cell(2, 1)}.join(' '); };

        open();
        QCOMPARE(books(), QStringLiteral("760.00 30.00 50.00"));
        Child<QDateEdit>(window, "日期框")->setDate(QDate(2024, 4, 29));
        QVERIFY(!window->IsStoredDay());
        QCOMPARE(books(), QStringLiteral("640.00 0.00 0.00"));
        Child<QDateEdit>(window, "日期框")->setDate(QDate(2024, 4, 30));
        QCOMPARE(books(), QStringLiteral("610.00 30.00 0.00"));
        Child<QPushButton>(window, "按钮_刷新")->click();
        QCOMPARE(books(), QStringLiteral("610.00 30.00 0.00"));
        count(0, QStringLiteral("600"));
        QCOMPARE(cell(0, 4), QStringLiteral("-10.00"));
        QVERIFY(window->close());
        QCOMPARE(db().ScalarText(QStringLiteral("select group_concat(帐户ID || ':' || 存款余额, ' ') "
                                                "from (select * from 每日对帐 where 日期='2024-04-30' order by ID)")),
                 QStringLiteral("1:610.0 2:30.0 %1:0.0").arg(petty));
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }
};

QTEST_MAIN(ReconciliationWindowTest)
#include "tst_reconciliation_window.moc"
