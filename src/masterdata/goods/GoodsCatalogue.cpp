/*
 * GoodsCatalogue reads and writes goods in 货品资料, with their units and prices in 价格信息表. It checks
 * every rule before a write and reports the first broken one through m_messages. Save trims and
 * validates the record and checks the units. For stored goods it also checks that unit names and
 * ratios used by document lines, and a costing method with stock or lines behind it, stay as they
 * are. Only then does it write the goods row, replace the price rows and add new unit names to
 * 单位表, all in one transaction. Delete refuses goods with lines or stock.
 */
#include "masterdata/goods/GoodsCatalogue.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "data/Bounds.h"
#include "masterdata/goods/GoodsTexts.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"

#include <cmath>

namespace masterdata {

namespace t = goodstexts;

bool GoodsCatalogue::Load(int key, GoodsRecord& goods)
{
    data::RecordSet rs(m_db);
    // Returns false both for a failed query and for an unknown key.
    if (!rs.OpenRecordSet(QStringLiteral("SELECT 货品ID, 货品编码, 货品名称, 类别ID, 核算方法, 次序, 加权价 "
                                         "FROM 货品资料 WHERE 货品ID=?"),
                          data::RecordSet::Sql, {key})
        || rs.RecordCount() < 1)
        return false;
    rs.MoveFirst();
    // Resetting first clears units and any values left from an earlier load.
    goods = GoodsRecord();
    goods.key = rs.GetInt(0);
    goods.code = rs.GetText(1);
    goods.name = rs.GetText(2);
    goods.categoryKey = rs.GetInt(3);
    goods.costingMethod = rs.GetInt(4);
    goods.order = rs.GetInt(5);
    goods.weightedPrice = rs.GetDouble(6);
    rs.CloseRecordSet();

    // ORDER BY 比率 puts the ratio-1 base unit first, as Save requires. If this query fails, the
    // goods still loads, only without units.
    if (!rs.OpenRecordSet(QStringLiteral("SELECT 单位名称, 比率, 购货价, 售货价, 最低售价 FROM 价格信息表 "
                                         "WHERE 货品ID=? ORDER BY 比率, 价格ID"),
                          data::RecordSet::Sql, {key}))
        return true;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        GoodsUnit u;
        u.name = rs.GetText(0);
        u.ratio = rs.GetInt(1);
        u.purchasePrice = rs.GetDouble(2);
        u.salesPrice = rs.GetDouble(3);
        u.lowestPrice = rs.GetDouble(4);
        goods.units << u;
    }
    return true;
}

bool GoodsCatalogue::CodeTaken(const QString& code, int exceptKey)
{
    // exceptKey excludes the goods' own row, so resaving its own code passes; new goods pass key
    // 0.
    return m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 货品资料 WHERE 货品编码=? AND 货品ID<>?)"),
                          {code, exceptKey})
        != 0;
}

bool GoodsCatalogue::NameTaken(const QString& name, int exceptKey)
{
    return m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 货品资料 WHERE 货品名称=? AND 货品ID<>?)"),
                          {name, exceptKey})
        != 0;
}

QList<GoodsUnit> GoodsCatalogue::StoredUnits(const QList<GoodsUnit>& rows)
{
    // Rows are kept up to the first blank name. For example, names A, B, blank, C keep only A and
    // B.
    QList<GoodsUnit> units;
    for (const GoodsUnit& u : rows) {
        if (u.name.trimmed().isEmpty())
            break;
        units << u;
    }
    return units;
}

QStringList GoodsCatalogue::UnitsUsedByLines(int key)
{
    QStringList used;
    data::RecordSet rs(m_db);
    // UNION merges the names from both line tables and drops duplicates.
    if (rs.OpenRecordSet(QStringLiteral("SELECT 单位名称 FROM 业务单货品表 WHERE 货品ID=? "
                                        "UNION SELECT 单位 FROM 出入库明细 WHERE 货品ID=?"),
                         data::RecordSet::Sql, {key, key}))
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            used << rs.GetText(0);
    return used;
}

bool GoodsCatalogue::HasStockOrLines(int key)
{
    // ?1 and ?2 are each bound once and reused. A quantity within ZeroQuantity of zero counts as
    // no stock.
    return m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 业务单货品表 WHERE 货品ID=?1) "
                                         "OR EXISTS(SELECT 1 FROM 出入库明细 WHERE 货品ID=?1) "
                                         "OR EXISTS(SELECT 1 FROM 货品资料 WHERE 货品ID=?1 AND NOT abs(总库存量)<=?2) "
                                         "OR EXISTS(SELECT 1 FROM 分仓库存 WHERE 货品ID=?1 AND NOT abs(库存量)<=?2)"),
                          {key, bounds::ZeroQuantity})
        != 0;
}

bool GoodsCatalogue::checkUnits(const QList<GoodsUnit>& units, GoodsField* refused)
{
    auto refuse = [&](const QString& text) {
        if (refused)
            *refused = GoodsField::Units;
        m_messages.Show(text);
        return false;
    };
    // The limits are formatted once, for use in the messages.
    const QString maxRatio = QString::number(bounds::MaxRatio);
    const QString maxPrice = QString::number(bounds::MaxPrice, 'f', 0);
    for (int i = 0; i < units.size(); ++i) {
        const GoodsUnit& u = units[i];
        const QString name = u.name.trimmed();
        // A whole number only: a fraction or an overflowing ratio would turn
        // every line of the unit into a wrong base quantity.
        if (!(u.ratio >= 1 && u.ratio <= bounds::MaxRatio && u.ratio == std::floor(u.ratio)))
            return refuse(t::BadRatio.arg(i + 1).arg(name, maxRatio));
        // The first row is the base unit, so its ratio must be 1.
        if (i == 0 && u.ratio != 1)
            return refuse(t::BaseRatio);
        const std::pair<double, const QString*> prices[] = {
            {u.purchasePrice, &t::PurchasePriceName}, {u.salesPrice, &t::SalesPriceName}, {u.lowestPrice, &t::LowestPriceName}};
        // All three prices share the same bounds. The message names the row number, the unit and
        // the price that failed.
        for (const auto& [price, priceName] : prices)
            if (!bounds::PriceInBounds(price))
                return refuse(t::BadPrice.arg(i + 1).arg(name, *priceName, maxPrice));
    }
    // Each pair of rows is compared once. A repeated trimmed name or a repeated ratio in any two
    // rows is refused.
    for (int i = 0; i < units.size(); ++i)
        for (int j = 0; j < i; ++j) {
            if (units[i].name.trimmed() == units[j].name.trimmed())
                return refuse(t::SameUnit);
            if (units[i].ratio == units[j].ratio)
                return refuse(t::SameRatio);
        }
    return true;
}

bool GoodsCatalogue::checkEditKeepsHistory(const GoodsRecord& goods, const QList<GoodsUnit>& units)
{
    // Stock is counted in base units and reversing a document recomputes its
    // base quantities from today's units: a unit that lines name must keep
    // its name and ratio, or taking the document back moves other stock
    // than it brought.
    for (const QString& used : UnitsUsedByLines(goods.key)) {
        const GoodsUnit* kept = nullptr;
        // Names are compared trimmed, as they will be stored. checkUnits has already ruled out
        // duplicate names.
        for (const GoodsUnit& u : units)
            if (u.name.trimmed() == used)
                kept = &u;
        if (!kept) {
            m_messages.Show(t::UnitInUse.arg(used));
            return false;
        }
        // The stored ratio is read by unit name; when there are several rows, the one with the
        // lowest 价格ID is used.
        const QVariant storedRatio = m_db.Scalar(
            QStringLiteral("SELECT 比率 FROM 价格信息表 WHERE 货品ID=? AND 单位名称=? ORDER BY 价格ID LIMIT 1"),
            {goods.key, used});
        // An invalid result skips the ratio comparison, leaving only the name required.
        if (storedRatio.isValid() && storedRatio.toDouble() != kept->ratio) {
            m_messages.Show(t::RatioInUse.arg(used));
            return false;
        }
    }
    // Stock and posted costs were kept under the stored method.
    const int storedMethod =
        int(m_db.ScalarInt(QStringLiteral("SELECT 核算方法 FROM 货品资料 WHERE 货品ID=?"), {goods.key}));
    // The method may change only while the goods has no lines and no stock.
    if (storedMethod != goods.costingMethod && HasStockOrLines(goods.key)) {
        m_messages.Show(t::MethodInUse.arg(goods.name));
        return false;
    }
    return true;
}

bool GoodsCatalogue::Save(GoodsRecord& goods, GoodsField* refused)
{
    // Records the field to focus, shows the message and returns false.
    auto refuse = [&](const QString& text, GoodsField field, const QString& title = {}) {
        if (refused)
            *refused = field;
        m_messages.Show(text, title);
        return false;
    };
    // refused is optional; when given, it starts as None and ends naming the field that failed.
    if (refused)
        *refused = GoodsField::None;
    goods.code = goods.code.trimmed();
    goods.name = goods.name.trimmed();
    namespace rt = ui::RequiredTexts;
    if (goods.name.isEmpty())
        return refuse(QStringLiteral("名称") + rt::EmptySuffix, GoodsField::Name, rt::Title);
    if (goods.code.isEmpty())
        return refuse(QStringLiteral("编码") + rt::EmptySuffix, GoodsField::Code, rt::Title);
    // The category key must match an existing 货品类别 row.
    if (m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 货品类别 WHERE 类别ID=?)"), {goods.categoryKey})
        == 0)
        return refuse(rt::Choose + QStringLiteral("货品类别") + rt::ChooseSuffix, GoodsField::None, rt::Title);
    if (NameTaken(goods.name, goods.key))
        return refuse(t::NameExists.arg(goods.name), GoodsField::Name);
    if (CodeTaken(goods.code, goods.key))
        return refuse(t::CodeExists.arg(goods.code), GoodsField::Code);

    // The checks run on the rows StoredUnits keeps, and exactly these rows are what gets written.
    const QList<GoodsUnit> units = StoredUnits(goods.units);
    if (units.isEmpty())
        return refuse(t::EnterUnit, GoodsField::Units);
    if (!checkUnits(units, refused))
        return false;
    // weightedPrice is optional: when unset, an update keeps the stored price and an insert writes
    // 0.0.
    if (goods.weightedPrice && !bounds::PriceInBounds(*goods.weightedPrice))
        return refuse(t::BadWeightedPrice.arg(QString::number(bounds::MaxPrice, 'f', 0)), GoodsField::WeightedPrice);
    // History failures always point the caller at the units field.
    if (goods.key != 0 && !checkEditKeepsHistory(goods, units)) {
        if (refused)
            *refused = GoodsField::Units;
        return false;
    }

    data::Transaction tx(m_db);
    if (!tx.Begun())
        return refuse(t::WriteGoodsFailed, GoodsField::None);
    // The first unit's trimmed name is stored as 基本单位.
    const QString baseUnit = units.first().name.trimmed();
    int key = goods.key;
    bool ok;
    if (key == 0) {
        ok = m_db.ExecuteSql(QStringLiteral("INSERT INTO 货品资料 (货品编码, 货品名称, 类别ID, 核算方法, 基本单位, "
                                            "加权价, 次序) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {goods.code, goods.name, goods.categoryKey, goods.costingMethod, baseUnit,
                              goods.weightedPrice.value_or(0.0), goods.order});
        // An insert that yields no positive key counts as a failure.
        key = ok ? int(m_db.LastInsertId()) : 0;
        ok = ok && key > 0;
    } else if (goods.weightedPrice) {
        ok = m_db.ExecuteChanging(QStringLiteral("UPDATE 货品资料 SET 货品编码=?, 货品名称=?, 类别ID=?, 核算方法=?, "
                                                 "基本单位=?, 加权价=?, 次序=? WHERE 货品ID=?"),
                                  {goods.code, goods.name, goods.categoryKey, goods.costingMethod, baseUnit,
                                   *goods.weightedPrice, goods.order, key});
    } else {
        ok = m_db.ExecuteChanging(QStringLiteral("UPDATE 货品资料 SET 货品编码=?, 货品名称=?, 类别ID=?, 核算方法=?, "
                                                 "基本单位=?, 次序=? WHERE 货品ID=?"),
                                  {goods.code, goods.name, goods.categoryKey, goods.costingMethod, baseUnit,
                                   goods.order, key});
    }
    if (!ok)
        return refuse(t::WriteGoodsFailed, GoodsField::None);

    // Price rows are replaced wholesale: all are deleted, then one is inserted per unit, so a
    // removed unit leaves no row behind.
    if (!m_db.ExecuteSql(QStringLiteral("DELETE FROM 价格信息表 WHERE 货品ID=?"), {key}))
        return refuse(t::WritePricesFailed, GoodsField::None);
    for (const GoodsUnit& u : units) {
        const QString name = u.name.trimmed();
        if (!m_db.ExecuteSql(QStringLiteral("INSERT INTO 价格信息表 (货品ID, 单位名称, 比率, 购货价, 售货价, 最低售价) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {key, name, int(u.ratio), u.purchasePrice, u.salesPrice, u.lowestPrice}))
            return refuse(t::WritePricesFailed, GoodsField::None);
        // Adds the unit name to 单位表 only when it is not there yet.
        if (!m_db.ExecuteSql(QStringLiteral("INSERT INTO 单位表 (单位名称) SELECT ? "
                                            "WHERE NOT EXISTS (SELECT 1 FROM 单位表 WHERE 单位名称=?)"),
                             {name, name}))
            return refuse(t::WriteUnitFailed, GoodsField::None);
    }
    // goods.key and goods.units change only after a successful commit.
    if (!tx.Commit())
        return refuse(t::WriteGoodsFailed, GoodsField::None);
    goods.key = key;
    // goods.units loses any rows from the first blank name on, matching what was stored.
    goods.units = units;
    return true;
}

bool GoodsCatalogue::Delete(int key)
{
    // Lines in either table block the delete outright; stock blocks it until it is back within
    // ZeroQuantity of zero.
    if (m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 业务单货品表 WHERE 货品ID=?) "
                                      "OR EXISTS(SELECT 1 FROM 出入库明细 WHERE 货品ID=?)"),
                       {key, key})
        != 0) {
        m_messages.Show(t::GoodsUsed);
        return false;
    }
    if (m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 货品资料 WHERE 货品ID=?1 AND abs(总库存量)>?2) "
                                      "OR EXISTS(SELECT 1 FROM 分仓库存 WHERE 货品ID=?1 AND abs(库存量)>?2)"),
                       {key, bounds::ZeroQuantity})
        != 0) {
        m_messages.Show(t::GoodsHasStock);
        return false;
    }
    data::Transaction tx(m_db);
    // Price rows and per-warehouse stock rows are deleted before the goods row, in one
    // transaction. The && chain stops at the first failure and commits only when every step
    // succeeded.
    const bool ok = tx.Begun() && m_db.ExecuteSql(QStringLiteral("DELETE FROM 价格信息表 WHERE 货品ID=?"), {key})
        && m_db.ExecuteSql(QStringLiteral("DELETE FROM 分仓库存 WHERE 货品ID=?"), {key})
        && m_db.ExecuteChanging(QStringLiteral("DELETE FROM 货品资料 WHERE 货品ID=?"), {key}) && tx.Commit();
    if (!ok)
        m_messages.Show(t::DeleteGoodsFailed);
    return ok;
}

} // namespace masterdata
