/*
 * Builds the customer or supplier reports by splicing one fixed set of table and column names,
 * chosen by tablesOf, into SQL, and binding the partner and the period as parameters. The summary,
 * detail and goods queries return nullopt when QueryRows yields no row set; Partners returns an
 * empty list instead. Result rows are copied column by column into the header's structs. Empty SQL
 * sums stay empty optionals through OptionalNumber, so "no document" stays distinct from zero.
 * Method and settlement-type codes are turned into ReportTexts strings here.
 */
#include "reports/business/PartnerReports.h"

#include "data/Database.h"
#include "reports/ReportQuery.h"
#include "reports/ReportTexts.h"

#include <algorithm>

namespace reports {

namespace {

// The tables and columns of one side; the only names the queries splice.
struct SideTables {
    QString partners;          // 客户资料
    QString key;               // 客户ID
    QString balance;           // 应收款
    QString documents;         // 销售单
    QString documentMethod;    // 收款方式: 0 挂帐, 1 现金, other 银行转帐
    QString open;              // 未收款
    QString settlements;       // 收款单
    QString settlementType;    // 收款类型: 0, 1 advance, other
    QString settlementMethod;  // 收付款方式: 0 现金, other 银行转帐
    QString documentType;      // 销售
    // Indexed by settlementTypeText after the code is clamped to 0..2, so each list needs at least
    // three entries.
    QStringList settlementTypes;
};

// Both sets are function-local statics, built once on first use and returned by reference. Any
// side other than Sales gets the purchase names.
const SideTables& tablesOf(PartnerSide side)
{
    // The initializers are positional and follow the field order of SideTables, so reordering the
    // fields would silently swap table and column names.
    static const SideTables sales{QStringLiteral("客户资料"),   QStringLiteral("客户ID"),   QStringLiteral("应收款"),
                                  QStringLiteral("销售单"),     QStringLiteral("收款方式"), QStringLiteral("未收款"),
                                  QStringLiteral("收款单"),     QStringLiteral("收款类型"), QStringLiteral("收付款方式"),
                                  ReportTexts::Sale,            ReportTexts::CollectionTypes};
    static const SideTables purchase{QStringLiteral("供应商资料"), QStringLiteral("供应商ID"), QStringLiteral("应付款"),
                                     QStringLiteral("采购单"),     QStringLiteral("付款方式"), QStringLiteral("未付款"),
                                     QStringLiteral("付款单"),     QStringLiteral("付款类型"), QStringLiteral("付款方式"),
                                     ReportTexts::Purchase,        ReportTexts::PaymentTypes};
    return side == PartnerSide::Sales ? sales : purchase;
}

QString settlementMethodText(int code) { return code == 0 ? ReportTexts::Cash : ReportTexts::BankTransfer; }

// Codes above 2 share the last text and negative codes share the first. For example, 5 reads entry
// 2 and -1 reads entry 0.
QString settlementTypeText(const SideTables& t, int code) { return t.settlementTypes[std::clamp(code, 0, 2)]; }

} // namespace

QString DocumentMethodText(int code)
{
    // 0 is on account, 1 is cash, and any other code, including negatives, is bank transfer.
    return code == 0 ? ReportTexts::OnAccount : code == 1 ? ReportTexts::Cash : ReportTexts::BankTransfer;
}

std::optional<std::vector<PartnerSummaryRow>> PartnerSummary(data::Database& db, PartnerSide side,
                                                             const data::Period& period)
{
    // In d, method 0 counts as credit and every method of 1 or more, bank transfer included,
    // counts as cash. In m, type 1 is an advance and any other type is settled. A sum with no
    // matching rows is NULL, so a partner with only credit documents gets an empty cash figure.
    const SideTables& t = tablesOf(side);
    // One pass over each document table of the period, grouped by partner,
    // then every partner with what it had: a partner without documents
    // keeps empty figures.
    const QString sql =
        QStringLiteral(
            "WITH d AS (SELECT %2 AS id, sum(CASE WHEN %5 >= 1 THEN 金额 END) AS cash, "
            "sum(CASE WHEN %5 = 0 THEN 金额 END) AS credit FROM %4 WHERE 日期 BETWEEN ? AND ? GROUP BY %2), "
            "m AS (SELECT %2 AS id, sum(CASE WHEN %7 = 1 THEN 金额 END) AS advance, "
            "sum(CASE WHEN %7 <> 1 THEN 金额 END) AS settled FROM %6 WHERE 日期 BETWEEN ? AND ? GROUP BY %2) "
            "SELECT p.%2, p.名称, d.cash, d.credit, m.advance, m.settled, p.%3 FROM %1 p "
            "LEFT JOIN d ON d.id = p.%2 LEFT JOIN m ON m.id = p.%2 ORDER BY p.%2")
            .arg(t.partners, t.key, t.balance, t.documents, t.documentMethod, t.settlements, t.settlementType);
    // The period is bound twice, once for each BETWEEN of the two CTEs, in the order the
    // placeholders appear.
    const auto rows = QueryRows(db, sql, {period.start, period.end, period.start, period.end});
    if (!rows)
        return std::nullopt;
    std::vector<PartnerSummaryRow> out;
    out.reserve(rows->size());
    // The row indices follow the SELECT list: id, 名称, cash, credit, advance, settled, balance.
    for (const ValueRow& r : *rows)
        out.push_back({r[0].toInt(), r[1].toString(), OptionalNumber(r[2]), OptionalNumber(r[3]),
                       OptionalNumber(r[4]), OptionalNumber(r[5]), r[6].toDouble()});
    return out;
}

std::optional<std::vector<PartnerDetailRow>> PartnerDetail(data::Database& db, PartnerSide side, int partnerId,
                                                           const data::Period& period)
{
    const SideTables& t = tablesOf(side);
    // Both queries filter on the key first and then on the two dates, so they share one parameter
    // list.
    const QVariantList params{partnerId, period.start, period.end};
    const auto documents = QueryRows(
        db, QStringLiteral("SELECT 日期, %2, 金额 FROM %1 WHERE %3 = ? AND 日期 BETWEEN ? AND ? ORDER BY 日期, 单号")
                .arg(t.documents, t.documentMethod, t.key),
        params);
    const auto settlements = QueryRows(
        db, QStringLiteral("SELECT 日期, %2, %3, 金额 FROM %1 WHERE %4 = ? AND 日期 BETWEEN ? AND ? ORDER BY 日期, 单号")
                .arg(t.settlements, t.settlementType, t.settlementMethod, t.key),
        params);
    // If either query fails, the whole detail is dropped rather than shown half complete.
    if (!documents || !settlements)
        return std::nullopt;
    std::vector<PartnerDetailRow> out;
    // Documents are appended first and settlements after them. Each block is ordered by date and
    // number, but the two are not merged by date.
    for (const ValueRow& r : *documents)
        out.push_back({DateOf(r[0]), t.documentType, DocumentMethodText(r[1].toInt()), r[2].toDouble()});
    for (const ValueRow& r : *settlements)
        out.push_back({DateOf(r[0]), settlementTypeText(t, r[1].toInt()), settlementMethodText(r[2].toInt()),
                       r[3].toDouble()});
    return out;
}

std::vector<PartnerChoice> Partners(data::Database& db, PartnerSide side)
{
    const SideTables& t = tablesOf(side);
    std::vector<PartnerChoice> out;
    const auto rows = QueryRows(db, QStringLiteral("SELECT %2, 名称 FROM %1 ORDER BY %2").arg(t.partners, t.key));
    // A failed query leaves the list empty, the same as a side with no partners.
    if (rows)
        for (const ValueRow& r : *rows)
            out.push_back({r[0].toInt(), r[1].toString()});
    return out;
}

double PartnerBalance(data::Database& db, PartnerSide side, int partnerId)
{
    const SideTables& t = tablesOf(side);
    return db.ScalarDouble(QStringLiteral("SELECT %2 FROM %1 WHERE %3 = ?").arg(t.partners, t.balance, t.key),
                           {partnerId});
}

std::optional<QDate> FirstOpenDocumentDate(data::Database& db, PartnerSide side, int partnerId)
{
    const SideTables& t = tablesOf(side);
    // This picks the earliest document whose open amount is still positive. Documents on the same
    // day are ordered by number.
    const QVariant day = db.Scalar(
        QStringLiteral("SELECT 日期 FROM %1 WHERE %2 = ? AND %3 > 0 ORDER BY 日期, 单号 LIMIT 1")
            .arg(t.documents, t.key, t.open),
        {partnerId});
    // Any result that is not a valid date, including no row at all, is reported as nothing open.
    const QDate date = DateOf(day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<std::vector<GoodsDetailRow>> GoodsDetail(data::Database& db, PartnerSide side, int partnerId,
                                                       const data::Period& period)
{
    const SideTables& t = tablesOf(side);
    // The goods lines are joined to either side's document table through 单号, and lines within one
    // document keep their ID order.
    const auto rows = QueryRows(
        db,
        QStringLiteral("SELECT h.日期, g.货品名称, l.单位名称, l.数量, l.单价, l.金额, l.摘要 FROM %1 h "
                       "JOIN 业务单货品表 l ON l.单号 = h.单号 JOIN 货品资料 g ON g.货品ID = l.货品ID "
                       "WHERE h.%2 = ? AND h.日期 BETWEEN ? AND ? ORDER BY h.日期, h.单号, l.ID")
            .arg(t.documents, t.key),
        {partnerId, period.start, period.end});
    if (!rows)
        return std::nullopt;
    std::vector<GoodsDetailRow> out;
    out.reserve(rows->size());
    for (const ValueRow& r : *rows)
        out.push_back({DateOf(r[0]), r[1].toString(), r[2].toString(), r[3].toDouble(), r[4].toDouble(),
                       r[5].toDouble(), r[6].toString()});
    return out;
}

} // namespace reports
