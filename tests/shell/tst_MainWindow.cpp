#include "TestBooks.h"
#include "WidgetDriver.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void menuHasEveryItemInOrder()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::MainWindow main(*books.session);
        QCOMPARE(main.windowTitle(), QStringLiteral("Belvo进销存"));
        QCOMPARE(main.size(), QSize(751, 491));

        const QStringList expected = {
            QStringLiteral("帐务: 备份 恢复 - 选项 - 校验与升级 启用新帐 - 退出"),
            QStringLiteral("资料: 客户资料 供应商资料 物流公司资料 地区资料 - 货品类别 货品资料 - 仓库资料 分仓库存 - "
                           "员工类别 员工资料 - 现金银行 收付款方式 收入支出类别"),
            QStringLiteral("工具: 计算器 事务管理 出勤记录 打印返修标签"),
            QStringLiteral("业务: 采购入库 采购付款 - 销售出库 销售收款 报价系统 - 加工领料 加工组装 加工付款 - "
                           "其它收入 费用开支 银行存取款 - 业务查找"),
            QStringLiteral("仓库管理: 领料 退料 仓库调拨 月末盘点 - 返修发货 返修回货 客户取货 - 租借 收回"),
            QStringLiteral("财务: 每日对帐 - 工资算法 工资表 - 库存商品 固定资产清单"),
            QStringLiteral("报表: 利润表 - 购销货品详单 采购业务报表 销售业务报表 加工领料表 加工应付表"),
            QStringLiteral("帮助: 使用说明 关于"),
        };
        QStringList actual;
        for (QAction* top : main.menuBar()->actions()) {
            QStringList items;
            for (QAction* a : top->menu()->actions()) {
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isSeparator())
                    QCOMPARE(a->objectName(), QStringLiteral("菜单_") + a->text());
            }
            actual << top->text() + QStringLiteral(": ") + items.join(QLatin1Char(' '));
        }
        QCOMPARE(actual, expected);

        auto* toolbar = main.findChild<QToolBar*>(QStringLiteral("工具条1"));
        QVERIFY(toolbar);
        QStringList tools;
        for (QAction* a : toolbar->actions())
            tools << a->text();
        QCOMPARE(tools, QStringList({"采购", "销售", "收入", "支出", "存取款", "日对帐", "计算器", "事务"}));
    }

    void commandsWithoutWindowsAreDisabledUntilPluggedIn()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::MainWindow main(*books.session);
        QAction* receipt = main.CommandAction(QStringLiteral("采购入库"));
        QAction* tool = main.findChild<QAction*>(QStringLiteral("工具_采购"));
        QVERIFY(!receipt->isEnabled());
        QVERIFY(!tool->isEnabled());
        QVERIFY(!main.RunCommand(QStringLiteral("采购入库")));

        int opened = 0;
        main.RegisterCommand(QStringLiteral("采购入库"), [&opened] { ++opened; });
        QVERIFY(receipt->isEnabled());
        QVERIFY(tool->isEnabled());
        tool->trigger();
        receipt->trigger();
        QCOMPARE(opened, 2);
        QVERIFY(books.messages.shown.empty());
    }

    void builtInCommands()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::MainWindow main(*books.session);
        for (const char* idle : {"租借", "收回", "加工应付表"}) {
            QAction* a = main.CommandAction(QString::fromUtf8(idle));
            QVERIFY(a->isEnabled());
            a->trigger();
        }
        QVERIFY(books.messages.shown.empty());

        main.CommandAction(QStringLiteral("固定资产清单"))->trigger();
        QCOMPARE(books.messages.Texts(), QStringList{QStringLiteral("暂无法使用！")});

        main.CommandAction(QStringLiteral("关于"))->trigger();
        auto* about = main.findChild<QWidget*>(QStringLiteral("AboutWindow"));
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("Belvo进销存 1.7.1219"));
        const QString text = drive::Control<QLabel>(about, "标签_说明")->text();
        QVERIFY(text.contains(QStringLiteral("专门为个体经营户打造的进销存管理软件")));
        QVERIFY(text.contains(QStringLiteral("欢迎广大网友、个体经营者、软件爱好者测试使用，提出使用意见和使用心得。")));
        QPointer<QWidget> guard(about);
        drive::Click(about, "按钮_确定");
        QTRY_VERIFY(guard.isNull());

        QSignalSpy closed(&main, &shell::MainWindow::Closed);
        main.show();
        main.CommandAction(QStringLiteral("退出"))->trigger();
        QCOMPARE(closed.size(), 1);
        QVERIFY(!main.isVisible());
    }

    void statusBarPanes_data()
    {
        QTest::addColumn<int>("salesperson");
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<QString>("salespersonText");
        QTest::addColumn<QString>("warehouseText");
        QTest::newRow("first of each") << 0 << 0 << QStringLiteral("店主") << QStringLiteral("主仓库");
        QTest::newRow("second in key order") << 1 << 1 << QStringLiteral("李四") << QStringLiteral("二号库");
        QTest::newRow("beyond the end") << 2 << 5 << QString() << QString();
        QTest::newRow("none chosen") << -1 << -1 << QString() << QString();
    }
    void statusBarPanes()
    {
        QFETCH(int, salesperson);
        QFETCH(int, warehouse);
        QFETCH(QString, salespersonText);
        QFETCH(QString, warehouseText);
        TestBooks books;
        QVERIFY(books.IsValid());
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 员工资料 (员工姓名) values (?)"), {QStringLiteral("李四")}));
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values (?)"), {QStringLiteral("二号库")}));
        shell::Session& s = *books.session;
        s.DefaultSalespersonIndex = salesperson;
        s.DefaultWarehouseIndex = warehouse;
        s.WorkDate = QDate(2024, 5, 1);
        s.CurrentOperator = QStringLiteral("营业员");

        shell::MainWindow main(s);
        main.RefreshStatusBar();
        QVERIFY(main.findChild<QStatusBar*>(QStringLiteral("状态条1")));
        QStringList panes;
        for (int i = 0; i < 8; ++i)
            panes << main.findChild<QLabel*>(QStringLiteral("状态条1_%1").arg(i))->text();
        QCOMPARE(panes, QStringList({" 日期：", "2024年5月1日", " 操作员：", "营业员", " 业务员：", salespersonText,
                                     " 仓库：", warehouseText}));
    }

    void destroyingTheMainWindowClosesTheBooks()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        auto* main = new shell::MainWindow(*books.session);
        main->CommandAction(QStringLiteral("关于"))->trigger();
        delete main;
        QVERIFY(!books.db.IsOpen());
    }

    // Closing the program first closes the open windows; one that stays
    // open (its save failed or was refused) keeps the program running.
    void closingAsksTheOpenWindowsFirst()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        shell::MainWindow main(*books.session);
        main.show();
        auto* stubborn = new RefusesToClose(&main);
        stubborn->show();
        QVERIFY(!main.close());
        QVERIFY(main.isVisible());
        stubborn->allow = true;
        QVERIFY(main.close());
        QVERIFY(!stubborn->isVisible());
    }

private:
    class RefusesToClose : public QWidget {
    public:
        explicit RefusesToClose(QWidget* parent) : QWidget(parent, Qt::Window) {}
        bool allow = false;

    protected:
        void closeEvent(QCloseEvent* e) override
        {
            if (allow)
                e->accept();
            else
                e->ignore();
        }
    };
};

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
