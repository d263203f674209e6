/*
 * Registers the delete handlers for processing requisitions and assemblies. Each one has a
 * describe, which gives the date, processor name and amount of a stored document, and a remove,
 * which runs inside the delete's SaveContext.
 */
#include "warehouse/processing/ProcessingDeletion.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "warehouse/processing/Assembly.h"
#include "warehouse/processing/ProcessingRequisition.h"

namespace warehouse::processing {

namespace {

QString processorName(data::Database& db, int method, int processorId)
{
    // Own-workshop documents show no processor name.
    if (method != Outsourced)
        return {};
    return db.ScalarText(QStringLiteral("select 名称 from 供应商资料 where 供应商ID=?"), {processorId});
}

} // namespace

void RegisterProcessingDeleters()
{
    documents::DocumentDeleter requisition;
    requisition.describe = [](data::Database& db, const QString& number) -> std::optional<documents::DeletionSummary> {
        const auto h = LoadRequisitionHeader(db, number);
        if (!h)
            return std::nullopt;
        return documents::DeletionSummary{h->date, processorName(db, h->method, h->processorId), h->cost};
    };
    requisition.remove = [](documents::SaveContext& save, const QString& number) {
        // TakeBackRequisition refuses a requisition any assembly has consumed and reverses its
        // stock. Because && short-circuits, a refused take-back deletes no header row.
        return TakeBackRequisition(save, number, {})
            && save.ExecuteChanging(QStringLiteral("delete from 加工领料单 where 单号=?"), {number},
                                    documents::Texts::DeleteFailed);
    };
    documents::RegisterDeleter(data::Prefix::ProcessingRequisition, std::move(requisition));

    documents::DocumentDeleter assembly;
    assembly.describe = [](data::Database& db, const QString& number) -> std::optional<documents::DeletionSummary> {
        const auto h = LoadAssemblyHeader(db, number);
        if (!h)
            return std::nullopt;
        // The amount shown for an assembly is its fee, 应付款.
        return documents::DeletionSummary{h->date, processorName(db, h->method, h->processorId), h->fee};
    };
    assembly.remove = &DeleteAssembly;
    documents::RegisterDeleter(data::Prefix::Assembly, std::move(assembly));
}

} // namespace warehouse::processing
