/*
 * Moves a goods' 加权价 and 权数 in 货品资料 by one of two methods: a plain mean of the lines' unit costs,
 * or the moving average of stock value, whose posts also leave a 加权价记录 row keyed by line ID.
 * ReversePurchaseCost picks the method by whether a record was found, so MovingCostOf must run
 * before ForgetPurchaseCosts removes it. Each step reads the goods row, computes in memory and
 * writes both columns back with an update that must change a row.
 */
#include "documents/posting/WeightedCost.h"

#include "data/Database.h"
#include "documents/SaveContext.h"
#include "documents/posting/MovingAverage.h"
#include "documents/posting/PostingTexts.h"

#include <algorithm>
#include <cmath>

namespace posting {

namespace {

struct Cost {
    double price = 0;
    qint64 count = 0;
};

// Returns nullopt when the goods row is absent; callers turn that into a failed save.
std::optional<Cost> readCost(data::Database& db, qint64 goodsId)
{
    std::optional<Cost> cost;
    db.ForEachRow(QStringLiteral("select 加权价, 权数 from 货品资料 where 货品ID=?"), {goodsId},
                  [&cost](const data::StatementRow& row) { cost = Cost{row.Double(0), row.Int(1)}; });
    return cost;
}

bool writeCost(documents::SaveContext& save, qint64 goodsId, const Cost& cost)
{
    // A non-finite price, such as one from a zero base, is refused before anything is written.
    if (!std::isfinite(cost.price))
        return save.Fail(Texts::WriteGoods);
    return save.ExecuteChanging(QStringLiteral("update 货品资料 set 加权价=?, 权数=? where 货品ID=?"),
                                {cost.price, cost.count, goodsId}, Texts::WriteGoods);
}

double stockOf(data::Database& db, qint64 goodsId)
{
    // Read as it stands at the time of the call. postMoving treats it as the stock before the
    // line, and reverseMoving as stock that still holds the line, so cost is moved before the
    // line's stock is added or taken out.
    return db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品ID=?"), {goodsId});
}

// Each purchase line counts once: 加权价 is the plain mean of the lines'
// costs per base unit.
bool postLineMean(documents::SaveContext& save, qint64 goodsId, double amount, double base)
{
    std::optional<Cost> cost = readCost(save.Db(), goodsId);
    if (!cost)
        return save.Fail(Texts::WriteGoods);
    const double unitCost = amount / base;
    // Example: price 10 at count 3 plus a line of 40 for 2 units (unit cost 20) gives (30+20)/4 =
    // 12.5, with count 4.
    cost->price = (cost->price * double(cost->count) + unitCost) / double(cost->count + 1);
    cost->count += 1;
    return writeCost(save, goodsId, *cost);
}

bool reverseLineMean(documents::SaveContext& save, qint64 goodsId, double amount, double base)
{
    std::optional<Cost> cost = readCost(save.Db(), goodsId);
    if (!cost)
        return save.Fail(Texts::WriteTotalStock);
    const double unitCost = amount / base;
    // Reversing that example: (12.5×4 − 20)/3 = 10, with count 3. At count 1 only the count drops
    // to 0 and the price stays; at count 0 the row is rewritten unchanged.
    if (cost->count >= 2) {
        cost->price = (cost->price * double(cost->count) - unitCost) / double(cost->count - 1);
        cost->count -= 1;
    } else if (cost->count == 1) {
        cost->count = 0;
    }
    return writeCost(save, goodsId, *cost);
}

bool postMoving(documents::SaveContext& save, qint64 lineId, qint64 goodsId, double amount, double base)
{
    data::Database& db = save.Db();
    std::optional<Cost> cost = readCost(db, goodsId);
    if (!cost)
        return save.Fail(Texts::WriteGoods);
    // The price and count before this line are copied for the record.
    const Cost before = *cost;
    cost->price = moving::AfterReceipt(cost->price, stockOf(db, goodsId), amount, base);
    cost->count += 1;
    // The record's before, after and count-after let reverseMoving tell whether a later purchase
    // has moved the price since.
    return writeCost(save, goodsId, *cost) && KeepPurchaseCost(save, lineId, goodsId, {before.price, cost->price, cost->count});
}

bool reverseMoving(documents::SaveContext& save, const MovingCost& record, qint64 goodsId, double amount, double base)
{
    data::Database& db = save.Db();
    std::optional<Cost> cost = readCost(db, goodsId);
    if (!cost)
        return save.Fail(Texts::WriteGoods);
    // Sales leave the moving average as it is: unless another purchase
    // has been posted since (the count and the price tell), the price
    // before the line is the price without it.
    if (cost->price == record.after && cost->count == record.countAfter)
        cost->price = record.before;
    else
        cost->price = moving::AfterTakeBack(cost->price, stockOf(db, goodsId), amount, base);
    // Clamped so the count never goes below zero.
    cost->count = std::max<qint64>(cost->count - 1, 0);
    return writeCost(save, goodsId, *cost);
}

} // namespace

bool PostPurchaseCost(documents::SaveContext& save, data::CostMethod method, qint64 lineId, qint64 goodsId,
                      double amount, double base)
{
    // Every method other than MovingAverage takes the plain line mean.
    return method == data::CostMethod::MovingAverage ? postMoving(save, lineId, goodsId, amount, base)
                                                     : postLineMean(save, goodsId, amount, base);
}

bool KeepPurchaseCost(documents::SaveContext& save, qint64 lineId, qint64 goodsId, const MovingCost& kept)
{
    // Inserts a new record under the line's new ID; MovingCostOf reads the newest record per line,
    // so it finds this one.
    return save.Execute(QStringLiteral("insert into 加权价记录 (行ID, 货品ID, 前加权价, 后加权价, 后权数) values (?, ?, ?, ?, ?)"),
                        {lineId, goodsId, kept.before, kept.after, kept.countAfter}, Texts::WriteCostRecord);
}

std::optional<MovingCost> MovingCostOf(data::Database& db, qint64 lineId)
{
    std::optional<MovingCost> record;
    // Only the newest record of the line counts, ordered by ID.
    db.ForEachRow(QStringLiteral("select 前加权价, 后加权价, 后权数 from 加权价记录 where 行ID=? order by ID desc limit 1"),
                  {lineId}, [&record](const data::StatementRow& row) {
                      record = MovingCost{row.Double(0), row.Double(1), row.Int(2)};
                  });
    return record;
}

bool ReversePurchaseCost(documents::SaveContext& save, qint64 goodsId, double amount, double base,
                         const std::optional<MovingCost>& moving)
{
    // A zero-base line is taken back as nothing: the goods row is not read and the save's state is
    // returned.
    if (base == 0)
        return save.Ok();
    return moving ? reverseMoving(save, *moving, goodsId, amount, base) : reverseLineMean(save, goodsId, amount, base);
}

bool ForgetPurchaseCosts(documents::SaveContext& save, const QString& number)
{
    // The subquery finds the lines through 业务单货品表, so this must run while the document's lines are
    // still stored.
    return save.Execute(QStringLiteral("delete from 加权价记录 where 行ID in (select ID from 业务单货品表 where 单号=?)"),
                        {number}, Texts::WriteCostRecord);
}

} // namespace posting
