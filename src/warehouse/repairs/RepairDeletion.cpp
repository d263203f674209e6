/*
 * Registers deleters with the shared deletion service for repair shipments, repair returns and
 * customer pickups. Each deleter pairs a `describe` callback, which summarises a stored document
 * from its header, with a `remove` callback, which undoes the document's effects and then deletes
 * its header row. Returns and pickups share one loop and capture their SettlementKind by pointer.
 * This is sound because ReturnKind and PickupKind hand out function-local statics. The remove
 * steps are chained with &&, so the first step that fails stops the rest.
 */
#include "warehouse/repairs/RepairDeletion.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "trade/MoneyPosting.h"
#include "warehouse/repairs/RepairSettlement.h"
#include "warehouse/repairs/RepairShipment.h"

namespace warehouse::repairs {

namespace {

QString nameOf(data::Database& db, const QString& table, const QString& key, int id)
{
    return db.ScalarText(QStringLiteral("select 名称 from %1 where %2=?").arg(table, key), {id});
}

// Deletes only the header row. Callers undo the document's postings in other tables before they
// call this.
bool removeHeader(documents::SaveContext& save, const QString& table, const QString& number)
{
    return save.ExecuteChanging(QStringLiteral("delete from %1 where 单号=?").arg(table), {number},
                                documents::Texts::DeleteFailed);
}

} // namespace

void RegisterRepairDeleters()
{
    documents::DocumentDeleter shipment;
    // Yields nullopt when no shipment header loads for the number. Otherwise it summarises the
    // date, the customer's name and the shipped quantity.
    shipment.describe = [](data::Database& db, const QString& number) -> std::optional<documents::DeletionSummary> {
        const auto h = LoadShipmentHeader(db, number);
        if (!h)
            return std::nullopt;
        return documents::DeletionSummary{h->date, nameOf(db, QStringLiteral("客户资料"), QStringLiteral("客户ID"), h->customerId),
                                          h->shipped, true};
    };
    shipment.remove = [](documents::SaveContext& save, const QString& number) {
        // The counters and postings are taken back first; the header goes only if that succeeded.
        return TakeBackShipment(save, number, {}) && removeHeader(save, QStringLiteral("返修发货单"), number);
    };
    documents::RegisterDeleter(data::Prefix::RepairShipment, std::move(shipment));

    // The pointers refer to static objects, so the lambdas stay valid for as long as they are
    // registered.
    for (const SettlementKind* kind : {&ReturnKind(), &PickupKind()}) {
        documents::DocumentDeleter settlement;
        settlement.describe = [kind](data::Database& db, const QString& number)
            -> std::optional<documents::DeletionSummary> {
            const auto h = LoadSettlementHeader(db, *kind, number);
            if (!h)
                return std::nullopt;
            // A missing received quantity is shown as 0.
            return documents::DeletionSummary{h->date, nameOf(db, kind->partnerTable, kind->partnerColumn, h->partnerId),
                                              h->received.value_or(0), true};
        };
        settlement.remove = [kind](documents::SaveContext& save, const QString& number) {
            // The settled shipments are read before the take-back, because the take-back removes
            // the allocations that link them to this document. Read afterwards, the list would be
            // empty and nothing would be reopened.
            const QStringList shipments = trade::SettledDocuments(save.Db(), number);
            return TakeBackRepairSettlement(save, *kind, number, {})
                && trade::ReopenSettled(save, kind->allocation, shipments) && removeHeader(save, kind->table, number);
        };
        documents::RegisterDeleter(kind->prefix, std::move(settlement));
    }
}

} // namespace warehouse::repairs
