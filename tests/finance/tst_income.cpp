// Other income and expenses: what a save stores and posts, what it refuses,
// and re-saves of stored documents.

#include "FinanceFixture.h"
#include "finance/RegisterFinance.h"
#include "shell/maintenance/Consistency.h"

#include <QtTest>

using namespace finance;
using namespace finance::fixture;

// Each test gets fresh books from init, with a sub-account 钱箱 under 现金, 房租 under 业务支出 and 利息 under
// 业务收入; cleanup destroys the books, so nothing carries between tests or data rows.
class IncomeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }
    // Key of 钱箱, set in init.
    int sub = 0;

    // SR selects income, and any other prefix selects expenses.
    static const MoneyDocumentKind& kindOf(const QString& prefix)
    {
        return prefix == QStringLiteral("SR") ? IncomeKind() : ExpenseKind();
    }
    // Each cell "category|amount" becomes a line numbered from 1; a missing part reads as empty,
    // so "|" gives an empty row.
    static std::vector<MoneyLine> lines(const QStringList& cells)
    {
        std::vector<MoneyLine> out;
        for (const QString& c : cells) {
            const QStringList parts = c.split(QLatin1Char('|'));
            out.push_back(Line(int(out.size()) + 1, parts.value(0), parts.value(1)));
        }
        return out;
    }
    // Counts the header rows of that kind plus all detail rows, so zero means the save wrote
    // nothing at all.
    qint64 stored(const MoneyDocumentKind& kind)
    {
        return Count(db(), QStringLiteral("select count(*) from %1").arg(kind.kind.headerTable)) +
               Count(db(), QStringLiteral("select count(*) from 收支明细表"));
    }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
        sub = AddAccount(db(), QStringLiteral("钱箱"), Cash);
        AddCategory(db(), QStringLiteral("房租"), 2, 2);
        AddCategory(db(), QStringLiteral("利息"), 1, 1);
        RegisterFinanceChecks();
    }
    void cleanup() { books.reset(); }

    void saveTable_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("onSubAccount");
        QTest::addColumn<QStringList>("cells");  // category|amount per grid row
        QTest::addColumn<QString>("total");      // 编辑框_金额; "auto" = the lines' sum
        QTest::addColumn<QString>("refusal");    // empty when it saves
        QTest::addColumn<double>("moved");       // change of the account

        const QString expense = MoneyTexts::ExpenseCategoryTitle;
        // 10 + 5.5 = 15.5 goes into cash.
        QTest::newRow("income into cash") << "SR" << false << QStringList{"业务收入|10", "利息|5.5"} << "auto"
                                          << QString() << 15.5;
        // The expense posts to 钱箱 and to its parent 现金, so both end at -100.
        QTest::newRow("expense on a sub-account") << "ZZ" << true << QStringList{"房租|100"} << "auto" << QString()
                                                  << -100.0;
        // The leading spaces of an indented category are still matched to 房租.
        QTest::newRow("category shown indented") << "ZZ" << false << QStringList{"  房租|20"} << "auto" << QString()
                                                 << -20.0;
        // The refund nets against the other line: -10 + 30 = 20 spent, so the account moves by
        // -20.
        QTest::newRow("refund line") << "ZZ" << false << QStringList{"房租|-10", "房租|30"} << "auto" << QString()
                                     << -20.0;
        // A total below zero is refused naming it, for income and expenses alike.
        QTest::newRow("negative income") << "SR" << false << QStringList{"业务收入|-20"} << "auto"
                                         << MoneyTexts::TotalNegative("-20.00") << 0.0;
        // 10 - 30.5 = -20.5, which the message shows as -20.50.
        QTest::newRow("refunds beyond the expense") << "ZZ" << false << QStringList{"房租|10", "房租|-30.5"} << "auto"
                                                    << MoneyTexts::TotalNegative("-20.50") << 0.0;
        // Trailing empty rows are ignored rather than refused.
        QTest::newRow("empty rows below the lines") << "ZZ" << false << QStringList{"房租|10", "|", "|"} << "auto"
                                                    << QString() << -10.0;
        // The typed total of 20 differs from the lines' sum of 15.
        QTest::newRow("typed-over total") << "ZZ" << false << QStringList{"房租|10", "业务支出|5"} << "20"
                                          << MoneyTexts::ExpenseTotalDiffers << 0.0;
        QTest::newRow("typed-over income total") << "SR" << false << QStringList{"利息|10"} << "10.01"
                                                 << MoneyTexts::IncomeTotalDiffers << 0.0;
        QTest::newRow("empty total") << "SR" << false << QStringList{"利息|10"} << "" << MoneyTexts::AmountZero << 0.0;
        QTest::newRow("zero total") << "ZZ" << false << QStringList{} << "0.00" << MoneyTexts::AmountZero << 0.0;
        QTest::newRow("total not a number") << "ZZ" << false << QStringList{"房租|10"} << "10元"
                                            << MoneyTexts::AmountInvalid << 0.0;
        QTest::newRow("zero line between lines") << "ZZ" << false << QStringList{"房租|10", "房租|0", "房租|5"} << "15"
                                                 << MoneyTexts::RowAmountZero(2) << 0.0;
        // An empty row followed by a filled one is refused, naming the filled row, 3.
        QTest::newRow("line below an empty row") << "ZZ" << false << QStringList{"房租|10", "|", "房租|5"} << "15"
                                                 << MoneyTexts::RowBelowEmpty(3) << 0.0;
        QTest::newRow("unknown category") << "ZZ" << false << QStringList{"房租|10", "水电|5"} << "15"
                                          << MoneyTexts::RowUnknownCategory(2, expense, QStringLiteral("水电")) << 0.0;
        // 利息 is an income category, so it is unknown in the expense list.
        QTest::newRow("income category on an expense")
            << "ZZ" << false << QStringList{"利息|5"} << "5"
            << MoneyTexts::RowUnknownCategory(1, expense, QStringLiteral("利息")) << 0.0;
        QTest::newRow("line without category") << "ZZ" << false << QStringList{"|5"} << "5"
                                               << MoneyTexts::RowNoCategory(1, expense) << 0.0;
        // The amount holds a letter O in place of a zero.
        QTest::newRow("line amount not a number") << "ZZ" << false << QStringList{"房租|1O"} << "10"
                                                  << MoneyTexts::RowAmountInvalid(1) << 0.0;
    }

    // Saved: header, lines and the account move by the lines' sum (a
    // sub-account moves its parent too). Refused: nothing is written.
    void saveTable()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, onSubAccount);
        QFETCH(QStringList, cells);
        QFETCH(QString, total);
        QFETCH(QString, refusal);
        QFETCH(double, moved);
        const MoneyDocumentKind& kind = kindOf(prefix);
        const int account = onSubAccount ? sub : Cash;

        const std::optional<QString> number = SaveMoneyDocument(s(), kind, Document(s(), kind, account, lines(cells), total));
        // A refusal shows exactly one message, stores nothing, leaves 现金 at 0 and clears
        // OperationOk.
        if (!refusal.isEmpty()) {
            QVERIFY(!number);
            QCOMPARE(books->messages.Texts(), QStringList{refusal});
            QCOMPARE(stored(kind), qint64(0));
            QCOMPARE(Balance(db(), Cash), 0.0);
            QVERIFY(!s().OperationOk);
            return;
        }
        QVERIFY2(number, qPrintable(books->messages.Texts().join(QLatin1Char('\n'))));
        // The number is the prefix, the books' work date and 001, so the work date of TestBooks is
        // 2024-05-01.
        QCOMPARE(*number, prefix + QStringLiteral("20240501001"));
        QVERIFY(s().OperationOk);
        QCOMPARE(Balance(db(), account), moved);
        // 现金 moves by the same amount whether the document names it or its sub-account.
        QCOMPARE(Balance(db(), Cash), moved);
        // The stored total is the document's own amount: an expense that moved the account by -100
        // stores 100.
        QCOMPARE(StoredMoneyTotal(db(), *number), kind.moneyIn ? moved : -moved);
        const std::optional<MoneyDocument> loaded = LoadMoneyDocument(db(), kind, *number);
        QVERIFY(loaded);
        // Every loaded line has been resolved to a category key, including the indented one.
        for (const MoneyLine& l : loaded->lines)
            QVERIFY(l.categoryId != 0);
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    void resave_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<int>("days");  // the date moved by
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("bank");

        QTest::newRow("unchanged") << Cash << 0 << "100" << 100.0 << 0.0;
        QTest::newRow("new total") << Cash << 0 << "80" << 80.0 << 0.0;
        // The 100 posted to 现金 is taken back and 80 is posted to 银行存款, giving 0 and 80.
        QTest::newRow("account changed with a new total") << Bank << 0 << "80" << 0.0 << 80.0;
        // Two days later the number becomes SR20240503001, and only the renumbered header and line
        // remain.
        QTest::newRow("date changed") << Cash << 2 << "100" << 100.0 << 0.0;
    }

    // A stored income saved again takes back what its lines posted to its
    // stored account, then posts anew; a new date renumbers header and lines.
    void resave()
    {
        QFETCH(int, account);
        QFETCH(int, days);
        QFETCH(QString, amount);
        QFETCH(double, cash);
        QFETCH(double, bank);
        const std::optional<QString> first =
            SaveMoneyDocument(s(), IncomeKind(), Document(s(), IncomeKind(), Cash, {Line(1, QStringLiteral("利息"), "100")}));
        QVERIFY(first);

        std::optional<MoneyDocument> d = LoadMoneyDocument(db(), IncomeKind(), *first);
        QVERIFY(d);
        d->accountId = account;
        d->date = d->date.addDays(days);
        // The number is only rebuilt when the date changes, so the other rows keep the first
        // number.
        if (days != 0)
            d->number = QStringLiteral("SR") + d->date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
        d->lines[0].amountText = amount;
        d->totalText = amount;
        // The last argument is the stored number that this save replaces.
        const std::optional<QString> second = SaveMoneyDocument(s(), IncomeKind(), *d, *first);
        QVERIFY(second);

        QCOMPARE(Balance(db(), Cash), cash);
        QCOMPARE(Balance(db(), Bank), bank);
        QCOMPARE(*second, d->number);
        QCOMPARE(Count(db(), QStringLiteral("select count(*) from 收入表")), qint64(1));
        QCOMPARE(Count(db(), QStringLiteral("select count(*) from 收支明细表 where 单号=?"), {*second}), qint64(1));
        // No line is left under the old number.
        QCOMPARE(Count(db(), QStringLiteral("select count(*) from 收支明细表")), qint64(1));
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    // Books written before the lines were checked: a line whose category
    // is gone still loads, counts in the total and must be given a category
    // before the document can be saved again.
    void lineWithoutCategoryIsKept()
    {
        // Raw rows as older books hold them: a line with 收支ID 0 has no category.
        db().ExecuteSql(QStringLiteral("insert into 支出表 (单号, 日期, 员工ID, 帐户ID) values ('ZZ20240501001', '2024-05-01', 1, 1)"));
        db().ExecuteSql(QStringLiteral("insert into 收支明细表 (单号, 收支ID, 摘要, 金额) values "
                                       "('ZZ20240501001', 2, '电费', 10), ('ZZ20240501001', 0, '水费', 5)"));
        // The balance matches the two lines, 10 + 5 = 15 spent.
        SetBalance(db(), Cash, -15);

        std::optional<MoneyDocument> d = LoadMoneyDocument(db(), ExpenseKind(), QStringLiteral("ZZ20240501001"));
        QVERIFY(d);
        QCOMPARE(int(d->lines.size()), 2);
        QCOMPARE(d->lines[1].category, QString());
        // The amount loads formatted with two decimals.
        QCOMPARE(d->lines[1].amountText, QStringLiteral("5.00"));
        QCOMPARE(d->totalText, QStringLiteral("15.00"));

        QVERIFY(!SaveMoneyDocument(s(), ExpenseKind(), *d, d->number));
        QCOMPARE(books->messages.Last(), MoneyTexts::RowNoCategory(2, MoneyTexts::ExpenseCategoryTitle));
        d->lines[1].category = QStringLiteral("房租");
        QVERIFY(SaveMoneyDocument(s(), ExpenseKind(), *d, d->number));
        // The save takes back 15 and posts 15 again, so the balance is unchanged.
        QCOMPARE(Balance(db(), Cash), -15.0);
        QCOMPARE(Count(db(), QStringLiteral("select count(*) from 收支明细表 where 收支ID=0")), qint64(0));
    }

    // Every write is checked: a posting that finds no account row fails the
    // save with its message, and nothing of it stays.
    void failedPostingRollsBack()
    {
        // No account has key 99, so the posting finds no row.
        QVERIFY(!SaveMoneyDocument(s(), ExpenseKind(), Document(s(), ExpenseKind(), 99, {Line(1, QStringLiteral("房租"), "10")})));
        QCOMPARE(books->messages.Texts(), QStringList{MoneyTexts::WriteCash});
        QCOMPARE(stored(ExpenseKind()), qint64(0));
        QVERIFY(!s().OperationOk);
    }

    // The expense a reconciliation books: cash from that account, one line
    // "每日对帐自动调整" under "业务支出".
    void reconciliationExpense()
    {
        // The document comes without date or number; the test supplies both before saving.
        const MoneyDocument d = ReconciliationExpense(db(), {sub, 12.5});
        QCOMPARE(d.method, 0);
        QCOMPARE(d.accountId, sub);
        QCOMPARE(d.totalText, QStringLiteral("12.50"));
        QCOMPARE(int(d.lines.size()), 1);
        // Key 2 is the root 业务支出.
        QCOMPARE(d.lines[0].categoryId, 2);
        QCOMPARE(d.lines[0].category, MoneyTexts::AdjustmentCategory);
        QCOMPARE(d.lines[0].remark, MoneyTexts::AdjustmentRemark);
        MoneyDocument saved = d;
        saved.date = s().WorkDate;
        saved.number = QStringLiteral("ZZ20240501001");
        QVERIFY(SaveMoneyDocument(s(), ExpenseKind(), saved));
        QCOMPARE(Balance(db(), sub), -12.5);
        QCOMPARE(Balance(db(), Cash), -12.5);
    }

    // The check of "校验与升级" follows income and expenses into each
    // account and finds lines and headers that lost each other.
    void consistencyFindsDrift()
    {
        // 50 goes into 钱箱 and 20 comes out of 银行存款, both through proper documents.
        QVERIFY(SaveMoneyDocument(s(), IncomeKind(), Document(s(), IncomeKind(), sub, {Line(1, QStringLiteral("利息"), "50")})));
        QVERIFY(SaveMoneyDocument(s(), ExpenseKind(), Document(s(), ExpenseKind(), Bank, {Line(1, QStringLiteral("房租"), "20")})));
        QCOMPARE(shell::CheckConsistency(db()), QStringList());

        // 银行存款 drifts from -20 to -19 without a document.
        db().ExecuteSql(QStringLiteral("update 现金银行 set 存款余额=存款余额+1 where 帐户ID=?"), {Bank});
        // Deleting the income header leaves its line orphaned and the 50 in 钱箱 backed by no
        // document.
        db().ExecuteSql(QStringLiteral("delete from 收入表"));
        const QStringList findings = shell::CheckConsistency(db());
        QVERIFY2(findings.contains(QStringLiteral("帐户「银行存款」的余额 -19.00 与其单据记录的收付款合计 -20.00 不符")),
                 qPrintable(findings.join(QLatin1Char('\n'))));
        QVERIFY(findings.contains(QStringLiteral("帐户「钱箱」的余额 50.00 与其单据记录的收付款合计 0.00 不符")));
        QVERIFY(findings.contains(QStringLiteral("单号 SR20240501001 的 1 条收支明细找不到所属的单据")));
    }

    // The money an account holds when the books are started is entered as
    // an income under 期初余额 (household income, never in the profit):
    // the account holds what its documents say and the books agree.
    void openingBalanceIsAnEntry()
    {
        // Fresh books already hold 期初余额 as type 3, outside the profit (0), under the root 3.
        QCOMPARE(db().ScalarText(QStringLiteral("select 收支类别 || ':' || 成本类别 || ':' || 父项目 from 收支类别 "
                                                "where 收支名称='期初余额'")),
                 QStringLiteral("3:0:3"));
        // One opening entry per account, each posted like any other income.
        for (const auto& [account, amount] : {std::pair{Cash, "1200"}, std::pair{Bank, "35000.5"}})
            QVERIFY(SaveMoneyDocument(s(), IncomeKind(),
                                      Document(s(), IncomeKind(), account, {Line(1, QStringLiteral("期初余额"), amount)})));
        QCOMPARE(Balance(db(), Cash), 1200.0);
        QCOMPARE(Balance(db(), Bank), 35000.5);
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    // Books made before business income was counted: "校验与升级" names
    // every business category the profit statement leaves out, and changes
    // none of them; household categories are never counted and not named.
    void categoriesLeftOutOfProfitNamed()
    {
        // Two business categories are taken out of the profit, as in older books.
        db().ExecuteSql(QStringLiteral("update 收支类别 set 成本类别=0 where 收支名称 in ('业务收入', '房租')"));
        // AddCategory gives type 3 a 成本类别 of 0, and this household category must not be named.
        AddCategory(db(), QStringLiteral("礼金"), 3, 3);
        const QString before = db().ScalarText(QStringLiteral("select group_concat(成本类别) from 收支类别"));
        const QStringList findings = shell::CheckConsistency(db());
        // Exactly these two findings; the flag differs between the income category and the expense
        // category.
        QCOMPARE(findings, QStringList({MoneyTexts::CategoryOutOfProfit(QStringLiteral("业务收入"), true),
                                        MoneyTexts::CategoryOutOfProfit(QStringLiteral("房租"), false)}));
        // The check only reports; every 成本类别 is as before.
        QCOMPARE(db().ScalarText(QStringLiteral("select group_concat(成本类别) from 收支类别")), before);
    }
};

QTEST_MAIN(IncomeTest)
#include "tst_income.moc"
