/*
 * Generates synthetic shop books for benchmarks unless the profile asks for the lifelike demo
 * shop. GenerateShop opens fresh books and inserts categories, a second warehouse, goods with
 * prices, customers and suppliers in one transaction, then adds the finance categories. It then
 * walks the days, saving each day's goods receipts and deliveries, settlements, finance documents,
 * warehouse movements, and processing and repairs through the program's own saving functions on
 * one Session. Three generators seeded from the profile's seed drive every choice, so a given seed
 * always gives the same sequence of documents.
 */
#include "ShopGenerator.h"

#include "BenchMessages.h"
#include "DemoShop.h"
#include "Progress.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/IncomeExpense.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"
#include "trade/payments/Payments.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipment.h"

#include <QDir>

#include <cmath>
#include <optional>
#include <random>

namespace bench {

namespace {

// Kept for each goods so that later documents can pick a goods and price it without querying the
// books.
struct GoodsPrice {
    qint64 id;
    QString code;
    double purchase;
    double sale;
};

// A line of so many pieces (个, every goods' base unit here) of a goods.
trade::GoodsLine pieceLine(const GoodsPrice& g, int row, double quantity, double price = 0)
{
    // price defaults to 0, and the amount is left for callers to set; GenerateShop sets it with
    // LineAmount.
    trade::GoodsLine line;
    line.row = row;
    line.code = g.code;
    line.goodsId = g.id;
    line.unit = QStringLiteral("个");
    line.quantity = quantity;
    line.price = price;
    return line;
}

bool insertMasterData(data::Database& db, const ShopProfile& p, std::mt19937& rng, std::vector<GoodsPrice>& goods)
{
    // One transaction covers all master data. Every insert is guarded by ok, so the first failure
    // skips the remaining inserts and the commit.
    data::Transaction tx(db);
    bool ok = tx.Begun();
    for (int c = 1; c <= 20 && ok; ++c)
        ok = db.ExecuteSql(QStringLiteral("insert into 货品类别 (货品类别, 父项目) values (?, 0)"),
                           {QStringLiteral("类别%1").arg(c)});
    ok = ok && db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称, 位置) values ('二号仓库', '后院')"));
    std::uniform_real_distribution<double> price(1.0, 500.0);
    Progress bar(QStringLiteral("货品"), p.goods);
    for (int g = 1; g <= p.goods && ok; ++g) {
        // Every 20th goods gets accounting method 1 and the rest get 0, and FiftyLines picks only
        // method-0 goods.
        const bool service = g % 20 == 0;
        const QString code = QStringLiteral("G%1").arg(g, 6, 10, QLatin1Char('0'));
        ok = db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 类别ID, 基本单位, 核算方法) "
                                          "values (?, ?, ?, '个', ?)"),
                           {code, QStringLiteral("货品%1号").arg(g), 2 + g % 20, service ? 1 : 0});
        const qint64 id = db.LastInsertId();
        // The sale price is the purchase price times 1.3, rounded to cents; for example, 100.00
        // gives 130.00. The lowest sale price is set to the purchase price.
        const double buy = money::RoundCents(price(rng));
        const double sell = money::RoundCents(buy * 1.3);
        ok = ok && db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                "values (?, '个', 1, ?, ?, ?)"),
                                 {id, buy, sell, buy});
        // Every third goods also gets a second unit at ratio 12, priced at twelve times the piece
        // prices; for example, 10.50 a piece gives 126.00.
        if (g % 3 == 0)
            ok = ok && db.ExecuteSql(QStringLiteral("insert into 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                                    "values (?, '箱', 12, ?, ?, ?)"),
                                     {id, money::RoundCents(buy * 12), money::RoundCents(sell * 12), money::RoundCents(buy * 12)});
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
    // Method 0 is chosen about 60 percent of the time. The account id is method plus 1, so it is 1
    // or 2.
    h.method = percent(rng) < 60 ? 0 : 1;
    h.accountId = h.method + 1;
    h.salespersonId = 1;
    h.number = data::NewDocumentNumberFor(session.Db(), kind.prefix, day);
    if (rows.empty()) {
        h.type = PayInAdvance;
        // An advance runs from 100 to 1090 in steps of 10.
        h.amount = 100 + percent(rng) * 10;
        return SavePayment(session, kind, h, rows);
    }
    double open = 0;
    for (const auto& r : rows)
        open += r.due;
    // Settles 30 to 99 percent of the total due, rounded to cents; for example, a due of 1000 and
    // a draw of 45 give 30+45 = 75 percent, that is 750.00.
    const double amount = money::RoundCents(open * (30 + percent(rng) % 70) / 100.0);
    h.type = PayOpenDocuments;
    // The allocation's result becomes the payment amount. When it is not positive, no payment is
    // saved and the day still carries on as a success.
    h.amount = AutoAllocate(rows, amount);
    if (h.amount <= 0)
        return true;
    return SavePayment(session, kind, h, rows);
}

// The categories other income and expenses are booked under: a few
// below each starting root (收支ID 1 to 4 are the roots of types 1 to 4).
struct FinanceCategories {
    std::vector<int> income;
    std::vector<int> expense;
};

std::optional<FinanceCategories> insertFinanceCategories(data::Database& db)
{
    // Each pool starts with its root id, 1 for income and 2 for expense, so a line can also be
    // booked on the root itself.
    FinanceCategories c{{1}, {2}};
    const struct {
        const char* name;
        int parent;
        bool income;
    } rows[] = {{"利息", 1, true},   {"废品变卖", 1, true}, {"家庭收入其它", 3, true}, {"房租", 2, false},
                {"水电", 2, false},  {"运费", 2, false},    {"工资", 2, false},        {"生活费", 4, false}};
    for (const auto& r : rows) {
        // The parent root id is stored as the category type as well, so children of root 3 are of
        // type 3.
        if (!db.ExecuteSql(QStringLiteral("insert into 收支类别 (收支名称, 父项目, 收支类别, 成本类别) values (?, ?, ?, 1)"),
                           {QString::fromUtf8(r.name), r.parent, r.parent}))
            return std::nullopt;
        (r.income ? c.income : c.expense).push_back(int(db.LastInsertId()));
    }
    return c;
}

// A day's money outside the trade, through the finance rules: expenses of
// one to three lines, now and then other income, and cash taken to the bank.
bool saveFinanceDay(shell::Session& session, const FinanceCategories& categories, const QDate& day, int dayIndex,
                    int docsPerDay, std::mt19937& rng)
{
    std::uniform_int_distribution<int> percent(0, 99);
    auto amount = [&](int low, int high) {
        // Amounts are drawn in cents and turned into text; for example, 500 to 300000 cents gives
        // 5.00 to 3000.00.
        return money::MoneyText(std::uniform_int_distribution<int>(low, high)(rng) / 100.0);
    };
    auto document = [&](const finance::MoneyDocumentKind& kind, const std::vector<int>& pool, int lines) {
        finance::MoneyDocument d;
        d.date = day;
        d.number = data::NewDocumentNumberFor(session.Db(), kind.kind.prefix, day);
        d.handlerId = 1;
        d.method = percent(rng) < 70 ? 0 : 1;
        d.accountId = d.method + 1;
        double total = 0;
        for (int row = 1; row <= lines; ++row) {
            finance::MoneyLine l;
            l.row = row;
            l.categoryId = pool[size_t(percent(rng)) % pool.size()];
            l.amountText = amount(500, 300000);
            // The total is summed from the text amounts, so it matches the lines as they are
            // saved.
            total += l.amountText.toDouble();
            d.lines.push_back(l);
        }
        d.totalText = money::MoneyText(total);
        return finance::SaveMoneyDocument(session, kind, d).has_value();
    };
    // Saves one expense document per 40 daily documents, at least one; for example, 280 a day
    // gives 7.
    for (int k = 0; k < std::max(1, docsPerDay / 40); ++k)
        if (!document(finance::ExpenseKind(), categories.expense, 1 + percent(rng) % 3))
            return false;
    // Other income is booked on every third day, and a transfer from account 1 to account 2 on odd
    // days.
    if (dayIndex % 3 == 0 && !document(finance::IncomeKind(), categories.income, 1))
        return false;
    if (dayIndex % 2 == 1) {
        finance::BankTransfer t;
        t.date = day;
        t.number = data::NewDocumentNumberFor(session.Db(), data::Prefix::BankTransfer, day);
        t.fromAccountId = 1;
        t.toAccountId = 2;
        t.handlerId = 1;
        t.amountText = amount(10000, 500000);
        if (!finance::SaveBankTransfer(session, t))
            return false;
    }
    return true;
}

// A day's warehouse movements through their rules: requisitions out of
// either warehouse, returns into it and transfers between the two, of one
// to six lines in pieces and half pieces (now and then a negative line, as
// a stocktake surplus books it).
bool saveMovementDay(shell::Session& session, const std::vector<GoodsPrice>& goods, const QDate& day, int docsPerDay,
                     std::mt19937& rng)
{
    namespace mv = warehouse::movements;
    std::uniform_int_distribution<int> percent(0, 99);
    // goods must hold at least one entry for this range to be valid.
    std::uniform_int_distribution<size_t> pickGoods(0, goods.size() - 1);
    for (int k = 0; k < std::max(1, docsPerDay / 40); ++k) {
        const int which = percent(rng);
        const mv::MovementKind& kind =
            which < 50 ? mv::RequisitionKind() : which < 70 ? mv::ReturnKind() : mv::TransferKind();
        mv::MovementHeader h;
        h.date = day;
        h.number = data::NewDocumentNumberFor(session.Db(), kind.info->prefix, day);
        h.salespersonId = 1;
        const int warehouse = percent(rng) < 70 ? 1 : 2;
        h.warehouseId = warehouse;
        h.outWarehouseId = warehouse;
        // With warehouses 1 and 2, 3 minus the out warehouse always gives the other one.
        h.inWarehouseId = 3 - warehouse;
        trade::GoodsLines lines;
        const int n = 1 + percent(rng) % 6;
        for (int i = 0; i < n; ++i) {
            const GoodsPrice& g = goods[pickGoods(rng)];
            // The quantity runs from 0.5 to 10 in half steps, and one draw in twenty makes it
            // negative; for example, a draw of 7 gives (1+7)/2 = 4.0.
            lines.push_back(pieceLine(g, i + 1, (1 + percent(rng) % 20) / 2.0 * (percent(rng) < 5 ? -1 : 1)));
        }
        if (!mv::SaveMovement(session, kind, h, lines))
            return false;
    }
    return true;
}

// A day's processing and repairs through their rules: materials issued to
// the own workshop or a supplier, open requisitions assembled into goods,
// processors' fees paid; customers' goods shipped to a supplier for repair,
// part of what is out coming back and part of what is back picked up.
bool saveProcessingAndRepairDay(shell::Session& session, const std::vector<GoodsPrice>& goods, const QDate& day,
                                const ShopProfile& p, std::mt19937& rng)
{
    namespace pr = warehouse::processing;
    namespace rp = warehouse::repairs;
    data::Database& db = session.Db();
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<size_t> pickGoods(0, goods.size() - 1);
    std::uniform_int_distribution<int> pickSupplier(1, p.suppliers);
    std::uniform_int_distribution<int> pickCustomer(1, p.customers);
    const auto line = [&](int row, double quantity, double price) {
        return pieceLine(goods[pickGoods(rng)], row, quantity, price);
    };
    // Own work now and then, else one of the first few suppliers processes.
    const int method = percent(rng) < 30 ? pr::OwnWorkshop : pr::Outsourced;
    // The processor is one of the first five suppliers, or fewer if there are fewer, and 0 for own
    // work. The same choice serves every requisition, assembly and fee payment of the day.
    const int processor = method == pr::Outsourced ? 1 + percent(rng) % std::min(5, p.suppliers) : 0;
    for (int k = 0; k < std::max(1, p.docsPerDay / 80); ++k) {
        pr::RequisitionHeader r;
        r.date = day;
        r.number = data::NewDocumentNumberFor(db, data::Prefix::ProcessingRequisition, day);
        r.salespersonId = 1;
        r.warehouseId = 1;
        r.method = method;
        r.processorId = processor;
        trade::GoodsLines lines;
        for (int row = 1; row <= 1 + percent(rng) % 3; ++row)
            lines.push_back(line(row, 2 + percent(rng) % 30, 0));
        if (!pr::SaveProcessingRequisition(session, r, lines))
            return false;
    }
    // Only requisitions of the day's method and processor are listed, and at most the first two
    // are ticked for assembly.
    pr::ConsumptionRows open = pr::ListOpenRequisitions(db, method, processor);
    if (!open.empty() && percent(rng) < 60) {
        for (size_t i = 0; i < open.size() && i < 2; ++i) {
            pr::ConsumptionRow& c = open[i];
            c.ticked = true;
            // Half the time this takes the whole open quantity, otherwise half of it rounded down
            // to hundredths; for example, 7 gives 3.5 and 3.333 gives 1.66.
            c.processed = percent(rng) < 50 ? c.unprocessed : std::floor(c.unprocessed / 2 * 100) / 100;
            c.unitFee = 0.5 + percent(rng) % 20 / 10.0;
            c.fee = money::LineAmount(c.processed, c.unitFee);
        }
        pr::AssemblyHeader a;
        a.date = day;
        a.number = data::NewDocumentNumberFor(db, data::Prefix::Assembly, day);
        a.method = method;
        a.processorId = processor;
        a.warehouseId = 1;
        a.salespersonId = 1;
        // The assembled product is one randomly picked goods of 1 to 10 pieces, priced from 20 to
        // 119.
        if (!pr::SaveAssembly(session, a, open, {line(1, 1 + percent(rng) % 10, 20 + percent(rng))}))
            return false;
    }
    if (processor != 0 && percent(rng) < 20) {
        using namespace trade::payments;
        std::vector<trade::AllocationRow> rows = ListOpenDocuments(db, ProcessingPaymentKind(), processor);
        PaymentHeader h;
        h.date = day;
        h.number = data::NewDocumentNumberFor(db, data::Prefix::ProcessingPayment, day);
        h.partnerId = processor;
        h.method = 1;
        h.accountId = 2;
        h.salespersonId = 1;
        // A fee payment is saved only when the allocation comes back positive.
        h.amount = AutoAllocate(rows, std::nullopt);
        if (h.amount > 0 && !SavePayment(session, ProcessingPaymentKind(), h, rows))
            return false;
    }

    // The first logistics company is reused; a result of 0 is taken to mean there is none, and one
    // is inserted on first need.
    int logistics = int(db.ScalarInt(QStringLiteral("select 物流ID from 物流公司 order by 物流ID limit 1")));
    if (logistics == 0) {
        if (!db.ExecuteSql(QStringLiteral("insert into 物流公司 (名称) values (?)"), {QStringLiteral("顺达物流")}))
            return false;
        logistics = int(db.LastInsertId());
    }
    rp::ShipmentHeader ship;
    ship.date = day;
    ship.number = data::NewDocumentNumberFor(db, data::Prefix::RepairShipment, day);
    ship.customerId = pickCustomer(rng);
    ship.supplierId = pickSupplier(rng);
    ship.logisticsId = logistics;
    ship.salespersonId = 1;
    // The waybill is built from the date alone, so it is the same for every shipment of a day.
    ship.waybill = QStringLiteral("YD%1").arg(day.toString(QStringLiteral("yyyyMMdd")));
    if (!rp::SaveRepairShipment(session, ship, {line(1, 1 + percent(rng) % 3, 0)}))
        return false;
    // Returns from a supplier and pickups by a customer, of part of what is open.
    for (const rp::SettlementKind* kind : {&rp::ReturnKind(), &rp::PickupKind()}) {
        rp::SettlementHeader h;
        h.date = day;
        h.number = data::NewDocumentNumberFor(db, kind->prefix, day);
        // The partner is drawn at random. When nothing is open for that partner, this kind is
        // skipped for the day.
        h.partnerId = kind == &rp::ReturnKind() ? pickSupplier(rng) : pickCustomer(rng);
        h.salespersonId = 1;
        std::vector<trade::AllocationRow> rows;
        double due = 0;
        for (const rp::OpenShipment& o : rp::ListOpenShipments(db, *kind, h.partnerId)) {
            rows.push_back({o.date, o.number, o.due, 0, false, {}});
            due += o.due;
        }
        if (rows.empty())
            continue;
        h.due = due;
        // Half the open due, rounded up to a whole unit, is spread over the rows; for example, a
        // due of 45.30 gives 23.
        h.received = rp::DistributeReceived(rows, std::ceil(due / 2));
        if (!rp::SaveRepairSettlement(session, *kind, h, rows, {}))
            return false;
    }
    return true;
}

} // namespace

bool OpenNewBooks(const QString& dir, data::Database& db, QString* error)
{
    QDir(dir).mkpath(QStringLiteral("."));
    // Any old books file is deleted before the schema is set up, so the books start empty.
    QFile::remove(QDir(dir).filePath(QStringLiteral("date/date.bdb")));
    if (!data::Schema::EnsureBooks(dir, error))
        return false;
    if (!db.OpenDatabase(QDir(dir).filePath(QStringLiteral("date/date.bdb")))) {
        *error = db.LastError();
        return false;
    }
    // SQLite then stops syncing to disk on every commit, which trades crash safety for write
    // speed.
    db.ExecuteSql(QStringLiteral("PRAGMA synchronous=OFF"));
    return true;
}

bool GenerateShop(const QString& dir, const ShopProfile& p, QString* error)
{
    // lifelike defaults to true, so Small() gives the demo shop; only profiles that set it to
    // false, such as Large(), reach the synthetic path.
    if (p.lifelike)
        return GenerateDemoShop(dir, p, error);
    data::Database db;
    if (!OpenNewBooks(dir, db, error))
        return false;
    // The rollback journal is kept in memory while the documents are written, and is set back to
    // DELETE once all of them are saved.
    db.ExecuteSql(QStringLiteral("PRAGMA journal_mode=MEMORY"));

    std::mt19937 rng(p.seed);
    std::vector<GoodsPrice> goods;
    if (!insertMasterData(db, p, rng, goods)) {
        *error = db.LastError();
        return false;
    }
    const std::optional<FinanceCategories> categories = insertFinanceCategories(db);
    if (!categories) {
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
    // Movements draw from their own generator, so the other documents stay
    // those of the seed.
    std::mt19937 movementRng(p.seed + 5);
    // Processing and repairs likewise draw from their own stream, seeded 7 past the seed.
    std::mt19937 processingRng(p.seed + 7);
    const QDate first = p.FirstDay();
    // The product is computed in long long so that large profiles cannot overflow int; Large()
    // gives 1095 × 280 = 306,600 documents.
    const long long total = (long long)p.days * p.docsPerDay;
    Progress bar(QStringLiteral("单据"), total);
    long long done = 0;
    for (int d = 0; d < p.days; ++d) {
        const QDate day = first.addDays(d);
        for (int k = 0; k < p.docsPerDay; ++k) {
            // About 30 percent are receipts from suppliers and 70 percent deliveries to customers.
            const bool receipt = percent(rng) < 30;
            trade::DocumentHeader h;
            h.date = day;
            h.warehouseId = percent(rng) < 80 ? 1 : 2;
            h.salespersonId = 1;
            h.partnerId = receipt ? pickSupplier(rng) : pickCustomer(rng);
            const int m = percent(rng);
            // Payment method 0 is chosen about 55 percent of the time, 1 about 30 percent and 2
            // about 15 percent. The account id equals the method, so it is 0 for method 0.
            h.method = m < 55 ? 0 : (m < 85 ? 1 : 2);
            h.accountId = h.method == 0 ? 0 : h.method;
            trade::GoodsLines lines;
            const int n = pickLines(rng);
            for (int i = 0; i < n; ++i) {
                const GoodsPrice& g = goods[pickGoods(rng)];
                trade::GoodsLine line =
                    pieceLine(g, i + 1, receipt ? 5 + percent(rng) % 40 : 1 + percent(rng) % 5,
                              receipt ? g.purchase : g.sale);
                line.amount = money::LineAmount(line.quantity, line.price);
                lines.push_back(line);
            }
            h.number = data::NewDocumentNumberFor(db, receipt ? data::Prefix::Receipt : data::Prefix::Delivery, day);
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
            // Payments and collections alternate by day plus index, so consecutive days start with
            // different kinds.
            const bool payment = (d + k) % 2 == 0;
            const auto& kind = payment ? trade::payments::PurchasePaymentKind() : trade::payments::SalesCollectionKind();
            if (!settleOne(session, kind, payment ? pickSupplier(rng) : pickCustomer(rng), day, rng)) {
                *error = QStringLiteral("保存付款失败：%1").arg(db.LastError());
                return false;
            }
        }
        if (!saveFinanceDay(session, *categories, day, d, p.docsPerDay, rng)) {
            *error = QStringLiteral("保存收支或存取款失败：%1").arg(db.LastError());
            return false;
        }
        if (!saveMovementDay(session, goods, day, p.docsPerDay, movementRng)) {
            *error = QStringLiteral("保存领料、退料或调拨失败：%1").arg(db.LastError());
            return false;
        }
        if (!saveProcessingAndRepairDay(session, goods, day, p, processingRng)) {
            *error = QStringLiteral("保存加工或返修单据失败：%1").arg(db.LastError());
            return false;
        }
    }
    bar.Finish();
    db.ExecuteSql(QStringLiteral("PRAGMA journal_mode=DELETE"));
    // ANALYZE refreshes the query planner's statistics, so later benchmark queries see the final
    // table sizes.
    db.ExecuteSql(QStringLiteral("ANALYZE"));
    db.CloseDatabase();
    return true;
}

} // namespace bench
