// The daily reconciliation's rules: counting expressions, the day's stored
// figures, and what "调整" plans for a difference.

#include "FinanceFixture.h"
#include "finance/reconciliation/DailyReconciliation.h"
#include "finance/reconciliation/ReconciliationTexts.h"

#include <QtTest>

using namespace finance;
using namespace finance::fixture;

// Registering std::optional<double> as a metatype lets it serve as a data column, which
// countedAmount_data and QFETCH need to carry "not counted" as an empty value.
Q_DECLARE_METATYPE(std::optional<double>)

class ReconciliationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBooks> books;
    // Valid only between init and cleanup, because cleanup resets the fixture.
    data::Database& db() { return books->db; }
    // Like db(), this dereferences the fixture's session, so it must not be called after cleanup.
    shell::Session& s() { return *books->session; }

    // The rows built here come from SetExpression, so their count and Difference() follow the
    // expression, as countedAmount checks against CountedAmount.
    static ReconciliationRow row(int account, double book, const QString& expression)
    {
        ReconciliationRow r;
        r.accountId = account;
        r.bookBalance = book;
        r.SetExpression(expression);
        return r;
    }
    // Returns the day's records as "account:balance:expression:counted" joined by spaces, in ID
    // order, so records updated in place keep their place and new ones come last. SQLite prints
    // stored reals such as 640 as "640.0".
    QString stored(const QDate& date)
    {
        return db().ScalarText(QStringLiteral("select group_concat(帐户ID || ':' || 存款余额 || ':' || 计算数据 || ':' || "
                                              "实际数额, ' ') from (select * from 每日对帐 where 日期=? order by ID)"),
                               {date});
    }

private slots:
    // Each test gets fresh books holding the two accounts Cash and Bank, so no test sees another's
    // documents or stored days.
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
    }
    void cleanup() { books.reset(); }

    // An empty optional means the expression is refused.
    void countedAmount_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<std::optional<double>>("counted");
        const std::optional<double> none;

        QTest::newRow("notes and coins") << "100*5+50*3" << std::optional<double>(650);
        QTest::newRow("signs and parentheses") << "-(2+3)*4" << std::optional<double>(-20);
        QTest::newRow("remainder") << "10%3" << std::optional<double>(1);
        // 0.125*2+0.005 is 0.255, which rounds half up to 0.26.
        QTest::newRow("cents, half up") << "0.125*2+0.005" << std::optional<double>(0.26);
        QTest::newRow("thirds to the cent") << "100/3" << std::optional<double>(33.33);
        // 1e12 itself is accepted while 1e12+1 is refused, so the upper limit includes 1e12.
        QTest::newRow("largest amount") << "1000000*1000000" << std::optional<double>(1e12);
        // Full-width digits and operators count the same as their ASCII forms: 500+150 gives 650.
        QTest::newRow("full-width, as a Chinese input method types") << "１００＊５＋５０＊３" << std::optional<double>(650);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks") << "   " << none;
        QTest::newRow("text") << "一百" << none;
        QTest::newRow("unfinished") << "100*" << none;
        QTest::newRow("script") << "alert(1)" << none;
        QTest::newRow("division by zero") << "5/0" << none;
        QTest::newRow("overflow") << "1e300*1e300" << none;
        QTest::newRow("beyond any amount") << "1e12+1" << none;
    }

    // An expression that cannot be evaluated leaves the account not
    // counted: no 实际数额 and no 差额.
    void countedAmount()
    {
        QFETCH(QString, expression);
        QFETCH(std::optional<double>, counted);
        QCOMPARE(CountedAmount(expression), counted);
        // The book balance 640 is fixed, so Difference() is present exactly when the count is. For
        // example, 650 gives 10 and 0.26 gives -639.74 after rounding to cents.
        const ReconciliationRow r = row(Cash, 640, expression);
        QCOMPARE(r.Difference().has_value(), counted.has_value());
        if (counted)
            QCOMPARE(*r.Difference(), money::RoundCents(*counted - 640));
    }

    // Counts stay with their account when accounts come and go.
    void refreshKeepsCountsByAccount()
    {
        // With the fresh books, rows[1] is Bank.
        ReconciliationRows rows = CurrentBalances(db());
        QCOMPARE(int(rows.size()), 2);
        // Only Bank is counted. Cash is then deleted and a new account is added, so Bank's place
        // in the list changes.
        rows[1].SetExpression(QStringLiteral("200"));
        db().ExecuteSql(QStringLiteral("delete from 现金银行 where 帐户ID=?"), {Cash});
        const int spare = AddAccount(db(), QStringLiteral("备用金"));
        SetBalance(db(), Bank, 150);

        // Passing the old rows carries each expression to the same accountId, not the same index.
        // Bank moves from index 1 to 0 and keeps "200", giving 200 - 150 = 50. The deleted Cash
        // drops out, and the new account arrives uncounted.
        rows = CurrentBalances(db(), rows);
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].accountId, Bank);
        QCOMPARE(rows[0].expression, QStringLiteral("200"));
        QCOMPARE(rows[0].Difference(), std::optional<double>(50));
        QCOMPARE(rows[1].accountId, spare);
        QVERIFY(rows[1].expression.isEmpty());
    }

    // A day holds one record per account: saved again it is updated in
    // place, and an account added since is appended to the same day.
    void dayIsSavedOnce()
    {
        const QDate day = s().WorkDate;
        SetBalance(db(), Cash, 640);
        ReconciliationRows rows = CurrentBalances(db());
        rows[0].SetExpression(QStringLiteral("100*5+50*3"));
        QVERIFY(SaveReconciliation(s(), day, rows));
        // Bank is uncounted, yet it is stored with an empty expression and a counted amount of
        // 0.0.
        QCOMPARE(stored(day), QStringLiteral("1:640.0:100*5+50*3:650.0 2:0.0::0.0"));

        rows[1].SetExpression(QStringLiteral("20"));
        // Saving the same day again rewrites the two existing records and adds none.
        QVERIFY(SaveReconciliation(s(), day, rows));
        const int spare = AddAccount(db(), QStringLiteral("备用金"));
        // The refresh keeps both counts and appends the new account as rows[2].
        rows = CurrentBalances(db(), rows);
        rows[2].SetExpression(QStringLiteral("5"));
        QVERIFY(SaveReconciliation(s(), day, rows));
        // The new account's record comes after the first two because it has the highest ID.
        QCOMPARE(stored(day), QStringLiteral("1:640.0:100*5+50*3:650.0 2:0.0:20:20.0 %1:0.0:5:5.0").arg(spare));

        // Loaded again with the counts evaluated from the stored expressions.
        const ReconciliationRows loaded = LoadReconciliation(db(), day);
        QCOMPARE(int(loaded.size()), 3);
        QCOMPARE(loaded[0].accountName, QStringLiteral("现金"));
        QCOMPARE(loaded[0].counted, std::optional<double>(650));
        // The stored balance of 640 is kept, and the stored expression is re-evaluated to 650,
        // giving a difference of 10.
        QCOMPARE(loaded[0].Difference(), std::optional<double>(10));
        QVERIFY(LoadReconciliation(db(), day.addDays(1)).empty());
    }

    // The days are saved out of order, so LastReconciliationDate must return the latest date
    // rather than the last one saved.
    void storedDays()
    {
        QVERIFY(!LastReconciliationDate(db()));
        const QDate d1(2024, 4, 28), d2(2024, 4, 30);
        QVERIFY(SaveReconciliation(s(), d2, CurrentBalances(db())));
        QVERIFY(SaveReconciliation(s(), d1, CurrentBalances(db())));
        QCOMPARE(LastReconciliationDate(db()), std::optional<QDate>(d2));
        QCOMPARE(ReconciliationDateBefore(db(), d2), std::optional<QDate>(d1));
        // ReconciliationDateBefore and ReconciliationDateAfter look strictly before or after the
        // given date, which need not be stored itself: 4-29 has no record but still finds d1.
        QCOMPARE(ReconciliationDateBefore(db(), QDate(2024, 4, 29)), std::optional<QDate>(d1));
        QVERIFY(!ReconciliationDateBefore(db(), d1));
        QCOMPARE(ReconciliationDateAfter(db(), d1), std::optional<QDate>(d2));
        QVERIFY(!ReconciliationDateAfter(db(), d2));
        QVERIFY(HasReconciliation(db(), d1));
        QVERIFY(!HasReconciliation(db(), QDate(2024, 4, 29)));
    }

    // The balance at the end of a day is the current one less what each
    // kind of document dated after that day moved; the day's own documents
    // and those that move no money leave it as it is.
    void balancesAtEndOfDay_data()
    {
        QTest::addColumn<QStringList>("documents");  // written dated 2024-05-01 unless they say
        QTest::addColumn<double>("cashMoved");       // what they moved into 现金 after 2024-04-30

        // This lambda hides the static row helper inside this function.
        auto row = [](const char* name, QStringList sql, double moved) { QTest::newRow(name) << sql << moved; };
        row("sale paid at once", {"insert into 销售单 (单号, 日期, 收款方式, 帐户ID, 金额) values ('XS1', '2024-05-01', 1, 1, 100)"}, 100);
        // Payment method 0 (on account) moves no cash, and neither does collection type 2 on the
        // next row.
        row("sale on account", {"insert into 销售单 (单号, 日期, 收款方式, 帐户ID, 金额) values ('XS1', '2024-05-01', 0, 1, 100)"}, 0);
        row("receipt paid at once", {"insert into 采购单 (单号, 日期, 付款方式, 帐户ID, 金额) values ('JH1', '2024-05-01', 1, 1, 100)"}, -100);
        row("collection", {"insert into 收款单 (单号, 日期, 收款类型, 帐户ID, 金额) values ('SK1', '2024-05-01', 0, 1, 70)"}, 70);
        row("collection from an advance", {"insert into 收款单 (单号, 日期, 收款类型, 帐户ID, 金额) values ('SK1', '2024-05-01', 2, 1, 70)"}, 0);
        row("payment", {"insert into 付款单 (单号, 日期, 付款类型, 帐户ID, 金额) values ('FK1', '2024-05-01', 1, 1, 60)"}, -60);
        // A processing payment's amount comes from its 收付款明细表 lines, here 25.
        row("processing payment", {"insert into 加工付款单 (单号, 日期, 帐户ID) values ('JF1', '2024-05-01', 1)",
                                   "insert into 收付款明细表 (单号, 实收付金额) values ('JF1', 25)"}, -25);
        // Income sums its detail lines: 30 + 5 = 35.
        row("income", {"insert into 收入表 (单号, 日期, 帐户ID) values ('SR1', '2024-05-01', 1)",
                       "insert into 收支明细表 (单号, 金额) values ('SR1', 30)", "insert into 收支明细表 (单号, 金额) values ('SR1', 5)"}, 35);
        // Dated 5-02, this expense is still after 4-30, so it is undone.
        row("expense", {"insert into 支出表 (单号, 日期, 帐户ID) values ('ZC1', '2024-05-02', 1)",
                        "insert into 收支明细表 (单号, 金额) values ('ZC1', 40)"}, -40);
        row("transfer in", {"insert into 银行存取款 (单号, 日期, 转出帐户ID, 转入帐户ID, 金额) values ('CQ1', '2024-05-01', 2, 1, 15)"}, 15);
        row("transfer out", {"insert into 银行存取款 (单号, 日期, 转出帐户ID, 转入帐户ID, 金额) values ('CQ1', '2024-05-01', 1, 2, 15)"}, -15);
        row("that day's own", {"insert into 销售单 (单号, 日期, 收款方式, 帐户ID, 金额) values ('XS1', '2024-04-30', 1, 1, 100)"}, 0);
        // The new sub-account belongs to account 1 and is expected to get ID 3. Its 12.5 counts
        // toward 现金's balance.
        row("sub-account's", {"insert into 现金银行 (帐户名称, 从属于) values ('零钱', 1)",
                              "insert into 收入表 (单号, 日期, 帐户ID) values ('SR1', '2024-05-01', 3)",
                              "insert into 收支明细表 (单号, 金额) values ('SR1', 12.5)"}, 12.5);
    }

    void balancesAtEndOfDay()
    {
        QFETCH(QStringList, documents);
        QFETCH(double, cashMoved);
        SetBalance(db(), Cash, 1000);
        SetBalance(db(), Bank, 500);
        for (const QString& sql : documents)
            QVERIFY2(db().ExecuteSql(sql), qPrintable(db().LastError()));

        // For example, a sale paid at once of 100 dated 5-01 gives a cash balance at the end of
        // 4-30 of 1000 - 100 = 900.
        const ReconciliationRows rows = BalancesAt(db(), QDate(2024, 4, 30));
        QCOMPARE(rows[0].accountId, Cash);
        QCOMPARE(rows[0].bookBalance, 1000 - cashMoved);
        // A transfer's other side is the bank's.
        const double bankMoved = documents.join(' ').contains("银行存取款") ? -cashMoved : 0;
        QCOMPARE(rows[1].bookBalance, 500 - bankMoved);
        // The work date sees every document: its balances are the current ones.
        QCOMPARE(BalancesAt(db(), QDate(2024, 5, 2))[0].bookBalance, 1000.0);
    }

    // In every row the cash row's book balance is 640, and the bank row counts 100 against 95, a
    // difference of 5.
    void planAdjustment_data()
    {
        QTest::addColumn<int>("balancing");
        QTest::addColumn<int>("related");
        QTest::addColumn<QString>("cashCount");  // counted for 现金 (book 640)
        QTest::addColumn<QString>("message");    // a refusal, or empty
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("amount");

        QTest::newRow("no balancing account") << 0 << 0 << "650" << ReconciliationTexts::ChooseBalancing << 0 << 0 << 0 << 0.0;
        QTest::newRow("same accounts") << Cash << Cash << "650" << ReconciliationTexts::SameAccounts << 0 << 0 << 0 << 0.0;
        QTest::newRow("balanced") << Cash << Bank << "600+40" << ReconciliationTexts::Balanced << 0 << 0 << 0 << 0.0;
        // "6OO" contains letter O rather than zeros, so it cannot be evaluated.
        QTest::newRow("not counted") << Cash << 0 << "6OO" << ReconciliationTexts::NotCounted << 0 << 0 << 0 << 0.0;
        // 100*5+50*3 = 650 is 10 over 640, so 10 moves from the related Bank to Cash. The 630 case
        // reverses the direction.
        QTest::newRow("surplus from the related account")
            << Cash << Bank << "100*5+50*3" << QString() << int(AdjustmentPlan::Transfer) << Bank << Cash << 10.0;
        QTest::newRow("shortfall to the related account")
            << Cash << Bank << "630" << QString() << int(AdjustmentPlan::Transfer) << Cash << Bank << 10.0;
        // With no related account, a surplus of 650.5 - 640 = 10.5 becomes a sale. Only "to"
        // matters for a sale and only "from" for an expense.
        QTest::newRow("surplus sold") << Cash << 0 << "650.5" << QString() << int(AdjustmentPlan::Sale) << 0 << Cash
                                      << 10.5;
        QTest::newRow("shortfall spent") << Cash << 0 << "600" << QString() << int(AdjustmentPlan::Expense) << Cash << 0
                                         << 40.0;
        // The bank's difference is its own, wherever its row stands.
        QTest::newRow("other account's row") << Bank << 0 << "650" << QString() << int(AdjustmentPlan::Sale) << 0 << Bank
                                             << 5.0;
    }

    void planAdjustment()
    {
        QFETCH(int, balancing);
        QFETCH(int, related);
        QFETCH(QString, cashCount);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, amount);
        // The bank row first: rows are not looked up by their place.
        const ReconciliationRows rows{row(Bank, 95, QStringLiteral("100")), row(Cash, 640, cashCount)};

        // A refusal must return no plan and show exactly one message. A plan must show none.
        const std::optional<AdjustmentPlan> plan = PlanAdjustment(rows, balancing, related, books->messages);
        if (!message.isEmpty()) {
            QVERIFY(!plan);
            QCOMPARE(books->messages.Texts(), QStringList{message});
            return;
        }
        QVERIFY(plan);
        QVERIFY(books->messages.shown.empty());
        QCOMPARE(int(plan->kind), kind);
        switch (plan->kind) {
        case AdjustmentPlan::Transfer:
            QCOMPARE(plan->transfer.fromAccountId, from);
            QCOMPARE(plan->transfer.toAccountId, to);
            QCOMPARE(plan->transfer.amount, amount);
            break;
        case AdjustmentPlan::Sale:
            QCOMPARE(plan->sale.accountId, to);
            QCOMPARE(plan->sale.amount, amount);
            break;
        case AdjustmentPlan::Expense:
            QCOMPARE(plan->expense.accountId, from);
            QCOMPARE(plan->expense.amount, amount);
            break;
        }
    }

    // The sale that books a surplus: cash into the account, one line of
    // "qt" at the surplus, or of the first goods when "qt" is gone.
    void salesAdjustment()
    {
        // Method 1 is the same value that balancesAtEndOfDay treats as a sale paid at once.
        std::optional<SalesAdjustment> sale = PrepareSalesAdjustment(db(), {Bank, 10.5});
        QVERIFY(sale);
        QCOMPARE(sale->method, 1);
        QCOMPARE(sale->accountId, Bank);
        // The fixture's goods 1 carries the code "qt" with unit 次. The line sells one unit priced
        // at the surplus.
        QCOMPARE(sale->line.code, QStringLiteral("qt"));
        QCOMPARE(sale->line.goodsId, qint64(1));
        QCOMPARE(sale->line.unit, QStringLiteral("次"));
        QCOMPARE(sale->line.quantity, 1.0);
        QCOMPARE(sale->line.price, 10.5);
        QCOMPARE(sale->line.amount, 10.5);
        QCOMPARE(sale->line.remark, ReconciliationTexts::SaleRemark);

        // Once "qt" no longer exists, the line falls back to goods 1, now QT0, ahead of A1 added
        // after it.
        db().ExecuteSql(QStringLiteral("update 货品资料 set 货品编码='QT0' where 货品ID=1"));
        db().ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 基本单位) values ('A1', '甲', '个')"));
        sale = PrepareSalesAdjustment(db(), {Cash, 3});
        QVERIFY(sale);
        QCOMPARE(sale->line.code, QStringLiteral("QT0"));

        db().ExecuteSql(QStringLiteral("delete from 货品资料"));
        // With no goods at all there is nothing to sell, so no adjustment is prepared.
        QVERIFY(!PrepareSalesAdjustment(db(), {Cash, 3}));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output included below must be
// compiled with it.
QTEST_MAIN(ReconciliationTest)
#include "tst_reconciliation.moc"
