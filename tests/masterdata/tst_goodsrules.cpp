/*
 * Tests the goods rules behind the goods editor. GoodsCatalogue is tested for saving, loading and
 * deleting goods with their unit and price rows. GoodsCategories is tested for saving and deleting
 * in the category tree, and PinyinCode for deriving a goods code from a name. A GoodsRecord
 * carries a code, a name, a category, a costing method, an optional weighted price and a list of
 * GoodsUnit rows, the first of which is the base unit. Save checks the whole record and either
 * writes it all or nothing, shows one message through books.messages, and can report the field to
 * focus. Results are read back by SQL and by priceRows.
 */
#include "GoodsTestData.h"
#include "TestBooks.h"
#include "data/RecordSet.h"
#include "data/Bounds.h"
#include "masterdata/goods/GoodsCatalogue.h"
#include "masterdata/goods/GoodsCategories.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/goods/PinyinCode.h"

#include <QtTest>

#include <limits>

using namespace masterdata;
using namespace goodstest;
namespace t = masterdata::goodstexts;

namespace {

// Builds a unit row with the given ratio, purchase price and sales price; the lowest price keeps
// its default.
GoodsUnit unit(const QString& name, double ratio, double purchase = 0, double sales = 0)
{
    GoodsUnit u;
    u.name = name;
    u.ratio = ratio;
    u.purchasePrice = purchase;
    u.salesPrice = sales;
    return u;
}

// Category 1 is used so that saves pass the category check unless a case sets another.
GoodsRecord goods(const QString& code, const QString& name, QList<GoodsUnit> units)
{
    GoodsRecord g;
    g.code = code;
    g.name = name;
    g.categoryKey = 1;
    g.units = std::move(units);
    return g;
}

// Lists the goods' price rows in 价格ID order, so they come back in the order stored. Each row is
// rendered as name/ratio/sales price, with the ratio read as an integer, for example "箱/144/200".
QStringList priceRows(data::Database& db, int key)
{
    QStringList rows;
    data::RecordSet rs(db);
    rs.OpenRecordSet("SELECT 单位名称, 比率, 售货价 FROM 价格信息表 WHERE 货品ID=? ORDER BY 价格ID", data::RecordSet::Sql,
                     {key});
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        rows << QString("%1/%2/%3").arg(rs.GetText(0)).arg(rs.GetInt(1)).arg(rs.GetDouble(2));
    return rows;
}

} // namespace

class TestGoodsRules : public QObject {
    Q_OBJECT
private slots:
    void newGoodsStoresUnitsInOrder();
    void saveRefusals_data();
    void saveRefusals();
    void editKeepsKeyAndRewritesPrices();
    void editKeepsWhatLinesUse_data();
    void editKeepsWhatLinesUse();
    void ratioBounds_data();
    void ratioBounds();
    void priceBounds_data();
    void priceBounds();
    void weightedPriceKeptUnlessGiven();
    void deleteRules_data();
    void deleteRules();
    void categoryRules_data();
    void categoryRules();
    void pinyinCode_data();
    void pinyinCode();
};

void TestGoodsRules::newGoodsStoresUnitsInOrder()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    GoodsCatalogue rules(books.db, books.messages);
    // A unit row without a name ends the units: the row after it is not stored.
    GoodsRecord g = goods(" pg ", " 苹果 ",
                          {unit("个", 1, 1, 2), unit("打", 12, 11, 22), unit("箱", 144, 100, 200), unit("", 0),
                           unit("袋", 6)});
    QVERIFY(rules.Save(g));
    // Save fills in the new key, which is the highest in the table.
    QVERIFY(g.key > 1);
    QCOMPARE(books.db.ScalarInt("SELECT max(货品ID) FROM 货品资料"), qint64(g.key));
    QCOMPARE(books.db.ScalarText("SELECT 基本单位 FROM 货品资料 WHERE 货品ID=?", {g.key}), QString("个"));
    QCOMPARE(books.db.ScalarText("SELECT 货品编码 || '|' || 货品名称 FROM 货品资料 WHERE 货品ID=?", {g.key}),
             QString("pg|苹果"));
    // Three price rows in order, each with its sales price, and no row for the units after the
    // empty one.
    QCOMPARE(priceRows(books.db, g.key), QStringList({"个/1/2", "打/12/22", "箱/144/200"}));
    // A unit typed for the first time joins the offered unit names, once.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 单位表 WHERE 单位名称='打'"), qint64(1));
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 单位表 WHERE 单位名称='个'"), qint64(1));
    QVERIFY(books.messages.shown.empty());

    GoodsRecord loaded;
    QVERIFY(rules.Load(g.key, loaded));
    // Load reads back the same three units in order.
    QCOMPARE(loaded.units.size(), 3);
    QCOMPARE(loaded.units[2].name, QString("箱"));
}

void TestGoodsRules::saveRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("firstUnit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");

    // Each row breaks one rule and gives the one message and focus field expected. The missing
    // category has no field to focus.
    QTest::newRow("name of another goods") << "x1" << "螺丝" << 1 << "个" << t::NameExists.arg("螺丝")
                                           << int(GoodsField::Name);
    QTest::newRow("code of another goods") << "ls" << "新货" << 1 << "个" << t::CodeExists.arg("ls")
                                           << int(GoodsField::Code);
    QTest::newRow("no base unit") << "x1" << "新货" << 1 << "" << t::EnterUnit << int(GoodsField::Units);
    QTest::newRow("empty name") << "x1" << "  " << 1 << "个" << QString("名称不能为空！") << int(GoodsField::Name);
    QTest::newRow("empty code") << "" << "新货" << 1 << "个" << QString("编码不能为空！") << int(GoodsField::Code);
    QTest::newRow("no category") << "x1" << "新货" << 0 << "个" << QString("请选择货品类别！") << int(GoodsField::None);
}

void TestGoodsRules::saveRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, category);
    QFETCH(QString, firstUnit);
    QFETCH(QString, message);
    QFETCH(int, field);
    TestBooks books;
    // The existing goods 螺丝 with code ls is the one the name and code cases collide with.
    AddGoods(books.db, "ls", "螺丝");
    const qint64 before = books.db.ScalarInt("SELECT count(*) FROM 货品资料");
    const qint64 pricesBefore = books.db.ScalarInt("SELECT count(*) FROM 价格信息表");

    GoodsCatalogue rules(books.db, books.messages);
    GoodsRecord g = goods(code, name, {unit(firstUnit, 1)});
    g.categoryKey = category;
    GoodsField refused = GoodsField::None;
    QVERIFY(!rules.Save(g, &refused));
    QCOMPARE(books.messages.Texts(), QStringList{message});
    QCOMPARE(int(refused), field);
    // A refused save leaves the key at 0 and both tables unchanged.
    QCOMPARE(g.key, 0);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料"), before);
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 价格信息表"), pricesBefore);
}

void TestGoodsRules::editKeepsKeyAndRewritesPrices()
{
    TestBooks books;
    // Two goods with the same name cannot come from the editor, but damaged
    // books may hold them: editing one by key never touches the other.
    const int a = AddGoods(books.db, "a", "甲");
    const int b = AddGoods(books.db, "b", "乙");
    AddUnit(books.db, a, "箱", 10);
    GoodsCatalogue rules(books.db, books.messages);
    GoodsRecord g;
    QVERIFY(rules.Load(a, g));
    g.name = "甲二";
    g.code = "a2";
    // The units are replaced whole. 箱 moves from ratio 10 to 20, which is allowed because no line
    // uses it.
    g.units = {unit("个", 1, 0, 3), unit("箱", 20, 0, 50)};
    QVERIFY(rules.Save(g));
    QCOMPARE(g.key, a);
    QCOMPARE(priceRows(books.db, a), QStringList({"个/1/3", "箱/20/50"}));
    // The other goods keeps the 个 row that AddGoods made, with sales price 10.
    QCOMPARE(priceRows(books.db, b), QStringList({"个/1/10"}));
    QCOMPARE(books.db.ScalarText("SELECT 货品名称 FROM 货品资料 WHERE 货品ID=?", {b}), QString("乙"));
    // Saving the goods under its own code and name is no conflict.
    QVERIFY(rules.Save(g));
    QVERIFY(books.messages.shown.empty());
    // Taking the other goods' code is.
    g.code = "b";
    QVERIFY(!rules.Save(g));
    QCOMPARE(books.messages.Last(), t::CodeExists.arg("b"));
    // The refused save leaves the stored code as "a2".
    QCOMPARE(books.db.ScalarText("SELECT 货品编码 FROM 货品资料 WHERE 货品ID=?", {a}), QString("a2"));
}

void TestGoodsRules::editKeepsWhatLinesUse_data()
{
    // The goods 甲 has units 个 (1) and 箱 (12); a stored line uses 箱
    // (or nothing, with stock only).
    QTest::addColumn<QString>("lineTable"); // empty: no line
    QTest::addColumn<QString>("unitColumn");
    QTest::addColumn<double>("stock");
    QTest::addColumn<QStringList>("newUnits"); // name:ratio
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("message"); // empty: saved

    // Each pair is a line table and the name of its unit column, so both tables run the same
    // cases.
    const QStringList tables[] = {{"业务单货品表", "单位名称"}, {"出入库明细", "单位"}};
    for (const QStringList& table : tables) {
        const QByteArray tag = table[0].toUtf8();
        // Changing, dropping or renaming 箱 while a line uses it is refused, and so is a new
        // costing method. Adding an unused unit 盒 is allowed.
        QTest::newRow(tag + ": used ratio changed") << table[0] << table[1] << 0.0 << QStringList{"个:1", "箱:10"} << 0
                                                    << t::RatioInUse.arg("箱");
        QTest::newRow(tag + ": unused unit added") << table[0] << table[1] << 0.0
                                                   << QStringList{"个:1", "箱:12", "盒:6"} << 0 << QString();
        QTest::newRow(tag + ": used unit dropped") << table[0] << table[1] << 0.0 << QStringList{"个:1"} << 0
                                                   << t::UnitInUse.arg("箱");
        QTest::newRow(tag + ": used unit renamed") << table[0] << table[1] << 0.0 << QStringList{"个:1", "件:12"} << 0
                                                   << t::UnitInUse.arg("箱");
        QTest::newRow(tag + ": costing method changed") << table[0] << table[1] << 0.0
                                                        << QStringList{"个:1", "箱:12"} << 1 << t::MethodInUse.arg("甲");
    }
    // Without lines, the ratio may change. Any non-zero stock, negative too, still blocks a
    // costing-method change, but stock alone does not block a ratio change.
    QTest::newRow("no lines: ratio changed") << QString() << QString() << 0.0 << QStringList{"个:1", "箱:10"} << 0
                                             << QString();
    QTest::newRow("no lines nor stock: costing method changed")
        << QString() << QString() << 0.0 << QStringList{"个:1", "箱:12"} << 1 << QString();
    QTest::newRow("stock: costing method changed") << QString() << QString() << 3.0 << QStringList{"个:1", "箱:12"} << 1
                                                   << t::MethodInUse.arg("甲");
    QTest::newRow("negative stock: costing method changed")
        << QString() << QString() << -3.0 << QStringList{"个:1", "箱:12"} << 1 << t::MethodInUse.arg("甲");
    QTest::newRow("stock: ratio changed") << QString() << QString() << 3.0 << QStringList{"个:1", "箱:10"} << 0
                                          << QString();
}

void TestGoodsRules::editKeepsWhatLinesUse()
{
    QFETCH(QString, lineTable);
    QFETCH(QString, unitColumn);
    QFETCH(double, stock);
    QFETCH(QStringList, newUnits);
    QFETCH(int, method);
    QFETCH(QString, message);
    TestBooks books;
    const int key = AddGoods(books.db, "a", "甲");
    AddUnit(books.db, key, "箱", 12);
    if (!lineTable.isEmpty())
        QVERIFY(books.db.ExecuteSql(QString("INSERT INTO %1 (单号, 货品ID, %2, 数量) VALUES ('JH20240501001', ?, '箱', 2)")
                                        .arg(lineTable, unitColumn),
                                    {key}));
    if (stock != 0)
        SetStock(books.db, key, 1, stock);
    GoodsCatalogue rules(books.db, books.messages);
    GoodsRecord g;
    QVERIFY(rules.Load(key, g));
    g.costingMethod = method;
    g.units.clear();
    for (const QString& u : newUnits)
        g.units << unit(u.section(':', 0, 0), u.section(':', 1).toInt());
    QCOMPARE(rules.Save(g), message.isEmpty());
    QCOMPARE(books.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // After a refusal the original rows and costing method 0 are still stored.
        QCOMPARE(priceRows(books.db, key), QStringList({"个/1/10", "箱/12/0"}));
        QCOMPARE(books.db.ScalarInt("SELECT 核算方法 FROM 货品资料 WHERE 货品ID=?", {key}), qint64(0));
    } else {
        // After a save there is one price row per new unit.
        QCOMPARE(priceRows(books.db, key).size(), newUnits.size());
        QCOMPARE(books.db.ScalarInt("SELECT 核算方法 FROM 货品资料 WHERE 货品ID=?", {key}), qint64(method));
    }
}

void TestGoodsRules::ratioBounds_data()
{
    // The ratio of the second unit 箱, as the editor passes it on (a typed
    // text that is no number arrives as NaN).
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("baseRatio");
    QTest::addColumn<QString>("message"); // empty: stored
    // BadRatio takes the unit's position, its name and the bound.
    const QString bad = t::BadRatio.arg(2).arg("箱", "1000000");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Ratios must be whole numbers from 1 to 1e6. 12.7, 0.5, 1e-9, 0, -12, NaN, infinity and
    // anything past 1e6 are refused.
    QTest::newRow("12") << 12.0 << 1.0 << QString();
    QTest::newRow("the bound") << 1e6 << 1.0 << QString();
    QTest::newRow("past the bound") << 1e6 + 1 << 1.0 << bad;
    QTest::newRow("3000000000") << 3e9 << 1.0 << bad;
    QTest::newRow("1e12") << 1e12 << 1.0 << bad;
    QTest::newRow("-12") << -12.0 << 1.0 << bad;
    QTest::newRow("0") << 0.0 << 1.0 << bad;
    QTest::newRow("0.5") << 0.5 << 1.0 << bad;
    QTest::newRow("1e-9") << 1e-9 << 1.0 << bad;
    QTest::newRow("12.7") << 12.7 << 1.0 << bad;
    QTest::newRow("not a number") << nan << 1.0 << bad;
    QTest::newRow("inf") << inf << 1.0 << bad;
    // The base unit must have ratio exactly 1: 2 gets BaseRatio. 0.5 already fails the number
    // check, so it gets BadRatio for unit 1.
    QTest::newRow("base unit 2") << 12.0 << 2.0 << t::BaseRatio;
    QTest::newRow("base unit 0.5") << 12.0 << 0.5 << t::BadRatio.arg(1).arg("个", "1000000");
}

void TestGoodsRules::ratioBounds()
{
    QFETCH(double, ratio);
    QFETCH(double, baseRatio);
    QFETCH(QString, message);
    TestBooks books;
    GoodsCatalogue rules(books.db, books.messages);
    GoodsRecord g = goods("pg", "苹果", {unit("个", baseRatio), unit("箱", ratio)});
    GoodsField refused = GoodsField::None;
    QCOMPARE(rules.Save(g, &refused), message.isEmpty());
    QCOMPARE(books.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty()) {
        // The expected ratio is printed through qint64 to match priceRows' integer rendering.
        QCOMPARE(priceRows(books.db, g.key), QStringList({"个/1/0", QString("箱/%1/0").arg(qint64(ratio))}));
    } else {
        // Every ratio refusal points at the units field, and no goods is written.
        QCOMPARE(int(refused), int(GoodsField::Units));
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料 WHERE 货品编码='pg'"), qint64(0));
    }
}

void TestGoodsRules::priceBounds_data()
{
    // Each price may lie within plus or minus 1e9, both ends included. 2.555 is stored as given.
    QTest::addColumn<int>("which"); // 0 购货价, 1 售货价, 2 最低售价
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("stored");
    const QString names[] = {t::PurchasePriceName, t::SalesPriceName, t::LowestPriceName};
    for (int which = 0; which < 3; ++which) {
        const QByteArray tag = names[which].toUtf8() + ": ";
        QTest::newRow(tag + "0") << which << 0.0 << true;
        QTest::newRow(tag + "2.555") << which << 2.555 << true;
        QTest::newRow(tag + "the bound") << which << 1e9 << true;
        QTest::newRow(tag + "minus the bound") << which << -1e9 << true;
        QTest::newRow(tag + "past the bound") << which << 1e9 + 1 << false;
        QTest::newRow(tag + "1e308") << which << 1e308 << false;
        QTest::newRow(tag + "-1e308") << which << -1e308 << false;
        QTest::newRow(tag + "inf") << which << std::numeric_limits<double>::infinity() << false;
        QTest::newRow(tag + "not a number") << which << std::numeric_limits<double>::quiet_NaN() << false;
    }
}

void TestGoodsRules::priceBounds()
{
    QFETCH(int, which);
    QFETCH(double, price);
    QFETCH(bool, stored);
    TestBooks books;
    GoodsCatalogue rules(books.db, books.messages);
    GoodsUnit box = unit("箱", 12);
    // The array picks which of 箱's three prices gets the value under test.
    double* prices[] = {&box.purchasePrice, &box.salesPrice, &box.lowestPrice};
    *prices[which] = price;
    GoodsRecord g = goods("pg", "苹果", {unit("个", 1), box});
    QCOMPARE(rules.Save(g), stored);
    const QString names[] = {t::PurchasePriceName, t::SalesPriceName, t::LowestPriceName};
    if (stored) {
        QVERIFY(books.messages.shown.empty());
        const char* columns[] = {"购货价", "售货价", "最低售价"};
        // The ratio-12 row is 箱's.
        QCOMPARE(books.db.ScalarDouble(QString("SELECT %1 FROM 价格信息表 WHERE 货品ID=? AND 比率=12").arg(columns[which]),
                                       {g.key}),
                 price);
    } else {
        // BadPrice takes the unit's position 2, its name, the price's name and the bound.
        QCOMPARE(books.messages.Texts(), QStringList{t::BadPrice.arg(2).arg("箱", names[which], "1000000000")});
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品资料 WHERE 货品编码='pg'"), qint64(0));
    }
}

void TestGoodsRules::weightedPriceKeptUnlessGiven()
{
    TestBooks books;
    const int key = AddGoods(books.db, "a", "甲");
    // This value is what Load reads into the record.
    QVERIFY(books.db.ExecuteSql("UPDATE 货品资料 SET 加权价=15.3333333 WHERE 货品ID=?", {key}));
    GoodsCatalogue rules(books.db, books.messages);
    GoodsRecord g;
    QVERIFY(rules.Load(key, g));
    // A posting moves the weighted price while the goods is being edited.
    QVERIFY(books.db.ExecuteSql("UPDATE 货品资料 SET 加权价=16.25 WHERE 货品ID=?", {key}));
    g.name = "甲二";
    // An empty weighted price means the stored one is kept. 16.25 survives instead of the
    // 15.3333333 loaded before.
    g.weightedPrice.reset();
    QVERIFY(rules.Save(g));
    QCOMPARE(books.db.ScalarDouble("SELECT 加权价 FROM 货品资料 WHERE 货品ID=?", {key}), 16.25);
    // A given value is written as it is.
    g.weightedPrice = 2.5;
    QVERIFY(rules.Save(g));
    QCOMPARE(books.db.ScalarDouble("SELECT 加权价 FROM 货品资料 WHERE 货品ID=?", {key}), 2.5);
    // 1e10 is past the 1e9 bound, so the save is refused with BadWeightedPrice.
    g.weightedPrice = 1e10;
    QVERIFY(!rules.Save(g));
    QCOMPARE(books.messages.Texts(), QStringList{t::BadWeightedPrice.arg("1000000000")});
    // A new goods without one starts at 0.
    GoodsRecord fresh = goods("b", "乙", {unit("个", 1)});
    QVERIFY(rules.Save(fresh));
    QCOMPARE(books.db.ScalarDouble("SELECT 加权价 FROM 货品资料 WHERE 货品ID=?", {fresh.key}), 0.0);
}

void TestGoodsRules::deleteRules_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message"); // empty: deleted

    // A stock row holding 0 does not block a delete, and it is removed with the goods.
    QTest::newRow("unused") << "" << QString();
    QTest::newRow("empty stock row") << "INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (?, 1, 0)" << QString();
    QTest::newRow("purchase or sales line")
        << "INSERT INTO 业务单货品表 (单号, 货品ID, 单位名称, 数量) VALUES ('XS20240501001', ?, '个', 1)" << t::GoodsUsed;
    QTest::newRow("warehouse document line")
        << "INSERT INTO 出入库明细 (单号, 货品ID, 单位, 数量) VALUES ('TB20240501001', ?, '个', 1)" << t::GoodsUsed;
    QTest::newRow("stock in a warehouse") << "INSERT INTO 分仓库存 (货品ID, 仓库ID, 库存量) VALUES (?, 1, 3)"
                                          << t::GoodsHasStock;
    // A non-zero total stock, here -2, blocks the delete even without any warehouse row.
    QTest::newRow("total stock") << "UPDATE 货品资料 SET 总库存量=-2 WHERE 货品ID=?" << t::GoodsHasStock;
}

void TestGoodsRules::deleteRules()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    TestBooks books;
    const int key = AddGoods(books.db, "a", "甲");
    // The goods now has two price rows, 个 and 箱, which a refused delete must leave in place.
    AddUnit(books.db, key, "箱", 12);
    const int other = AddGoods(books.db, "b", "乙");
    if (!setup.isEmpty())
        QVERIFY(books.db.ExecuteSql(setup, {key}));
    GoodsCatalogue rules(books.db, books.messages);
    QCOMPARE(rules.Delete(key), message.isEmpty());
    const qint64 goodsLeft = books.db.ScalarInt("SELECT count(*) FROM 货品资料 WHERE 货品ID=?", {key});
    const qint64 pricesLeft = books.db.ScalarInt("SELECT count(*) FROM 价格信息表 WHERE 货品ID=?", {key});
    if (message.isEmpty()) {
        QVERIFY(books.messages.shown.empty());
        QCOMPARE(goodsLeft, qint64(0));
        QCOMPARE(pricesLeft, qint64(0));
        // A delete removes the goods, its price rows and its stock rows.
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 分仓库存 WHERE 货品ID=?", {key}), qint64(0));
    } else {
        QCOMPARE(books.messages.Texts(), QStringList{message});
        QCOMPARE(goodsLeft, qint64(1));
        QCOMPARE(pricesLeft, qint64(2));
    }
    // The other goods' price row is never touched.
    QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 价格信息表 WHERE 货品ID=?", {other}), qint64(1));
}

void TestGoodsRules::categoryRules_data()
{
    // Tree: 1 默认类别; 2 食品 (top); 3 水果 under 2; 4 苹果类 under 3.
    QTest::addColumn<QString>("action"); // save:key:parent or delete:key
    QTest::addColumn<QString>("message");

    // Key 0 saves a new category, and parent 0 makes it top-level. A category cannot sit under
    // itself or anything below it, and one with sub-categories or goods cannot be deleted.
    QTest::newRow("move under a sibling tree") << "save:3:1" << QString();
    QTest::newRow("new top-level") << "save:0:0" << QString();
    QTest::newRow("own parent") << "save:3:3" << t::CategoryBadParent;
    QTest::newRow("under its child") << "save:2:3" << t::CategoryBadParent;
    QTest::newRow("under its grandchild") << "save:2:4" << t::CategoryBadParent;
    QTest::newRow("delete leaf") << "delete:4" << QString();
    QTest::newRow("delete with sub-category") << "delete:3" << t::CategoryHasChildren;
    QTest::newRow("delete with goods") << "delete:1" << t::CategoryHasGoods;
}

void TestGoodsRules::categoryRules()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    TestBooks books;
    QVERIFY(books.db.ExecuteScript("INSERT INTO 货品类别 (类别ID, 货品类别, 父项目) VALUES (2, '食品', 0);"
                                   "INSERT INTO 货品类别 (类别ID, 货品类别, 父项目) VALUES (3, '水果', 2);"
                                   "INSERT INTO 货品类别 (类别ID, 货品类别, 父项目) VALUES (4, '苹果类', 3);"));
    GoodsCategories rules(books.db, books.messages);
    const QStringList parts = action.split(':');
    const qint64 before = books.db.ScalarInt("SELECT count(*) FROM 货品类别");
    if (parts[0] == "save") {
        // The key is passed as a variable, and the check below accepts either the new key a new
        // category gets or the key unchanged.
        int key = parts[1].toInt();
        const int parent = parts[2].toInt();
        QCOMPARE(rules.Save(key, "改名", parent), message.isEmpty());
        if (message.isEmpty()) {
            // A new category gets a key above 4, the highest key made above.
            QVERIFY(key > 4 || key == parts[1].toInt());
            QCOMPARE(books.db.ScalarInt("SELECT 父项目 FROM 货品类别 WHERE 类别ID=?", {key}), qint64(parent));
        } else {
            // A refused save does not store the new name.
            QCOMPARE(books.db.ScalarText("SELECT 货品类别 FROM 货品类别 WHERE 类别ID=?", {parts[1].toInt()}) == "改名",
                     false);
        }
    } else {
        QCOMPARE(rules.Delete(parts[1].toInt()), message.isEmpty());
        // The count drops by one only when the delete succeeds.
        QCOMPARE(books.db.ScalarInt("SELECT count(*) FROM 货品类别"), before - (message.isEmpty() ? 1 : 0));
    }
    QCOMPARE(books.messages.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestGoodsRules::pinyinCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    // The code is the lower-case initials of the name: 苹果 gives "pg". Outer blanks are dropped,
    // inner blanks kept, Latin letters and digits kept but lowered, and an all-blank name gives
    // "".
    QTest::newRow("chinese") << "苹果" << "pg";
    QTest::newRow("blanks around") << "  红富士苹果 " << "hfspg";
    QTest::newRow("blank inside") << "中 国" << "z g";
    QTest::newRow("latin and digits kept, lowered") << "A4打印纸" << "a4dyz";
    // Both the twelve-character and the ten-character names give ten letters.
    QTest::newRow("twelve characters") << "一二三四五六七八九十百千" << "yesswlqbjq";
    QTest::newRow("ten stay") << "一二三四五六七八九十" << "yesswlqbjs";
    QTest::newRow("empty") << "   " << "";
}

void TestGoodsRules::pinyinCode()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QCOMPARE(PinyinCode(name), code);
}

QTEST_GUILESS_MAIN(TestGoodsRules)
#include "tst_goodsrules.moc"
