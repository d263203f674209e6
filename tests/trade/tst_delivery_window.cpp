// The sales delivery window: its opening choices, a cash sale through the
// controls, and leaving a changed delivery.

#include "TradeFixture.h"
#include "trade/SalesDelivery.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace fixture;

// Drives SalesDeliveryWindow through its named child controls. The control helper finds a widget
// by object name and aborts the run when none exists, and type enters a cell and commits text
// through the grid's model as an editor would. The first test checks the defaults a new window
// shows, sells three of a picked goods for cash with the OK button, and reopens the stored
// delivery. The second fills a line, closes the window and answers the save question from the
// fixture's queued answers. cleanup deletes any goods picker a test left open, because Existing()
// would hand it to the next test.
class DeliveryWindowTest : public QObject {
    Q_OBJECT

    template <class T>
    static T* control(QWidget* w, const char* name)
    {
        // findChild searches all descendants. qFatal ends the whole run rather than one test, so a
        // renamed control cannot pass silently.
        T* c = w->findChild<T*>(QString::fromUtf8(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    static void type(ui::LineGrid* grid, int row, int column, const QString& text)
    {
        grid->EnterCell(row, column);
        // EnterCell counts rows from 1, while the model counts from 0, hence row - 1.
        grid->model()->setData(grid->model()->index(row - 1, column), text);
    }

private slots:
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    void cashSaleOfToday()
    {
        TestBooks b;
        b.session->Goods.allowNegativeStock = true; // sells goods never bought, without the stock question
        const qint64 g = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        AddCustomer(b.db, "乙客");
        // A customer with code 0001 is inserted after 乙客, so the default customer can be checked
        // to come from the lowest code rather than from insertion order.
        db_insertCustomerWithLowerCode(b);
        QPointer<trade::SalesDeliveryWindow> w = new trade::SalesDeliveryWindow(*b.session, nullptr);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("销售出库"));
        QCOMPARE(control<QComboBox>(w, "组合框_客户")->currentText(), QStringLiteral("甲客")); // lowest code
        QCOMPARE(control<QComboBox>(w, "组合框_收款方式")->currentText(), trade::Texts::Cash);
        QCOMPARE(control<QComboBox>(w, "组合框_收款帐户")->currentText(), QStringLiteral("现金"));
        QVERIFY(control<QComboBox>(w, "组合框_收款帐户")->isEnabled());
        // The number is XS, the work date as yyyyMMdd and 001, the first delivery of that day.
        QCOMPARE(control<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("XS20240501001"));

        auto* grid = control<ui::LineGrid>(w, "业务表格");
        grid->EnterCell(1, 0);
        trade::GoodsPickerWindow::Existing()->SetFindText("A0");
        trade::GoodsPickerWindow::Existing()->ChooseSelected();
        // 3 at the sale price 8 gives 24.
        type(grid, 1, 3, "3");
        QCOMPARE(grid->Total(), 24.0); // the sale price
        QTest::mouseClick(control<QPushButton>(w, "按钮_确定"), Qt::LeftButton);
        // A successful OK closes and deletes the window, which the QPointer sees as null.
        // QTRY_VERIFY waits for that.
        QTRY_VERIFY(w.isNull());
        QVERIFY(b.messages.shown.empty());
        QCOMPARE(Stock(b.db, g), -3.0);
        // The 24 went into account 1, the 现金 account the window chose by default, and nothing is
        // left open.
        QCOMPARE(Balance(b.db, 1), 24.0);
        const auto stored = trade::LoadSalesDelivery(b.db, "XS20240501001");
        QVERIFY(stored);
        QCOMPARE(stored->open, 0.0);

        // Shown again: a cash delivery of today opens for editing.
        w = new trade::SalesDeliveryWindow(*b.session, nullptr);
        // ShowStored(0) reloads the delivery just saved. As a cash delivery of the work date it
        // must open with the edit box ticked.
        QVERIFY(w->ShowStored(0));
        QVERIFY(control<QCheckBox>(w, "选择框_编辑")->isChecked());
        delete w;
    }

    void closingAChangedDeliveryAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<qint64>("stored");
        // Either answer closes the window; only yes leaves one stored delivery.
        QTest::newRow("no: closes without saving") << false << true << qint64(0);
        QTest::newRow("yes: saves and closes") << true << true << qint64(1);
    }
    void closingAChangedDeliveryAsks()
    {
        QFETCH(bool, answer);
        TestBooks b;
        b.session->Goods.allowNegativeStock = true; // sells goods never bought, without the stock question
        AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        AddCustomer(b.db, "乙客");
        QPointer<trade::SalesDeliveryWindow> w = new trade::SalesDeliveryWindow(*b.session, nullptr);
        w->show();
        auto* grid = control<ui::LineGrid>(w, "业务表格");
        type(grid, 1, 0, "A01");
        type(grid, 1, 2, "个");
        type(grid, 1, 3, "2");
        type(grid, 1, 4, "8");
        // The queued answer is taken by the save question that close raises, whose text and title
        // are checked next.
        b.messages.answers.push_back(answer);
        w->close();
        QCOMPARE(b.messages.asked.back().text, trade::Texts::AskSave);
        QCOMPARE(b.messages.asked.back().title, trade::Texts::AskSaveTitle);
        QTRY_COMPARE(w.isNull(), true);
        QTEST(Rows(b.db, "销售单"), "stored");
    }

private:
    static void db_insertCustomerWithLowerCode(TestBooks& b)
    {
        // Written straight into 客户资料, bypassing AddCustomer, to give it the explicit code 0001.
        b.db.ExecuteSql("insert into 客户资料 (名称, 编码) values ('甲客', '0001')");
    }
};

QTEST_MAIN(DeliveryWindowTest)
#include "tst_delivery_window.moc"
