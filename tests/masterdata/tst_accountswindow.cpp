/*
 * Qt Test cases that open the cash/bank, payment-method and income/expense-category windows on
 * fresh test books. They drive each window through its named child controls with the drive
 * helpers, then check both what the widgets show and what lands in the database. Each case builds
 * its own TestBooks, so changes made in one case never reach another, and each window is made
 * without a parent and deleted by hand. Answers to questions are queued in books.messages.answers
 * before the step that asks, and refusals are read back with books.messages.Last(). The last case
 * checks that, after registration, the main window opens every window by its command name.
 */
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "masterdata/accounts/AccountRules.h"
#include "masterdata/accounts/CashBankWindow.h"
#include "masterdata/accounts/CategoryRules.h"
#include "masterdata/accounts/IncomeExpenseCategoryWindow.h"
#include "masterdata/accounts/PaymentMethodWindow.h"
#include "masterdata/accounts/RegisterAccounts.h"
#include "shell/MainWindow.h"
#include "shell/options/OptionsWindow.h"
#include "ui/TreeFill.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace masterdata::accounts;


class TestAccountsWindow : public QObject {
    Q_OBJECT
private slots:
    void cashBankThroughControls();
    void paymentMethodChoices();
    void categoryWindow();
    void categoryCostClassProposed();
    void registration();
};

void TestAccountsWindow::cashBankThroughControls()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    auto* w = new CashBankWindow(*books.session, nullptr);
    w->show();
    auto* list = drive::Control<QTreeWidget>(w, "超级列表框1");
    auto* name = drive::Control<QLineEdit>(w, "编辑框_帐户名称");
    auto* type = drive::Control<QComboBox>(w, "组合框_帐户类别");
    auto* parent = drive::Control<QComboBox>(w, "组合框_从属于");
    // New books hold two accounts, and both are offered as parents. The later queries show key 1
    // is 现金 and key 2 is 银行存款.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(parent->count(), 2);

    // A new account typed into the boxes (one key event per character).
    drive::Click(w, "按钮_新增");
    // IsModified below is true only because these key events raise the line edit's edit signals;
    // setText alone would not.
    drive::Type(name, QStringLiteral("零钱"));
    QVERIFY(w->IsModified());
    parent->setCurrentIndex(parent->findText(QStringLiteral("现金")));
    drive::Click(w, "按钮_保存");
    // The saved account is appended as the third row, and column 4 shows its parent's name.
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("零钱"));
    QCOMPARE(list->topLevelItem(2)->text(4), QStringLiteral("现金"));
    // The key must be above 2 because keys 1 and 2 belong to the starting accounts.
    const int id = int(db.ScalarInt(QStringLiteral("select 帐户ID from 现金银行 where 帐户名称 = '零钱'")));
    QVERIFY(id > 2);
    // Choosing 现金 as the parent stores its key, 1.
    QCOMPARE(db.ScalarInt(QStringLiteral("select 从属于 from 现金银行 where 帐户ID = ?"), {id}), 1);

    // Money arrives; moving the account carries it to the new parent.
    db.ExecuteSql(QStringLiteral("update 现金银行 set 存款余额 = 存款余额 + 40 where 帐户ID in (1, ?)"), {id});
    // SelectRow loads the row into the boxes, which the name check confirms before the parent is
    // changed.
    w->SelectRow(2);
    QCOMPARE(name->text(), QStringLiteral("零钱"));
    // Choose goes through the combo as a user would, so the window notices the change. Worked
    // numbers: the update gave 40 to both 现金 (1) and 零钱. The move takes 零钱's 40 out of 1 and into
    // 2, so 1 ends at 0 and 2 at 40.
    drive::Choose(parent, parent->findText(QStringLiteral("银行存款")));
    QVERIFY(w->IsModified());
    drive::Click(w, "按钮_保存");
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID = 1")), 0.0);
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID = 2")), 40.0);
    // Row 1 is 银行存款, and its balance column shows the moved 40 with two decimals.
    QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("40.00"));
    QCOMPARE(list->topLevelItem(2)->text(4), QStringLiteral("银行存款"));

    // Deleting an account that holds money is refused and the row stays.
    drive::Click(w, "按钮_删除");
    // 零钱 is still the selected row and holds 40, so the delete stops with the has-balance text and
    // writes nothing.
    QCOMPARE(books.messages.Last(), AccountTexts::DeleteHasBalance);
    QCOMPARE(list->topLevelItemCount(), 3);

    // Leaving an edited row asks to save; "否" drops the edit.
    name->setText(QStringLiteral("改名"));
    // setText does not emit textEdited, so the test emits it to make the window treat the rename
    // as a user edit.
    emit name->textEdited(name->text());
    // Each queued answer is used by the next question; false stands for "否".
    books.messages.answers = {false};
    w->SelectRow(0);
    QCOMPARE(books.messages.asked.back().text, QStringLiteral("内容已经改动，是否保存？"));
    // The rename to 改名 was dropped, so exactly one row is still named 零钱.
    QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 现金银行 where 帐户名称 = '零钱'")), 1);
    // After the edit is dropped, the boxes show row 0, the 现金 account.
    QCOMPARE(name->text(), QStringLiteral("现金"));
    delete w;
}

void TestAccountsWindow::paymentMethodChoices()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    // Rows stored in another order: the list still shows each method's own account.
    db.ExecuteSql(QStringLiteral("delete from 收付款方式"));
    // The rows are inserted in an order unlike the list's. Row 1 must still show 现金's account and
    // row 2 银行转帐's 银行存款, so each method's account is looked up by its own key.
    db.ExecuteSql(QStringLiteral("insert into 收付款方式 (收付款方式, 帐户ID) values ('银行转帐', 2), ('挂帐', 0), ('现金', 1)"));
    auto* w = new PaymentMethodWindow(*books.session, nullptr);
    w->show();
    auto* list = drive::Control<QTreeWidget>(w, "超级列表框_收付款方式");
    auto* account = drive::Control<QComboBox>(w, "组合框_缺省帐户");
    QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 收付款方式")), 3);
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("现金"));
    QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("银行存款"));

    // Row 0 has no account to choose: the combo is disabled and left with no current item.
    w->SelectRow(0);
    QVERIFY(!account->isEnabled());
    QCOMPARE(account->currentIndex(), -1);

    w->SelectRow(1);
    QVERIFY(account->isEnabled());
    QCOMPARE(account->currentText(), QStringLiteral("现金"));
    // ChooseAccount stores at once, with no save button, so the list text and the table change
    // together.
    w->ChooseAccount(account->findText(QStringLiteral("银行存款")));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("银行存款"));
    // Only the selected method's row changes. 银行转帐 was already on 2 and 挂帐 stays on 0.
    QCOMPARE(db.ScalarInt(QStringLiteral("select 帐户ID from 收付款方式 where 收付款方式 = '现金'")), 2);
    QCOMPARE(db.ScalarInt(QStringLiteral("select 帐户ID from 收付款方式 where 收付款方式 = '银行转帐'")), 2);
    QCOMPARE(db.ScalarInt(QStringLiteral("select 帐户ID from 收付款方式 where 收付款方式 = '挂帐'")), 0);
    delete w;
}

void TestAccountsWindow::categoryWindow()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    auto* w = new IncomeExpenseCategoryWindow(*books.session, nullptr);
    w->show();
    auto* tree = drive::Control<QTreeWidget>(w, "树型框_收支类别");
    auto* name = drive::Control<QLineEdit>(w, "编辑框_名称");
    auto* parent = drive::Control<QComboBox>(w, "组合框_从属于");
    auto* cost = drive::Control<QComboBox>(w, "组合框_成本类别");
    auto* deleteButton = drive::Control<QPushButton>(w, "按钮_删除");
    // The four top-level items are the roots of the category types.
    QCOMPARE(tree->topLevelItemCount(), 4);

    // A root cannot be edited or deleted.
    tree->setCurrentItem(tree->topLevelItem(0));
    // With a root selected, both the name box and the delete button are disabled.
    QVERIFY(!name->isEnabled());
    QVERIFY(!deleteButton->isEnabled());

    // A new household-income category, its type chosen by its radio button.
    drive::Click(w, "按钮_新增");
    // The radio button sets the new item's type and proposes that type's root as parent. The combo
    // entry is padded, hence the trimmed compare.
    drive::Control<QRadioButton>(w, "单选框_家庭收入")->click();
    QCOMPARE(parent->currentText().trimmed(), QStringLiteral("家庭收入"));
    name->setText(QStringLiteral("利息"));
    emit name->textEdited(name->text());
    // The combo index is stored as is: index 2 becomes 成本类别 2.
    cost->setCurrentIndex(2);
    drive::Click(w, "按钮_保存");
    QVERIFY(!w->IsModified());
    // After saving, CurrentKey is the new row's key. Keys 1 to 4 are the roots, so it must be
    // above 4.
    const int id = w->CurrentKey();
    QVERIFY(id > 4);
    // Both the type and the parent come out as 3, the key of the 家庭收入 root.
    QCOMPARE(db.ScalarInt(QStringLiteral("select 收支类别 from 收支类别 where 收支ID = ?"), {id}), 3);
    QCOMPARE(db.ScalarInt(QStringLiteral("select 父项目 from 收支类别 where 收支ID = ?"), {id}), 3);
    QCOMPARE(db.ScalarInt(QStringLiteral("select 成本类别 from 收支类别 where 收支ID = ?"), {id}), 2);

    // Used by a line: the delete is refused and the item stays in the tree.
    db.ExecuteSql(QStringLiteral("insert into 收支明细表 (单号, 收支ID, 金额) values ('SR20240501001', ?, 5)"), {id});
    // The item is found by its stored key rather than by tree position.
    tree->setCurrentItem(ui::FindTreeItemByKey(tree, id));
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QCOMPARE(books.messages.Last(), CategoryTexts::DeleteUsed);
    // Looking the key up again still finds the item, so the tree was not changed by the refused
    // delete.
    QVERIFY(ui::FindTreeItemByKey(tree, id) != nullptr);
    delete w;
}

// New books count business income in the profit of its month; a new
// business category proposes its parent's cost class (so income booked
// under it reaches the profit statement as its parent's does), a household
// one "不计成本".
void TestAccountsWindow::categoryCostClassProposed()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    // In new books 业务收入 has cost class 1. The next three statements then give root 2 class 3, give
    // root 3 class 2, and add 房租 under root 2 with class 2.
    QCOMPARE(db.ScalarInt(QStringLiteral("select 成本类别 from 收支类别 where 收支名称 = '业务收入'")), 1);
    db.ExecuteSql(QStringLiteral("update 收支类别 set 成本类别 = 3 where 收支ID = 2"));
    db.ExecuteSql(QStringLiteral("update 收支类别 set 成本类别 = 2 where 收支ID = 3"));
    db.ExecuteSql(QStringLiteral("insert into 收支类别 (收支名称, 父项目, 收支类别, 成本类别) values ('房租', 2, 2, 2)"));
    auto* w = new IncomeExpenseCategoryWindow(*books.session, nullptr);
    w->show();
    auto* parent = drive::Control<QComboBox>(w, "组合框_从属于");
    auto* cost = drive::Control<QComboBox>(w, "组合框_成本类别");
    auto* name = drive::Control<QLineEdit>(w, "编辑框_名称");

    drive::Click(w, "按钮_新增");
    // The window opens on 业务支出, whose root was just set to class 3, so class 3 is proposed.
    QCOMPARE(cost->currentIndex(), 3); // 业务支出, the type shown at opening
    drive::Control<QRadioButton>(w, "单选框_业务收入")->click();
    // 业务收入 proposes its root's class, still 1.
    QCOMPARE(cost->currentIndex(), 1);
    drive::Control<QRadioButton>(w, "单选框_家庭收入")->click();
    // Root 3 was set to class 2, yet 家庭收入 proposes 0: household categories take "不计成本" whatever
    // the parent holds.
    QCOMPARE(cost->currentIndex(), 0);
    drive::Control<QRadioButton>(w, "单选框_业务支出")->click();
    // The parent combo pads names, so 房租 is matched by its ending. Its class 2 is then proposed.
    drive::Choose(parent, parent->findText(QStringLiteral("房租"), Qt::MatchEndsWith));
    QCOMPARE(cost->currentIndex(), 2);

    name->setText(QStringLiteral("仓库租金"));
    drive::Click(w, "按钮_保存");
    // The proposed class is what gets stored for the new category.
    QCOMPARE(db.ScalarInt(QStringLiteral("select 成本类别 from 收支类别 where 收支名称 = '仓库租金'")), 2);
    delete w;
}

void TestAccountsWindow::registration()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    shell::MainWindow main(*books.session);
    masterdata::RegisterAccountWindows(main);
    // RunCommand must succeed for each command name, and the name is the failure text. "选项" opens
    // the options window.
    for (const char* item : {"现金银行", "收付款方式", "收入支出类别", "选项"})
        QVERIFY2(main.RunCommand(QString::fromUtf8(item)), item);
    // Each window is found among main's children after its command runs.
    QVERIFY(main.findChild<CashBankWindow*>() != nullptr);
    QVERIFY(main.findChild<PaymentMethodWindow*>() != nullptr);
    QVERIFY(main.findChild<IncomeExpenseCategoryWindow*>() != nullptr);
    QVERIFY(main.findChild<shell::OptionsWindow*>() != nullptr);
}

QTEST_MAIN(TestAccountsWindow)
#include "tst_accountswindow.moc"
