// The processing requisition and assembly windows driven through their
// controls: a requisition typed and saved, an assembly ticked, priced by
// 计算成本 and saved, a stored assembly shown and never saved again, and
// the processing payment window opening the assembly it pays.

#include "ProcessingRepairFixture.h"
#include "WidgetDriver.h"
#include "documents/DocumentOpeners.h"
#include "trade/payments/PaymentWindows.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/processing/AssemblyWindow.h"
#include "warehouse/processing/ProcessingRequisitionWindow.h"
#include "warehouse/processing/ProcessingTexts.h"

#include <QApplication>
#include <QDateEdit>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace docs_fixture;
using drive::Control;
namespace Texts = warehouse::processing::Texts;

namespace {

// A cell edit as the user's editor commits it.
void type(QTableWidget* grid, int tableRow, int column, const QString& text)
{
    // The cell is made current before its data changes, as an editor commit would leave it, so
    // handlers reading the current cell see the edited one.
    grid->setCurrentCell(tableRow, column);
    grid->model()->setData(grid->model()->index(tableRow, column), text);
}
// LineGrid rows are counted from 1 here, so row 1 is model row 0; the cell is entered first, as
// the user would before committing the text.
void typeLine(ui::LineGrid* grid, int row, int column, const QString& text)
{
    grid->EnterCell(row, column);
    grid->model()->setData(grid->model()->index(row - 1, column), text);
}
void tick(QTableWidget* grid, int tableRow, int column)
{
    // The check state is set through the model, so the table reports the same change a click on
    // the box would.
    grid->model()->setData(grid->model()->index(tableRow, column), Qt::Checked, Qt::CheckStateRole);
}
QString cell(QTableWidget* grid, int tableRow, int column)
{
    const QTableWidgetItem* item = grid->item(tableRow, column);
    // A cell with no item reads as empty text, so blank cells compare equal to an empty string.
    return item ? item->text() : QString();
}

} // namespace

class ProcessingWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requisitionTypedAndSaved();
    void assemblyTickedPricedAndSaved();
    void assemblyListShowsWhatIsOwed();
    void computedPriceKeptInAnotherUnit();
    void storedAssemblyIsShownNotSaved();
    void processingPaymentOpensTheAssembly();

private:
    data::Database& db() { return books->db; }
    shell::Session& session() { return *books->session; }

    // Created afresh in init and released in cleanup, so each test starts from new books.
    std::unique_ptr<TestBooks> books;
    // Keys of the records SetUpShop creates, used to choose the processor, warehouses and product
    // by key.
    Shop shop;
};

void ProcessingWindowTest::init()
{
    books = std::make_unique<TestBooks>();
    QVERIFY(books->IsValid());
    shop = SetUpShop(db());
    // Lets OpenStoredDocument and the payment window's double-click open assembly windows.
    warehouse::RegisterWarehouseOpeners();
}

void ProcessingWindowTest::cleanup()
{
    // Windows go before the books are reset, since each was built on the session the books own.
    DeleteDocumentWindows();
    // The goods picker is reached as a single existing instance; deleting it keeps it from
    // carrying into the next test.
    delete trade::GoodsPickerWindow::Existing();
    books.reset();
}

void ProcessingWindowTest::requisitionTypedAndSaved()
{
    // Held by QPointer because a successful save may close and delete the window; later checks
    // accept a null pointer or a hidden window.
    QPointer<ProcessingRequisitionWindow> w = new ProcessingRequisitionWindow(session(), nullptr);
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("加工领料"));
    QCOMPARE(Control<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("JL20240501001"));
    auto* processor = Control<QComboBox>(w, "组合框_加工商");
    // The processor can only be picked once a processing type is chosen.
    QVERIFY(!processor->isEnabled());

    typeLine(w->Grid(), 1, 0, QStringLiteral("A1"));
    typeLine(w->Grid(), 1, 2, QStringLiteral("箱"));
    typeLine(w->Grid(), 1, 3, QStringLiteral("2"));
    typeLine(w->Grid(), 2, 0, QStringLiteral("K1"));
    typeLine(w->Grid(), 2, 2, QStringLiteral("kg"));
    typeLine(w->Grid(), 2, 3, QStringLiteral("0.5"));
    // 2 boxes of A1 and 0.5 kg of K1 add up to 24.5, so each box counts as 12 of the base unit.
    QCOMPARE(Control<QLineEdit>(w, "编辑框_领料计量")->text(), QStringLiteral("24.5"));
    // Saving is refused while no processing type is chosen.
    QVERIFY(!w->Save());
    QCOMPARE(books->messages.Last(), QStringLiteral("请选择加工方式！"));

    drive::Choose(Control<QComboBox>(w, "组合框_加工方式"), Outsourced);
    QVERIFY(processor->isEnabled());
    drive::ChooseKey(processor, shop.processor);
    drive::Click(w, "按钮_确定");
    QVERIFY(w.isNull() || !w->isVisible());
    const auto h = LoadRequisitionHeader(db(), QStringLiteral("JL20240501001"));
    QVERIFY(h);
    QCOMPARE(h->issued, 24.5);
    QCOMPARE(h->cost, 103.55);
    QCOMPARE(h->processorId, shop.processor);
    QCOMPARE(h->warehouseId, shop.main);
}

void ProcessingWindowTest::assemblyTickedPricedAndSaved()
{
    const QString requisition =
        SaveRequisition(session(), shop, Outsourced, {movement_fixture::Line(1, "A1", "箱", 2)});
    QPointer<AssemblyWindow> w = new AssemblyWindow(session(), nullptr);
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("加工组装"));
    auto* list = Control<QTableWidget>(w, "业务表格_领料单列表");
    QCOMPARE(list->rowCount(), 0);

    drive::Choose(Control<QComboBox>(w, "组合框_加工方式"), Outsourced);
    drive::ChooseKey(Control<QComboBox>(w, "组合框_加工商"), shop.processor);
    // The list fills only after both processing type and processor are chosen, and shows the
    // processor's open requisitions.
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(cell(list, 0, 1), requisition);
    // The materials of the requisition under the cursor.
    list->setCurrentCell(0, 1);
    QCOMPARE(Control<ui::LineGrid>(w, "业务表格_原材料")->CellText(1, 0), QStringLiteral("A1"));

    // Ticking proposes all that is left; a fee per piece gives the fee.
    tick(list, 0, 8);
    // Column 4 takes the 24 left of the 2 boxes and column 5, what stays unprocessed, drops to 0;
    // a per-piece fee of 1.5 in column 6 makes column 7 24 × 1.5 = 36.00, which the fee box
    // totals.
    QCOMPARE(cell(list, 0, 4), QStringLiteral("24"));
    QCOMPARE(cell(list, 0, 5), QStringLiteral("0"));
    type(list, 0, 6, QStringLiteral("1.5"));
    QCOMPARE(cell(list, 0, 7), QStringLiteral("36.00"));
    QCOMPARE(Control<QLineEdit>(w, "编辑框_加工费")->text(), QStringLiteral("36.00"));

    drive::Click(w, "按钮_计算成本");
    // Pricing with no finished goods line is refused with NoOutput.
    QCOMPARE(books->messages.Last(), Texts::NoOutput);
    typeLine(w->Output(), 1, 0, QStringLiteral("P1"));
    typeLine(w->Output(), 1, 2, QStringLiteral("个"));
    typeLine(w->Output(), 1, 3, QStringLiteral("4"));
    drive::Click(w, "按钮_计算成本");
    // (102.00 of materials + 36.00 fee) ÷ 4
    QCOMPARE(w->Output()->Price(1), 34.5);
    // The amount is price times quantity: 34.5 × 4 = 138.
    QCOMPARE(w->Output()->Amount(1), 138.0);

    drive::Click(w, "按钮_确定");
    QVERIFY2(w.isNull() || !w->isVisible(), qPrintable(books->messages.Last()));
    const auto h = LoadAssemblyHeader(db(), QStringLiteral("JG20240501001"));
    QVERIFY(h);
    QCOMPARE(h->fee, 36.0);
    QCOMPARE(h->warehouseId, shop.main);
    // The saved assembly owes the fee to the processor, adds the 4 outputs to the main warehouse
    // and sets the product's weighted cost to the computed price.
    QCOMPARE(fixture::Payable(db(), shop.processor), 36.0);
    QCOMPARE(fixture::WarehouseStock(db(), shop.product, shop.main), 4.0);
    QCOMPARE(fixture::Weighted(db(), shop.product), 34.5);
}

void ProcessingWindowTest::assemblyListShowsWhatIsOwed()
{
    SaveRequisition(session(), shop, Outsourced, {movement_fixture::Line(1, "A1", "个", 10)});
    SaveRequisition(session(), shop, Outsourced, {movement_fixture::Line(1, "K1", "kg", 0.125)});
    QPointer<AssemblyWindow> w = new AssemblyWindow(session(), nullptr);
    w->show();
    drive::Choose(Control<QComboBox>(w, "组合框_加工方式"), Outsourced);
    drive::ChooseKey(Control<QComboBox>(w, "组合框_加工商"), shop.processor);
    auto* list = Control<QTableWidget>(w, "业务表格_领料单列表");
    auto* fee = Control<QLineEdit>(w, "编辑框_加工费");
    // One row for each of the two requisitions, in the order they were saved.
    QCOMPARE(list->rowCount(), 2);
    // Quantities with every stored digit, so what is left can be typed back.
    QCOMPARE(cell(list, 1, 2), QStringLiteral("0.125"));
    QCOMPARE(cell(list, 1, 3), QStringLiteral("0.125"));

    // A fee of an unticked row is not owed.
    type(list, 1, 7, QStringLiteral("5"));
    QCOMPARE(list->item(1, 8)->checkState(), Qt::Unchecked);
    // With no row ticked the fee box stays empty rather than showing 0.00.
    QCOMPARE(fee->text(), QString());
    // Typing what is processed now ticks the row.
    type(list, 1, 4, QStringLiteral("0.125"));
    QCOMPARE(list->item(1, 8)->checkState(), Qt::Checked);
    // Processing the whole 0.125 leaves 0 unprocessed.
    QCOMPARE(cell(list, 1, 5), QStringLiteral("0"));
    QCOMPARE(fee->text(), QStringLiteral("5.00"));
    type(list, 0, 6, QStringLiteral("1.5"));
    // A per-piece fee on the still unticked row 0 changes nothing owed.
    QCOMPARE(fee->text(), QStringLiteral("5.00"));
    type(list, 0, 4, QStringLiteral("4"));
    QCOMPARE(list->item(0, 8)->checkState(), Qt::Checked);
    // Row 0 is ticked by its quantity: 4 × 1.5 = 6 joins row 1's 5, giving 11.00.
    QCOMPARE(fee->text(), QStringLiteral("11.00"));
    // Emptied again, the row is left out.
    type(list, 0, 4, QString());
    QCOMPARE(list->item(0, 8)->checkState(), Qt::Unchecked);
    // Only row 1's fee of 5 remains.
    QCOMPARE(fee->text(), QStringLiteral("5.00"));

    // A figure no number can hold is taken out again, and said.
    const QString huge(309, QLatin1Char('9'));
    // 309 nines exceed the largest double, so the figure would read as infinity; the refusal names
    // table row 2, counted from 1, and the column.
    type(list, 1, 7, huge);
    QCOMPARE(cell(list, 1, 7), QString());
    // QTRY_COMPARE keeps processing events until the message arrives, so a refusal shown after the
    // edit returns is still seen.
    QTRY_COMPARE(books->messages.Last(), Texts::ListCellRefused(2, QStringLiteral("加工费"), huge));
    QVERIFY(!fee->text().contains(QStringLiteral("inf")));

    // A negative quantity processed is refused for what it is.
    type(list, 1, 7, QStringLiteral("5"));
    type(list, 1, 4, QStringLiteral("-3"));
    typeLine(w->Output(), 1, 0, QStringLiteral("P1"));
    typeLine(w->Output(), 1, 2, QStringLiteral("个"));
    typeLine(w->Output(), 1, 3, QStringLiteral("2"));
    // Taken before the refused saves and compared after them, so neither may write anything.
    const QString before = Snapshot(db());
    QVERIFY(!w->Save());
    QCOMPARE(books->messages.Last(), Texts::ProcessedNegative(2));
    // So is a negative output, naming its row.
    type(list, 1, 4, QStringLiteral("0.125"));
    typeLine(w->Output(), 1, 3, QStringLiteral("-3"));
    QVERIFY(!w->Save());
    QCOMPARE(books->messages.Last(), Texts::OutputNotPositive(1));
    QCOMPARE(Snapshot(db()), before);
    // The whole 0.125 kg as listed is consumed.
    typeLine(w->Output(), 1, 3, QStringLiteral("2"));
    QVERIFY2(w->Save(), qPrintable(books->messages.Last()));
    // The 0.125 requisition is left with nothing unprocessed, showing the listed figure was exact
    // enough to consume it all.
    QCOMPARE(db().ScalarDouble(QStringLiteral("select 未加工量 from 加工领料单 where 领料量=0.125")), 0.0);
}

void ProcessingWindowTest::computedPriceKeptInAnotherUnit()
{
    // Adds a box unit of the product with ratio 10 and a purchase price of 99, so the box price
    // must come from the computed cost, not from 99.
    db().ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) values (?, '箱', 10, 99, 0)"),
                    {shop.product});
    // An own-workshop requisition lists without choosing a processor, so row 0 can be ticked at
    // once.
    SaveRequisition(session(), shop, OwnWorkshop, {movement_fixture::Line(1, "A1", "箱", 2)});
    QPointer<AssemblyWindow> w = new AssemblyWindow(session(), nullptr);
    w->show();
    auto* list = Control<QTableWidget>(w, "业务表格_领料单列表");
    tick(list, 0, 8);
    // Here the fee total is typed straight into column 7 instead of a per-piece fee.
    type(list, 0, 7, QStringLiteral("36"));
    typeLine(w->Output(), 1, 0, QStringLiteral("P1"));
    typeLine(w->Output(), 1, 2, QStringLiteral("个"));
    typeLine(w->Output(), 1, 3, QStringLiteral("4"));
    drive::Click(w, "按钮_计算成本");
    QCOMPARE(w->Output()->Price(1), 34.5);
    // Another unit of the goods: its share of the cost, not its purchase price.
    w->Output()->ApplyUnit(1, QStringLiteral("箱"));
    // One box holds 10 pieces: 34.5 × 10 = 345.
    QCOMPARE(w->Output()->Price(1), 345.0);
    w->Output()->ApplyUnit(1, QStringLiteral("个"));
    // Switching back gives exactly 34.5 again, so the conversion loses nothing.
    QCOMPARE(w->Output()->Price(1), 34.5);
}

void ProcessingWindowTest::storedAssemblyIsShownNotSaved()
{
    const QString requisition =
        SaveRequisition(session(), shop, Outsourced, {movement_fixture::Line(1, "A1", "个", 10)});
    const QString assembly = SaveAssemblyOf(session(), shop, Outsourced, {Consume(db(), requisition, 4, 2)}, 2, 10);
    QVERIFY(documents::OpenStoredDocument(session(), nullptr, assembly));
    // Picks up the window OpenStoredDocument opened through the openers registered in init.
    QPointer<AssemblyWindow> w = OpenWindow<AssemblyWindow>();
    QVERIFY(w);
    auto* list = Control<QTableWidget>(w, "业务表格_领料单列表");
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(cell(list, 0, 4), QStringLiteral("4"));
    QCOMPARE(Control<QLineEdit>(w, "编辑框_加工费")->text(), QStringLiteral("8.00"));
    QCOMPARE(Control<QComboBox>(w, "组合框_加工商")->currentData().toInt(), shop.processor);
    QCOMPARE(Control<QComboBox>(w, "组合框_加工入库")->currentData().toInt(), shop.second);
    // A stored assembly's outputs cannot be edited or priced again.
    QVERIFY(w->Output()->IsReadOnly());
    QVERIFY(!Control<QPushButton>(w, "按钮_计算成本")->isEnabled());
    // What a stored assembly cannot change cannot be changed.
    QVERIFY(!Control<QComboBox>(w, "组合框_业务员")->isEnabled());
    QVERIFY(!Control<QDateEdit>(w, "日期框")->isEnabled());
    QVERIFY(!Control<QLineEdit>(w, "编辑框_单号")->isEnabled());

    // A changed date asks to save; the stored assembly is refused, not applied again.
    const QString before = Snapshot(db());
    // Changing the date is what makes the window ask to save.
    Control<QDateEdit>(w, "日期框")->setDate(QDate(2024, 5, 2));
    drive::Click(w, "按钮_确定");
    QCOMPARE(books->messages.Last(), Texts::AssemblyStored);
    // The refusal leaves the books exactly as before.
    QCOMPARE(Snapshot(db()), before);
}

void ProcessingWindowTest::processingPaymentOpensTheAssembly()
{
    const QString requisition =
        SaveRequisition(session(), shop, Outsourced, {movement_fixture::Line(1, "A1", "个", 10)});
    const QString assembly = SaveAssemblyOf(session(), shop, Outsourced, {Consume(db(), requisition, 4, 2)}, 2, 10);
    QPointer<trade::payments::ProcessingPaymentWindow> pay =
        new trade::payments::ProcessingPaymentWindow(session(), nullptr);
    pay->show();
    // Choosing the processor lists the processing documents still owed to it.
    drive::ChooseKey(Control<QComboBox>(pay, "组合框_供应商"), shop.processor);
    auto* grid = Control<QTableWidget>(pay, "高级表格1");
    QCOMPARE(cell(grid, 0, 1), assembly);
    // The owed 8.00 matches the fee shown for the same stored assembly.
    QCOMPARE(cell(grid, 0, 2), QStringLiteral("8.00"));
    grid->setCurrentCell(0, 1);
    // The double-click is emitted directly; the registered opener then opens an AssemblyWindow for
    // the number in the current row.
    emit grid->cellDoubleClicked(0, 1);
    AssemblyWindow* opened = OpenWindow<AssemblyWindow>();
    QVERIFY(opened);
    QCOMPARE(Control<QLineEdit>(opened, "编辑框_单号")->text(), assembly);
}

// QTEST_MAIN creates a QApplication, which the widgets under test need.
QTEST_MAIN(ProcessingWindowTest)
#include "tst_processing_window.moc"
