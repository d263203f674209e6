#include "TestBooks.h"
#include "shell/MainWindow.h"
#include "shell/Permissions.h"

#include <QAction>
#include <QtTest>

namespace {

// A role holding exactly the permissions in `granted`, made the logged-in one.
bool loginAs(TestBooks& books, const QList<int>& granted)
{
    QVariantList values{QStringLiteral("测试角色")};
    for (int i = 1; i <= 8; ++i)
        values << (granted.contains(i) ? -1 : 0);
    books.session->CurrentOperator = QStringLiteral("测试角色");
    return books.db.ExecuteSql(QStringLiteral("insert into 员工类别 (员工类别, 帐务, 资料, 采购, 销售, 仓库, 现金, 财务, 报表) "
                                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               values);
}

} // namespace

using Grants = QList<int>;

class TestPermissions : public QObject {
    Q_OBJECT

private slots:
    void checkReadsTheRoleFlag_data()
    {
        QTest::addColumn<Grants>("granted");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("expected");
        QTest::newRow("帐务 granted") << Grants{1} << 1 << true;
        QTest::newRow("报表 granted") << Grants{8} << 8 << true;
        QTest::newRow("现金 only, 财务 asked") << Grants{6} << 7 << false;
        QTest::newRow("all but 销售") << Grants{1, 2, 3, 5, 6, 7, 8} << 4 << false;
        QTest::newRow("none") << Grants{} << 3 << false;
    }
    void checkReadsTheRoleFlag()
    {
        QFETCH(Grants, granted);
        QFETCH(int, index);
        QFETCH(bool, expected);
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(loginAs(books, granted));
        QCOMPARE(shell::CheckPermission(*books.session, index), expected);
        QCOMPARE(books.messages.Texts(), expected ? QStringList{} : QStringList{QStringLiteral("权限不够！")});
        if (!expected)
            QVERIFY(books.messages.shown[0].title.isEmpty());
    }

    void unknownOrEmptyRoleFailsEverything_data()
    {
        QTest::addColumn<QString>("role");
        QTest::newRow("renamed role") << QStringLiteral("管理员2");
        QTest::newRow("no role") << QString();
        // Not a pattern: a quote in the name is just a character.
        QTest::newRow("quote") << QStringLiteral("管理员' or '1'='1");
    }
    void unknownOrEmptyRoleFailsEverything()
    {
        QFETCH(QString, role);
        TestBooks books;
        QVERIFY(books.IsValid());
        books.session->CurrentOperator = role;
        for (int i = 1; i <= 8; ++i)
            QVERIFY(!shell::CheckPermission(*books.session, i));
        QCOMPARE(books.messages.shown.size(), size_t(8));
    }

    // Commands run through the main window: which permissions each checks,
    // in which order, and that a refusal opens nothing and speaks once.
    void commandsCheckBeforeOpening_data()
    {
        QTest::addColumn<QString>("command"); // menu item, or "tool:<text>" for a toolbar button
        QTest::addColumn<Grants>("granted");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("messages");
        QTest::newRow("员工类别 needs 1 and 2") << QStringLiteral("员工类别") << Grants{1, 2} << true << 0;
        QTest::newRow("员工类别 without 1: one message") << QStringLiteral("员工类别") << Grants{} << false << 1;
        QTest::newRow("员工类别 without 2") << QStringLiteral("员工类别") << Grants{1} << false << 1;
        QTest::newRow("采购业务报表 needs 3 and 8") << QStringLiteral("采购业务报表") << Grants{3, 8} << true << 0;
        QTest::newRow("采购业务报表 without 3") << QStringLiteral("采购业务报表") << Grants{8} << false << 1;
        QTest::newRow("备份 needs 销售") << QStringLiteral("备份") << Grants{4} << true << 0;
        QTest::newRow("备份 without 销售") << QStringLiteral("备份") << Grants{1, 2, 3, 5, 6, 7, 8} << false << 1;
        QTest::newRow("恢复 needs 帐务") << QStringLiteral("恢复") << Grants{4} << false << 1;
        QTest::newRow("计算器 needs nothing") << QStringLiteral("计算器") << Grants{} << true << 0;
        QTest::newRow("tool 存取款: 7 yes, 6 no") << QStringLiteral("tool:存取款") << Grants{7} << false << 1;
        QTest::newRow("tool 存取款: 6 yes, 7 no") << QStringLiteral("tool:存取款") << Grants{6} << false << 1;
        QTest::newRow("tool 存取款: both") << QStringLiteral("tool:存取款") << Grants{6, 7} << true << 0;
        QTest::newRow("tool 采购") << QStringLiteral("tool:采购") << Grants{3} << true << 0;
        QTest::newRow("tool 日对帐 without 7") << QStringLiteral("tool:日对帐") << Grants{6} << false << 1;
        QTest::newRow("tool 事务") << QStringLiteral("tool:事务") << Grants{} << true << 0;
    }
    void commandsCheckBeforeOpening()
    {
        QFETCH(QString, command);
        QFETCH(Grants, granted);
        QFETCH(bool, opens);
        QFETCH(int, messages);
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(loginAs(books, granted));
        shell::MainWindow main(*books.session);
        QStringList opened;
        for (const char* item : {"员工类别", "采购业务报表", "备份", "恢复", "计算器", "事务管理", "银行存取款", "采购入库", "每日对帐"}) {
            const QString text = QString::fromUtf8(item);
            main.RegisterCommand(text, [&opened, text] { opened << text; });
        }

        QAction* action = command.startsWith(QLatin1String("tool:"))
                              ? main.findChild<QAction*>(QStringLiteral("工具_") + command.mid(5))
                              : main.CommandAction(command);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QCOMPARE(int(books.messages.shown.size()), messages);
        if (messages)
            QCOMPARE(books.messages.Last(), QStringLiteral("权限不够！"));
    }
};

QTEST_MAIN(TestPermissions)
#include "tst_Permissions.moc"
