#include "data/Money.h"
#include "TestBooks.h"
#include "data/Lookups.h"
#include "trade/GoodsLookup.h"
#include "ui/grid/LineGrid.h"

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using ui::LineGrid;

// Every test builds its own TestBooks, catalogue and grid locally, so nothing written in one test
// is seen by another.
class TestLineGrid : public QObject {
    Q_OBJECT

    // A goods with two units: 个 (ratio 1) and 箱 (ratio 12), and a second
    // unit list order that differs from the insertion order.
    void addGoods(TestBooks& books, const QString& code, const QString& name)
    {
        // A failing QVERIFY here returns only from addGoods; the calling test records the failure
        // but keeps running.
        QVERIFY(books.db.ExecuteSql(u"INSERT INTO 货品资料 (货品编码, 货品名称, 基本单位) VALUES (?, ?, '个')"_qs,
                                    {code, name}));
        // Read straight after the goods insert, before the price inserts, so both price rows hang
        // on the new goods.
        const qint64 id = books.db.LastInsertId();
        // 箱 goes in before 个, so the units test, which expects 个 first, shows that the unit list
        // follows the ratio and not the insertion order.
        QVERIFY(books.db.ExecuteSql(u"INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) VALUES (?, '箱', 12, 20, 30)"_qs, {id}));
        // The base unit's prices (2 to buy, 3.5 to sell) let the units test check a price below
        // one unit of 箱.
        QVERIFY(books.db.ExecuteSql(u"INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价) VALUES (?, '个', 1, 2, 3.5)"_qs, {id}));
    }

private slots:
    void layouts_data()
    {
        // Kind 0 has five columns and eight table rows; kinds 1 and 2 add price and amount columns
        // and one table row for the total.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<int>("tableRows");
        // Purchase and sales share this header list, so both priced kinds are expected to lay out
        // the same.
        const QStringList priced = {u"货品编码"_qs, u"货品名称"_qs, u"单位"_qs, u"数量"_qs, u"单价"_qs, u"金额"_qs, u"摘要"_qs};
        QTest::newRow("quantity only") << 0 << QStringList{u"货品编码"_qs, u"货品名称"_qs, u"单位"_qs, u"数量"_qs, u"摘要"_qs} << 8;
        QTest::newRow("purchase") << 1 << priced << 9;
        QTest::newRow("sales") << 2 << priced << 9;
    }
    void layouts()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, headers);
        QFETCH(int, tableRows);
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(kind, catalogue);
        QCOMPARE(grid.columnCount(), headers.size());
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(grid.horizontalHeaderItem(c)->text(), headers[c]);
        QCOMPARE(grid.rowCount(), tableRows);
        // The total row is not a line, so every kind starts with eight lines.
        QCOMPARE(grid.LineRowCount(), 8);
        if (kind != 0) {
            // TotalRow counts from 1 and item() from 0: TotalRow 9 is the same row as item(8, 0).
            QCOMPARE(grid.TotalRow(), 9);
            QCOMPARE(grid.item(8, 0)->text(), u"合计"_qs);
        } else {
            // -1 marks a grid with no total row.
            QCOMPARE(grid.TotalRow(), -1);
        }
    }

    // Typed numbers are parsed once; the amount is quantity × price in cents
    // and the total row sums the amounts.
    void amounts_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("totalText"); // with a second line of 0.02
        QTest::newRow("plain") << u"3"_qs << u"4.5"_qs << 13.5 << u"13.50"_qs << u"13.52"_qs;
        // 3 × 4.456 = 13.368, which rounds to 13.37; the total 13.39 adds the rounded amount, not
        // the raw one.
        QTest::newRow("rounded to cents") << u"3"_qs << u"4.456"_qs << 13.37 << u"13.37"_qs << u"13.39"_qs;
        // Thousands separators are accepted on input and written back on output.
        QTest::newRow("grouped large amount") << u"1"_qs << u"1,234,567.89"_qs << 1234567.89 << u"1,234,567.89"_qs
                                              << u"1,234,567.91"_qs;
        // 16777217 is above 2^24, past which a float cannot hold every integer, so this row only
        // passes if the amount stays a double to the cent.
        QTest::newRow("no single precision") << u"1"_qs << u"16777217.01"_qs << 16777217.01 << u"16,777,217.01"_qs
                                             << u"16,777,217.03"_qs;
        QTest::newRow("fraction quantity") << u"0.1"_qs << u"3"_qs << 0.3 << u"0.30"_qs << u"0.32"_qs;
        QTest::newRow("not a number") << u"abc"_qs << u"3"_qs << 0.0 << u"0.00"_qs << u"0.02"_qs;
    }
    void amounts()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(double, amount);
        QFETCH(QString, amountText);
        QFETCH(QString, totalText);
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        // Kind 1 has the priced layout: column 3 quantity, 4 price, 5 amount.
        LineGrid grid(1, catalogue);
        grid.SetCellText(1, 0, u"x1"_qs);
        grid.SetCellText(1, 3, quantity);
        grid.SetCellText(1, 4, price);
        // Amount returns the stored number and CellText the formatted text; both are compared,
        // since the number is parsed once on entry.
        QCOMPARE(grid.Amount(1), amount);
        QCOMPARE(grid.CellText(1, 5), amountText);
        grid.SetCellText(2, 0, u"x2"_qs);
        grid.SetCellText(2, 3, u"2"_qs);
        grid.SetCellText(2, 4, u"0.01"_qs);
        // RoundCents on the expected value keeps a binary sum such as 13.37 + 0.02 comparable to
        // the cent.
        QCOMPARE(grid.Total(), money::RoundCents(amount + 0.02));
        // TotalRow() - 1 turns the 1-based total line into the 0-based table row that item()
        // takes.
        QCOMPARE(grid.item(grid.TotalRow() - 1, 5)->text(), totalText);
        const data::GoodsLines lines = grid.Lines();
        // Only the two filled lines come back; the six empty ones are left out.
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].amount, amount);
        QCOMPARE(lines[1].amount, 0.02);
    }

    // A user edit signals Modified once per real change; program writes and
    // reloads do not.
    void modifiedOnlyOnChange()
    {
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(2, catalogue);
        QSignalSpy modified(&grid, &LineGrid::Modified);
        // The line fields run row, code, goodsId, name, unit, quantity, price, amount, remark;
        // loading them is a program write and must not emit Modified.
        grid.SetLines({{1, u"x1"_qs, 0, u"甲"_qs, u"个"_qs, 2, 3, 6, {}}});
        QCOMPARE(modified.count(), 0);
        grid.model()->setData(grid.model()->index(0, 3), u"5"_qs);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(grid.CellText(1, 5), u"15.00"_qs);
        // Writing the same value again is no change, so the count stays at 1.
        grid.model()->setData(grid.model()->index(0, 3), u"5"_qs);
        QCOMPARE(modified.count(), 1);
        // A remark edit counts as a change even though it leaves the amount alone.
        grid.model()->setData(grid.model()->index(0, 6), u"赠品"_qs);
        QCOMPARE(modified.count(), 2);
    }

    // Entering a cell: the picker is wanted only below a filled line; entering
    // the last row makes room for one more line and the total follows.
    void entering_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quantity only") << 0;
        QTest::newRow("purchase") << 1;
    }
    void entering()
    {
        QFETCH(int, kind);
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(kind, catalogue);
        // PickerWanted's first argument is the line number the picker is for.
        QSignalSpy wanted(&grid, &LineGrid::PickerWanted);
        QList<QPair<int, int>> entered;
        // The hook sees every entered cell, whether or not the picker was wanted.
        grid.SetCellEnteredHook([&](int r, int c) { entered << qMakePair(r, c); });

        grid.EnterCell(1, 1);
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.last().at(0).toInt(), 1);
        grid.EnterCell(3, 0); // row 2 has no code
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(entered.last(), qMakePair(3, 0));

        // Fill all eight lines with code and quantity, plus a price on priced kinds, so the next
        // entry has to grow the grid.
        for (int r = 1; r <= 8; ++r) {
            grid.SetCellText(r, 0, QStringLiteral("g%1").arg(r));
            grid.SetCellText(r, 3, u"1"_qs);
            if (kind)
                grid.SetCellText(r, 4, u"1.25"_qs);
        }
        // Entering the total row makes a new line in its place; entering the
        // last line of a quantity-only grid adds an empty line below it.
        grid.setCurrentCell(grid.rowCount() - 1, 0);
        QCOMPARE(grid.LineRowCount(), 9);
        const int at = kind ? 9 : 8;
        QCOMPARE(grid.CurrentLine(), at);
        // The picker is wanted because the line above the entered one is filled.
        QCOMPARE(wanted.last().at(0).toInt(), at);
        if (kind) {
            // The total moved down one: TotalRow 10 is table row 9, which still shows 合计.
            QCOMPARE(grid.TotalRow(), 10);
            QCOMPARE(grid.item(9, 0)->text(), u"合计"_qs);
            grid.SetCellText(9, 0, u"g9"_qs);
            grid.SetCellText(9, 3, u"2"_qs);
            grid.SetCellText(9, 4, u"1.25"_qs);
            QCOMPARE(grid.Total(), 12.5);
            QCOMPARE(grid.item(9, 5)->text(), u"12.50"_qs);
        } else {
            // Nine lines and no total row make nine table rows.
            QCOMPARE(grid.rowCount(), 9);
        }
    }

    void reloadKeepsTotalBelowLastLine()
    {
        TestBooks books;
        addGoods(books, u"a1"_qs, u"苹果"_qs);
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(1, catalogue);
        data::GoodsLines lines;
        for (int r = 1; r <= 10; ++r)
            lines.push_back({r, r == 3 ? u"a1"_qs : QStringLiteral("z%1").arg(r), 0, u"名"_qs, u"个"_qs, double(r), 1.1, 0, u"备"_qs});
        grid.SetLines(lines);
        QCOMPARE(grid.LineRowCount(), 10);
        QCOMPARE(grid.item(10, 0)->text(), u"合计"_qs);
        const data::GoodsLines back = grid.Lines();
        QCOMPARE(back.size(), size_t(10));
        // goodsId was loaded as 0 and is looked up by code on read; codes not in the books keep 0.
        QCOMPARE(back[2].goodsId, qint64(data::GoodsKeyByCode(books.db, u"a1"_qs)));
        QVERIFY(back[2].goodsId > 0);
        QCOMPARE(back[0].goodsId, qint64(0));
        QCOMPARE(back[9].quantity, 10.0);
        // The loaded amount 0 is not kept: 10 × 1.1 is recomputed as 11.
        QCOMPARE(back[9].amount, 11.0);
        QCOMPARE(back[9].remark, u"备"_qs);
        // 1.1 × (1 + 2 + … + 10) = 1.1 × 55 = 60.5.
        QCOMPARE(grid.Total(), 60.5);
        grid.Clear();
        // Clear shrinks the grid back to the default eight lines.
        QCOMPARE(grid.LineRowCount(), 8);
        QVERIFY(grid.Lines().empty());
        QCOMPARE(grid.Total(), 0.0);
    }

    // A row with a gap above it still comes back, with its row number, so
    // the rules can refuse it by name.
    void linesKeepRowNumbers()
    {
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(2, catalogue);
        grid.SetCellText(1, 0, u"a"_qs);
        grid.SetCellText(3, 6, u"only a remark"_qs);
        const data::GoodsLines lines = grid.Lines();
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[1].row, 3);
        QVERIFY(lines[1].code.isEmpty());
    }

    void editingRules()
    {
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(1, catalogue);
        grid.SetCellText(1, 0, u"a"_qs);
        // MayEditCell is the single check; the hook installed later adds to it.
        auto editable = [&](int row, int col) { return grid.MayEditCell(row, col); };
        QVERIFY(editable(1, 3));
        QVERIFY(!editable(1, 5));             // the amount is computed
        QVERIFY(!editable(grid.TotalRow(), 0)); // the total row
        // With the hook set, a cell also needs CodeRuleAllows to pass.
        grid.SetMayEditHook([&](int r, int c) { return grid.CodeRuleAllows(r, c); });
        QVERIFY(editable(2, 0));
        QVERIFY(!editable(2, 3));
        // The remark of a line with a code is open.
        QVERIFY(editable(1, 6));
        grid.SetReadOnly(true);
        // Read-only refuses every cell, even a code cell.
        QVERIFY(!editable(1, 0));
        QSignalSpy wanted(&grid, &LineGrid::PickerWanted);
        grid.EnterCell(2, 0);
        QCOMPARE(wanted.count(), 0);
    }

    void codeRule_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("code of an empty row") << 2 << 0 << true;
        QTest::newRow("name of row 1") << 1 << 1 << true;
        QTest::newRow("name of an empty row") << 2 << 1 << false;
        QTest::newRow("quantity of a filled row") << 3 << 3 << true;
        QTest::newRow("price of an empty row") << 2 << 4 << false;
    }
    void codeRule()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, allowed);
        TestBooks books;
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(1, catalogue);
        grid.SetCellText(3, 0, u"c"_qs);
        QCOMPARE(grid.CodeRuleAllows(row, column), allowed);
    }

    // The unit list offers the goods' units by ratio; a chosen unit brings the
    // price of the grid's side, or only its name when no price is wanted.
    void units_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fillPrice");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("price");
        QTest::newRow("purchase price") << 1 << true << u"箱"_qs << u"20.00"_qs;
        QTest::newRow("sale price") << 2 << true << u"箱"_qs << u"30.00"_qs;
        QTest::newRow("sale price base unit") << 2 << true << u"个"_qs << u"3.50"_qs;
        QTest::newRow("unit without price row") << 2 << true << u"吨"_qs << QString();
        QTest::newRow("no price wanted") << 2 << false << u"箱"_qs << u"9.00"_qs;
    }
    void units()
    {
        QFETCH(int, kind);
        QFETCH(bool, fillPrice);
        QFETCH(QString, unit);
        QFETCH(QString, price);
        TestBooks books;
        addGoods(books, u"a1"_qs, u"苹果"_qs);
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(kind, catalogue);
        // SetUnitFillsPrice decides whether ApplyUnit also writes the unit's price.
        grid.SetUnitFillsPrice(fillPrice);
        grid.SetCellText(1, 0, u"a1"_qs);
        grid.SetCellText(1, 3, u"2"_qs);
        // Price 9 is typed first, so the case with no price filled keeps 9.00.
        grid.SetCellText(1, 4, u"9"_qs);
        QCOMPARE(grid.UnitsOf(1), (QStringList{u"个"_qs, u"箱"_qs}));
        QCOMPARE(grid.UnitsOf(2), QStringList());
        QSignalSpy modified(&grid, &LineGrid::Modified);
        grid.ApplyUnit(1, unit);
        QCOMPARE(grid.CellText(1, 2), unit);
        // 箱 brings 20.00 on purchase and 30.00 on sales, 个 brings 3.50 on sales; 吨 has no price
        // row and leaves the price empty.
        QCOMPARE(grid.CellText(1, 4), price);
        // The quantity is written back as 2.0 after the unit change.
        QCOMPARE(grid.CellText(1, 3), u"2.0"_qs);
        QCOMPARE(grid.Amount(1), money::RoundCents(2 * price.toDouble()));
        // Several cells change but Modified fires once.
        QCOMPARE(modified.count(), 1);
    }

    // Entering the unit cell drops down the unit list; choosing an item applies it.
    void unitListOnEntry()
    {
        TestBooks books;
        addGoods(books, u"a1"_qs, u"苹果"_qs);
        trade::GoodsLineCatalogue catalogue(books.db);
        LineGrid grid(2, catalogue);
        // The grid is shown so that entering the unit cell can open its drop-down editor.
        grid.show();
        grid.SetCellText(1, 0, u"a1"_qs);
        grid.EnterCell(1, 2);
        QComboBox* combo = nullptr;
        // The combo appears only after the event loop runs, so QTRY_VERIFY polls until it is found
        // by its object name.
        QTRY_VERIFY((combo = grid.findChild<QComboBox*>(u"列表框_单位"_qs)) != nullptr);
        // The two units seeded by addGoods.
        QCOMPARE(combo->count(), 2);
        combo->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which is the signal the grid acts on, so it is
        // emitted by hand.
        emit combo->activated(1);
        QTRY_COMPARE(grid.CellText(1, 2), u"箱"_qs);
        // Choosing the unit through the list fills the sales price of 箱 like ApplyUnit does.
        QCOMPARE(grid.CellText(1, 4), u"30.00"_qs);
    }

    // A picture of a filled purchase grid, when a folder for it is given.
    void screenshot()
    {
        const QString dir = qEnvironmentVariable("BELVO_SCREENS");
        // The test is skipped unless an environment variable names a folder for the picture.
        if (dir.isEmpty())
            QSKIP("BELVO_SCREENS not set");
        TestBooks books;
        addGoods(books, u"a1"_qs, u"苹果"_qs);
        QWidget window;
        window.setWindowTitle(u"采购入库"_qs);
        auto* layout = new QVBoxLayout(&window);
        trade::GoodsLineCatalogue catalogue(books.db);
        // Parented to the window, so the window deletes both grid and layout.
        auto* grid = new LineGrid(1, catalogue, &window);
        layout->addWidget(grid);
        // The third line's large amount shows the grouped format on screen.
        grid->SetLines({{1, u"a1"_qs, 0, u"苹果"_qs, u"箱"_qs, 3, 20, 60, u"整箱"_qs},
                        {2, u"b2"_qs, 0, u"香蕉"_qs, u"千克"_qs, 2.5, 6.8, 17, {}},
                        {3, u"c3"_qs, 0, u"大米"_qs, u"袋"_qs, 1, 1234567.89, 1234567.89, u"大额"_qs}});
        window.resize(720, 300);
        window.show();
        // Puts the cursor on the first empty line below the three filled ones.
        grid->EnterCell(4, 0);
        // The grab is only valid once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // mkpath creates the folder and any missing parents.
        QDir().mkpath(dir);
        QVERIFY(window.grab().save(dir + u"/linegrid_purchase.png"_qs));
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot.
QTEST_MAIN(TestLineGrid)
#include "tst_linegrid.moc"
