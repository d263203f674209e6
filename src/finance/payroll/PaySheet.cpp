/*
 * Builds a month's pay sheet. PaySheetColumns turns the salary items into used addition columns,
 * an addition total, used deduction columns, a deduction total and net pay. ComputePayRows makes
 * one row per employee not hired after the month and fills the automatic additions from base
 * salary and sales sums. RecalculatePayRow fills the three total columns from whatever the cells
 * hold. A cell's position is FirstPayColumn plus its column's index, so the same column list must
 * be passed to all three functions.
 */
#include "finance/payroll/PaySheet.h"

#include "data/Database.h"
#include "finance/payroll/PayrollTexts.h"

#include <algorithm>

#include <optional>

namespace finance {

namespace {

// A sum over the month; nullopt when it found no record.
std::optional<double> monthSum(data::Database& db, const QString& sql, const QVariantList& params)
{
    // SQL sum over no rows returns null, which becomes nullopt; a month without matching sales
    // therefore leaves the cell empty rather than 0.
    const QVariant v = db.Scalar(sql, params);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

QVariant percentOf(const std::optional<double>& base, int percent)
{
    // An empty base gives an empty cell. The base is a double, so the division is not integer
    // division: a base of 20000 at 3 percent gives 600.
    return base ? QVariant(*base * percent / 100) : QVariant();
}

std::optional<double> goodsSales(data::Database& db, const PayMonth& month, int costingMethod)
{
    // Sums the line amounts of the month's sales for goods whose 核算方法 equals costingMethod; the
    // callers pass 0 and 1.
    return monthSum(db,
                    QStringLiteral("select sum(业务单货品表.金额) from 销售单 "
                                   "join 业务单货品表 on 销售单.单号 = 业务单货品表.单号 "
                                   "join 货品资料 on 货品资料.货品ID = 业务单货品表.货品ID "
                                   "where 货品资料.核算方法 = ? and 销售单.日期 between ? and ?"),
                    {costingMethod, month.First(), month.Last()});
}

double numberOf(const QVariant& v)
{
    // Null and non-numeric values both count as 0, so a cleared cell or one holding letters adds
    // nothing to the totals.
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

} // namespace

QString PayMonth::Label() const
{
    // The month is written without zero padding.
    return QString::number(m_first.year()) + QStringLiteral("年") + QString::number(m_first.month()) + QStringLiteral("月");
}

std::vector<PayColumn> PaySheetColumns(const std::vector<SalaryItem>& items)
{
    std::vector<PayColumn> columns;
    // additionPlace counts every addition item, used or not, and place n takes AutomaticPay(n)
    // while n is at most GoodsSales1; later places are filled in by hand. An unused second
    // addition still takes place 2, so the next item gets place 3.
    int additionPlace = 0;
    for (const SalaryItem& item : items) {
        if (!item.addition)
            continue;
        ++additionPlace;
        if (!item.used)
            continue;
        const auto automatic = additionPlace <= int(AutomaticPay::GoodsSales1) ? AutomaticPay(additionPlace)
                                                                               : AutomaticPay::None;
        columns.push_back({item.name, PayColumnKind::Addition, item.percent, automatic});
    }
    // The column order is fixed: used additions, addition total, used deductions, deduction total,
    // net pay. Deductions are given no automatic rule here.
    columns.push_back({payrolltexts::AdditionTotalColumn, PayColumnKind::AdditionTotal});
    for (const SalaryItem& item : items)
        if (!item.addition && item.used)
            columns.push_back({item.name, PayColumnKind::Deduction, item.percent});
    columns.push_back({payrolltexts::DeductionTotalColumn, PayColumnKind::DeductionTotal});
    columns.push_back({payrolltexts::NetPayColumn, PayColumnKind::NetPay});
    return columns;
}

std::vector<PayRow> ComputePayRows(data::Database& db, const std::vector<PayColumn>& columns, const PayMonth& month)
{
    const QVariantList range = {month.First(), month.Last()};
    // needed checks whether any column uses a rule, so each shop-wide query runs only when a
    // column needs it.
    auto needed = [&columns](AutomaticPay a) {
        return std::any_of(columns.begin(), columns.end(), [a](const PayColumn& c) { return c.automatic == a; });
    };
    // The shop-wide sums are the same in every row.
    const std::optional<double> shopSales =
        needed(AutomaticPay::ShopSales)
            ? monthSum(db, QStringLiteral("select sum(金额) from 销售单 where 日期 between ? and ?"), range)
            : std::nullopt;
    const std::optional<double> goods0 = needed(AutomaticPay::GoodsSales0) ? goodsSales(db, month, 0) : std::nullopt;
    const std::optional<double> goods1 = needed(AutomaticPay::GoodsSales1) ? goodsSales(db, month, 1) : std::nullopt;

    struct Employee {
        qint64 id;
        QString name;
        double baseSalary;
    };
    // Read to the end first: the sums below are queries of their own. An
    // employee hired after the month was not employed in it and gets no row.
    std::vector<Employee> employees;
    db.ForEachRow(QStringLiteral("select 员工ID, 员工姓名, 基本工资, 入职日期 from 员工资料 order by 员工ID"), {},
                  [&employees, &month](const data::StatementRow& e) {
                      // Only the first ten characters are read as an ISO date, so a stored
                      // date-time still parses. A missing or unparsable date keeps the employee.
                      const QDate hired = QDate::fromString(e.Text(3).left(10), Qt::ISODate);
                      if (hired.isValid() && hired > month.Last())
                          return;
                      employees.push_back({e.Int(0), e.Text(1), e.Double(2)});
                  });

    std::vector<PayRow> rows;
    for (const Employee& employee : employees) {
        // Each row holds FirstPayColumn leading cells plus one per column, all invalid QVariants
        // until set.
        PayRow& row = rows.emplace_back(FirstPayColumn + columns.size());
        row[0] = month.Label();
        row[1] = employee.name;
        for (size_t c = 0; c < columns.size(); ++c) {
            const PayColumn& column = columns[c];
            QVariant& cell = row[FirstPayColumn + c];
            switch (column.automatic) {
            // Columns without an automatic rule stay empty here; the total columns are filled by
            // RecalculatePayRow.
            case AutomaticPay::None: break;
            case AutomaticPay::BaseSalary: cell = percentOf(employee.baseSalary, column.percent); break;
            case AutomaticPay::OwnSales:
                // Own sales are filtered by the employee's 员工ID, which costs one query per
                // employee for each such column.
                cell = percentOf(monthSum(db,
                                          QStringLiteral("select sum(金额) from 销售单 "
                                                         "where 日期 between ? and ? and 员工ID = ?"),
                                          range + QVariantList{employee.id}),
                                 column.percent);
                break;
            case AutomaticPay::ShopSales: cell = percentOf(shopSales, column.percent); break;
            case AutomaticPay::GoodsSales0: cell = percentOf(goods0, column.percent); break;
            case AutomaticPay::GoodsSales1: cell = percentOf(goods1, column.percent); break;
            }
        }
    }
    return rows;
}

void RecalculatePayRow(const std::vector<PayColumn>& columns, PayRow& row)
{
    // resize lets a row of the wrong length be recalculated without out-of-range access; cells
    // added by it start empty.
    row.resize(FirstPayColumn + columns.size());
    double additions = 0;
    double deductions = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        const QVariant& cell = row[FirstPayColumn + c];
        if (columns[c].kind == PayColumnKind::Addition)
            additions += numberOf(cell);
        else if (columns[c].kind == PayColumnKind::Deduction)
            deductions += numberOf(cell);
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        QVariant& cell = row[FirstPayColumn + c];
        switch (columns[c].kind) {
        case PayColumnKind::AdditionTotal: cell = additions; break;
        case PayColumnKind::DeductionTotal: cell = deductions; break;
        // For example, additions of 3000 and 600 with a deduction of 200 give totals of 3600 and
        // 200 and a net pay of 3400.
        case PayColumnKind::NetPay: cell = additions - deductions; break;
        default: break;
        }
    }
}

} // namespace finance
