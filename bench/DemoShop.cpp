#include "DemoShop.h"

#include "BenchMessages.h"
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

constexpr int kCash = 1; // the starting accounts of new books
constexpr int kBank = 2;

// A product line: its name stem, unit, purchase price of the base unit and
// the sizes it comes in.
struct Product {
    const char* category;
    const char* name;
    const char* unit;
    double buy;
    std::vector<const char*> sizes;
};

const std::vector<Product>& products()
{
    static const std::vector<Product> all = {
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

struct Goods {
    qint64 id;
    QString code;
    QString unit;
    double buy;
    double sell;
    int supplier;
    double stock = 0;
};

QString phone(std::mt19937& rng)
{
    static const char* const prefixes[] = {"138", "139", "135", "136", "150", "158", "186", "187", "177"};
    std::uniform_int_distribution<int> p(0, 8), d(0, 99999999);
    return QString::fromLatin1(prefixes[p(rng)]) + QStringLiteral("%1").arg(d(rng), 8, 10, QLatin1Char('0'));
}

class DemoShop {
public:
    DemoShop(data::Database& db, shell::Session& session, const ShopProfile& p)
        : m_db(db), m_session(session), m_p(p), m_rng(p.seed)
    {
    }

    bool MasterData();
    bool Days(QString* error);

private:
    int percent() { return std::uniform_int_distribution<int>(0, 99)(m_rng); }
    double balance(int account)
    {
        return m_db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID=?"), {account});
    }
    bool receipt(const QDate& day, int supplier, const std::vector<std::pair<Goods*, double>>& lines);
    bool delivery(const QDate& day, int customer, int method, const std::vector<std::pair<Goods*, double>>& lines);
    bool settle(const trade::payments::SettlementKind& kind, int partner, const QDate& day, double share,
                int account);

    data::Database& m_db;
    shell::Session& m_session;
    const ShopProfile& m_p;
    std::mt19937 m_rng;
    std::vector<Goods> m_goods;
    int m_customers = 0;
    int m_suppliers = 0;
};

bool DemoShop::MasterData()
{
    data::Transaction tx(m_db);
    bool ok = tx.Begun();
    std::map<QString, qint64> categories;
    for (const Product& product : products()) {
        const QString name = QString::fromUtf8(product.category);
        if (categories.count(name) || !ok)
            continue;
        ok = m_db.ExecuteSql(QStringLiteral("insert into 货品类别 (货品类别, 父项目) values (?, 0)"), {name});
        categories[name] = m_db.LastInsertId();
    }
    m_suppliers = std::min<int>(m_p.suppliers, int(std::size(kSuppliers)));
    for (int s = 0; s < m_suppliers && ok; ++s)
        ok = m_db.ExecuteSql(QStringLiteral("insert into 供应商资料 (名称, 编码, 地区ID, 电话) values (?, ?, 1, ?)"),
                             {QString::fromUtf8(kSuppliers[s]), QStringLiteral("G%1").arg(s + 1, 3, 10, QLatin1Char('0')),
                              phone(m_rng)});
    m_customers = std::min<int>(m_p.customers, int(std::size(kCustomers)));
    for (int c = 0; c < m_customers && ok; ++c)
        ok = m_db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID, 电话, 手机) values (?, ?, 1, ?, ?)"),
                             {QString::fromUtf8(kCustomers[c]), QStringLiteral("K%1").arg(c + 1, 3, 10, QLatin1Char('0')),
                              QStringLiteral("0571-8%1").arg(percent() * 10000 + percent(), 6, 10, QLatin1Char('0')),
                              phone(m_rng)});
    for (const char* unit : {"瓶", "罐", "盒", "袋", "块", "条", "桶", "把", "提", "支", "卷", "板", "本"})
        ok = ok && m_db.ExecuteSql(QStringLiteral("insert into 单位表 (单位名称) select ? where not exists "
                                                  "(select 1 from 单位表 where 单位名称=?)"),
                                   {QString::fromUtf8(unit), QString::fromUtf8(unit)});

    QSet<QString> codes;
    int productIndex = 0;
    for (const Product& product : products()) {
        const int supplier = 1 + productIndex++ % m_suppliers;
        for (size_t v = 0; v < product.sizes.size() && ok && int(m_goods.size()) < m_p.goods; ++v) {
            const QString name = QString::fromUtf8(product.name) + QLatin1Char(' ') + QString::fromUtf8(product.sizes[v]);
            QString code = masterdata::PinyinCode(QString::fromUtf8(product.name)).left(6) + QString::number(v + 1);
            while (codes.contains(code))
                code += QLatin1Char('x');
            codes.insert(code);
            // Bigger sizes cost more, each a little differently.
            const double buy = money::RoundCents(product.buy * (1.0 + 0.8 * double(v)) * (0.9 + percent() / 500.0));
            const double sell = money::RoundCents(buy * (1.22 + percent() / 400.0));
            const QString unit = QString::fromUtf8(product.unit);
            ok = m_db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 核算方法) "
                                                "values (?, ?, ?, ?, 0)"),
                                 {code, name, categories[QString::fromUtf8(product.category)], unit});
            const qint64 id = m_db.LastInsertId();
            ok = ok && m_db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                      "values (?, ?, 1, ?, ?, ?)"),
                                       {id, unit, buy, sell, buy});
            // Cheap goods also come by the box of 12.
            if (buy < 10)
                ok = ok && m_db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                          "values (?, '箱', 12, ?, ?, ?)"),
                                           {id, money::RoundCents(buy * 12), money::RoundCents(sell * 11.5), money::RoundCents(buy * 12)});
            m_goods.push_back({id, code, unit, buy, sell, supplier});
        }
    }
    return ok && tx.Commit();
}

bool DemoShop::receipt(const QDate& day, int supplier, const std::vector<std::pair<Goods*, double>>& lines)
{
    trade::DocumentHeader h;
    h.date = day;
    h.warehouseId = 1;
    h.salespersonId = 1;
    h.partnerId = supplier;
    trade::GoodsLines goodsLines;
    double total = 0;
    for (const auto& [g, quantity] : lines) {
        trade::GoodsLine line;
        line.row = int(goodsLines.size()) + 1;
        line.code = g->code;
        line.goodsId = g->id;
        line.unit = g->unit;
        line.quantity = quantity;
        line.price = g->buy;
        line.amount = money::LineAmount(quantity, g->buy);
        total += line.amount;
        goodsLines.push_back(line);
    }
    // Paid at once when the cash box can spare it, else on account.
    if (total < 300 && balance(kCash) > total + 500) {
        h.method = 1;
        h.accountId = kCash;
    }
    h.number = data::NewDocumentNumberFor(m_db, data::Prefix::Receipt, day);
    if (!trade::SaveGoodsDocument(m_session, trade::ReceiptKind(), h, goodsLines, QString()))
        return false;
    for (const auto& [g, quantity] : lines)
        g->stock += quantity;
    return true;
}

bool DemoShop::delivery(const QDate& day, int customer, int method, const std::vector<std::pair<Goods*, double>>& lines)
{
    trade::DocumentHeader h;
    h.date = day;
    h.warehouseId = 1;
    h.salespersonId = 1;
    h.partnerId = customer;
    h.method = method;
    h.accountId = method == 0 ? 0 : (method == 1 ? kCash : kBank);
    trade::GoodsLines goodsLines;
    for (const auto& [g, quantity] : lines) {
        trade::GoodsLine line;
        line.row = int(goodsLines.size()) + 1;
        line.code = g->code;
        line.goodsId = g->id;
        line.unit = g->unit;
        line.quantity = quantity;
        line.price = g->sell;
        line.amount = money::LineAmount(quantity, g->sell);
        goodsLines.push_back(line);
    }
    h.number = data::NewDocumentNumberFor(m_db, data::Prefix::Delivery, day);
    if (!trade::SaveGoodsDocument(m_session, trade::DeliveryKind(), h, goodsLines, QString()))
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
    std::vector<trade::AllocationRow> rows = ListOpenDocuments(m_db, kind, partner);
    double open = 0;
    for (const auto& r : rows)
        open += r.due;
    const double amount = money::RoundCents(open * share);
    if (rows.empty() || amount < 1)
        return true;
    PaymentHeader h;
    h.date = day;
    h.partnerId = partner;
    h.type = PayOpenDocuments;
    h.method = account == kCash ? 1 : 2;
    h.accountId = account;
    h.salespersonId = 1;
    h.number = data::NewDocumentNumberFor(m_db, kind.prefix, day);
    h.amount = AutoAllocate(rows, amount);
    if (h.amount <= 0)
        return true;
    return SavePayment(m_session, kind, h, rows);
}

bool DemoShop::Days(QString* error)
{
    using namespace trade::payments;
    const QDate first = QDate::currentDate().addDays(-m_p.days);
    auto fail = [&](const QString& what) {
        *error = what + QLatin1Char(' ') + m_db.LastError();
        return false;
    };
    Progress bar(QStringLiteral("单据"), m_p.days);
    // Opening stock, bought from each supplier on account in the first days.
    for (int s = 1; s <= m_suppliers; ++s) {
        std::vector<std::pair<Goods*, double>> lines;
        for (Goods& g : m_goods)
            if (g.supplier == s)
                lines.push_back({&g, double(g.buy < 5 ? 48 : (g.buy < 20 ? 24 : 10))});
        for (size_t i = 0; i < lines.size(); i += 12) {
            const std::vector<std::pair<Goods*, double>> part(lines.begin() + long(i),
                                                               lines.begin() + long(std::min(lines.size(), i + 12)));
            if (!receipt(first.addDays(s % 3), s, part))
                return fail(QStringLiteral("进货失败"));
        }
    }
    std::uniform_int_distribution<int> pickGoods(0, int(m_goods.size()) - 1);
    std::uniform_int_distribution<int> pickCustomer(1, m_customers);
    for (int d = 3; d < m_p.days; ++d) {
        const QDate day = first.addDays(d);
        // Sales from what is on the shelf: walk-in buyers pay cash, regular
        // customers partly on account.
        for (int k = 0; k < m_p.docsPerDay; ++k) {
            std::vector<std::pair<Goods*, double>> lines;
            const int n = 1 + percent() % std::max(1, m_p.maxLinesPerDoc);
            for (int i = 0; i < n; ++i) {
                Goods& g = m_goods[size_t(pickGoods(m_rng))];
                const double quantity = std::min(g.stock, double(1 + percent() % (g.buy < 5 ? 12 : 3)));
                bool listed = false;
                for (const auto& l : lines)
                    listed = listed || l.first == &g;
                if (quantity >= 1 && !listed)
                    lines.push_back({&g, quantity});
            }
            if (lines.empty())
                continue;
            const int m = percent();
            const int method = m < 55 ? 1 : (m < 75 ? 2 : 0);
            if (!delivery(day, pickCustomer(m_rng), method, lines))
                return fail(QStringLiteral("销售失败"));
        }
        // Restocking what runs low, every other day, from its supplier.
        if (d % 2 == 0) {
            std::map<int, std::vector<std::pair<Goods*, double>>> orders;
            for (Goods& g : m_goods) {
                const double low = g.buy < 5 ? 12 : (g.buy < 20 ? 6 : 3);
                if (g.stock < low && orders[g.supplier].size() < 15)
                    orders[g.supplier].push_back({&g, double(g.buy < 5 ? 48 : (g.buy < 20 ? 24 : 10))});
            }
            for (const auto& [supplier, lines] : orders)
                if (!lines.empty() && !receipt(day, supplier, lines))
                    return fail(QStringLiteral("补货失败"));
        }
        // Customers settle their bills now and then.
        if (d % 3 == 0) {
            for (int c = 1; c <= m_customers; ++c)
                if (percent() < 30 && !settle(SalesCollectionKind(), c, day, percent() < 70 ? 1.0 : 0.5,
                                              percent() < 60 ? kCash : kBank))
                    return fail(QStringLiteral("收款失败"));
        }
        // Suppliers are paid once a week from what the bank and the cash box
        // can spare, keeping some in hand.
        if (d % 7 == 0) {
            for (int s = 1; s <= m_suppliers; ++s) {
                double owed = 0;
                for (const auto& r : ListOpenDocuments(m_db, PurchasePaymentKind(), s))
                    owed += r.due;
                for (int account : {kBank, kCash}) {
                    const double spare = balance(account) - (account == kCash ? 800 : 2000);
                    if (owed < 1 || spare < 100)
                        continue;
                    const double share = std::min(1.0, spare / owed) * (percent() < 50 ? 1.0 : 0.6);
                    if (!settle(PurchasePaymentKind(), s, day, share, account))
                        return fail(QStringLiteral("付款失败"));
                    owed -= owed * share;
                }
            }
        }
        bar.Step(d + 1);
    }
    bar.Finish();
    return true;
}

} // namespace

bool GenerateDemoShop(const QString& dir, const ShopProfile& profile, QString* error)
{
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
    db.ExecuteSql(QStringLiteral("ANALYZE"));
    db.CloseDatabase();
    return true;
}

} // namespace bench
