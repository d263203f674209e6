// A sale, requisition or transfer that takes a warehouse below zero asks
// before it is saved, unless 允许负库存 is on.

#include "TradeFixture.h"
#include "data/Numbering.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/options/WorkOptions.h"
#include "trade/GoodsDocument.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/StockWarning.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/movements/MovementWindow.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>

using namespace fixture;

class StockWarningTest : public QObject {
    Q_OBJECT

    struct Shop {
        TestBooks b;
        qint64 a = 0;
        qint64 service = 0;
        int customer = 0;
        Shop()
        {
            // A01 has 个 and 箱 of 12; 20 个 are put in warehouse 1, and the goods total is set to
            // match.
            a = AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}, {"箱", 12, 55, 90}});
            // S01 is the service, which the shortfall check passes over.
            service = AddGoods(b.db, "S01", "次", {{"次", 1, 0, 20}}, 1);
            customer = AddCustomer(b.db, "乙");
            b.db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, 1, 20)"), {a});
            b.db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=20 where 货品ID=?"), {a});
        }
    };

    // Row 1 gets A01 in the given unit and quantity, row 2 the service, and the first customer is
    // chosen, so A01 is the only line that can fall short.
    static void fillSale(trade::SalesDeliveryWindow* w, const QString& unit, const QString& quantity)
    {
        auto* grid = w->findChild<ui::LineGrid*>(QStringLiteral("业务表格"));
        grid->EnterCode(1, QStringLiteral("A01"));
        grid->ApplyUnit(1, unit);
        grid->SetCellText(1, ui::LineGrid::QuantityColumn, quantity);
        grid->EnterCode(2, QStringLiteral("S01"));
        w->findChild<QComboBox*>(QStringLiteral("组合框_客户"))->setCurrentIndex(0);
    }

private slots:
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    // Two boxes (24) out of 20: asked, naming the goods and what is left;
    // 否 (the default) saves nothing, 是 saves. Within the stock: no question.
    void saleBelowZeroAsks_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("answer");
        // Two boxes are 24 个, 4 more than the 20 in stock; twenty 个 leaves exactly zero and is not
        // asked about.
        QTest::newRow("below zero, 否") << "箱" << "2" << true << false;
        QTest::newRow("below zero, 是") << "箱" << "2" << true << true;
        QTest::newRow("exactly all") << "个" << "20" << false << false;
    }
    void saleBelowZeroAsks()
    {
        QFETCH(QString, unit);
        QFETCH(QString, quantity);
        QFETCH(bool, asks);
        QFETCH(bool, answer);
        Shop shop;
        QPointer<trade::SalesDeliveryWindow> w = new trade::SalesDeliveryWindow(*shop.b.session, nullptr);
        fillSale(w, unit, quantity);
        // The answer is queued before Save so that the question, if asked, takes it.
        shop.b.messages.answers.push_back(answer);
        const bool saved = w->Save();
        if (asks) {
            QCOMPARE(shop.b.messages.questions.size(), size_t(1));
            const ui::Question& q = shop.b.messages.questions[0];
            QCOMPARE(q.defaultAnswer, ui::Answer::No);
            QCOMPARE(q.buttons, ui::Buttons::YesNo);
            // The text names A01 and what would be left, -4, in the base unit 个.
            QCOMPARE(q.text, trade::Texts::AskNegativeStock(
                                 {trade::Texts::StockLeft("A01", "货品A01", -4, "个")}));
            QCOMPARE(saved, answer);
            // 否 leaves warehouse 1 at 20; 是 saves and leaves 20 - 24 = -4.
            QCOMPARE(WarehouseStock(shop.b.db, shop.a, 1), answer ? -4.0 : 20.0);
        } else {
            QVERIFY(shop.b.messages.questions.empty());
            QVERIFY(saved);
        }
        delete w;
    }

    // 允许负库存 on: no question, saved as before the option existed.
    void optionAllowsSilently()
    {
        Shop shop;
        shell::WorkOptions options;
        options.allowNegativeStock = true;
        // The option is written through SaveWorkOptions and the session flag is then reset to
        // false, so only reloading the stored settings can make it true again.
        QVERIFY(shell::SaveWorkOptions(*shop.b.session, options, [](const QString&) { return QString(); }));
        shop.b.session->Goods.allowNegativeStock = false;
        shell::LoadWorkSettings(*shop.b.session); // as the next start reads it
        QVERIFY(shop.b.session->Goods.allowNegativeStock);
        QPointer<trade::SalesDeliveryWindow> w = new trade::SalesDeliveryWindow(*shop.b.session, nullptr);
        fillSale(w, "箱", "3");
        QVERIFY(w->Save());
        QVERIFY(shop.b.messages.questions.empty());
        // Three boxes, 36 个, taken from 20 leave -16 with no question.
        QCOMPARE(WarehouseStock(shop.b.db, shop.a, 1), -16.0);
        delete w;
    }

    // A stored sale saved again counts its own lines as back in stock; a
    // transfer asks for the warehouse the goods leave.
    void resaveAndTransfer()
    {
        Shop shop;
        trade::DocumentHeader h;
        // A sale of 15 个 stored through SaveGoodsDocument leaves 5 in warehouse 1.
        h.number = data::NewDocumentNumberFor(shop.b.db, "XS", shop.b.session->WorkDate);
        h.date = shop.b.session->WorkDate;
        h.partnerId = shop.customer;
        h.warehouseId = 1;
        QVERIFY(trade::SaveGoodsDocument(*shop.b.session, trade::DeliveryKind(), h, {Line(1, "A01", "个", 15, 8)}, {}));
        // 5 left; the same 15 again (or 20) stays at or above zero.
        const trade::ReplacedLines replaced{QStringLiteral("业务单货品表"), h.number, 1};
        // With the stored sale's own 15 counted back, 20 brings the stock to 0 and passes, while
        // 21 falls to -1 and gives one shortfall.
        QVERIFY(trade::StockShortfalls(shop.b.db, 1, {Line(1, "A01", "个", 20, 8)}, replaced).empty());
        QCOMPARE(trade::StockShortfalls(shop.b.db, 1, {Line(1, "A01", "个", 21, 8)}, replaced).size(), size_t(1));
        // Without replaced lines, 6 taken from the 5 left gives left = -1.
        QCOMPARE(trade::StockShortfalls(shop.b.db, 1, {Line(1, "A01", "个", 6, 8)}).front().left, -1.0);
        // Services have no stock.
        QVERIFY(trade::StockShortfalls(shop.b.db, 1, {Line(1, "S01", "次", 100, 8)}).empty());

        const int second = AddWarehouse(shop.b.db, "二号仓");
        QPointer<warehouse::movements::WarehouseTransferWindow> t =
            new warehouse::movements::WarehouseTransferWindow(*shop.b.session, nullptr);
        // The transfer leaves warehouse 1, the first in the list, and goes into 二号仓.
        t->findChild<QComboBox*>(QStringLiteral("组合框_调出仓库"))->setCurrentIndex(0);
        t->findChild<QComboBox*>(QStringLiteral("组合框_调入仓库"))->setCurrentIndex(1);
        QCOMPARE(t->findChild<QComboBox*>(QStringLiteral("组合框_调入仓库"))->currentData().toInt(), second);
        auto* grid = t->findChild<ui::LineGrid*>(QStringLiteral("业务表格"));
        grid->EnterCode(1, QStringLiteral("A01"));
        grid->SetCellText(1, ui::LineGrid::QuantityColumn, QStringLiteral("6"));
        // 6 taken from the 5 in the warehouse the goods leave falls to -1, so one question is
        // asked and Save returns false.
        QVERIFY(!t->Save());
        QCOMPARE(shop.b.messages.questions.size(), size_t(1));
        QVERIFY(shop.b.messages.questions[0].text.contains(QStringLiteral("-1")));
        delete t;
    }
};

QTEST_MAIN(StockWarningTest)
#include "tst_stockwarning.moc"
