/*
 * Maps each partner balance to its column and moves it by a signed amount, rounded to cents in C++
 * and again in SQL. Payable and Prepaid are kept in 供应商资料, keyed by 供应商ID; Receivable and Advance
 * are kept in 客户资料, keyed by 客户ID. The reverse only negates the amount, so a post and its reverse
 * cancel out to the cent.
 */
#include "documents/posting/PartnerBalance.h"

#include "data/Money.h"
#include "documents/SaveContext.h"

namespace posting {

namespace {

bool ofSupplier(PartnerBalance balance)
{
    return balance == PartnerBalance::Payable || balance == PartnerBalance::Prepaid;
}

} // namespace

QString BalanceColumn(PartnerBalance balance)
{
    switch (balance) {
    case PartnerBalance::Payable:
        return QStringLiteral("应付款");
    case PartnerBalance::Prepaid:
        return QStringLiteral("预付款");
    case PartnerBalance::Receivable:
        return QStringLiteral("应收款");
    case PartnerBalance::Advance:
        return QStringLiteral("预收款");
    }
    // A value outside the enum gets an empty column name.
    return {};
}

bool PostPartnerBalance(documents::SaveContext& save, PartnerBalance balance, int partnerId, double amount,
                        const QString& failure)
{
    // %1 is replaced in both places by the balance's column, so the column is read and written in
    // one statement.
    const QString sql = ofSupplier(balance) ? QStringLiteral("update 供应商资料 set %1=round(%1+?, 2) where 供应商ID=?")
                                            : QStringLiteral("update 客户资料 set %1=round(%1+?, 2) where 客户ID=?");
    return save.ExecuteChanging(sql.arg(BalanceColumn(balance)), {money::RoundCents(amount), partnerId}, failure);
}

bool ReversePartnerBalance(documents::SaveContext& save, PartnerBalance balance, int partnerId, double amount,
                           const QString& failure)
{
    return PostPartnerBalance(save, balance, partnerId, -amount, failure);
}

} // namespace posting
