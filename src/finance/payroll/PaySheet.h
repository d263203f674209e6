#pragma once

#include "finance/payroll/SalaryItems.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace data {
class Database;
}

namespace finance {

// The month a pay sheet is made for.
class PayMonth {
public:
    explicit PayMonth(const QDate& dayInMonth) : m_first(dayInMonth.year(), dayInMonth.month(), 1) {}

    // "2012年7月"
    QString Label() const;
    QDate First() const { return m_first; }
    QDate Last() const { return m_first.addMonths(1).addDays(-1); }
    PayMonth Previous() const { return PayMonth(m_first.addMonths(-1)); }
    PayMonth Next() const { return PayMonth(m_first.addMonths(1)); }

private:
    QDate m_first;
};

// What a pay sheet column after "日期" and "员工姓名" holds.
enum class PayColumnKind { Addition, AdditionTotal, Deduction, DeductionTotal, NetPay };

// The first five addition items in table order are computed: 1 the
// employee's 基本工资, 2 the employee's sales of the month, 3 all sales of
// the month, 4 and 5 the month's sales of goods costed by method 0 and 1.
enum class AutomaticPay { None = 0, BaseSalary, OwnSales, ShopSales, GoodsSales0, GoodsSales1 };

struct PayColumn {
    QString title;
    PayColumnKind kind = PayColumnKind::Addition;
    int percent = 100;
    AutomaticPay automatic = AutomaticPay::None; // None: typed by the user
};

// The columns of the pay sheet from the items: the additions in use, 应付合计,
// the deductions in use, 应扣合计, 实发. An item's automatic meaning is its
// place among the addition items, in use or not; when there are fewer than
// five, the missing meanings are simply absent.
std::vector<PayColumn> PaySheetColumns(const std::vector<SalaryItem>& items);

// A pay sheet row: 日期 (the month label), 员工姓名, then one value per
// column. A null value is an empty cell: a computed sum that found no record,
// or an amount not typed yet.
using PayRow = std::vector<QVariant>;
constexpr int FirstPayColumn = 2;

// One row per employee (in table order) employed in the month (hired on or
// before its last day, or with no 入职日期), with the automatic additions
// computed, unrounded, × percent / 100; all other cells empty.
std::vector<PayRow> ComputePayRows(data::Database& db, const std::vector<PayColumn>& columns, const PayMonth& month);

// "重新计算" of one row: 应付合计 = the sum of the addition cells, 应扣合计 =
// the sum of the deduction cells (empty cells as 0), 实发 = their difference.
void RecalculatePayRow(const std::vector<PayColumn>& columns, PayRow& row);

} // namespace finance
