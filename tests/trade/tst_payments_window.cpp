// The settlement windows driven through their controls.

#include "PaymentFixture.h"
#include "WidgetDriver.h"
#include "shell/Permissions.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentOpeners.h"
#include "trade/RegisterTrade.h"
#include "trade/payments/PaymentTexts.h"
#include "trade/payments/PaymentWindows.h"
#include "trade/payments/Payments.h"
#include "ui/ComboFill.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace trade::payments;

// Each slot runs on fresh books: QtTest calls init before every slot and every data row, and
// cleanup after. Database rows, session state and recorded messages therefore never pass from one
// slot to the next.
class PaymentWindowTest : public QObject {
    Q_OBJECT

private:
    // Owns the test database, session and recorded messages. db() and s() dereference it, so they
    // are valid only between init and cleanup.
    std::unique_ptr<TestBooks> books;
    data::Database& db() { return books->db; }
    shell::Session& s() { return *books->session; }

    // Finds a control of type T in the window by its object name through drive::Control. The tests
    // reach every button, box and grid this way, by the names the windows give them.
    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        return drive::Control<T>(w, name);
    }
    static void choose(QComboBox* combo, int key) { drive::ChooseKey(combo, key); }
    // Reads a cell of the window's grid 高级表格1. In these tests, column 1 holds the document number,
    // column 2 its total, column 3 the amount to settle and column 4 the tick box.
    static QTableWidgetItem* item(QWidget* w, int r, int c) { return child<QTableWidget>(w, "高级表格1")->item(r, c); }

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        // A failed setup fails the slot before any window is built on broken books.
        QVERIFY(books->IsValid());
    }
    void cleanup() { books.reset(); }

    // Collection window: a tick takes the open amount, an amount typed into
    // an unticked row counts in the box but is refused by the sum check.
    void collectionThroughControls()
    {
        const int customer = payfix::AddCustomer(db(), QStringLiteral("乙"));
        // Two deliveries of 300 and 500 give the customer 800 outstanding. They fill rows 0 and 1
        // in that order.
        const QString d1 = payfix::Delivery(s(), customer, 300);
        const QString d2 = payfix::Delivery(s(), customer, 500);
        // The window deletes itself when a save closes it. QPointer turns null at that moment,
        // which is what the checks at the end rely on.
        QPointer<SalesCollectionWindow> w = new SalesCollectionWindow(s(), nullptr);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("销售收款"));
        // The number begins with the window's prefix and the session's work date, in the same way
        // that FK20240501001 is built for payments further down.
        QVERIFY(child<QLineEdit>(w, "编辑框_单号")->text().startsWith(QStringLiteral("SK20240501")));
        QCOMPARE(child<QComboBox>(w, "组合框_收款方式")->currentText(), QStringLiteral("现金"));
        QCOMPARE(child<QComboBox>(w, "组合框_收款帐户")->currentText(), QStringLiteral("现金"));
        QCOMPARE(child<QComboBox>(w, "组合框_业务员")->currentIndex(), 0);

        // Choosing the customer lists his open deliveries and sums them into 编辑框_应收金额: 300 + 500 =
        // 800.
        choose(child<QComboBox>(w, "组合框_客户"), customer);
        QCOMPARE(item(w, 0, 1)->text(), d1);
        QCOMPARE(item(w, 1, 1)->text(), d2);
        QCOMPARE(child<QLineEdit>(w, "编辑框_应收金额")->text(), QStringLiteral("800.00"));
        QVERIFY(books->messages.asked.empty()); // no advance to offer

        // Ticking row 0 copies its open 300 into the amount cell.
        item(w, 0, 4)->setCheckState(Qt::Checked);
        QCOMPARE(item(w, 0, 3)->text(), QStringLiteral("300.00"));
        QCOMPARE(child<QLineEdit>(w, "编辑框_实收金额")->text(), QStringLiteral("300.00"));
        // A typed amount leaves row 1 unticked, yet the box still adds it: 300 + 70 = 370.
        item(w, 1, 3)->setText(QStringLiteral("70"));
        QCOMPARE(item(w, 1, 4)->checkState(), Qt::Unchecked);
        QCOMPARE(child<QLineEdit>(w, "编辑框_实收金额")->text(), QStringLiteral("370.00"));

        // The sum check rejects 370, so the window stays open and no 收款单 row is written.
        QTest::mouseClick(child<QPushButton>(w, "按钮_确定"), Qt::LeftButton);
        QCOMPARE(books->messages.Last(), Texts::CollectSumMismatch);
        QVERIFY(w && w->isVisible());
        QCOMPARE(db().ScalarInt(QStringLiteral("select count(*) from 收款单")), 0);

        // Clearing row 1 drops the box back to 300, which passes the check.
        item(w, 1, 3)->setText(QString());
        QCOMPARE(child<QLineEdit>(w, "编辑框_实收金额")->text(), QStringLiteral("300.00"));
        QTest::mouseClick(child<QPushButton>(w, "按钮_确定"), Qt::LeftButton);
        // QTRY_VERIFY keeps processing events until the window has deleted itself after the save.
        QTRY_VERIFY(!w);
        // The receivable falls from 800 to 500, account 1 gains 300, and d1 has nothing left open.
        QCOMPARE(payfix::Receivable(db(), customer), 500.0);
        QCOMPARE(payfix::Balance(db(), 1), 300.0);
        QCOMPARE(payfix::OpenOf(db(), QStringLiteral("销售单"), QStringLiteral("未收款"), d1), 0.0);
        QCOMPARE(db().ScalarInt(QStringLiteral("select 封帐 from 收款单")), -1);
    }

    // Purchase window: unticking and typing keep the amount box a running total.
    void purchaseGridEditing_data()
    {
        // The action is matched by prefix and suffix further down, so "untick+type" first unticks
        // the row and then types into it.
        QTest::addColumn<QString>("action"); // untick | type | empty
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("box");
        // The automatic payment ticks both rows at 300 and 500 (800). Unticking row 0 leaves 500,
        // typing 120 over row 1 gives 300 + 120 = 420, emptying row 1 leaves 300, and re-ticking
        // row 0 at 70 gives 70 + 500 = 570.
        QTest::newRow("untick lowers the box") << "untick" << 0 << "" << "0.00" << false << "500.00";
        QTest::newRow("type over a ticked amount") << "type" << 1 << "120" << "120" << true << "420.00";
        QTest::newRow("empty unticks") << "empty" << 1 << "" << "" << false << "300.00";
        QTest::newRow("type into an unticked row ticks it") << "untick+type" << 0 << "70" << "70" << true
                                                            << "570.00";
    }
    void purchaseGridEditing()
    {
        QFETCH(QString, action);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QFETCH(bool, ticked);
        QFETCH(QString, box);
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        payfix::Receipt(s(), supplier, 300);
        payfix::Receipt(s(), supplier, 500);
        PurchasePaymentWindow w(s(), nullptr);
        // The window lives on the stack, so it must not delete itself when a save closes it.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(child<QComboBox>(&w, "组合框_付款方式")->currentText(), QStringLiteral("银行转帐"));
        QCOMPARE(child<QComboBox>(&w, "组合框_付款帐户")->currentText(), QStringLiteral("银行存款"));
        choose(child<QComboBox>(&w, "组合框_供应商"), supplier);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_应付金额")->text(), QStringLiteral("800.00"));
        // 按钮_自动付款 ticks every row at its open amount, which puts 800 in the box before the row's
        // action.
        QTest::mouseClick(child<QPushButton>(&w, "按钮_自动付款"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_实付金额")->text(), QStringLiteral("800.00"));
        if (action.startsWith(QLatin1String("untick")))
            item(&w, row, 4)->setCheckState(Qt::Unchecked);
        if (action.endsWith(QLatin1String("type")))
            item(&w, row, 3)->setText(text);
        if (action == QLatin1String("empty"))
            item(&w, row, 3)->setText(QString());
        QCOMPARE(item(&w, row, 3)->text(), cell);
        QCOMPARE(item(&w, row, 4)->checkState() == Qt::Checked, ticked);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_实付金额")->text(), box);
        // What the grid shows is what is saved.
        QVERIFY2(w.Save(), qPrintable(books->messages.Texts().join(';')));
        // Whatever the box showed is what gets paid; for example, 420 leaves 800 - 420 = 380
        // payable.
        QCOMPARE(payfix::Payable(db(), supplier), 800 - box.toDouble());
    }

    // The advance is offered when the supplier is chosen, and the offset uses
    // the advance as it stands when the payment is saved.
    void advanceReadAgainAtSave()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        payfix::Receipt(s(), supplier, 500);
        // A 300 advance is stored from account 2 before the window opens, so choosing the supplier
        // finds it.
        PaymentHeader advance;
        advance.date = s().WorkDate;
        advance.partnerId = supplier;
        advance.type = PayInAdvance;
        advance.accountId = 2;
        advance.amount = 300;
        QVERIFY(SavePayment(s(), PurchasePaymentKind(), advance, {}));

        PurchasePaymentWindow w(s(), nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The queued answer accepts the advance the window offers once the supplier is chosen.
        books->messages.answers = {true};
        choose(child<QComboBox>(&w, "组合框_供应商"), supplier);
        QCOMPARE(books->messages.asked.back().text, Texts::UseAdvancePayment(QStringLiteral("300")));
        QCOMPARE(child<QComboBox>(&w, "组合框_付款类型")->currentIndex(), int(UseAdvance));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_备注")->text(), QStringLiteral("预付款：300元"));

        // Another advance is paid meanwhile.
        advance.number.clear();
        advance.amount = 200;
        QVERIFY(SavePayment(s(), PurchasePaymentKind(), advance, {}));
        // Account 2 now stands at -300 - 200 = -500.
        QCOMPARE(payfix::Balance(db(), 2), -500.0);

        // The offset takes the 500 now stored rather than the 300 that was offered. The payable
        // reaches zero with no further money leaving account 2.
        QTest::mouseClick(child<QPushButton>(&w, "按钮_自动付款"), Qt::LeftButton);
        QVERIFY2(w.Save(), qPrintable(books->messages.Texts().join(';')));
        QCOMPARE(payfix::Prepaid(db(), supplier), 0.0);
        QCOMPARE(payfix::Balance(db(), 2), -500.0); // nothing more left the account
        QCOMPARE(payfix::Payable(db(), supplier), 0.0);
    }

    // Browsing shows a stored payment; saving it unchanged moves nothing, and
    // a stored offset is refused.
    void browseAndResave()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        payfix::Receipt(s(), supplier, 300);
        payfix::Receipt(s(), supplier, 500);
        PurchasePaymentWindow w(s(), nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        choose(child<QComboBox>(&w, "组合框_供应商"), supplier);
        // With 600 typed in first, the automatic payment spreads 600 over the rows instead of 800:
        // 300 to the first receipt and 300 to the second.
        child<QLineEdit>(&w, "编辑框_实付金额")->setText(QStringLiteral("600"));
        QTest::mouseClick(child<QPushButton>(&w, "按钮_自动付款"), Qt::LeftButton);
        QVERIFY(w.Save());
        const QString number = w.StoredNumber();
        // 后单 past the newest stored payment leads to a new entry, shown by position -1. 前单 then
        // steps back onto the stored payment.
        QTest::mouseClick(child<QPushButton>(&w, "按钮_后单"), Qt::LeftButton);
        QCOMPARE(w.Position(), -1);
        QTest::mouseClick(child<QPushButton>(&w, "按钮_前单"), Qt::LeftButton);
        QCOMPARE(w.StoredNumber(), number);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_实付金额")->text(), QStringLiteral("600.00"));
        QCOMPARE(item(&w, 1, 2)->text(), QStringLiteral("500.00")); // the receipt's total
        QCOMPARE(item(&w, 1, 3)->text(), QStringLiteral("300.00"));
        // The box shows 800, the amount owed before this payment, not the 200 left after it.
        QCOMPARE(child<QLineEdit>(&w, "编辑框_应付金额")->text(), QStringLiteral("800.00"));
        // Comparing the whole database before and after shows that resaving an unchanged payment
        // writes no difference.
        const QString before = payfix::Snapshot(db());
        QVERIFY(w.Save());
        QCOMPARE(payfix::Snapshot(db()), before);
    }

    // Showing a stored payment fires none of the user's handlers: a cash
    // payment from a second cash drawer, reached with 前单 from a new bank
    // payment and saved again after a remark, keeps its drawer and moves
    // no money.
    void browsingKeepsStoredAccount()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        // A second cash account, so a reset to the default account would show up as a changed
        // 帐户ID.
        const int drawer = payfix::AddRow(
            db(), QStringLiteral("insert into 现金银行 (帐户名称, 帐户类别, 从属于) values ('抽屉二', '现金类', 0)"), {});
        PaymentHeader h;
        h.date = s().WorkDate;
        h.partnerId = supplier;
        h.type = PayInAdvance;
        h.method = 0;
        h.accountId = drawer;
        h.salespersonId = 1;
        h.amount = 300;
        // Storing the advance directly takes 300 out of the new drawer.
        QVERIFY(SavePayment(s(), PurchasePaymentKind(), h, {}));
        QCOMPARE(payfix::Balance(db(), drawer), -300.0);

        PurchasePaymentWindow w(s(), nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // New payments default to 银行转帐. Showing the stored cash payment must not let the method's
        // handler choose a different account.
        QCOMPARE(child<QComboBox>(&w, "组合框_付款方式")->currentText(), QStringLiteral("银行转帐"));
        drive::Click(&w, "按钮_前单");
        QCOMPARE(w.StoredNumber(), h.number);
        QCOMPARE(child<QComboBox>(&w, "组合框_付款帐户")->currentText(), QStringLiteral("抽屉二"));
        // Loading a stored payment does not count as a change; only the typed remark does.
        QVERIFY(!w.IsModified());
        drive::Type(child<QLineEdit>(&w, "编辑框_备注"), QStringLiteral("x"));
        QVERIFY(w.IsModified());
        QVERIFY2(w.Save(), qPrintable(books->messages.Texts().join(';')));
        // Resaving moves no money: the drawer stays at -300, account 1 stays at zero and 帐户ID
        // still points at the drawer.
        QCOMPARE(payfix::Balance(db(), drawer), -300.0);
        QCOMPARE(payfix::Balance(db(), 1), 0.0);
        QCOMPARE(db().ScalarInt(QStringLiteral("select 帐户ID from 付款单 where 单号=?"), {h.number}), drawer);
    }

    // Choosing the same partner again lists his documents again; 后单 on a
    // changed new payment answered 否 stays on the entry; a new date gives
    // a stored payment the number of that date.
    void partnerDateAndNext()
    {
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        const QString receipt = payfix::Receipt(s(), supplier, 300);
        PurchasePaymentWindow w(s(), nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* partner = child<QComboBox>(&w, "组合框_供应商");
        choose(partner, supplier);
        QCOMPARE(item(&w, 0, 1)->text(), receipt);
        // The grid is emptied by hand so that the second choice of the same supplier has to fill
        // it again and cannot be skipped as unchanged.
        child<QTableWidget>(&w, "高级表格1")->clearContents();
        choose(partner, supplier);
        QCOMPARE(item(&w, 0, 1)->text(), receipt);

        const QString number = child<QLineEdit>(&w, "编辑框_单号")->text();
        // The queued 否 answers the question 后单 asks about the changed new entry. The window stays
        // on it, keeping the supplier and the number.
        books->messages.answers = {false};
        drive::Click(&w, "按钮_后单");
        QCOMPARE(w.Position(), -1);
        QCOMPARE(partner->currentIndex(), ui::FindComboItemKey(supplier, partner));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_单号")->text(), number);

        item(&w, 0, 4)->setCheckState(Qt::Checked);
        QCOMPARE(child<QLineEdit>(&w, "编辑框_实付金额")->text(), QStringLiteral("300.00"));
        QVERIFY2(w.Save(), qPrintable(books->messages.Texts().join(';')));
        // The first payment on the work date gets sequence 001 for that date.
        QCOMPARE(w.StoredNumber(), QStringLiteral("FK20240501001"));
        // Changing the date renumbers the stored payment, and the save replaces its number rather
        // than adding a second row.
        child<QDateEdit>(&w, "日期框")->setDate(QDate(2024, 5, 3));
        QCOMPARE(child<QLineEdit>(&w, "编辑框_单号")->text(), QStringLiteral("FK20240503001"));
        QVERIFY(w.Save());
        QCOMPARE(db().ScalarText(QStringLiteral("select 单号 from 付款单")), QStringLiteral("FK20240503001"));
    }

    // "查看单据" needs the permission of the window it opens.
    void viewDocumentChecksPermission_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("opened");
        QTest::newRow("管理员") << "管理员" << true;
        QTest::newRow("without 采购") << "收银" << false;
    }
    void viewDocumentChecksPermission()
    {
        QFETCH(QString, role);
        QFETCH(bool, opened);
        // The role is given only the 销售 column, so it lacks the permission this button checks.
        db().ExecuteSql(QStringLiteral("insert into 员工类别 (员工类别, 销售) values ('收银', -1)"));
        const int supplier = payfix::AddSupplier(db(), QStringLiteral("甲"));
        const QString receipt = payfix::Receipt(s(), supplier, 300);
        s().CurrentOperator = role;
        QString shown;
        // Receipts open through this lambda, which only records the number, so the test can see
        // whether opening was allowed.
        documents::RegisterStoredOpener(data::Prefix::Receipt, [&](shell::Session&, QWidget*, const QString& number) {
            shown = number;
            return true;
        });
        PurchasePaymentWindow w(s(), nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        choose(child<QComboBox>(&w, "组合框_供应商"), supplier);
        // Selecting row 0 makes its receipt the document to open.
        child<QTableWidget>(&w, "高级表格1")->setCurrentCell(0, 1);
        QTest::mouseClick(child<QPushButton>(&w, "按钮_查看单据"), Qt::LeftButton);
        // A refused role leaves the captured number empty and gets the permission message instead.
        QCOMPARE(shown, opened ? receipt : QString());
        if (!opened)
            QCOMPARE(books->messages.Last(), shell::kNoPermission);
        // Puts the trade openers back so later slots do not open receipts through the lambda.
        trade::RegisterTradeOpeners();
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PaymentWindowTest)
#include "tst_payments_window.moc"
