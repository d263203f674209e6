#include "finance/reconciliation/DailyReconciliation.h"

#include "data/Database.h"
#include "data/Money.h"
#include "documents/SaveContext.h"
#include "finance/money/TypedAmount.h"
#include "finance/reconciliation/ReconciliationTexts.h"
#include "shell/Session.h"
#include "tools/Expression.h"
#include "ui/Messages.h"

#include <cmath>
#include <map>

namespace finance {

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

void ReconciliationRow::SetExpression(const QString& text)
{
    expression = text;
    counted = CountedAmount(text);
}

std::optional<double> ReconciliationRow::Difference() const
{
    if (!counted)
        return std::nullopt;
    const double d = money::RoundCents(*counted - bookBalance);
    return d == 0 ? 0.0 : d;
}

ReconciliationRows CurrentBalances(data::Database& db, const ReconciliationRows& counted)
{
    std::map<int, QString> expressions;
    for (const ReconciliationRow& r : counted)
        expressions[r.accountId] = r.expression;
    ReconciliationRows rows;
    db.ForEachRow(QStringLiteral("select 帐户ID, 帐户名称, 存款余额 from 现金银行 order by 帐户ID"), {},
                  [&](const data::StatementRow& r) {
                      ReconciliationRow row;
                      row.accountId = int(r.Int(0));
                      row.accountName = r.Text(1);
                      row.bookBalance = money::RoundCents(r.Double(2));
                      const auto it = expressions.find(row.accountId);
                      if (it != expressions.end())
                          row.SetExpression(it->second);
                      rows.push_back(row);
                  });
    return rows;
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
                      row.bookBalance = money::RoundCents(r.Double(2));
                      row.SetExpression(r.Text(3));
                      rows.push_back(row);
                  });
    return rows;
}

bool HasReconciliation(data::Database& db, const QDate& date)
{
    return db.ScalarInt(QStringLiteral("select exists(select 1 from 每日对帐 where 日期=?)"), {date}) != 0;
}

namespace {

std::optional<QDate> dateOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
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

bool SaveReconciliation(shell::Session& session, const QDate& date, const ReconciliationRows& rows)
{
    documents::SaveContext save(session);
    if (!save.Begin(ReconciliationTexts::WriteReconciliation))
        return false;
    for (const ReconciliationRow& r : rows) {
        const double counted = r.counted.value_or(0);
        if (!save.Execute(QStringLiteral("update 每日对帐 set 存款余额=?, 计算数据=?, 实际数额=? where 日期=? and 帐户ID=?"),
                          {r.bookBalance, r.expression, counted, date, r.accountId},
                          ReconciliationTexts::WriteReconciliation))
            return false;
        if (save.Db().Changes() == 0 &&
            !save.Execute(QStringLiteral("insert into 每日对帐 (日期, 帐户ID, 存款余额, 计算数据, 实际数额) "
                                         "values (?, ?, ?, ?, ?)"),
                          {date, r.accountId, r.bookBalance, r.expression, counted},
                          ReconciliationTexts::WriteReconciliation))
            return false;
    }
    return save.Commit(ReconciliationTexts::WriteReconciliation);
}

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
    if (std::fabs(d) < 0.005) {
        messages.Show(ReconciliationTexts::Balanced);
        return std::nullopt;
    }
    AdjustmentPlan plan;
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
