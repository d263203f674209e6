// The line grids of every goods document, driven as a shopkeeper works in
// them: rows inserted and deleted from the keyboard, codes typed or scanned
// into the code cell (code, Enter), unknown codes.

#include "TradeFixture.h"
#include "trade/PurchaseReceiptWindow.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/TradeTexts.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "trade/quotation/QuotationWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/movements/MovementWindow.h"
#include "warehouse/processing/AssemblyWindow.h"
#include "warehouse/processing/ProcessingRequisitionWindow.h"
#include "warehouse/repairs/RepairShipWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace fixture;

using WindowFactory = std::function<QWidget*(shell::Session&)>;
Q_DECLARE_METATYPE(WindowFactory)

class GridRowsTest : public QObject {
    Q_OBJECT

    struct Shop {
        TestBooks b;
        Shop()
        {
            AddGoods(b.db, "A01", "个", {{"个", 1, 5, 8}, {"箱", 12, 55, 90}});
            AddGoods(b.db, "6901234567892", "瓶", {{"瓶", 1, 2, 3.5}});
            AddGoods(b.db, "S01", "次", {{"次", 1, 0, 20}}, 1); // a service
            AddSupplier(b.db, "甲");
            AddCustomer(b.db, "乙");
        }
    };

    // The window of a row of the table, shown and active, with its grid.
    static ui::LineGrid* open(Shop& shop, QPointer<QWidget>& window)
    {
        QFETCH(WindowFactory, factory);
        QFETCH(QString, gridName);
        window = factory(*shop.b.session);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        return window->findChild<ui::LineGrid*>(gridName);
    }

    // Keys as a keyboard or a scanner sends them: to whatever has the focus.
    static void typeKeys(ui::LineGrid* grid, const QString& text)
    {
        for (const QChar ch : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClick(target, Qt::Key_Return);
    }

    static void scan(ui::LineGrid* grid, const QString& code, int expectedRow)
    {
        typeKeys(grid, code);
        QTRY_COMPARE(grid->CurrentLine(), expectedRow);
        QTRY_COMPARE(grid->currentColumn(), int(ui::LineGrid::QuantityColumn));
    }

    // The unit list as an editor still shown over the grid (a closed one
    // is hidden at once and deleted later).
    static bool openUnitList(ui::LineGrid* grid)
    {
        for (const QComboBox* list : grid->findChildren<QComboBox*>(QStringLiteral("列表框_单位")))
            if (list->isVisible())
                return true;
        return false;
    }

    static void fill(ui::LineGrid* grid, int row, const QString& code, const QString& quantity)
    {
        grid->EnterCode(row, code);
        grid->SetCellText(row, ui::LineGrid::QuantityColumn, quantity);
        QCoreApplication::processEvents(); // the cursor's move to the quantity
    }

private slots:
    void cleanup() { delete trade::GoodsPickerWindow::Existing(); }

    void kinds_data()
    {
        QTest::addColumn<WindowFactory>("factory");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<int>("kind");
        const auto row = [](const char* name, WindowFactory f, const char* grid, int kind) {
            QTest::newRow(name) << f << QString::fromUtf8(grid) << kind;
        };
        row("采购入库", [](shell::Session& s) { return new trade::PurchaseReceiptWindow(s, nullptr); }, "业务表格", 1);
        row("销售出库", [](shell::Session& s) { return new trade::SalesDeliveryWindow(s, nullptr); }, "业务表格", 2);
        row("报价系统", [](shell::Session& s) { return new trade::quotation::QuotationWindow(s, nullptr); }, "业务表格", 2);
        row("仓库领料",
            [](shell::Session& s) { return new warehouse::movements::MaterialRequisitionWindow(s, nullptr); },
            "业务表格", 0);
        row("仓库退料", [](shell::Session& s) { return new warehouse::movements::MaterialReturnWindow(s, nullptr); },
            "业务表格", 0);
        row("仓库调拨",
            [](shell::Session& s) { return new warehouse::movements::WarehouseTransferWindow(s, nullptr); },
            "业务表格", 0);
        row("加工领料",
            [](shell::Session& s) { return new warehouse::processing::ProcessingRequisitionWindow(s, nullptr); },
            "业务表格", 0);
        row("加工组装", [](shell::Session& s) { return new warehouse::processing::AssemblyWindow(s, nullptr); },
            "业务表格_加工出品", 1);
        row("返修发货", [](shell::Session& s) { return new warehouse::repairs::RepairShipWindow(s, nullptr); },
            "高级表格1", 0);
    }

    // Ctrl+Delete takes a line out and the rows below move up (the total
    // follows); Ctrl+Insert opens an empty row; deleting the only filled
    // line leaves an empty document.
    void insertAndDeleteRows_data() { kinds_data(); }
    void insertAndDeleteRows()
    {
        QFETCH(int, kind);
        Shop shop;
        QPointer<QWidget> w;
        ui::LineGrid* grid = open(shop, w);
        QVERIFY(grid);
        fill(grid, 1, "A01", "2");
        fill(grid, 2, "6901234567892", "3");
        fill(grid, 3, "A01", "4");
        QSignalSpy modified(grid, &ui::LineGrid::Modified);

        grid->EnterCell(2, 3);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid->Lines().size(), size_t(2));
        QCOMPARE(grid->CellText(2, 0), QStringLiteral("A01"));
        QCOMPARE(grid->Quantity(2), 4.0);
        QCOMPARE(grid->LineRowCount(), ui::LineGrid::InitialLineRows);
        QVERIFY(modified.count() > 0);
        if (kind == 1)
            QCOMPARE(grid->Total(), 30.0); // 2 × 5 + 4 × 5
        if (kind == 2)
            QCOMPARE(grid->Total(), 48.0); // 2 × 8 + 4 × 8

        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(grid->CurrentLine(), 2);
        QVERIFY(grid->CellText(2, 0).isEmpty());
        QCOMPARE(grid->CellText(3, 0), QStringLiteral("A01"));
        QCOMPARE(grid->Quantity(3), 4.0);

        for (int i = 0; i < 3; ++i) {
            grid->EnterCell(1, 1);
            QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        }
        QVERIFY(grid->Lines().empty());
        if (kind != 0) {
            QCOMPARE(grid->Total(), 0.0);
            QVERIFY(grid->CellText(grid->LineRowCount() + 1, 5).isEmpty() ||
                    grid->item(grid->TotalRow() - 1, 5)->text().isEmpty());
        }
        w->close();
        delete w;
    }

    // A scanner types the code and Enter, again and again: one line per
    // scan, the same goods twice on two lines, the cursor on the quantity
    // after each. A name, the base unit and the kind's price fill the line.
    void scanCodes_data() { kinds_data(); }
    void scanCodes()
    {
        QFETCH(int, kind);
        Shop shop;
        QPointer<QWidget> w;
        ui::LineGrid* grid = open(shop, w);
        QVERIFY(grid);
        grid->setFocus();
        grid->EnterCell(1, 0);
        scan(grid, "6901234567892", 1);
        scan(grid, "6901234567892", 2);
        scan(grid, "a01", 3); // ignoring case when no code matches exactly
        const data::GoodsLines lines = grid->Lines();
        QCOMPARE(lines.size(), size_t(3));
        QCOMPARE(lines[0].code, QStringLiteral("6901234567892"));
        QCOMPARE(lines[1].code, QStringLiteral("6901234567892"));
        QCOMPARE(lines[2].code, QStringLiteral("A01"));
        QCOMPARE(lines[2].name, QStringLiteral("货品A01"));
        QCOMPARE(lines[2].unit, QStringLiteral("个"));
        for (const auto& l : lines)
            QCOMPARE(l.quantity, 1.0);
        if (kind != 0) {
            QCOMPARE(lines[0].price, kind == 1 ? 2.0 : 3.5);
            QCOMPARE(lines[2].price, kind == 1 ? 5.0 : 8.0);
        }
        // A quantity typed into the cell the scan left is a quantity.
        typeKeys(grid, "6");
        QTRY_COMPARE(grid->Quantity(3), 6.0);
        QCOMPARE(grid->Lines().size(), size_t(3));
        w->close();
        delete w;
    }

    // The unit list that drops down on entering the unit cell closes once a
    // unit is chosen: no editor stays behind over the grid, and the next
    // keys move on through the grid.
    void unitChoiceClosesItsList_data() { kinds_data(); }
    void unitChoiceClosesItsList()
    {
        Shop shop;
        QPointer<QWidget> w;
        ui::LineGrid* grid = open(shop, w);
        QVERIFY(grid);
        grid->setFocus();
        grid->EnterCell(1, 0);
        scan(grid, "A01", 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QComboBox* list = nullptr;
        QTRY_VERIFY((list = grid->findChild<QComboBox*>(QStringLiteral("列表框_单位"))) != nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        // Chosen in the list that pops up (Alt+Down), then Enter.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* items = list->view();
        QTRY_VERIFY(items->isVisible());
        QTest::keyClick(items, Qt::Key_Down);
        QTest::keyClick(items, Qt::Key_Return);
        QTRY_COMPARE(grid->CellText(1, ui::LineGrid::UnitColumn), QStringLiteral("箱"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!openUnitList(grid));
        QTRY_COMPARE(w->focusWidget(), grid);
        QCOMPARE(grid->currentColumn(), int(ui::LineGrid::UnitColumn));
        QTest::keyClick(grid, Qt::Key_Right);
        QTRY_COMPARE(grid->currentColumn(), int(ui::LineGrid::QuantityColumn));
        QVERIFY(!openUnitList(grid));
        w->close();
        delete w;
    }

    // An unknown code is said, naming the row, and the picker opens with
    // the typed text as its find text. A service is no stock goods for a
    // quantity-only grid.
    void unknownCode_data() { kinds_data(); }
    void unknownCode()
    {
        QFETCH(int, kind);
        Shop shop;
        QPointer<QWidget> w;
        ui::LineGrid* grid = open(shop, w);
        QVERIFY(grid);
        fill(grid, 1, "A01", "1");
        grid->setFocus();
        grid->EnterCell(2, 0);
        const QString code = kind == 0 ? QStringLiteral("S01") : QStringLiteral("X99");
        typeKeys(grid, code);
        QTRY_COMPARE(shop.b.messages.Last(), trade::Texts::UnknownCodeTyped(2, code));
        trade::GoodsPickerWindow* picker = trade::GoodsPickerWindow::Existing();
        QVERIFY(picker);
        QTRY_VERIFY(picker->isVisible());
        QCOMPARE(picker->findChild<QComboBox*>(QStringLiteral("组合框_排序"))->currentText(), code);
        QCOMPARE(grid->CurrentLine(), 2);
        QVERIFY(grid->CellText(2, 1).isEmpty());
        w->close();
        delete w;
    }
};

QTEST_MAIN(GridRowsTest)
#include "tst_gridrows.moc"
