#include "ReportBench.h"

#include "SaveTiming.h"
#include "Timing.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/SchemaSql.h"
#include "reports/business/PartnerReports.h"
#include "reports/profit/ProfitStatement.h"
#include "reports/search/SearchQuery.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <tuple>

namespace bench {

namespace {

// The sales sums of the profit statement written by hand: aggregated per
// goods and unit first, then per goods name and weighted price.
const QString ReferenceSalesSql = QStringLiteral(
    "SELECT g.货品名称, sum(s.q * p.比率), sum(s.a), g.加权价 FROM "
    "(SELECT l.货品ID AS gid, l.单位名称 AS unit, sum(l.数量) AS q, sum(l.金额) AS a "
    " FROM 销售单 h JOIN 业务单货品表 l ON l.单号 = h.单号 WHERE h.日期 BETWEEN ? AND ? "
    " GROUP BY l.货品ID, l.单位名称) s "
    "JOIN 货品资料 g ON g.货品ID = s.gid JOIN 价格信息表 p ON p.货品ID = s.gid AND p.单位名称 = s.unit "
    "GROUP BY g.货品名称, g.加权价");

// The sales rows as the statement was first written: one join of every
// line with its goods and unit, grouped by name and weighted price.
const QString WrittenSalesSql = QStringLiteral(
    "SELECT 货品资料.货品名称, Sum(业务单货品表.数量*价格信息表.比率), Sum(业务单货品表.金额), 货品资料.加权价 "
    "FROM ((销售单 INNER JOIN 业务单货品表 ON 销售单.单号 = 业务单货品表.单号) "
    "INNER JOIN 货品资料 ON 业务单货品表.货品ID = 货品资料.货品ID) "
    "INNER JOIN 价格信息表 ON (业务单货品表.单位名称 = 价格信息表.单位名称) AND (货品资料.货品ID = 价格信息表.货品ID) "
    "WHERE 销售单.日期 BETWEEN ? AND ? GROUP BY 货品资料.货品名称, 货品资料.加权价");

// Wall and CPU milliseconds of two pieces of work measured in turns, so a
// burst of load from other programs falls on both alike.
struct Paired {
    double first, second, firstCpu, secondCpu;
};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

Paired inTurns(int runs, const std::function<void()>& first, const std::function<void()>& second)
{
    std::vector<double> a, b, ac, bc;
    for (int i = 0; i < runs; ++i) {
        for (auto [work, wall, cpu] : {std::tuple{&first, &a, &ac}, std::tuple{&second, &b, &bc}}) {
            const double c0 = cpuMs();
            wall->push_back(Milliseconds(*work));
            cpu->push_back(cpuMs() - c0);
        }
    }
    return {median(a), median(b), median(ac), median(bc)};
}

QString versus(const QString& what, const Paired& p)
{
    return QStringLiteral("%1 %2 ms, ratio %3 (cpu %4 / %5 ms)")
        .arg(what)
        .arg(p.second, 0, 'f', 2)
        .arg(p.first / p.second, 0, 'f', 2)
        .arg(p.firstCpu, 0, 'f', 0)
        .arg(p.secondCpu, 0, 'f', 0);
}

// How many sales rows of the statement differ from the reference: in the
// cent (a wrong figure) and in the last bit (sums added in another order).
QString compareWithReference(data::Database& db, const reports::ProfitStatement& statement, const data::Period& period)
{
    int index = 0, cents = 0, bits = 0;
    const auto cent = [](double v) { return std::llround(v * 100); };
    db.ForEachRow(ReferenceSalesSql + QStringLiteral(" ORDER BY g.货品名称, g.加权价"), {period.start, period.end},
                  [&](const data::StatementRow& r) {
                      if (size_t(index) >= statement.lines.size()) {
                          ++cents;
                          return;
                      }
                      const reports::ProfitLine& l = statement.lines[size_t(index++)];
                      const double income = r.Double(2), expense = r.Double(1) * r.Double(3);
                      if (l.item != r.Text(0) || cent(*l.income) != cent(income) || cent(*l.expense) != cent(expense))
                          ++cents;
                      else if (*l.income != income || *l.expense != expense)
                          ++bits;
                  });
    return QStringLiteral("; vs reference: %1 rows off in the cent, %2 in the last bit").arg(cents).arg(bits);
}

double readAll(data::Database& db, const QString& sql, const QVariantList& params)
{
    double sum = 0;
    db.ForEachRow(sql, params, [&](const data::StatementRow& r) { sum += r.Double(1) + r.Double(2); });
    return sum;
}

struct ReportIndex {
    const char* name;
    const char* definition;
    bool delivery; // measured on a delivery save, else on a receipt save
};

// What one index adds to a save: the save with it, and with it dropped.
MeasuredRow indexCost(data::Database& db, shell::Session& session, const ReportIndex& index, int runs)
{
    const auto& kind = index.delivery ? trade::DeliveryKind() : trade::ReceiptKind();
    const trade::GoodsLines lines = FiftyLines(db, !index.delivery);
    // With it, without it, and with it again once rebuilt: the two "with"
    // figures show how much of the difference is noise.
    const double with = MedianSaveMs(session, kind, lines, runs);
    db.ExecuteSql(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QString::fromUtf8(index.name)));
    const double without = MedianSaveMs(session, kind, lines, runs);
    db.ExecuteSql(QString::fromUtf8(index.definition));
    db.ExecuteSql(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(index.name)));
    const double again = MedianSaveMs(session, kind, lines, runs);
    return {QStringLiteral("index %1 on a 50-line save").arg(QString::fromUtf8(index.name)),
            std::min(with, again) - without,
            QStringLiteral("%1 save %2 / %3 ms, without it %4 ms")
                .arg(index.delivery ? QStringLiteral("delivery") : QStringLiteral("receipt"))
                .arg(with, 0, 'f', 2)
                .arg(again, 0, 'f', 2)
                .arg(without, 0, 'f', 2),
            QString()};
}

} // namespace

std::vector<MeasuredRow> MeasureReports(data::Database& db, shell::Session& session, int runs)
{
    std::vector<MeasuredRow> rows;
    // Books made before the report indexes get them as "校验与升级" adds them.
    db.ExecuteScript(QString::fromUtf8(data::Schema::ReportIndexesSql));

    const int lastYear = QDate::currentDate().year() - 1;
    const data::Period year{QDate(lastYear, 1, 1), QDate(lastYear, 12, 31)};
    const QDate monthStart = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    const data::Period month{monthStart, monthStart.addMonths(1).addDays(-1)};

    std::size_t lineCount = 0;
    const Paired yearly = inTurns(
        runs,
        [&] {
            const auto s = reports::ComputeProfit(db, reports::ProfitPeriod::Yearly, year);
            lineCount = s ? s->lines.size() : 0;
        },
        [&] { readAll(db, ReferenceSalesSql, {year.start, year.end}); });
    const auto checked = reports::ComputeProfit(db, reports::ProfitPeriod::Yearly, year);
    const QString sameAsReference =
        checked ? compareWithReference(db, *checked, year) : QStringLiteral("; the statement failed");
    const double written = Milliseconds([&] { readAll(db, WrittenSalesSql, {year.start, year.end}); });
    rows.push_back({QStringLiteral("profit statement %1 (%2 rows)").arg(lastYear).arg(lineCount), yearly.first,
                    versus(QStringLiteral("per-goods reference"), yearly) +
                        QStringLiteral("; as first written %1 ms").arg(written, 0, 'f', 0) + sameAsReference,
                    QStringLiteral("<1.5x, <400 ms")});

    // A month and a day look up the goods they sold (the year reads the
    // whole catalogue in a pass): each checked against the reference too.
    const data::Period day{month.end, month.end};
    for (const auto& [type, period, what, target] :
         {std::tuple{reports::ProfitPeriod::Monthly, month, "profit statement, one month", "<100 ms"},
          std::tuple{reports::ProfitPeriod::Daily, day, "profit statement, one day", ""}}) {
        const Paired paired = inTurns(
            runs, [&] { reports::ComputeProfit(db, type, period); },
            [&] { readAll(db, ReferenceSalesSql, {period.start, period.end}); });
        const auto statement = reports::ComputeProfit(db, type, period);
        rows.push_back({QString::fromUtf8(what), paired.first,
                        versus(QStringLiteral("per-goods reference"), paired) +
                            (statement ? compareWithReference(db, *statement, period) : QStringLiteral("; failed")),
                        QString::fromUtf8(target)});
    }

    for (const auto side : {reports::PartnerSide::Sales, reports::PartnerSide::Purchase}) {
        const bool sales = side == reports::PartnerSide::Sales;
        const Paired summary = inTurns(
            runs, [&] { reports::PartnerSummary(db, side, year); },
            [&] {
                readAll(db,
                        sales ? QStringLiteral("SELECT 客户ID, sum(金额), count(*) FROM 销售单 WHERE 日期 BETWEEN ? AND ? GROUP BY 客户ID")
                              : QStringLiteral("SELECT 供应商ID, sum(金额), count(*) FROM 采购单 WHERE 日期 BETWEEN ? AND ? GROUP BY 供应商ID"),
                        {year.start, year.end});
            });
        rows.push_back({sales ? QStringLiteral("sales summary, one year") : QStringLiteral("purchase summary, one year"),
                        summary.first, versus(QStringLiteral("one grouped sum"), summary), QStringLiteral("<400 ms")});
    }

    // Every sale holding a goods of a given name, the whole three years.
    const auto* deliveries = reports::search::SearchKindOfCode(10);
    const QString name = db.ScalarText(QStringLiteral("SELECT 货品名称 FROM 货品资料 WHERE 货品ID = 500"));
    std::size_t found = 0;
    const double search = MedianMs(runs, [&] {
        const auto r = reports::search::RunSearch(
            db, *deliveries, {{QStringLiteral("货品名称"), reports::search::ConditionType::Text, QLatin1Char('=') + name, {}}});
        found = r ? r->size() : 0;
    });
    const double partial = MedianMs(runs, [&] {
        reports::search::RunSearch(db, *deliveries,
                                   {{QStringLiteral("货品名称"), reports::search::ConditionType::Text,
                                     QLatin1Char('%') + name.left(name.size() - 1), {}}});
    });
    const double goodsScan = MedianMs(runs, [&] {
        db.ScalarInt(QStringLiteral("SELECT count(*) FROM 货品资料 WHERE 货品名称 = ?"), {name});
    });
    rows.push_back({QStringLiteral("search sales by goods name (%1 found)").arg(found), search,
                    QStringLiteral("partial name %1 ms; goods scan %2 ms").arg(partial, 0, 'f', 2).arg(goodsScan, 0, 'f', 2),
                    QStringLiteral("<300 ms")});

    // What the report index adds to a delivery save (the saves stay in the
    // books, as the save rows of the benchmark do).
    const ReportIndex indexes[] = {
        {"业务单货品表_单号货品",
         "CREATE INDEX IF NOT EXISTS 业务单货品表_单号货品 ON 业务单货品表(单号, 货品ID, 单位名称, 数量, 金额)", true},
    };
    for (const ReportIndex& index : indexes)
        rows.push_back(indexCost(db, session, index, runs));
    return rows;
}

} // namespace bench
