#pragma once

#include "finance/money/BankTransfer.h"
#include "finance/money/IncomeExpense.h"
#include "finance/reconciliation/SalesAdjustment.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace shell {
class Session;
}
namespace ui {
class Messages;
}

namespace finance {

// The counted money of an account: the arithmetic the user typed
// ("100*5+50*3"), rounded to cents. nullopt when the text is empty or cannot
// be evaluated, and for a result beyond any amount of the books: the account
// then counts as not counted.
std::optional<double> CountedAmount(const QString& expression);

// One account on the day's reconciliation.
struct ReconciliationRow {
    int accountId = 0;
    QString accountName;
    double bookBalance = 0;         // 帐面数额
    QString expression;             // 计算数据
    std::optional<double> counted;  // 实际数额
    bool edited = false;            // set since the day was loaded: a save writes it

    void SetExpression(const QString& text);
    // 差额 = 实际数额 − 帐面数额 to the cent; nullopt while not counted.
    std::optional<double> Difference() const;
};
using ReconciliationRows = std::vector<ReconciliationRow>;

// Every account with its current balance in table order. What `counted`
// holds for an account (its expression) is kept by the account's key, so
// adding or deleting an account moves no count to another account.
ReconciliationRows CurrentBalances(data::Database& db, const ReconciliationRows& counted = {});

// The same at the end of a day: each current balance less what the
// documents dated after that day moved into or out of the account (a
// parent's with its sub-accounts'). A payment or collection that used an
// advance keeps no record of what its account paid: it is taken as covered
// by the advance.
ReconciliationRows BalancesAt(data::Database& db, const QDate& day, const ReconciliationRows& counted = {});

// The stored reconciliation of a day, in the order stored, with the counts
// evaluated again from the stored expressions; empty when none.
ReconciliationRows LoadReconciliation(data::Database& db, const QDate& date);
bool HasReconciliation(data::Database& db, const QDate& date);
std::optional<QDate> LastReconciliationDate(data::Database& db);
// The nearest stored day before / after a date.
std::optional<QDate> ReconciliationDateBefore(data::Database& db, const QDate& date);
std::optional<QDate> ReconciliationDateAfter(data::Database& db, const QDate& date);

// A fingerprint of the day's stored rows as they stand (a day not stored
// has one, too). A window keeps the stamp of the day it shows.
QString ReconciliationStamp(data::Database& db, const QDate& date);

// Stores the day's rows in one transaction. A day holds one record per
// account: the record of an account already stored for the date is
// updated, a missing one appended, however often the day is saved. A
// stored count is written only from a row whose count the user edited.
// With `shownStamp` (the stamp of the day as the window showed it), a day
// saved elsewhere since is refused, not overwritten; on success it holds
// the day's new stamp.
bool SaveReconciliation(shell::Session& session, const QDate& date, const ReconciliationRows& rows,
                        QString* shownStamp = nullptr);

// What "调整" books for the balancing account's difference d: with a
// related account a transfer (d > 0 from it into the balancing account,
// d < 0 the other way); without, a sale of the surplus (d > 0) or an
// expense of the shortfall (d < 0).
struct AdjustmentPlan {
    enum Kind { Transfer, Sale, Expense };
    Kind kind = Transfer;
    TransferRequest transfer;
    SalesAdjustmentRequest sale;
    ExpenseRequest expense;
};

// The plan for the balancing account (by key; 0 when none is chosen) and
// the related account (0 for none); nullopt after the refusal was shown.
std::optional<AdjustmentPlan> PlanAdjustment(const ReconciliationRows& rows, int balancingAccountId,
                                             int relatedAccountId, ui::Messages& messages);

} // namespace finance
