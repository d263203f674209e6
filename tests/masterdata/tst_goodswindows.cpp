#include "GoodsTestData.h"
#include "TestBooks.h"
#include "masterdata/goods/GoodsCategoryWindow.h"
#include "masterdata/goods/GoodsEditWindow.h"
#include "masterdata/goods/GoodsListWindow.h"
#include "masterdata/goods/GoodsTexts.h"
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
    QString savePath;
    QString openPath;
    QString proposed;
    QString SaveFileName(QWidget*, const QString&, const QString& proposedPath, const QString&) override
    {
        proposed = proposedPath;
        return savePath;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return openPath; }
};

bool noDesktop(const QString&)
{
    return false;
}

int g_openedWith = -1;
int recordOpen(shell::Session&, QWidget*, int key)
{
    g_openedWith = key;
    return 0;
}

template <class T>
T* control(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

void click(QWidget* w, const char* button)
{
    control<QPushButton>(w, button)->click();
}

void focusOut(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->item(row, column)->setText(text);
}

// Saves a screenshot when BELVO_SCREEN_DIR names a folder.
void screenshot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("BELVO_SCREEN_DIR");
    if (dir.isEmpty())
        return;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::qWait(200);
    QVERIFY(w->grab().save(QDir(dir).filePath(name)));
}

bool writeCsv(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

class TestGoodsWindows : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void editorSavesNewGoods();
    void editorGridRules();
    void editorEditThenAddAnother();
    void editorRefusesWithFocus();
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
    auto* tree = control<QTreeWidget>(&window, "树型框");
    auto* name = control<QLineEdit>(&window, "编辑框_名称");
    auto* parent = control<QComboBox>(&window, "组合框_从属于");
    QCOMPARE(tree->topLevelItemCount(), 1);
    name->setText("水果");
    parent->setCurrentIndex(0); // under 默认类别
    click(&window, "按钮_保存");
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    const int fruit = books.db.ScalarInt("SELECT 类别ID FROM 货品类别 WHERE 货品类别='水果'");
    QCOMPARE(books.db.ScalarInt("SELECT 父项目 FROM 货品类别 WHERE 类别ID=?", {fruit}), qint64(1));

    // 默认类别 may not move under its own child.
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(name->text(), QString("默认类别"));
    parent->setCurrentIndex(1);
    click(&window, "按钮_保存");
    QCOMPARE(books.messages.Texts(), QStringList{t::CategoryBadParent});
    QCOMPARE(books.db.ScalarInt("SELECT 父项目 FROM 货品类别 WHERE 类别ID=1"), qint64(0));

    // Deleting it is refused while it holds goods and a sub-category; the leaf goes.
    books.messages.Clear();
    books.messages.answers = {true, true};
    click(&window, "按钮_删除");
    QCOMPARE(books.messages.Texts(), QStringList{t::CategoryHasGoods});
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    click(&window, "按钮_删除");
    QCOMPARE(books.messages.asked.back().text, t::AskDeleteCategory.arg("水果"));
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
    GoodsEditWindow editor(*books.session, nullptr);
    QCOMPARE(editor.windowTitle(), t::EditNewCaption);
    QCOMPARE(control<QLineEdit>(&editor, "编辑框_次数")->text(), QString("0"));
    auto* name = control<QLineEdit>(&editor, "编辑框_名称");
    name->setText("  红富士苹果 ");
    focusOut(name);
    QCOMPARE(control<QLineEdit>(&editor, "编辑框_编码")->text(), QString("hfspg"));
    control<QComboBox>(&editor, "组合框_货品类别")->setCurrentIndex(0);
    auto* grid = control<QTableWidget>(&editor, "价格信息表");
    setCell(grid, 0, GoodsEditWindow::UnitName, "个");
    QCOMPARE(grid->item(0, GoodsEditWindow::BaseMark)->checkState(), Qt::Checked);
    QCOMPARE(grid->item(0, GoodsEditWindow::Ratio)->text(), QString("1"));
    setCell(grid, 0, GoodsEditWindow::SalesPrice, "3.5");
    setCell(grid, 1, GoodsEditWindow::UnitName, "箱");
    setCell(grid, 1, GoodsEditWindow::Ratio, "12");
    setCell(grid, 1, GoodsEditWindow::SalesPrice, "40");
    setCell(grid, 2, GoodsEditWindow::UnitName, "大箱");
    setCell(grid, 2, GoodsEditWindow::Ratio, "144");
    QVERIFY(editor.IsModified());

    editor.show();
    click(&editor, "按钮_确定");
    QVERIFY2(books.messages.shown.empty(), qPrintable(books.messages.Texts().join('|')));
    QVERIFY(books.session->OperationOk);
    QVERIFY(editor.StoredKey() > 1);
    QCOMPARE(editor.StoredCode(), QString("hfspg"));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(books.db.ScalarText("SELECT group_concat(单位名称 || 比率, ',') FROM "
                                 "(SELECT 单位名称, 比率 FROM 价格信息表 WHERE 货品ID=? ORDER BY 比率)",
                                 {editor.StoredKey()}),
             QString("个1,箱12,大箱144"));
    QCOMPARE(books.db.ScalarText("SELECT 货品名称 || 基本单位 FROM 货品资料 WHERE 货品ID=?", {editor.StoredKey()}),
             QString("红富士苹果个"));
}

void TestGoodsWindows::editorGridRules()
{
    TestBooks books;
    GoodsEditWindow editor(*books.session, nullptr);
    auto* grid = control<QTableWidget>(&editor, "价格信息表");
    using G = GoodsEditWindow;
    QVERIFY(editor.CanEditCell(0, G::UnitName));
    QVERIFY(!editor.CanEditCell(0, G::Ratio));
    QVERIFY(!editor.CanEditCell(0, G::BaseMark));
    QVERIFY(!editor.CanEditCell(1, G::UnitName));
    setCell(grid, 0, G::UnitName, "个");
    QVERIFY(editor.CanEditCell(0, G::SalesPrice));
    QVERIFY(editor.CanEditCell(1, G::UnitName));
    QVERIFY(!editor.CanEditCell(1, G::Ratio)); // needs its name
    setCell(grid, 1, G::UnitName, "个");          // a unit twice
    QCOMPARE(books.messages.Texts(), QStringList{t::SameUnit});
    QCOMPARE(grid->item(1, G::UnitName)->text(), QString());
    setCell(grid, 1, G::UnitName, "箱");
    QVERIFY(editor.CanEditCell(1, G::Ratio));
    QVERIFY(!editor.CanEditCell(1, G::PurchasePrice)); // needs its ratio
    QVERIFY(!editor.CanEditCell(2, G::UnitName));
    setCell(grid, 1, G::Ratio, "1"); // the base unit's ratio again
    QCOMPARE(books.messages.Last(), t::SameRatio);
    QCOMPARE(grid->item(1, G::Ratio)->text(), QString());
    setCell(grid, 1, G::Ratio, "6");
    QVERIFY(editor.CanEditCell(1, G::PurchasePrice));
    QVERIFY(editor.CanEditCell(2, G::UnitName));
    QVERIFY(!editor.CanEditCell(3, G::UnitName));
}

void TestGoodsWindows::editorEditThenAddAnother()
{
    TestBooks books;
    const int key = AddGoods(books.db, "pg", "苹果", "个", 3);
    AddUnit(books.db, key, "箱", 12);
    GoodsEditWindow editor(*books.session, nullptr, key);
    QCOMPARE(editor.windowTitle(), t::EditCaption);
    auto* code = control<QLineEdit>(&editor, "编辑框_编码");
    QCOMPARE(code->text(), QString("pg"));
    QCOMPARE(control<QComboBox>(&editor, "组合框_货品类别")->currentText(), QString("默认类别"));
    auto* grid = control<QTableWidget>(&editor, "价格信息表");
    QCOMPARE(grid->item(1, GoodsEditWindow::UnitName)->text(), QString("箱"));
    QCOMPARE(grid->item(0, GoodsEditWindow::SalesPrice)->text(), QString("3.00"));
    focusOut(code); // its own code, unchanged: no message
    QVERIFY(books.messages.shown.empty());
    QVERIFY(!editor.IsModified());

    setCell(grid, 0, GoodsEditWindow::SalesPrice, "3.5");
    click(&editor, "按钮_增加"); // saves the edit, then starts a new goods
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(books.db.ScalarDouble("SELECT 售货价 FROM 价格信息表 WHERE 货品ID=? AND 比率=1", {key}), 3.5);
    QVERIFY(editor.IsNew());
    QCOMPARE(editor.windowTitle(), t::EditNewCaption);
    QCOMPARE(code->text(), QString());
    QCOMPARE(grid->item(0, GoodsEditWindow::UnitName)->text(), QString("个")); // base unit stays
    QCOMPARE(grid->item(0, GoodsEditWindow::SalesPrice)->text(), QString());
    QCOMPARE(grid->item(1, GoodsEditWindow::UnitName)->text(), QString());
    QCOMPARE(control<QLineEdit>(&editor, "编辑框_次数")->text(), QString("2"));

    control<QLineEdit>(&editor, "编辑框_名称")->setText("香蕉");
    code->setText("xj");
    editor.show();
    QVERIFY(editor.Save());
    QVERIFY(editor.StoredKey() != key);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料"), qint64(3));
    QCOMPARE(books.db.ScalarText("SELECT 货品名称 || 货品编码 FROM 货品资料 WHERE 货品ID=?", {key}), QString("苹果pg"));
}

void TestGoodsWindows::editorRefusesWithFocus()
{
    TestBooks books;
    AddGoods(books.db, "pg", "苹果");
    GoodsEditWindow editor(*books.session, nullptr);
    editor.show();
    auto* name = control<QLineEdit>(&editor, "编辑框_名称");
    auto* code = control<QLineEdit>(&editor, "编辑框_编码");
    code->setText("pg");
    focusOut(code);
    QCOMPARE(books.messages.Texts(), QStringList{t::CodeExists.arg("pg")});
    books.messages.Clear();
    name->setText("");
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{"名称不能为空！"});
    books.messages.Clear();
    name->setText("梨");
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{"请选择货品类别！"});
    books.messages.Clear();
    control<QComboBox>(&editor, "组合框_货品类别")->setCurrentIndex(0);
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{t::CodeExists.arg("pg")});
    books.messages.Clear();
    code->setText("li");
    QVERIFY(!editor.Save());
    QCOMPARE(books.messages.Texts(), QStringList{t::EnterUnit});
    QVERIFY(!books.session->OperationOk);
    // "取消" leaves without asking and reports nothing stored.
    books.messages.Clear();
    click(&editor, "按钮_取消");
    QVERIFY(books.messages.asked.empty());
    QCOMPARE(editor.StoredKey(), 0);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料"), qint64(2));
}

void TestGoodsWindows::listDeleteAndEdit()
{
    TestBooks books;
    const int used = AddGoods(books.db, "pg", "苹果");
    const int free = AddGoods(books.db, "xj", "香蕉");
    books.db.ExecuteSql("INSERT INTO 业务单货品表 (单号, 货品ID, 单位名称, 数量) VALUES ('XS20240501001', ?, '个', 1)",
                        {used});
    GoodsListWindow::SetEditorOpener(&recordOpen);
    GoodsListWindow list(*books.session);
    QCOMPARE(list.Model()->rowCount(), 3);

    click(&list, "按钮_修改");
    QCOMPARE(books.messages.Texts(), QStringList{t::ChooseGoods});
    books.messages.Clear();

    list.SelectKey(used);
    books.messages.answers = {true};
    click(&list, "按钮_删除");
    QCOMPARE(books.messages.asked.size(), size_t(1));
    QCOMPARE(books.messages.asked[0].text, t::AskDelete);
    QCOMPARE(books.messages.Texts(), QStringList{t::GoodsUsed});
    QCOMPARE(list.Model()->rowCount(), 3);

    books.messages.Clear();
    list.SelectKey(free);
    books.messages.answers = {false}; // No: nothing happens
    click(&list, "按钮_删除");
    QCOMPARE(list.Model()->rowCount(), 3);
    books.messages.answers = {true};
    click(&list, "按钮_删除");
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(list.Model()->rowCount(), 2);
    QCOMPARE(list.Model()->RowOfKey(free), -1);

    list.SelectKey(used);
    click(&list, "按钮_修改");
    QCOMPARE(g_openedWith, used);
    click(&list, "按钮_新增");
    QCOMPARE(g_openedWith, 0);
}

void TestGoodsWindows::listSortToggles()
{
    TestBooks books;
    AddGoods(books.db, "b", "乙", "个", 5);
    books.db.ExecuteSql("INSERT INTO 货品类别 (类别ID, 货品类别, 父项目) VALUES (2, '甲类', 0)");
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
    QCOMPARE(codes(), QStringList({"qt", "b", "a"})); // key order
    auto* header = list.List()->horizontalHeader();
    emit header->sectionClicked(GoodsListModel::Code);
    QCOMPARE(codes(), QStringList({"a", "b", "qt"}));
    emit header->sectionClicked(GoodsListModel::Code);
    QCOMPARE(codes(), QStringList({"qt", "b", "a"}));
    // The category title starts descending: 默认类别 (U+9ED8) after 甲类 (U+7532).
    emit header->sectionClicked(GoodsListModel::Category);
    QCOMPARE(codes(), QStringList({"qt", "b", "a"}));
    emit header->sectionClicked(GoodsListModel::Category);
    QCOMPARE(codes().first(), QString("a"));
    emit header->sectionClicked(GoodsListModel::SalesPrice);
    QCOMPARE(codes(), QStringList({"qt", "b", "a"}));
    QCOMPARE(list.Model()->TextAt(2, GoodsListModel::SalesPrice), QString("7.00"));
    // The base-unit title only refills, in the current order.
    books.db.ExecuteSql("UPDATE 价格信息表 SET 售货价=1 WHERE 货品ID=(SELECT 货品ID FROM 货品资料 WHERE 货品编码='a')");
    emit header->sectionClicked(GoodsListModel::BaseUnit);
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
    click(&list, "按钮_导出EXCEL");
    QVERIFY(files.proposed.endsWith("货品资料_20240501.xlsx"));
    const QString written = dir.filePath("goods.xlsx");
    QCOMPARE(books.messages.Texts(), QStringList{sheets::texts::SavedAt.arg(QDir::toNativeSeparators(written))});
    sheets::SheetTable read;
    QString error;
    QVERIFY2(sheets::ReadSheet(written, "货品资料", read, error), qPrintable(error));
    QCOMPARE(read.rows.size(), 2);

    // Opening stock from a .csv (a one-sheet file: its sheet name is not asked).
    books.messages.Clear();
    files.openPath = dir.filePath("opening.csv");
    QVERIFY(writeCsv(files.openPath, "序号,编码,名称,单位,类别,数量\n1,pg,苹果,个,默认类别,25\n"));
    click(&list, "按钮_导入");
    QCOMPARE(books.messages.Texts(), QStringList{t::ImportDone});
    QCOMPARE(Stock(books.db, key, 1), 25.0);
    QCOMPARE(list.Model()->TextAt(list.Model()->RowOfKey(key), GoodsListModel::Stock), QString("25"));

    // The export workbook has no sheet3: the user is told so, nothing changes.
    books.messages.Clear();
    files.openPath = written;
    click(&list, "按钮_导入");
    QCOMPARE(books.messages.shown.size(), size_t(1));
    QCOMPARE(books.messages.shown[0].title, sheets::texts::ConnectFailed);
    QVERIFY(books.messages.Last().contains("sheet3"));
    QCOMPARE(Stock(books.db, key, 1), 25.0);
}

void TestGoodsWindows::warehouseWindowByKey()
{
    TestBooks books;
    WarehouseWindow window(*books.session);
    auto* list = window.List();
    QCOMPARE(list->topLevelItemCount(), 1);
    control<QLineEdit>(&window, "编辑框_名称")->setText("主仓库"); // same name as the first: a second record
    control<QLineEdit>(&window, "编辑框_位置")->setText("后院");
    click(&window, "按钮_保存");
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(list->topLevelItemCount(), 2);
    const int newKey = window.CurrentKey();
    QVERIFY(newKey > 1);
    QCOMPARE(books.db.ScalarText("SELECT 位置 FROM 仓库资料 WHERE 仓库ID=1"), QString("店内"));

    // Selecting the first with unsaved changes asks; No drops them.
    control<QLineEdit>(&window, "编辑框_备注")->setText("未保存");
    books.messages.answers = {false};
    list->setCurrentItem(list->topLevelItem(0));
    QCOMPARE(books.messages.asked.size(), size_t(1));
    QCOMPARE(books.messages.asked[0].text, wt::AskSave);
    QCOMPARE(window.CurrentKey(), 1);
    QCOMPARE(control<QLineEdit>(&window, "编辑框_位置")->text(), QString("店内"));
    QCOMPARE(books.db.ScalarText("SELECT 备注 FROM 仓库资料 WHERE 仓库ID=?", {newKey}), QString());

    // The first warehouse holds stock: deleting it is refused.
    const int goods = AddGoods(books.db, "pg", "苹果");
    SetStock(books.db, goods, 1, 3);
    click(&window, "按钮_删除");
    QCOMPARE(books.messages.Texts(), QStringList{wt::WarehouseHasStock});
    QCOMPARE(list->topLevelItemCount(), 2);
    // The second one goes, by its key, leaving the first of the same name.
    list->setCurrentItem(list->topLevelItem(1));
    click(&window, "按钮_删除");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 仓库资料"), qint64(1));
    QCOMPARE(books.db.ScalarInt("SELECT 仓库ID FROM 仓库资料"), qint64(1));
}

void TestGoodsWindows::stockWindow()
{
    TestBooks books;
    const int a = AddGoods(books.db, "pg", "红富士苹果");
    const int b = AddGoods(books.db, "xj", "香蕉");
    const int second = AddWarehouse(books.db, "二号库");
    SetStock(books.db, a, 1, 8);
    SetStock(books.db, b, 1, 12.5);
    SetStock(books.db, b, second, 2);
    WarehouseStockWindow window(*books.session);
    QCOMPARE(window.windowTitle(), wt::StockCaption);
    QCOMPARE(window.Model()->rowCount(), 3);
    auto* toggle = control<QPushButton>(&window, "按钮_显示所有货品");
    click(&window, "按钮_显示所有货品");
    QCOMPARE(toggle->text(), wt::ShowPerWarehouse);
    QCOMPARE(window.Model()->rowCount(), 4); // 其它 (no stock row) joins
    click(&window, "按钮_显示所有货品");
    QCOMPARE(toggle->text(), wt::ShowAll);
    QCOMPARE(window.Model()->rowCount(), 3);

    QTemporaryDir dir;
    FixedFiles files;
    files.savePath = dir.filePath("count.xlsx");
    sheets::SetFileChooser(&files);
    sheets::SetDocumentOpener(&noDesktop);
    books.messages.answers = {true};
    click(&window, "按钮_导出库存量");
    QCOMPARE(books.messages.asked[0].text, wt::AskExportAll);
    sheets::SheetTable read;
    QString error;
    QVERIFY2(sheets::ReadSheet(files.savePath, "SHEET1", read, error), qPrintable(error));
    QCOMPARE(read.rows.size(), 3 + 1); // 二号库 lacks 苹果; the service 其它 is left out

    books.messages.Clear();
    files.openPath = dir.filePath("counted.csv");
    QVERIFY(writeCsv(files.openPath, "仓库名称,货品编码,货品名称,基本单位,库存量,实际库存\n"
                                     "主仓库,xj,香蕉,个,12.5,10\n二号库,pg,红富士苹果,个,0,1\n"));
    click(&window, "按钮_导入库存量");
    QCOMPARE(books.messages.Texts(), QStringList{wt::ImportDone});
    QCOMPARE(Total(books.db, b), 12.0);
    QCOMPARE(Total(books.db, a), 9.0);
    QCOMPARE(window.Model()->rowCount(), 4);
    QVERIFY(TotalsMatch(books.db));

    screenshot(&window, "goods-warehouse-stock.png");
    GoodsEditWindow editor(*books.session, nullptr, a);
    auto* grid = control<QTableWidget>(&editor, "价格信息表");
    setCell(grid, 1, GoodsEditWindow::UnitName, "箱");
    setCell(grid, 1, GoodsEditWindow::Ratio, "12");
    setCell(grid, 1, GoodsEditWindow::PurchasePrice, "60.00");
    setCell(grid, 1, GoodsEditWindow::SalesPrice, "108.00");
    screenshot(&editor, "goods-editor.png");
    editor.OnCancel();
}

QTEST_MAIN(TestGoodsWindows)
#include "tst_goodswindows.moc"
