// Bank deposits, withdrawals and transfers: the rules and the window.

#include "FinanceFixture.h"
#include "documents/DocumentOpeners.h"
#include "documents/DocumentTexts.h"
#include "finance/RegisterFinance.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/BankTransferWindow.h"
#include "shell/Permissions.h"
#include "shell/maintenance/Consistency.h"
#include "ui/ComboFill.h"
#include "ui/TaggedFields.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace finance;
using namespace finance::fixture;

// Each test gets fresh books in init(). Cash and Bank are account keys from the finance fixture,
// and both balances start at 0, as the refusal cases assert.
class TransferTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }

    // Builds an unsaved transfer with a fixed number, the session's work date and handler 1. The
    // amount stays text so the save's parsing is what gets tested.
    BankTransfer transfer(int from, int to, const QString& amount)
    {
        BankTransfer t;
        t.number = QStringLiteral("CQ20240501001");
        t.date = s().WorkDate;
        t.fromAccountId = from;
        t.toAccountId = to;
        t.handlerId = 1;
        t.amountText = amount;
        return t;
    }
    // Selects the combo entry whose key matches, by index from FindComboItemKey.
    static void choose(QComboBox* combo, int key) { combo->setCurrentIndex(ui::FindComboItemKey(key, combo)); }
    // A role with the finance permission but not the cash one.
    void logInAsBookkeeper()
    {
        // Adds a role row in which -1 sets the 财务 flag and 0 clears 现金 and 销售, then makes it the
        // current operator.
        db().ExecuteSql(QStringLiteral("insert into 员工类别 (员工类别, 财务, 现金, 销售) values ('会计', -1, 0, 0)"));
        s().CurrentOperator = QStringLiteral("会计");
    }

private slots:
    // Books are built before RegisterFinanceChecks so each test starts with fresh data and the
    // checks registered.
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
        RegisterFinanceChecks();
    }
    void cleanup() { books.reset(); }

    // 100 from cash into the bank, then the stored transfer edited to 80:
    // the stored amount goes back first, then 80 moves; the number stays.
    void transferAndEdit()
    {
        // A fresh cash account goes negative: cash -100, bank +100.
        const std::optional<QString> number = SaveBankTransfer(s(), transfer(Cash, Bank, QStringLiteral("100")));
        QVERIFY(number);
        QCOMPARE(Balance(db(), Cash), -100.0);
        QCOMPARE(Balance(db(), Bank), 100.0);

        std::optional<BankTransfer> t = LoadBankTransfer(db(), *number);
        QVERIFY(t);
        // The loaded amount comes back formatted to two decimals.
        QCOMPARE(t->amountText, QStringLiteral("100.00"));
        t->amountText = QStringLiteral("80");
        t->date = t->date.addDays(3);
        t->number = QStringLiteral("CQ20240504001");
        // Passing the stored number as the third argument edits that record. The returned number
        // is still the stored one, so the new number set above is not taken, while the date three
        // days later is.
        QCOMPARE(SaveBankTransfer(s(), *t, *number), number);
        QCOMPARE(Balance(db(), Cash), -80.0);
        QCOMPARE(Balance(db(), Bank), 80.0);
        QCOMPARE(db().ScalarText(QStringLiteral("select 日期 from 银行存取款 where 单号=?"), {*number}),
                 QStringLiteral("2024-05-04"));

        // Turned round: the old direction is undone by its stored accounts.
        t->fromAccountId = Bank;
        t->toAccountId = Cash;
        // Reversed direction: the old 80 cash→bank is undone, then 80 goes bank→cash, giving cash
        // +80 and bank -80. Still a single stored row.
        QVERIFY(SaveBankTransfer(s(), *t, *number));
        QCOMPARE(Balance(db(), Cash), 80.0);
        QCOMPARE(Balance(db(), Bank), -80.0);
        QCOMPARE(Count(db(), QStringLiteral("select count(*) from 银行存取款")), qint64(1));
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    // A sub-account moves its parent too; a transfer to its own parent
    // leaves the parent where it was.
    void subAccounts()
    {
        // AddAccount makes 钱箱 a sub-account of Cash.
        const int box = AddAccount(db(), QStringLiteral("钱箱"), Cash);
        QVERIFY(SaveBankTransfer(s(), transfer(box, Bank, QStringLiteral("30"))));
        QVERIFY(SaveBankTransfer(s(), transfer(box, Cash, QStringLiteral("20"))));
        // 钱箱 loses 30 + 20 = 50. Cash loses the 30 sent to Bank through its child, while the 20 to
        // itself nets to zero: -20 through the child and +20 directly.
        QCOMPARE(Balance(db(), box), -50.0);
        QCOMPARE(Balance(db(), Cash), -30.0);
        QCOMPARE(Balance(db(), Bank), 30.0);
        QCOMPARE(shell::CheckConsistency(db()), QStringList());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");

        // Empty, non-numeric and out-of-range text all give the same EnterAmount message.
        QTest::newRow("empty amount") << Cash << Bank << "" << MoneyTexts::EnterAmount;
        QTest::newRow("amount not a number") << Cash << Bank << "一百" << MoneyTexts::EnterAmount;
        QTest::newRow("amount beyond the books") << Cash << Bank << "1e15" << MoneyTexts::EnterAmount;
        QTest::newRow("same account") << Bank << Bank << "10" << MoneyTexts::SameAccount;
        // The accounts give the direction: a negative or zero amount is no transfer.
        QTest::newRow("negative amount") << Cash << Bank << "-100" << MoneyTexts::AmountNotPositive;
        QTest::newRow("zero") << Cash << Bank << "0.00" << MoneyTexts::AmountNotPositive;
        // The message quotes the typed text back.
        QTest::newRow("below a cent") << Cash << Bank << "0.000000001" << MoneyTexts::AmountBelowCent("0.000000001");
        // Every posting is checked: an account that is gone fails the save with a message.
        QTest::newRow("target account gone") << Cash << 99 << "10" << MoneyTexts::WriteCash;
    }

    void refusals()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QVERIFY(!SaveBankTransfer(s(), transfer(from, to, amount)));
        // Exactly one message per refusal. No row is stored and neither balance moves.
        QCOMPARE(books->messages.Texts(), QStringList{message});
        QCOMPARE(Count(db(), QStringLiteral("select count(*) from 银行存取款")), qint64(0));
        QCOMPARE(Balance(db(), Cash), 0.0);
        QCOMPARE(Balance(db(), Bank), 0.0);
    }

    // The window: a choice missing is named; a typed transfer is saved by 确定.
    void windowSavesTypedTransfer()
    {
        // QPointer turns null once the window is deleted after a successful save, which is what
        // QTRY_VERIFY(!w) waits for.
        QPointer<BankTransferWindow> w = new BankTransferWindow(s(), nullptr);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("银行存取款"));
        QCOMPARE(Child<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("CQ20240501001"));
        QCOMPARE(Child<QComboBox>(w, "组合框_操作员")->currentText(), QStringLiteral("店主"));
        // Typing alone marks the window modified.
        QTest::keyClicks(Child<QLineEdit>(w, "编辑框_金额"), QStringLiteral("100"));
        QVERIFY(w->IsModified());
        choose(Child<QComboBox>(w, "组合框_转入"), Bank);
        Child<QPushButton>(w, "按钮_确定")->click();
        // With only 转入 chosen, 确定 names the missing 转出 under the required-field title and keeps
        // the window open.
        QCOMPARE(books->messages.Last(), QStringLiteral("请选择转出！"));
        QCOMPARE(books->messages.shown.back().title, ui::RequiredTexts::Title);
        QVERIFY(w);

        choose(Child<QComboBox>(w, "组合框_转出"), Cash);
        Child<QPushButton>(w, "按钮_确定")->click();
        // The window goes away asynchronously, so the check retries until the pointer is null.
        QTRY_VERIFY(!w);
        QCOMPARE(Balance(db(), Bank), 100.0);
        QCOMPARE(Balance(db(), Cash), -100.0);
    }

    // Opened by its number (查看单据, the business search) it shows the stored transfer.
    void openStoredByNumber()
    {
        const std::optional<QString> number = SaveBankTransfer(s(), transfer(Bank, Cash, QStringLiteral("42.5")));
        QVERIFY(number);
        // Registers the openers that OpenStoredDocument dispatches a stored number to.
        RegisterFinanceOpeners();
        QVERIFY(documents::OpenStoredDocument(s(), nullptr, *number));
        BankTransferWindow* w = ShownWindow<BankTransferWindow>();
        QVERIFY(w);
        QCOMPARE(Child<QLineEdit>(w, "编辑框_金额")->text(), QStringLiteral("42.50"));
        QCOMPARE(Child<QComboBox>(w, "组合框_转出")->currentText(), QStringLiteral("银行存款"));
        QCOMPARE(Child<QComboBox>(w, "组合框_转入")->currentText(), QStringLiteral("现金"));
        // A freshly loaded transfer does not count as modified.
        QVERIFY(!w->IsModified());
        // The window has no parent, so the test deletes it.
        delete w;
        // An unknown number opens nothing and reports DocumentGone.
        QVERIFY(!documents::OpenStoredDocument(s(), nullptr, QStringLiteral("CQ20240501099")));
        QCOMPARE(books->messages.Last(), documents::Texts::DocumentGone);
    }

    // Prefilled by the reconciliation: accounts, amount and remark are
    // there and 确定 saves; without the cash permission it does not open.
    void prefilled()
    {
        // The prefill gives from-account, to-account and amount. The call returns null when the
        // window does not open.
        QPointer<BankTransferWindow> w = BankTransferWindow::OpenPrefilled(s(), nullptr, {Bank, Cash, 10});
        QVERIFY(w);
        QCOMPARE(Child<QComboBox>(w, "组合框_转出")->currentText(), QStringLiteral("银行存款"));
        QCOMPARE(Child<QComboBox>(w, "组合框_转入")->currentText(), QStringLiteral("现金"));
        QCOMPARE(Child<QLineEdit>(w, "编辑框_金额")->text(), QStringLiteral("10.00"));
        QCOMPARE(Child<QLineEdit>(w, "编辑框_备注")->text(), MoneyTexts::AdjustmentRemark);
        // Prefilled values count as changes, unlike a loaded transfer.
        QVERIFY(w->IsModified());
        Child<QPushButton>(w, "按钮_确定")->click();
        QTRY_VERIFY(!w);
        QCOMPARE(Balance(db(), Cash), 10.0);
        QCOMPARE(db().ScalarText(QStringLiteral("select 备注 from 银行存取款")), MoneyTexts::AdjustmentRemark);

        logInAsBookkeeper();
        // The role from logInAsBookkeeper lacks the cash permission, so no window opens and
        // kNoPermission is shown.
        QVERIFY(!BankTransferWindow::OpenPrefilled(s(), nullptr, {Bank, Cash, 10}));
        QCOMPARE(books->messages.Last(), shell::kNoPermission);
    }
};

QTEST_MAIN(TransferTest)
#include "tst_transfer.moc"
