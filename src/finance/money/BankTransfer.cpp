/*
 * Validates, stores and posts transfers between two accounts, and loads stored ones back.
 * SaveBankTransfer does all its writing inside one SaveContext. It checks the typed amount and the
 * two accounts, then begins the transaction. A new transfer takes a free number; a stored one has
 * its stamp checked and its old postings reversed. It then writes the header row, posts the new
 * movement and commits. LoadPostedTransfer supplies the stored accounts and amount for that
 * reversal, and LoadBankTransfer gives the window the editable form.
 */
#include "finance/money/BankTransfer.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/Cash.h"
#include "finance/money/MoneyTexts.h"
#include "finance/money/TypedAmount.h"
#include "shell/Session.h"
#include "trade/MoneyPosting.h"
#include "ui/Messages.h"

namespace finance {

namespace {

// Moves the amount out of the source and into the target. When the first posting fails the second
// is skipped, and the caller returns without committing.
bool postTransfer(documents::SaveContext& save, int from, int to, double amount)
{
    return posting::PostCash(save, from, -amount) && posting::PostCash(save, to, amount);
}

} // namespace

bool ReverseTransfer(documents::SaveContext& save, const PostedTransfer& stored)
{
    // Mirrors postTransfer with the same signs. Example: a stored 100.00 from account 1 to 2
    // passes (1, -100.00) and (2, 100.00) to ReverseCash.
    return posting::ReverseCash(save, stored.from, -stored.amount) && posting::ReverseCash(save, stored.to, stored.amount);
}

std::optional<QString> SaveBankTransfer(shell::Session& session, const BankTransfer& transfer,
                                         const QString& storedNumber)
{
    documents::SaveContext save(session);
    const TypedAmount amount = ReadAmount(transfer.amountText);
    if (!amount.IsValue()) {
        save.Refuse(MoneyTexts::EnterAmount);
        return std::nullopt;
    }
    // The direction of a transfer is its two accounts: the amount is above zero.
    if (amount.typed > 0 && amount.value == 0) {
        save.Refuse(MoneyTexts::AmountBelowCent(transfer.amountText.trimmed()));
        return std::nullopt;
    }
    if (amount.value <= 0) {
        save.Refuse(MoneyTexts::AmountNotPositive);
        return std::nullopt;
    }
    // This is checked after the amount, so a bad amount is reported first.
    if (transfer.fromAccountId == transfer.toAccountId) {
        save.Refuse(MoneyTexts::SameAccount);
        return std::nullopt;
    }

    data::Database& db = session.Db();
    const QString table = data::Kind(data::Prefix::BankTransfer).headerTable;
    // Up to this point the function only refuses. From Begin on, every failure returns before
    // Commit.
    if (!save.Begin(MoneyTexts::WriteTransfer))
        return std::nullopt;
    QString number = transfer.number;
    if (storedNumber.isEmpty()) {
        // FreeNumber may replace number, which is why the function returns the number it stored
        // under.
        if (!save.FreeNumber(table, number, transfer.date, QString()))
            return std::nullopt;
    } else {
        // Refuses when the stored transfer changed after the window loaded it, as judged by the
        // loaded stamp.
        if (!save.CheckStored(data::Kind(data::Prefix::BankTransfer), storedNumber, transfer.loadedStamp))
            return std::nullopt;
        const std::optional<PostedTransfer> stored = LoadPostedTransfer(db, storedNumber);
        if (!stored) {
            save.Fail(documents::Texts::DocumentGone);
            return std::nullopt;
        }
        // The stored movement goes back with its stored values before the new one is made.
        if (!ReverseTransfer(save, *stored))
            return std::nullopt;
        // A stored transfer keeps its stored number, whatever number the window holds.
        number = storedNumber;
    }
    const QVariantList values{number,             transfer.date,      transfer.fromAccountId,
                              transfer.toAccountId, transfer.handlerId, amount.value, transfer.remark};
    const bool written = save.WriteHeader(QStringLiteral("银行存取款"),
                                          {QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("转出帐户ID"),
                                           QStringLiteral("转入帐户ID"), QStringLiteral("员工ID"), QStringLiteral("金额"),
                                           QStringLiteral("备注")},
                                          values, storedNumber, MoneyTexts::WriteTransfer);
    // The postings use the parsed value, the same number written to 金额, so the account balance and
    // the document agree.
    if (!written || !postTransfer(save, transfer.fromAccountId, transfer.toAccountId, amount.value))
        return std::nullopt;
    if (!save.Commit(MoneyTexts::WriteTransfer))
        return std::nullopt;
    return number;
}

std::optional<PostedTransfer> LoadPostedTransfer(data::Database& db, const QString& number)
{
    std::optional<PostedTransfer> stored;
    // If several rows matched, the last one would win. Only the first ten characters of the date
    // are kept, the ISO date part. The amount is rounded to cents so that a reversal takes back
    // exactly what was posted.
    db.ForEachRow(QStringLiteral("select 日期, 转出帐户ID, 转入帐户ID, 金额 from 银行存取款 where 单号=?"), {number},
                  [&stored](const data::StatementRow& r) {
                      stored = PostedTransfer{QDate::fromString(r.Text(0).left(10), Qt::ISODate), int(r.Int(1)),
                                              int(r.Int(2)), money::RoundCents(r.Double(3))};
                  });
    return stored;
}

std::optional<BankTransfer> LoadBankTransfer(data::Database& db, const QString& number)
{
    std::optional<BankTransfer> transfer;
    db.ForEachRow(QStringLiteral("select 单号, 日期, 转出帐户ID, 转入帐户ID, 员工ID, 金额, 备注 from 银行存取款 "
                                 "where 单号=?"),
                  {number}, [&transfer](const data::StatementRow& r) {
                      BankTransfer t;
                      t.number = r.Text(0);
                      t.date = QDate::fromString(r.Text(1).left(10), Qt::ISODate);
                      t.fromAccountId = int(r.Int(2));
                      t.toAccountId = int(r.Int(3));
                      t.handlerId = int(r.Int(4));
                      // The stored amount comes back as money text, so the next save parses it
                      // again by the same rules as typed input.
                      t.amountText = money::MoneyText(r.Double(5));
                      t.remark = r.Text(6);
                      transfer = t;
                  });
    return transfer;
}

} // namespace finance
