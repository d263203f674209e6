#include "trade/StockPosting.h"

#include "data/CostMethod.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/SaveContext.h"
#include "data/Bounds.h"
#include "shell/Session.h"
#include "trade/GoodsLookup.h"
#include "trade/MovingAverage.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"

#include <algorithm>
#include <cmath>

namespace trade {

namespace {


// A line's numbers must lie within the business bounds, and their product
// must be small enough for a double to hold it to the cent.
bool inBounds(const GoodsLine& l)
{
    namespace b = ::bounds;
    return b::QuantityInBounds(l.quantity) && b::PriceInBounds(l.price) && std::isfinite(l.amount);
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

// Each purchase line counts once: 加权价 is the plain mean of the lines'
// costs per base unit.
bool postLineMeanCost(documents::SaveContext& save, qint64 goodsId, double amount, double base)
{
    data::Database& db = save.Db();
    Cost cost;
    if (!readCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    const double unitCost = amount / base;
    cost.price = (cost.price * double(cost.count) + unitCost) / double(cost.count + 1);
    cost.count += 1;
    if (!writeCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    return true;
}

bool takeBackLineMeanCost(documents::SaveContext& save, qint64 goodsId, double amount, double base)
{
    data::Database& db = save.Db();
    Cost cost;
    if (!readCost(db, goodsId, cost))
        return save.Fail(Texts::WriteTotalStock);
    const double unitCost = amount / base;
    if (cost.count >= 2) {
        cost.price = (cost.price * double(cost.count) - unitCost) / double(cost.count - 1);
        cost.count -= 1;
    } else if (cost.count == 1) {
        cost.count = 0;
    }
    if (!writeCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    return true;
}

bool recordMovingCost(documents::SaveContext& save, qint64 lineId, qint64 goodsId, const MovingCost& cost)
{
    return save.Execute(QStringLiteral("insert into 加权价记录 (行ID, 货品ID, 前加权价, 后加权价, 后权数) values (?, ?, ?, ?, ?)"),
                        {lineId, goodsId, cost.before, cost.after, cost.countAfter}, Texts::WriteCostRecord);
}

// A receipt line entering the moving average. What it found and left is
// kept beside the line, so taking it back restores the price before it
// exactly while no later purchase has moved the price since.
bool postMovingCost(documents::SaveContext& save, qint64 lineId, qint64 goodsId, double amount, double base)
{
    data::Database& db = save.Db();
    Cost cost;
    if (!readCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    const double stockBefore = db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品ID=?"), {goodsId});
    const Cost before = cost;
    cost.price = moving::AfterReceipt(cost.price, stockBefore, amount, base);
    cost.count += 1;
    if (!writeCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    return recordMovingCost(save, lineId, goodsId, {before.price, cost.price, cost.count});
}

std::optional<MovingCost> movingRecordOf(data::Database& db, qint64 lineId)
{
    std::optional<MovingCost> record;
    db.ForEachRow(QStringLiteral("select 前加权价, 后加权价, 后权数 from 加权价记录 where 行ID=? order by ID desc limit 1"),
                  {lineId}, [&record](const data::StatementRow& row) {
                      record = MovingCost{row.Double(0), row.Double(1), row.Int(2)};
                  });
    return record;
}

bool takeBackMovingCost(documents::SaveContext& save, const MovingCost& record, qint64 goodsId, double amount,
                        double base)
{
    data::Database& db = save.Db();
    Cost cost;
    if (!readCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    // Sales leave the moving average as it is: unless another purchase
    // has been posted since (the count and the price tell), the price
    // before the line is the price without it.
    if (cost.price == record.after && cost.count == record.countAfter) {
        cost.price = record.before;
    } else {
        const double stockNow = db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品ID=?"), {goodsId});
        cost.price = moving::AfterTakeBack(cost.price, stockNow, amount, base);
    }
    cost.count = std::max<qint64>(cost.count - 1, 0);
    if (!writeCost(db, goodsId, cost))
        return save.Fail(Texts::WriteGoods);
    return true;
}

} // namespace

double UnitRatio(data::Database& db, qint64 goodsId, const QString& unit)
{
    return db.ScalarDouble(QStringLiteral("select 比率 from 价格信息表 where 货品ID=? and 单位名称=?"), {goodsId, unit});
}

double BaseQuantity(data::Database& db, qint64 goodsId, const QString& unit, double quantity)
{
    return UnitRatio(db, goodsId, unit) * quantity;
}

int CostingMethodOf(data::Database& db, qint64 goodsId)
{
    return int(db.ScalarInt(QStringLiteral("select 核算方法 from 货品资料 where 货品ID=?"), {goodsId}));
}

bool PostWarehouseStock(documents::SaveContext& save, int warehouseId, qint64 goodsId, double baseQuantity, bool add)
{
    if (!save.Ok())
        return false;
    data::Database& db = save.Db();
    if (!std::isfinite(baseQuantity))
        return save.Fail(Texts::WriteWarehouseStock);
    if (!save.Execute(add ? QStringLiteral("update 分仓库存 set 库存量=库存量+? where 仓库ID=? and 货品ID=?")
                          : QStringLiteral("update 分仓库存 set 库存量=库存量-? where 仓库ID=? and 货品ID=?"),
                      {baseQuantity, warehouseId, goodsId}, Texts::WriteWarehouseStock))
        return false;
    if (db.Changes() > 0)
        return true;
    return save.Execute(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) values (?, ?, ?)"),
                        {goodsId, warehouseId, add ? baseQuantity : -baseQuantity}, Texts::WriteWarehouseStock);
}

bool PostTotalStock(documents::SaveContext& save, qint64 goodsId, double baseQuantity, bool add)
{
    if (!std::isfinite(baseQuantity))
        return save.Fail(Texts::WriteTotalStock);
    return save.ExecuteChanging(add ? QStringLiteral("update 货品资料 set 总库存量=总库存量+? where 货品ID=?")
                                    : QStringLiteral("update 货品资料 set 总库存量=总库存量-? where 货品ID=?"),
                                {baseQuantity, goodsId}, Texts::WriteTotalStock);
}

std::optional<ResolvedLines> ResolveGoodsLines(data::Database& db, ui::Messages& messages, const GoodsLines& lines,
                                               LineRules rules)
{
    const auto refuse = [&messages](const QString& text) {
        messages.Show(text);
        return std::nullopt;
    };
    const GoodsLines sorted = byRow(lines);
    if (sorted.empty() || sorted.front().row != 1 || std::fabs(sorted.front().quantity) <= bounds::ZeroQuantity)
        return refuse(Texts::QuantityZero);
    ResolvedLines resolved;
    resolved.reserve(sorted.size());
    int expected = 1;
    for (const GoodsLine& l : sorted) {
        if (l.row != expected)
            return refuse(Texts::RowBelowEmpty(l.row));
        if (!inBounds(l))
            return refuse(Texts::RowNotFinite(l.row));
        if (std::fabs(l.quantity) <= bounds::ZeroQuantity)
            return refuse(Texts::RowQuantityZero(l.row));
        // Below the smallest quantity a line prices to nothing and would
        // enter the weighted price as a purchase at 0.
        if (std::fabs(l.quantity) < bounds::MinQuantity)
            return refuse(Texts::RowQuantityTooSmall(l.row, money::QuantityText(bounds::MinQuantity)));
        ++expected;
        ResolvedLine r;
        r.line = l;
        r.line.amount = rules.priced ? money::LineAmount(l.quantity, l.price) : 0.0;
        if (!money::AmountInBounds(r.line.amount))
            return refuse(Texts::RowAmountTooLarge(l.row, money::MoneyText(money::MaxAmount)));
        const GoodsUnit unit = LookupGoodsUnit(db, l.code, l.unit);
        r.goodsId = unit.goodsId;
        r.ratio = unit.ratio;
        r.costing = unit.costing;
        r.line.goodsId = unit.goodsId;
        if (rules.needGoods) {
            if (r.goodsId == 0)
                return refuse(Texts::RowUnknownCode(l.row));
            if (r.MovesStock() && r.ratio == 0)
                return refuse(Texts::RowNoUnit(l.row));
        }
        resolved.push_back(r);
    }
    return resolved;
}

bool PostGoodsLines(documents::SaveContext& save, const ResolvedLines& lines, int warehouseId, bool inbound,
                    const QString& number, const KeptCosts* kept)
{
    data::Database& db = save.Db();
    const bool stock = warehouseId > 0;
    std::optional<data::CostMethod> method;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ResolvedLine& r = lines[i];
        const GoodsLine& l = r.line;
        if (!save.Execute(QStringLiteral("insert into 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额, 摘要) "
                                         "values (?, ?, ?, ?, ?, ?, ?)"),
                          {number, r.goodsId, l.unit, l.quantity, l.price, l.amount, l.remark}, Texts::WriteLines))
            return false;
        const qint64 lineId = save.LastInsertId();
        if (!stock || !r.MovesStock())
            continue;
        const double base = r.Base();
        if (inbound) {
            if (save.Session().Goods.autoPurchasePrice
                && !save.ExecuteChanging(QStringLiteral("update 价格信息表 set 购货价=? where 货品ID=? and 单位名称=?"),
                                         {l.price, r.goodsId, l.unit}, Texts::WritePrice))
                return false;
            // An unchanged line of a re-saved receipt keeps the cost it was posted with.
            const std::optional<MovingCost> keptCost = kept && i < kept->size() ? (*kept)[i] : std::nullopt;
            if (!keptCost && !method && !(method = data::SettleCostMethod(db, number)))
                return save.Fail(data::CostMethodTexts::WriteFailed);
            const bool posted = keptCost ? recordMovingCost(save, lineId, r.goodsId, *keptCost)
                                : *method == data::CostMethod::MovingAverage
                                    ? postMovingCost(save, lineId, r.goodsId, l.amount, base)
                                    : postLineMeanCost(save, r.goodsId, l.amount, base);
            if (!posted)
                return false;
        }
        if (!PostTotalStock(save, r.goodsId, base, inbound))
            return false;
        if (!PostWarehouseStock(save, warehouseId, r.goodsId, base, inbound))
            return false;
    }
    return save.Ok();
}

bool ReverseGoodsLines(documents::SaveContext& save, const QString& number, int warehouseId, bool inbound,
                       KeptCosts* keep)
{
    if (!save.Ok())
        return false;
    data::Database& db = save.Db();
    struct Stored {
        qint64 goods;
        QString unit;
        double quantity;
        double amount;
        qint64 id;
    };
    std::vector<Stored> stored;
    {
        data::RecordSet rs(db);
        rs.OpenRecordSet(QStringLiteral("select 货品ID, 单位名称, 数量, 金额, ID from 业务单货品表 where 单号=? order by ID"),
                         data::RecordSet::Sql, {number});
        for (; !rs.IsEOF(); rs.MoveNext())
            stored.push_back({rs.Value(0).toLongLong(), rs.Value(1).toString(), rs.Value(2).toDouble(),
                              rs.Value(3).toDouble(), rs.Value(4).toLongLong()});
    }
    // Each line is taken back by the method it was posted with: a line of
    // the moving average left its record, any other entered the plain mean.
    const bool records = inbound && data::HasCostRecords(db);
    if (keep)
        keep->assign(stored.size(), std::nullopt);
    // Taken out newest first, so each step undoes exactly the step that added it.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        if (CostingMethodOf(db, it->goods) == ServiceGoods)
            continue;
        const double base = BaseQuantity(db, it->goods, it->unit, it->quantity);
        const std::optional<MovingCost> moving = records ? movingRecordOf(db, it->id) : std::nullopt;
        if (moving && keep) {
            (*keep)[size_t(stored.rend() - it - 1)] = moving;
        } else if (moving && base != 0) {
            if (!takeBackMovingCost(save, *moving, it->goods, it->amount, base))
                return false;
        } else if (inbound && base != 0 && !takeBackLineMeanCost(save, it->goods, it->amount, base)) {
            return false;
        }
        if (!PostTotalStock(save, it->goods, base, !inbound))
            return false;
        if (warehouseId > 0 && !PostWarehouseStock(save, warehouseId, it->goods, base, !inbound))
            return false;
    }
    if (records && !save.Execute(QStringLiteral("delete from 加权价记录 where 行ID in "
                                                "(select ID from 业务单货品表 where 单号=?)"),
                                 {number}, Texts::WriteCostRecord))
        return false;
    return save.Execute(QStringLiteral("delete from 业务单货品表 where 单号=?"), {number}, Texts::WriteLines);
}

bool SameStoredLines(data::Database& db, const QString& number, const ResolvedLines& lines)
{
    size_t i = 0;
    bool same = true;
    db.ForEachRow(QStringLiteral("select 货品ID, 单位名称, 数量, 金额 from 业务单货品表 where 单号=? order by ID"), {number},
                  [&](const data::StatementRow& row) {
                      same = same && i < lines.size() && row.Int(0) == lines[i].goodsId &&
                             row.Text(1) == lines[i].line.unit && row.Double(2) == lines[i].line.quantity &&
                             row.Double(3) == lines[i].line.amount;
                      ++i;
                  });
    return same && i == lines.size();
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
