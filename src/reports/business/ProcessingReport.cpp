#include "reports/business/ProcessingReport.h"

#include "reports/ReportQuery.h"

namespace reports {

std::optional<std::vector<ProcessingRow>> ProcessingRequisitions(data::Database& db, const data::Period& period)
{
    // The assembly lines are summed per requisition before the grouping by
    // processor, so a requisition consumed by two assemblies is not counted twice.
    const auto rows = QueryRows(
        db,
        QStringLiteral(
            "SELECT r.加工商ID, s.名称, sum(r.领料量), "
            "sum((SELECT sum(a.本次加工) FROM 加工料单表 a WHERE a.领料单号 = r.单号)), sum(r.未加工量) "
            "FROM 加工领料单 r JOIN 供应商资料 s ON s.供应商ID = r.加工商ID "
            "WHERE r.日期 BETWEEN ? AND ? GROUP BY r.加工商ID, s.名称 ORDER BY r.加工商ID"),
        {period.start, period.end});
    if (!rows)
        return std::nullopt;
    std::vector<ProcessingRow> out;
    for (const ValueRow& r : *rows)
        out.push_back({r[0].toInt(), r[1].toString(), OptionalNumber(r[2]), OptionalNumber(r[3]), OptionalNumber(r[4])});
    return out;
}

} // namespace reports
