#include "TestBooks.h"
#include "shell/MainWindow.h"
#include "tools/CalculatorWindow.h"
#include "tools/RegisterTools.h"
#include "tools/ToolsTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

// The calculator window, and the desk tools in the 工具 menu.
class TestCalculator : public QObject {
    Q_OBJECT

private:
    static void typeAndEnter(QLineEdit* display, const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, display, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(display, Qt::Key_Return);
    }

private slots:
    void goOnWithTheResult()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        tools::CalculatorWindow w(*b.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* display = w.findChild<QLineEdit*>(QStringLiteral("编辑框_显示屏"));
        auto* history = w.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_显示历史"));
        QVERIFY(display && history);
        QTRY_COMPARE(QApplication::focusWidget(), display);

        typeAndEnter(display, u"1+2*3"_qs);
        QCOMPARE(display->text(), u"7"_qs);
        QCOMPARE(display->cursorPosition(), 1);
        typeAndEnter(display, u"*2"_qs);
        QCOMPARE(display->text(), u"14"_qs);
        // A syntax error empties the display; its line ends with "=".
        typeAndEnter(display, u"+"_qs);
        QCOMPARE(display->text(), QString());
        // Enter on an empty display does nothing.
        QTest::keyClick(display, Qt::Key_Return);
        typeAndEnter(display, u"1/0"_qs);
        QCOMPARE(display->text(), QString());
        QCOMPARE(history->toPlainText(), u"1+2*3=7\n7*2=14\n14+=\n1/0=\n"_qs);
    }

    // Full-width digits and signs of a Chinese input method are calculated
    // as digits; a pasted expression longer than the calculator takes is
    // refused with a word, not answered from its cut first part.
    void fullWidthAndOverlongInput()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        tools::CalculatorWindow w(*b.session);
        w.show();
        auto* display = w.findChild<QLineEdit*>(QStringLiteral("编辑框_显示屏"));
        auto* history = w.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_显示历史"));
        typeAndEnter(display, u"（１２３＋１）＊２。５"_qs);
        QCOMPARE(display->text(), u"310"_qs);

        // "1+1+…+1" with 524,289 ones, about 1 MB, pasted.
        display->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("1+").repeated(524288) + QLatin1Char('1'));
        display->paste();
        QTest::keyClick(display, Qt::Key_Return);
        QCOMPARE(b.messages.Texts(), QStringList{tools::texts::ExpressionTooLong()});
        QCOMPARE(history->toPlainText(), u"（１２３＋１）＊２。５=310\n"_qs);

        // The longest expression taken is calculated whole.
        b.messages.Clear();
        display->setText(QStringLiteral("1+").repeated(tools::texts::MaxExpressionLength / 2) + QLatin1Char('1'));
        QTest::keyClick(display, Qt::Key_Return);
        QCOMPARE(display->text(), QString::number(tools::texts::MaxExpressionLength / 2 + 1));
        QVERIFY(b.messages.Texts().isEmpty());
    }

    // Calculator and task list need no permission; the attendance register
    // needs 财务.
    void toolsMenu()
    {
        TestBooks b;
        QVERIFY(b.IsValid());
        QVERIFY(b.db.ExecuteSql(QStringLiteral("update 员工类别 set 财务=0 where 员工类别='营业员'")));
        b.session->CurrentOperator = u"营业员"_qs;
        shell::MainWindow main(*b.session);
        tools::RegisterToolWindows(main);
        auto openTitles = [&main] {
            QStringList t;
            for (QWidget* w : main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isWindow() && w->isVisible())
                    t << w->windowTitle();
            t.sort();
            return t;
        };
        QVERIFY(main.RunCommand(u"计算器"_qs));
        QVERIFY(main.RunToolButton(7)); // 事务
        QVERIFY(!main.RunCommand(u"出勤记录"_qs));
        QCOMPARE(b.messages.Last(), u"权限不够！"_qs);
        QCOMPARE(openTitles(), QStringList({u"事务管理"_qs, u"计算器"_qs}));
        b.session->CurrentOperator = u"管理员"_qs;
        QVERIFY(main.RunCommand(u"出勤记录"_qs));
        QVERIFY(openTitles().contains(u"考勤表——缺勤记录"_qs));
    }
};

QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
