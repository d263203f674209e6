/*
 * Drives the goods, category, warehouse and stock windows through their named child controls. Each
 * test checks what a window shows, what it writes to the TestBooks database, and which messages it
 * raises. Messages are answered in order from books.messages.answers and recorded in its shown,
 * asked and questions lists. File dialogs are answered by a FixedFiles instance, and desktop
 * opening is replaced by noDesktop; both are set as process-wide hooks with sheets::SetFileChooser
 * and SetDocumentOpener. cleanup() clears those hooks and the list's editor opener after each
 * test, so no hook outlives the local objects it points to.
 */
#include "GoodsTestData.h"
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "masterdata/goods/GoodsCategoryWindow.h"
#include "masterdata/goods/GoodsEditWindow.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/goods/StockSheetDialogs.h"
#include "masterdata/sheets/FileDialogs.h"
#include "masterdata/sheets/SheetTexts.h"
#include "masterdata/sheets/Workbook.h"
#include "masterdata/warehouses/WarehouseStockWindow.h"
#include "masterdata/warehouses/WarehouseTexts.h"
#include "masterdata/warehouses/WarehouseWindow.h"
#include "ui/QueryTableModel.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace masterdata;
using namespace goodstest;
namespace t = masterdata::goodstexts;
namespace wt = masterdata::warehousetexts;

namespace {

// Answers the file dialogs with fixed paths.
class FixedFiles : public sheets::FileChooser {
public:
    // Returned by every save dialog. Tests set it before the action that saves.
    QString savePath;
    // Returned by every open dialog, which makes it the file an import reads.
    QString openPath;
    // The path the code suggested for the last save, so a test can check the proposed file name.
    QString proposed;
    QString SaveFileName(QWidget*, const QString&, const QString& proposedPath, const QString&) override
    {
        proposed = proposedPath;
        return savePath;
    }
    // Title and filter are ignored; the set openPath is always the answer.
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return openPath; }
};

// Document opener that opens nothing and returns false for every path, so exported files are never
// shown on the desktop during tests.
bool noDesktop(const QString&)
{
    return false;
}

// The key from the last editor opening; -1 until recordOpen first runs.
int g_openedWith = -1;
// Editor opener that only records the key and returns 0. The list passes the selected key for 修改
// and 0 for 新增.
int recordOpen(shell::Session&, QWidget*, int key)
{
    g_openedWith = key;
    return 0;
}

// Sends a bare FocusOut event, so a box's leave handling runs without moving real focus.
void focusOut(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// Sets the text through the existing item, which raises the table's item-changed handling the way
// a finished edit does. The item must already exist at that cell.
void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->item(row, column)->setText(text);
}

// Saves a screenshot when BELVO_SCREEN_DIR names a folder.
void screenshot(QWidget* w, const QString& name)
{
    // Without the variable, nothing is shown or saved, so normal runs never open windows here.
    const QString dir = qEnvironmentVariable("BELVO_SCREEN_DIR");
    if (dir.isEmpty())
        return;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The short wait lets painting finish before the grab.
    QTest::qWait(200);
    QVERIFY(w->grab().save(QDir(dir).filePath(name)));
}

bool writeCsv(const QString& path, const QByteArray& text)
{
    QFile f(path);
    // Writes the bytes as given, with no encoding added, and succeeds only if all of them were
    // written.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

class TestGoodsWindows : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after every test function, including after a failure.
    void cleanup();
    void editorSavesNewGoods();
    void editorGridRules();
    void editorEditThenAddAnother();
    void editorRefusesWithFocus();
    void editorKeepsStoredWeightedPrice_data();
    void editorKeepsStoredWeightedPrice();
    void editorKeepsStoredPrices();
    void editorRatioTyped_data();
    void editorRatioTyped();
    void editorFormatsPricesWhenLeft_data();
    void editorFormatsPricesWhenLeft();
    void editorRefusesChangesUnderStoredLines();
    void editorTabOrder();
    void openingStockImportExplainsAndOffersTemplate();
    void importNamesWrongColumns_data();
    void importNamesWrongColumns();
    void listDeleteAndEdit();
    void listSortToggles();
    void listExportAndImport();
    void categoryWindow();
    void warehouseWindowByKey();
    void stockWindow();
};

void TestGoodsWindows::categoryWindow()
{
    TestBooks books;
    GoodsCategoryWindow window(*books.session);
    auto* tree = drive::Control<QTreeWidget>(&window, "树型框");
    auto* name = drive::Control<QLineEdit>(&window, "编辑框_名称");
    auto* parent = drive::Control<QComboBox>(&window, "组合框_从属于");
    // The books start with a single top-level category.
    QCOMPARE(tree->topLevelItemCount(), 1);
    name->setText("水果");
    parent->setCurrentIndex(0); // under 默认类别
    drive::Click(&window, "按钮_保存");
    // An empty shown list means the save raised no message.
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    const int fruit = books.db.ScalarInt("SELECT 类别ID FROM 货品类别 WHERE 货品类别='水果'");
    // 父项目 holds the parent's 类别ID; 1 is 默认类别.
    QCOMPARE(books.db.ScalarInt("SELECT 父项目 FROM 货品类别 WHERE 类别ID=?", {fruit}), qint64(1));

    // 默认类别 may not move under its own child.
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(name->text(), QString("默认类别"));
    parent->setCurrentIndex(1);
    drive::Click(&window, "按钮_保存");
    QCOMPARE(books.messages.Texts(), QStringList{t::CategoryBadParent});
    // The refused move leaves 父项目 at 0, the top level.
    QCOMPARE(books.db.ScalarInt("SELECT 父项目 FROM 货品类别 WHERE 类别ID=1"), qint64(0));

    // Deleting it is refused while it holds goods and a sub-category; the leaf goes.
    books.messages.Clear();
    // Two yes answers are queued, so each delete that asks goes ahead.
    books.messages.answers = {true, true};
    drive::Click(&window, "按钮_删除");
    QCOMPARE(books.messages.Texts(), QStringList{t::CategoryHasGoods});
    // The leaf 水果 holds no goods and no children, so its delete asks and then succeeds.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    drive::Click(&window, "按钮_删除");
    QCOMPARE(books.messages.asked.back().text, t::AskDeleteCategory.arg("水果"));
    // Only 默认类别 is left, both in the table and in the tree.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品类别"), qint64(1));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
}

void TestGoodsWindows::cleanup()
{
    sheets::SetFileChooser(nullptr);
    sheets::SetDocumentOpener(nullptr);
    GoodsListWindow::SetEditorOpener(nullptr);
}

void TestGoodsWindows::editorSavesNewGoods()
{
    TestBooks books;
    // No key is passed, so the editor starts on new goods.
    GoodsEditWindow editor(*books.session, nullptr);
    QCOMPARE(editor.windowTitle(), t::EditNewCaption);
    QCOMPARE(drive::Control<QLineEdit>(&editor, "编辑框_次数")->text(), QString("0"));
    auto* name = drive::Control<QLineEdit>(&editor, "编辑框_名称");
    name->setText("  红富士苹果 ");
    // Leaving the name box fills the code, here hfspg. The stored name later shows the surrounding
    // spaces were dropped.
    focusOut(name);
    QCOMPARE(drive::Control<QLineEdit>(&editor, "编辑框_编码")->text(), QString("hfspg"));
    drive::Control<QComboBox>(&editor, "组合框_货品类别")->setCurrentIndex(0);
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    // Row 0 is the base unit: naming it checks BaseMark and sets the ratio to 1.
    setCell(grid, 0, GoodsEditWindow::UnitName, "个");
    QCOMPARE(grid->item(0, GoodsEditWindow::BaseMark)->checkState(), Qt::Checked);
    QCOMPARE(grid->item(0, GoodsEditWindow::Ratio)->text(), QString("1"));
    setCell(grid, 0, GoodsEditWindow::SalesPrice, "3.5");
    // Rows 1 and 2 add units at ratios 12 and 144; row 2 gets no price.
    setCell(grid, 1, GoodsEditWindow::UnitName, "箱");
    setCell(grid, 1, GoodsEditWindow::Ratio, "12");
    setCell(grid, 1, GoodsEditWindow::SalesPrice, "40");
    setCell(grid, 2, GoodsEditWindow::UnitName, "大箱");
    setCell(grid, 2, GoodsEditWindow::Ratio, "144");
    QVERIFY(editor.IsModified());

    editor.show();
    drive::Click(&editor, "按钮_确定");
    // On failure, the joined message texts explain what stopped the save.
    QVERIFY2(books.messages.shown.empty(), qPrintable(books.messages.Texts().join('|')));
    QVERIFY(books.session->OperationOk);
    // The new key lies above that of the goods already in the books.
    QVERIFY(editor.StoredKey() > 1);
    QCOMPARE(editor.StoredCode(), QString("hfspg"));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // Concatenating unit and ratio over rows sorted by ratio gives 个1,箱12,大箱144, which proves all
    // three unit rows were stored.
    QCOMPARE(books.db.ScalarText("SELECT group_concat(单位名称 || 比率, ',') FROM "
                                 "(SELECT 单位名称, 比率 FROM 价格信息表 WHERE 货品ID=? ORDER BY 比率)",
                                 {editor.StoredKey()}),
             QString("个1,箱12,大箱144"));
    // The stored name is trimmed, and the base unit is taken from row 0.
    QCOMPARE(books.db.ScalarText("SELECT 货品名称 || 基本单位 FROM 货品资料 WHERE 货品ID=?", {editor.StoredKey()}),
             QString("红富士苹果个"));
}

void TestGoodsWindows::editorGridRules()
{
    TestBooks books;
    GoodsEditWindow editor(*books.session, nullptr);
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    using G = GoodsEditWindow;
    // In an empty grid only row 0's unit name opens; the base ratio and mark never do.
    QVERIFY(editor.CanEditCell(0, G::UnitName));
    QVERIFY(!editor.CanEditCell(0, G::Ratio));
    QVERIFY(!editor.CanEditCell(0, G::BaseMark));
    QVERIFY(!editor.CanEditCell(1, G::UnitName));
    // Within a row, cells open in sequence: name, then ratio, then prices. A row opens only once
    // the row above has its ratio.
    setCell(grid, 0, G::UnitName, "个");
    QVERIFY(editor.CanEditCell(0, G::SalesPrice));
    QVERIFY(editor.CanEditCell(1, G::UnitName));
    QVERIFY(!editor.CanEditCell(1, G::Ratio)); // needs its name
    // A repeated unit is refused with SameUnit and the cell is cleared.
    setCell(grid, 1, G::UnitName, "个");          // a unit twice
    QCOMPARE(books.messages.Texts(), QStringList{t::SameUnit});
    QCOMPARE(grid->item(1, G::UnitName)->text(), QString());
    setCell(grid, 1, G::UnitName, "箱");
    QVERIFY(editor.CanEditCell(1, G::Ratio));
    QVERIFY(!editor.CanEditCell(1, G::PurchasePrice)); // needs its ratio
    QVERIFY(!editor.CanEditCell(2, G::UnitName));
    setCell(grid, 1, G::Ratio, "1"); // the base unit's ratio again
    QCOMPARE(books.messages.Last(), t::SameRatio);
    // The refused ratio is cleared as well, leaving row 1 without a ratio.
    QCOMPARE(grid->item(1, G::Ratio)->text(), QString());
    setCell(grid, 1, G::Ratio, "6");
    QVERIFY(editor.CanEditCell(1, G::PurchasePrice));
    QVERIFY(editor.CanEditCell(2, G::UnitName));
    // Row 3 stays closed because row 2 has no unit name yet.
    QVERIFY(!editor.CanEditCell(3, G::UnitName));
}

void TestGoodsWindows::editorEditThenAddAnother()
{
    TestBooks books;
    // Adds goods pg at price 3; the 箱 row below has ratio 12.
    const int key = AddGoods(books.db, "pg", "苹果", "个", 3);
    AddUnit(books.db, key, "箱", 12);
    GoodsEditWindow editor(*books.session, nullptr, key);
    QCOMPARE(editor.windowTitle(), t::EditCaption);
    auto* code = drive::Control<QLineEdit>(&editor, "编辑框_编码");
    QCOMPARE(code->text(), QString("pg"));
    QCOMPARE(drive::Control<QComboBox>(&editor, "组合框_货品类别")->currentText(), QString("默认类别"));
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    QCOMPARE(grid->item(1, GoodsEditWindow::UnitName)->text(), QString("箱"));
    // Stored prices are shown with two decimals.
    QCOMPARE(grid->item(0, GoodsEditWindow::SalesPrice)->text(), QString("3.00"));
    focusOut(code); // its own code, unchanged: no message
    QVERIFY(books.messages.shown.empty());
    // Loading the goods and leaving its unchanged code do not mark the editor modified.
    QVERIFY(!editor.IsModified());

    setCell(grid, 0, GoodsEditWindow::SalesPrice, "3.5");
    drive::Click(&editor, "按钮_增加"); // saves the edit, then starts a new goods
    QVERIFY(books.messages.shown.empty());
    // The edited base price was stored before the form was reset.
    QCOMPARE(books.db.ScalarDouble("SELECT 售货价 FROM 价格信息表 WHERE 货品ID=? AND 比率=1", {key}), 3.5);
    QVERIFY(editor.IsNew());
    QCOMPARE(editor.windowTitle(), t::EditNewCaption);
    QCOMPARE(code->text(), QString());
    QCOMPARE(grid->item(0, GoodsEditWindow::UnitName)->text(), QString("个")); // base unit stays
    QCOMPARE(grid->item(0, GoodsEditWindow::SalesPrice)->text(), QString());
    QCOMPARE(grid->item(1, GoodsEditWindow::UnitName)->text(), QString());
    QCOMPARE(drive::Control<QLineEdit>(&editor, "编辑框_次数")->text(), QString("2"));

    drive::Control<QLineEdit>(&editor, "编辑框_名称")->setText("香蕉");
    code->setText("xj");
    editor.show();
    // Save returns true when it stores, without going through the 确定 button.
    QVERIFY(editor.Save());
    QVERIFY(editor.StoredKey() != key);
    // qt, pg and the new 香蕉.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料"), qint64(3));
    // The new goods' save left the first goods' name and code alone.
    QCOMPARE(books.db.ScalarText("SELECT 货品名称 || 货品编码 FROM 货品资料 WHERE 货品ID=?", {key}), QString("苹果pg"));
    // The emptied price cells are empty: none of the first goods' prices
    // comes along.
    QCOMPARE(books.db.ScalarText("SELECT 购货价 || '/' || 售货价 || '/' || 最低售价 FROM 价格信息表 WHERE 货品ID=?",
                                 {editor.StoredKey()}),
             QString("0.0/0.0/0.0"));
}

void TestGoodsWindows::editorRefusesWithFocus()
{
    TestBooks books;
    AddGoods(books.db, "pg", "苹果");
    GoodsEditWindow editor(*books.session, nullptr);
    editor.show();
    auto* name = drive::Control<QLineEdit>(&editor, "编辑框_名称");
    auto* code = drive::Control<QLineEdit>(&editor, "编辑框_编码");
    // A code already used by pg is reported as soon as the box is left.
    code->setText("pg");
    focusOut(code);
    QCOMPARE(books.messages.Texts(), QStringList{t::CodeExists.arg("pg")});
    books.messages.Clear();
    // Save checks name, category, code, then unit, and reports only the first problem it finds.
    name->setText("");
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{"名称不能为空！"});
    books.messages.Clear();
    name->setText("梨");
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{"请选择货品类别！"});
    books.messages.Clear();
    drive::Control<QComboBox>(&editor, "组合框_货品类别")->setCurrentIndex(0);
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{t::CodeExists.arg("pg")});
    books.messages.Clear();
    code->setText("li");
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{t::EnterUnit});
    // After the refusals, OperationOk stays false.
    QVERIFY(!books.session->OperationOk);
    // "取消" leaves without asking and reports nothing stored.
    books.messages.Clear();
    drive::Click(&editor, "按钮_取消");
    QVERIFY(books.messages.asked.empty());
    // StoredKey 0 means nothing was stored, and the count of 2 is qt and pg.
    QCOMPARE(editor.StoredKey(), 0);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料"), qint64(2));
}

void TestGoodsWindows::editorKeepsStoredWeightedPrice_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("typed"); // empty: the box is left alone
    QTest::addColumn<QString>("shown"); // the box after it was left
    QTest::addColumn<double>("saved");
    // The six-decimal box text must not replace the stored value. Only a typed value, here 2.5, is
    // saved instead.
    QTest::newRow("many decimals") << 15.3333333 << QString() << QString("15.333333") << 15.3333333;
    QTest::newRow("seven digits") << 1234567.89 << QString() << QString("1234567.89") << 1234567.89;
    QTest::newRow("typed over") << 15.3333333 << QString("2.5") << QString("2.50") << 2.5;
}

void TestGoodsWindows::editorKeepsStoredWeightedPrice()
{
    QFETCH(double, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, saved);
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    QVERIFY(books.db.ExecuteSql("UPDATE 货品资料 SET 加权价=? WHERE 货品ID=?", {stored, key}));
    GoodsEditWindow editor(*books.session, nullptr, key);
    editor.show();
    auto* box = drive::Control<QLineEdit>(&editor, "编辑框_加权价");
    // Typing replaces the selection, and Return leaves the box so it is formatted.
    if (!typed.isEmpty()) {
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(box->text(), shown);
    drive::Control<QLineEdit>(&editor, "编辑框_名称")->setText("红苹果");
    // The appended space is trimmed on save, as the stored name 红苹果 shows.
    QTest::keyClick(drive::Control<QLineEdit>(&editor, "编辑框_名称"), Qt::Key_Space); // a typed change
    drive::Click(&editor, "按钮_确定");
    QVERIFY2(books.messages.shown.empty(), qPrintable(books.messages.Texts().join('|')));
    QCOMPARE(books.db.ScalarText("SELECT 货品名称 FROM 货品资料 WHERE 货品ID=?", {key}), QString("红苹果"));
    // An exact compare: an untouched box saves the stored double, not its rounded text.
    QCOMPARE(books.db.ScalarDouble("SELECT 加权价 FROM 货品资料 WHERE 货品ID=?", {key}), saved);
}

void TestGoodsWindows::editorKeepsStoredPrices()
{
    // A price with more digits than the cell shows is stored back unchanged;
    // a cell typed over stores what was typed.
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    QVERIFY(books.db.ExecuteSql("UPDATE 价格信息表 SET 购货价=1.23456789, 售货价=2.0000001 WHERE 货品ID=?", {key}));
    GoodsEditWindow editor(*books.session, nullptr, key);
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    // 1.23456789 shows rounded to 1.234568 in the purchase cell, and 2.0000001 shows as 2.00 in
    // the sales cell.
    QCOMPARE(grid->item(0, GoodsEditWindow::PurchasePrice)->text(), QString("1.234568"));
    QCOMPARE(grid->item(0, GoodsEditWindow::SalesPrice)->text(), QString("2.00"));
    setCell(grid, 0, GoodsEditWindow::LowestPrice, "1.5");
    editor.show();
    drive::Click(&editor, "按钮_确定");
    QVERIFY2(books.messages.shown.empty(), qPrintable(books.messages.Texts().join('|')));
    // Cells left alone save their stored values exactly, despite the rounded display.
    QCOMPARE(books.db.ScalarDouble("SELECT 购货价 FROM 价格信息表 WHERE 货品ID=?", {key}), 1.23456789);
    QCOMPARE(books.db.ScalarDouble("SELECT 售货价 FROM 价格信息表 WHERE 货品ID=?", {key}), 2.0000001);
    QCOMPARE(books.db.ScalarDouble("SELECT 最低售价 FROM 价格信息表 WHERE 货品ID=?", {key}), 1.5);
}

void TestGoodsWindows::editorRatioTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("stored"); // 0: refused naming the row
    QTest::newRow("12") << "12" << qint64(12);
    QTest::newRow("12.0") << "12.0" << qint64(12);
    // 1000000 is the largest ratio accepted; 3000000000 and 1e12 lie above it.
    QTest::newRow("the bound") << "1000000" << qint64(1000000);
    QTest::newRow("3000000000") << "3000000000" << qint64(0);
    QTest::newRow("1e12") << "1e12" << qint64(0);
    QTest::newRow("-12") << "-12" << qint64(0);
    // Fractions, negatives, zero, empty text and words are all refused. "12.0" counts as whole.
    QTest::newRow("0.5") << "0.5" << qint64(0);
    QTest::newRow("1e-9") << "1e-9" << qint64(0);
    QTest::newRow("12.7") << "12.7" << qint64(0);
    QTest::newRow("0") << "0" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("words") << "十二" << qint64(0);
}

void TestGoodsWindows::editorRatioTyped()
{
    QFETCH(QString, typed);
    QFETCH(qint64, stored);
    TestBooks books;
    GoodsEditWindow editor(*books.session, nullptr);
    drive::Control<QLineEdit>(&editor, "编辑框_名称")->setText("苹果");
    drive::Control<QLineEdit>(&editor, "编辑框_编码")->setText("pg");
    drive::Control<QComboBox>(&editor, "组合框_货品类别")->setCurrentIndex(0);
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    setCell(grid, 0, GoodsEditWindow::UnitName, "个");
    setCell(grid, 1, GoodsEditWindow::UnitName, "箱");
    setCell(grid, 1, GoodsEditWindow::Ratio, typed);
    editor.show();
    drive::Click(&editor, "按钮_确定");
    if (stored) {
        QVERIFY2(books.messages.shown.empty(), qPrintable(books.messages.Texts().join('|')));
        // An accepted ratio is rewritten in whole form, so "12.0" shows as 12.
        QCOMPARE(grid->item(1, GoodsEditWindow::Ratio)->text(), QString::number(stored));
        QCOMPARE(books.db.ScalarInt("SELECT 比率 FROM 价格信息表 WHERE 货品ID=? AND 单位名称='箱'", {editor.StoredKey()}),
                 stored);
    } else {
        // BadRatio names row 2 counted from 1, the unit 箱, and the bound 1000000.
        QCOMPARE(books.messages.Texts(), QStringList{t::BadRatio.arg(2).arg("箱", "1000000")});
        // A refused save keeps the editor open and writes no goods coded pg.
        QVERIFY(editor.isVisible());
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料 WHERE 货品编码='pg'"), qint64(0));
    }
}

void TestGoodsWindows::editorFormatsPricesWhenLeft_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // empty: refused naming the row
    // Prices show at least two decimals, and more are kept, as with 0.125. A currency sign and
    // thousands separators are dropped.
    QTest::newRow("one decimal") << "2.5" << "2.50" << "2.5";
    QTest::newRow("whole") << "3" << "3.00" << "3";
    QTest::newRow("three decimals kept") << "0.125" << "0.125" << "0.125";
    QTest::newRow("currency and separator") << "￥1,200" << "1200.00" << "1200";
    // An empty cell stays empty on screen and saves as 0.
    QTest::newRow("empty") << "" << "" << "0";
    // Words and values past 1000000000 stay as typed and are refused only when saving.
    QTest::newRow("words") << "三块" << "三块" << QString();
    QTest::newRow("past the bound") << "2000000000" << "2000000000" << QString();
}

void TestGoodsWindows::editorFormatsPricesWhenLeft()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    GoodsEditWindow editor(*books.session, nullptr, key);
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    setCell(grid, 0, GoodsEditWindow::SalesPrice, typed);
    // The cell is formatted as soon as it is set, before any save.
    QCOMPARE(grid->item(0, GoodsEditWindow::SalesPrice)->text(), shown);
    editor.show();
    drive::Click(&editor, "按钮_确定");
    if (stored.isEmpty()) {
        // BadPrice names row 1, the unit 个, the sales price column, and the bound.
        QCOMPARE(books.messages.Texts(), QStringList{t::BadPrice.arg(1).arg("个", t::SalesPriceName, "1000000000")});
        // After the refusal, the price AddGoods stored, 10, is unchanged.
        QCOMPARE(books.db.ScalarDouble("SELECT 售货价 FROM 价格信息表 WHERE 货品ID=?", {key}), 10.0);
    } else {
        QVERIFY2(books.messages.shown.empty(), qPrintable(books.messages.Texts().join('|')));
        QCOMPARE(books.db.ScalarDouble("SELECT 售货价 FROM 价格信息表 WHERE 货品ID=?", {key}), stored.toDouble());
    }
}

void TestGoodsWindows::editorRefusesChangesUnderStoredLines()
{
    // A receipt of 2 箱 at 12 brought 24; re-rating 箱 would make taking it
    // back move another quantity.
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    AddUnit(books.db, key, "箱", 12);
    // A stored business line of 2 箱 for this goods.
    QVERIFY(books.db.ExecuteSql(
        "INSERT INTO 业务单货品表 (单号, 货品ID, 单位名称, 数量) VALUES ('JH20240501001', ?, '箱', 2)", {key}));
    // 24 in warehouse 1 is the 2 箱 at 12 each.
    SetStock(books.db, key, 1, 24);
    GoodsEditWindow editor(*books.session, nullptr, key);
    editor.show();
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    // Re-rating 箱 while a stored line uses it is refused with RatioInUse, and 12 stays.
    setCell(grid, 1, GoodsEditWindow::Ratio, "10");
    drive::Click(&editor, "按钮_确定");
    QCOMPARE(books.messages.Texts(), QStringList{t::RatioInUse.arg("箱")});
    QVERIFY(editor.isVisible());
    QCOMPARE(books.db.ScalarInt("SELECT 比率 FROM 价格信息表 WHERE 货品ID=? AND 单位名称='箱'", {key}), qint64(12));

    books.messages.Clear();
    // The ratio goes back to 12, so only the change of method is refused next.
    setCell(grid, 1, GoodsEditWindow::Ratio, "12");
    drive::Control<QComboBox>(&editor, "组合框_核算方法")->setCurrentIndex(1);
    drive::Click(&editor, "按钮_确定");
    // A change of 核算方法 is refused with MethodInUse, and the stored method stays 0.
    QCOMPARE(books.messages.Texts(), QStringList{t::MethodInUse.arg("苹果")});
    QCOMPARE(books.db.ScalarInt("SELECT 核算方法 FROM 货品资料 WHERE 货品ID=?", {key}), qint64(0));

    // The base unit's ratio is 1 and cannot be typed over.
    QVERIFY(!editor.CanEditCell(0, GoodsEditWindow::Ratio));
    QCOMPARE(grid->item(0, GoodsEditWindow::Ratio)->text(), QString("1"));
    editor.OnCancel();
}

void TestGoodsWindows::editorTabOrder()
{
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    GoodsEditWindow editor(*books.session, nullptr, key);
    editor.show();
    // The tab and focus checks need the editor to be the active window.
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    QCOMPARE(grid->horizontalHeaderItem(GoodsEditWindow::LowestPrice)->text(), t::LowestPriceName);

    // The controls in the order of the layout: row by row, left to right.
    QStringList chain;
    auto* name = drive::Control<QLineEdit>(&editor, "编辑框_名称");
    // Walks the focus chain from the name box and collects the first 10 named, visible,
    // tab-focusable widgets; unnamed inner widgets are skipped.
    for (QWidget* w = name; chain.size() < 10; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&editor) && !w->objectName().isEmpty())
            chain << w->objectName();
    QCOMPARE(chain, QStringList({"编辑框_名称", "编辑框_编码", "组合框_货品类别", "组合框_核算方法", "编辑框_次数",
                                 "编辑框_加权价", "价格信息表", "按钮_增加", "按钮_确定", "按钮_取消"}));

    // Tab from the end of unit row 1 goes to row 2's unit name, skipping the
    // read-only base mark; from row 1's name it skips the base ratio.
    grid->setFocus();
    grid->setCurrentCell(0, GoodsEditWindow::LowestPrice);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), int(GoodsEditWindow::UnitName));
    QTest::keyClick(grid, Qt::Key_Backtab);
    QCOMPARE(grid->currentColumn(), int(GoodsEditWindow::LowestPrice));
    // The same while typing into the cell: the price is taken and formatted.
    grid->edit(grid->currentIndex());
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != grid);
    QTest::keyClicks(QApplication::focusWidget(), "4");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab commits 4, formatted as 4.00, before moving on.
    QCOMPARE(grid->item(0, GoodsEditWindow::LowestPrice)->text(), QString("4.00"));
    QTRY_COMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), int(GoodsEditWindow::UnitName));
    // Escape closes the cell editor that Tab opened in row 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    grid->setCurrentCell(0, GoodsEditWindow::UnitName);
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentColumn(), int(GoodsEditWindow::PurchasePrice));
    // Row 2 has no unit yet: Tab from its name leaves the grid.
    grid->setCurrentCell(1, GoodsEditWindow::UnitName);
    QTest::keyClick(grid, Qt::Key_Tab);
    // QTRY is used because focus leaves the grid only after queued events run.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(drive::Control<QPushButton>(&editor, "按钮_增加")));
    editor.OnCancel();
}

void TestGoodsWindows::openingStockImportExplainsAndOffersTemplate()
{
    TestBooks books;
    QTemporaryDir dir;
    FixedFiles files;
    files.savePath = dir.filePath("template.xlsx");
    sheets::SetFileChooser(&files);
    // Both hooks are cleared again by cleanup.
    sheets::SetDocumentOpener(&noDesktop);
    // An .xlsx workbook without sheet3: said so, with what is expected, and
    // the template is offered.
    QVERIFY(sheets::WriteXlsx(dir.filePath("wrong.xlsx"), {{"Sheet1", {{"编码", "数量"}}}}));
    files.openPath = dir.filePath("wrong.xlsx");
    // Yes to the offered template, which is then written to savePath.
    books.messages.answers = {true};
    // Returns false because nothing was imported.
    QVERIFY(!ImportOpeningStockFromFile(nullptr, *books.session));
    QCOMPARE(books.messages.questions.size(), size_t(1));
    const ui::Question& q = books.messages.questions[0];
    QCOMPARE(q.title, sheets::texts::CannotImportTitle);
    sheets::SheetTable none;
    QString why;
    // Reading the same file yields the reader's own message, which the question must start with.
    QVERIFY(!sheets::ReadSheet(files.openPath, t::OpeningStockSheet, none, why));
    QVERIFY(q.text.startsWith(why)); // the reader's own message stays
    QVERIFY(q.text.contains(t::OpeningStockLayout));
    QVERIFY(q.text.contains(t::OfferTemplate));

    sheets::SheetTable read;
    QString error;
    // The saved template has the opening stock headings and no rows.
    QVERIFY2(sheets::ReadSheet(files.savePath, t::OpeningStockSheet, read, error), qPrintable(error));
    QCOMPARE(read.headings, t::OpeningStockHeadings);
    QVERIFY(read.rows.isEmpty());

    // The template filled in imports.
    const int key = AddGoods(books.db, "pg", "苹果");
    // sheet3 in the template layout, with one row giving pg a quantity of 7.
    QVERIFY(sheets::WriteXlsx(files.savePath, {{"sheet3", {{"货品名称", "货品编码", "基本单位", "货品类别", "备注", "数量"},
                                                            {"苹果", "pg", "个", "", "", 7}}}}));
    files.openPath = files.savePath;
    books.messages.Clear();
    QVERIFY(ImportOpeningStockFromFile(nullptr, *books.session));
    QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
    // The 7 lands in warehouse 1.
    QCOMPARE(Stock(books.db, key, 1), 7.0);
}

void TestGoodsWindows::listDeleteAndEdit()
{
    TestBooks books;
    const int used = AddGoods(books.db, "pg", "苹果");
    const int free = AddGoods(books.db, "xj", "香蕉");
    // A business line against used makes that goods undeletable.
    books.db.ExecuteSql("INSERT INTO 业务单货品表 (单号, 货品ID, 单位名称, 数量) VALUES ('XS20240501001', ?, '个', 1)",
                        {used});
    GoodsListWindow::SetEditorOpener(&recordOpen);
    GoodsListWindow list(*books.session);
    // qt, pg and xj.
    QCOMPARE(list.Model()->rowCount(), 3);

    drive::Click(&list, "按钮_修改");
    // With no row selected, 修改 only reports ChooseGoods.
    QCOMPARE(books.messages.Texts(), QStringList{t::ChooseGoods});
    books.messages.Clear();

    list.SelectKey(used);
    books.messages.answers = {true};
    drive::Click(&list, "按钮_删除");
    // The delete asks first, then refuses with GoodsUsed, and the row stays.
    QCOMPARE(books.messages.asked.size(), size_t(1));
    QCOMPARE(books.messages.asked[0].text, t::AskDelete);
    QCOMPARE(books.messages.Texts(), QStringList{t::GoodsUsed});
    QCOMPARE(list.Model()->rowCount(), 3);

    books.messages.Clear();
    list.SelectKey(free);
    books.messages.answers = {false}; // No: nothing happens
    drive::Click(&list, "按钮_删除");
    QCOMPARE(list.Model()->rowCount(), 3);
    books.messages.answers = {true};
    drive::Click(&list, "按钮_删除");
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(list.Model()->rowCount(), 2);
    // RowOfKey gives -1 for a key no longer listed.
    QCOMPARE(list.Model()->RowOfKey(free), -1);

    list.SelectKey(used);
    drive::Click(&list, "按钮_修改");
    QCOMPARE(g_openedWith, used);
    drive::Click(&list, "按钮_新增");
    // 新增 opens the editor with key 0, meaning new goods.
    QCOMPARE(g_openedWith, 0);
}

void TestGoodsWindows::listSortToggles()
{
    TestBooks books;
    AddGoods(books.db, "b", "乙", "个", 5);
    books.db.ExecuteSql("INSERT INTO 货品类别 (类别ID, 货品类别, 父项目) VALUES (2, '甲类', 0)");
    // a sells at 7 and sits in the 甲类 category just added; the category sort below depends on
    // that.
    AddGoods(books.db, "a", "甲", "个", 7, 2);
    // A goods whose base unit has no price row is not listed.
    books.db.ExecuteSql("INSERT INTO 货品资料 (货品编码, 货品名称, 类别ID, 基本单位) VALUES ('z', '无价', 1, '个')");
    GoodsListWindow list(*books.session);
    auto codes = [&list] {
        QStringList c;
        for (int r = 0; r < list.Model()->rowCount(); ++r)
            c << list.Model()->TextAt(r, GoodsListModel::Code);
        return c;
    };
    // Opened in key order.
    QCOMPARE(codes(), QStringList({"qt", "b", "a"})); // key order
    auto* header = list.List()->horizontalHeader();
    // The first click on a column sorts ascending, and the second reverses it.
    emit header->sectionClicked(GoodsListModel::Code);
    QCOMPARE(codes(), QStringList({"a", "b", "qt"}));
    emit header->sectionClicked(GoodsListModel::Code);
    QCOMPARE(codes(), QStringList({"qt", "b", "a"}));
    // The category title starts descending: 默认类别 (U+9ED8) after 甲类 (U+7532).
    emit header->sectionClicked(GoodsListModel::Category);
    QCOMPARE(codes(), QStringList({"qt", "b", "a"}));
    emit header->sectionClicked(GoodsListModel::Category);
    // The second click reverses, so 甲类's a comes first.
    QCOMPARE(codes().first(), QString("a"));
    emit header->sectionClicked(GoodsListModel::SalesPrice);
    // Sales price ascending: qt at 0, b at 5, a at 7.
    QCOMPARE(codes(), QStringList({"qt", "b", "a"}));
    QCOMPARE(list.Model()->TextAt(2, GoodsListModel::SalesPrice), QString("7.00"));
    // The base-unit title only refills, in the current order.
    books.db.ExecuteSql("UPDATE 价格信息表 SET 售货价=1 WHERE 货品ID=(SELECT 货品ID FROM 货品资料 WHERE 货品编码='a')");
    emit header->sectionClicked(GoodsListModel::BaseUnit);
    // a's price is now 1, so the same ascending price order lists qt, a, b.
    QCOMPARE(codes(), QStringList({"qt", "a", "b"}));
}

void TestGoodsWindows::listExportAndImport()
{
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果");
    QTemporaryDir dir;
    FixedFiles files;
    files.savePath = dir.filePath("goods"); // the extension is added
    sheets::SetFileChooser(&files);
    sheets::SetDocumentOpener(&noDesktop);
    GoodsListWindow list(*books.session);
    drive::Click(&list, "按钮_导出EXCEL");
    QVERIFY(files.proposed.endsWith("货品资料_20240501.xlsx"));
    const QString written = dir.filePath("goods.xlsx");
    // The message names the written file with native separators.
    QCOMPARE(books.messages.Texts(), QStringList{sheets::texts::SavedAt.arg(QDir::toNativeSeparators(written))});
    sheets::SheetTable read;
    QString error;
    QVERIFY2(sheets::ReadSheet(written, "货品资料", read, error), qPrintable(error));
    // qt and pg.
    QCOMPARE(read.rows.size(), 2);

    // Opening stock from a .csv (a one-sheet file: its sheet name is not asked).
    books.messages.Clear();
    files.openPath = dir.filePath("opening.csv");
    // CSV header and one row giving pg 25.
    QVERIFY(writeCsv(files.openPath, "序号,编码,名称,单位,类别,数量\n1,pg,苹果,个,默认类别,25\n"));
    drive::Click(&list, "按钮_导入");
    QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
    QCOMPARE(Stock(books.db, key, 1), 25.0);
    // The list refreshes after the import and shows the new stock.
    QCOMPARE(list.Model()->TextAt(list.Model()->RowOfKey(key), GoodsListModel::Stock), QString("25"));

    // The export workbook has no sheet3: the user is told so and what is
    // expected, and may save a template (No here); nothing changes.
    books.messages.Clear();
    // The exported workbook holds only the 货品资料 sheet.
    files.openPath = written;
    drive::Click(&list, "按钮_导入");
    QCOMPARE(books.messages.questions.size(), size_t(1));
    QCOMPARE(books.messages.questions[0].title, sheets::texts::CannotImportTitle);
    QVERIFY(books.messages.questions[0].text.contains(t::OpeningStockLayout));
    QVERIFY(books.messages.shown.empty());
    // Stock is still 25 after the refused import.
    QCOMPARE(Stock(books.db, key, 1), 25.0);

    // The template button saves the empty sheet3.
    files.savePath = dir.filePath("template.xlsx");
    drive::Click(&list, "按钮_导入模板");
    sheets::SheetTable empty;
    QVERIFY2(sheets::ReadSheet(files.savePath, t::OpeningStockSheet, empty, error), qPrintable(error));
    QCOMPARE(empty.headings, t::OpeningStockHeadings);
}

// A sheet whose headings do not fit the columns read is refused before any
// row, naming the column, with the layout and the template offered; never
// "操作结束！" over nothing imported.
void TestGoodsWindows::importNamesWrongColumns_data()
{
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("why");
    // Column positions count from 1. MissingColumn gives the position and the heading that is
    // absent.
    QTest::newRow("quantity column missing") << QStringList{"货品名称", "货品编码"}
                                             << sheets::texts::MissingColumn.arg(6).arg(QStringLiteral("数量"));
    // UnknownColumn gives the position, the heading found, and the heading expected there.
    QTest::newRow("columns shifted") << QStringList{"货品编码", "货品名称", "基本单位", "货品类别", "数量"}
                                     << sheets::texts::UnknownColumn.arg(2).arg(QStringLiteral("货品名称"),
                                                                                QStringLiteral("货品编码"));
    // The column count is right; only the sixth heading is wrong.
    QTest::newRow("quantity under another heading")
        << QStringList{"货品名称", "货品编码", "基本单位", "货品类别", "备注", "单价"}
        << sheets::texts::UnknownColumn.arg(6).arg(QStringLiteral("单价"), QStringLiteral("数量"));
}

void TestGoodsWindows::importNamesWrongColumns()
{
    QFETCH(QStringList, headings);
    QFETCH(QString, why);
    TestBooks books;
    QTemporaryDir dir;
    FixedFiles files;
    files.openPath = dir.filePath("shifted.xlsx");
    sheets::SetFileChooser(&files);
    sheets::SetDocumentOpener(&noDesktop);
    const int key = AddGoods(books.db, "pg", "苹果");
    QVariantList heads, row;
    for (const QString& h : headings)
        heads << h;
    // The data row puts pg in column 2 and 7 everywhere else, so any row read would change stock.
    for (qsizetype i = 0; i < headings.size(); ++i)
        row << (i == 1 ? QVariant(QStringLiteral("pg")) : QVariant(7));
    QVERIFY(sheets::WriteXlsx(files.openPath, {{"sheet3", {heads, row}}}));
    // No to the offered template.
    books.messages.answers = {false};
    QVERIFY(!ImportOpeningStockFromFile(nullptr, *books.session));
    QCOMPARE(books.messages.questions.size(), size_t(1));
    const ui::Question& q = books.messages.questions[0];
    QCOMPARE(q.title, sheets::texts::CannotImportTitle);
    // The exact text: reason, layout and template offer, separated by blank lines.
    QCOMPARE(q.text, why + QStringLiteral("\n\n") + t::OpeningStockLayout + QStringLiteral("\n\n") + t::OfferTemplate);
    QVERIFY(books.messages.shown.empty());
    // Stock stays 0: the sheet was refused before any row was read.
    QCOMPARE(Stock(books.db, key, 1), 0.0);
}

void TestGoodsWindows::warehouseWindowByKey()
{
    TestBooks books;
    WarehouseWindow window(*books.session);
    auto* list = window.Tree();
    QCOMPARE(list->topLevelItemCount(), 1);
    // A second warehouse of the first one's name is refused: stock sheets
    // find their warehouse by name.
    drive::Control<QLineEdit>(&window, "编辑框_名称")->setText(" 主仓库");
    drive::Control<QLineEdit>(&window, "编辑框_位置")->setText("后院");
    drive::Click(&window, "按钮_保存");
    QCOMPARE(books.messages.Texts(), QStringList{wt::NameExists.arg("主仓库")});
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料"), qint64(1));
    books.messages.Clear();
    drive::Control<QLineEdit>(&window, "编辑框_名称")->setText("后仓库");
    drive::Click(&window, "按钮_保存");
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(list->topLevelItemCount(), 2);
    // After the save, the new warehouse is the current one.
    const int newKey = window.CurrentKey();
    QVERIFY(newKey > 1);
    // The refused save left warehouse 1's location unchanged.
    QCOMPARE(books.db.ScalarText("SELECT 位置 FROM 仓库资料 WHERE 仓库ID=1"), QString("店内"));

    // Selecting the first with unsaved changes asks; No drops them.
    drive::Control<QLineEdit>(&window, "编辑框_备注")->setText("未保存");
    books.messages.answers = {false};
    list->setCurrentItem(list->topLevelItem(0));
    QCOMPARE(books.messages.asked.size(), size_t(1));
    QCOMPARE(books.messages.asked[0].text, wt::AskSave);
    // No dropped the unsaved 备注, and the window moved to warehouse 1.
    QCOMPARE(window.CurrentKey(), 1);
    QCOMPARE(drive::Control<QLineEdit>(&window, "编辑框_位置")->text(), QString("店内"));
    QCOMPARE(books.db.ScalarText("SELECT 备注 FROM 仓库资料 WHERE 仓库ID=?", {newKey}), QString());

    // The first warehouse holds stock: deleting it is refused.
    const int goods = AddGoods(books.db, "pg", "苹果");
    // Gives warehouse 1 stock of 3 for pg.
    SetStock(books.db, goods, 1, 3);
    drive::Click(&window, "按钮_删除");
    QCOMPARE(books.messages.Texts(), QStringList{wt::WarehouseHasStock});
    QCOMPARE(list->topLevelItemCount(), 2);
    // The second one goes, by its key.
    list->setCurrentItem(list->topLevelItem(1));
    drive::Click(&window, "按钮_删除");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料"), qint64(1));
    // Only warehouse 1 remains.
    QCOMPARE(books.db.ScalarInt("SELECT 仓库ID FROM 仓库资料"), qint64(1));
}

void TestGoodsWindows::stockWindow()
{
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "红富士苹果");
    const int b = AddGoods(books.db, "xj", "香蕉");
    // AddWarehouse returns the new warehouse's key.
    const int second = AddWarehouse(books.db, "二号库");
    SetStock(books.db, a, 1, 8);
    SetStock(books.db, b, 1, 12.5);
    SetStock(books.db, b, second, 2);
    WarehouseStockWindow window(*books.session);
    QCOMPARE(window.windowTitle(), wt::StockCaption);
    // Three stock rows: a and b in warehouse 1, and b in 二号库.
    QCOMPARE(window.Model()->rowCount(), 3);
    auto* toggle = drive::Control<QPushButton>(&window, "按钮_显示所有货品");
    drive::Click(&window, "按钮_显示所有货品");
    QCOMPARE(toggle->text(), wt::ShowPerWarehouse);
    QCOMPARE(window.Model()->rowCount(), 4); // 其它 (no stock row) joins
    drive::Click(&window, "按钮_显示所有货品");
    QCOMPARE(toggle->text(), wt::ShowAll);
    QCOMPARE(window.Model()->rowCount(), 3);

    QTemporaryDir dir;
    FixedFiles files;
    files.savePath = dir.filePath("count.xlsx");
    sheets::SetFileChooser(&files);
    sheets::SetDocumentOpener(&noDesktop);
    // Yes to AskExportAll.
    books.messages.answers = {true};
    drive::Click(&window, "按钮_导出库存量");
    QCOMPARE(books.messages.asked[0].text, wt::AskExportAll);
    sheets::SheetTable read;
    QString error;
    QVERIFY2(sheets::ReadSheet(files.savePath, "SHEET1", read, error), qPrintable(error));
    QCOMPARE(read.rows.size(), 3 + 1); // 二号库 lacks 苹果; the service 其它 is left out

    books.messages.Clear();
    files.openPath = dir.filePath("counted.csv");
    // The 实际库存 column gives the counts: 香蕉 10 in 主仓库, and 红富士苹果 1 in 二号库.
    QVERIFY(writeCsv(files.openPath, "仓库名称,货品编码,货品名称,基本单位,库存量,实际库存\n"
                                     "主仓库,xj,香蕉,个,12.5,10\n二号库,pg,红富士苹果,个,0,1\n"));
    drive::Click(&window, "按钮_导入库存量");
    QCOMPARE(books.messages.Texts(), QStringList{wt::ImportDone});
    // b becomes 10 plus its 2 in 二号库, so 12. a becomes 8 plus 1, so 9.
    QCOMPARE(Total(books.db, b), 12.0);
    QCOMPARE(Total(books.db, a), 9.0);
    // The new stock row for a in 二号库 makes 4 rows.
    QCOMPARE(window.Model()->rowCount(), 4);
    QVERIFY(TotalsMatch(books.db));

    // A workbook without sheet1 is explained and the template offered; the
    // template button gives the same empty workbook.
    books.messages.Clear();
    files.openPath = dir.filePath("other.xlsx");
    // The workbook's only sheet is 库存, so the counted sheet is absent.
    QVERIFY(sheets::WriteXlsx(files.openPath, {{"库存", {{"仓库名称"}}}}));
    files.savePath = dir.filePath("offered.xlsx");
    books.messages.answers = {true};
    drive::Click(&window, "按钮_导入库存量");
    QCOMPARE(books.messages.questions.size(), size_t(1));
    QCOMPARE(books.messages.questions[0].title, sheets::texts::CannotImportTitle);
    QVERIFY(books.messages.questions[0].text.contains(wt::CountedLayout));
    // b's total is still 12 after the refused import.
    QCOMPARE(Total(books.db, b), 12.0);
    files.savePath = dir.filePath("button.xlsx");
    drive::Click(&window, "按钮_导入模板");
    for (const QString& path : {dir.filePath("offered.xlsx"), dir.filePath("button.xlsx")}) {
        sheets::SheetTable empty;
        QVERIFY2(sheets::ReadSheet(path, wt::CountedSheet, empty, error), qPrintable(error));
        // Both templates carry the query's titles followed by the counted column.
        QCOMPARE(empty.headings, WarehouseStockQuery::Titles() << wt::CountedColumn);
        QVERIFY(empty.rows.isEmpty());
    }

    // The screenshots run only when the folder variable is set. The editor rows are filled for the
    // picture and then cancelled.
    screenshot(&window, "goods-warehouse-stock.png");
    GoodsEditWindow editor(*books.session, nullptr, a);
    auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
    setCell(grid, 1, GoodsEditWindow::UnitName, "箱");
    setCell(grid, 1, GoodsEditWindow::Ratio, "12");
    setCell(grid, 1, GoodsEditWindow::PurchasePrice, "60.00");
    setCell(grid, 1, GoodsEditWindow::SalesPrice, "108.00");
    screenshot(&editor, "goods-editor.png");
    editor.OnCancel();
}

QTEST_MAIN(TestGoodsWindows)
#include "tst_goodswindows.moc"
