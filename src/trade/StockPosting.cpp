/*
 * Checks goods document lines, stores them in 业务单货品表 and moves stock and weighted purchase cost
 * for them; it can also undo all of that for a stored document. ResolveGoodsLines turns grid lines
 * into ResolvedLines, each carrying its goods id, unit ratio and costing method. PostGoodsLines
 * writes each line and then posts price, cost and stock through the SaveContext. ReverseGoodsLines
 * reads the stored lines back and undoes them newest first, optionally keeping moving-average
 * costs for a re-save whose lines SameStoredLines finds unchanged. Any failed write returns false,
 * with the failure held by the SaveContext.
 */
#include "trade/StockPosting.h"

#include "data/CostMethod.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/SaveContext.h"
#include "documents/posting/Stock.h"
#include "documents/posting/WeightedCost.h"
#include "data/Bounds.h"
#include "shell/Session.h"
#include "trade/GoodsLookup.h"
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
    // Only the amount as passed is checked for being finite here; the recomputed amount's range is
    // checked later in ResolveGoodsLines.
    return b::QuantityInBounds(l.quantity) && b::PriceInBounds(l.price) && std::isfinite(l.amount);
}

GoodsLines byRow(const GoodsLines& lines)
{
    GoodsLines sorted = lines;
    // Stable, so duplicate row numbers keep their input order; the second of two rows numbered 2
    // then fails the sequence check as a row below an empty one.
    std::stable_sort(sorted.begin(), sorted.end(), [](const GoodsLine& a, const GoodsLine& b) { return a.row < b.row; });
    return sorted;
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

std::optional<ResolvedLines> ResolveGoodsLines(data::Database& db, ui::Messages& messages, const GoodsLines& lines,
                                               LineRules rules)
{
    const auto refuse = [&messages](const QString& text) {
        messages.Show(text);
        return std::nullopt;
    };
    const GoodsLines sorted = byRow(lines);
    // An empty list, a lowest row other than 1, or a zero first quantity all give the same
    // QuantityZero message.
    if (sorted.empty() || sorted.front().row != 1 || std::fabs(sorted.front().quantity) <= bounds::ZeroQuantity)
        return refuse(Texts::QuantityZero);
    ResolvedLines resolved;
    resolved.reserve(sorted.size());
    // The next row number required; with rows 1, 2 and 4, row 4 is refused as lying below an empty
    // row.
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
        // Unpriced rules zero the amount whatever was passed; priced rules recompute it from
        // quantity and price, e.g. 3 × 2.50 gives 7.50.
        r.line.amount = rules.priced ? money::LineAmount(l.quantity, l.price) : 0.0;
        if (!money::AmountInBounds(r.line.amount))
            return refuse(Texts::RowAmountTooLarge(l.row, money::MoneyText(money::MaxAmount)));
        // goodsId 0 means the code matched no goods; without needGoods such a line is kept with
        // goodsId 0.
        const GoodsUnit unit = LookupGoodsUnit(db, l.code, l.unit);
        r.goodsId = unit.goodsId;
        r.ratio = unit.ratio;
        r.costing = unit.costing;
        r.line.goodsId = unit.goodsId;
        if (rules.needGoods) {
            if (r.goodsId == 0)
                return refuse(Texts::RowUnknownCode(l.row));
            // Only stock goods need a ratio, so a service line whose unit has no price row passes.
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
    // With no warehouse the lines are only stored: no stock, price or cost moves.
    const bool stock = warehouseId > 0;
    // Fetched once, on the first inbound stock line without a kept cost, and reused for the rest
    // of the lines.
    std::optional<data::CostMethod> method;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ResolvedLine& r = lines[i];
        const GoodsLine& l = r.line;
        if (!save.Execute(QStringLiteral("insert into 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额, 摘要) "
                                         "values (?, ?, ?, ?, ?, ?, ?)"),
                          {number, r.goodsId, l.unit, l.quantity, l.price, l.amount, l.remark}, Texts::WriteLines))
            return false;
        // Taken right after the insert; the cost posting is tied to this line id, and
        // ReverseGoodsLines later finds the moving cost by the same id.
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
            // A kept cost needs no method; kept costs match lines by position, so lines past the
            // end of `kept` are posted afresh.
            if (!keptCost && !method && !(method = data::SettleCostMethod(db, number)))
                return save.Fail(data::CostMethodTexts::WriteFailed);
            const bool posted = keptCost ? posting::KeepPurchaseCost(save, lineId, r.goodsId, *keptCost)
                                         : posting::PostPurchaseCost(save, *method, lineId, r.goodsId, l.amount, base);
            if (!posted)
                return false;
        }
        // In base units, raised for inbound and lowered for outbound; e.g. 2 boxes at ratio 12
        // move 24.
        if (!posting::PostStock(save, warehouseId, r.goodsId, inbound ? base : -base))
            return false;
    }
    // The SaveContext's overall state is returned, so a failure recorded on it earlier still fails
    // the post.
    return save.Ok();
}

bool ReverseGoodsLines(documents::SaveContext& save, const QString& number, int warehouseId, bool inbound,
                       KeptCosts* keep)
{
    // Nothing is undone once the save has already failed.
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
    // All stored lines are read first, and the record set is closed before any write happens.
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
    // One empty slot per stored line, so the slot positions line up with the lines that
    // PostGoodsLines posts in the same order.
    if (keep)
        keep->assign(stored.size(), std::nullopt);
    // Taken out newest first, so each step undoes exactly the step that added it.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        // Service goods moved neither stock nor cost, so there is nothing to undo.
        if (CostingMethodOf(db, it->goods) == ServiceGoods)
            continue;
        const double base = BaseQuantity(db, it->goods, it->unit, it->quantity);
        const std::optional<MovingCost> moving = records ? posting::MovingCostOf(db, it->id) : std::nullopt;
        // The reverse iterator is converted back to a forward index; with 3 stored lines, rbegin
        // fills slot 2.
        if (moving && keep)
            (*keep)[size_t(stored.rend() - it - 1)] = moving;
        else if ((moving || inbound) && !posting::ReversePurchaseCost(save, it->goods, it->amount, base, moving))
            return false;
        const double delta = inbound ? base : -base;
        // With a warehouse, that warehouse's stock row is reversed and created if it is missing;
        // without one, only the total stock is reversed.
        if (!(warehouseId > 0 ? posting::ReverseStock(save, warehouseId, it->goods, delta, posting::MissingRow::Made)
                              : posting::ReverseTotalStock(save, it->goods, delta)))
            return false;
    }
    // The document's moving-cost records are dropped after every line is undone, whether or not
    // their costs were kept.
    if (records && !posting::ForgetPurchaseCosts(save, number))
        return false;
    return save.Execute(QStringLiteral("delete from 业务单货品表 where 单号=?"), {number}, Texts::WriteLines);
}

bool SameStoredLines(data::Database& db, const QString& number, const ResolvedLines& lines)
{
    size_t i = 0;
    bool same = true;
    // Compared in stored ID order with exact equality of the doubles. More stored lines than
    // given, or fewer, make the result false; no stored lines and no given lines compare as the
    // same.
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
    // The left join keeps lines whose goods has been deleted, leaving their code and name empty.
    rs.OpenRecordSet(QStringLiteral("select l.货品ID, g.货品编码, g.货品名称, l.单位名称, l.数量, l.单价, l.金额, l.摘要 "
                                    "from 业务单货品表 l left join 货品资料 g on g.货品ID = l.货品ID "
                                    "where l.单号=? order by l.ID"),
                     data::RecordSet::Sql, {number});
    // Rows are renumbered from 1 in ID order, not read from storage.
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
