#include "documents/posting/Cash.h"

#include "data/Database.h"
#include "data/Money.h"
#include "documents/SaveContext.h"
#include "documents/posting/PostingTexts.h"

#include <cmath>

namespace posting {

bool PostCash(documents::SaveContext& save, int accountId, double amount)
{
    if (!save.Ok())
        return false;
    if (!std::isfinite(amount))
        return save.Fail(Texts::WriteCash);
    // Balances hold whole cents: the sum is rounded as it is written, so no
    // balance gathers binary dust over the years.
    const QString sql = QStringLiteral("update 现金银行 set 存款余额=round(存款余额+?, 2) where 帐户ID=?");
    const double cents = money::RoundCents(amount);
    const qint64 parent =
        save.Db().ScalarInt(QStringLiteral("select 从属于 from 现金银行 where 帐户ID=?"), {accountId});
    if (!save.ExecuteChanging(sql, {cents, accountId}, Texts::WriteCash))
        return false;
    // A parent's balance includes its sub-accounts' movements; there is one level only.
    return parent == 0 || save.ExecuteChanging(sql, {cents, parent}, Texts::WriteCash);
}

bool ReverseCash(documents::SaveContext& save, int accountId, double amount)
{
    return PostCash(save, accountId, -amount);
}

} // namespace posting
