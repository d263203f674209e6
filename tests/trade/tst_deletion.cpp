// 删除单据 over the posting families: a document saved and then deleted
// leaves every stock, cost and balance where it was before the save; a
// line deleted from a stored document and the document saved again takes
// back exactly what that line had posted. (A stored assembly keeps its
// lines: it is taken back whole by 删除单据.)

#include "KindsShop.h"
#include "data/DocumentKinds.h"
#include "data/Numbering.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentTexts.h"
#include "finance/RegisterFinance.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/IncomeExpense.h"
#include "finance/money/MoneyDocumentWindow.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/RegisterTrade.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/payments/PaymentTexts.h"
#include "trade/payments/Payments.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/MovementWindow.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/processing/ProcessingRequisitionWindow.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipWindow.h"
#include "warehouse/repairs/RepairShipment.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace kinds;

namespace {

// Every figure a document can move, in one text.
QString Figures(data::Database& db)
{
    // Builds one text from every figure a save can move, so two snapshots taken around a save and
    // a delete compare as equal only if every stock, cost, balance, open amount and table row
    // count matches.
    QStringList out;
    // Runs one query and adds a text line per row: that row's first six cells joined by '|'.
    const auto dump = [&](const QString& sql) {
        db.ForEachRow(sql, {}, [&](const data::StatementRow& r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << r.Text(c);
            out << cells.join(QLatin1Char('|'));
        });
    };
    // Rounding to 6, 4 and 2 places keeps tiny float leftovers of a post-and-take-back cycle from
    // showing as a difference; a stock left at 3.0000000001 prints the same as 3.
    dump(QStringLiteral("select 货品ID, round(总库存量, 6), round(加权价, 4), 权数 from 货品资料 order by 货品ID"));
    // Rows at zero are left out, so a warehouse row that a save created and a delete brought back
    // to 0 matches the snapshot taken before it existed.
    dump(QStringLiteral("select 货品ID, 仓库ID, round(库存量, 6) from 分仓库存 where 库存量 <> 0 order by 货品ID, 仓库ID"));
    // Cash and bank balances, then supplier payables and prepayments, then customer receivables
    // and advances.
    dump(QStringLiteral("select 帐户ID, round(存款余额, 2) from 现金银行 order by 帐户ID"));
    dump(QStringLiteral("select 供应商ID, round(应付款, 2), round(预付款, 2) from 供应商资料 order by 供应商ID"));
    dump(QStringLiteral("select 客户ID, round(应收款, 2), round(预收款, 2) from 客户资料 order by 客户ID"));
    // Open amounts, counters and the 封帐 mark of what stays stored.
    dump(QStringLiteral("select 单号, round(未付款, 2), 封帐 from 采购单 order by 单号"));
    // Open amounts of stored documents, which settling documents reduce and their deletion must
    // restore.
    dump(QStringLiteral("select 单号, round(未收款, 2), 封帐 from 销售单 order by 单号"));
    dump(QStringLiteral("select 单号, round(未付款, 2), 封帐 from 加工组装单 order by 单号"));
    dump(QStringLiteral("select 单号, round(成本, 2), round(领料量, 6), round(未加工量, 6) from 加工领料单 order by 单号"));
    dump(QStringLiteral("select 单号, round(返货数量, 6), round(未修数量, 6), round(未取数量, 6), 封帐 from 返修发货单 "
                        "order by 单号"));
    // Row counts per document, line and detail table, so a header or line left behind by a delete
    // changes the text even when every amount matches.
    for (const QString& t : {QStringLiteral("采购单"), QStringLiteral("销售单"), QStringLiteral("业务单货品表"),
                             QStringLiteral("领料单"), QStringLiteral("退料单"), QStringLiteral("调拨单"),
                             QStringLiteral("出入库明细"), QStringLiteral("收入表"), QStringLiteral("支出表"),
                             QStringLiteral("收支明细表"), QStringLiteral("银行存取款"), QStringLiteral("付款单"),
                             QStringLiteral("收款单"), QStringLiteral("加工付款单"), QStringLiteral("加工领料单"),
                             QStringLiteral("加工组装单"), QStringLiteral("加工料单表"), QStringLiteral("返修发货单"),
                             QStringLiteral("返修回货单"), QStringLiteral("客户取货单")})
        out << t + QString::number(db.ScalarInt(QStringLiteral("select count(*) from %1").arg(t)));
    // One figure per line, so a failed QCOMPARE shows which figure moved.
    return out.join(QLatin1Char('\n'));
}

using Saver = std::function<QString(Shop&, bool)>; // saves lines 1 and 2 (or 1 only); the number

} // namespace

// Registering Saver, Setup and Refusal lets them be QTest data columns and be fetched by QFETCH.
Q_DECLARE_METATYPE(Saver)
Q_DECLARE_METATYPE(Setup)
using Refusal = std::function<std::pair<QString, QString>(Shop&)>;
Q_DECLARE_METATYPE(Refusal)

class DeletionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test row; deleting the picker window that a row left open keeps the next row
    // from inheriting it, and deleting a null pointer does nothing.
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    // One row per posting family: setup stores whatever the document under test needs before the
    // first snapshot, and save stores the document itself and returns its number.
    void families_data()
    {
        namespace pay = trade::payments;
        namespace rep = warehouse::repairs;
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Saver>("save");
        const Setup none(&noSetup);
        // The third argument is 0 in the 挂帐 rows and 1 in the 现金 rows.
        QTest::newRow("采购入库 挂帐") << none << Saver([](Shop& s, bool b) { return saveGoods(s, trade::ReceiptKind(), 0, b); });
        QTest::newRow("采购入库 现金") << none << Saver([](Shop& s, bool b) { return saveGoods(s, trade::ReceiptKind(), 1, b); });
        QTest::newRow("销售出库 挂帐") << none << Saver([](Shop& s, bool b) { return saveGoods(s, trade::DeliveryKind(), 0, b); });
        QTest::newRow("销售出库 现金") << none << Saver([](Shop& s, bool b) { return saveGoods(s, trade::DeliveryKind(), 1, b); });
        QTest::newRow("仓库领料") << none << Saver([](Shop& s, bool b) { return saveMovement(s, warehouse::movements::RequisitionKind(), b); });
        QTest::newRow("仓库退料") << none << Saver([](Shop& s, bool b) { return saveMovement(s, warehouse::movements::ReturnKind(), b); });
        QTest::newRow("仓库调拨") << none << Saver([](Shop& s, bool b) { return saveMovement(s, warehouse::movements::TransferKind(), b); });
        QTest::newRow("其它收入") << none << Saver([](Shop& s, bool b) { return saveMoney(s, finance::IncomeKind(), b); });
        QTest::newRow("其它支出") << none << Saver([](Shop& s, bool b) { return saveMoney(s, finance::ExpenseKind(), b); });
        QTest::newRow("银行存取款") << none << Saver([](Shop& s, bool b) { return saveTransfer(s, b); });
        // Settling documents: what they settle is stored before the figures are taken.
        QTest::newRow("采购付款")
            << Setup([](Shop& s) { s.held = saveGoods(s, trade::ReceiptKind(), 0, true); })
            << Saver([](Shop& s, bool) { return savePayment(s, pay::PurchasePaymentKind(), pay::PayOpenDocuments, 114.95); });
        // An advance payment settles no stored document, so this row needs no setup, and like the
        // other settling savers it ignores the two-lines flag.
        QTest::newRow("采购付款 预付") << none << Saver([](Shop& s, bool) {
            return savePayment(s, pay::PurchasePaymentKind(), pay::PayInAdvance, 300);
        });
        QTest::newRow("销售收款")
            << Setup([](Shop& s) { s.held = saveGoods(s, trade::DeliveryKind(), 0, true); })
            << Saver([](Shop& s, bool) { return savePayment(s, pay::SalesCollectionKind(), pay::PayOpenDocuments, 114.95); });
        QTest::newRow("销售收款 预收") << none << Saver([](Shop& s, bool) {
            return savePayment(s, pay::SalesCollectionKind(), pay::PayInAdvance, 80.5);
        });
        // held is assigned twice, so after setup it holds the assembly's number, not the
        // requisition's.
        QTest::newRow("加工付款")
            << Setup([](Shop& s) {
                   s.held = saveProcessingRequisition(s, true);
                   s.held = saveAssembly(s, false);
               })
            << Saver([](Shop& s, bool) { return savePayment(s, pay::ProcessingPaymentKind(), pay::PayOpenDocuments, 12.5); });
        QTest::newRow("加工领料") << none << Saver([](Shop& s, bool b) { return saveProcessingRequisition(s, b); });
        // The requisition stored in setup is what the assembly draws on; the two rows differ only
        // in the flag passed to saveAssembly.
        QTest::newRow("加工组装 部分") << Setup([](Shop& s) { s.held = saveProcessingRequisition(s, true); })
                                   << Saver([](Shop& s, bool) { return saveAssembly(s, false); });
        QTest::newRow("加工组装 全部") << Setup([](Shop& s) { s.held = saveProcessingRequisition(s, true); })
                                   << Saver([](Shop& s, bool) { return saveAssembly(s, true); });
        QTest::newRow("返修发货") << none << Saver([](Shop& s, bool b) { return saveShipment(s, b); });
        // Returns 1.5 against the shipment stored in setup.
        QTest::newRow("返修回货") << Setup([](Shop& s) { s.held = saveShipment(s, true); })
                              << Saver([](Shop& s, bool) { return saveRepairSettlement(s, rep::ReturnKind(), 1.5); });
        // The return of 3.5 is saved in setup but not kept in held; the pickup of 2 is the
        // document measured.
        QTest::newRow("客户取货")
            << Setup([](Shop& s) {
                   s.held = saveShipment(s, true);
                   saveRepairSettlement(s, rep::ReturnKind(), 3.5);
               })
            << Saver([](Shop& s, bool) { return saveRepairSettlement(s, rep::PickupKind(), 2); });
    }

    // Save, then delete: every figure is back where it was; the log keeps
    // what was deleted; the number is not handed out again that day.
    void saveThenDelete_data() { families_data(); }
    // Snapshot, save, delete with 是 queued, then the same snapshot must come back, with one logged
    // deletion and a fresh number on the next save.
    void saveThenDelete()
    {
        QFETCH(Setup, setup);
        QFETCH(Saver, save);
        Shop shop;
        setup(shop);
        const QString before = Figures(shop.b.db);
        const QString number = save(shop, true);
        QVERIFY2(!number.isEmpty(), qPrintable(shop.b.messages.Last()));
        // Without this check a save that moved nothing would make the final comparison pass
        // trivially.
        QVERIFY(Figures(shop.b.db) != before);

        // Queues 是 for the single confirmation question the delete asks.
        shop.b.messages.answers.push_back(true);
        QVERIFY2(documents::DeleteStoredDocument(shop.s(), number), qPrintable(shop.b.messages.Last()));
        QCOMPARE(Figures(shop.b.db), before);
        QCOMPARE(shop.b.messages.questions.size(), size_t(1));
        // The question defaults to 否, so only an explicit 是 deletes.
        QCOMPARE(shop.b.messages.questions[0].defaultAnswer, ui::Answer::No);
        QVERIFY(shop.b.messages.questions[0].text.contains(number));

        // Exactly one log entry, carrying the kind caption looked up from the number's prefix, the
        // session's work date and operator, and a deletion time.
        const std::vector<documents::DeletedDocument> log = documents::DeletionLog(shop.b.db);
        QCOMPARE(log.size(), size_t(1));
        QCOMPARE(log[0].number, number);
        QCOMPARE(log[0].kind, data::KindOfNumber(number)->caption);
        QCOMPARE(log[0].date, shop.s().WorkDate);
        QCOMPARE(log[0].operatorName, shop.s().CurrentOperator);
        QVERIFY(!log[0].deletedAt.isEmpty());
        // A second save on the same work date must get a different number, so deleted numbers are
        // not handed out again.
        const QString next = save(shop, true);
        QVERIFY(!next.isEmpty());
        QVERIFY(next != number);
    }

    // 否 (the default) deletes nothing.
    void declinedDeletesNothing()
    {
        Shop shop;
        const QString number = saveGoods(shop, trade::DeliveryKind(), 0, true);
        const QString saved = Figures(shop.b.db);
        // No answer is queued here, unlike saveThenDelete, so the question keeps its default.
        QVERIFY(!documents::DeleteStoredDocument(shop.s(), number));
        QCOMPARE(Figures(shop.b.db), saved);
        QCOMPARE(shop.b.messages.questions[0].text,
                 documents::Texts::AskDelete(number, QStringLiteral("乙"), 114.95)); // 2 × 55 + 1.5 × 3.3
    }

    // A collection allocated to a delivery holds it: the delete is refused,
    // naming the collection, and nothing is asked or changed.
    void refusedWhileAllocated()
    {
        Shop shop;
        const QString number = saveGoods(shop, trade::DeliveryKind(), 0, true);
        // Writes only an allocation row tying collection SK20240501001 to the delivery, with no
        // collection header, so the refusal must come from the allocation alone.
        QVERIFY(shop.b.db.ExecuteSql(
            QStringLiteral("insert into 收付款明细表 (单号, 单据单号, 应收付金额, 实收付金额) values ('SK20240501001', ?, 1, 1)"),
            {number}));
        const QString saved = Figures(shop.b.db);
        shop.b.messages.answers.push_back(true);
        QVERIFY(!documents::DeleteStoredDocument(shop.s(), number));
        QCOMPARE(shop.b.messages.Last(), documents::Texts::DeleteHeld(QStringLiteral("销售收款"), QStringLiteral("SK20240501001")));
        // The refusal comes before the confirmation question, so nothing is asked.
        QVERIFY(shop.b.messages.questions.empty());
        QCOMPARE(Figures(shop.b.db), saved);
    }

    // A document another one settles or uses, or one whose take-back the
    // books cannot do exactly, stays: the delete says why and changes nothing.
    void refusedWhileUsed_data()
    {
        namespace pay = trade::payments;
        namespace rep = warehouse::repairs;
        using Refusal = std::function<std::pair<QString, QString>(Shop&)>; // the number to delete; the message
        // Each Refusal builds its own books and returns the number to delete together with the
        // message the refused delete must leave.
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("加工领料 已组装") << Refusal([](Shop& s) {
            // The chained assignment both stores the requisition in held, so the assembly draws on
            // it, and keeps its number for the delete.
            const QString requisition = s.held = saveProcessingRequisition(s, true);
            return std::pair{requisition, documents::Texts::DeleteHeld(QStringLiteral("加工组装"), saveAssembly(s, false))};
        });
        QTest::newRow("加工组装 已付款") << Refusal([](Shop& s) {
            s.held = saveProcessingRequisition(s, true);
            const QString assembly = s.held = saveAssembly(s, false);
            const QString paid = savePayment(s, pay::ProcessingPaymentKind(), pay::PayOpenDocuments, 12.5);
            // The expected message names the processing payment by the caption registered for its
            // number prefix.
            return std::pair{assembly, documents::Texts::DeleteHeld(data::Kind(data::Prefix::ProcessingPayment).caption, paid)};
        });
        QTest::newRow("返修发货 已回货") << Refusal([](Shop& s) {
            const QString shipment = s.held = saveShipment(s, true);
            const QString back = saveRepairSettlement(s, rep::ReturnKind(), 1);
            return std::pair{shipment, documents::Texts::DeleteHeld(QStringLiteral("返修回货"), back)};
        });
        // Returns 3.5 and then picks up all 3.5, so deleting the return is refused with PickedUp.
        QTest::newRow("返修回货 已取货") << Refusal([](Shop& s) {
            s.held = saveShipment(s, true);
            const QString back = saveRepairSettlement(s, rep::ReturnKind(), 3.5);
            saveRepairSettlement(s, rep::PickupKind(), 3.5);
            return std::pair{back, rep::Texts::PickedUp};
        });
        // A 300 advance, then a 114.95 receipt paid with UseAdvance; the offsetting payment is the
        // one whose deletion must be refused.
        QTest::newRow("预付冲应付") << Refusal([](Shop& s) {
            savePayment(s, pay::PurchasePaymentKind(), pay::PayInAdvance, 300);
            s.held = saveGoods(s, trade::ReceiptKind(), 0, true);
            return std::pair{savePayment(s, pay::PurchasePaymentKind(), pay::UseAdvance, 114.95),
                             pay::Texts::OffsetPaymentNotDeleted};
        });
        // A 100 advance collection, then a delivery settled with UseAdvance; the advance is used
        // and so stays.
        QTest::newRow("预收款 已冲抵") << Refusal([](Shop& s) {
            const QString advance = savePayment(s, pay::SalesCollectionKind(), pay::PayInAdvance, 100);
            s.held = saveGoods(s, trade::DeliveryKind(), 0, true);
            savePayment(s, pay::SalesCollectionKind(), pay::UseAdvance, 114.95);
            return std::pair{advance, pay::Texts::AdvanceCollectionUsed};
        });
    }
    void refusedWhileUsed()
    {
        using Refusal = std::function<std::pair<QString, QString>(Shop&)>;
        QFETCH(Refusal, refusal);
        Shop shop;
        // number is the document to delete; message is the text the refusal must show.
        const auto [number, message] = refusal(shop);
        QVERIFY2(!number.isEmpty(), qPrintable(shop.b.messages.Last()));
        const QString saved = Figures(shop.b.db);
        shop.b.messages.answers.push_back(true);
        QVERIFY(!documents::DeleteStoredDocument(shop.s(), number));
        QCOMPARE(shop.b.messages.Last(), message);
        QCOMPARE(Figures(shop.b.db), saved);
        // A refused delete writes no log entry.
        QVERIFY(documents::DeletionLog(shop.b.db).empty());
    }

    // The window: 删除单据 beside the footer buttons, disabled on a new
    // document; on a stored one it deletes and a new document is shown.
    void windowDeletesShown()
    {
        // The delivery is saved with 现金 (mode 1) before the window opens.
        Shop shop;
        const QString number = saveGoods(shop, trade::DeliveryKind(), 1, true);
        // QPointer tracks the parentless window; it is deleted by hand at the end.
        QPointer<trade::SalesDeliveryWindow> w = new trade::SalesDeliveryWindow(*shop.b.session, nullptr);
        auto* del = w->findChild<QPushButton*>(QStringLiteral("按钮_删除单据"));
        QVERIFY(del);
        // A new, unsaved document has nothing stored to delete.
        QVERIFY(!del->isEnabled());
        QVERIFY(w->ShowNumber(number));
        QVERIFY(del->isEnabled());
        shop.b.messages.answers.push_back(true);
        // The click runs the same confirmation flow, answered 是 by the queued answer.
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(shop.b.db.ScalarInt(QStringLiteral("select count(*) from 销售单")), qint64(0));
        // Position -1 means the window now shows a new document rather than a stored one.
        QCOMPARE(w->Position(), -1);
        QVERIFY(!del->isEnabled());
        // With the only stored delivery gone there is no earlier document to step back to.
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("按钮_前单"))->isEnabled());
        delete w;
    }

    // A line deleted from a stored document in its window and the document
    // saved again: the books are as if only the other line had been saved.
    void resaveAfterDeletedLine_data()
    {
        // gridName is the object name of the line grid in each family's window.
        QTest::addColumn<Saver>("save");
        QTest::addColumn<QString>("gridName");
        QTest::newRow("采购入库") << Saver([](Shop& s, bool b) { return saveGoods(s, trade::ReceiptKind(), 0, b); })
                              << QStringLiteral("业务表格");
        QTest::newRow("销售出库") << Saver([](Shop& s, bool b) { return saveGoods(s, trade::DeliveryKind(), 1, b); })
                              << QStringLiteral("业务表格");
        QTest::newRow("仓库调拨") << Saver([](Shop& s, bool b) { return saveMovement(s, warehouse::movements::TransferKind(), b); })
                              << QStringLiteral("业务表格");
        // The expense window's lines sit in a grid named differently from the goods windows.
        QTest::newRow("其它支出") << Saver([](Shop& s, bool b) { return saveMoney(s, finance::ExpenseKind(), b); })
                              << QStringLiteral("高级表格1");
        QTest::newRow("加工领料") << Saver([](Shop& s, bool b) { return saveProcessingRequisition(s, b); }) << QStringLiteral("业务表格");
        QTest::newRow("返修发货") << Saver([](Shop& s, bool b) { return saveShipment(s, b); }) << QStringLiteral("高级表格1");
    }
    void resaveAfterDeletedLine()
    {
        QFETCH(Saver, save);
        QFETCH(QString, gridName);
        // A separate Shop keeps the reference figures apart from the books under test.
        Shop one;
        QVERIFY(!save(one, false).isEmpty());
        const QString expected = Figures(one.b.db);

        Shop shop;
        const QString number = save(shop, true);
        QVERIFY(!number.isEmpty());
        QPointer<QWidget> w;
        // The window is chosen by the number's prefix; any number not matched above falls to the
        // expense window, the only remaining row.
        if (number.startsWith(QStringLiteral("JH")))
            w = new trade::PurchaseReceiptWindow(shop.s(), nullptr);
        else if (number.startsWith(QStringLiteral("XS")))
            w = new trade::SalesDeliveryWindow(shop.s(), nullptr);
        else if (number.startsWith(QStringLiteral("TB")))
            w = new warehouse::movements::WarehouseTransferWindow(shop.s(), nullptr);
        else if (number.startsWith(data::Prefix::ProcessingRequisition))
            w = new warehouse::processing::ProcessingRequisitionWindow(shop.s(), nullptr);
        else if (number.startsWith(data::Prefix::RepairShipment))
            w = new warehouse::repairs::RepairShipWindow(shop.s(), nullptr);
        else
            w = new finance::ExpenseWindow(shop.s(), nullptr);
        // Every window built above is used through the DocumentWindow interface.
        auto* doc = static_cast<documents::DocumentWindow*>(w.data());
        QVERIFY(doc->ShowNumber(number));
        // Where the window has an edit checkbox, a stored document needs it checked before its
        // lines can change.
        if (auto* edit = w->findChild<QCheckBox*>(QStringLiteral("选择框_编辑")); edit && !edit->isChecked())
            edit->click();
        auto* grid = w->findChild<QTableWidget*>(gridName);
        QVERIFY(grid);
        // Row 1 is the second line, the one the reference books never saved.
        grid->setCurrentCell(1, 0);
        // Ctrl+Delete removes the current line from the grid.
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        // The line removal must mark the document modified, or Save would have nothing to store.
        QVERIFY(doc->IsModified());
        QVERIFY2(doc->Save(), qPrintable(shop.b.messages.Last()));
        QCOMPARE(Figures(shop.b.db), expected);
        delete w;
    }
};

// Runs every DeletionTest slot, each data row in turn.
QTEST_MAIN(DeletionTest)
#include "tst_deletion.moc"
