/*
 * Finds traces of partly lost saves with two kinds of SQL query. The first kind lists requisition,
 * return and transfer headers that have no line in 出入库明细. The second lists numbers whose 出入库明细
 * lines belong to no header of any kind that keeps its lines there. Each result row becomes one
 * sentence in findings; a query that cannot run adds a read-failure sentence with the database
 * error instead.
 */
#include "warehouse/movements/MovementChecks.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "warehouse/movements/Movements.h"

#include <functional>

namespace warehouse::movements {

namespace {

const QString kLineTable = QStringLiteral("出入库明细");

// Runs sql without parameters and appends sentence(row) for each row; when ForEachRow reports
// failure, one more line carrying LastError is added after any sentences already appended.
void collect(data::Database& db, const QString& sql, QStringList& findings,
             const std::function<QString(const data::StatementRow&)>& sentence)
{
    if (!db.ForEachRow(sql, {}, [&](const data::StatementRow& row) { findings << sentence(row); }))
        findings << QStringLiteral("无法读取帐本：") + db.LastError();
}

} // namespace

void CheckMovementDocuments(data::Database& db, QStringList& findings)
{
    // One query per kind, ordered by header ID so findings come out in storage order.
    for (const MovementKind* kind : {&RequisitionKind(), &ReturnKind(), &TransferKind()}) {
        const QString table = kind->info->headerTable;
        collect(db,
                QStringLiteral("select h.单号 from %1 h where not exists (select 1 from %2 l where l.单号 = h.单号) "
                               "order by h.ID")
                    .arg(table, kLineTable),
                findings, [&table](const data::StatementRow& row) {
                    return QStringLiteral("%1 %2 没有货品明细").arg(table, row.Text(0));
                });
    }
    // Every kind whose lines live in 出入库明细 may own a line.
    QString owners;
    // Builds one "and not exists" clause per kind whose lineTable is 出入库明细; "where 1" gives the
    // first clause something to follow.
    for (const data::DocumentKindInfo& k : data::DocumentKinds())
        if (k.lineTable == kLineTable)
            owners += QStringLiteral(" and not exists (select 1 from %1 h where h.单号 = l.单号)").arg(k.headerTable);
    // Grouped by number: one sentence per orphaned number with its line count, ordered by the
    // lowest line ID of each group.
    collect(db,
            QStringLiteral("select l.单号, count(*) from %1 l where 1%2 group by l.单号 order by min(l.ID)")
                .arg(kLineTable, owners),
            findings, [](const data::StatementRow& row) {
                return QStringLiteral("单号 %1 的 %2 条出入库明细找不到所属的单据").arg(row.Text(0)).arg(row.Int(1));
            });
}

} // namespace warehouse::movements
