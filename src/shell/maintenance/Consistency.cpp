#include "shell/maintenance/Consistency.h"

#include "data/BooksCheck.h"
#include "data/Database.h"

#include <functional>

namespace shell {

namespace {

QString quantityText(double v) { return QString::number(v, 'g', 15); }
QString moneyText(double v) { return QString::number(v, 'f', 2); }

// Runs a query whose rows are findings and turns each row into a sentence.
void collect(data::Database& db, const QString& sql, QStringList& out,
             const std::function<QString(const data::StatementRow&)>& sentence)
{
    QStringList found;
    if (!db.ForEachRow(sql, {}, [&](const data::StatementRow& row) { found << sentence(row); })) {
        out << QStringLiteral("无法读取帐本：") + db.LastError();
        return;
    }
    out << found;
}

// Quantities are doubles summed in another order than they were posted: a
// difference below a millionth of the figure is rounding, not drift.
void checkStock(data::Database& db, QStringList& out)
{
    collect(db,
            QStringLiteral("select g.货品名称, g.总库存量, coalesce(w.合计, 0) from 货品资料 g "
                           "left join (select 货品ID, total(库存量) as 合计 from 分仓库存 group by 货品ID) w "
                           "on w.货品ID = g.货品ID where g.核算方法 = 0 "
                           "and abs(g.总库存量 - coalesce(w.合计, 0)) > 0.000001 * max(1, abs(g.总库存量)) "
                           "order by g.货品ID"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("货品「%1」的总库存量 %2 与各仓库存合计 %3 不符")
                    .arg(rs.Text(0), quantityText(rs.Double(1)),
                         quantityText(rs.Double(2)));
            });
    collect(db,
            QStringLiteral("select 货品名称, 总库存量 from 货品资料 where 核算方法 = 1 and abs(总库存量) > 0.000001 "
                           "order by 货品ID"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("服务类货品「%1」不计库存，总库存量却是 %2")
                    .arg(rs.Text(0), quantityText(rs.Double(1)));
            });
}

// A payable is what the open receipts and processing fees still owe, less
// the advance not yet used; a receivable likewise with the open deliveries.
void checkPartners(data::Database& db, QStringList& out)
{
    collect(db,
            QStringLiteral("select s.名称, s.应付款, coalesce(r.未付, 0) + coalesce(a.未付, 0), s.预付款 "
                           "from 供应商资料 s "
                           "left join (select 供应商ID as id, total(未付款) as 未付 from 采购单 group by 供应商ID) r "
                           "on r.id = s.供应商ID "
                           "left join (select 加工商ID as id, total(未付款) as 未付 from 加工组装单 group by 加工商ID) a "
                           "on a.id = s.供应商ID "
                           "where round((s.应付款 - (coalesce(r.未付, 0) + coalesce(a.未付, 0) - s.预付款)) * 100) <> 0 "
                           "order by s.供应商ID"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("供应商「%1」的应付款 %2 与未付单据合计 %3 减去预付款 %4 不符")
                    .arg(rs.Text(0), moneyText(rs.Double(1)),
                         moneyText(rs.Double(2)), moneyText(rs.Double(3)));
            });
    collect(db,
            QStringLiteral("select c.名称, c.应收款, coalesce(d.未收, 0), c.预收款 from 客户资料 c "
                           "left join (select 客户ID as id, total(未收款) as 未收 from 销售单 group by 客户ID) d "
                           "on d.id = c.客户ID "
                           "where round((c.应收款 - (coalesce(d.未收, 0) - c.预收款)) * 100) <> 0 "
                           "order by c.客户ID"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("客户「%1」的应收款 %2 与未收单据合计 %3 减去预收款 %4 不符")
                    .arg(rs.Text(0), moneyText(rs.Double(1)),
                         moneyText(rs.Double(2)), moneyText(rs.Double(3)));
            });
}

// The money each document moved, per account it names: deliveries and
// receipts paid at once, payments and collections (but those that use an
// advance, below), processing payments, other income and expenses by their
// lines, and both sides of a transfer.
const QString kMovedByAccount = QStringLiteral(
    "select 帐户ID as id, 金额 as m from 销售单 where 收款方式 <> 0 "
    "union all select 帐户ID, -金额 from 采购单 where 付款方式 <> 0 "
    "union all select 帐户ID, 金额 from 收款单 where 收款类型 <> 2 "
    "union all select 帐户ID, -金额 from 付款单 where 付款类型 <> 2 "
    "union all select h.帐户ID, -a.实收付金额 from 收付款明细表 a inner join 加工付款单 h on h.单号 = a.单号 "
    "union all select h.帐户ID, l.金额 from 收支明细表 l inner join 收入表 h on h.单号 = l.单号 "
    "union all select h.帐户ID, -l.金额 from 收支明细表 l inner join 支出表 h on h.单号 = l.单号 "
    "union all select 转入帐户ID, 金额 from 银行存取款 "
    "union all select 转出帐户ID, -金额 from 银行存取款");

// Every movement of a sub-account moves its parent too, one level up, so an
// account holds what its own documents moved plus what its sub-accounts'
// did. A payment or collection that uses an advance takes from its account
// only what the advance did not cover, which no record keeps: an account
// such a document names (and its parent) is left to the total. The total of
// the top-level balances is checked against the money of all documents:
// summed over all payments that use an advance, the account paid their
// amount less the advances used, i.e. plus the advances still unused, and a
// transfer moves nothing in or out of the books. The tree is checked for
// what would lose a sub-account's money (a missing parent, a parent that is
// itself a sub-account).
void checkAccounts(data::Database& db, QStringList& out)
{
    collect(db,
            QStringLiteral("select c.帐户名称 from 现金银行 c where c.从属于 <> 0 and not exists "
                           "(select 1 from 现金银行 p where p.帐户ID = c.从属于) order by c.帐户ID"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("帐户「%1」所属的上级帐户已不存在").arg(rs.Text(0));
            });
    collect(db,
            QStringLiteral("select c.帐户名称, p.帐户名称 from 现金银行 c inner join 现金银行 p on p.帐户ID = c.从属于 "
                           "where p.从属于 <> 0 order by c.帐户ID"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("帐户「%1」的上级帐户「%2」本身也是下级帐户，余额无法计入总帐户")
                    .arg(rs.Text(0), rs.Text(1));
            });

    collect(db,
            QStringLiteral("with own as (select id, total(m) as m from (%1) group by id), "
                           "untraced as (select 帐户ID as id from 收款单 where 收款类型 = 2 "
                           "union select 帐户ID from 付款单 where 付款类型 = 2), "
                           "traced as (select c.帐户ID as id, c.帐户名称 as name, c.存款余额 as held, "
                           "coalesce((select m from own where own.id = c.帐户ID), 0) + "
                           "(select total(o.m) from own o inner join 现金银行 k on k.帐户ID = o.id "
                           "where k.从属于 = c.帐户ID) as moved from 现金银行 c "
                           "where not exists (select 1 from untraced u where u.id = c.帐户ID or u.id in "
                           "(select 帐户ID from 现金银行 k where k.从属于 = c.帐户ID))) "
                           "select name, held, moved from traced where round((held - moved) * 100) <> 0 order by id")
                .arg(kMovedByAccount),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("帐户「%1」的余额 %2 与其单据记录的收付款合计 %3 不符")
                    .arg(rs.Text(0), moneyText(rs.Double(1)),
                         moneyText(rs.Double(2)));
            });

    const double held = db.ScalarDouble(QStringLiteral("select total(存款余额) from 现金银行 where 从属于 = 0"));
    const double traced = db.ScalarDouble(QStringLiteral(
        "select (select total(金额) from 销售单 where 收款方式 <> 0) "
        "- (select total(金额) from 采购单 where 付款方式 <> 0) "
        "+ (select total(金额) from 收款单 where 收款类型 <> 1) + (select total(预收款) from 客户资料) "
        "- (select total(金额) from 付款单 where 付款类型 <> 1) - (select total(预付款) from 供应商资料) "
        "- (select total(a.实收付金额) from 收付款明细表 a inner join 加工付款单 h on h.单号 = a.单号) "
        "+ (select total(l.金额) from 收支明细表 l inner join 收入表 h on h.单号 = l.单号) "
        "- (select total(l.金额) from 收支明细表 l inner join 支出表 h on h.单号 = l.单号)"));
    if (qRound64(held * 100) != qRound64(traced * 100))
        out << QStringLiteral("各帐户余额合计 %1 与单据记录的收付款合计 %2 不符").arg(moneyText(held), moneyText(traced));
}

// A document is saved with its lines (and a settlement with its
// allocations) in one transaction: a header without them, or lines without
// a header, mean part of a save was lost or removed.
void checkDocuments(data::Database& db, QStringList& out)
{
    for (const QString& table : {QStringLiteral("采购单"), QStringLiteral("销售单")}) {
        collect(db,
                QStringLiteral("select h.单号, h.金额, count(l.ID), total(l.金额) from %1 h "
                               "left join 业务单货品表 l on l.单号 = h.单号 group by h.ID "
                               "having count(l.ID) = 0 or round((total(l.金额) - h.金额) * 100) <> 0 order by h.ID")
                    .arg(table),
                out, [&table](const data::StatementRow& rs) {
                    if (rs.Int(2) == 0)
                        return QStringLiteral("%1 %2 没有货品明细").arg(table, rs.Text(0));
                    return QStringLiteral("%1 %2 的金额 %3 与货品明细合计 %4 不符")
                        .arg(table, rs.Text(0), moneyText(rs.Double(1)),
                             moneyText(rs.Double(3)));
                });
    }
    collect(db,
            QStringLiteral("select l.单号, count(*) from 业务单货品表 l "
                           "where not exists (select 1 from 采购单 h where h.单号 = l.单号) "
                           "and not exists (select 1 from 销售单 h where h.单号 = l.单号) "
                           "and not exists (select 1 from 加工组装单 h where h.单号 = l.单号) "
                           "and not exists (select 1 from 报价方案 h where h.方案名 = l.单号) "
                           "group by l.单号 order by min(l.ID)"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("单号 %1 的 %2 条货品明细找不到所属的单据")
                    .arg(rs.Text(0), rs.Text(1));
            });

    // An advance settles nothing; every other payment or collection settles exactly its amount.
    const QString settlements[][2] = {{QStringLiteral("付款单"), QStringLiteral("付款类型")},
                                      {QStringLiteral("收款单"), QStringLiteral("收款类型")}};
    for (const auto& s : settlements) {
        const QString table = s[0];
        collect(db,
                QStringLiteral("select h.单号, case when h.%2 = 1 then 0 else h.金额 end, total(a.实收付金额) from %1 h "
                               "left join 收付款明细表 a on a.单号 = h.单号 group by h.ID "
                               "having round((total(a.实收付金额) - case when h.%2 = 1 then 0 else h.金额 end) * 100) <> 0 "
                               "order by h.ID")
                    .arg(table, s[1]),
                out, [&table](const data::StatementRow& rs) {
                    return QStringLiteral("%1 %2 的金额 %3 与所冲单据合计 %4 不符")
                        .arg(table, rs.Text(0), moneyText(rs.Double(1)),
                             moneyText(rs.Double(2)));
                });
    }
    collect(db,
            QStringLiteral("select a.单号, count(*) from 收付款明细表 a "
                           "where not exists (select 1 from 付款单 h where h.单号 = a.单号) "
                           "and not exists (select 1 from 收款单 h where h.单号 = a.单号) "
                           "and not exists (select 1 from 加工付款单 h where h.单号 = a.单号) "
                           "and not exists (select 1 from 返修回货单 h where h.单号 = a.单号) "
                           "and not exists (select 1 from 客户取货单 h where h.单号 = a.单号) "
                           "group by a.单号 order by min(a.ID)"),
            out, [](const data::StatementRow& rs) {
                return QStringLiteral("单号 %1 的 %2 条收付款明细找不到所属的单据")
                    .arg(rs.Text(0), rs.Text(1));
            });
}

std::vector<ConsistencyCheck>& registeredChecks()
{
    static std::vector<ConsistencyCheck> checks;
    return checks;
}

} // namespace

void RegisterConsistencyCheck(const QString& name, ConsistencyCheck check)
{
    for (ConsistencyCheck& c : registeredChecks())
        if (c.name == name) {
            c = std::move(check);
            c.name = name;
            return;
        }
    check.name = name;
    registeredChecks().push_back(std::move(check));
}

QStringList CheckConsistency(data::Database& db)
{
    // Figures no save can have written (an infinity, 1e300) first: every
    // sum below would carry them.
    QStringList findings = data::BadFigures(db, 10000);
    checkStock(db, findings);
    checkPartners(db, findings);
    checkAccounts(db, findings);
    checkDocuments(db, findings);
    for (const ConsistencyCheck& c : registeredChecks())
        c.run(db, findings);
    return findings;
}

} // namespace shell
