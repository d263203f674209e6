/*
 * Runs six SQL checks over the processing tables. Each row a query returns becomes one sentence
 * appended to findings. A query that cannot run adds a single read-error sentence in place of its
 * findings.
 */
#include "warehouse/processing/ProcessingChecks.h"

#include "data/Bounds.h"
#include "data/Database.h"

#include <functional>

namespace warehouse::processing {

namespace {

// Quantities keep up to 15 significant digits; money is shown with two decimals.
QString quantity(double v) { return QString::number(v, 'g', 15); }
QString money(double v) { return QString::number(v, 'f', 2); }

void find(data::Database& db, const QString& sql, QStringList& findings,
          const std::function<QString(const data::StatementRow&)>& sentence)
{
    // If reading fails partway, the sentences already added remain and the error follows them.
    if (!db.ForEachRow(sql, {}, [&](const data::StatementRow& row) { findings << sentence(row); }))
        findings << QStringLiteral("无法读取帐本：") + db.LastError();
}

} // namespace

void CheckProcessingDocuments(data::Database& db, QStringList& findings)
{
    // ZeroQuantity is allowed past both ends, so rounding residue is not reported.
    find(db,
         QStringLiteral("select 单号, 未加工量, 领料量 from 加工领料单 "
                        "where 未加工量 < -%1 or 未加工量 > 领料量 + %1 order by ID").arg(bounds::ZeroQuantity),
         findings, [](const data::StatementRow& r) {
             return QStringLiteral("加工领料单 %1 的未加工量 %2 不在 0 与领料量 %3 之间")
                 .arg(r.Text(0), quantity(r.Double(1)), quantity(r.Double(2)));
         });
    // The left join with total() gives 0.0 to a requisition that has no consumption rows. Example:
    // 领料量 10 and 未加工量 6 need recorded consumption adding up to 4.
    find(db,
         QStringLiteral("select h.单号, h.领料量 - h.未加工量, total(c.本次加工) from 加工领料单 h "
                        "left join 加工料单表 c on c.领料单号 = h.单号 group by h.ID "
                        "having abs(h.领料量 - h.未加工量 - total(c.本次加工)) > 0.000001 order by h.ID"),
         findings, [](const data::StatementRow& r) {
             return QStringLiteral("加工领料单 %1 已加工 %2，与加工组装单记录的本次加工合计 %3 不符")
                 .arg(r.Text(0), quantity(r.Double(1)), quantity(r.Double(2)));
         });
    find(db,
         QStringLiteral("select h.单号 from 加工领料单 h where not exists "
                        "(select 1 from 出入库明细 l where l.单号 = h.单号) order by h.ID"),
         findings, [](const data::StatementRow& r) { return QStringLiteral("加工领料单 %1 没有领料明细").arg(r.Text(0)); });
    // Compared to the cent: round(difference × 100) must be 0.
    find(db,
         QStringLiteral("select h.单号, h.应付款, total(c.加工费) from 加工组装单 h "
                        "left join 加工料单表 c on c.单号 = h.单号 group by h.ID "
                        "having round((h.应付款 - total(c.加工费)) * 100) <> 0 order by h.ID"),
         findings, [](const data::StatementRow& r) {
             return QStringLiteral("加工组装单 %1 的加工费 %2 与领料单加工费合计 %3 不符")
                 .arg(r.Text(0), money(r.Double(1)), money(r.Double(2)));
         });
    // Only rows with 加工方式 1 are expected to owe 应付款 less their payments; any other method is
    // expected to have 未付款 0. Payments count only if their 单号 belongs to a 加工付款单.
    find(db,
         QStringLiteral("select h.单号, h.未付款, case when h.加工方式 = 1 then h.应付款 - total(a.实收付金额) else 0 end "
                        "from 加工组装单 h left join 收付款明细表 a on a.单据单号 = h.单号 "
                        "and exists (select 1 from 加工付款单 p where p.单号 = a.单号) group by h.ID "
                        "having round((h.未付款 - case when h.加工方式 = 1 then h.应付款 - total(a.实收付金额) else 0 end) "
                        "* 100) <> 0 order by h.ID"),
         findings, [](const data::StatementRow& r) {
             return QStringLiteral("加工组装单 %1 的未付款 %2 与加工费减去已付合计 %3 不符")
                 .arg(r.Text(0), money(r.Double(1)), money(r.Double(2)));
         });
    find(db,
         QStringLiteral("select h.单号 from 加工组装单 h where not exists "
                        "(select 1 from 业务单货品表 l where l.单号 = h.单号) order by h.ID"),
         findings, [](const data::StatementRow& r) { return QStringLiteral("加工组装单 %1 没有加工产出品").arg(r.Text(0)); });
}

} // namespace warehouse::processing
