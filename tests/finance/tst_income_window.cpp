// The income and expense windows driven through their controls.

#include "FinanceFixture.h"
#include "documents/DocumentTexts.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/BankTransferWindow.h"
#include "finance/money/MoneyDocumentWindow.h"
#include "finance/money/MoneyLineGrid.h"
#include "shell/Permissions.h"
#include "ui/TaggedFields.h"

#include "WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace finance;
using namespace finance::fixture;

class IncomeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }
    int rent = 0;
    int interest = 0;

    // A cell edited as the grid's editors write it.
    static void edit(MoneyLineGrid* grid, int row, int column, const QString& text, int key = 0)
    {
        const QModelIndex index = grid->model()->index(row - 1, column);
        if (column == MoneyLineGrid::CategoryColumn)
            grid->model()->setData(index, key, Qt::UserRole);
        grid->model()->setData(index, text, Qt::EditRole);
    }
    static QString amountBox(QWidget* w) { return Child<QLineEdit>(w, "编辑框_金额")->text(); }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
        rent = AddCategory(db(), QStringLiteral("房租"), 2, 2);
        interest = AddCategory(db(), QStringLiteral("利息"), 1, 1);
    }
    void cleanup() { books.reset(); }

    // The 经办人 of an income, an expense or a transfer is that document's
    // alone: choosing one marks the document changed and leaves the
    // salesperson later sales preselect (and the status bar names) as it was.
    void handlerChoiceStaysWithTheDocument_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("其它收入") << "其它收入";
        QTest::newRow("费用开支") << "费用开支";
        QTest::newRow("银行存取款") << "银行存取款";
    }
    void handlerChoiceStaysWithTheDocument()
    {
        QFETCH(QString, window);
        db().ExecuteSql(QStringLiteral("insert into 员工资料 (员工姓名, 业务员) values ('会计甲', -1)"));
        s().DefaultSalespersonIndex = 0;
        QPointer<QWidget> w;
        if (window == QStringLiteral("其它收入"))
            w = new OtherIncomeWindow(s(), nullptr);
        else if (window == QStringLiteral("费用开支"))
            w = new ExpenseWindow(s(), nullptr);
        else
            w = new BankTransferWindow(s(), nullptr);
        w->show();
        const char* name = window == QStringLiteral("银行存取款") ? "组合框_操作员" : "组合框_经办人";
        auto* handler = Child<QComboBox>(w, name);
        drive::Choose(handler, handler->findText(QStringLiteral("会计甲")));
        QCOMPARE(s().DefaultSalespersonIndex, 0);
        QVERIFY(qobject_cast<documents::DocumentWindow*>(w)->IsModified());
        delete w;
    }

    // The category cell's drop-down offers the income categories after an
    // empty choice; choosing one writes its text and key at once and closes
    // the list; the empty one clears the cell.
    void categoryChosenFromTheList()
    {
        QPointer<OtherIncomeWindow> w = new OtherIncomeWindow(s(), nullptr);
        w->show();
        MoneyLineGrid* grid = w->Grid();
        const QModelIndex cell = grid->model()->index(0, MoneyLineGrid::CategoryColumn);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* list = grid->findChild<QComboBox*>();
        QVERIFY(list);
        const int item = list->findText(QStringLiteral("  利息"));
        QVERIFY(item >= 0);
        QCOMPARE(list->findText(QStringLiteral("房租")), -1);
        list->setCurrentIndex(item);
        emit list->activated(item);
        QTRY_VERIFY(!grid->findChild<QComboBox*>());
        QCOMPARE(cell.data().toString(), QStringLiteral("  利息"));
        QCOMPARE(cell.data(Qt::UserRole).toInt(), interest);

        // The first, empty choice clears the category again.
        grid->edit(cell);
        list = grid->findChild<QComboBox*>();
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("  利息"));
        QCOMPARE(list->itemText(0), QString());
        list->setCurrentIndex(0);
        emit list->activated(0);
        QTRY_VERIFY(!grid->findChild<QComboBox*>());
        QCOMPARE(cell.data().toString(), QString());
        QCOMPARE(grid->Lines().front().categoryId, 0);
        QVERIFY(grid->Lines().front().category.isEmpty());
        delete w;
    }

    // A new income: defaults, the total following the amount cells, the
    // missing account named, then saved by 确定 into the chosen account.
    void incomeTypedAndSaved()
    {
        QPointer<OtherIncomeWindow> w = new OtherIncomeWindow(s(), nullptr);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("其它收入"));
        QCOMPARE(Child<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("SR20240501001"));
        QCOMPARE(Child<QComboBox>(w, "组合框_收款方式")->currentText(), MoneyTexts::Cash);
        QCOMPARE(Child<QComboBox>(w, "组合框_收款帐户")->currentText(), QStringLiteral("现金"));
        QCOMPARE(Child<QComboBox>(w, "组合框_经办人")->currentText(), QStringLiteral("店主"));
        bool labelled = false;
        for (const QLabel* l : w->findChildren<QLabel*>())
            labelled = labelled || (l->text() == MoneyTexts::HandlerLabel && l->buddy() == Child<QComboBox>(w, "组合框_经办人"));
        QVERIFY(labelled);
        MoneyLineGrid* grid = w->Grid();
        QCOMPARE(grid->CategoryText(interest), QStringLiteral("  利息"));
        QVERIFY(grid->CategoryText(rent).isEmpty());  // an expense category is not offered

        edit(grid, 1, 0, QStringLiteral("  利息"), interest);
        edit(grid, 1, 2, QStringLiteral("10"));
        edit(grid, 2, 0, QStringLiteral("业务收入"), 1);
        edit(grid, 2, 2, QStringLiteral("5.5"));
        QCOMPARE(amountBox(w), QStringLiteral("15.50"));
        QVERIFY(w->IsModified());

        // Choosing the bank method preselects its default account.
        auto* method = Child<QComboBox>(w, "组合框_收款方式");
        method->setCurrentIndex(1);
        emit method->activated(1);
        QCOMPARE(Child<QComboBox>(w, "组合框_收款帐户")->currentText(), QStringLiteral("银行存款"));
        Child<QComboBox>(w, "组合框_收款帐户")->setCurrentIndex(-1);
        Child<QPushButton>(w, "按钮_确定")->click();
        QCOMPARE(books->messages.Last(), QStringLiteral("请选择收款帐户！"));
        QVERIFY(w);

        Child<QComboBox>(w, "组合框_收款帐户")->setCurrentIndex(Bank - 1);
        Child<QPushButton>(w, "按钮_确定")->click();
        QTRY_VERIFY(!w);
        QCOMPARE(Balance(db(), Bank), 15.5);
        QCOMPARE(db().ScalarInt(QStringLiteral("select 收款方式 from 收入表")), qint64(1));
    }

    // A stored expense browsed to, changed and saved on leaving: lines show
    // with their tree indent and the account moves by the new total only.
    void storedExpenseEdited()
    {
        QVERIFY(SaveMoneyDocument(s(), ExpenseKind(),
                                  Document(s(), ExpenseKind(), Cash, {Line(1, QStringLiteral("房租"), "100", "五月")})));
        QPointer<ExpenseWindow> w = new ExpenseWindow(s(), nullptr);
        w->show();
        Child<QPushButton>(w, "按钮_前单")->click();
        QCOMPARE(w->Position(), 0);
        MoneyLineGrid* grid = w->Grid();
        QCOMPARE(grid->CellText(1, 0), QStringLiteral("  房租"));
        QCOMPARE(grid->CellText(1, 1), QStringLiteral("五月"));
        QCOMPARE(amountBox(w), QStringLiteral("100.00"));
        QVERIFY(!w->IsModified());

        edit(grid, 1, 2, QStringLiteral("120"));
        QCOMPARE(amountBox(w), QStringLiteral("120.00"));
        books->messages.answers = {true};
        Child<QPushButton>(w, "按钮_后单")->click();
        QCOMPARE(books->messages.asked.back().text, documents::Texts::AskSave);
        QCOMPARE(w->Position(), -1);
        QCOMPARE(Balance(db(), Cash), -120.0);
        QCOMPARE(db().ScalarDouble(QStringLiteral("select total(金额) from 收支明细表")), 120.0);
        delete w;
    }

    // Two windows (or counters) on one stored document: the save of what
    // was shown before the other's save is refused and moves no money; the
    // document shown again saves.
    void changedMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::newRow("费用开支") << false;
        QTest::newRow("银行存取款") << true;
    }
    void changedMeanwhileIsRefused()
    {
        QFETCH(bool, transfer);
        BankTransfer t;
        t.date = s().WorkDate;
        t.fromAccountId = Cash;
        t.toAccountId = Bank;
        t.handlerId = 1;
        t.amountText = QStringLiteral("100");
        if (transfer)
            QVERIFY(SaveBankTransfer(s(), t));
        else
            QVERIFY(SaveMoneyDocument(s(), ExpenseKind(),
                                      Document(s(), ExpenseKind(), Cash, {Line(1, QStringLiteral("房租"), "100")})));
        QPointer<documents::DocumentWindow> w;
        if (transfer)
            w = new BankTransferWindow(s(), nullptr);
        else
            w = new ExpenseWindow(s(), nullptr);
        w->show();
        Child<QPushButton>(w, "按钮_前单")->click();
        QCOMPARE(w->Position(), 0);
        const QString number = w->StoredNumber();

        // Meanwhile another window saves it at 150.
        if (transfer) {
            auto other = LoadBankTransfer(db(), number);
            other->amountText = QStringLiteral("150");
            QVERIFY(SaveBankTransfer(s(), *other, number));
        } else {
            auto other = LoadMoneyDocument(db(), ExpenseKind(), number);
            other->lines[0].amountText = other->totalText = QStringLiteral("150");
            QVERIFY(SaveMoneyDocument(s(), ExpenseKind(), *other, number));
        }
        QCOMPARE(Balance(db(), Cash), -150.0);

        // This window still shows 100 and saves 120: refused.
        auto typeAmount = [&](const QString& amount) {
            if (transfer)
                Child<QLineEdit>(w, "编辑框_金额")->setText(amount);
            else
                edit(static_cast<ExpenseWindow*>(w.data())->Grid(), 1, 2, amount);
        };
        typeAmount(QStringLiteral("120"));
        QVERIFY(!w->Save());
        QCOMPARE(books->messages.Last(), documents::Texts::ChangedElsewhere);
        QCOMPARE(Balance(db(), Cash), -150.0);

        QVERIFY(w->ShowStored(0));
        typeAmount(QStringLiteral("120"));
        QVERIFY(w->Save());
        QCOMPARE(Balance(db(), Cash), -120.0);
        delete w;
    }

    // The expense that books a reconciliation's shortfall: one line under
    // "业务支出", the total, cash from the reconciled account; 取消 asks.
    void adjustmentExpense()
    {
        const int box = AddAccount(db(), QStringLiteral("钱箱"), Cash);
        QPointer<ExpenseWindow> w = ExpenseWindow::OpenAdjustment(s(), nullptr, {box, 7});
        QVERIFY(w);
        QCOMPARE(w->Grid()->CellText(1, 0), QStringLiteral("业务支出"));
        QCOMPARE(w->Grid()->CellText(1, 1), MoneyTexts::AdjustmentRemark);
        QCOMPARE(w->Grid()->CellText(1, 2), QStringLiteral("7.00"));
        QCOMPARE(amountBox(w), QStringLiteral("7.00"));
        QCOMPARE(Child<QComboBox>(w, "组合框_付款方式")->currentText(), MoneyTexts::Cash);
        QCOMPARE(Child<QComboBox>(w, "组合框_付款帐户")->currentText(), QStringLiteral("钱箱"));
        QVERIFY(w->IsModified());

        books->messages.answers = {true};
        Child<QPushButton>(w, "按钮_取消")->click();
        QCOMPARE(books->messages.asked.back().text, documents::Texts::AskSave);
        QTRY_VERIFY(!w);
        QCOMPARE(Balance(db(), box), -7.0);
        QCOMPARE(Balance(db(), Cash), -7.0);
        QCOMPARE(db().ScalarText(QStringLiteral("select 摘要 from 收支明细表 where 收支ID=2")), MoneyTexts::AdjustmentRemark);

        db().ExecuteSql(QStringLiteral("insert into 员工类别 (员工类别, 财务, 现金) values ('会计', -1, 0)"));
        s().CurrentOperator = QStringLiteral("会计");
        QVERIFY(!ExpenseWindow::OpenAdjustment(s(), nullptr, {box, 7}));
        QCOMPARE(books->messages.Last(), shell::kNoPermission);
    }
};

QTEST_MAIN(IncomeWindowTest)
#include "tst_income_window.moc"
