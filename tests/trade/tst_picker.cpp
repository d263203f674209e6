#include "TestBooks.h"
#include "masterdata/goods/GoodsSnapshot.h"
#include "trade/picker/GoodsPickerModel.h"
#include "trade/GoodsLookup.h"
#include "trade/picker/GoodsPickerWindow.h"
#include "ui/grid/LineGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using trade::GoodsPickerModel;
using trade::GoodsPickerWindow;

class TestPicker : public QObject {
    Q_OBJECT

    struct G {
        QString code, name;
        int method;      // 核算方法: 0 stock, 1 service
        bool basePrice;  // has a price row for its base unit
        double stock, buy, sell;
        int category, uses;
    };
    // 次序 descending, then by key: b2 (9), Ab3 (5), c1 and a1 (0).
    void fill(TestBooks& books)
    {
        const QList<G> goods = {
            {u"a1"_qs, u"苹果"_qs, 0, true, 5, 3, 4, 2, 0},
            {u"b2"_qs, u"香蕉"_qs, 0, true, 1, 2, 2.5, 1, 9},
            {u"Ab3"_qs, u"橙子"_qs, 1, true, 0, 9, 10, 3, 5},
            {u"c1"_qs, u"白菜"_qs, 0, false, 7, 1, 1, 1, 0},
        };
        QVERIFY(books.db.ExecuteSql(u"DELETE FROM 货品资料"_qs));
        for (const G& g : goods) {
            QVERIFY(books.db.ExecuteSql(u"INSERT INTO 货品资料 (货品编码, 货品名称, 基本单位, 核算方法, 总库存量, 类别ID, 次序) VALUES (?, ?, '个', ?, ?, ?, ?)"_qs,
                                        {g.code, g.name, g.method, g.stock, g.category, g.uses}));
            const qint64 id = books.db.LastInsertId();
            QVERIFY(books.db.ExecuteSql(u"INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) VALUES (?, ?, 1, ?, ?)"_qs,
                                        {id, g.basePrice ? u"个"_qs : u"箱"_qs, g.buy, g.sell}));
        }
    }
    // The picker's first opening in a run: nothing read yet.
    static void openCold(GoodsPickerModel& m, TestBooks& books, int kind, int count)
    {
        masterdata::GoodsSnapshot::Shared().Forget();
        m.LoadFirst(books.db, kind, count);
    }
    static QStringList codes(const GoodsPickerModel& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.At(r).code;
        return out;
    }

private slots:
    // Quantity-only pickers list stock goods; priced ones goods with a price
    // for their base unit, services included.
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("columns");
        QTest::newRow("quantity only") << 0 << QStringList{u"b2"_qs, u"a1"_qs, u"c1"_qs} << 4;
        QTest::newRow("purchase") << 1 << QStringList{u"b2"_qs, u"Ab3"_qs, u"a1"_qs} << 5;
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, listed);
        QFETCH(int, columns);
        TestBooks books;
        fill(books);
        GoodsPickerModel m;
        QVERIFY(m.Load(books.db, kind));
        QCOMPARE(codes(m), listed);
        QCOMPARE(m.columnCount(), columns);
    }

    void sorts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("次序") << 1 << 0 << QStringList{u"b2"_qs, u"Ab3"_qs, u"a1"_qs};
        QTest::newRow("类型") << 1 << 1 << QStringList{u"b2"_qs, u"a1"_qs, u"Ab3"_qs};
        QTest::newRow("编码") << 1 << 2 << QStringList{u"Ab3"_qs, u"a1"_qs, u"b2"_qs};
        QTest::newRow("名称 by pinyin") << 1 << 3 << QStringList{u"Ab3"_qs, u"a1"_qs, u"b2"_qs};
        QTest::newRow("库存") << 1 << 4 << QStringList{u"Ab3"_qs, u"b2"_qs, u"a1"_qs};
        QTest::newRow("purchase price") << 1 << 5 << QStringList{u"b2"_qs, u"a1"_qs, u"Ab3"_qs};
        QTest::newRow("sale price") << 2 << 5 << QStringList{u"b2"_qs, u"a1"_qs, u"Ab3"_qs};
    }
    void sorts()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(QStringList, order);
        TestBooks books;
        fill(books);
        GoodsPickerModel m;
        QVERIFY(m.Load(books.db, kind));
        m.Sort(GoodsPickerModel::SortKey(key));
        QCOMPARE(codes(m), order);
    }

    // A picker kept between fills moves the goods changed since into place:
    // the same rows in the same order as a picker filled anew, in every sort.
    void keptMatchesANewOne_data()
    {
        QTest::addColumn<int>("key");
        for (int k = GoodsPickerModel::ByUse; k <= GoodsPickerModel::ByPrice; ++k)
            QTest::addRow("sort %d", k) << k;
    }
    void keptMatchesANewOne()
    {
        QFETCH(int, key);
        TestBooks books;
        fill(books);
        GoodsPickerModel kept;
        kept.Sort(GoodsPickerModel::SortKey(key));
        QVERIFY(kept.Load(books.db, 2));
        // a1 recoded, renamed, used and priced anew; b2 deleted; d4 added.
        QVERIFY(books.db.ExecuteSql(u"UPDATE 货品资料 SET 货品编码='z0', 货品名称='西瓜', 次序=6, 总库存量=9, 类别ID=2 WHERE 货品编码='a1'"_qs));
        QVERIFY(books.db.ExecuteSql(u"UPDATE 价格信息表 SET 售货价=5 WHERE 货品ID=(SELECT 货品ID FROM 货品资料 WHERE 货品编码='z0')"_qs));
        QVERIFY(books.db.ExecuteSql(u"DELETE FROM 货品资料 WHERE 货品编码='b2'"_qs));
        QVERIFY(books.db.ExecuteSql(u"INSERT INTO 货品资料 (货品编码, 货品名称, 基本单位, 核算方法, 总库存量, 类别ID, 次序) VALUES ('d4', '梨', '个', 0, 2, 1, 5)"_qs));
        QVERIFY(books.db.ExecuteSql(u"INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) VALUES (?, '个', 1, 3, 4)"_qs,
                                    {books.db.LastInsertId()}));
        QVERIFY(kept.Load(books.db, 2));
        GoodsPickerModel made;
        made.Sort(GoodsPickerModel::SortKey(key));
        QVERIFY(made.Load(books.db, 2));
        QCOMPARE(made.rowCount(), 3);
        QCOMPARE(codes(kept), codes(made));
    }

    // The first opening shows the first goods of the most used order before
    // the rest is read; the rest comes below them without moving them, and
    // the whole list is the one a full fill makes. A service is not among
    // the quantity-only goods, a goods without a base-unit price not among
    // the priced ones, however much they are used.
    void firstScreenThenTheRest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("c1Uses");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("quantity only") << 0 << 2 << 0 << QStringList{u"b2"_qs, u"a1"_qs, u"c1"_qs};
        QTest::newRow("service used most") << 0 << 1 << 0 << QStringList{u"b2"_qs, u"a1"_qs, u"c1"_qs};
        QTest::newRow("purchase") << 1 << 2 << 0 << QStringList{u"b2"_qs, u"Ab3"_qs, u"a1"_qs};
        QTest::newRow("unpriced used much") << 2 << 3 << 7 << QStringList{u"b2"_qs, u"Ab3"_qs, u"a1"_qs};
        QTest::newRow("fewer than a screen") << 2 << 10 << 0 << QStringList{u"b2"_qs, u"Ab3"_qs, u"a1"_qs};
    }
    void firstScreenThenTheRest()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, c1Uses);
        QFETCH(QStringList, listed);
        TestBooks books;
        fill(books);
        QVERIFY(books.db.ExecuteSql(u"UPDATE 货品资料 SET 次序=? WHERE 货品编码='c1'"_qs, {c1Uses}));
        QList<QVariantList> shown; // the cells of a full fill
        {
            GoodsPickerModel full;
            QVERIFY(full.Load(books.db, kind));
            for (int r = 0; r < full.rowCount(); ++r) {
                shown << QVariantList();
                for (int c = 0; c < full.columnCount(); ++c)
                    shown.last() << full.index(r, c).data();
            }
        }

        GoodsPickerModel m;
        openCold(m, books, kind, count);
        const int first = std::min(count, int(listed.size()));
        QCOMPARE(codes(m), listed.mid(0, first));
        QCOMPARE(m.Complete(), false);
        for (int r = 0; r < first; ++r)
            for (int c = 0; c < m.columnCount(); ++c)
                QCOMPARE(m.index(r, c).data(), shown[r][c]);

        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        int parts = 0;
        while (!m.ReadMore(books.db, 1))
            QVERIFY(++parts < 10);
        QVERIFY(m.Complete());
        QCOMPARE(codes(m), listed);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(inserted.count(), first < listed.size() ? 1 : 0);
        if (!inserted.isEmpty())
            QCOMPARE(inserted.first().at(1).toInt(), first);
    }

    // Goods that changed between the first screen and the rest: the list is
    // made anew, as a full fill makes it.
    void firstScreenChangedMeanwhile()
    {
        TestBooks books;
        fill(books);
        GoodsPickerModel m;
        openCold(m, books, 1, 2);
        QCOMPARE(codes(m), (QStringList{u"b2"_qs, u"Ab3"_qs}));
        QVERIFY(books.db.ExecuteSql(u"UPDATE 货品资料 SET 次序=20 WHERE 货品编码='a1'"_qs));
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        while (!m.ReadMore(books.db, 1)) {
        }
        QCOMPARE(reset.count(), 1);
        QCOMPARE(codes(m), (QStringList{u"a1"_qs, u"b2"_qs, u"Ab3"_qs}));
    }

    // Finding, sorting and looking up a code before the rest is read read
    // it first: they see every goods.
    void findsBeyondTheFirstScreen()
    {
        TestBooks books;
        fill(books);
        GoodsPickerModel m;
        openCold(m, books, 1, 1);
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.FindNext(u"a1"_qs, -1, -1), std::make_pair(2, 0));
        QVERIFY(m.Complete());

        openCold(m, books, 1, 1);
        QCOMPARE(m.RowOfCode(u"a1"_qs), 2);
        openCold(m, books, 1, 1);
        m.Sort(GoodsPickerModel::ByCode);
        QCOMPARE(codes(m), (QStringList{u"Ab3"_qs, u"a1"_qs, u"b2"_qs}));
    }

    // Finding as you type: codes first, then names and pinyin initials, then
    // any that contains the text; letter case and spaces around ignored.
    void finds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row"); // of b2, Ab3, a1
        QTest::addColumn<int>("rank");
        QTest::newRow("code, other case") << u"AB"_qs << 1 << 0;
        QTest::newRow("spaces around") << u" a1 "_qs << 2 << 0;
        QTest::newRow("name begins") << u"香"_qs << 0 << 1;
        QTest::newRow("pinyin initials") << u"XJ"_qs << 0 << 1;
        QTest::newRow("name contains") << u"子"_qs << 1 << 2;
        QTest::newRow("code contains") << u"B3"_qs << 1 << 2;
        QTest::newRow("nothing") << u"zz"_qs << -1 << -1;
    }
    void finds()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(int, rank);
        TestBooks books;
        fill(books);
        GoodsPickerModel m;
        QVERIFY(m.Load(books.db, 1));
        QCOMPARE(m.FindNext(typed, -1, -1), std::make_pair(row, rank));
    }

    // The window: 价格 leaves the sort list for a quantity-only owner and comes
    // back for a priced one; find as you type and F3 walk the codes.
    void configureAndFind()
    {
        TestBooks books;
        fill(books);
        GoodsPickerWindow picker(*books.session);
        auto* sort = picker.findChild<QComboBox*>(u"组合框_排序"_qs);
        auto* add = picker.findChild<QPushButton*>(u"按钮_新增"_qs);
        QVERIFY(sort && add && picker.findChild<QTableView*>(u"超级列表框"_qs));
        picker.Configure(0);
        QCOMPARE(sort->count(), 5);
        QVERIFY(!add->isEnabled());
        picker.Configure(2);
        QCOMPARE(sort->count(), 6);
        QCOMPARE(sort->itemText(5), u"价格"_qs);
        QVERIFY(!add->isEnabled());
        picker.Configure(1);
        QVERIFY(add->isEnabled());

        picker.show();
        sort->setFocus();
        sort->lineEdit()->clear();
        QTest::keyClick(sort, Qt::Key_A); // order b2, Ab3, a1: "a" finds Ab3 first
        QCOMPARE(picker.FindIndex(), 1);
        QCOMPARE(picker.SelectedRow(), 1);
        QTest::keyClick(sort, Qt::Key_F3);
        QCOMPARE(picker.FindIndex(), 2);
        QTest::keyClick(sort, Qt::Key_F3);
        QCOMPARE(picker.FindIndex(), -1);
        QCOMPARE(picker.SelectedRow(), -1);
        picker.SetFindText(u"zz"_qs);
        QCOMPARE(picker.FindIndex(), -1);

        // Choosing a sort item re-sorts the list.
        sort->setCurrentIndex(2);
        emit sort->activated(2);
        QCOMPARE(picker.Model()->At(0).code, u"Ab3"_qs);
    }

    // A pick writes code, name, base unit, quantity 1 and the price of the
    // owner's side into the grid's current row; a sales owner counts the use
    // when "货品自动排序" is on.
    void pick_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("countsSales");
        QTest::addColumn<bool>("autoSort");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("usesAfter");
        QTest::newRow("purchase") << 1 << false << true << u"2.00"_qs << 9;
        QTest::newRow("sales counted") << 2 << true << true << u"2.50"_qs << 10;
        QTest::newRow("sales, setting off") << 2 << true << false << u"2.50"_qs << 9;
        QTest::newRow("quantity only") << 0 << false << true << QString() << 9;
    }
    void pick()
    {
        QFETCH(int, kind);
        QFETCH(bool, countsSales);
        QFETCH(bool, autoSort);
        QFETCH(QString, price);
        QFETCH(int, usesAfter);
        TestBooks books;
        fill(books);
        books.session->Goods.autoSort = autoSort;
        QWidget owner;
        trade::GoodsLineCatalogue catalogue(books.db);
        auto* grid = new ui::LineGrid(kind, catalogue, &owner);
        (new QVBoxLayout(&owner))->addWidget(grid);
        owner.show();
        GoodsPickerWindow picker(*books.session);
        picker.Attach(&owner, grid, countsSales);
        QSignalSpy modified(grid, &ui::LineGrid::Modified);

        grid->EnterCell(1, 0);
        QVERIFY(picker.isVisible());
        QCOMPARE(picker.Owner(), &owner);
        QCOMPARE(picker.Kind(), kind);
        auto* list = picker.findChild<QTableView*>(u"超级列表框"_qs);
        list->selectRow(0); // b2, the most used
        emit list->activated(picker.Model()->index(0, 0));
        QVERIFY(!picker.isVisible());
        QCOMPARE(grid->CellText(1, 0), u"b2"_qs);
        QCOMPARE(grid->CellText(1, 1), u"香蕉"_qs);
        QCOMPARE(grid->CellText(1, 2), u"个"_qs);
        QCOMPARE(grid->CellText(1, 3), u"1.0"_qs);
        if (kind)
            QCOMPARE(grid->CellText(1, 4), price);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(books.db.ScalarInt(u"SELECT 次序 FROM 货品资料 WHERE 货品编码='b2'"_qs), qint64(usesAfter));

        // Row 3 is below an empty row: no picker.
        grid->EnterCell(3, 0);
        QVERIFY(!picker.isVisible());
    }

    // "新增" stores a goods through the goods editor and picks it at once;
    // leaving the editor without storing changes nothing.
    void newGoods()
    {
        TestBooks books;
        fill(books);
        QWidget owner;
        trade::GoodsLineCatalogue catalogue(books.db);
        auto* grid = new ui::LineGrid(1, catalogue, &owner);
        GoodsPickerWindow picker(*books.session);
        picker.Attach(&owner, grid);
        grid->EnterCell(1, 0);
        QString answer;
        GoodsPickerWindow::SetNewGoodsHook([&](QWidget*) {
            if (answer.isEmpty())
                return QString();
            books.db.ExecuteSql(u"INSERT INTO 货品资料 (货品编码, 货品名称, 基本单位) VALUES (?, '梨', '斤')"_qs, {answer});
            books.db.ExecuteSql(u"INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) VALUES (?, '斤', 1, 6.6, 8)"_qs,
                                {books.db.LastInsertId()});
            return answer;
        });
        picker.NewGoods();
        QVERIFY(grid->CellText(1, 0).isEmpty());
        answer = u"n9"_qs;
        picker.NewGoods();
        QCOMPARE(grid->CellText(1, 0), u"n9"_qs);
        QCOMPARE(grid->CellText(1, 2), u"斤"_qs);
        QCOMPARE(grid->CellText(1, 4), u"6.60"_qs);
        GoodsPickerWindow::SetNewGoodsHook({});
    }

    // Two document windows share the picker: it follows the one asking and
    // rebuilds for its kind; the same owner again keeps sort and find.
    void ownersShareThePicker()
    {
        TestBooks books;
        fill(books);
        QWidget purchase, requisition;
        trade::GoodsLineCatalogue catalogue(books.db);
        auto* g1 = new ui::LineGrid(1, catalogue, &purchase);
        auto* g0 = new ui::LineGrid(0, catalogue, &requisition);
        GoodsPickerWindow picker(*books.session);
        picker.Attach(&purchase, g1);
        picker.Attach(&requisition, g0);
        picker.Serve(&purchase);
        picker.Model()->Sort(GoodsPickerModel::ByCode);
        picker.Serve(&purchase);
        QCOMPARE(picker.Model()->SortedBy(), GoodsPickerModel::ByCode);
        g0->EnterCell(1, 1);
        QCOMPARE(picker.Owner(), &requisition);
        QCOMPARE(picker.Kind(), 0);
        QCOMPARE(picker.Model()->SortedBy(), GoodsPickerModel::ByUse);
        QCOMPARE(picker.Model()->rowCount(), 3);
    }

    // Pictures of the picker under a sales grid, when a folder for them is given.
    void screenshot()
    {
        const QString dir = qEnvironmentVariable("BELVO_SCREENS");
        if (dir.isEmpty())
            QSKIP("BELVO_SCREENS not set");
        TestBooks books;
        fill(books);
        QWidget owner;
        owner.setWindowTitle(u"销售出库"_qs);
        trade::GoodsLineCatalogue catalogue(books.db);
        auto* grid = new ui::LineGrid(2, catalogue, &owner);
        (new QVBoxLayout(&owner))->addWidget(grid);
        owner.resize(720, 300);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        GoodsPickerWindow picker(*books.session);
        picker.Attach(&owner, grid, true);
        grid->EnterCell(1, 0);
        picker.SetFindText(u"a"_qs);
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QVERIFY(picker.grab().save(dir + u"/picker_sales.png"_qs));
    }
};

QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
