/*
 * Registers one deleter per settlement kind under that kind's document prefix, so the generic 删除单据
 * path can describe and remove payments. Each lambda captures a pointer to its kind, which is a
 * function-local static and stays valid.
 */
#include "trade/payments/PaymentDeletion.h"

#include "data/Database.h"
#include "documents/DocumentDeletion.h"
#include "trade/payments/Payments.h"

namespace trade::payments {

void RegisterPaymentDeleters()
{
    for (const SettlementKind* kind : {&PurchasePaymentKind(), &SalesCollectionKind(), &ProcessingPaymentKind()}) {
        documents::DocumentDeleter deleter;
        deleter.describe = [kind](data::Database& db, const QString& number)
            -> std::optional<documents::DeletionSummary> {
            const auto p = LoadPayment(db, *kind, number);
            if (!p)
                return std::nullopt;
            // The partner's name comes from the kind's partner table, keyed by partnerKey. A
            // number that is not stored gives no summary.
            const QString partner = db.ScalarText(
                QStringLiteral("select 名称 from %1 where %2=?").arg(kind->partnerTable, kind->partnerKey),
                {p->partnerId});
            return documents::DeletionSummary{p->date, partner, p->amount};
        };
        deleter.remove = [kind](documents::SaveContext& save, const QString& number) {
            return DeletePayment(save, *kind, number);
        };
        documents::RegisterDeleter(kind->prefix, std::move(deleter));
    }
}

} // namespace trade::payments
