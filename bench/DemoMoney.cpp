/*
 * Writes the shop's money outside its trade through the finance rules. Categories must run first,
 * because book looks each category up by name with at(), which throws for a missing one. Day
 * queues the day's bills in m_due and tries to pay every waiting bill, fetching money from the
 * other account when needed; a bill neither account can spare stays for a later day. Income is
 * booked at once, and Close, after the day's trade, banks surplus cash and counts the money once a
 * week.
 */
#include "DemoMoney.h"

#include "DemoBooks.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "finance/money/IncomeExpense.h"
#include "finance/reconciliation/DailyReconciliation.h"
#include "masterdata/accounts/CategoryRules.h"

#include <cmath>

namespace bench::demo {

namespace {

namespace acc = masterdata::accounts;

// What the shop keeps in hand before it pays a bill from an account.
double reserve(int account) { return account == kCash ? 300 : 500; }

// The month as a number followed by 月, used in bill remarks.
QString monthName(const QDate& day) { return QStringLiteral("%1月").arg(day.month()); }

} // namespace

// Each category is saved through the category rules, and the id the save gives is kept under its
// name for book.
bool DemoMoney::Categories()
{
    // Cost classes: 1 counts in its month, 3 spreads over the year; the
    // household's own money stays out of the profit (0).
    const struct {
        const char* name;
        int type;
        int costClass;
        const char* remark;
    } rows[] = {
        {"废品变卖", acc::BusinessIncome, 1, "纸箱、空瓶"},  {"供应商返利", acc::BusinessIncome, 1, ""},
        {"房租", acc::BusinessExpense, 1, "店面租金"},      {"水电费", acc::BusinessExpense, 1, ""},
        {"电话网络费", acc::BusinessExpense, 1, ""},        {"工资", acc::BusinessExpense, 1, "店员工资"},
        {"财产保险", acc::BusinessExpense, 3, "每年一次"},  {"理财收益", acc::HouseholdIncome, 0, ""},
        {"生活费", acc::HouseholdExpense, 0, "买菜、日常开销"}, {"孩子学费", acc::HouseholdExpense, 0, ""},
    };
    for (const auto& row : rows) {
        acc::Category c;
        c.name = QString::fromUtf8(row.name);
        c.parentId = row.type; // the root of each type comes with the books under the type's number
        c.type = row.type;
        c.costClass = row.costClass;
        c.remark = QString::fromUtf8(row.remark);
        if (!acc::SaveCategory(b.db, b.session.Messages(), c))
            return false;
        m_categories[c.name] = c.id;
    }
    return true;
}

// Cash bills are method 0, bank bills method 1; the document has a single line for the whole
// amount.
bool DemoMoney::book(const QDate& day, bool income, const Bill& bill)
{
    const finance::MoneyDocumentKind& kind = income ? finance::IncomeKind() : finance::ExpenseKind();
    finance::MoneyDocument d;
    d.date = day;
    d.number = data::NewDocumentNumberFor(b.db, kind.kind.prefix, day);
    d.handlerId = 1;
    d.method = bill.account == kCash ? 0 : 1;
    d.accountId = bill.account;
    d.totalText = money::MoneyText(bill.amount);
    finance::MoneyLine line;
    line.row = 1;
    line.categoryId = m_categories.at(bill.category);
    line.category = bill.category;
    line.remark = bill.remark;
    line.amountText = d.totalText;
    d.lines.push_back(line);
    return finance::SaveMoneyDocument(b.session, kind, d).has_value();
}

// Example: a bill of 1500 from the bank with 1200 in it is short by 1500 + 500 − 1200 = 800, so
// 800 is fetched if the cash box holds at least 800 above its 300. A shortfall of 170 fetches
// ceil(1.7) × 100 = 200.
bool DemoMoney::pay(const QDate& day, const Bill& bill, bool* failed)
{
    const int other = bill.account == kCash ? kBank : kCash;
    const double short_ = bill.amount + reserve(bill.account) - b.Balance(bill.account);
    if (short_ > 0) {
        const double fetch = std::ceil(short_ / 100) * 100;
        // The other account cannot spare it: false without setting failed, so the bill waits in
        // the queue.
        if (b.Balance(other) - reserve(other) < fetch)
            return false;
        const QString remark = other == kBank ? QStringLiteral("取现") : QStringLiteral("存入银行");
        if (!Transfer(b, day, other, bill.account, fetch, remark)) {
            *failed = true;
            return false;
        }
    }
    if (!book(day, false, bill))
        *failed = true;
    // failed is only ever set here, never cleared, so the caller must pass it as false.
    return !*failed;
}

// dayIndex 3 is the first day written, so the dayIndex tests let bills whose day fell before the
// books began still be queued in the first month.
bool DemoMoney::Day(const QDate& day, int dayIndex)
{
    const auto amount = [&](int low, int high) { return double(b.Pick(low, high)); };
    const QString month = monthName(day);
    // Monthly bills fall due on their day, and in the month the books begin
    // once they open after it.
    if (day.day() == 1 || (dayIndex == 3 && day.day() > 1))
        m_due.push_back({QStringLiteral("房租"), 1500, month + QStringLiteral("店面租金"), kBank});
    if (day.day() == 5 || (dayIndex == 4 && day.day() > 5)) {
        m_due.push_back({QStringLiteral("水电费"), amount(180, 320), month + QStringLiteral("水电"), kBank});
        m_due.push_back({QStringLiteral("电话网络费"), 99, month + QStringLiteral("宽带"), kBank});
    }
    // Last month's wages, paid in cash on the tenth.
    if (day.day() == 10 || (dayIndex == 6 && day.day() > 10))
        for (int employee : b.staff) {
            // The pay is the employee's 基本工资, with a remark of the employee's name and last
            // month's name.
            const double pay = b.db.ScalarDouble(QStringLiteral("select 基本工资 from 员工资料 where 员工ID=?"),
                                                 {employee});
            const QString name = b.db.ScalarText(QStringLiteral("select 员工姓名 from 员工资料 where 员工ID=?"),
                                                 {employee});
            m_due.push_back({QStringLiteral("工资"), pay, name + monthName(day.addMonths(-1)) + QStringLiteral("工资"),
                             kCash});
        }
    if (dayIndex == 12)
        m_due.push_back({QStringLiteral("财产保险"), 960, QStringLiteral("店面财产险全年"), kBank});
    if (dayIndex == 40)
        m_due.push_back({QStringLiteral("孩子学费"), 1200, QStringLiteral("新学期学费"), kBank});
    if (dayIndex % 7 == 1)
        m_due.push_back({QStringLiteral("生活费"), amount(150, 300), QStringLiteral("买菜"), kCash});

    // Bills are tried in queue order, so earlier ones take the money first; a paid bill is erased,
    // an unpaid one is kept for tomorrow, and a failed write ends the day with false.
    for (auto bill = m_due.begin(); bill != m_due.end();) {
        bool failed = false;
        if (pay(day, *bill, &failed))
            bill = m_due.erase(bill);
        else if (failed)
            return false;
        else
            ++bill;
    }

    // Scrap income every 15 days, interest on the 20th and a rebate once, on day 25.
    if (dayIndex % 15 == 8 && !book(day, true, {QStringLiteral("废品变卖"), amount(20, 60), QStringLiteral("纸箱"), kCash}))
        return false;
    if (day.day() == 20 && !book(day, true, {QStringLiteral("理财收益"), amount(30, 60), QString(), kBank}))
        return false;
    if (dayIndex == 25 && !book(day, true, {QStringLiteral("供应商返利"), 200, QStringLiteral("年度返利"), kBank}))
        return false;
    return true;
}

// DemoShop subtracts this from what the bank can spare for suppliers, so waiting bills keep their
// claim on it.
double DemoMoney::Earmarked() const
{
    double total = 0;
    for (const Bill& bill : m_due)
        total += bill.amount;
    return total;
}

// Every seventh day, from day 2, cash over 1500 is banked down to at least 800: 2345 banks
// floor(15.45) × 100 = 1500 and leaves 845. The weekly count falls on dayIndex % 7 == 6.
bool DemoMoney::Close(const QDate& day, int dayIndex)
{
    const double cash = b.Balance(kCash);
    if (dayIndex % 7 == 2 && cash > 1500
        && !Transfer(b, day, kCash, kBank, std::floor((cash - 800) / 100) * 100, QStringLiteral("存入银行")))
        return false;
    return dayIndex % 7 != 6 || reconcile(day);
}

// The cash box counted by notes (100s, then the rest), the bank by its
// statement. Once a count comes up two yuan short, and the shortfall is
// booked as the reconciliation books it: an expense from the cash box.
bool DemoMoney::reconcile(const QDate& day)
{
    // Only the second count comes up short.
    const bool shortOnce = ++m_counts == 2;
    finance::ReconciliationRows rows = finance::CurrentBalances(b.db);
    for (finance::ReconciliationRow& row : rows) {
        double counted = row.bookBalance - (shortOnce && row.accountId == kCash ? 2 : 0);
        // E.g. 845.5 in the cash box is written as 100*8 plus 45.5 in MoneyText form; the bank,
        // and cash under 100, get a plain amount.
        const int hundreds = int(counted / 100);
        row.SetExpression(row.accountId == kCash && hundreds > 0
                              ? QStringLiteral("100*%1+%2").arg(hundreds).arg(money::MoneyText(counted - hundreds * 100))
                              : money::MoneyText(counted));
    }
    if (!finance::SaveReconciliation(b.session, day, rows))
        return false;
    if (!shortOnce)
        return true;
    // The two-yuan expense is booked only after the reconciliation itself saved.
    finance::MoneyDocument d = finance::ReconciliationExpense(b.db, {kCash, 2});
    d.date = day;
    d.number = data::NewDocumentNumberFor(b.db, data::Prefix::Expense, day);
    d.handlerId = 1;
    return finance::SaveMoneyDocument(b.session, finance::ExpenseKind(), d).has_value();
}

} // namespace bench::demo
