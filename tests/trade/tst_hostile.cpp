// Hostile texts in the amount boxes, the line grid and the text boxes of
// receipts, deliveries and payments, and hostile figures in the lines: each
// has its one outcome, stored as stated or refused with its message; the
// books keep every table and only finite numbers. A number box reads the
// full-width digits "１２３" as 123 and "-0" as 0; every other hostile text
// is no number (hostile::Number).

#include "data/Money.h"
#include "data/Numbering.h"
#include "WidgetDriver.h"
#include "trade/GoodsLookup.h"
#include "../masterdata/HostileInput.h"
#include "TradeFixture.h"
#include "trade/PurchaseReceipt.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/SalesDelivery.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/TradeTexts.h"
#include "trade/payments/PaymentTexts.h"
#include "trade/payments/PaymentWindows.h"
#include "trade/payments/Payments.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/ComboFill.h"
#include "ui/grid/LineGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using namespace fixture;

// Runs each hostile text from hostile::AddRows through the paths that take typed input: the amount
// parser, a bare LineGrid, the receipt, delivery and payment rules, their windows and the payment
// grid. It also runs a table of extreme line figures and a day that already holds 999 receipts.
// Expected outcomes come from hostile::Number, which gives the number a text stands for or
// nothing. Tests that save take the table list, and often the row counts, before acting.
// booksIntact then checks that the tables are unchanged and no cell holds a non-finite number, and
// a refused save must leave the row counts as they were.
class HostileTradeTest : public QObject {
    Q_OBJECT

    template <class T>
    static T* control(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromUtf8(name));
        // qFatal ends the whole run, so a missing control cannot let a test pass.
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    // Buttons are pressed with a real mouse click, so the window's own click handling runs.
    static void click(QWidget* w, const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }
    // A cell edit as the user's editor commits it.
    static void type(ui::LineGrid* grid, int row, int column, const QString& text)
    {
        grid->EnterCell(row, column);
        // EnterCell counts rows from 1, while the model counts from 0, hence row - 1.
        grid->model()->setData(grid->model()->index(row - 1, column), text);
    }
    static void booksIntact(TestBooks& b, const QStringList& tables)
    {
        QCOMPARE(hostile::Tables(b.db), tables);
        // NonFiniteCells names every offending cell, and the names become the failure message.
        const QStringList bad = hostile::NonFiniteCells(b.db);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));
    }
    static QString lineRemark(TestBooks& b, const QString& number)
    {
        // Reads 摘要 of the line stored under the document number, to check the line remark as
        // saved.
        return b.db.ScalarText(QStringLiteral("select 摘要 from 业务单货品表 where 单号=?"), {number});
    }

private slots:
    // Existing() would hand a picker left open by one test to the next, so it is deleted after
    // each.
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    // The one parser of typed amounts: the number each text stands for, or nothing.
    void amountParser_data() { hostile::AddRows(); }
    void amountParser()
    {
        QFETCH(QString, text);
        const std::optional<double> amount = money::ParseAmount(text);
        const std::optional<double> expected = hostile::Number(text);
        // Parser and reference must agree on whether the text is a number at all, and then on its
        // value.
        QCOMPARE(amount.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(*amount, *expected);
    }

    // Quantity and price cells hold a finite number or nothing; text cells
    // hold the text as typed.
    void gridCells_data() { hostile::AddRows(); }
    void gridCells()
    {
        QFETCH(QString, text);
        TestBooks b;
        AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        trade::GoodsLineCatalogue catalogue(b.db);
        ui::LineGrid grid(ui::LineGrid::Purchase, catalogue);
        type(&grid, 1, ui::LineGrid::CodeColumn, QStringLiteral("A01"));
        type(&grid, 1, ui::LineGrid::QuantityColumn, text);
        type(&grid, 1, ui::LineGrid::PriceColumn, text);
        // Row 1 gets the same text in its quantity, price and remark cells, committed through the
        // model as the editor does.
        type(&grid, 1, grid.RemarkColumn(), text);
        // Row 2 is filled with SetCellText instead. Its price 1e300 must be refused, leaving no
        // price and no amount.
        grid.SetCellText(2, ui::LineGrid::CodeColumn, QStringLiteral("A01"));
        grid.SetCellText(2, ui::LineGrid::QuantityColumn, text);
        grid.SetCellText(2, ui::LineGrid::PriceColumn, QStringLiteral("1e300"));
        // Row 1: 123 × 123 for the full-width digits; row 2 keeps no price
        // (1e300 is no amount as typed).
        const std::optional<double> number = hostile::Number(text);
        // Only the full-width digits give a non-zero product: 123 × 123 = 15129. "-0" gives 0 × 0,
        // and any other text gives no numbers.
        const double amount = text == QStringLiteral("１２３") ? 15129.0 : 0.0;
        for (int row : {1, 2}) {
            QCOMPARE(grid.Quantity(row), number.value_or(0));
            // A numeric quantity cell shows one decimal, "0.0" or "123.0"; a refused text leaves
            // it empty.
            QCOMPARE(grid.CellText(row, ui::LineGrid::QuantityColumn),
                     !number ? QString() : *number == 0 ? QStringLiteral("0.0") : QStringLiteral("123.0"));
        }
        QCOMPARE(grid.Price(1), number.value_or(0));
        QCOMPARE(grid.Amount(1), amount);
        QCOMPARE(grid.Price(2), 0.0);
        QVERIFY(grid.CellText(2, ui::LineGrid::PriceColumn).isEmpty());
        QCOMPARE(grid.Amount(2), 0.0);
        QCOMPARE(grid.Total(), amount);
        // The remark cell keeps the hostile text as typed and carries it into the line's remark.
        QCOMPARE(grid.CellText(1, grid.RemarkColumn()), text);
        const trade::GoodsLines lines = grid.Lines();
        QVERIFY(!lines.empty());
        QCOMPARE(lines[0].remark, text);
        // Each line the grid hands out must have finite quantity, price and amount whatever was
        // typed.
        for (const trade::GoodsLine& l : lines)
            QVERIFY(std::isfinite(l.quantity) && std::isfinite(l.price) && std::isfinite(l.amount));
    }

    // Receipts and deliveries through the rules: number, remark and line
    // remark hostile, the quantity as far as it is a number (else 2). The
    // number is never taken as typed: the document gets the day's first.
    // Stored, but for "-0": a quantity of 0 is refused.
    void documentRules_data() { hostile::AddRows(); }
    void documentRules()
    {
        QFETCH(QString, text);
        for (const bool receipt : {true, false}) {
            TestBooks b;
            const qint64 g = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
            const int supplier = AddSupplier(b.db, "甲");
            const int customer = AddCustomer(b.db, "乙");
            const QStringList tables = hostile::Tables(b.db);
            const auto before = hostile::RowCounts(b.db);
            // A text that is no number leaves the quantity at 2. The line amount is quantity × 5,
            // so 10 or 615.
            const double quantity = hostile::Number(text).value_or(2);
            trade::GoodsLine line = Line(1, "A01", "个", quantity, 5, quantity * 5);
            line.goodsId = g;
            line.remark = text;
            trade::DocumentHeader h;
            // The hostile text is offered as the document number. A successful save must replace
            // it with prefix, work date and 001.
            h.number = text;
            h.date = b.session->WorkDate;
            h.partnerId = receipt ? supplier : customer;
            h.warehouseId = 1;
            h.salespersonId = 1;
            h.remark = text;
            const bool saved = receipt ? trade::SavePurchaseReceipt(*b.session, h, {line})
                                       : trade::SaveSalesDelivery(*b.session, h, {line});
            const QString table = receipt ? QStringLiteral("采购单") : QStringLiteral("销售单");
            // "-0" parses to 0, so the save must stop at QuantityZero with that one message and no
            // new rows.
            if (text == QStringLiteral("-0")) {
                QVERIFY(!saved);
                QCOMPARE(b.messages.Texts(), QStringList{trade::Texts::QuantityZero});
                QCOMPARE(hostile::RowCounts(b.db), before);
            } else {
                QVERIFY2(saved, qPrintable(b.messages.Texts().join('|')));
                // Receipts take JH and deliveries XS, then the work date as yyyyMMdd and the first
                // serial.
                QCOMPARE(h.number, (receipt ? QStringLiteral("JH") : QStringLiteral("XS")) +
                                       b.session->WorkDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001"));
                const auto stored = receipt ? trade::LoadPurchaseReceipt(b.db, h.number)
                                            : trade::LoadSalesDelivery(b.db, h.number);
                QVERIFY(stored);
                QCOMPARE(stored->remark, text);
                QCOMPARE(stored->amount, quantity * 5);
                QCOMPARE(lineRemark(b, h.number), text);
                QCOMPARE(Rows(b.db, table), qint64(1));
            }
            booksIntact(b, tables);
            // QCOMPARE and QVERIFY only return from this helper loop, so a failed receipt pass
            // must end the test here before the delivery pass runs.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // An advance payment through the rules: the amount as far as it is a
    // number (else 50), remark hostile. Stored, but for "-0": a payment of
    // nothing is refused.
    void paymentRules_data() { hostile::AddRows(); }
    void paymentRules()
    {
        QFETCH(QString, text);
        TestBooks b;
        const int supplier = AddSupplier(b.db, "甲");
        const QStringList tables = hostile::Tables(b.db);
        const auto before = hostile::RowCounts(b.db);
        trade::payments::PaymentHeader h;
        h.date = b.session->WorkDate;
        h.partnerId = supplier;
        h.type = trade::payments::PayInAdvance;
        h.accountId = 1;
        h.salespersonId = 1;
        h.remark = text;
        // A text that is no number leaves the amount at 50; "-0" gives 0, which must be refused as
        // AmountZero.
        h.amount = hostile::Number(text).value_or(50);
        const bool saved = trade::payments::SavePayment(*b.session, trade::payments::PurchasePaymentKind(), h, {});
        if (text == QStringLiteral("-0")) {
            QVERIFY(!saved);
            QCOMPARE(b.messages.Texts(), QStringList{trade::payments::Texts::AmountZero});
            QCOMPARE(hostile::RowCounts(b.db), before);
        } else {
            QVERIFY2(saved, qPrintable(b.messages.Texts().join('|')));
            const auto stored = trade::payments::LoadPayment(b.db, trade::payments::PurchasePaymentKind(), h.number);
            QVERIFY(stored);
            QCOMPARE(stored->remark, text);
            // Only the full-width digits change the amount, to 123; "-0" never reaches this
            // branch.
            QCOMPARE(stored->amount, text == QStringLiteral("１２３") ? 123.0 : 50.0);
        }
        booksIntact(b, tables);
    }

    // The receipt and delivery windows: quantity, price and remark typed.
    void documentWindows_data() { hostile::AddRows(); }
    void documentWindows()
    {
        QFETCH(QString, text);
        for (const bool receipt : {true, false}) {
            TestBooks b;
            AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
            AddSupplier(b.db, "甲");
            AddCustomer(b.db, "乙");
            b.session->Goods.allowNegativeStock = true; // sells goods never bought, without the stock question
            const QStringList tables = hostile::Tables(b.db);
            QPointer<QWidget> w = receipt ? static_cast<QWidget*>(new trade::PurchaseReceiptWindow(*b.session, nullptr))
                                          : static_cast<QWidget*>(new trade::SalesDeliveryWindow(*b.session, nullptr));
            w->show();
            auto* partner = control<QComboBox>(w, receipt ? "组合框_供应商" : "组合框_客户");
            partner->setCurrentIndex(0);
            // setCurrentIndex does not emit activated, so it is emitted by hand to run the
            // window's handling of a chosen partner.
            emit partner->activated(0);
            auto* grid = control<ui::LineGrid>(w, "业务表格");
            type(grid, 1, 0, QStringLiteral("A01"));
            // The unit is applied directly, so no unit list editor is involved.
            grid->ApplyUnit(1, QStringLiteral("个"));
            type(grid, 1, ui::LineGrid::QuantityColumn, text);
            type(grid, 1, ui::LineGrid::PriceColumn, text);
            type(grid, 1, grid->RemarkColumn(), text);
            control<QLineEdit>(w, "编辑框_备注")->setText(text);
            // Three false answers are queued for whatever questions the save may ask.
            b.messages.answers = {false, false, false};
            click(w, "按钮_保存并新增");
            const QString table = receipt ? QStringLiteral("采购单") : QStringLiteral("销售单");
            // 123 × 123 when the full-width digits fill both quantity and price.
            double amount = 15129; // 123 × 123
            if (text != QStringLiteral("１２３")) {
                // No quantity (or 0): refused, nothing stored.
                QCOMPARE(b.messages.Texts(), QStringList{trade::Texts::QuantityZero});
                QCOMPARE(Rows(b.db, table), qint64(0));
                QCOMPARE(Rows(b.db, QStringLiteral("业务单货品表")), qint64(0));
                // Once the numbers are plain the same texts are stored.
                type(grid, 1, ui::LineGrid::QuantityColumn, QStringLiteral("2"));
                type(grid, 1, ui::LineGrid::PriceColumn, QStringLiteral("5"));
                click(w, "按钮_保存并新增");
                amount = 10;
            }
            QCOMPARE(Rows(b.db, table), qint64(1));
            QCOMPARE(b.db.ScalarDouble(QStringLiteral("select 金额 from %1").arg(table)), amount);
            QCOMPARE(b.db.ScalarText(QStringLiteral("select 备注 from %1").arg(table)), text);
            QCOMPARE(b.db.ScalarText(QStringLiteral("select 摘要 from 业务单货品表")), text);
            booksIntact(b, tables);
            delete w;
            // cleanup runs once per data row, not per loop pass, so the picker is deleted here
            // before the delivery pass.
            delete trade::GoodsPickerWindow::Existing();
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The payment window's amount box and remark.
    void paymentWindow_data() { hostile::AddRows(); }
    void paymentWindow()
    {
        QFETCH(QString, text);
        TestBooks b;
        const int supplier = AddSupplier(b.db, "甲");
        const QStringList tables = hostile::Tables(b.db);
        trade::payments::PurchasePaymentWindow w(*b.session, nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        drive::ChooseKey(control<QComboBox>(&w, "组合框_供应商"), supplier);
        drive::Choose(control<QComboBox>(&w, "组合框_付款类型"), trade::payments::PayInAdvance);
        for (const char* name : {"编辑框_实付金额", "编辑框_备注"}) {
            auto* box = control<QLineEdit>(&w, name);
            box->setText(text);
            // setText does not emit textEdited, so it is emitted by hand for the window's reaction
            // to a typed edit.
            emit box->textEdited(text);
        }
        b.messages.answers = {false, false, false};
        click(&w, "按钮_确定");
        double expected = 123;
        if (text != QStringLiteral("１２３")) {
            // No amount: refused as invalid (as empty when empty); "-0" as nothing paid.
            const QString why = text == QStringLiteral("-0") ? trade::payments::Texts::AmountZero
                                : text.isEmpty()             ? QStringLiteral("实付金额不能为空！")
                                                             : trade::payments::Texts::AmountInvalid;
            // The second branch is the window's own empty-amount message. Whichever reason applies
            // must be the only message, and no 付款单 row may be stored.
            QCOMPARE(b.messages.Texts(), QStringList{why});
            QCOMPARE(Rows(b.db, QStringLiteral("付款单")), qint64(0));
            // A plain amount then stores the same remark.
            control<QLineEdit>(&w, "编辑框_实付金额")->setText(QStringLiteral("50"));
            click(&w, "按钮_确定");
            expected = 50;
        }
        QCOMPARE(Rows(b.db, QStringLiteral("付款单")), qint64(1));
        QCOMPARE(b.db.ScalarText(QStringLiteral("select 备注 from 付款单")), text);
        QCOMPARE(b.db.ScalarDouble(QStringLiteral("select 金额 from 付款单")), expected);
        booksIntact(b, tables);
    }

    // A settled amount typed into the payment grid over an open receipt: a
    // text that is no number settles nothing.
    void paymentGridCell_data() { hostile::AddRows(); }
    void paymentGridCell()
    {
        QFETCH(QString, text);
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        const int supplier = AddSupplier(b.db, "甲");
        // 60 × 5 leaves 300.00 open on the receipt for the payment grid to settle.
        trade::GoodsLine line = Line(1, "A01", "个", 60, 5);
        line.goodsId = g;
        trade::DocumentHeader h;
        h.date = b.session->WorkDate;
        h.partnerId = supplier;
        h.warehouseId = 1;
        h.salespersonId = 1;
        QVERIFY(trade::SavePurchaseReceipt(*b.session, h, {line}));
        const QStringList tables = hostile::Tables(b.db);
        trade::payments::PurchasePaymentWindow w(*b.session, nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        drive::ChooseKey(control<QComboBox>(&w, "组合框_供应商"), supplier);
        auto* grid = control<QTableWidget>(&w, "高级表格1");
        // Row 0 is the open receipt, and its column 3 takes the settled amount.
        QVERIFY(grid->item(0, 3));
        grid->item(0, 3)->setText(text);
        b.messages.answers = {false, false, false};
        click(&w, "按钮_确定");
        if (text == QStringLiteral("１２３")) {
            // 123 of the receipt's 300.00 paid, and 177.00 left open.
            QCOMPARE(Rows(b.db, QStringLiteral("付款单")), qint64(1));
            QCOMPARE(b.db.ScalarDouble(QStringLiteral("select 金额 from 付款单")), 123.0);
            // 300 − 123 = 177 still unpaid on the receipt.
            QCOMPARE(b.db.ScalarDouble(QStringLiteral("select 未付款 from 采购单")), 177.0);
        } else {
            // A cell that settles nothing pays nothing: refused.
            QCOMPARE(Rows(b.db, QStringLiteral("付款单")), qint64(0));
            QCOMPARE(b.db.ScalarDouble(QStringLiteral("select 未付款 from 采购单")), 300.0);
            // Some message must be shown, and the receipt's 300 stays unpaid.
            QVERIFY(!b.messages.shown.empty());
        }
        booksIntact(b, tables);
    }

    // Hostile figures in a receipt's lines: an amount or a total a double
    // cannot hold to the cent, a quantity below the smallest one. Each is
    // refused naming its row (or the total), and nothing moves; at the
    // bounds it is stored.
    void hostileFigures_data()
    {
        using Lines = QList<QPair<double, double>>;
        QTest::addColumn<Lines>("lines"); // quantity, price
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("total");
        // The money text of MaxAmount is the limit every too-large refusal names.
        const QString largest = money::MoneyText(money::MaxAmount);
        // The first line alone is 999,999,999 × 999,999.99, beyond MaxAmount, so the refusal names
        // row 1 and the check stops there.
        QTest::newRow("40 lines of 999,999,999 x 999,999.99")
            << Lines(40, {999999999.0, 999999.99}) << trade::Texts::RowAmountTooLarge(1, largest) << 0.0;
        // Each line is 40,000,000 × 1,000,000 = 4e13, and the three together make 1.2e14. The
        // refusal names that total.
        QTest::newRow("lines within, total beyond") << Lines(3, {40000000.0, 1000000.0})
                                                    << trade::Texts::TotalTooLarge(QStringLiteral("120000000000000.00"), largest)
                                                    << 0.0;
        // 90,000,000 × 1,000,000 = 9e13 is expected to be stored as the amount and the supplier's
        // payable.
        QTest::newRow("the largest amount") << Lines{{90000000.0, 1000000.0}} << QString() << 90000000000000.0;
        // 1.5e-7 is below the smallest quantity, 0.000001, named in the message.
        QTest::newRow("quantity 1.5e-7") << Lines{{1.5e-7, 2.07}} << trade::Texts::RowQuantityTooSmall(1, QStringLiteral("0.000001"))
                                         << 0.0;
        // The first row is valid, so the refusal must name row 2.
        QTest::newRow("second row 5e-7") << Lines{{1, 2.07}, {5e-7, 2.07}}
                                         << trade::Texts::RowQuantityTooSmall(2, QStringLiteral("0.000001")) << 0.0;
        // 0.000001 × 100000 = 0.10 is expected to be stored.
        QTest::newRow("the smallest quantity") << Lines{{0.000001, 100000}} << QString() << 0.10;
    }
    void hostileFigures()
    {
        using Lines = QList<QPair<double, double>>;
        QFETCH(Lines, lines);
        QFETCH(QString, refusal);
        QFETCH(double, total);
        TestBooks b;
        const qint64 g = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        const int supplier = AddSupplier(b.db, "甲");
        // 加权价 2.07 from three earlier purchases.
        QVERIFY(b.db.ExecuteChanging(QStringLiteral("update 货品资料 set 加权价=2.07, 权数=3 where 货品ID=?"), {g}));
        const QStringList tables = hostile::Tables(b.db);
        const auto before = hostile::RowCounts(b.db);
        trade::GoodsLines goodsLines;
        for (int i = 0; i < lines.size(); ++i) {
            trade::GoodsLine l = Line(i + 1, "A01", "个", lines[i].first, lines[i].second);
            l.goodsId = g;
            goodsLines.push_back(l);
        }
        trade::DocumentHeader h;
        h.date = b.session->WorkDate;
        h.partnerId = supplier;
        h.warehouseId = 1;
        h.salespersonId = 1;
        const bool saved = trade::SavePurchaseReceipt(*b.session, h, goodsLines);
        if (refusal.isEmpty()) {
            QVERIFY2(saved, qPrintable(b.messages.Texts().join('|')));
            QCOMPARE(b.db.ScalarDouble(QStringLiteral("select 金额 from 采购单")), total);
            QCOMPARE(Payable(b.db, supplier), total);
        } else {
            QVERIFY(!saved);
            QCOMPARE(b.messages.Texts(), QStringList{refusal});
            QCOMPARE(hostile::RowCounts(b.db), before);
            // A refused receipt must leave the weighted price and the stock untouched.
            QCOMPARE(Weighted(b.db, g), 2.07);
            QCOMPARE(Stock(b.db, g), 0.0);
        }
        booksIntact(b, tables);
    }

    // A day that holds 999 receipts takes no 1000th: the window refuses it
    // with the full-day message and never stores the bare prefix.
    void thousandthDocumentOfADay()
    {
        TestBooks b;
        AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}});
        AddSupplier(b.db, "甲");
        // A recursive CTE inserts 999 receipts of the work date. substr(1000+x, 2) turns 1 to 999
        // into 001 to 999 after the JH and date prefix.
        QVERIFY(b.db.ExecuteSql(
            QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<999) "
                           "insert into 采购单 (单号, 日期) select ?||substr(1000+x, 2), ? from c"),
            {QStringLiteral("JH") + b.session->WorkDate.toString(QStringLiteral("yyyyMMdd")), b.session->WorkDate}));
        trade::PurchaseReceiptWindow w(*b.session, nullptr);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.show();
        auto* partner = control<QComboBox>(&w, "组合框_供应商");
        partner->setCurrentIndex(0);
        emit partner->activated(0);
        auto* grid = control<ui::LineGrid>(&w, "业务表格");
        type(grid, 1, 0, QStringLiteral("A01"));
        grid->ApplyUnit(1, QStringLiteral("个"));
        type(grid, 1, ui::LineGrid::QuantityColumn, QStringLiteral("2"));
        type(grid, 1, ui::LineGrid::PriceColumn, QStringLiteral("5"));
        b.messages.answers = {false, false, false};
        click(&w, "按钮_保存并新增");
        // The window must refuse the next receipt with kNumbersExhausted, storing neither a
        // receipt nor any of its lines.
        QCOMPARE(b.messages.Texts(), QStringList{data::kNumbersExhausted});
        QCOMPARE(Rows(b.db, QStringLiteral("采购单")), qint64(999));
        QCOMPARE(Rows(b.db, QStringLiteral("业务单货品表")), qint64(0));
        // Each number is 13 long (JH, 8 date digits, 3 serial), so none was stored with the bare
        // prefix.
        QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 采购单 where length(单号) <> 13")), qint64(0));
    }
};

QTEST_MAIN(HostileTradeTest)
#include "tst_hostile.moc"
