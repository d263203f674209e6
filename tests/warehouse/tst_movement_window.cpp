// The requisition, return and transfer windows driven through their
// controls: a new document saved by 确定, browsing and re-saving a stored
// one, 刷新, the required choices, and opening a stored document by number.

#include "MovementFixture.h"
#include "documents/DocumentOpeners.h"
#include "shell/MainWindow.h"
#include "shell/Permissions.h"
#include "shell/maintenance/Consistency.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/MovementTexts.h"
#include "warehouse/movements/MovementWindow.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/stocktake/StocktakeWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace warehouse::movements;

namespace {

// Finds a child widget by its object name. A missing name stops the whole run through qFatal, so a
// renamed control fails at once instead of handing null to the test.
template <class T>
T* control(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Qt emits activated only on user interaction, not on setCurrentIndex. The signal is emitted by
// hand so that handlers listening to it run as they would for a real pick.
void choose(QWidget* w, const char* combo, int index)
{
    auto* c = control<QComboBox>(w, combo);
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// Sends a real left click, so the button's clicked handlers run as they do for the user.
void click(QWidget* w, const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }

// A cell edit as the user's editor commits it.
void type(ui::LineGrid* grid, int row, int column, const QString& text)
{
    // Grid rows are counted from 1 here while the model counts from 0, hence row - 1 in the index.
    // EnterCell runs first, as when the user moves into the cell, before the text is committed to
    // the model.
    grid->EnterCell(row, column);
    grid->model()->setData(grid->model()->index(row - 1, column), text);
}

} // namespace

class MovementWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets fresh books and a fresh shop. The openers are registered so that a stored
    // number can be opened as a window.
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
        shop = movement_fixture::SetUpShop(books->db);
        warehouse::RegisterWarehouseOpeners();
    }
    void cleanup()
    {
        // The windows are built without a parent, so they stay top-level and must be deleted here.
        // Any goods picker still open goes with them, all before the books and the session the
        // windows were given are released.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MovementWindow*>(w))
                delete w;
        delete trade::GoodsPickerWindow::Existing();
        books.reset();
    }

    void requisitionTypedSavedAndClosed();
    void storedTransferBrowsedAndSavedAgain();
    void refreshShowsTheStoredDocument();
    void requiredChoicesAndRefusedLines();
    void storedDocumentOpensByNumber();
    void menuItemsOpenTheirWindows();

private:
    // The session lives inside books, so it is valid only between init and cleanup.
    shell::Session& session() { return *books->session; }
    // A document of the work date by 店主, for the rules to store.
    MovementHeader header(const char* number)
    {
        // Only the fields shared by every kind are set; each test adds the warehouse fields its
        // kind needs.
        MovementHeader h;
        h.date = session().WorkDate;
        h.salespersonId = 1;
        h.number = QString::fromUtf8(number);
        return h;
    }

    std::unique_ptr<TestBooks> books;
    movement_fixture::Shop shop;
};

void MovementWindowTest::requisitionTypedSavedAndClosed()
{
    // The QPointer turns null if the window deletes itself on 确定, which the check after the click
    // allows for.
    QPointer<MovementWindow> w = new MaterialRequisitionWindow(session(), nullptr);
    w->show();
    QCOMPARE(w->windowTitle(), QStringLiteral("仓库领料"));
    // A new document gets the first number of the work date and the main warehouse, and it starts
    // unmodified.
    QCOMPARE(control<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("ZL20240501001"));
    QCOMPARE(control<QComboBox>(w, "组合框_仓库")->currentData().toInt(), shop.main);
    QVERIFY(!w->IsModified());

    // Two rows of A1 are typed: 2.5 in 个 and 1 in 箱. The stock falls by 14.5, so a 箱 counts as 12
    // 个 (2.5 + 12).
    type(w->Grid(), 1, 0, QStringLiteral("A1"));
    type(w->Grid(), 1, 2, QStringLiteral("个"));
    type(w->Grid(), 1, 3, QStringLiteral("2.5"));
    type(w->Grid(), 2, 0, QStringLiteral("A1"));
    type(w->Grid(), 2, 2, QStringLiteral("箱"));
    type(w->Grid(), 2, 3, QStringLiteral("1"));
    QVERIFY(w->IsModified());
    click(w, "按钮_确定");
    // Passing means the window closed or hid itself; on failure every message shown is printed.
    QVERIFY2(w.isNull() || !w->isVisible(), qPrintable(books->messages.Texts().join('|')));

    data::Database& db = books->db;
    // Main held 100 of 120 in all, and both figures drop by 14.5. The stored 成本 61.63 is 14.5 ×
    // 4.25 = 61.625, rounded to cents.
    QCOMPARE(fixture::WarehouseStock(db, shop.pieces, shop.main), 100 - 14.5);
    QCOMPARE(fixture::Stock(db, shop.pieces), 120 - 14.5);
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 成本 from 领料单 where 单号='ZL20240501001'")), 61.63);
    QCOMPARE(db.ScalarInt(QStringLiteral("select 员工ID from 领料单")), qint64(1));
}

void MovementWindowTest::storedTransferBrowsedAndSavedAgain()
{
    // The transfer is stored directly through SaveMovement, not through a window, so the window
    // has to find it by browsing.
    MovementHeader h = header("TB20240501001");
    h.outWarehouseId = shop.main;
    h.inWarehouseId = shop.second;
    QVERIFY(SaveMovement(session(), TransferKind(), h, {movement_fixture::Line(1, "K1", "kg", 0.75)}));

    QPointer<MovementWindow> w = new WarehouseTransferWindow(session(), nullptr);
    w->show();
    // A new transfer opens with no outgoing warehouse chosen, unlike the requisition's default.
    QCOMPARE(control<QComboBox>(w, "组合框_调出仓库")->currentIndex(), -1);
    // 前单 from a new document moves to the stored one at position 0, and loading it leaves the
    // window unmodified.
    click(w, "按钮_前单");
    QCOMPARE(w->Position(), 0);
    QCOMPARE(control<QLineEdit>(w, "编辑框_单号")->text(), h.number);
    QCOMPARE(control<QComboBox>(w, "组合框_调入仓库")->currentData().toInt(), shop.second);
    QCOMPARE(w->Grid()->Quantity(1), 0.75);
    QVERIFY(!w->IsModified());

    // The quantity changed: only the difference moves.
    type(w->Grid(), 1, 3, QStringLiteral("1.25"));
    // Main held 10.5 kg before; now 1.25 sits in second and 9.25 in main, so the total of 10.5 is
    // unchanged. The detail table still holds a single row after the re-save.
    QVERIFY(w->Save());
    QCOMPARE(fixture::WarehouseStock(books->db, shop.weighed, shop.main), 10.5 - 1.25);
    QCOMPARE(fixture::WarehouseStock(books->db, shop.weighed, shop.second), 1.25);
    QCOMPARE(fixture::Stock(books->db, shop.weighed), 10.5);
    QCOMPARE(fixture::Rows(books->db, QStringLiteral("出入库明细")), qint64(1));

    // 后单 past the last stored document starts a new one.
    click(w, "按钮_后单");
    // Position -1 marks a document not yet stored. Its number follows the stored one and its grid
    // is empty.
    QCOMPARE(w->Position(), -1);
    QCOMPARE(control<QLineEdit>(w, "编辑框_单号")->text(), QStringLiteral("TB20240501002"));
    QCOMPARE(w->Grid()->Lines().size(), size_t(0));
}

void MovementWindowTest::refreshShowsTheStoredDocument()
{
    MovementHeader h = header("TL20240501001");
    h.warehouseId = shop.second;
    QVERIFY(SaveMovement(session(), ReturnKind(), h, {movement_fixture::Line(1, "A1", "个", 2)}));

    QPointer<MovementWindow> w = new MaterialReturnWindow(session(), nullptr);
    w->show();
    // Loads the stored return by its number; typing 9 afterwards marks the window modified.
    QVERIFY(w->ShowNumber(h.number));
    type(w->Grid(), 1, 3, QStringLiteral("9"));
    // Changed elsewhere meanwhile; 刷新 without saving (No) shows the stored version.
    books->db.ExecuteSql(QStringLiteral("update 退料单 set 备注='库管改过'"));
    // The queued No answers the unsaved-changes question that 刷新 asks.
    books->messages.choices.push_back(ui::Answer::No);
    click(w, "按钮_刷新");
    QCOMPARE(control<QLineEdit>(w, "编辑框_备注")->text(), QStringLiteral("库管改过"));
    // The typed 9 is dropped: the grid shows the stored 2, and the second warehouse holds 22,
    // which is its 20 plus the 2 returned.
    QCOMPARE(w->Grid()->Quantity(1), 2.0);
    QVERIFY(!w->IsModified());
    QCOMPARE(fixture::WarehouseStock(books->db, shop.pieces, shop.second), 22.0);
}

void MovementWindowTest::requiredChoicesAndRefusedLines()
{
    QPointer<MovementWindow> t = new WarehouseTransferWindow(session(), nullptr);
    t->show();
    type(t->Grid(), 1, 0, QStringLiteral("A1"));
    // With goods typed but no outgoing warehouse, the save is refused in a 补全资料 message that names
    // that choice.
    QVERIFY(!t->Save());
    QCOMPARE(books->messages.Last(), QStringLiteral("请选择调出仓库！"));
    QCOMPARE(books->messages.shown.back().title, QStringLiteral("补全资料"));
    // Index 0 in both lists picks the same warehouse for both ends, which is refused. Moving the
    // incoming warehouse to index 1 leaves only the zero quantity to refuse.
    choose(t, "组合框_调出仓库", 0);
    choose(t, "组合框_调入仓库", 0);
    QVERIFY(!t->Save());
    QCOMPARE(books->messages.Last(), Texts::SameWarehouse);
    choose(t, "组合框_调入仓库", 1);
    type(t->Grid(), 1, 3, QStringLiteral("0"));
    QVERIFY(!t->Save());
    QCOMPARE(books->messages.Last(), Texts::QuantityMissing);
    // A line cannot be started below an empty row.
    QVERIFY(!t->Grid()->MayEditCell(3, 0));
    QVERIFY(t->Grid()->MayEditCell(2, 0));
    // None of the three refusals wrote a transfer.
    QCOMPARE(fixture::Rows(books->db, QStringLiteral("调拨单")), qint64(0));
}

void MovementWindowTest::storedDocumentOpensByNumber()
{
    MovementHeader h = header("ZL20240501001");
    h.warehouseId = shop.main;
    QVERIFY(SaveMovement(session(), RequisitionKind(), h, {movement_fixture::Line(1, "A1", "个", 1)}));
    // The opened window is found among the top-level widgets because it has no parent. A number
    // that was never stored makes the opener return false.
    QVERIFY(documents::OpenStoredDocument(session(), nullptr, h.number));
    MaterialRequisitionWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<MaterialRequisitionWindow*>(top))
            w = r;
    QVERIFY(w);
    QCOMPARE(w->StoredNumber(), h.number);
    QCOMPARE(w->Grid()->CellText(1, 0), QStringLiteral("A1"));
    QVERIFY(!documents::OpenStoredDocument(session(), nullptr, QStringLiteral("ZL20240501009")));
}

void MovementWindowTest::menuItemsOpenTheirWindows()
{
    // Menu windows are created under the main window, so findChildren counts exactly one of each
    // after the four commands.
    shell::MainWindow main(session());
    warehouse::RegisterWarehouseWindows(main);
    for (const char* item : {"领料", "退料", "仓库调拨", "月末盘点"})
        QVERIFY2(main.RunCommand(QString::fromUtf8(item)), item);
    QCOMPARE(main.findChildren<MaterialRequisitionWindow*>().size(), 1);
    QCOMPARE(main.findChildren<MaterialReturnWindow*>().size(), 1);
    QCOMPARE(main.findChildren<WarehouseTransferWindow*>().size(), 1);
    QCOMPARE(main.findChildren<warehouse::stocktake::StocktakeWindow*>().size(), 1);
    // Without the 仓库 permission nothing opens.
    books->db.ExecuteSql(QStringLiteral("update 员工类别 set 仓库=0 where 员工类别=?"), {session().CurrentOperator});
    books->messages.Clear();
    QVERIFY(!main.RunCommand(QStringLiteral("领料")));
    QCOMPARE(books->messages.Texts(), QStringList{shell::kNoPermission});
}

QTEST_MAIN(MovementWindowTest)
#include "tst_movement_window.moc"
