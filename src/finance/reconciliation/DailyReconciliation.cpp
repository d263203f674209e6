/*
 * Computes account balances for the daily reconciliation, compares them with the amounts the user
 * counts, stores a day's counts and plans the document that clears a difference. Book balances
 * come from 现金银行. For a past day they are wound back by every dated movement after it, and a
 * sub-account's movements are also charged to its parent. A saved day is one 每日对帐 record per
 * account. A stamp of those records, taken when the day was shown, lets a save refuse if another
 * window has changed them since.
 */
#include "finance/reconciliation/DailyReconciliation.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/Money.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "finance/money/TypedAmount.h"
#include "finance/reconciliation/ReconciliationTexts.h"
#include "shell/Session.h"
#include "tools/Expression.h"
#include "ui/Messages.h"

#include <cmath>
#include <map>

namespace finance {

// Blank text means not counted, not zero. Otherwise the expression is evaluated, refused when its
// absolute value exceeds MaxDocumentAmount or when evaluation fails, and passed through
// money::RoundCents. The final comparison also matches -0.0, so a negative zero is returned as
// 0.0.
std::optional<double> CountedAmount(const QString& expression)
{
    if (expression.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = tools::Evaluate(expression);
    if (!value || std::fabs(*value) > MaxDocumentAmount)
        return std::nullopt;
    const double cents = money::RoundCents(*value);
    return cents == 0 ? 0.0 : cents;
}

// Always marks the row edited. balances() restores a kept row's own flag after calling this.
void ReconciliationRow::SetExpression(const QString& text)
{
    expression = text;
    counted = CountedAmount(text);
    edited = true;
}

// Counted minus book, so it is positive when more was counted than the books hold, and null when
// uncounted. A negative zero becomes 0.0, as in CountedAmount.
std::optional<double> ReconciliationRow::Difference() const
{
    if (!counted)
        return std::nullopt;
    const double d = money::RoundCents(*counted - bookBalance);
    return d == 0 ? 0.0 : d;
}

namespace {

// What each document moved into (+) or out of (−) the account it names,
// with its date: deliveries and receipts paid at once, payments and
// collections (but those that use an advance), processing payments, other
// income and expenses by their lines, both sides of a transfer.
const QString kDatedMovements = QStringLiteral(
    "select 帐户ID as id, 日期 as d, 金额 as m from 销售单 where 收款方式 <> 0 "
    "union all select 帐户ID, 日期, -金额 from 采购单 where 付款方式 <> 0 "
    "union all select 帐户ID, 日期, 金额 from 收款单 where 收款类型 <> 2 "
    "union all select 帐户ID, 日期, -金额 from 付款单 where 付款类型 <> 2 "
    "union all select h.帐户ID, h.日期, -a.实收付金额 from 收付款明细表 a inner join 加工付款单 h on h.单号 = a.单号 "
    "union all select h.帐户ID, h.日期, l.金额 from 收支明细表 l inner join 收入表 h on h.单号 = l.单号 "
    "union all select h.帐户ID, h.日期, -l.金额 from 收支明细表 l inner join 支出表 h on h.单号 = l.单号 "
    "union all select 转入帐户ID, 日期, 金额 from 银行存取款 "
    "union all select 转出帐户ID, 日期, -金额 from 银行存取款");

// kept maps each account to the caller's row, so counts typed before a refresh survive it. Rows
// follow 现金银行 in key order: an account no longer there is dropped, and a new one comes uncounted.
ReconciliationRows balances(data::Database& db, const std::map<int, double>& movedAfter,
                            const ReconciliationRows& counted)
{
    std::map<int, const ReconciliationRow*> kept;
    for (const ReconciliationRow& r : counted)
        kept[r.accountId] = &r;
    ReconciliationRows rows;
    std::map<int, int> parentOf;
    db.ForEachRow(QStringLiteral("select 帐户ID, 帐户名称, 存款余额, 从属于 from 现金银行 order by 帐户ID"), {},
                  [&](const data::StatementRow& r) {
                      ReconciliationRow row;
                      row.accountId = int(r.Int(0));
                      row.accountName = r.Text(1);
                      row.bookBalance = r.Double(2);
                      parentOf[row.accountId] = int(r.Int(3));
                      const auto it = kept.find(row.accountId);
                      if (it != kept.end()) {
                          // SetExpression sets edited to true, so the stored flag is copied back
                          // on the next line.
                          row.SetExpression(it->second->expression);
                          row.edited = it->second->edited;
                      }
                      rows.push_back(row);
                  });
    // A sub-account's movement moved its parent too.
    std::map<int, double> moved;
    // Only the direct parent is charged. For example, 300 moved after the day in sub-account 5
    // under account 2 gives moved[5] = 300 and moved[2] = 300; a parent value of 0 means no
    // parent.
    for (const auto& [id, m] : movedAfter) {
        moved[id] += m;
        const auto parent = parentOf.find(id);
        if (parent != parentOf.end() && parent->second != 0)
            moved[parent->second] += m;
    }
    for (ReconciliationRow& row : rows) {
        const auto it = moved.find(row.accountId);
        // The stored balance is the current one, so subtracting what moved after the day leaves
        // the balance at its end. For example, 1000 now with +300 moved later gives 700.
        const double balance = money::RoundCents(row.bookBalance - (it == moved.end() ? 0 : it->second));
        row.bookBalance = balance == 0 ? 0.0 : balance;
    }
    return rows;
}

} // namespace

ReconciliationRows CurrentBalances(data::Database& db, const ReconciliationRows& counted)
{
    // With no movements, the rows carry the balances as stored now.
    return balances(db, {}, counted);
}

ReconciliationRows BalancesAt(data::Database& db, const QDate& day, const ReconciliationRows& counted)
{
    std::map<int, double> movedAfter;
    // d > ? keeps only movements dated after the day; the day's own movements count as already in
    // its balance. Accounts with none get no map entry.
    db.ForEachRow(QStringLiteral("select id, total(m) from (%1) where d > ? group by id").arg(kDatedMovements), {day},
                  [&movedAfter](const data::StatementRow& r) { movedAfter[int(r.Int(0))] = r.Double(1); });
    return balances(db, movedAfter, counted);
}

ReconciliationRows LoadReconciliation(data::Database& db, const QDate& date)
{
    ReconciliationRows rows;
    db.ForEachRow(QStringLiteral("select r.帐户ID, a.帐户名称, r.存款余额, r.计算数据 from 每日对帐 r "
                                 "inner join 现金银行 a on a.帐户ID = r.帐户ID where r.日期=? order by r.ID"),
                  {date}, [&rows](const data::StatementRow& r) {
                      ReconciliationRow row;
                      row.accountId = int(r.Int(0));
                      row.accountName = r.Text(1);
                      // Only accounts still present in 现金银行 are loaded, in record order.
                      row.bookBalance = money::RoundCents(r.Double(2));
                      row.SetExpression(r.Text(3));
                      // Reset after SetExpression, so a reload saved untouched rewrites only
                      // balances and leaves counts as stored.
                      row.edited = false;
                      rows.push_back(row);
                  });
    return rows;
}

bool HasReconciliation(data::Database& db, const QDate& date)
{
    // Any record dated that day counts, whatever its accounts.
    return db.ScalarInt(QStringLiteral("select exists(select 1 from 每日对帐 where 日期=?)"), {date}) != 0;
}

namespace {

std::optional<QDate> dateOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Only the first ten characters are parsed, so a stored date-time still yields its date. A
    // null from max() or min() over no rows gives nullopt above.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

} // namespace

std::optional<QDate> LastReconciliationDate(data::Database& db)
{
    return dateOf(db.Scalar(QStringLiteral("select max(日期) from 每日对帐")));
}

std::optional<QDate> ReconciliationDateBefore(data::Database& db, const QDate& date)
{
    return dateOf(db.Scalar(QStringLiteral("select max(日期) from 每日对帐 where 日期<?"), {date}));
}

std::optional<QDate> ReconciliationDateAfter(data::Database& db, const QDate& date)
{
    return dateOf(db.Scalar(QStringLiteral("select min(日期) from 每日对帐 where 日期>?"), {date}));
}

QString ReconciliationStamp(data::Database& db, const QDate& date)
{
    return documents::RowsStamp(db, QStringLiteral("select * from 每日对帐 where 日期=? order by ID"), date);
}

// Each row updates its record, and a record is inserted when the update touched none, so a day's
// records are created on its first save. A null or empty shown stamp skips the check for changes
// made elsewhere.
bool SaveReconciliation(shell::Session& session, const QDate& date, const ReconciliationRows& rows,
                        QString* shownStamp)
{
    documents::SaveContext save(session);
    if (!save.Begin(ReconciliationTexts::WriteReconciliation))
        return false;
    // Another window saved the day since this one showed it: its counts stay.
    if (shownStamp && !shownStamp->isEmpty() && *shownStamp != ReconciliationStamp(save.Db(), date))
        return save.Refuse(documents::Texts::ChangedElsewhere, documents::Texts::NoticeTitle, ui::Icon::Warning);
    for (const ReconciliationRow& r : rows) {
        // An uncounted row stores 0 as 实际数额, beside its empty expression.
        const double counted = r.counted.value_or(0);
        // A count the user did not touch stays as stored: another account's
        // edit must not empty it.
        const bool written =
            r.edited ? save.Execute(QStringLiteral("update 每日对帐 set 存款余额=?, 计算数据=?, 实际数额=? "
                                                   "where 日期=? and 帐户ID=?"),
                                    {r.bookBalance, r.expression, counted, date, r.accountId},
                                    ReconciliationTexts::WriteReconciliation)
                     : save.Execute(QStringLiteral("update 每日对帐 set 存款余额=? where 日期=? and 帐户ID=?"),
                                    {r.bookBalance, date, r.accountId}, ReconciliationTexts::WriteReconciliation);
        if (!written)
            return false;
        // No record changed by the update means the day has no record for this account yet.
        if (save.Db().Changes() == 0 &&
            !save.Execute(QStringLiteral("insert into 每日对帐 (日期, 帐户ID, 存款余额, 计算数据, 实际数额) "
                                         "values (?, ?, ?, ?, ?)"),
                          {date, r.accountId, r.bookBalance, r.expression, counted},
                          ReconciliationTexts::WriteReconciliation))
            return false;
    }
    // The stamp is read inside the transaction, but it is handed back only after the commit
    // succeeds, so a failed save leaves the caller's stamp as it was.
    const QString stamp = ReconciliationStamp(save.Db(), date);
    if (!save.Commit(ReconciliationTexts::WriteReconciliation))
        return false;
    if (shownStamp)
        *shownStamp = stamp;
    return true;
}

// Checks run in this order: a balancing account is chosen, it differs from the related one, it is
// counted, and it is off by at least half a cent. Each failure shows its own message and gives no
// plan.
std::optional<AdjustmentPlan> PlanAdjustment(const ReconciliationRows& rows, int balancingAccountId,
                                             int relatedAccountId, ui::Messages& messages)
{
    if (balancingAccountId == 0) {
        messages.Show(ReconciliationTexts::ChooseBalancing);
        return std::nullopt;
    }
    if (balancingAccountId == relatedAccountId) {
        messages.Show(ReconciliationTexts::SameAccounts);
        return std::nullopt;
    }
    // The difference is the balancing account's own, found by its key.
    std::optional<double> difference;
    for (const ReconciliationRow& r : rows)
        if (r.accountId == balancingAccountId)
            difference = r.Difference();
    if (!difference) {
        messages.Show(ReconciliationTexts::NotCounted);
        return std::nullopt;
    }
    const double d = *difference;
    if (std::fabs(d) < bounds::HalfCent) {
        messages.Show(ReconciliationTexts::Balanced);
        return std::nullopt;
    }
    AdjustmentPlan plan;
    // With a related account, the sign of d decides which account is named first in the transfer,
    // and the amount is always positive: d = -50 plans a transfer of 50 with the accounts swapped.
    // Without one, a surplus is booked as a sale of d and a shortage as an expense of -d.
    if (relatedAccountId != 0) {
        plan.kind = AdjustmentPlan::Transfer;
        plan.transfer = d > 0 ? TransferRequest{relatedAccountId, balancingAccountId, d}
                              : TransferRequest{balancingAccountId, relatedAccountId, -d};
    } else if (d > 0) {
        plan.kind = AdjustmentPlan::Sale;
        plan.sale = {balancingAccountId, d};
    } else {
        plan.kind = AdjustmentPlan::Expense;
        plan.expense = {balancingAccountId, -d};
    }
    return plan;
}

} // namespace finance
