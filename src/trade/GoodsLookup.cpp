/*
 * Turns typed goods codes into goods keys and reads the units, prices and costing that the line
 * grid and document lines need. Every lookup starts with GoodsKeyOfCode, so its case-folding rule
 * holds for all of them, and a code without a unique match gives key 0, for which the callers
 * return empty results. GoodsLineCatalogue serves the grid's LineCatalogue over one Database.
 */
#include "trade/GoodsLookup.h"

#include "data/Database.h"

namespace trade {

qint64 GoodsKeyOfCode(data::Database& db, const QString& code)
{
    // Surrounding spaces are ignored; a blank code returns 0 without a query.
    const QString c = code.trimmed();
    if (c.isEmpty())
        return 0;
    const QVariant exact = db.Scalar(QStringLiteral("select 货品ID from 货品资料 where 货品编码=?"), {c});
    if (exact.isValid() && !exact.isNull())
        return exact.toLongLong();
    // Codes are letters and digits; lower() folds exactly those.
    qint64 found = 0;
    int matches = 0;
    // Two rows are enough to tell one match from many: typed "Ab" with "AB" and "ab" stored gives
    // two matches and 0, while typed "ab" with only "AB" stored gives AB's key.
    db.ForEachRow(QStringLiteral("select 货品ID from 货品资料 where lower(货品编码)=lower(?) limit 2"), {c},
                  [&](const data::StatementRow& row) {
                      found = row.Int(0);
                      ++matches;
                  });
    return matches == 1 ? found : 0;
}

GoodsUnit LookupGoodsUnit(data::Database& db, const QString& code, const QString& unit)
{
    GoodsUnit u;
    u.goodsId = GoodsKeyOfCode(db, code);
    if (u.goodsId == 0)
        return u;
    // The left join still yields the goods' costing when the unit has no price row.
    db.ForEachRow(QStringLiteral("select g.核算方法, p.比率 from 货品资料 g left join 价格信息表 p "
                                 "on p.货品ID = g.货品ID and p.单位名称=? where g.货品ID=?"),
                  {unit, u.goodsId}, [&](const data::StatementRow& row) {
                      u.costing = int(row.Int(0));
                      u.ratio = row.Double(1);
                  });
    return u;
}

qint64 GoodsLineCatalogue::GoodsKey(const QString& code) { return GoodsKeyOfCode(m_db, code); }

QStringList GoodsLineCatalogue::UnitsOf(const QString& code)
{
    QStringList units;
    const qint64 goods = GoodsKeyOfCode(m_db, code);
    if (goods == 0)
        return units;
    // Units come in ascending ratio, so the smallest unit is listed first.
    m_db.ForEachRow(QStringLiteral("select 单位名称 from 价格信息表 where 货品ID=? order by 比率"), {goods},
                    [&](const data::StatementRow& row) { units << row.Text(0); });
    return units;
}

std::optional<double> GoodsLineCatalogue::UnitPrice(const QString& code, const QString& unit, bool purchase)
{
    const qint64 goods = GoodsKeyOfCode(m_db, code);
    const QVariant v = m_db.Scalar(purchase ? QStringLiteral("select 购货价 from 价格信息表 where 货品ID=? and 单位名称=?")
                                            : QStringLiteral("select 售货价 from 价格信息表 where 货品ID=? and 单位名称=?"),
                                   {goods, unit});
    // No price row for the goods and unit, or a null price, gives no price.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

std::optional<ui::LineGoods> GoodsLineCatalogue::GoodsOfCode(const QString& code, int kind)
{
    const qint64 goods = GoodsKeyOfCode(m_db, code);
    if (goods == 0)
        return std::nullopt;
    std::optional<ui::LineGoods> found;
    // The price row taken is the one of the goods' base unit with the lowest 价格ID; a null 核算方法
    // counts as 0.
    m_db.ForEachRow(QStringLiteral("select g.货品编码, g.货品名称, g.基本单位, coalesce(g.核算方法, 0), p.购货价, p.售货价, "
                                   "p.价格ID from 货品资料 g left join 价格信息表 p "
                                   "on p.货品ID = g.货品ID and p.单位名称 = g.基本单位 where g.货品ID=? "
                                   "order by p.价格ID limit 1"),
                    {goods}, [&](const data::StatementRow& row) {
                        // Kind 0 accepts only goods with 核算方法 0; other goods leave the result
                        // empty.
                        if (kind == 0 && row.Int(3) != 0)
                            return;
                        ui::LineGoods g{row.Text(0), row.Text(1), row.Text(2), std::nullopt};
                        // A price is set only when a base-unit price row exists: kind 1 takes the
                        // purchase price, any other kind the sales price.
                        if (kind != 0 && row.Int(6) != 0)
                            g.price = kind == 1 ? row.Double(4) : row.Double(5);
                        found = g;
                    });
    return found;
}

} // namespace trade
