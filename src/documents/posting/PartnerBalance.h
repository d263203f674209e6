#pragma once

#include <QString>

namespace documents {
class SaveContext;
}

namespace posting {

// The running balances kept on a partner: what the shop owes a supplier
// (应付款) and has paid ahead (预付款), what a customer owes (应收款) and
// has paid ahead (预收款).
enum class PartnerBalance { Payable, Prepaid, Receivable, Advance };

// The column a balance is kept in: 应付款 / 预付款 / 应收款 / 预收款.
QString BalanceColumn(PartnerBalance balance);

// Moves a partner's balance by a signed amount, written rounded to the
// cent; the partner's row must be there, otherwise the save fails with
// `failure`.
bool PostPartnerBalance(documents::SaveContext& save, PartnerBalance balance, int partnerId, double amount,
                        const QString& failure);
// The exact reverse of PostPartnerBalance.
bool ReversePartnerBalance(documents::SaveContext& save, PartnerBalance balance, int partnerId, double amount,
                           const QString& failure);

} // namespace posting
