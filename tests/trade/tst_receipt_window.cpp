// The purchase receipt window driven through its controls.

#include "TradeFixture.h"
#include "shell/Permissions.h"
#include "documents/DocumentOpeners.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/RegisterTrade.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace fixture;

// Drives the purchase receipt window as a user would, through controls found by their object
// names, with fresh test books in each test. The helpers find a named child or stop the run, emit
// activated after a combo change made in code, click a named button, and commit grid cells through
// the model. The first test picks goods, switches the unit, saves and starts a new document,
// browses back and saves the stored one again. A data-driven test shows a failed save keeps the
// window and its lines. The last opens a stored document through the registered openers, with and
// without the purchase right.
class ReceiptWindowTest : public QObject {
    Q_OBJECT

    template <class T>
    static T* control(QWidget* w, const char* name)
    {
        // qFatal ends the whole test run, so a renamed control fails at once instead of crashing
        // later on a null pointer.
        T* c = w->findChild<T*>(QString::fromUtf8(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    static void choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted here to run the window's handler.
        emit combo->activated(index);
    }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }
    // A cell edit as the user's editor commits it.
    static void type(ui::LineGrid* grid, int row, int column, const QString& text)
    {
        grid->EnterCell(row, column);
        // Grid rows count from 1 and model rows from 0, so grid row 1 is model row 0; EnterCell
        // first makes the cell current, as the user's cursor would.
        grid->model()->setData(grid->model()->index(row - 1, column), text);
    }

private slots:
    // The shared picker belongs to one session; each test has its own books.
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    void pickUnitSaveBrowseResave()
    {
        TestBooks b;
        // Each unit has a factor and a purchase price as the checks below use them: 箱 is 12 of 个
        // at 55.
        const qint64 g = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}, {"箱", 12, 55, 90}});
        AddSupplier(b.db, "甲");
        QPointer<trade::PurchaseReceiptWindow> w = new trade::PurchaseReceiptWindow(*b.session, nullptr);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("采购入库"));
        const QString firstNumber = control<QLineEdit>(w, "编辑框_单号")->text();
        QCOMPARE(firstNumber, QStringLiteral("JH20240501001"));

        choose(control<QComboBox>(w, "组合框_供应商"), 0);
        auto* grid = control<ui::LineGrid>(w, "业务表格");
        grid->EnterCell(1, 0);
        // Entering the code cell of row 1 opens the shared picker, which Existing returns.
        trade::GoodsPickerWindow* picker = trade::GoodsPickerWindow::Existing();
        QVERIFY(picker);
        picker->activateWindow(); // as when the user types in it
        QVERIFY(QTest::qWaitForWindowActive(picker));
        picker->SetFindText("A0");
        // The find text narrows the list to A01, and choosing it writes its code and its unit 个
        // back into row 1.
        picker->ChooseSelected();
        QCOMPARE(grid->CellText(1, 0), QStringLiteral("A01"));
        QCOMPARE(grid->CellText(1, 2), QStringLiteral("个"));

        // The keyboard is back in the grid: the unit list drops down when the
        // unit cell is entered, stays down, and sets the unit and its
        // purchase price.
        QTRY_VERIFY(w->isActiveWindow() && grid->hasFocus());
        grid->EnterCell(1, 2);
        QComboBox* units = nullptr;
        QTRY_VERIFY((units = grid->findChild<QComboBox*>(QStringLiteral("列表框_单位"))) != nullptr);
        QTest::qWait(50); // an editor without the focus would be closed by now
        QCOMPARE(grid->findChild<QComboBox*>(QStringLiteral("列表框_单位")), units);
        QCOMPARE(units->count(), 2);
        units->setCurrentIndex(1);
        emit units->activated(1);
        // Choosing 箱 replaces the unit and loads its purchase price, 55.00, into column 4.
        QTRY_COMPARE(grid->CellText(1, 2), QStringLiteral("箱"));
        QCOMPARE(grid->CellText(1, 4), QStringLiteral("55.00"));
        type(grid, 1, 3, "2");
        // 2 boxes at 55.00 give 110.
        QCOMPARE(grid->Total(), 110.0);
        QVERIFY(w->IsModified());

        // Save and new books 2 × 12 = 24 of 个 and 110 payable to the supplier, then clears the
        // window for a new document: Position -1, the next number and no lines.
        click(w, "按钮_保存并新增");
        QVERIFY(b.messages.shown.empty());
        QCOMPARE(fixture::Stock(b.db, g), 24.0);
        QCOMPARE(Payable(b.db, 1), 110.0);
        QCOMPARE(w->Position(), -1);
        QCOMPARE(control<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("JH20240501002"));
        QVERIFY(grid->Lines().empty());

        // Previous moves to the stored document at position 0; it is the first, so previous is
        // disabled.
        click(w, "按钮_前单");
        QCOMPARE(w->Position(), 0);
        QCOMPARE(control<QLineEdit>(w, "编辑框_单号")->text(), firstNumber);
        QVERIFY(!control<QPushButton>(w, "按钮_前单")->isEnabled());
        auto* edit = control<QCheckBox>(w, "选择框_编辑");
        QVERIFY(!edit->isChecked()); // on account: editing starts off
        const trade::GoodsLines shown = grid->Lines();
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(shown[0].unit, QStringLiteral("箱"));
        QCOMPARE(shown[0].quantity, 2.0);

        // With editing on, 3 boxes replace the stored 2, and 确定 saves and closes the window, which
        // the QPointer then sees as null.
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->isChecked());
        type(grid, 1, 3, "3");
        click(w, "按钮_确定");
        QTRY_VERIFY(w.isNull());
        QVERIFY(b.messages.shown.empty());
        // The second save replaces the first rather than adding to it: stock 3 × 12 = 36, payable
        // 3 × 55 = 165, still one 采购单 row, and a weighted price of 55 per 12 个.
        QCOMPARE(fixture::Stock(b.db, g), 36.0);
        QCOMPARE(Payable(b.db, 1), 165.0);
        QCOMPARE(Rows(b.db, "采购单"), qint64(1));
        QCOMPARE(Count(b.db, g), qint64(1));
        QCOMPARE(Weighted(b.db, g), 55.0 / 12);
    }

    void failedSaveKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("保存并新增") << "按钮_保存并新增" << false;
        QTest::newRow("取消, yes") << "按钮_取消" << true;
        QTest::newRow("确定") << "按钮_确定" << false;
    }
    void failedSaveKeepsTheDocument()
    {
        // Each row presses one button with no supplier chosen; the queued answer serves any
        // question that button asks, and the 取消 row answers yes.
        QFETCH(QString, button);
        QFETCH(bool, answer);
        TestBooks b;
        AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        AddSupplier(b.db, "甲");
        QPointer<trade::PurchaseReceiptWindow> w = new trade::PurchaseReceiptWindow(*b.session, nullptr);
        w->show();
        auto* grid = control<ui::LineGrid>(w, "业务表格");
        type(grid, 1, 0, "A01");
        type(grid, 1, 3, "4");
        type(grid, 1, 4, "5");
        b.messages.answers.push_back(answer);
        click(w, button.toUtf8().constData()); // no supplier chosen
        QCOMPARE(b.messages.Last(), QStringLiteral("请选择供应商！"));
        QVERIFY(!w.isNull());
        // 4 × 5 = 20 stays in the grid, the window stays modified and no 采购单 row is written.
        QCOMPARE(grid->Total(), 20.0);
        QVERIFY(w->IsModified());
        QCOMPARE(Rows(b.db, "采购单"), qint64(0));
        delete w;
    }

    void openStoredChecksPermission()
    {
        TestBooks b;
        AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        // The stored receipt and its one line are written straight into the tables, so opening it
        // does not rely on the window's save.
        b.db.ExecuteSql("insert into 采购单 (单号, 日期, 供应商ID, 仓库ID, 员工ID, 金额, 未付款) "
                        "values ('JH20240501001', '2024-05-01', 0, 1, 1, 5, 5)");
        b.db.ExecuteSql("insert into 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额) "
                        "values ('JH20240501001', 2, '个', 1, 5, 5)");
        // Taking the 采购 right from 营业员 makes the first open fail with the no-permission message;
        // 管理员 keeps the right.
        b.db.ExecuteSql("update 员工类别 set 采购=0 where 员工类别='营业员'");
        b.session->CurrentOperator = QStringLiteral("营业员");
        // Registers the trade openers that OpenStoredDocument dispatches to.
        trade::RegisterTradeOpeners();
        QVERIFY(!documents::OpenStoredDocument(*b.session, nullptr, "JH20240501001"));
        QCOMPARE(b.messages.Last(), shell::kNoPermission);
        b.session->CurrentOperator = QStringLiteral("管理员");
        QVERIFY(documents::OpenStoredDocument(*b.session, nullptr, "JH20240501001"));
        QPointer<trade::PurchaseReceiptWindow> w;
        // OpenStoredDocument reports only success, so the opened window is found among the
        // top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<trade::PurchaseReceiptWindow*>(top))
                w = r;
        QVERIFY(w);
        QCOMPARE(w->Position(), 0);
        QCOMPARE(w->Grid()->Lines().at(0).code, QStringLiteral("A01"));
        // A number with no stored row is refused with its own message.
        QVERIFY(!documents::OpenStoredDocument(*b.session, nullptr, "JH20240501009"));
        QCOMPARE(b.messages.Last(), QStringLiteral("该单据已经不存在！"));
        delete w;
    }
};

QTEST_MAIN(ReceiptWindowTest)
#include "tst_receipt_window.moc"
