#include "ShopGenerator.h"

#include "BenchMessages.h"
#include "Progress.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"
#include "trade/payments/Payments.h"

#include <QDir>

#include <cmath>
#include <random>

namespace bench {

namespace {

struct GoodsPrice {
    qint64 id;
    QString code;
    double purchase;
    double sale;
};

double cents(double v) { return std::round(v * 100.0) / 100.0; }

bool insertMasterData(data::Database& db, const ShopProfile& p, std::mt19937& rng, std::vector<GoodsPrice>& goods)
{
    data::Transaction tx(db);
    bool ok = tx.Begun();
    for (int c = 1; c <= 20 && ok; ++c)
        ok = db.ExecuteSql(QStringLiteral("insert into 货品类别 (货品类别, 父项目) values (?, 0)"),
                           {QStringLiteral("类别%1").arg(c)});
    ok = ok && db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称, 位置) values ('二号仓库', '后院')"));
    std::uniform_real_distribution<double> price(1.0, 500.0);
    Progress bar(QStringLiteral("货品"), p.goods);
    for (int g = 1; g <= p.goods && ok; ++g) {
        const bool service = g % 20 == 0;
        const QString code = QStringLiteral("G%1").arg(g, 6, 10, QLatin1Char('0'));
        ok = db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 核算方法) "
                                          "values (?, ?, ?, '个', ?)"),
                           {code, QStringLiteral("货品%1号").arg(g), 2 + g % 20, service ? 1 : 0});
        const qint64 id = db.LastInsertId();
        const double buy = cents(price(rng));
        const double sell = cents(buy * 1.3);
        ok = ok && db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                "values (?, '个', 1, ?, ?, ?)"),
                                 {id, buy, sell, buy});
        if (g % 3 == 0)
            ok = ok && db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                    "values (?, '箱', 12, ?, ?, ?)"),
                                     {id, cents(buy * 12), cents(sell * 12), cents(buy * 12)});
        goods.push_back({id, code, buy, sell});
        bar.Step(g);
    }
    bar.Finish();
    for (int c = 1; c <= p.customers && ok; ++c)
        ok = db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 编码, 地区ID, 电话) values (?, ?, 1, ?)"),
                           {QStringLiteral("客户%1").arg(c), QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0')),
                            QStringLiteral("1380000%1").arg(c, 4, 10, QLatin1Char('0'))});
    for (int s = 1; s <= p.suppliers && ok; ++s)
        ok = db.ExecuteSql(QStringLiteral("insert into 供应商资料 (名称, 编码, 地区ID) values (?, ?, 1)"),
                           {QStringLiteral("供应商%1").arg(s), QStringLiteral("S%1").arg(s, 4, 10, QLatin1Char('0'))});
    return ok && tx.Commit();
}

// Settles part of one partner's open documents, or pays an advance when
// nothing is open, through the payment rules.
bool settleOne(shell::Session& session, const trade::payments::SettlementKind& kind, int partnerId, const QDate& day,
               std::mt19937& rng)
{
    using namespace trade::payments;
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<trade::AllocationRow> rows = ListOpenDocuments(session.Db(), kind, partnerId);
    PaymentHeader h;
    h.date = day;
    h.partnerId = partnerId;
    h.method = percent(rng) < 60 ? 0 : 1;
    h.accountId = h.method + 1;
    h.salespersonId = 1;
    h.number = data::NewDocumentNumberFor(session.Db(), kind.prefix, day);
    if (rows.empty()) {
        h.type = PayInAdvance;
        h.amount = 100 + percent(rng) * 10;
        return SavePayment(session, kind, h, rows);
    }
    double open = 0;
    for (const auto& r : rows)
        open += r.due;
    const double amount = cents(open * (30 + percent(rng) % 70) / 100.0);
    h.type = PayOpenDocuments;
    h.amount = AutoAllocate(rows, amount);
    if (h.amount <= 0)
        return true;
    return SavePayment(session, kind, h, rows);
}

} // namespace

bool GenerateShop(const QString& dir, const ShopProfile& p, QString* error)
{
    QDir(dir).mkpath(QStringLiteral("."));
    QFile::remove(QDir(dir).filePath(QStringLiteral("date/date.bdb")));
    if (!data::Schema::EnsureBooks(dir, error))
        return false;
    data::Database db;
    if (!db.OpenDatabase(QDir(dir).filePath(QStringLiteral("date/date.bdb")))) {
        *error = db.LastError();
        return false;
    }
    // Generated books need no crash safety while they are written.
    db.ExecuteSql(QStringLiteral("PRAGMA synchronous=OFF"));
    db.ExecuteSql(QStringLiteral("PRAGMA journal_mode=MEMORY"));

    std::mt19937 rng(p.seed);
    std::vector<GoodsPrice> goods;
    if (!insertMasterData(db, p, rng, goods)) {
        *error = db.LastError();
        return false;
    }
    BenchMessages messages;
    shell::Session session(db, messages);
    session.RunDir = dir + QLatin1Char('/');
    session.CurrentOperator = QStringLiteral("管理员");

    std::uniform_int_distribution<int> pickGoods(0, int(goods.size()) - 1);
    std::uniform_int_distribution<int> pickLines(1, p.maxLinesPerDoc);
    std::uniform_int_distribution<int> pickCustomer(1, p.customers);
    std::uniform_int_distribution<int> pickSupplier(1, p.suppliers);
    std::uniform_int_distribution<int> percent(0, 99);
    const QDate first = QDate::currentDate().addDays(-p.days);
    const long long total = (long long)p.days * p.docsPerDay;
    Progress bar(QStringLiteral("单据"), total);
    long long done = 0;
    for (int d = 0; d < p.days; ++d) {
        const QDate day = first.addDays(d);
        for (int k = 0; k < p.docsPerDay; ++k) {
            const bool receipt = percent(rng) < 30;
            trade::DocumentHeader h;
            h.date = day;
            h.warehouseId = percent(rng) < 80 ? 1 : 2;
            h.salespersonId = 1;
            h.partnerId = receipt ? pickSupplier(rng) : pickCustomer(rng);
            const int m = percent(rng);
            h.method = m < 55 ? 0 : (m < 85 ? 1 : 2);
            h.accountId = h.method == 0 ? 0 : h.method;
            trade::GoodsLines lines;
            const int n = pickLines(rng);
            for (int i = 0; i < n; ++i) {
                const GoodsPrice& g = goods[pickGoods(rng)];
                trade::GoodsLine line;
                line.row = i + 1;
                line.code = g.code;
                line.goodsId = g.id;
                line.unit = QStringLiteral("个");
                line.quantity = receipt ? 5 + percent(rng) % 40 : 1 + percent(rng) % 5;
                line.price = receipt ? g.purchase : g.sale;
                line.amount = cents(line.quantity * line.price);
                lines.push_back(line);
            }
            h.number = data::NewDocumentNumberFor(db, receipt ? QStringLiteral("JH") : QStringLiteral("XS"), day);
            const bool ok = trade::SaveGoodsDocument(session, receipt ? trade::ReceiptKind() : trade::DeliveryKind(),
                                                     h, lines, QString());
            if (!ok) {
                *error = QStringLiteral("保存单据失败：%1 %2").arg(h.number, db.LastError());
                return false;
            }
            bar.Step(++done);
        }
        // A few payments to suppliers and collections from customers a day.
        for (int k = 0; k < std::max(1, p.docsPerDay / 8); ++k) {
            const bool payment = (d + k) % 2 == 0;
            const auto& kind = payment ? trade::payments::PurchasePaymentKind() : trade::payments::SalesCollectionKind();
            if (!settleOne(session, kind, payment ? pickSupplier(rng) : pickCustomer(rng), day, rng)) {
                *error = QStringLiteral("保存付款失败：%1").arg(db.LastError());
                return false;
            }
        }
    }
    bar.Finish();
    db.ExecuteSql(QStringLiteral("PRAGMA journal_mode=DELETE"));
    db.ExecuteSql(QStringLiteral("ANALYZE"));
    db.CloseDatabase();
    return true;
}

} // namespace bench
