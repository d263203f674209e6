/*
 * Works out which stock goods a document would take below zero in a warehouse, and asks the user
 * before such a save. StockShortfalls sums the base quantity each goods loses to the lines and
 * adds back what a replaced stored document took from the same warehouse. It then compares the
 * result with 分仓库存. ConfirmStockLeft turns the shortfalls into a yes/no question unless negative
 * stock is allowed.
 */
#include "trade/StockWarning.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "shell/Session.h"
#include "trade/GoodsLookup.h"
#include "trade/StockPosting.h"
#include "trade/TradeTexts.h"
#include "ui/Messages.h"

#include <QHash>

namespace trade {

namespace {

// Below zero by more than the dust of a sum of quantities.

} // namespace

std::vector<StockShortfall> StockShortfalls(data::Database& db, int warehouseId, const GoodsLines& lines,
                                            const ReplacedLines& replaced)
{
    std::vector<StockShortfall> shortfalls;
    // With no warehouse nothing is checked and the list is empty.
    if (warehouseId <= 0)
        return shortfalls;
    // What the document takes, per goods, in base units, in row order.
    QHash<qint64, double> taken;
    std::vector<qint64> order;
    for (const GoodsLine& l : lines) {
        const GoodsUnit u = LookupGoodsUnit(db, l.code, l.unit);
        // Unknown codes and service goods move no stock, so they are skipped.
        if (u.goodsId == 0 || u.costing != StockGoods)
            continue;
        if (!taken.contains(u.goodsId))
            order.push_back(u.goodsId);
        // Summed across rows; e.g. 1 box at ratio 12 plus 6 pieces at ratio 1 take 18 base units.
        taken[u.goodsId] += u.ratio * l.quantity;
    }
    QHash<qint64, double> givenBack;
    // Replaced lines count only when they came from this warehouse; stock they took from another
    // warehouse does not help here.
    if (!replaced.lineTable.isEmpty() && replaced.warehouseId == warehouseId) {
        // The unit column is named differently in the two line tables.
        const QString unitColumn =
            replaced.lineTable == QStringLiteral("出入库明细") ? QStringLiteral("单位") : QStringLiteral("单位名称");
        db.ForEachRow(QStringLiteral("select 货品ID, %1, 数量 from %2 where 单号=?").arg(unitColumn, replaced.lineTable),
                      {replaced.number}, [&](const data::StatementRow& row) {
                          givenBack[row.Int(0)] += BaseQuantity(db, row.Int(0), row.Text(1), row.Double(2));
                      });
    }
    for (const qint64 goods : order) {
        const double stock = db.ScalarDouble(QStringLiteral("select 库存量 from 分仓库存 where 货品ID=? and 仓库ID=?"),
                                             {goods, warehouseId});
        // E.g. stock 10, given back 4 and taken 20 leave -6, which is reported.
        const double left = stock + givenBack.value(goods) - taken.value(goods);
        // Falling below zero by no more than ZeroQuantity passes. A goods whose net take is zero
        // or negative is never reported, even when its stock is already below zero.
        if (left >= -bounds::ZeroQuantity || taken.value(goods) <= 0)
            continue;
        StockShortfall s;
        db.ForEachRow(QStringLiteral("select 货品编码, 货品名称, 基本单位 from 货品资料 where 货品ID=?"), {goods},
                      [&s](const data::StatementRow& row) {
                          s.code = row.Text(0);
                          s.name = row.Text(1);
                          s.unit = row.Text(2);
                      });
        s.left = left;
        shortfalls.push_back(s);
    }
    return shortfalls;
}

bool ConfirmStockLeft(shell::Session& session, int warehouseId, const GoodsLines& lines, const ReplacedLines& replaced)
{
    // With negative stock allowed, no query runs at all.
    if (session.Goods.allowNegativeStock)
        return true;
    const std::vector<StockShortfall> shortfalls = StockShortfalls(session.Db(), warehouseId, lines, replaced);
    if (shortfalls.empty())
        return true;
    QStringList named;
    for (const StockShortfall& s : shortfalls)
        named << Texts::StockLeft(s.code, s.name, s.left, s.unit);
    const ui::Question question{Texts::AskNegativeStock(named), Texts::NegativeStockTitle, ui::Buttons::YesNo,
                                ui::Answer::No, ui::Icon::Warning};
    // No is the default, so pressing Enter keeps the document unsaved.
    return session.Messages().Choose(question) == ui::Answer::Yes;
}

} // namespace trade
