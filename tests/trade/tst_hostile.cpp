// Hostile texts in the amount boxes, the line grid and the text boxes of
// receipts, deliveries and payments: each is stored as typed or refused with
// a message; the books keep every table and only finite numbers.

#include "data/Money.h"
#include "WidgetDriver.h"
#include "trade/GoodsLookup.h"
#include "../masterdata/HostileInput.h"
#include "TradeFixture.h"
#include "trade/PurchaseReceipt.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/SalesDelivery.h"
#include "trade/SalesDeliveryWindow.h"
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

class HostileTradeTest : public QObject {
    Q_OBJECT

    template <class T>
    static T* control(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromUtf8(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }
    static void click(QWidget* w, const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }
    // A cell edit as the user's editor commits it.
    static void type(ui::LineGrid* grid, int row, int column, const QString& text)
    {
        grid->EnterCell(row, column);
        grid->model()->setData(grid->model()->index(row - 1, column), text);
    }
    static void booksIntact(TestBooks& b, const QStringList& tables)
    {
        QCOMPARE(hostile::Tables(b.db), tables);
        const QStringList bad = hostile::NonFiniteCells(b.db);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));
    }
    static QString lineRemark(TestBooks& b, const QString& number)
    {
        return b.db.ScalarText(QStringLiteral("select 摘要 from 业务单货品表 where 单号=?"), {number});
    }

private slots:
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    // The one parser of typed amounts gives a finite number or nothing.
    void amountParser_data() { hostile::AddRows(); }
    void amountParser()
    {
        QFETCH(QString, text);
        if (const auto amount = money::ParseAmount(text)) {
            QVERIFY(std::isfinite(*amount));
            bool plain = false;
            const double v = text.trimmed().toDouble(&plain);
            if (plain)
                QCOMPARE(*amount, v);
        }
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
        type(&grid, 1, grid.RemarkColumn(), text);
        grid.SetCellText(2, ui::LineGrid::CodeColumn, QStringLiteral("A01"));
        grid.SetCellText(2, ui::LineGrid::QuantityColumn, text);
        grid.SetCellText(2, ui::LineGrid::PriceColumn, QStringLiteral("1e300"));
        const std::optional<double> parsed = money::ParseAmount(text);
        const bool number = parsed.has_value();
        const double typed = parsed.value_or(0);
        for (int row : {1, 2}) {
            QVERIFY(std::isfinite(grid.Quantity(row)));
            QVERIFY(std::isfinite(grid.Price(row)));
            QVERIFY(std::isfinite(grid.Amount(row)));
            QCOMPARE(grid.Quantity(row), number ? typed : 0.0);
            if (!number)
                QVERIFY(grid.CellText(row, ui::LineGrid::QuantityColumn).isEmpty());
        }
        QVERIFY(std::isfinite(grid.Total()));
        QCOMPARE(grid.CellText(1, grid.RemarkColumn()), text);
        const trade::GoodsLines lines = grid.Lines();
        QVERIFY(!lines.empty());
        QCOMPARE(lines[0].remark, text);
        for (const trade::GoodsLine& l : lines)
            QVERIFY(std::isfinite(l.quantity) && std::isfinite(l.price) && std::isfinite(l.amount));
    }

    // Receipts and deliveries through the rules: number, remark and line
    // remark hostile, the quantity as far as it parses.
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
            const double quantity = money::ParseAmount(text).value_or(2);
            trade::GoodsLine line = Line(1, "A01", "个", quantity, 5, money::RoundCents(quantity * 5));
            line.goodsId = g;
            line.remark = text;
            trade::DocumentHeader h;
            h.number = text;
            h.date = b.session->WorkDate;
            h.partnerId = receipt ? supplier : customer;
            h.warehouseId = 1;
            h.salespersonId = 1;
            h.remark = text;
            const bool saved = receipt ? trade::SavePurchaseReceipt(*b.session, h, {line})
                                       : trade::SaveSalesDelivery(*b.session, h, {line});
            const QString table = receipt ? QStringLiteral("采购单") : QStringLiteral("销售单");
            if (saved) {
                QVERIFY(!h.number.isEmpty());
                if (!text.isEmpty())
                    QCOMPARE(h.number, text); // a free number is kept as typed
                const auto stored = receipt ? trade::LoadPurchaseReceipt(b.db, h.number)
                                            : trade::LoadSalesDelivery(b.db, h.number);
                QVERIFY(stored);
                QCOMPARE(stored->remark, text);
                QCOMPARE(lineRemark(b, h.number), text);
                QCOMPARE(Rows(b.db, table), qint64(1));
            } else {
                QVERIFY(!b.messages.shown.empty());
                QCOMPARE(hostile::RowCounts(b.db), before);
            }
            booksIntact(b, tables);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // An advance payment through the rules: the amount as it parses, remark hostile.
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
        h.amount = money::ParseAmount(text).value_or(50);
        if (trade::payments::SavePayment(*b.session, trade::payments::PurchasePaymentKind(), h, {})) {
            const auto stored = trade::payments::LoadPayment(b.db, trade::payments::PurchasePaymentKind(), h.number);
            QVERIFY(stored);
            QCOMPARE(stored->remark, text);
            QCOMPARE(stored->amount, h.amount);
        } else {
            QVERIFY(!b.messages.shown.empty());
            QCOMPARE(hostile::RowCounts(b.db), before);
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
            const QStringList tables = hostile::Tables(b.db);
            QPointer<QWidget> w = receipt ? static_cast<QWidget*>(new trade::PurchaseReceiptWindow(*b.session, nullptr))
                                          : static_cast<QWidget*>(new trade::SalesDeliveryWindow(*b.session, nullptr));
            w->show();
            auto* partner = control<QComboBox>(w, receipt ? "组合框_供应商" : "组合框_客户");
            partner->setCurrentIndex(0);
            emit partner->activated(0);
            auto* grid = control<ui::LineGrid>(w, "业务表格");
            type(grid, 1, 0, QStringLiteral("A01"));
            grid->ApplyUnit(1, QStringLiteral("个"));
            type(grid, 1, ui::LineGrid::QuantityColumn, text);
            type(grid, 1, ui::LineGrid::PriceColumn, text);
            type(grid, 1, grid->RemarkColumn(), text);
            control<QLineEdit>(w, "编辑框_备注")->setText(text);
            b.messages.answers = {false, false, false};
            click(w, "按钮_保存并新增");
            const QString table = receipt ? QStringLiteral("采购单") : QStringLiteral("销售单");
            if (Rows(b.db, table) == 0) {
                QVERIFY(!b.messages.shown.empty());
                QCOMPARE(Rows(b.db, QStringLiteral("业务单货品表")), qint64(0));
                // Once the numbers are plain the same texts are stored.
                type(grid, 1, ui::LineGrid::QuantityColumn, QStringLiteral("2"));
                type(grid, 1, ui::LineGrid::PriceColumn, QStringLiteral("5"));
                click(w, "按钮_保存并新增");
            }
            QCOMPARE(Rows(b.db, table), qint64(1));
            QCOMPARE(b.db.ScalarText(QStringLiteral("select 备注 from %1").arg(table)), text);
            QCOMPARE(b.db.ScalarText(QStringLiteral("select 摘要 from 业务单货品表")), text);
            booksIntact(b, tables);
            delete w;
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
            emit box->textEdited(text);
        }
        b.messages.answers = {false, false, false};
        click(&w, "按钮_确定");
        double expected = 0;
        if (Rows(b.db, QStringLiteral("付款单")) == 1) {
            const auto amount = money::ParseAmount(text);
            QVERIFY(amount);
            expected = *amount;
        } else {
            QCOMPARE(Rows(b.db, QStringLiteral("付款单")), qint64(0));
            QVERIFY(!b.messages.shown.empty());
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
        QVERIFY(grid->item(0, 3));
        grid->item(0, 3)->setText(text);
        b.messages.answers = {false, false, false};
        click(&w, "按钮_确定");
        if (Rows(b.db, QStringLiteral("付款单")) == 1) {
            const double paid = b.db.ScalarDouble(QStringLiteral("select 金额 from 付款单"));
            QVERIFY(std::isfinite(paid));
            if (!money::ParseAmount(text))
                QCOMPARE(paid, 0.0);
        } else {
            QCOMPARE(Rows(b.db, QStringLiteral("付款单")), qint64(0));
            QVERIFY(!b.messages.shown.empty());
        }
        booksIntact(b, tables);
    }
};

QTEST_MAIN(HostileTradeTest)
#include "tst_hostile.moc"
