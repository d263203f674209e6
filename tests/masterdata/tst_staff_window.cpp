/*
 * Widget tests that open the role window and the employee window on a TestBooks session, find
 * their controls by object name through drive::Control, and click or retype them as a user would.
 * Each test builds its own TestBooks, so the starting rows it relies on (two roles, one employee
 * named 店主) come from that fixture. Results are read back from the window's list widget or table
 * model, from the session's OperationOk flag and the scripted messages in b.messages, and straight
 * from the database with ScalarInt or ScalarText. Password prompts and save questions are answered
 * by filling b.messages.textInputs or b.messages.answers before the click that raises them.
 */
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "masterdata/staff/EmployeeCategoryWindow.h"
#include "masterdata/staff/EmployeeWindow.h"
#include "masterdata/staff/StaffTexts.h"
#include "shell/PasswordHash.h"
#include "ui/QueryTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace masterdata;
namespace T = StaffTexts;

// The role and employee windows driven through their controls.
class TestStaffWindow : public QObject {
    Q_OBJECT

private:
    // The role window's password prompts, answered from the scripted inputs.
    static PasswordPrompt prompts(TestBooks& b)
    {
        // The lambda holds b by reference, so the returned prompt must not be called after that
        // TestBooks is gone.
        return [&b](const QString& prompt, const QString& title) { return b.messages.InputText(prompt, title, {}); };
    }

private slots:
    // A new role with two ticked flags is saved and listed at once, then given a first password,
    // and a later change with a wrong old password is refused.
    void newRoleWithPermissionsAndPassword()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        EmployeeCategoryWindow w(*b.session);
        w.SetPasswordPrompt(prompts(b));
        auto* list = drive::Control<QTreeWidget>(&w, "超级列表框1");
        QVERIFY(list);
        // Rows 0 and 1 are the fixture's two roles; the tests below rely on row 1 being the role
        // with key 2.
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->text(3), T::Yes); // 营业员 may buy
        QCOMPARE(list->topLevelItem(1)->text(1), T::No);

        drive::Click(&w, "按钮_新增");
        drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_名称"), QStringLiteral("仓管"));
        for (const char* flag : {"选择框_仓库", "选择框_报表"})
            drive::Control<QCheckBox>(&w, flag)->click();
        drive::Click(&w, "按钮_保存");
        QVERIFY(b.session->OperationOk);
        QCOMPARE(list->topLevelItemCount(), 3);
        // The saved role becomes the current row, so its columns can be read without searching:
        // ticking 仓库 and 报表 shows Yes in columns 5 and 8, while column 1 stays No.
        QTreeWidgetItem* row = list->currentItem();
        QCOMPARE(row->text(0), QStringLiteral("仓管"));
        QCOMPARE(row->text(5), T::Yes);
        QCOMPARE(row->text(8), T::Yes);
        QCOMPARE(row->text(1), T::No);
        const int key = w.CurrentKey();
        // A ticked flag is stored as -1 in 员工类别, not as 1.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select 仓库 from 员工类别 where 员类ID=?"), {key}), -1);

        // Set its first password: no old one, the new one typed twice.
        b.messages.textInputs = {QString(), QStringLiteral("k9"), QStringLiteral("k9")};
        drive::Click(&w, "按钮_密码");
        const QString stored = b.db.ScalarText(QStringLiteral("select 密码 from 员工类别 where 员类ID=?"), {key});
        // The column holds a hash that verifies against k9, never the typed text itself.
        QVERIFY(shell::PasswordHash::IsHash(stored));
        QVERIFY(shell::PasswordHash::Verify(stored, QStringLiteral("k9")));
        // Nothing in the window shows the stored password.
        for (const QLineEdit* e : w.findChildren<QLineEdit*>())
            QVERIFY(!e->text().contains(stored) && !e->text().contains(QStringLiteral("k9")));

        // A wrong old password changes nothing.
        b.messages.textInputs = {QStringLiteral("k8"), QStringLiteral("x"), QStringLiteral("x")};
        drive::Click(&w, "按钮_密码");
        // The refusal shows T::WrongPassword, and the stored value is still exactly the hash from
        // the first change.
        QCOMPARE(b.messages.Last(), T::WrongPassword);
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 密码 from 员工类别 where 员类ID=?"), {key}), stored);
    }

    // Row 0's 销售 box is disabled and row 1's enabled; a click shows in the list's column 4 before
    // any save, and leaving the edited row asks exactly one question.
    void firstRoleFlagsAreLockedAndFlagClicksShowAtOnce()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        EmployeeCategoryWindow w(*b.session);
        auto* list = drive::Control<QTreeWidget>(&w, "超级列表框1");
        auto* sales = drive::Control<QCheckBox>(&w, "选择框_销售");
        list->setCurrentItem(list->topLevelItem(0));
        QVERIFY(!sales->isEnabled());
        list->setCurrentItem(list->topLevelItem(1));
        QVERIFY(sales->isEnabled() && sales->isChecked());
        sales->click();
        QCOMPARE(list->topLevelItem(1)->text(4), T::No);
        // Leaving without saving (No) keeps the stored flag.
        b.messages.answers = {false};
        list->setCurrentItem(list->topLevelItem(0));
        QCOMPARE(b.messages.asked.size(), size_t(1));
        // With No, 员类ID 2 keeps -1 in 销售 even though the list already showed No.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select 销售 from 员工类别 where 员类ID=2")), -1);
    }

    // Yes to the save question stores the left role, then shows the chosen one.
    void leavingAnEditedRoleSavesOnYes()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        EmployeeCategoryWindow w(*b.session);
        auto* list = drive::Control<QTreeWidget>(&w, "超级列表框1");
        list->setCurrentItem(list->topLevelItem(1));
        drive::Control<QCheckBox>(&w, "选择框_销售")->click();
        b.messages.answers = {true};
        list->setCurrentItem(list->topLevelItem(0));
        QCOMPARE(b.messages.asked.size(), size_t(1));
        // Yes writes the unticked flag as 0, and only then does the window move to role 1, reload
        // the name field and clear its modified state.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select 销售 from 员工类别 where 员类ID=2")), 0);
        QCOMPARE(w.CurrentKey(), 1);
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        QCOMPARE(drive::Control<QLineEdit>(&w, "编辑框_名称")->text(), list->topLevelItem(0)->text(0));
        QCOMPARE(list->topLevelItem(1)->text(4), T::No);
        QVERIFY(!w.IsModified());
    }

    // CurrentOperator is set before the window is built; deleting the role of that name is refused
    // with T::RoleLoggedIn and the list keeps both rows.
    void deletingTheLoggedInRoleIsRefused()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        b.session->CurrentOperator = QStringLiteral("营业员");
        EmployeeCategoryWindow w(*b.session);
        auto* list = drive::Control<QTreeWidget>(&w, "超级列表框1");
        list->setCurrentItem(list->topLevelItem(1));
        drive::Click(&w, "按钮_删除");
        QCOMPARE(b.messages.Last(), T::RoleLoggedIn);
        QCOMPARE(list->topLevelItemCount(), 2);
    }

    // Saving a new employee with only a name stops with a message; once number, wage and role are
    // filled in it saves and appears in the table model.
    void employeeSaveRequiresNameAndNumberAndAddsARow()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        EmployeeWindow w(*b.session);
        auto* list = drive::Control<QTableView>(&w, "超级列表框1");
        auto* model = qobject_cast<ui::QueryTableModel*>(list->model());
        QCOMPARE(model->rowCount(), 1);
        list->selectRow(0);
        // Selecting the only starting row fills the name box with 店主.
        QCOMPARE(drive::Control<QLineEdit>(&w, "编辑框_名称")->text(), QStringLiteral("店主"));

        drive::Click(&w, "按钮_新增");
        drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_名称"), QStringLiteral("小李"));
        drive::Click(&w, "按钮_保存");
        // Only the name is filled, so the save stops here and adds no row; the count of 2 below
        // proves it.
        QCOMPARE(b.messages.Last(), QStringLiteral("编号不能为空！"));
        drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_编号"), QStringLiteral("001"));
        drive::Retype(drive::Control<QLineEdit>(&w, "编辑框_基本工资"), QStringLiteral("2500.5"));
        auto* role = drive::Control<QComboBox>(&w, "组合框_员工类别");
        // findData(2) picks the combo entry whose item data is role key 2, which column 3 later
        // shows as 营业员.
        role->setCurrentIndex(role->findData(2));
        drive::Click(&w, "按钮_保存");
        QVERIFY(b.session->OperationOk);
        QCOMPARE(model->rowCount(), 2);
        // RowOfKey maps the saved key back to a model row, since the test does not fix where the
        // new row lands.
        const int row = model->RowOfKey(w.CurrentKey());
        QCOMPARE(model->TextAt(row, 3), QStringLiteral("营业员"));
        // The wage keeps its typed text 2500.5 in column 7.
        QCOMPARE(model->TextAt(row, 7), QStringLiteral("2500.5"));
        // The employee with the same number is a record of its own.
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 员工姓名 from 员工资料 where 员工ID=1")), QStringLiteral("店主"));
    }
};

// QTEST_MAIN builds a QApplication here, which the widget windows need.
QTEST_MAIN(TestStaffWindow)
#include "tst_staff_window.moc"
