/*
 * Each row of a shared table of hostile texts is fed through every master-record save path. Some
 * tests call the save functions directly; others drive the customer, employee and goods editor
 * windows. Each outcome is checked against the rule for that field. Every test builds fresh books,
 * records the table list before saving, reads stored values back by the returned key, and stops at
 * the first failed step. expectOutcome decides store or refuse from the key and the message log.
 * booksIntact closes each test: no table may have been added or dropped, and no cell may hold a
 * non-finite number.
 */
#include "HostileInput.h"
#include "TestBooks.h"
#include "WidgetDriver.h"
#include "masterdata/accounts/AccountRules.h"
#include "masterdata/accounts/CategoryRules.h"
#include "masterdata/goods/GoodsCatalogue.h"
#include "masterdata/goods/GoodsCategories.h"
#include "masterdata/goods/GoodsEditWindow.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/partners/CustomerWindow.h"
#include "masterdata/partners/Customers.h"
#include "masterdata/partners/LogisticsCompanies.h"
#include "masterdata/partners/Regions.h"
#include "masterdata/partners/Suppliers.h"
#include "masterdata/staff/EmployeeWindow.h"
#include "masterdata/staff/Employees.h"
#include "masterdata/staff/Roles.h"
#include "masterdata/warehouses/Warehouses.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <optional>

using namespace masterdata;

// Quotes, SQL fragments, control characters, very long and number-like texts
// in every master record box. Each has the one outcome its rule gives it: a
// text box stores it as typed, unless it is empty where a name is required;
// a number box stores it only when it is a number within bounds. The books
// keep every table and only finite numbers either way.
class TestHostileMasterData : public QObject {
    Q_OBJECT

private:
    // A save that must store gave a key and the text reads back equal; one
    // that must refuse gave no key and said why.
    static void expectOutcome(TestBooks& b, const char* what, bool mustStore, int key, size_t shownBefore,
                              const std::function<QStringList(int)>& readBack, const QStringList& expected)
    {
        // A store is proven by a positive key and an exact read-back of every field in order.
        // readBack is only called once a key exists, so it never loads a record for key 0 or
        // below.
        if (mustStore) {
            QVERIFY2(key > 0, what);
            const QStringList got = readBack(key);
            QVERIFY2(got == expected, what);
        } else {
            // A refusal needs both a non-positive key and at least one message after the count
            // taken before the save. A silent refusal fails here just as an unwanted store does.
            QVERIFY2(key <= 0, what);
            QVERIFY2(b.messages.shown.size() > shownBefore, what);
        }
    }
    // The number a hostile text stands for in a price box; nullopt where it
    // must be refused. An empty box is 0.
    static std::optional<double> priceOf(const QString& text)
    {
        // An empty price box counts as 0, so an empty text is expected to save with every price 0.
        if (text.isEmpty())
            return 0.0;
        return hostile::Number(text);
    }
    static void booksIntact(TestBooks& b, const QStringList& tables)
    {
        // The list is compared with the one taken at the start, which catches any table created or
        // dropped while the hostile texts were saved.
        QCOMPARE(hostile::Tables(b.db), tables);
        // The offending cell names are joined into the failure message, so the report shows where
        // a non-finite value landed.
        const QStringList bad = hostile::NonFiniteCells(b.db);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char(' '))));
    }
    // A new goods in the editor: name, code, the first category, base unit
    // 个 and a second unit; returns the unit grid.
    static QTableWidget* fillNewGoods(GoodsEditWindow& editor, const QString& name, const QString& code,
                                      const QString& secondUnit, const QString& secondRatio)
    {
        drive::Control<QLineEdit>(&editor, "编辑框_名称")->setText(name);
        drive::Control<QLineEdit>(&editor, "编辑框_编码")->setText(code);
        drive::Control<QComboBox>(&editor, "组合框_货品类别")->setCurrentIndex(0);
        auto* grid = drive::Control<QTableWidget>(&editor, "价格信息表");
        // Row 0 is the base unit and row 1 the second unit. Only the second row's name and ratio
        // take the caller's values, which is why ratio refusals in goodsEditorRatio name row 2.
        grid->item(0, GoodsEditWindow::UnitName)->setText(QStringLiteral("个"));
        grid->item(1, GoodsEditWindow::UnitName)->setText(secondUnit);
        grid->item(1, GoodsEditWindow::Ratio)->setText(secondRatio);
        return grid;
    }

private slots:
    // Each _data slot fills the shared hostile rows, so the test beside it runs once per row with
    // the text fetched from the text column.
    void partnerRecords_data() { hostile::AddRows(); }
    void partnerRecords()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        // Table names and per-table row counts are taken before any save, so the end can check
        // that only the expected rows were added.
        const QStringList tables = hostile::Tables(b.db);
        const auto before = hostile::RowCounts(b.db);

        CustomerInput c;
        // Every text field of the customer holds the same text. A customer must be stored even
        // when the text is empty, unlike the region and logistics company below.
        c.名称 = c.编码 = c.电话 = c.手机 = c.QQ号 = c.地址 = c.备注 = text;
        // Region key 1 is the region that fresh books start with, so the customer always points at
        // an existing region.
        c.地区ID = 1;
        // The message count is taken right before each save, so expectOutcome only counts messages
        // that this save produced.
        size_t shown = b.messages.shown.size();
        const int customer = SaveCustomer(b.db, b.messages, 0, c);
        expectOutcome(b, "customer", true, customer, shown, [&](int key) {
            CustomerInput r;
            LoadCustomer(b.db, key, r);
            return QStringList{r.名称, r.编码, r.电话, r.手机, r.QQ号, r.地址, r.备注};
        }, QStringList(7, text));
        // A failed QVERIFY inside expectOutcome returns only from the helper, so the test itself
        // asks currentTestFailed and stops before the next step.
        if (QTest::currentTestFailed())
            return;

        SupplierInput s;
        s.名称 = s.编码 = s.电话 = s.QQ号 = s.银行帐号 = s.传真 = s.地址 = s.备注 = text;
        s.地区ID = 1;
        shown = b.messages.shown.size();
        const int supplier = SaveSupplier(b.db, b.messages, 0, s);
        expectOutcome(b, "supplier", true, supplier, shown, [&](int key) {
            SupplierInput r;
            LoadSupplier(b.db, key, r);
            return QStringList{r.名称, r.编码, r.电话, r.QQ号, r.银行帐号, r.传真, r.地址, r.备注};
        }, QStringList(8, text));
        if (QTest::currentTestFailed())
            return;

        shown = b.messages.shown.size();
        const int region = SaveRegion(b.db, b.messages, 0, text, 0);
        // A region needs a name: an empty text must be refused with a message, and any other text
        // is stored as typed.
        expectOutcome(b, "region", !text.isEmpty(), region, shown, [&](int key) {
            return QStringList{b.db.ScalarText(QStringLiteral("select 地区 from 地区表 where 地区ID=?"), {key})};
        }, {text});
        if (QTest::currentTestFailed())
            return;

        shown = b.messages.shown.size();
        // The logistics company takes eight texts in one list, the name first. It must be refused
        // when that first text is empty.
        const int logistics = SaveLogisticsCompany(b.db, b.messages, 0, QStringList(8, text));
        expectOutcome(b, "logistics", !text.isEmpty(), logistics, shown,
                        [&](int key) { return LoadLogisticsCompany(b.db, key); }, QStringList(8, text));
        if (QTest::currentTestFailed())
            return;

        // One row is added to each table whose save returned a key. The bool adds 0 or 1, so an
        // empty text leaves the region and logistics counts unchanged.
        auto after = before;
        after[QStringLiteral("客户资料")] += customer > 0;
        after[QStringLiteral("供应商资料")] += supplier > 0;
        after[QStringLiteral("地区表")] += region > 0;
        after[QStringLiteral("物流公司")] += logistics > 0;
        QCOMPARE(hostile::RowCounts(b.db), after);
        booksIntact(b, tables);
    }

    void staffAndStock_data() { hostile::AddRows(); }
    void staffAndStock()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        const auto before = hostile::RowCounts(b.db);

        size_t shown = b.messages.shown.size();
        RoleInput roleInput;
        roleInput.name = text;
        // The role is saved through the session rather than the books and message log, yet its
        // refusal is still expected on b.messages.
        const int role = SaveRole(*b.session, 0, roleInput);
        expectOutcome(b, "role", !text.isEmpty(), role, shown, [&](int key) {
            return QStringList{b.db.ScalarText(QStringLiteral("select 员工类别 from 员工类别 where 员类ID=?"), {key})};
        }, {text});
        if (QTest::currentTestFailed())
            return;

        EmployeeInput e;
        e.编号 = e.员工姓名 = e.备注 = e.性别 = e.身份证号 = e.住址 = e.电话 = e.手机 = e.QQ号 = text;
        // The employee is tied to FirstRoleKey, whatever the role save above did.
        e.员类ID = FirstRoleKey(b.db);
        shown = b.messages.shown.size();
        const int employee = SaveEmployee(b.db, b.messages, 0, e);
        expectOutcome(b, "employee", true, employee, shown, [&](int key) {
            EmployeeInput r;
            LoadEmployee(b.db, key, r);
            return QStringList{r.编号, r.员工姓名, r.备注, r.性别, r.身份证号, r.住址, r.电话, r.手机, r.QQ号};
        }, QStringList(9, text));
        if (QTest::currentTestFailed())
            return;

        GoodsCategories categories(b.db, b.messages);
        int category = 0;
        shown = b.messages.shown.size();
        // A failed save resets category to 0, so any key left in it is not taken for a stored
        // category.
        if (!categories.Save(category, text, 0))
            category = 0;
        expectOutcome(b, "goods category", !text.isEmpty(), category, shown, [&](int key) {
            return QStringList{b.db.ScalarText(QStringLiteral("select 货品类别 from 货品类别 where 类别ID=?"), {key})};
        }, {text});
        if (QTest::currentTestFailed())
            return;

        Warehouses warehouses(b.db, b.messages);
        // Key 0 marks a new warehouse. On success the new key is read back from w.key.
        WarehouseRecord w{0, text, text, text};
        shown = b.messages.shown.size();
        const int warehouse = warehouses.Save(w) ? w.key : 0;
        // A warehouse is expected to store even an empty text, with all three columns reading back
        // equal.
        expectOutcome(b, "warehouse", true, warehouse, shown, [&](int key) {
            data::RecordSet rs(b.db);
            rs.OpenRecordSet(QStringLiteral("select 仓库名称, 位置, 备注 from 仓库资料 where 仓库ID=?"), data::RecordSet::Sql,
                             {key});
            return QStringList{rs.Value(0).toString(), rs.Value(1).toString(), rs.Value(2).toString()};
        }, QStringList(3, text));
        if (QTest::currentTestFailed())
            return;

        // Code, name and the name of a second unit all hostile.
        GoodsCatalogue catalogue(b.db, b.messages);
        GoodsRecord g;
        g.code = g.name = text;
        g.categoryKey = 1;
        // Two units are given: the base unit 个 and a second unit named by the hostile text. Only
        // the names are compared on read-back.
        g.units = {{QStringLiteral("个"), 1, 1, 2, 1}, {text, 10, 10, 20, 10}};
        shown = b.messages.shown.size();
        const int goods = catalogue.Save(g) ? g.key : 0;
        // StoredUnits gives the units as the catalogue keeps them. Both the expected read-back and
        // the expected price-row count follow the catalogue's own rule rather than the two units
        // passed in.
        const QList<GoodsUnit> storedUnits = GoodsCatalogue::StoredUnits(g.units);
        QStringList expected{text, text};
        for (const GoodsUnit& u : storedUnits)
            expected << u.name;
        expectOutcome(b, "goods", !text.isEmpty(), goods, shown, [&](int key) {
            GoodsRecord r;
            catalogue.Load(key, r);
            QStringList got{r.code, r.name};
            for (const GoodsUnit& u : r.units)
                got << u.name;
            return got;
        }, expected);
        if (QTest::currentTestFailed())
            return;

        auto after = before;
        after[QStringLiteral("员工类别")] += role > 0;
        after[QStringLiteral("员工资料")] += employee > 0;
        after[QStringLiteral("货品类别")] += category > 0;
        after[QStringLiteral("仓库资料")] += warehouse > 0;
        after[QStringLiteral("货品资料")] += goods > 0;
        // Price rows grow by the number of stored units, and only when the goods itself was
        // stored.
        after[QStringLiteral("价格信息表")] += goods > 0 ? storedUnits.size() : 0;
        // Warehouses and goods may bring their (empty) stock rows.
        after[QStringLiteral("分仓库存")] = hostile::RowCounts(b.db)[QStringLiteral("分仓库存")];
        // A new unit name joins the unit list once.
        after[QStringLiteral("单位表")] = hostile::RowCounts(b.db)[QStringLiteral("单位表")];
        // Whether the hostile name was new decides between a rise of 0 and 1; any larger rise
        // fails.
        QVERIFY(after[QStringLiteral("单位表")] - before[QStringLiteral("单位表")] <= 1);
        QCOMPARE(hostile::RowCounts(b.db), after);
        booksIntact(b, tables);
    }

    void moneyRecords_data() { hostile::AddRows(); }
    void moneyRecords()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        const auto before = hostile::RowCounts(b.db);

        accounts::CashAccount a;
        a.name = a.bankNumber = text;
        // The type is fixed to the bank-deposit type, so only the name and bank number carry the
        // hostile text.
        a.type = QStringLiteral("银行存款类");
        size_t shown = b.messages.shown.size();
        // SaveCashAccount returns a bool and leaves the new key in a.id. A false return is mapped
        // to key 0.
        const int account = accounts::SaveCashAccount(b.db, b.messages, a) ? a.id : 0;
        expectOutcome(b, "account", !text.isEmpty(), account, shown, [&](int key) {
            data::RecordSet rs(b.db);
            rs.OpenRecordSet(QStringLiteral("select 帐户名称, 银行帐号 from 现金银行 where 帐户ID=?"), data::RecordSet::Sql,
                             {key});
            return QStringList{rs.Value(0).toString(), rs.Value(1).toString()};
        }, QStringList(2, text));
        if (QTest::currentTestFailed())
            return;

        accounts::Category c;
        c.name = c.remark = text;
        // The category hangs under BusinessExpense and takes that same type.
        c.parentId = accounts::BusinessExpense;
        c.type = accounts::BusinessExpense;
        shown = b.messages.shown.size();
        const int category = accounts::SaveCategory(b.db, b.messages, c) ? c.id : 0;
        expectOutcome(b, "income/expense category", !text.isEmpty(), category, shown, [&](int key) {
            const auto r = accounts::LoadCategory(b.db, key);
            // A missing record reads back as an empty list, which can never equal the two expected
            // texts.
            return r ? QStringList{r->name, r->remark} : QStringList();
        }, QStringList(2, text));
        if (QTest::currentTestFailed())
            return;

        auto after = before;
        after[QStringLiteral("现金银行")] += account > 0;
        after[QStringLiteral("收支类别")] += category > 0;
        QCOMPARE(hostile::RowCounts(b.db), after);
        booksIntact(b, tables);
    }

    // Through the customer window's boxes and buttons.
    void customerWindow_data() { hostile::AddRows(); }
    void customerWindow()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        CustomerWindow w(*b.session);
        // The window lives on the stack, so delete-on-close is turned off; otherwise Qt would
        // delete it when it closes.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // Clicking New starts a blank record, which Save then inserts.
        drive::Click(&w, "按钮_新增");
        const char* boxes[] = {"编辑框_名称", "编辑框_编码", "编辑框_联系电话", "编辑框_手机", "编辑框_QQ号",
                               "编辑框_地址", "编辑框_备注"};
        for (const char* box : boxes)
            drive::Control<QLineEdit>(&w, box)->setText(text);
        drive::Click(&w, "按钮_保存");
        // Fresh books hold no customers, so the count after Save is exactly 0 or 1.
        const qint64 rows = b.db.ScalarInt(QStringLiteral("select count(*) from 客户资料"));
        if (text.isEmpty()) {
            // Empty boxes on a new record are no edit, so there is nothing to save.
            QCOMPARE(rows, qint64(0));
            QVERIFY(!w.IsModified());
        } else {
            QCOMPARE(rows, qint64(1));
            CustomerInput r;
            // CurrentKey is the key the window holds for the record it just saved.
            QVERIFY(LoadCustomer(b.db, w.CurrentKey(), r));
            QCOMPARE(r.名称, text);
            QCOMPARE(r.备注, text);
            QCOMPARE(r.地址, text);
        }
        booksIntact(b, tables);
    }

    // The salary box is the one amount of the staff windows.
    void employeeSalaryBox_data() { hostile::AddRows(); }
    void employeeSalaryBox()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        // Rows are counted before and after, so the check measures only the row this save added.
        const qint64 before = b.db.ScalarInt(QStringLiteral("select count(*) from 员工资料"));
        EmployeeWindow w(*b.session);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        drive::Click(&w, "按钮_新增");
        // Number and name get fixed valid texts, so only the salary and remark boxes carry the
        // hostile input.
        drive::Control<QLineEdit>(&w, "编辑框_编号")->setText(QStringLiteral("E1"));
        drive::Control<QLineEdit>(&w, "编辑框_名称")->setText(QStringLiteral("张三"));
        drive::Control<QLineEdit>(&w, "编辑框_基本工资")->setText(text);
        drive::Control<QLineEdit>(&w, "编辑框_备注")->setText(text);
        drive::Click(&w, "按钮_保存");
        // The salary box reads what is no finite number as 0, so the
        // employee is stored whatever the box holds.
        const qint64 rows = b.db.ScalarInt(QStringLiteral("select count(*) from 员工资料")) - before;
        QCOMPARE(rows, qint64(1));
        EmployeeInput r;
        QVERIFY(LoadEmployee(b.db, w.CurrentKey(), r));
        QCOMPARE(r.备注, text);
        bool ok = false;
        // The expected salary is derived the same way: trimmed text parsed as a double, with a
        // failed parse or a non-finite result giving 0. For example, " 12.5 " expects 12.5 and
        // "abc" expects 0.
        const double typed = text.trimmed().toDouble(&ok);
        QCOMPARE(r.基本工资, ok && std::isfinite(typed) ? typed : 0.0);
        booksIntact(b, tables);
    }

    // The goods editor's text boxes: name, code and a second unit's name.
    // Stored as typed; an empty name is refused.
    void goodsEditorTexts_data() { hostile::AddRows(); }
    void goodsEditorTexts()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        const qint64 before = b.db.ScalarInt(QStringLiteral("select count(*) from 货品资料"));
        GoodsEditWindow editor(*b.session, nullptr);
        fillNewGoods(editor, text, text, text, QStringLiteral("10"));
        editor.show();
        drive::Click(&editor, "按钮_确定");
        const qint64 rows = b.db.ScalarInt(QStringLiteral("select count(*) from 货品资料")) - before;
        if (text.isEmpty()) {
            QCOMPARE(rows, qint64(0));
            // An empty name must produce exactly one message, the required-name text, and store
            // nothing.
            QCOMPARE(b.messages.Texts(), QStringList{QStringLiteral("名称不能为空！")});
        } else {
            QCOMPARE(rows, qint64(1));
            GoodsRecord r;
            QVERIFY(GoodsCatalogue(b.db, b.messages).Load(editor.StoredKey(), r));
            QCOMPARE(r.name, text);
            QCOMPARE(r.code, text);
            // Both units come back, and the second one, at index 1, carries the hostile name.
            QCOMPARE(r.units.size(), 2);
            QCOMPARE(r.units[1].name, text);
        }
        booksIntact(b, tables);
    }

    // The goods editor's number boxes: every price cell and the weighted
    // price. Only an empty box or "-0" (0) and the full-width digits (123)
    // are a price; the rest is refused naming the first row.
    void goodsEditorPrices_data() { hostile::AddRows(); }
    void goodsEditorPrices()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        GoodsEditWindow editor(*b.session, nullptr);
        // Name, code and ratio are valid, so only the price cells and the weighted price decide
        // the outcome. The code pg is what the row count below looks for.
        auto* grid = fillNewGoods(editor, QStringLiteral("苹果"), QStringLiteral("pg"), QStringLiteral("箱"),
                                  QStringLiteral("10"));
        drive::Control<QLineEdit>(&editor, "编辑框_加权价")->setText(text);
        // All three price columns of both unit rows get the same text, so every stored unit must
        // read back with that single price.
        for (int row : {0, 1})
            for (int column : {GoodsEditWindow::PurchasePrice, GoodsEditWindow::SalesPrice, GoodsEditWindow::LowestPrice})
                grid->item(row, column)->setText(text);
        editor.show();
        drive::Click(&editor, "按钮_确定");
        const std::optional<double> price = priceOf(text);
        // Counting by the code pg instead of all rows keeps the check independent of any goods the
        // books already hold.
        const qint64 rows = b.db.ScalarInt(QStringLiteral("select count(*) from 货品资料 where 货品编码='pg'"));
        if (price) {
            // An accepted price must raise no message at all; any text that was shown is printed
            // on failure.
            QVERIFY2(b.messages.shown.empty(), qPrintable(b.messages.Texts().join('|')));
            QCOMPARE(rows, qint64(1));
            GoodsRecord r;
            QVERIFY(GoodsCatalogue(b.db, b.messages).Load(editor.StoredKey(), r));
            // A missing weighted price reads as -1, which fails the comparison unless -1 itself
            // was the expected price.
            QCOMPARE(r.weightedPrice.value_or(-1), *price);
            for (const GoodsUnit& u : r.units)
                QVERIFY(u.purchasePrice == *price && u.salesPrice == *price && u.lowestPrice == *price);
        } else {
            QCOMPARE(rows, qint64(0));
            // Exactly one message is expected, naming the first bad cell met: grid row 0 is
            // reported as row 1, with unit 个 and the purchase price column.
            QCOMPARE(b.messages.Texts(),
                     QStringList{goodstexts::BadPrice.arg(1).arg(QStringLiteral("个"), goodstexts::PurchasePriceName,
                                                                 QStringLiteral("1000000000"))});
        }
        booksIntact(b, tables);
    }

    // A unit's ratio: only the full-width digits are a whole number from 1
    // up (123, stored); every other text is refused naming the row.
    void goodsEditorRatio_data() { hostile::AddRows(); }
    void goodsEditorRatio()
    {
        QFETCH(QString, text);
        TestBooks b;
        QVERIFY(b.IsValid());
        const QStringList tables = hostile::Tables(b.db);
        GoodsEditWindow editor(*b.session, nullptr);
        fillNewGoods(editor, QStringLiteral("苹果"), QStringLiteral("pg"), QStringLiteral("箱"), text);
        editor.show();
        drive::Click(&editor, "按钮_确定");
        if (text == QStringLiteral("１２３")) {
            // The full-width digits are the whole number 123.
            QVERIFY2(b.messages.shown.empty(), qPrintable(b.messages.Texts().join('|')));
            // The stored ratio is read back through the second unit's name 箱.
            QCOMPARE(b.db.ScalarInt(QStringLiteral("select 比率 from 价格信息表 where 单位名称='箱'")), qint64(123));
        } else {
            // Grid row 1 is reported as row 2 with its unit name 箱, and the goods must not be
            // stored at all.
            QCOMPARE(b.messages.Texts(),
                     QStringList{goodstexts::BadRatio.arg(2).arg(QStringLiteral("箱"), QStringLiteral("1000000"))});
            QCOMPARE(b.db.ScalarInt(QStringLiteral("select count(*) from 货品资料 where 货品编码='pg'")), qint64(0));
        }
        booksIntact(b, tables);
    }
};

// QTEST_MAIN creates the application object that the widget tests need, then runs every private
// slot in turn.
QTEST_MAIN(TestHostileMasterData)
#include "tst_hostile.moc"
