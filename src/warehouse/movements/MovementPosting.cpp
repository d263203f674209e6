/*
 * Writes the quantity-only lines of a document into 出入库明细 and moves the stock they stand for, or
 * takes that back. PostMovementLines and ReverseMovementLines both go through moveStock, so a
 * posting and its reversal touch the same total and warehouse rows by the same base quantity.
 * ResolveMovementLines vets lines before any transaction. SameAsStoredLines compares them with
 * what is stored. LoadMovementLines reads them back for display.
 */
#include "warehouse/movements/MovementPosting.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/SaveContext.h"
#include "documents/posting/DocumentCost.h"
#include "documents/posting/Stock.h"
#include "ui/Messages.h"
#include "warehouse/movements/MovementTexts.h"

#include <algorithm>
#include <cmath>

namespace warehouse::movements {

namespace {

// Moves one line's base quantity as `where` says; `back` takes it back.
// The total moves only when goods enter or leave the books' stock.
bool moveStock(documents::SaveContext& save, qint64 goodsId, double base, MovementWarehouses where, bool back)
{
    // The total changes only when exactly one side is set. For example, a requisition of 5 from
    // warehouse 2 posts −5 to the total and −5 to warehouse 2. A transfer from 2 to 4 posts −5 and
    // +5 to those warehouses and leaves the total alone.
    if ((where.from > 0) != (where.to > 0)) {
        const double delta = where.from > 0 ? -base : base;
        if (!(back ? posting::ReverseTotalStock(save, goodsId, delta) : posting::PostTotalStock(save, goodsId, delta)))
            return false;
    }
    // A side of 0 or below is no warehouse and counts as done.
    const auto warehouse = [&](int warehouseId, double delta) {
        return warehouseId <= 0
            || (back ? posting::ReverseWarehouseStock(save, warehouseId, goodsId, delta)
                     : posting::PostWarehouseStock(save, warehouseId, goodsId, delta));
    };
    // The leaving side is written before the entering side, and the entering side is skipped if
    // the leaving side failed.
    return warehouse(where.from, -base) && warehouse(where.to, base);
}

} // namespace

std::optional<trade::ResolvedLines> ResolveMovementLines(data::Database& db, ui::Messages& messages,
                                                         const trade::GoodsLines& lines)
{
    // Row 1 is found by its row field, not its position; a missing row 1, blank code or quantity
    // within ZeroQuantity of zero is refused.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const trade::GoodsLine& l) { return l.row == 1; });
    if (first == lines.end() || first->code.trimmed().isEmpty() || std::fabs(first->quantity) <= bounds::ZeroQuantity) {
        messages.Show(Texts::QuantityMissing);
        return std::nullopt;
    }
    return trade::ResolveGoodsLines(db, messages, lines, trade::LineRules{true, false});
}

std::optional<double> PostMovementLines(documents::SaveContext& save, const QString& number,
                                        const trade::ResolvedLines& lines, MovementWarehouses where)
{
    // A context that has already failed writes nothing more.
    if (!save.Ok())
        return std::nullopt;
    posting::DocumentCost cost(save.Db());
    for (const trade::ResolvedLine& l : lines) {
        if (!save.Execute(QStringLiteral("insert into 出入库明细 (单号, 货品ID, 单位, 数量, 摘要) values (?, ?, ?, ?, ?)"),
                          {number, l.goodsId, l.line.unit, l.line.quantity, l.line.remark}, Texts::WriteLines))
            return std::nullopt;
        // Every line is stored, but only stock lines add to the cost or move stock.
        if (!l.MovesStock())
            continue;
        const double base = l.Base();
        // The cost is added before the stock moves, so a failed move leaves nothing returned
        // anyway.
        cost.Add(l.goodsId, base);
        if (!moveStock(save, l.goodsId, base, where, false))
            return std::nullopt;
    }
    return cost.Total();
}

bool SameAsStoredLines(data::Database& db, const QString& number, const trade::ResolvedLines& lines)
{
    // Stored lines are walked in ID order against lines by index; after the first mismatch the
    // remaining rows are skipped. Both counts must match: 3 stored lines against 2 given fail at
    // i=2, and 2 stored against 3 given end with i=2≠3.
    size_t i = 0;
    bool same = true;
    db.ForEachRow(QStringLiteral("select 货品ID, 单位, 数量 from 出入库明细 where 单号=? order by ID"), {number},
                  [&](const data::StatementRow& row) {
                      if (!same)
                          return;
                      same = i < lines.size() && lines[i].goodsId == row.Int(0) && lines[i].line.unit == row.Text(1)
                          && std::fabs(lines[i].line.quantity - row.Double(2)) <= bounds::ZeroQuantity;
                      ++i;
                  });
    return same && i == lines.size();
}

bool ReverseMovementLines(documents::SaveContext& save, const QString& number, MovementWarehouses stored)
{
    if (!save.Ok())
        return false;
    data::Database& db = save.Db();
    struct Stored {
        qint64 goods;
        QString unit;
        double quantity;
    };
    std::vector<Stored> lines;
    // All stored lines are read before any stock statement runs.
    db.ForEachRow(QStringLiteral("select 货品ID, 单位, 数量 from 出入库明细 where 单号=? order by ID"), {number},
                  [&lines](const data::StatementRow& row) {
                      lines.push_back({row.Int(0), row.Text(1), row.Double(2)});
                  });
    for (const Stored& l : lines) {
        // Whether a line moved stock is decided from the goods' current costing method, as it is
        // read now, not from anything stored with the line.
        const QVariant costing = db.Scalar(QStringLiteral("select 核算方法 from 货品资料 where 货品ID=?"), {l.goods});
        // A line of no goods, or of a service, moved no stock.
        if (!costing.isValid() || costing.toInt() != trade::StockGoods)
            continue;
        // The base quantity is recomputed from the stored unit and quantity.
        const double base = trade::BaseQuantity(db, l.goods, l.unit, l.quantity);
        if (!moveStock(save, l.goods, base, stored, true))
            return false;
    }
    // The lines are deleted only after every reversal succeeded.
    return save.Execute(QStringLiteral("delete from 出入库明细 where 单号=?"), {number}, Texts::WriteLines);
}

trade::GoodsLines LoadMovementLines(data::Database& db, const QString& number)
{
    trade::GoodsLines lines;
    db.ForEachRow(QStringLiteral("select l.货品ID, g.货品编码, g.货品名称, l.单位, l.数量, l.摘要 "
                                 "from 出入库明细 l left join 货品资料 g on g.货品ID = l.货品ID "
                                 "where l.单号=? order by l.ID"),
                  {number}, [&lines](const data::StatementRow& row) {
                      trade::GoodsLine l;
                      // Rows are numbered by their position in the result, starting at 1.
                      l.row = int(lines.size()) + 1;
                      l.goodsId = row.Int(0);
                      l.code = row.Text(1);
                      l.name = row.Text(2);
                      l.unit = row.Text(3);
                      l.quantity = row.Double(4);
                      l.remark = row.Text(5);
                      lines.push_back(l);
                  });
    return lines;
}

} // namespace warehouse::movements
