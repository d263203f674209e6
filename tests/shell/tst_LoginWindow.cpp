#include "TestBooks.h"
#include "WidgetDriver.h"
#include "shell/LoginWindow.h"
#include "shell/PasswordHash.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace PasswordHash = shell::PasswordHash;

class TestLoginWindow : public QObject {
    Q_OBJECT

private:
    struct Controls {
        QComboBox* role;
        QLineEdit* password;
        QPushButton* login;
        QPushButton* quit;
    };
    static Controls controls(shell::LoginWindow& w)
    {
        return {drive::Control<QComboBox>(&w, "组合框_操作员"),
                drive::Control<QLineEdit>(&w, "编辑框_密码"),
                drive::Control<QPushButton>(&w, "按钮_登入"),
                drive::Control<QPushButton>(&w, "按钮_退出")};
    }
    static void setPassword(TestBooks& books, const QString& role, const QString& stored)
    {
        QVERIFY(books.db.ExecuteChanging(QStringLiteral("update 员工类别 set 密码=? where 员工类别=?"), {stored, role}));
    }

private slots:
    void hashesVerify_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        const QString hash = PasswordHash::Make(QStringLiteral("密码Ab1"));
        QTest::newRow("hash, right") << hash << QStringLiteral("密码Ab1") << true;
        QTest::newRow("hash, letter case") << hash << QStringLiteral("密码ab1") << false;
        QTest::newRow("hash, empty") << hash << QString() << false;
        QTest::newRow("hash, the hash itself") << hash << hash << false;
        QTest::newRow("no password, empty") << QString() << QString() << true;
        QTest::newRow("no password, typed") << QString() << QStringLiteral("x") << false;
        QTest::newRow("clear text of old books") << QStringLiteral("Abc") << QStringLiteral("Abc") << true;
        QTest::newRow("clear text, letter case") << QStringLiteral("Abc") << QStringLiteral("abc") << false;
        QTest::newRow("broken hash") << QStringLiteral("pbkdf2-sha256$0$zz$00") << QStringLiteral("pbkdf2-sha256$0$zz$00") << false;
    }
    void hashesVerify()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QCOMPARE(PasswordHash::Verify(stored, typed), ok);
    }

    void hashesAreSaltedAndNotClear()
    {
        const QString a = PasswordHash::Make(QStringLiteral("123"));
        const QString b = PasswordHash::Make(QStringLiteral("123"));
        QVERIFY(a.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(a != b);
        QVERIFY(!a.contains(QStringLiteral("123$")));
        QVERIFY(PasswordHash::Make(QString()).isEmpty());
    }

    void opensWithRolesAndFocusInPassword()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        books.session->CurrentOperator = QStringLiteral("营业员");
        shell::LoginWindow w(*books.session);
        const Controls c = controls(w);
        QVERIFY(c.role && c.password && c.login && c.quit);
        QVERIFY(w.windowTitle().isEmpty());
        QCOMPARE(c.password->echoMode(), QLineEdit::Password);
        QCOMPARE(c.role->count(), 2);
        QCOMPARE(c.role->itemText(0), QStringLiteral("管理员"));
        QCOMPARE(c.role->itemData(0).toInt(), 1);
        QCOMPARE(c.role->currentText(), QStringLiteral("营业员"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.focusWidget(), c.password);
    }

    void emptyPasswordLogsIn()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::LoginWindow w(*books.session);
        w.show();
        QTest::mouseClick(controls(w).login, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(books.session->OperationOk);
        QCOMPARE(books.session->CurrentOperator, QStringLiteral("管理员"));
        QVERIFY(books.messages.shown.empty());
    }

    void wrongPasswordStaysForAnotherTry()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        setPassword(books, QStringLiteral("管理员"), PasswordHash::Make(QStringLiteral("abc")));
        shell::LoginWindow w(*books.session);
        const Controls c = controls(w);
        w.show();

        QTest::keyClicks(c.password, QStringLiteral("abC"));
        QTest::mouseClick(c.login, Qt::LeftButton);
        QCOMPARE(books.messages.shown.size(), size_t(1));
        QCOMPARE(books.messages.shown[0].text, QStringLiteral("密码错误"));
        QCOMPARE(books.messages.shown[0].title, QStringLiteral("错误"));
        QCOMPARE(books.messages.shown[0].icon, ui::Icon::Error);
        QVERIFY(w.isVisible());
        QVERIFY(!books.session->OperationOk);

        // Enter in the password box logs in as the button does.
        c.password->setText(QStringLiteral("abc"));
        QTest::keyClick(c.password, Qt::Key_Return);
        QVERIFY(books.session->OperationOk);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(books.messages.shown.size(), size_t(1));
    }

    // A login must name a role; the window says so and stays open.
    void noRoleChosenIsRefused()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        books.session->CurrentOperator = QStringLiteral("已改名的角色");
        shell::LoginWindow w(*books.session);
        const Controls c = controls(w);
        QCOMPARE(c.role->currentIndex(), -1);
        w.show();
        QTest::mouseClick(c.login, Qt::LeftButton);
        QVERIFY(!books.session->OperationOk);
        QCOMPARE(books.messages.Last(), shell::kChooseOperator);
        QVERIFY(w.isVisible());
    }

    void quitLeavesWithoutLogin()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::LoginWindow w(*books.session);
        w.show();
        QTest::mouseClick(controls(w).quit, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!w.isVisible());
        QVERIFY(!books.session->OperationOk);
    }
};

QTEST_MAIN(TestLoginWindow)
#include "tst_LoginWindow.moc"
