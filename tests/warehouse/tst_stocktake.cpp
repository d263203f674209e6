// The month-end stocktake: a small sheet counted into the exact
// adjustment lines, the hand-off to the requisition and transfer windows
// (the loaded warehouse, each window's own permission), reloading on
// another warehouse, two windows side by side, closing and printing.

#include "MovementFixture.h"
#include "WidgetDriver.h"
#include "shell/Permissions.h"
#include "shell/maintenance/Consistency.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"
#include "warehouse/RegisterWarehouse.h"
#include "warehouse/movements/MovementTexts.h"
#include "warehouse/movements/MovementWindow.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/stocktake/StocktakeModel.h"
#include "warehouse/stocktake/StocktakePrint.h"
#include "warehouse/stocktake/StocktakeSheet.h"
#include "warehouse/stocktake/StocktakeTexts.h"
#include "warehouse/stocktake/StocktakeWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace warehouse;
using stocktake::StocktakeModel;
namespace st = stocktake::Texts;

namespace {

// The sheet's goods besides A1 and K1: N1 held only in 二号仓, E1 counted
// as booked, U1 never counted.
struct Sheet {
    movement_fixture::Shop shop;
    // Goods ids returned by AddGoods, filled in by setUpSheet.
    qint64 none = 0;
    qint64 equal = 0;
    qint64 uncounted = 0;
};

// Builds the shop and adds N1, E1 and U1, each with one unit 个. It then books 7 of N1 in 二号仓, and
// 5 of E1 and 2 of U1 in 主仓库.
Sheet setUpSheet(data::Database& db)
{
    Sheet s;
    s.shop = movement_fixture::SetUpShop(db);
    s.none = fixture::AddGoods(db, QStringLiteral("N1"), QStringLiteral("个"), {{QStringLiteral("个"), 1, 2, 3}});
    s.equal = fixture::AddGoods(db, QStringLiteral("E1"), QStringLiteral("个"), {{QStringLiteral("个"), 1, 2, 3}});
    s.uncounted = fixture::AddGoods(db, QStringLiteral("U1"), QStringLiteral("个"), {{QStringLiteral("个"), 1, 2, 3}});
    // Each booking raises the per-warehouse row and the goods' total by the same quantity, so the
    // books stay consistent for shell::CheckConsistency in adjustedBooksHoldTheCounts.
    const auto stock = [&db](qint64 goods, int warehouse, double quantity) {
        db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, ?, ?)"),
                      {goods, warehouse, quantity});
        db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=总库存量+? where 货品ID=?"), {quantity, goods});
    };
    stock(s.none, s.shop.second, 7);
    stock(s.equal, s.shop.main, 5);
    stock(s.uncounted, s.shop.main, 2);
    return s;
}

int rowOf(const stocktake::StocktakeSheet& sheet, const QString& code)
{
    // Linear search by code. It returns -1 when the code is absent, which makes type return false
    // instead of writing to some other row.
    for (size_t i = 0; i < sheet.size(); ++i)
        if (sheet[i].code == code)
            return int(i);
    return -1;
}

// A typed cell of the sheet, as the grid's editor commits it.
bool type(StocktakeModel* model, const QString& code, int column, const QString& text)
{
    // Rows are found by code, so counts land on the right goods however the sheet is ordered.
    // Returns false when the code is absent or the model refuses the text.
    const int row = rowOf(model->Sheet(), code);
    return row >= 0 && model->setData(model->index(row, column), text);
}

// Counts of the fixture: a shortage, a surplus (booked by transfer), a
// goods without a stock row, an equal count.
void countSheet(StocktakeModel* model)
{
    // A1: 97 counted against 100 held, a shortage of 3.
    QVERIFY(type(model, QStringLiteral("A1"), StocktakeModel::Counted, QStringLiteral("97")));
    // K1: 11 counted against 10.5 held, a surplus of 0.5, which its method sends to the transfer
    // document.
    QVERIFY(type(model, QStringLiteral("K1"), StocktakeModel::Counted, QStringLiteral("11")));
    QVERIFY(type(model, QStringLiteral("K1"), StocktakeModel::Method, st::ByTransfer));
    // N1: 4 counted where 主仓库 holds nothing, so the whole 4 is surplus.
    QVERIFY(type(model, QStringLiteral("N1"), StocktakeModel::Counted, QStringLiteral("4")));
    // E1: 5 counted, the same as held, leaving an adjustment of 0.
    QVERIFY(type(model, QStringLiteral("E1"), StocktakeModel::Counted, QStringLiteral("5")));
}

data::GoodsLine adjustment(int row, const QString& code, const QString& unit, double quantity)
{
    // Expected lines carry the stocktake remark, as the lines produced from the sheet do.
    return movement_fixture::Line(row, code, unit, quantity, movements::Texts::StocktakeRemark);
}

// Collects the shown top-level windows of one type, so a test can count and reach the documents
// that 调整 or Adjust opened.
template <class W>
QList<W*> openWindows()
{
    QList<W*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<W*>(w); m && !m->testAttribute(Qt::WA_WState_Hidden) && m->isVisible())
            found << m;
    return found;
}

QStringList describe(const data::GoodsLines& lines)
{
    QStringList out;
    // Lines become text of row, code, unit, quantity and remark, so that QCOMPARE can compare
    // lists of them and print any difference readably.
    for (const auto& l : lines)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(l.row).arg(l.code, l.unit).arg(l.quantity).arg(l.remark);
    return out;
}

} // namespace

class StocktakeTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        books = std::make_unique<TestBooks>();
        QVERIFY(books->IsValid());
        sheet = setUpSheet(books->db);
        warehouse::RegisterWarehouseChecks();
    }
    void cleanup()
    {
        // Any document or stocktake window a test left open is deleted before the books whose
        // session it was built on.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<movements::MovementWindow*>(w) || qobject_cast<stocktake::StocktakeWindow*>(w))
                delete w;
        delete trade::GoodsPickerWindow::Existing();
        books.reset();
    }

    void sheetOfAWarehouse();
    void countsGiveExactAdjustmentLines();
    void adjustHandsTheLoadedWarehouseToBothDocuments();
    void adjustedBooksHoldTheCounts();
    void savedAdjustmentIsNotOfferedAgain();
    void findAndCountedOnly_data();
    void findAndCountedOnly();
    void refusedCountIsSaid();
    void eachOpenedWindowChecksItsPermission();
    void anotherWarehouseReloadsAfterAsking();
    void twoWindowsKeepTheirOwnSheets();
    void closingAsksWhileCountsAreTyped();
    void printedSheet();

private:
    shell::Session& session() { return *books->session; }
    stocktake::StocktakeWindow* openWindow()
    {
        auto* w = new stocktake::StocktakeWindow(session(), nullptr);
        w->show();
        return w;
    }

    std::unique_ptr<TestBooks> books;
    Sheet sheet;
};

void StocktakeTest::sheetOfAWarehouse()
{
    const auto main = stocktake::LoadStocktakeSheet(books->db, sheet.shop.main, st::ByRequisition);
    // Stock goods only, by category; the service "qt" is never counted.
    QStringList codes;
    for (const auto& r : main)
        codes << r.code;
    // N1 is listed although 主仓库 holds none of it.
    QCOMPARE(codes, (QStringList{"A1", "K1", "N1", "E1", "U1"}));
    const auto& a1 = main[0];
    // A1 has 120 in all and 100 in 主仓库, so Others(), the stock held elsewhere, is 120 − 100 = 20.
    QCOMPARE(a1.total, 120.0);
    QCOMPARE(a1.held, 100.0);
    QCOMPARE(a1.Others(), 20.0);
    QCOMPARE(a1.unit, QStringLiteral("个"));
    QCOMPARE(a1.category, QStringLiteral("默认类别"));
    // Each row starts with the method the sheet was loaded with, no count and no adjustment.
    QCOMPARE(a1.method, st::ByRequisition);
    QVERIFY(!a1.counted && !a1.adjustment);
    const auto& n1 = main[size_t(rowOf(main, "N1"))];
    QCOMPARE(n1.held, 0.0);
    QCOMPARE(n1.Others(), 7.0);

    // Read for 二号仓, the same goods show its held quantities: 7 of N1, and 20 of A1, the 20 that
    // counted as others above.
    const auto second = stocktake::LoadStocktakeSheet(books->db, sheet.shop.second, st::ByTransfer);
    QCOMPARE(second[size_t(rowOf(second, "N1"))].held, 7.0);
    QCOMPARE(second[0].held, 20.0);

    // Grouped by category key, goods in the order they were entered.
    books->db.ExecuteSql(QStringLiteral("insert into 货品类别 (货品类别) values ('五金')"));
    // Moving A1 and E1 to the newly inserted category puts them after the default category, whose
    // key is smaller, while each group keeps the goods' entry order.
    books->db.ExecuteSql(QStringLiteral("update 货品资料 set 类别ID=? where 货品编码 in ('A1', 'E1')"),
                         {books->db.LastInsertId()});
    codes.clear();
    for (const auto& r : stocktake::LoadStocktakeSheet(books->db, sheet.shop.main, st::ByRequisition))
        codes << r.code + r.category;
    QCOMPARE(codes, (QStringList{"K1默认类别", "N1默认类别", "U1默认类别", "A1五金", "E1五金"}));
}

void StocktakeTest::countsGiveExactAdjustmentLines()
{
    StocktakeModel model;
    model.SetSheet(stocktake::LoadStocktakeSheet(books->db, sheet.shop.main, st::ByRequisition));
    countSheet(&model);
    // 调整数量 is book − count: a shortage leaves, a surplus enters.
    const auto adjustmentOf = [&model](const char* code) {
        return model.Sheet()[size_t(rowOf(model.Sheet(), code))].adjustment;
    };
    // The adjustments are 100 − 97 = 3, 10.5 − 11 = −0.5, 0 − 4 = −4 and 5 − 5 = 0; U1 has no
    // count and so no adjustment.
    QCOMPARE(adjustmentOf("A1"), std::optional<double>(3));
    QCOMPARE(adjustmentOf("K1"), std::optional<double>(-0.5));
    QCOMPARE(adjustmentOf("N1"), std::optional<double>(-4));
    QCOMPARE(adjustmentOf("E1"), std::optional<double>(0));
    QCOMPARE(adjustmentOf("U1"), std::optional<double>());
    // A typed-over adjustment of an uncounted row is never booked.
    QVERIFY(type(&model, "U1", StocktakeModel::Adjustment, "9"));
    // The model accepts a typed adjustment, but refuses text that is not a number as a count and
    // refuses 报废 as a method.
    QVERIFY(!type(&model, "A1", StocktakeModel::Counted, "九十"));
    QVERIFY(!type(&model, "A1", StocktakeModel::Method, "报废"));

    // Each method gets its own lines, numbered from 1. E1's zero adjustment and U1's typed-over
    // one are left out.
    QCOMPARE(describe(stocktake::StocktakeAdjustmentLines(model.Sheet(), st::ByRequisition)),
             describe({adjustment(1, "A1", "个", 3), adjustment(2, "N1", "个", -4)}));
    QCOMPARE(describe(stocktake::StocktakeAdjustmentLines(model.Sheet(), st::ByTransfer)),
             describe({adjustment(1, "K1", "kg", -0.5)}));
    QVERIFY(stocktake::HasCountedRows(model.Sheet(), st::ByTransfer));
    // A count cleared again takes its row out of the adjustment.
    QVERIFY(type(&model, "K1", StocktakeModel::Counted, ""));
    QVERIFY(!stocktake::HasCountedRows(model.Sheet(), st::ByTransfer));
}

void StocktakeTest::adjustHandsTheLoadedWarehouseToBothDocuments()
{
    session().DefaultWarehouseIndex = 1;  // the window opens on 二号仓 ...
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    QCOMPARE(w->LoadedWarehouse(), sheet.shop.second);
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("组合框_盘点仓库"));
    combo->setCurrentIndex(0);  // ... and is switched to 主仓库
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to trigger the reload. Nothing is typed yet, so no question is asked.
    emit combo->activated(0);
    QCOMPARE(w->LoadedWarehouse(), sheet.shop.main);
    countSheet(w->Model());
    QVERIFY(w->IsModified());

    // 调整 hands the counts over and leaves the sheet unmodified, opening one requisition and one
    // transfer.
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("按钮_调整")), Qt::LeftButton);
    QVERIFY(!w->IsModified());
    const auto requisitions = openWindows<movements::MaterialRequisitionWindow>();
    const auto transfers = openWindows<movements::WarehouseTransferWindow>();
    QCOMPARE(requisitions.size(), 1);
    QCOMPARE(transfers.size(), 1);

    auto* r = requisitions.first();
    // Both documents take the warehouse the sheet was loaded from, 主仓库, not the default 二号仓 that
    // the window opened on.
    QCOMPARE(r->findChild<QComboBox*>(QStringLiteral("组合框_仓库"))->currentData().toInt(), sheet.shop.main);
    QCOMPARE(describe(r->Grid()->Lines()), describe({adjustment(1, "A1", "个", 3), adjustment(2, "N1", "个", -4)}));
    QVERIFY(r->IsModified());
    // The requisition is edited but unsaved, with a negative Position.
    // savedAdjustmentIsNotOfferedAgain uses the same sign to pick out the unsaved window.
    QVERIFY(r->Position() < 0);

    auto* t = transfers.first();
    QCOMPARE(t->findChild<QComboBox*>(QStringLiteral("组合框_调出仓库"))->currentData().toInt(), sheet.shop.main);
    // Only 调出仓库 is filled; the receiving warehouse is left for the user to choose.
    QCOMPARE(t->findChild<QComboBox*>(QStringLiteral("组合框_调入仓库"))->currentIndex(), -1);
    QCOMPARE(describe(t->Grid()->Lines()), describe({adjustment(1, "K1", "kg", -0.5)}));
    QVERIFY(t->IsModified());
}

void StocktakeTest::adjustedBooksHoldTheCounts()
{
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    countSheet(w->Model());
    w->Adjust();
    auto* r = openWindows<movements::MaterialRequisitionWindow>().value(0);
    auto* t = openWindows<movements::WarehouseTransferWindow>().value(0);
    QVERIFY(r && t);
    // The transfer needs the warehouse the surplus came from.
    QVERIFY(!t->Save());
    QCOMPARE(books->messages.Last(), QStringLiteral("请选择调入仓库！"));
    auto* in = t->findChild<QComboBox*>(QStringLiteral("组合框_调入仓库"));
    // Index 1 is 二号仓, as the later stock check of K1 there confirms. activated is emitted by hand,
    // as in the test above.
    in->setCurrentIndex(1);
    emit in->activated(1);
    QVERIFY(t->Save());
    QVERIFY(r->Save());

    // 主仓库 now holds what was counted; the goods without a row got one.
    data::Database& db = books->db;
    QCOMPARE(fixture::WarehouseStock(db, sheet.shop.pieces, sheet.shop.main), 97.0);
    // Transferring −0.5 out of 主仓库 raises its 10.5 to 11 and leaves 二号仓, which held no K1, at
    // −0.5. K1's total stays 10.5, while A1 falls from 120 to 117.
    QCOMPARE(fixture::WarehouseStock(db, sheet.shop.weighed, sheet.shop.main), 11.0);
    // N1 now has a stock row in 主仓库, holding the 4 counted.
    QCOMPARE(fixture::WarehouseStock(db, sheet.none, sheet.shop.main), 4.0);
    QCOMPARE(fixture::WarehouseStock(db, sheet.equal, sheet.shop.main), 5.0);
    // U1 was never counted and keeps its 2.
    QCOMPARE(fixture::WarehouseStock(db, sheet.uncounted, sheet.shop.main), 2.0);
    QCOMPARE(fixture::WarehouseStock(db, sheet.shop.weighed, sheet.shop.second), -0.5);
    QCOMPARE(fixture::Stock(db, sheet.shop.pieces), 117.0);
    QCOMPARE(fixture::Stock(db, sheet.shop.weighed), 10.5);
    QCOMPARE(shell::CheckConsistency(db), QStringList());
    // A requisition of a shortage and a surplus costs 3 × 4.25 − 4 × 0.
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 成本 from 领料单")), 12.75);
}

void StocktakeTest::savedAdjustmentIsNotOfferedAgain()
{
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    auto* adjust = w->findChild<QPushButton*>(QStringLiteral("按钮_调整"));
    // 97 of A1 counted where the books hold 100 in 主仓库.
    QVERIFY(type(w->Model(), "A1", StocktakeModel::Counted, "97"));
    QTest::mouseClick(adjust, Qt::LeftButton);
    QCOMPARE(openWindows<movements::MaterialRequisitionWindow>().size(), 1);
    // Until the requisition is saved or closed, the shortage is not handed out again.
    QVERIFY(!adjust->isEnabled());
    QVERIFY(openWindows<movements::MaterialRequisitionWindow>().first()->Save());
    QCOMPARE(fixture::WarehouseStock(books->db, sheet.shop.pieces, sheet.shop.main), 97.0);

    // The sheet shows the books as they are now; the count is kept and matches.
    const auto& a1 = w->Model()->Sheet()[size_t(rowOf(w->Model()->Sheet(), "A1"))];
    // Saving refreshed the sheet: held is 100 − 3 = 97 and the total 120 − 3 = 117. With the kept
    // count of 97, the adjustment is 0.
    QCOMPARE(a1.held, 97.0);
    QCOMPARE(a1.total, 117.0);
    QCOMPARE(a1.counted, std::optional<double>(97));
    QCOMPARE(a1.adjustment, std::optional<double>(0));
    QVERIFY(adjust->isEnabled());
    // With nothing left to adjust, 调整 only says so and opens nothing.
    QTest::mouseClick(adjust, Qt::LeftButton);
    QCOMPARE(books->messages.Last(), st::NothingToAdjust);
    QCOMPARE(openWindows<movements::MaterialRequisitionWindow>().size(), 1);
    QCOMPARE(fixture::WarehouseStock(books->db, sheet.shop.pieces, sheet.shop.main), 97.0);

    // A document closed unsaved gives "调整" back.
    QVERIFY(type(w->Model(), "A1", StocktakeModel::Counted, "95"));
    QTest::mouseClick(adjust, Qt::LeftButton);
    QVERIFY(!adjust->isEnabled());
    // The saved requisition is still open beside the new one. Deleting the window with a negative
    // Position closes the unsaved document, and the stock stays at the saved 97.
    const auto opened = openWindows<movements::MaterialRequisitionWindow>();
    QCOMPARE(opened.size(), 2);
    for (auto* r : opened)
        if (r->Position() < 0)
            delete r;
    QVERIFY(adjust->isEnabled());
    QCOMPARE(fixture::WarehouseStock(books->db, sheet.shop.pieces, sheet.shop.main), 97.0);
}

void StocktakeTest::findAndCountedOnly_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("countedOnly");
    QTest::addColumn<QStringList>("shown");
    // Names "货品A1" ...: initials "hpa1".
    QTest::newRow("everything") << "" << false << QStringList{"A1", "K1", "N1", "E1", "U1"};
    QTest::newRow("by code") << "k" << false << QStringList{"K1"};
    QTest::newRow("by name") << "货品E" << false << QStringList{"E1"};
    // Finding ignores case: "k" finds K1, and "HPU" matches U1's initials.
    QTest::newRow("by pinyin initials") << "HPU" << false << QStringList{"U1"};
    QTest::newRow("no such goods") << "xyz" << false << QStringList{};
    // N1 is counted with 0, and a zero count still counts as counted.
    QTest::newRow("counted only") << "" << true << QStringList{"A1", "N1"};
    QTest::newRow("counted and found") << "n" << true << QStringList{"N1"};
}

void StocktakeTest::findAndCountedOnly()
{
    QFETCH(QString, find);
    QFETCH(bool, countedOnly);
    QFETCH(QStringList, shown);
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    QVERIFY(type(w->Model(), "A1", StocktakeModel::Counted, "97"));
    QVERIFY(type(w->Model(), "N1", StocktakeModel::Counted, "0"));
    drive::Type(w->findChild<QLineEdit*>(QStringLiteral("编辑框_查找")), find);
    w->findChild<QCheckBox*>(QStringLiteral("选择框_只显示已盘点"))->setChecked(countedOnly);
    // The view's model shows only the found rows, so its row 0 need not be sheet row 0: with "n"
    // it is N1, which is sheet row 2.
    auto* grid = w->findChild<QTableView*>(QStringLiteral("业务表格"));
    QStringList codes;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        codes << grid->model()->index(r, StocktakeModel::Code).data().toString();
    QCOMPARE(codes, shown);

    // A count typed in a found row lands on its goods.
    if (!shown.isEmpty()) {
        // Written through the view's model, the count lands in the sheet on the first goods shown.
        QVERIFY(grid->model()->setData(grid->model()->index(0, StocktakeModel::Counted), QStringLiteral("3")));
        QCOMPARE(w->Model()->Sheet()[size_t(rowOf(w->Model()->Sheet(), shown.first()))].counted,
                 std::optional<double>(3));
    }
}

void StocktakeTest::refusedCountIsSaid()
{
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    auto* grid = w->findChild<QTableView*>(QStringLiteral("业务表格"));
    // Row 0 is A1. The refused text leaves its count empty and the window unmodified.
    QVERIFY(!grid->model()->setData(grid->model()->index(0, StocktakeModel::Counted), QStringLiteral("九十")));
    // QTRY_COMPARE waits for the message, which may be shown after setData returns.
    QTRY_COMPARE(books->messages.Last(), st::NotAQuantity("A1", QStringLiteral("盘点量"), QStringLiteral("九十")));
    QVERIFY(!w->Model()->Sheet()[0].counted);
    QVERIFY(!w->IsModified());
}

void StocktakeTest::eachOpenedWindowChecksItsPermission()
{
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    countSheet(w->Model());
    // The permission is taken away after the window is open and counted, so only the checks made
    // as Adjust opens each document can refuse.
    books->db.ExecuteSql(QStringLiteral("update 员工类别 set 仓库=0 where 员工类别=?"), {session().CurrentOperator});
    w->Adjust();
    // Both documents are refused, each by its own check.
    QCOMPARE(books->messages.Texts(), (QStringList{shell::kNoPermission, shell::kNoPermission}));
    // No movement window of either kind is left open.
    QVERIFY(openWindows<movements::MovementWindow>().isEmpty());
}

void StocktakeTest::anotherWarehouseReloadsAfterAsking()
{
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("组合框_盘点仓库"));
    countSheet(w->Model());

    // No (the default) keeps the counts, the sheet and the choice.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The question defaults to No and no answer is queued, so it is answered No. The combo goes
    // back to index 0, and 主仓库 stays loaded with its counts.
    QCOMPARE(books->messages.questions.size(), size_t(1));
    QCOMPARE(books->messages.questions[0].text, st::AskReload);
    QCOMPARE(books->messages.questions[0].defaultAnswer, ui::Answer::No);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(w->LoadedWarehouse(), sheet.shop.main);
    QVERIFY(w->Model()->Sheet()[0].counted);

    // A queued yes lets the switch go ahead: 二号仓 is loaded with 20 of A1 held, the counts are
    // dropped, and nothing is left modified.
    books->messages.answers.push_back(true);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCOMPARE(w->LoadedWarehouse(), sheet.shop.second);
    QCOMPARE(w->Model()->Sheet()[0].held, 20.0);
    QVERIFY(!w->Model()->Sheet()[0].counted);
    QVERIFY(!w->IsModified());

    // Nothing typed: another warehouse is read without a question.
    books->messages.Clear();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QVERIFY(books->messages.questions.empty());
    QCOMPARE(w->Model()->Sheet()[0].held, 100.0);
}

void StocktakeTest::twoWindowsKeepTheirOwnSheets()
{
    QPointer<stocktake::StocktakeWindow> first = openWindow();
    QPointer<stocktake::StocktakeWindow> second = openWindow();
    auto* combo = second->findChild<QComboBox*>(QStringLiteral("组合框_盘点仓库"));
    // Nothing is typed in the second window, so switching its warehouse asks nothing.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // Refreshing the first window rereads only its own 主仓库: it keeps 100 of A1 while the second
    // window shows 二号仓's 20.
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("按钮_刷新库存")), Qt::LeftButton);
    QCOMPARE(first->Model()->Sheet()[0].held, 100.0);
    QCOMPARE(second->Model()->Sheet()[0].held, 20.0);

    QVERIFY(type(first->Model(), "A1", StocktakeModel::Counted, "99"));
    // The requisition takes the first window's warehouse, and the second window stays unmodified.
    first->Adjust();
    auto* r = openWindows<movements::MaterialRequisitionWindow>().value(0);
    QVERIFY(r);
    QCOMPARE(r->findChild<QComboBox*>(QStringLiteral("组合框_仓库"))->currentData().toInt(), sheet.shop.main);
    QVERIFY(!second->IsModified());
}

void StocktakeTest::closingAsksWhileCountsAreTyped()
{
    QPointer<stocktake::StocktakeWindow> w = openWindow();
    QVERIFY(type(w->Model(), "A1", StocktakeModel::Counted, "1"));
    // With a count typed, close asks AskClose and is refused while no answer is queued; a queued
    // yes lets it close.
    QVERIFY(!w->close());
    QCOMPARE(books->messages.questions.back().text, st::AskClose);
    QCOMPARE(books->messages.questions.back().title, st::AskTitle);
    books->messages.answers.push_back(true);
    QVERIFY(w->close());
}

void StocktakeTest::printedSheet()
{
    stocktake::StocktakeSheet counted = stocktake::LoadStocktakeSheet(books->db, sheet.shop.main, st::ByRequisition);
    // Row 1 is K1, since the sheet runs A1, K1, and so on; it is counted at 11.
    counted[1].SetCounted(11);
    const ui::PrintTable table = stocktake::StocktakePrintTable(counted, QStringLiteral("主仓库"), QDate(2024, 5, 31));
    QStringList texts;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList cells;
        for (const auto& c : table.RowAt(r).cells)
            cells << c.text;
        texts << cells.join(QLatin1Char('|'));
    }
    // Three heading rows come first: the caption, a subtitle with the warehouse and the date
    // written year-month-day, and the column names. One row per goods follows.
    QCOMPARE(texts.value(0), st::Caption);
    QCOMPARE(texts.value(1), st::PrintSubtitle(QStringLiteral("主仓库"), QStringLiteral("2024-05-31")));
    QCOMPARE(texts.value(2), st::Columns.join(QLatin1Char('|')));
    // Row 4 is K1, the second goods: its book figures 10.5, 0 and 10.5 (nothing outside 主仓库), the
    // count 11, book minus count −0.5, and its method last.
    QCOMPARE(texts.value(4), QStringLiteral("K1|货品K1|默认类别|kg|10.5|0|10.5|11|-0.5|领料"));
    // Five goods rows follow the three headings, with nothing after them.
    QCOMPARE(texts.size(), 3 + 5);
}

QTEST_MAIN(StocktakeTest)
#include "tst_stocktake.moc"
