#include "trade/StockPosting.h"

#include "data/Database.h"
#include "data/Lookups.h"
#include "data/RecordSet.h"
#include "shell/Session.h"
#include "trade/Money.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"

#include <algorithm>
#include <cmath>

namespace trade {

namespace {

constexpr double kZeroQuantity = 0.0000001;

bool fail(shell::Session& session, const QString& text)
{
    session.OperationOk = false;
    session.Messages().Show(text);
    return false;
}

// The code is what the user sees; the goods is found by it whenever one is given.
qint64 goodsOf(data::Database& db, const GoodsLine& line)
{
    if (!line.code.trimmed().isEmpty())
        return data::GoodsKeyByCode(db, line.code.trimmed());
    return 0;
}

// A line's numbers must be finite and their product small enough for a
// double to hold it to the cent; past that the amount would be wrong.
bool finite(const GoodsLine& l)
{
    constexpr double largestAmount = 1e13;
    return std::isfinite(l.quantity) && std::isfinite(l.price) && std::isfinite(l.amount) &&
           std::fabs(l.quantity * l.price) < largestAmount && std::fabs(l.amount) < largestAmount;
}

GoodsLines byRow(const GoodsLines& lines)
{
    GoodsLines sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(), [](const GoodsLine& a, const GoodsLine& b) { return a.row < b.row; });
    return sorted;
}

struct Cost {
    double price = 0;
    qint64 count = 0;
};

bool readCost(data::Database& db, qint64 goodsId, Cost& cost)
{
    data::RecordSet rs(db);
    if (!rs.OpenRecordSet(QStringLiteral("select 加权价, 权数 from 货品资料 where 货品ID=?"), data::RecordSet::Sql,
                          {goodsId})
        || rs.IsEOF())
        return false;
    cost.price = rs.Value(0).toDouble();
    cost.count = rs.Value(1).toLongLong();
    return true;
}

bool writeCost(data::Database& db, qint64 goodsId, const Cost& cost)
{
    if (!std::isfinite(cost.price))
        return false;
    return db.ExecuteChanging(QStringLiteral("update 货品资料 set 加权价=?, 权数=? where 货品ID=?"),
                              {cost.price, cost.count, goodsId});
}

bool moveTotalStock(data::Database& db, qint64 goodsId, double base, bool add)
{
    return db.ExecuteChanging(add ? QStringLiteral("update 货品资料 set 总库存量=总库存量+? where 货品ID=?")
                                  : QStringLiteral("update 货品资料 set 总库存量=总库存量-? where 货品ID=?"),
                              {base, goodsId});
}

} // namespace

double BaseQuantity(data::Database& db, qint64 goodsId, const QString& unit, double quantity)
{
    const qint64 ratio =
        db.ScalarInt(QStringLiteral("select 比率 from 价格信息表 where 货品ID=? and 单位名称=?"), {goodsId, unit});
    return double(ratio) * quantity;
}

int CostingMethodOf(data::Database& db, qint64 goodsId)
{
    return int(db.ScalarInt(QStringLiteral("select 核算方法 from 货品资料 where 货品ID=?"), {goodsId}));
}

bool PostWarehouseStock(shell::Session& session, int warehouseId, qint64 goodsId, double baseQuantity, bool add)
{
    data::Database& db = session.Db();
    const bool updated =
        db.ExecuteSql(add ? QStringLiteral("update 分仓库存 set 库存量=库存量+? where 仓库ID=? and 货品ID=?")
                          : QStringLiteral("update 分仓库存 set 库存量=库存量-? where 仓库ID=? and 货品ID=?"),
                      {baseQuantity, warehouseId, goodsId});
    if (!updated)
        return fail(session, Texts::WriteWarehouseStock);
    if (db.Changes() > 0)
        return true;
    if (!db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, ?, ?)"),
                       {goodsId, warehouseId, add ? baseQuantity : -baseQuantity}))
        return fail(session, Texts::WriteWarehouseStock);
    return true;
}

bool CheckGoodsLines(shell::Session& session, const GoodsLines& lines, bool postStock)
{
    data::Database& db = session.Db();
    const GoodsLines sorted = byRow(lines);
    if (sorted.empty() || sorted.front().row != 1 || std::fabs(sorted.front().quantity) <= kZeroQuantity)
        return fail(session, Texts::QuantityZero);
    int expected = 1;
    for (const GoodsLine& l : sorted) {
        if (l.row != expected)
            return fail(session, Texts::RowBelowEmpty(l.row));
        if (!finite(l))
            return fail(session, Texts::RowNotFinite(l.row));
        if (std::fabs(l.quantity) <= kZeroQuantity)
            return fail(session, Texts::RowQuantityZero(l.row));
        ++expected;
        if (!postStock)
            continue;
        const qint64 goods = goodsOf(db, l);
        if (goods == 0)
            return fail(session, Texts::RowUnknownCode(l.row));
        if (CostingMethodOf(db, goods) == StockGoods && BaseQuantity(db, goods, l.unit, l.quantity) == 0)
            return fail(session, Texts::RowNoUnit(l.row));
    }
    return true;
}

bool PostGoodsLines(shell::Session& session, const GoodsLines& lines, int warehouseId, bool postStock, bool inbound,
                    const QString& number)
{
    if (!postStock)
        warehouseId = 0;
    const bool stock = warehouseId > 0;
    if (!CheckGoodsLines(session, lines, stock))
        return false;
    data::Database& db = session.Db();
    for (const GoodsLine& l : byRow(lines)) {
        const qint64 goods = goodsOf(db, l);
        const double amount = RoundCents(l.amount);
        if (!db.ExecuteSql(QStringLiteral("insert into 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额, 摘要) "
                                          "values (?, ?, ?, ?, ?, ?, ?)"),
                           {number, goods, l.unit, l.quantity, l.price, amount, l.remark}))
            return fail(session, Texts::WriteLines);
        if (!stock || CostingMethodOf(db, goods) != StockGoods)
            continue;
        const double base = BaseQuantity(db, goods, l.unit, l.quantity);
        if (inbound) {
            if (session.Goods.autoPurchasePrice
                && !db.ExecuteChanging(
                    QStringLiteral("update 价格信息表 set 购货价=? where 货品ID=? and 单位名称=?"), {l.price, goods, l.unit}))
                return fail(session, Texts::WritePrice);
            // Each purchase line counts once: 加权价 is the plain mean of the
            // lines' costs per base unit.
            Cost cost;
            if (!readCost(db, goods, cost))
                return fail(session, Texts::WriteGoods);
            const double unitCost = amount / base;
            cost.price = (cost.price * double(cost.count) + unitCost) / double(cost.count + 1);
            cost.count += 1;
            if (!writeCost(db, goods, cost))
                return fail(session, Texts::WriteGoods);
        }
        if (!moveTotalStock(db, goods, base, inbound))
            return fail(session, Texts::WriteTotalStock);
        if (!PostWarehouseStock(session, warehouseId, goods, base, inbound))
            return false;
    }
    return true;
}

bool ReverseGoodsLines(shell::Session& session, const QString& number, int warehouseId, bool inbound)
{
    data::Database& db = session.Db();
    struct Stored {
        qint64 goods;
        QString unit;
        double quantity;
        double amount;
    };
    std::vector<Stored> stored;
    {
        data::RecordSet rs(db);
        rs.OpenRecordSet(QStringLiteral("select 货品ID, 单位名称, 数量, 金额 from 业务单货品表 where 单号=? order by ID"),
                         data::RecordSet::Sql, {number});
        for (; !rs.IsEOF(); rs.MoveNext())
            stored.push_back({rs.Value(0).toLongLong(), rs.Value(1).toString(), rs.Value(2).toDouble(),
                              rs.Value(3).toDouble()});
    }
    // Taken out newest first, so each step undoes exactly the step that added it.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        if (CostingMethodOf(db, it->goods) == ServiceGoods)
            continue;
        const double base = BaseQuantity(db, it->goods, it->unit, it->quantity);
        if (inbound && base != 0) {
            Cost cost;
            if (!readCost(db, it->goods, cost))
                return fail(session, Texts::WriteTotalStock);
            const double unitCost = it->amount / base;
            if (cost.count >= 2) {
                cost.price = (cost.price * double(cost.count) - unitCost) / double(cost.count - 1);
                cost.count -= 1;
            } else if (cost.count == 1) {
                cost.count = 0;
            }
            if (!writeCost(db, it->goods, cost))
                return fail(session, Texts::WriteGoods);
        }
        if (!moveTotalStock(db, it->goods, base, !inbound))
            return fail(session, Texts::WriteTotalStock);
        if (warehouseId > 0 && !PostWarehouseStock(session, warehouseId, it->goods, base, !inbound))
            return false;
    }
    if (!db.ExecuteSql(QStringLiteral("delete from 业务单货品表 where 单号=?"), {number}))
        return fail(session, Texts::WriteLines);
    return true;
}

GoodsLines LoadGoodsLines(data::Database& db, const QString& number)
{
    GoodsLines lines;
    data::RecordSet rs(db);
    rs.OpenRecordSet(QStringLiteral("select l.货品ID, g.货品编码, g.货品名称, l.单位名称, l.数量, l.单价, l.金额, l.摘要 "
                                    "from 业务单货品表 l left join 货品资料 g on g.货品ID = l.货品ID "
                                    "where l.单号=? order by l.ID"),
                     data::RecordSet::Sql, {number});
    int row = 1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        GoodsLine l;
        l.row = row++;
        l.goodsId = rs.Value(0).toLongLong();
        l.code = rs.Value(1).toString();
        l.name = rs.Value(2).toString();
        l.unit = rs.Value(3).toString();
        l.quantity = rs.Value(4).toDouble();
        l.price = rs.Value(5).toDouble();
        l.amount = rs.Value(6).toDouble();
        l.remark = rs.Value(7).toString();
        lines.push_back(l);
    }
    return lines;
}

} // namespace trade
