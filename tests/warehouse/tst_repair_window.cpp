// The repair windows driven through their controls: a shipment typed and
// saved, a return spread by "自动收货", ticked and unticked, saved, and its
// "查看单据" opening the shipment; a pickup of all that is back.

#include "ProcessingRepairFixture.h"
#include "WidgetDriver.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/repairs/RepairSettlementWindow.h"
#include "warehouse/repairs/RepairShipWindow.h"
#include "warehouse/repairs/RepairTexts.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace docs_fixture;
using drive::Control;
namespace Texts = warehouse::repairs::Texts;

namespace {

// EnterCell counts grid rows from 1 while the model index counts from 0, so row 1 writes model row
// 0. The cell is entered first and the text is then committed through the model, the way the
// grid's editor would do it.
void typeLine(ui::LineGrid* grid, int row, int column, const QString& text)
{
    grid->EnterCell(row, column);
    grid->model()->setData(grid->model()->index(row - 1, column), text);
}
// Column 4 holds each row's tick. Setting it through the model with CheckStateRole lets the window
// react as it would to a click; returnSpreadTickedAndSaved checks that reaction through the
// refilled column 3 and the changed received total.
void setTick(QTableWidget* grid, int tableRow, bool on)
{
    grid->model()->setData(grid->model()->index(tableRow, 4), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}
// A cell that was never filled has no item, so it reads as an empty string. That is how an
// unticked row's received cell compares equal to QString().
QString cell(QTableWidget* grid, int tableRow, int column)
{
    const QTableWidgetItem* item = grid->item(tableRow, column);
    return item ? item->text() : QString();
}
// Reads the same column 4 that setTick writes.
bool ticked(QTableWidget* grid, int tableRow) { return grid->item(tableRow, 4)->checkState() == Qt::Checked; }

} // namespace

// Each test gets fresh books from init, so documents saved in one test are not seen by the next.
class RepairWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shipmentTypedAndSaved();
    void logisticsAddedMeanwhileIsOffered();
    void returnSpreadTickedAndSaved();
    void pickupOfAllThatIsBack();

private:
    data::Database& db() { return books->db; }
    shell::Session& session() { return *books->session; }

    // Owns the database and the session that the windows are built on; cleanup resets it only
    // after those windows are deleted.
    std::unique_ptr<TestBooks> books;
    // Ids of the customer, processor and logistics company that the tests choose in the combo
    // boxes.
    Shop shop;
};

void RepairWindowTest::init()
{
    books = std::make_unique<TestBooks>();
    QVERIFY(books->IsValid());
    shop = SetUpShop(db());
    warehouse::RegisterWarehouseOpeners();
}

void RepairWindowTest::cleanup()
{
    // Windows are deleted first because they were built on the session of books. The goods picker,
    // if one was opened, is reached through Existing() rather than being among the document
    // windows.
    DeleteDocumentWindows();
    delete trade::GoodsPickerWindow::Existing();
    books.reset();
}

void RepairWindowTest::shipmentTypedAndSaved()
{
    // QPointer turns null if the window deletes itself on saving, which the check after 确定 allows
    // for.
    QPointer<RepairShipWindow> w = new RepairShipWindow(session(), nullptr);
    w->show();
    QCOMPARE(w->windowTitle(), Texts::ShipCaption);
    // A new window starts with the next shipment number already filled in and no customer chosen.
    QCOMPARE(Control<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("FF20240501001"));
    QCOMPARE(Control<QComboBox>(w, "组合框_客户")->currentIndex(), -1);

    // One line of 2 个 of A1: columns 0, 2 and 3 take the code, unit and quantity, and column 1 is
    // not typed.
    typeLine(w->Grid(), 1, 0, QStringLiteral("A1"));
    typeLine(w->Grid(), 1, 2, QStringLiteral("个"));
    typeLine(w->Grid(), 1, 3, QStringLiteral("2"));
    // Saving checks the customer before the waybill. The first refusal names the missing customer;
    // the second, with customer, processor and logistics company chosen, names the missing
    // waybill.
    QVERIFY(!w->Save());
    QCOMPARE(books->messages.Last(), Texts::ChooseCustomer);
    drive::ChooseKey(Control<QComboBox>(w, "组合框_客户"), shop.customer);
    drive::ChooseKey(Control<QComboBox>(w, "组合框_供应商"), shop.processor);
    drive::ChooseKey(Control<QComboBox>(w, "组合框_物流公司"), shop.logistics);
    QVERIFY(!w->Save());
    QCOMPARE(books->messages.Last(), Texts::WaybillMissing);
    drive::Type(Control<QLineEdit>(w, "编辑框_号码"), QStringLiteral("SF9"));
    drive::Click(w, "按钮_确定");
    // Saving through 确定 either deletes or hides the window; on failure, the last message shown
    // says why.
    QVERIFY2(w.isNull() || !w->isVisible(), qPrintable(books->messages.Last()));
    const auto h = LoadShipmentHeader(db(), QStringLiteral("FF20240501001"));
    QVERIFY(h);
    QCOMPARE(h->waybill, QStringLiteral("SF9"));
    // Both counters start at the 2 typed on the single line.
    QCOMPARE(h->shipped, 2.0);
    QCOMPARE(h->unrepaired, 2.0);
}

void RepairWindowTest::logisticsAddedMeanwhileIsOffered()
{
    // New books come with a logistics company, so a first shipment can be sent.
    QVERIFY(db().ScalarInt(QStringLiteral("select count(*) from 物流公司 where 物流ID<>?"), {shop.logistics}) > 0);

    QPointer<RepairShipWindow> w = new RepairShipWindow(session(), nullptr);
    w->show();
    // The window is made active first, so that leaving it for another window and coming back is a
    // change it can notice.
    QApplication::setActiveWindow(w);
    auto* logistics = Control<QComboBox>(w, "组合框_物流公司");
    logistics->setCurrentIndex(logistics->findData(shop.logistics));
    const int offered = logistics->count();

    // Another window is used to add a company, then this one is worked in again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // The company is inserted straight into the database while this window is inactive, so only
    // its reaction to being activated again can bring the company into the list.
    db().ExecuteSql(QStringLiteral("insert into 物流公司 (名称) values ('快运二')"));
    QApplication::setActiveWindow(w);
    // QTRY_COMPARE keeps processing events until the list has grown by one, since the reload may
    // be handled after the activation returns.
    QTRY_COMPARE(logistics->count(), offered + 1);
    // The chosen company survives the reload, and refreshing the list does not count as an edit.
    QCOMPARE(logistics->currentData().toInt(), shop.logistics);
    QVERIFY(logistics->findText(QStringLiteral("快运二")) >= 0);
    QVERIFY(!w->IsModified());
}

void RepairWindowTest::returnSpreadTickedAndSaved()
{
    const QString first = SaveShipment(session(), shop, {movement_fixture::Line(1, "A1", "个", 3)});
    const QString second = SaveShipment(session(), shop, {movement_fixture::Line(1, "K1", "kg", 4)});
    QPointer<RepairReturnWindow> w = new RepairReturnWindow(session(), nullptr);
    w->show();
    QCOMPARE(w->windowTitle(), Texts::ReturnCaption);
    auto* grid = Control<QTableWidget>(w, "高级表格1");
    // Six empty rows are there before any processor is chosen.
    QCOMPARE(grid->rowCount(), 6);

    drive::ChooseKey(Control<QComboBox>(w, "组合框_供应商"), shop.processor);
    // Choosing the processor lists its shipments in the order they were saved, each with its
    // number in column 1 and its due quantity in column 2; the due total 7.0 is 3 + 4.
    QCOMPARE(cell(grid, 0, 1), first);
    QCOMPARE(cell(grid, 1, 1), second);
    QCOMPARE(cell(grid, 1, 2), QStringLiteral("4.0"));
    QCOMPARE(Control<QLineEdit>(w, "编辑框_应收数量")->text(), QStringLiteral("7.0"));

    // 5 received: 3 for the first shipment, 2 for the second.
    auto* received = Control<QLineEdit>(w, "编辑框_实收数量");
    drive::Type(received, QStringLiteral("5"));
    // 自动收货 spreads the received 5 down the rows: the first takes all of its 3, the second the
    // remaining 2, and both rows are ticked.
    drive::Click(w, "按钮_自动收货");
    QCOMPARE(cell(grid, 0, 3), QStringLiteral("3.0"));
    QCOMPARE(cell(grid, 1, 3), QStringLiteral("2.0"));
    QVERIFY(ticked(grid, 0) && ticked(grid, 1));

    // Unticking gives nothing, ticking again all that is due.
    setTick(grid, 1, false);
    QCOMPARE(cell(grid, 1, 3), QString());
    // The received total follows the cells: 3 alone after unticking, 3 + 4 = 7 after ticking
    // again, and 3 + 1 = 4 once 1 is typed over the second row.
    QCOMPARE(received->text(), QStringLiteral("3.0"));
    setTick(grid, 1, true);
    QCOMPARE(cell(grid, 1, 3), QStringLiteral("4.0"));
    QCOMPARE(received->text(), QStringLiteral("7.0"));
    grid->model()->setData(grid->model()->index(1, 3), QStringLiteral("1"));
    QCOMPARE(received->text(), QStringLiteral("4.0"));

    QVERIFY2(w->Save(), qPrintable(books->messages.Last()));
    // The first shipment is fully back, 3 − 3 = 0. The second keeps 4 − 1 = 3 unrepaired and holds
    // the 1 received in 未取数量.
    QCOMPARE(Counter(db(), first, QStringLiteral("未修数量")), 0.0);
    QCOMPARE(Counter(db(), second, QStringLiteral("未修数量")), 3.0);
    QCOMPARE(Counter(db(), second, QStringLiteral("未取数量")), 1.0);

    // "查看单据" opens the shipment of the row under the cursor.
    grid->setCurrentCell(1, 1);
    drive::Click(w, "按钮_查看单据");
    // OpenWindow finds the shipment window that the click opened; its single line shows the 4 kg
    // shipped.
    RepairShipWindow* ship = OpenWindow<RepairShipWindow>();
    QVERIFY(ship);
    QCOMPARE(Control<QLineEdit>(ship, "编辑框_单号")->text(), second);
    QCOMPARE(ship->Grid()->Quantity(1), 4.0);
}

void RepairWindowTest::pickupOfAllThatIsBack()
{
    const QString shipment = SaveShipment(session(), shop, {movement_fixture::Line(1, "A1", "个", 3)});
    // The shipment is returned in full by saving the settlement directly, without the return
    // window: one allocation row naming it, and a header with 3 due and 3 received.
    std::vector<trade::AllocationRow> rows = {{session().WorkDate, shipment, 3, 3, true, {}}};
    SettlementHeader back;
    back.date = session().WorkDate;
    back.number = QStringLiteral("FH20240501001");
    back.partnerId = shop.processor;
    back.salespersonId = 1;
    back.due = 3;
    back.received = 3;
    QVERIFY(SaveRepairSettlement(session(), ReturnKind(), back, rows, {}));

    QPointer<CustomerPickupWindow> w = new CustomerPickupWindow(session(), nullptr);
    w->show();
    QCOMPARE(w->windowTitle(), Texts::PickupCaption);
    drive::ChooseKey(Control<QComboBox>(w, "组合框_客户"), shop.customer);
    drive::Click(w, "按钮_自动取货");
    // 自动取货 offers all that has come back, the 3 returned.
    QCOMPARE(Control<QLineEdit>(w, "编辑框_实取数量")->text(), QStringLiteral("3.0"));
    drive::Click(w, "按钮_确定");
    QVERIFY2(w.isNull() || !w->isVisible(), qPrintable(books->messages.Last()));
    QCOMPARE(Counter(db(), shipment, QStringLiteral("未取数量")), 0.0);
    // The query has no condition because the fresh books hold only this pickup.
    QCOMPARE(db().ScalarDouble(QStringLiteral("select 实取数量 from 客户取货单")), 3.0);
}

QTEST_MAIN(RepairWindowTest)
#include "tst_repair_window.moc"
