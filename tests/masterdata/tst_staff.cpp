/*
 * Checks the role and employee functions directly, without a window: SaveRole, DeleteRole,
 * ChangeRolePassword and FirstRoleKey, plus saving, loading and deleting employees. Each test
 * opens a fresh TestBooks, reads results back from the 员工类别 and 员工资料 tables, and reads refusals
 * from the last text in b.messages. Password prompts are answered by a scripted PasswordPrompt and
 * yes-or-no questions by queued answers, so the order of the prompts is part of what is tested.
 */
#include "TestBooks.h"
#include "masterdata/staff/Employees.h"
#include "masterdata/staff/Roles.h"
#include "masterdata/staff/StaffTexts.h"
#include "shell/PasswordHash.h"

#include <QtTest>

using namespace masterdata;
namespace T = StaffTexts;

// The rules of operator roles and employees: unique role names, deletes that
// would strand a login or an employee refused, passwords kept as hashes.
class TestStaff : public QObject {
    Q_OBJECT

private:
    // Builds a RoleInput with every flag set to allFlags; fill writes all of them at once.
    static RoleInput role(const QString& name, bool allFlags = false)
    {
        RoleInput r;
        r.name = name;
        r.flags.fill(allFlags);
        return r;
    }
    // Reads role key's stored 密码 text, which the password tests compare and verify.
    static QString storedPassword(TestBooks& b, int key)
    {
        return b.db.ScalarText(QStringLiteral("select 密码 from 员工类别 where 员类ID=?"), {key});
    }
    // Answers the password prompts in order and records them.
    static PasswordPrompt scripted(QList<std::optional<QString>> answers, QStringList* asked)
    {
        // answers is captured by value and the lambda is mutable, so each call takes the next
        // answer. Once they run out every further prompt is cancelled with nullopt. Each prompt
        // text is recorded, in order, before it is answered.
        return [answers, asked](const QString& prompt, const QString&) mutable -> std::optional<QString> {
            asked->append(prompt);
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
    }

private slots:
    // A role name must not be empty and must not match another role's, though a role may keep its
    // own name.
    void roleNamesAreUnique_data()
    {
        QTest::addColumn<int>("key"); // 0 new, else the role 营业员 (2)
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new, taken") << 0 << QStringLiteral("管理员") << T::RoleNameTaken(QStringLiteral("管理员"));
        QTest::newRow("rename to a taken name") << 2 << QStringLiteral("管理员")
                                                << T::RoleNameTaken(QStringLiteral("管理员"));
        QTest::newRow("keep own name") << 2 << QStringLiteral("营业员") << QString();
        QTest::newRow("new, free") << 0 << QStringLiteral("仓管") << QString();
        QTest::newRow("empty") << 0 << QString() << T::RoleNameEmpty;
    }
    void roleNamesAreUnique()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        TestBooks b;
        QVERIFY(b.IsValid());
        const int roles = int(b.db.ScalarInt(QStringLiteral("select count(*) from 员工类别")));
        // SaveRole returns the saved key, or 0 when it refuses.
        const int saved = SaveRole(*b.session, key, role(name));
        QCOMPARE(saved != 0, refusal.isEmpty());
        QCOMPARE(b.messages.Last(), refusal);
        // The count grows by one only when a new role is accepted; renames and refusals leave it
        // as it was.
        QCOMPARE(int(b.db.ScalarInt(QStringLiteral("select count(*) from 员工类别"))),
                 roles + (refusal.isEmpty() && key == 0 ? 1 : 0));
        // Afterwards exactly one role carries the name, whether it existed before or was just
        // saved; an empty name is never stored.
        QCOMPARE(int(b.db.ScalarInt(QStringLiteral("select count(*) from 员工类别 where 员工类别=?"), {name})),
                 name.isEmpty() ? 0 : 1);
    }

    void newRoleHasFlagsAndNoPassword()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        RoleInput r = role(QStringLiteral("仓管"));
        r.flags[4] = true; // 仓库
        r.flags[7] = true; // 报表
        const int key = SaveRole(*b.session, 0, r);
        QCOMPARE(key, int(b.db.ScalarInt(QStringLiteral("select 员类ID from 员工类别 where 员工类别='仓管'"))));
        // The eight flag columns joined in order: flags 4 and 7 stored as -1 and the rest as 0
        // give 0000, -1, 00, -1, that is 0000-100-1.
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 帐务||资料||采购||销售||仓库||现金||财务||报表 from 员工类别 "
                                                "where 员类ID=?"),
                                 {key}),
                 QStringLiteral("0000-100-1"));
        // A new role starts with an empty password.
        QVERIFY(storedPassword(b, key).isEmpty());
    }

    // The first role keeps 帐务 and 报表 at -1 even when saved with every flag off, and saving it
    // returns its own key.
    void firstRoleKeepsItsPermissions()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        const int first = FirstRoleKey(b.db);
        QCOMPARE(SaveRole(*b.session, first, role(QStringLiteral("店长"), false)), first);
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 员工类别 where 员类ID=? and 帐务=-1 and 报表=-1"),
                                {first}),
                 1);
        // Renaming the logged-in role keeps the session logged in as it.
        QCOMPARE(b.session->CurrentOperator, QStringLiteral("店长"));
    }

    // Each row sets who is logged in and what still depends on role 2. An unused role is deleted;
    // a role used by an employee, the logged-in role and the only remaining role are refused.
    void roleDeleteRefusals_data()
    {
        QTest::addColumn<QString>("operatorRole");
        QTest::addColumn<bool>("withEmployee");
        QTest::addColumn<bool>("onlyRole");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unused role") << QStringLiteral("管理员") << false << false << QString();
        QTest::newRow("used by an employee") << QStringLiteral("管理员") << true << false << T::RoleInUse;
        QTest::newRow("logged in") << QStringLiteral("营业员") << false << false << T::RoleLoggedIn;
        // The logged-in name is not 营业员, so the refusal can only come from role 2 being the last
        // role.
        QTest::newRow("last role") << QStringLiteral("别人") << false << true << T::LastRole;
    }
    void roleDeleteRefusals()
    {
        QFETCH(QString, operatorRole);
        QFETCH(bool, withEmployee);
        QFETCH(bool, onlyRole);
        QFETCH(QString, refusal);
        TestBooks b;
        QVERIFY(b.IsValid());
        b.session->CurrentOperator = operatorRole;
        const int target = 2; // 营业员
        if (withEmployee)
            QVERIFY(b.db.ExecuteChanging(QStringLiteral("update 员工资料 set 员类ID=?"), {target}));
        if (onlyRole) {
            // Employees go first, so once the other roles are deleted only role 2 remains and no
            // employee uses it.
            QVERIFY(b.db.ExecuteChanging(QStringLiteral("delete from 员工资料")));
            QVERIFY(b.db.ExecuteChanging(QStringLiteral("delete from 员工类别 where 员类ID<>?"), {target}));
        }
        QCOMPARE(DeleteRole(*b.session, target), refusal.isEmpty());
        QCOMPARE(b.messages.Last(), refusal);
        // The role survives exactly when the delete is refused.
        QCOMPARE(b.db.Scalar(QStringLiteral("select 1 from 员工类别 where 员类ID=?"), {target}).isValid(),
                 !refusal.isEmpty());
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("stored");    // before, in the clear (hashed by the test unless "plain:")
        QTest::addColumn<QStringList>("typed"); // old, new, again; "<cancel>" cancels
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nowAccepts"); // a password the role takes afterwards
        QTest::addColumn<bool>("changed");
        // With no stored password, the old password is typed as empty text.
        QTest::newRow("set a first password") << QString() << QStringList{"", "abc", "abc"} << QList<bool>{}
                                              << QString() << QStringLiteral("abc") << true;
        QTest::newRow("change") << QStringLiteral("old") << QStringList{"old", "新密码", "新密码"} << QList<bool>{}
                                << QString() << QStringLiteral("新密码") << true;
        QTest::newRow("wrong old password") << QStringLiteral("old") << QStringList{"odl", "x", "x"} << QList<bool>{}
                                            << T::WrongPassword << QStringLiteral("old") << false;
        QTest::newRow("typed twice differently") << QStringLiteral("old") << QStringList{"old", "x", "y"}
                                                 << QList<bool>{} << T::PasswordsDiffer << QStringLiteral("old")
                                                 << false;
        QTest::newRow("cancel the old password") << QStringLiteral("old") << QStringList{"<cancel>"} << QList<bool>{}
                                                 << QString() << QStringLiteral("old") << false;
        QTest::newRow("cancel the confirmation") << QStringLiteral("old") << QStringList{"old", "x", "<cancel>"}
                                                 << QList<bool>{} << QString() << QStringLiteral("old") << false;
        // An empty new password typed twice leads to a yes-or-no question: no keeps the old
        // password, yes clears it, and the role then takes an empty password.
        QTest::newRow("empty new, keep") << QStringLiteral("old") << QStringList{"old", "", ""} << QList<bool>{false}
                                         << QString() << QStringLiteral("old") << false;
        QTest::newRow("empty new, clear") << QStringLiteral("old") << QStringList{"old", "", ""} << QList<bool>{true}
                                          << QString() << QString() << true;
        // A clear-text password from older books is still accepted as the old one, and the new
        // password is stored hashed.
        QTest::newRow("clear text of old books") << QStringLiteral("plain:old") << QStringList{"old", "n", "n"}
                                                 << QList<bool>{} << QString() << QStringLiteral("n") << true;
    }
    void passwordChange()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, typed);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, message);
        QFETCH(QString, nowAccepts);
        QFETCH(bool, changed);
        TestBooks b;
        QVERIFY(b.IsValid());
        const int key = 2;
        // Stored values are hashed with PasswordHash::Make unless they carry the plain: prefix,
        // whose remainder is stored as it is.
        const QString before = stored.startsWith(QStringLiteral("plain:")) ? stored.mid(6)
                                                                           : shell::PasswordHash::Make(stored);
        QVERIFY(b.db.ExecuteChanging(QStringLiteral("update 员工类别 set 密码=? where 员类ID=?"), {before, key}));
        QList<std::optional<QString>> inputs;
        // <cancel> becomes nullopt, the same as the user cancelling that prompt.
        for (const QString& t : typed)
            inputs << (t == QStringLiteral("<cancel>") ? std::nullopt : std::optional<QString>(t));
        b.messages.answers.assign(answers.begin(), answers.end());
        QStringList asked;
        QCOMPARE(ChangeRolePassword(*b.session, key, scripted(inputs, &asked)), changed);
        QCOMPARE(b.messages.Last(), message);
        const QString after = storedPassword(b, key);
        QVERIFY(shell::PasswordHash::Verify(after, nowAccepts));
        // The stored value changes exactly when a change is reported.
        QCOMPARE(after == before, !changed);
        // A password is never stored in the clear: what is stored is a hash
        // (which verifies, above). Its random hex may well hold the letters
        // of the password, so that is not asked.
        if (!nowAccepts.isEmpty() && changed)
            QVERIFY(shell::PasswordHash::IsHash(after) && after != nowAccepts);
        // In every row the first prompt asks for the old password.
        QCOMPARE(asked.value(0), T::OldPasswordPrompt);
    }

    // Key 0 means no role is chosen; the call is refused with T::ChooseOperator before any prompt.
    void passwordNeedsARole()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QStringList asked;
        QVERIFY(!ChangeRolePassword(*b.session, 0, scripted({}, &asked)));
        QCOMPARE(b.messages.Last(), T::ChooseOperator);
        QVERIFY(asked.isEmpty());
    }

    // 编号 does not identify an employee: a second 001 becomes a new record, and saving under its
    // key changes only that record.
    void employeesWithTheSameNumberAreTwoRecords()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        EmployeeInput e;
        e.编号 = QStringLiteral("001"); // the same as the starting employee 店主
        e.员工姓名 = QStringLiteral("小王");
        e.员类ID = 2;
        e.入职日期 = QDate(2024, 3, 5);
        e.基本工资 = 3456.78;
        e.在职 = true;
        const int key = SaveEmployee(b.db, b.messages, 0, e);
        // The starting books already hold employee 1, so a new key must be greater than 1.
        QVERIFY(key > 1);
        e.员工姓名 = QStringLiteral("小王二");
        QCOMPARE(SaveEmployee(b.db, b.messages, key, e), key);
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 员工姓名 from 员工资料 where 员工ID=1")), QStringLiteral("店主"));
        EmployeeInput back;
        QVERIFY(LoadEmployee(b.db, key, back));
        QCOMPARE(back.员工姓名, QStringLiteral("小王二"));
        QCOMPARE(back.入职日期, QDate(2024, 3, 5));
        QCOMPARE(back.基本工资, 3456.78); // money is not squeezed through single precision
        QVERIFY(back.在职 && !back.业务员);
        QVERIFY(DeleteEmployee(b.db, b.messages, key));
        // Only the starting employee remains after the delete.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 员工资料")), 1);
    }
};

QTEST_MAIN(TestStaff)
#include "tst_staff.moc"
