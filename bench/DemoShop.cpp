/*
 * Writes a demo shop's books: GenerateDemoShop opens new books with a session that has no screen,
 * and DemoShop writes the master data in one transaction, then the days. The opening stock is
 * bought in days 0 to 2; from day 3 each day runs money, trade, warehouse, staff and closing, in
 * that order. Stock is tracked in memory in the Goods entries, raised by receipts and lowered by
 * deliveries only after each save succeeds, so a sale never asks for more than the shelf holds.
 * The books are analysed and closed at the end.
 */
#include "DemoShop.h"

#include "BenchMessages.h"
#include "DemoBooks.h"
#include "DemoMoney.h"
#include "DemoStaff.h"
#include "DemoWarehouse.h"
#include "Progress.h"
#include "ShopGenerator.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "masterdata/goods/PinyinCode.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"
#include "trade/payments/Payments.h"

#include <QDir>
#include <QSet>

#include <cmath>
#include <map>
#include <random>

namespace bench {

namespace {

using demo::Goods;
using demo::kBank;
using demo::kCash;
using demo::kShopFloor;
using demo::Lot;

// A product line: its name stem, unit, purchase price of the base unit and
// the sizes it comes in. The gift basket is made, never bought: its snacks
// are packed by a processor. Lines the other windows need (the basket for
// processing, an appliance for repairs) come first, so a small catalogue
// holds them too.
struct Product {
    // A buy price of 0 marks a product that is made, never bought.
    const char* category;
    const char* name;
    const char* unit;
    double buy;
    std::vector<const char*> sizes;
};

// Built once. Goods are taken in this order and stop at the wanted count, so the basket and the
// kettle, listed first, are in even a small catalogue.
const std::vector<Product>& products()
{
    static const std::vector<Product> all = {
        {"礼品", "节日礼品篮", "个", 0, {"标准装"}},
        {"小家电", "美的电热水壶", "个", 55.0, {"1.5L", "1.7L"}},
        {"饮料", "可口可乐", "瓶", 2.2, {"330ml", "500ml", "1.25L", "2L"}},
        {"饮料", "雪碧", "瓶", 2.2, {"330ml", "500ml", "1.25L", "2L"}},
        {"饮料", "农夫山泉", "瓶", 1.1, {"380ml", "550ml", "1.5L", "4L"}},
        {"饮料", "康师傅冰红茶", "瓶", 2.0, {"500ml", "1L"}},
        {"饮料", "王老吉凉茶", "罐", 2.8, {"310ml", "500ml"}},
        {"饮料", "蒙牛纯牛奶", "盒", 2.4, {"250ml", "1L"}},
        {"饮料", "伊利酸奶", "盒", 3.2, {"100g", "200g"}},
        {"饮料", "青岛啤酒", "瓶", 3.5, {"330ml", "500ml", "640ml"}},
        {"饮料", "雪花啤酒", "罐", 2.6, {"330ml", "500ml"}},
        {"饮料", "红牛维生素饮料", "罐", 4.0, {"250ml"}},
        {"零食", "乐事薯片", "袋", 4.5, {"原味 70g", "黄瓜味 70g", "番茄味 70g", "原味 135g"}},
        {"零食", "奥利奥饼干", "盒", 5.2, {"原味 97g", "巧克力味 97g", "原味 388g"}},
        {"零食", "旺旺雪饼", "袋", 6.0, {"84g", "150g", "520g"}},
        {"零食", "德芙巧克力", "块", 7.5, {"43g", "丝滑牛奶 80g", "榛仁 80g"}},
        {"零食", "士力架", "条", 2.8, {"51g", "花生 20g"}},
        {"零食", "卫龙辣条", "袋", 2.0, {"大面筋 106g", "小面筋 65g"}},
        {"零食", "好丽友派", "盒", 9.0, {"6枚", "12枚"}},
        {"零食", "三只松鼠坚果", "袋", 18.0, {"每日坚果 25g", "碧根果 210g", "夏威夷果 265g"}},
        {"零食", "康师傅方便面", "袋", 2.3, {"红烧牛肉", "香辣牛肉", "老坛酸菜", "鲜虾鱼板"}},
        {"零食", "统一老坛酸菜面", "桶", 3.5, {"桶装", "五连包"}},
        {"粮油", "金龙鱼调和油", "桶", 42.0, {"1.8L", "5L"}},
        {"粮油", "鲁花花生油", "桶", 65.0, {"900ml", "5L"}},
        {"粮油", "五常大米", "袋", 32.0, {"5kg", "10kg"}},
        {"粮油", "香满园面粉", "袋", 14.0, {"2.5kg", "5kg"}},
        {"粮油", "挂面", "把", 3.0, {"宽面 1kg", "细面 1kg", "鸡蛋面 500g"}},
        {"粮油", "鸡蛋", "盒", 9.0, {"10枚", "30枚"}},
        {"调味品", "海天酱油", "瓶", 6.5, {"生抽 500ml", "老抽 500ml", "生抽 1.9L"}},
        {"调味品", "恒顺香醋", "瓶", 5.0, {"500ml", "800ml"}},
        {"调味品", "太太乐鸡精", "袋", 7.0, {"100g", "200g"}},
        {"调味品", "中盐精制盐", "袋", 1.8, {"400g", "低钠 350g"}},
        {"调味品", "老干妈辣酱", "瓶", 8.0, {"风味豆豉 280g", "油辣椒 210g"}},
        {"调味品", "白糖", "袋", 4.5, {"400g", "1kg"}},
        {"日用品", "清风抽纸", "提", 12.0, {"3包", "6包", "10包"}},
        {"日用品", "维达卷纸", "提", 19.0, {"10卷", "27卷"}},
        {"日用品", "立白洗衣粉", "袋", 9.0, {"1.25kg", "2.5kg"}},
        {"日用品", "蓝月亮洗衣液", "瓶", 22.0, {"1kg", "3kg"}},
        {"日用品", "洗洁精", "瓶", 6.0, {"白猫 500g", "立白 1kg"}},
        {"日用品", "高露洁牙膏", "支", 7.5, {"120g", "180g"}},
        {"日用品", "舒肤佳香皂", "块", 4.2, {"纯白 100g", "柠檬 100g"}},
        {"日用品", "飘柔洗发水", "瓶", 19.0, {"200ml", "400ml", "750ml"}},
        {"日用品", "垃圾袋", "卷", 3.0, {"小号", "中号", "大号"}},
        {"日用品", "南孚电池", "板", 9.5, {"5号 4粒", "7号 4粒"}},
        {"文具", "晨光中性笔", "支", 1.2, {"黑色", "蓝色", "红色"}},
        {"文具", "作业本", "本", 0.8, {"16K", "32K"}},
        {"文具", "胶带", "卷", 1.5, {"透明", "封箱"}},
        {"烟酒", "牛栏山二锅头", "瓶", 12.0, {"100ml", "500ml"}},
        {"烟酒", "打火机", "个", 0.6, {"普通"}},
        {"小家电", "艾美特电风扇", "台", 89.0, {"台式", "落地式"}},
    };
    return all;
}

const char* const kCustomers[] = {
    "城东小学食堂", "张记早餐店", "李姐麻辣烫", "幸福小区物业", "老王五金店", "阳光幼儿园", "刘记面馆",
    "新华理发店", "兴旺水果店", "红星加工厂", "平安药房", "周家烧烤", "宏达建材", "和平网吧",
    "晓燕服装店", "老陈茶馆", "金桥宾馆", "好运来饭店", "东方驾校", "顺心洗车行", "永和豆浆",
    "小李快餐", "大华超市", "天天鲜菜店", "益民诊所", "春来旅社", "福满楼酒家", "明德中学小卖部",
    "康乐足浴", "绿地公园管理处", "胜利街道办", "欣欣花店", "友谊照相馆", "吴师傅修车铺", "青青茶饮",
    "安居装修队", "蓝天物流", "百姓大药房", "开心乐园", "四季火锅",
};
const char* const kSuppliers[] = {
    "城北饮料批发部", "惠民食品批发", "金穗粮油经销部", "天天日化批发", "鑫源调味品商行", "文华文具批发",
    "顺达烟酒批发", "华联副食品批发", "利民百货经营部", "宏盛食品贸易", "佳佳零食批发", "丰收粮油",
    "东升日用品批发", "万家乐商贸", "南城酒水批发",
};


// The name of the n-th of a list that may be asked for more names than it
// has: the second round is "（2）", and so on.
QString nth(const char* const* names, int count, int n)
{
    // E.g. with 15 names, n = 17 gives the third name with （2）, and n = 32 the third name with
    // （3）.
    const QString name = QString::fromUtf8(names[n % count]);
    return n < count ? name : name + QStringLiteral("（%1）").arg(n / count + 1);
}

// The default goods count: one goods per size of every product.
int catalogueSize()
{
    int n = 0;
    for (const auto& product : products())
        n += int(product.sizes.size());
    return n;
}

// One of nine prefixes plus eight zero-padded digits: eleven digits in all.
QString phone(std::mt19937& rng)
{
    static const char* const prefixes[] = {"138", "139", "135", "136", "150", "158", "186", "187", "177"};
    std::uniform_int_distribution<int> p(0, 8), d(0, 99999999);
    return QString::fromLatin1(prefixes[p(rng)]) + QStringLiteral("%1").arg(d(rng), 8, 10, QLatin1Char('0'));
}

class DemoShop {
public:
    // Members are built in declaration order, so b exists before m_money and m_warehouse take it
    // by reference.
    DemoShop(data::Database& db, shell::Session& session, const ShopProfile& p)
        : b(db, session, p), m_money(b), m_warehouse(b)
    {
    }

    bool MasterData();
    bool Days(QString* error);

private:
    bool receipt(const QDate& day, int supplier, const Lot& lines);
    bool delivery(const QDate& day, int customer, int method, const Lot& lines);
    bool settle(const trade::payments::SettlementKind& kind, int partner, const QDate& day, double share,
                int account);
    bool tradeDay(const QDate& day, int d);

    demo::DemoBooks b;
    demo::DemoMoney m_money;
    demo::DemoWarehouse m_warehouse;
};

bool DemoShop::MasterData()
{
    // Once ok turns false no further statement runs, and the commit happens only if all succeeded.
    data::Transaction tx(b.db);
    bool ok = tx.Begun();
    std::map<QString, qint64> categories;
    for (const Product& product : products()) {
        const QString name = QString::fromUtf8(product.category);
        // A category is inserted once per distinct name; its id comes from LastInsertId.
        if (categories.count(name) || !ok)
            continue;
        ok = b.db.ExecuteSql(QStringLiteral("insert into 货品类别 (货品类别, 父项目) values (?, 0)"), {name});
        categories[name] = b.db.LastInsertId();
    }
    // A count of 0 in the profile means the whole list of names.
    b.suppliers = b.p.suppliers > 0 ? b.p.suppliers : int(std::size(kSuppliers));
    for (int s = 0; s < b.suppliers && ok; ++s)
        ok = b.db.ExecuteSql(QStringLiteral("insert into 供应商资料 (名称, 编码, 地区ID, 电话) values (?, ?, 1, ?)"),
                             {nth(kSuppliers, int(std::size(kSuppliers)), s),
                              QStringLiteral("G%1").arg(s + 1, 3, 10, QLatin1Char('0')), phone(b.rng)});
    b.customers = b.p.customers > 0 ? b.p.customers : int(std::size(kCustomers));
    for (int c = 0; c < b.customers && ok; ++c)
        ok = b.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID, 电话, 手机) values (?, ?, 1, ?, ?)"),
                             {nth(kCustomers, int(std::size(kCustomers)), c),
                              QStringLiteral("K%1").arg(c + 1, 3, 10, QLatin1Char('0')),
                              QStringLiteral("0571-8%1").arg(b.Percent() * 10000 + b.Percent(), 6, 10, QLatin1Char('0')),
                              phone(b.rng)});
    // Units are inserted only when missing, so running on books that already have them adds
    // nothing.
    for (const char* unit : {"瓶", "罐", "盒", "袋", "块", "条", "桶", "把", "提", "支", "卷", "板", "本", "台"})
        ok = ok && b.db.ExecuteSql(QStringLiteral("insert into 单位表 (单位名称) select ? where not exists "
                                                  "(select 1 from 单位表 where 单位名称=?)"),
                                   {QString::fromUtf8(unit), QString::fromUtf8(unit)});

    // Past the catalogue, every size comes again in a further edition.
    const int wanted = b.p.goods > 0 ? b.p.goods : catalogueSize();
    QSet<QString> codes;
    // The first round takes the catalogue as it is; later rounds add 第N版 to the name and -N to the
    // code, and a round can stop in the middle of a product at the wanted count.
    for (int round = 0; ok && int(b.goods.size()) < wanted; ++round) {
        int productIndex = 0;
        for (const Product& product : products()) {
            const bool made = product.buy == 0;
            // Only bought products advance productIndex, so suppliers take turns over them: with
            // 15 suppliers the 16th bought product goes back to supplier 1. The index restarts
            // each round, so every edition keeps its product's supplier.
            const int supplier = made ? 0 : 1 + productIndex++ % b.suppliers;
            for (size_t v = 0; v < product.sizes.size() && ok && int(b.goods.size()) < wanted; ++v) {
                QString name = QString::fromUtf8(product.name) + QLatin1Char(' ') + QString::fromUtf8(product.sizes[v]);
                // The first six letters of the product's code plus the size's number; a code
                // already taken gets x appended until it is free.
                QString code = masterdata::PinyinCode(QString::fromUtf8(product.name)).left(6) + QString::number(v + 1);
                if (round > 0) {
                    name += QStringLiteral(" 第%1版").arg(round + 1);
                    code += QStringLiteral("-%1").arg(round + 1);
                }
                while (codes.contains(code))
                    code += QLatin1Char('x');
                codes.insert(code);
                // Bigger sizes cost more, each a little differently; the
                // basket is priced as its snacks and packing come to.
                const double stem = made ? 40.0 : product.buy;
                // Each size up adds 80% of the base price, times a factor from 0.9 to 1.098; the
                // sale price is 1.22 to 1.4675 times the buy. E.g. base 2.2, third size, draw 50:
                // 2.2 × 2.6 × 1.0 = 5.72, and sell 5.72 × 1.345 ≈ 7.69.
                const double buy = money::RoundCents(stem * (1.0 + 0.8 * double(v)) * (0.9 + b.Percent() / 500.0));
                const double sell = money::RoundCents(buy * (1.22 + b.Percent() / 400.0));
                const QString unit = QString::fromUtf8(product.unit);
                const QString category = QString::fromUtf8(product.category);
                ok = b.db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 核算方法) "
                                                    "values (?, ?, ?, ?, 0)"),
                                     {code, name, categories[category], unit});
                const qint64 id = b.db.LastInsertId();
                // The base unit's price row: ratio 1, with the lowest sale price equal to the buy
                // price.
                ok = ok && b.db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                          "values (?, ?, 1, ?, ?, ?)"),
                                           {id, unit, buy, sell, buy});
                // Cheap goods also come by the box of 12.
                if (buy < 10)
                    ok = ok && b.db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                              "values (?, '箱', 12, ?, ?, ?)"),
                                               {id, money::RoundCents(buy * 12), money::RoundCents(sell * 11.5),
                                                money::RoundCents(buy * 12)});
                // Stock starts at 0; only the opening receipts fill it.
                Goods g;
                g.id = id;
                g.code = code;
                g.name = name;
                g.unit = unit;
                g.category = category;
                g.buy = buy;
                g.sell = sell;
                g.supplier = supplier;
                b.goods.push_back(g);
            }
        }
    }
    return ok && tx.Commit();
}

bool DemoShop::receipt(const QDate& day, int supplier, const Lot& lines)
{
    trade::DocumentHeader h;
    h.date = day;
    h.warehouseId = kShopFloor;
    h.salespersonId = 1;
    h.partnerId = supplier;
    const trade::GoodsLines goodsLines = demo::LotLines(lines, &Goods::buy);
    double total = 0;
    for (const trade::GoodsLine& line : goodsLines)
        total += line.amount;
    // Paid at once when the cash box can spare it, else on account.
    if (total < 300 && b.Balance(kCash) > total + 500) {
        h.method = 1;
        h.accountId = kCash;
    }
    h.number = data::NewDocumentNumberFor(b.db, data::Prefix::Receipt, day);
    if (!trade::SaveGoodsDocument(b.session, trade::ReceiptKind(), h, goodsLines, QString()))
        return false;
    // Stock moves only after the save succeeded.
    for (const auto& [g, quantity] : lines)
        g->stock += quantity;
    return true;
}

bool DemoShop::delivery(const QDate& day, int customer, int method, const Lot& lines)
{
    trade::DocumentHeader h;
    h.date = day;
    h.warehouseId = kShopFloor;
    h.salespersonId = b.Salesperson();
    h.partnerId = customer;
    h.method = method;
    // Method 0 is on account with no account, 1 cash, 2 bank.
    h.accountId = method == 0 ? 0 : (method == 1 ? kCash : kBank);
    const trade::GoodsLines goodsLines = demo::LotLines(lines, &Goods::sell);
    h.number = data::NewDocumentNumberFor(b.db, data::Prefix::Delivery, day);
    if (!trade::SaveGoodsDocument(b.session, trade::DeliveryKind(), h, goodsLines, QString()))
        return false;
    for (const auto& [g, quantity] : lines)
        g->stock -= quantity;
    return true;
}

// Settles `share` of a partner's open documents (oldest first) through the
// payment rules.
bool DemoShop::settle(const trade::payments::SettlementKind& kind, int partner, const QDate& day, double share,
                      int account)
{
    using namespace trade::payments;
    std::vector<trade::AllocationRow> rows = ListOpenDocuments(b.db, kind, partner);
    double open = 0;
    for (const auto& r : rows)
        open += r.due;
    // Nothing is written when there are no open documents or the share rounds to under 1.
    const double amount = money::RoundCents(open * share);
    if (rows.empty() || amount < 1)
        return true;
    PaymentHeader h;
    h.date = day;
    h.partnerId = partner;
    h.type = PayOpenDocuments;
    h.method = account == kCash ? 0 : 1; // the payment window's 现金, 银行转帐
    h.accountId = account;
    h.salespersonId = 1;
    h.number = data::NewDocumentNumberFor(b.db, kind.prefix, day);
    // AutoAllocate spreads the amount over the rows and returns what it placed; nothing placed
    // writes nothing.
    h.amount = AutoAllocate(rows, amount);
    if (h.amount <= 0)
        return true;
    return SavePayment(b.session, kind, h, rows);
}

// A day of buying and selling: sales from what is on the shelf, the shelf
// filled again from the back room or the supplier, bills collected and
// suppliers paid.
bool DemoShop::tradeDay(const QDate& day, int d)
{
    using namespace trade::payments;
    // Needs at least one goods.
    std::uniform_int_distribution<int> pickGoods(0, int(b.goods.size()) - 1);
    // Walk-in buyers pay cash, regular customers partly on account.
    for (int k = 0; k < b.p.docsPerDay; ++k) {
        Lot lines;
        // From 1 to maxLinesPerDoc lines; the max keeps the modulo off zero.
        const int n = 1 + b.Percent() % std::max(1, b.p.maxLinesPerDoc);
        for (int i = 0; i < n; ++i) {
            Goods& g = b.goods[size_t(pickGoods(b.rng))];
            // Cheap goods sell 1 to 12, others 1 to 3, never more than the shelf holds; a goods
            // under one on the shelf, or already in the lot, is left out.
            const double quantity = std::min(g.stock, double(1 + b.Percent() % (g.buy < 5 ? 12 : 3)));
            bool listed = false;
            for (const auto& l : lines)
                listed = listed || l.first == &g;
            if (quantity >= 1 && !listed)
                lines.push_back({&g, quantity});
        }
        if (lines.empty())
            continue;
        const int m = b.Percent();
        // 55% cash (1), 20% bank (2), 25% on account (0).
        const int method = m < 55 ? 1 : (m < 75 ? 2 : 0);
        if (!delivery(day, b.Pick(1, b.customers), method, lines))
            return false;
    }
    // What runs low, every other day: from the back room when it holds
    // some, else from its supplier.
    if (d % 2 == 0) {
        // Bought goods under their low mark are listed with a reorder lot, and the back room is
        // tried before any supplier order is written.
        Lot low;
        for (Goods& g : b.goods)
            if (g.supplier != 0 && g.stock < demo::LowMark(g))
                low.push_back({&g, demo::ReorderLot(g)});
        if (!m_warehouse.FromBackRoom(day, low))
            return false;
        std::map<int, Lot> orders;
        // At most 15 lines per supplier per order day; goods left out are still low two days later
        // and come up again.
        for (const auto& [g, lot] : low)
            if (orders[g->supplier].size() < 15)
                orders[g->supplier].push_back({g, lot});
        for (const auto& [supplier, lines] : orders)
            if (!lines.empty() && !receipt(day, supplier, lines))
                return false;
    }
    // Customers settle their bills now and then.
    if (d % 3 == 0) {
        // Every third day each customer has a 30% chance to settle: all of it 70% of the time,
        // else half, in cash 60% of the time.
        for (int c = 1; c <= b.customers; ++c)
            if (b.Percent() < 30 && !settle(SalesCollectionKind(), c, day, b.Percent() < 70 ? 1.0 : 0.5,
                                            b.Percent() < 60 ? kCash : kBank))
                return false;
    }
    // Suppliers are paid once a week from what the bank and the cash box
    // can spare, keeping some in hand and what the waiting bills need.
    if (d % 7 == 0) {
        for (int s = 1; s <= b.suppliers; ++s) {
            double owed = 0;
            for (const auto& r : ListOpenDocuments(b.db, PurchasePaymentKind(), s))
                owed += r.due;
            for (int account : {kBank, kCash}) {
                // E.g. owing 1000 with 400 to spare in the bank gives a share of 0.4 (or 0.24),
                // leaving 600 owed before the cash box is tried.
                const double spare = b.Balance(account) - (account == kCash ? 800 : 2000)
                                     - (account == kBank ? m_money.Earmarked() : 0);
                if (owed < 1 || spare < 100)
                    continue;
                const double share = std::min(1.0, spare / owed) * (b.Percent() < 50 ? 1.0 : 0.6);
                if (!settle(PurchasePaymentKind(), s, day, share, account))
                    return false;
                owed -= owed * share;
            }
        }
    }
    return true;
}

bool DemoShop::Days(QString* error)
{
    const QDate first = b.p.FirstDay();
    auto fail = [&](const QString& what) {
        *error = what + QLatin1Char(' ') + b.db.LastError();
        return false;
    };
    // The categories must exist before the first money day books against them.
    if (!m_money.Categories() || !demo::SetUpStaffAndLists(b, first))
        return fail(QStringLiteral("写资料失败"));
    Progress bar(QStringLiteral("单据"), b.p.days);
    // Opening stock, bought from each supplier on account in the first
    // days; drinks, staples and household goods by two lots, the second
    // kept in the back room.
    for (int s = 1; s <= b.suppliers; ++s) {
        Lot lines;
        for (Goods& g : b.goods)
            if (g.supplier == s) {
                const bool bulky = g.category == QStringLiteral("饮料") || g.category == QStringLiteral("粮油")
                                   || g.category == QStringLiteral("日用品");
                lines.push_back({&g, demo::ReorderLot(g) * (bulky ? 2 : 1)});
            }
        // Receipts of at most 12 lines: 30 lines make 12, 12 and 6, dated days 0 to 2 by supplier,
        // before trading starts on day 3.
        for (size_t i = 0; i < lines.size(); i += 12) {
            const Lot part(lines.begin() + long(i), lines.begin() + long(std::min(lines.size(), i + 12)));
            if (!receipt(first.addDays(s % 3), s, part))
                return fail(QStringLiteral("进货失败"));
        }
    }
    // Close comes last, so the banked cash includes the day's takings.
    for (int d = 3; d < b.p.days; ++d) {
        const QDate day = first.addDays(d);
        if (!m_money.Day(day, d))
            return fail(QStringLiteral("收支失败"));
        if (!tradeDay(day, d))
            return fail(QStringLiteral("购销失败"));
        if (!m_warehouse.Day(day, d))
            return fail(QStringLiteral("仓库单据失败"));
        if (!demo::StaffDay(b, day, d))
            return fail(QStringLiteral("考勤或事务失败"));
        if (!m_money.Close(day, d))
            return fail(QStringLiteral("存款或对帐失败"));
        bar.Step(d + 1);
    }
    bar.Finish();
    return true;
}

} // namespace

bool GenerateDemoShop(const QString& dir, const ShopProfile& profile, QString* error)
{
    // Zero is allowed and means the default count.
    if (profile.goods < 0 || profile.customers < 0 || profile.suppliers < 0) {
        *error = QStringLiteral("货品、客户和供应商的数目不能小于零");
        return false;
    }
    data::Database db;
    if (!OpenNewBooks(dir, db, error))
        return false;
    BenchMessages messages;
    shell::Session session(db, messages);
    session.RunDir = dir + QLatin1Char('/');
    session.CurrentOperator = QStringLiteral("管理员");
    DemoShop shop(db, session, profile);
    if (!shop.MasterData()) {
        *error = db.LastError();
        return false;
    }
    if (!shop.Days(error))
        return false;
    // Refreshes the query planner's statistics on the finished books before closing them.
    db.ExecuteSql(QStringLiteral("ANALYZE"));
    db.CloseDatabase();
    return true;
}

} // namespace bench
