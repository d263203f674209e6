/*
 * Registers a deleter for other income, for expense and for bank transfer documents. Each deleter
 * is a pair of callbacks. describe loads the stored document and reports its date, account text
 * and amount for confirmation. remove runs inside a SaveContext: it reverses the money posting,
 * then deletes the rows. Because the steps are joined with &&, remove stops at the first step that
 * fails and returns false.
 */
#include "finance/money/MoneyDeletion.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/Cash.h"
#include "finance/money/BankTransfer.h"
#include "finance/money/IncomeExpense.h"
#include "trade/MoneyPosting.h"

namespace finance {

namespace {

QString accountName(data::Database& db, int account)
{
    return db.ScalarText(QStringLiteral("select 帐户名称 from 现金银行 where 帐户ID=?"), {account});
}

// The lambdas capture only a pointer to kind, so kind must stay alive for as long as the deleter
// stays registered.
void registerIncomeOrExpense(const MoneyDocumentKind& kind)
{
    const MoneyDocumentKind* k = &kind;
    documents::DocumentDeleter deleter;
    deleter.describe = [k](data::Database& db, const QString& number) -> std::optional<documents::DeletionSummary> {
        const auto d = LoadMoneyDocument(db, *k, number);
        if (!d)
            return std::nullopt;
        // The amount shown is the sum of the stored lines, the same figure remove reverses, not
        // the header's typed total.
        return documents::DeletionSummary{d->date, accountName(db, d->accountId), StoredMoneyTotal(db, number)};
    };
    deleter.remove = [k](documents::SaveContext& save, const QString& number) {
        const QString& header = k->kind.headerTable;
        // The account is read straight from the header. A missing row or a null account is
        // reported as DocumentGone before anything is reversed.
        const QVariant account = save.Db().Scalar(QStringLiteral("select 帐户ID from %1 where 单号=?").arg(header), {number});
        if (!account.isValid() || account.isNull())
            return save.Fail(documents::Texts::DocumentGone);
        // The stored lines are what the save posted.
        const double posted = StoredMoneyTotal(save.Db(), number);
        // The posted sum goes to ReverseCash with the sign of its direction: an income with lines
        // of 30 passes 30, an expense with lines of 30 passes -30. The lines are deleted before
        // the header.
        return posting::ReverseCash(save, account.toInt(), k->moneyIn ? posted : -posted) &&
               save.Execute(QStringLiteral("delete from 收支明细表 where 单号=?"), {number},
                            documents::Texts::DeleteFailed) &&
               save.ExecuteChanging(QStringLiteral("delete from %1 where 单号=?").arg(header), {number},
                                    documents::Texts::DeleteFailed);
    };
    documents::RegisterDeleter(kind.kind.prefix, std::move(deleter));
}


} // namespace

void RegisterMoneyDeleters()
{
    registerIncomeOrExpense(IncomeKind());
    registerIncomeOrExpense(ExpenseKind());
    documents::DocumentDeleter transfer;
    transfer.describe = [](data::Database& db, const QString& number) -> std::optional<documents::DeletionSummary> {
        const auto t = LoadPostedTransfer(db, number);
        if (!t)
            return std::nullopt;
        // The account text joins the source and target account names with an arrow, so the
        // confirmation shows the direction of the transfer.
        return documents::DeletionSummary{t->date, accountName(db, t->from) + QStringLiteral("→") + accountName(db, t->to),
                                          t->amount};
    };
    transfer.remove = [](documents::SaveContext& save, const QString& number) {
        // The transfer is loaded again inside the save rather than taken from describe, so one
        // removed in between fails as DocumentGone.
        const auto t = LoadPostedTransfer(save.Db(), number);
        if (!t)
            return save.Fail(documents::Texts::DocumentGone);
        return ReverseTransfer(save, *t) &&
               save.ExecuteChanging(QStringLiteral("delete from 银行存取款 where 单号=?"), {number},
                                    documents::Texts::DeleteFailed);
    };
    documents::RegisterDeleter(data::Prefix::BankTransfer, std::move(transfer));
}

} // namespace finance
