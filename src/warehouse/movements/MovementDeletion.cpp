/*
 * Gives each of the three movement kinds a deleter registered under its prefix. describe reads the
 * stored header and returns its date, its warehouse's name and its cost for the summary. remove
 * takes back the stock of the stored lines, using the warehouses saved in the header, then deletes
 * the header. All of remove's writes go through the SaveContext.
 */
#include "warehouse/movements/MovementDeletion.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/movements/Movements.h"

namespace warehouse::movements {

namespace {

// Maps a header to the sides it was posted with: an Out kind took goods from warehouseId, an In
// kind put them into it, and a transfer moved them from outWarehouseId to inWarehouseId. This must
// match the posting for the reversal to undo it.
MovementWarehouses storedWarehouses(const MovementKind& kind, const MovementHeader& h)
{
    if (kind.direction == MovementKind::Out)
        return {h.warehouseId, 0};
    if (kind.direction == MovementKind::In)
        return {0, h.warehouseId};
    return {h.outWarehouseId, h.inWarehouseId};
}

} // namespace

void RegisterMovementDeleters()
{
    for (const MovementKind* kind : {&RequisitionKind(), &ReturnKind(), &TransferKind()}) {
        documents::DocumentDeleter deleter;
        deleter.describe = [kind](data::Database& db, const QString& number)
            -> std::optional<documents::DeletionSummary> {
            const auto h = LoadMovementHeader(db, *kind, number);
            // No header under this number: nothing to summarise.
            if (!h)
                return std::nullopt;
            // A transfer's summary names the warehouse the goods left.
            const int warehouse = kind->IsTransfer() ? h->outWarehouseId : h->warehouseId;
            const QString name =
                db.ScalarText(QStringLiteral("select 仓库名称 from 仓库资料 where 仓库ID=?"), {warehouse});
            return documents::DeletionSummary{h->date, name, h->cost};
        };
        deleter.remove = [kind](documents::SaveContext& save, const QString& number) {
            const auto h = LoadMovementHeader(save.Db(), *kind, number);
            // The header vanished since it was listed: the context records DocumentGone and the
            // deletion fails.
            if (!h)
                return save.Fail(documents::Texts::DocumentGone);
            // Lines are reversed and deleted before the header; && stops at the first failure,
            // leaving the header in place.
            return ReverseMovementLines(save, number, storedWarehouses(*kind, *h)) &&
                   save.ExecuteChanging(QStringLiteral("delete from %1 where 单号=?").arg(kind->info->headerTable),
                                        {number}, documents::Texts::DeleteFailed);
        };
        documents::RegisterDeleter(kind->info->prefix, std::move(deleter));
    }
}

} // namespace warehouse::movements
