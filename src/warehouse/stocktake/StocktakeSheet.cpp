#include "warehouse/stocktake/StocktakeSheet.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "warehouse/movements/MovementTexts.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace warehouse::stocktake {

void StocktakeRow::SetCounted(std::optional<double> count)
{
    counted = count;
    adjustment = count ? std::optional<double>(held - *count) : std::nullopt;
}

StocktakeSheet LoadStocktakeSheet(data::Database& db, int warehouseId, const QString& method)
{
    // One statement: the stock goods, then the warehouse's stock rows, each
    // read straight through and joined here. Looking each goods' row up in
    // the database instead costs a search per goods, and walking the goods
    // in category order through its index fetches every row apart.
    StocktakeSheet sheet;
    // Room for every goods at once (keys are never fewer than goods): a
    // sheet grown row by row would be copied over and over.
    sheet.reserve(size_t(db.ScalarInt(QStringLiteral("select max(货品ID) from 货品资料"))));
    QHash<qint64, double> held;
    QHash<qint64, QString> categories;  // a few names shared by every row
    db.ForEachRow(QStringLiteral("select 0, g.货品ID, g.货品编码, g.货品名称, g.类别ID, c.货品类别, g.基本单位, g.总库存量 "
                                 "from 货品资料 g left join 货品类别 c on c.类别ID = g.类别ID where g.核算方法 = 0 "
                                 "union all select 1, 货品ID, '', '', 0, '', '', 库存量 from 分仓库存 where 仓库ID = ?"),
                  {warehouseId}, [&](const data::StatementRow& r) {
                      if (r.Int(0) != 0) {
                          held.insert(r.Int(1), r.Double(7));
                          return;
                      }
                      StocktakeRow& row = sheet.emplace_back();
                      row.goodsId = r.Int(1);
                      row.code = r.Text(2);
                      row.name = r.Text(3);
                      row.categoryId = r.Int(4);
                      auto category = categories.find(row.categoryId);
                      if (category == categories.end())
                          category = categories.insert(row.categoryId, r.Text(5));
                      row.category = *category;
                      row.unit = r.Text(6);
                      row.total = r.Double(7);
                      row.method = method;
                  });
    for (StocktakeRow& row : sheet)
        row.held = held.value(row.goodsId);
    // By category key, then as the goods were entered.
    std::sort(sheet.begin(), sheet.end(), [](const StocktakeRow& a, const StocktakeRow& b) {
        return a.categoryId != b.categoryId ? a.categoryId < b.categoryId : a.goodsId < b.goodsId;
    });
    return sheet;
}

StocktakeSheet CarryCounts(const StocktakeSheet& typed, StocktakeSheet fresh)
{
    QHash<qint64, const StocktakeRow*> before;
    for (const StocktakeRow& r : typed)
        before.insert(r.goodsId, &r);
    for (StocktakeRow& r : fresh) {
        const StocktakeRow* old = before.value(r.goodsId);
        if (!old)
            continue;
        r.method = old->method;
        r.SetCounted(old->counted);
    }
    return fresh;
}

trade::GoodsLines StocktakeAdjustmentLines(const StocktakeSheet& sheet, const QString& method)
{
    trade::GoodsLines lines;
    for (const StocktakeRow& r : sheet) {
        if (!r.counted || r.method != method || !r.adjustment || std::fabs(*r.adjustment) <= bounds::ZeroQuantity)
            continue;
        trade::GoodsLine l;
        l.row = int(lines.size()) + 1;
        l.goodsId = r.goodsId;
        l.code = r.code;
        l.name = r.name;
        l.unit = r.unit;
        l.quantity = *r.adjustment;
        l.remark = movements::Texts::StocktakeRemark;
        lines.push_back(l);
    }
    return lines;
}

bool HasCountedRows(const StocktakeSheet& sheet, const QString& method)
{
    for (const StocktakeRow& r : sheet)
        if (r.counted && r.method == method)
            return true;
    return false;
}

} // namespace warehouse::stocktake
