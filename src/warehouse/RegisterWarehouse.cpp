/*
 * Connects the warehouse, processing and repair documents to the shell. Consistency checks are
 * registered under three headings, and stored-document openers and deleters are registered by
 * number prefix. The menu windows are registered by command text. RegisterWarehouseWindows is the
 * single entry point: it registers the windows first, then calls RegisterWarehouseChecks and
 * RegisterWarehouseOpeners.
 */
#include "warehouse/RegisterWarehouse.h"

#include "data/DocumentKinds.h"
#include "documents/DocumentOpeners.h"
#include "shell/MainWindow.h"
#include "shell/maintenance/Consistency.h"
#include "warehouse/movements/MovementChecks.h"
#include "warehouse/movements/MovementDeletion.h"
#include "warehouse/movements/MovementWindow.h"
#include "warehouse/processing/AssemblyWindow.h"
#include "warehouse/processing/ProcessingDeletion.h"
#include "warehouse/processing/ProcessingChecks.h"
#include "warehouse/processing/ProcessingRequisitionWindow.h"
#include "warehouse/repairs/LabelPrintWindow.h"
#include "warehouse/repairs/RepairChecks.h"
#include "warehouse/repairs/RepairDeletion.h"
#include "warehouse/repairs/RepairSettlementWindow.h"
#include "warehouse/repairs/RepairShipWindow.h"
#include "warehouse/stocktake/StocktakeWindow.h"

namespace warehouse {

void RegisterWarehouseChecks()
{
    // Each heading groups the sentences its check function appends to the findings list, one per
    // broken document or orphaned line.
    shell::RegisterConsistencyCheck(QStringLiteral("仓库单据"), {QString(), &movements::CheckMovementDocuments});
    shell::RegisterConsistencyCheck(QStringLiteral("加工单据"), {QString(), &processing::CheckProcessingDocuments});
    shell::RegisterConsistencyCheck(QStringLiteral("返修单据"), {QString(), &repairs::CheckRepairDocuments});
}

void RegisterWarehouseOpeners()
{
    // The three movement kinds share MovementWindow::OpenStored, which reads the number's prefix
    // to pick the requisition, return or transfer window; every other kind below opens through
    // OpenStoredWindow with a fixed window type.
    for (const QString& prefix : {data::Prefix::Requisition, data::Prefix::Return, data::Prefix::Transfer})
        documents::RegisterStoredOpener(prefix, &movements::MovementWindow::OpenStored);
    // Deleters are registered next to the openers, so each prefix that can be opened by number can
    // also be deleted.
    movements::RegisterMovementDeleters();
    documents::RegisterStoredOpener(data::Prefix::ProcessingRequisition,
                                    &documents::OpenStoredWindow<processing::ProcessingRequisitionWindow>);
    documents::RegisterStoredOpener(data::Prefix::Assembly, &documents::OpenStoredWindow<processing::AssemblyWindow>);
    documents::RegisterStoredOpener(data::Prefix::RepairShipment, &documents::OpenStoredWindow<repairs::RepairShipWindow>);
    documents::RegisterStoredOpener(data::Prefix::RepairReturn, &documents::OpenStoredWindow<repairs::RepairReturnWindow>);
    documents::RegisterStoredOpener(data::Prefix::CustomerPickup, &documents::OpenStoredWindow<repairs::CustomerPickupWindow>);
    processing::RegisterProcessingDeleters();
    repairs::RegisterRepairDeleters();
}

void RegisterWarehouseWindows(shell::MainWindow& main)
{
    // Menu items take the kind's menuCommand, the same text OpenForStocktake passes to
    // CommandPermissions, so the menu entry and the permission check name one command.
    main.RegisterWindow<movements::MaterialRequisitionWindow>(data::Kind(data::Prefix::Requisition).menuCommand);
    main.RegisterWindow<movements::MaterialReturnWindow>(data::Kind(data::Prefix::Return).menuCommand);
    main.RegisterWindow<movements::WarehouseTransferWindow>(data::Kind(data::Prefix::Transfer).menuCommand);
    // The stocktake and label printing have no document kind here, so their menu texts are written
    // out.
    main.RegisterWindow<stocktake::StocktakeWindow>(QStringLiteral("月末盘点"));
    main.RegisterWindow<processing::ProcessingRequisitionWindow>(
        data::Kind(data::Prefix::ProcessingRequisition).menuCommand);
    main.RegisterWindow<processing::AssemblyWindow>(data::Kind(data::Prefix::Assembly).menuCommand);
    main.RegisterWindow<repairs::RepairShipWindow>(data::Kind(data::Prefix::RepairShipment).menuCommand);
    main.RegisterWindow<repairs::RepairReturnWindow>(data::Kind(data::Prefix::RepairReturn).menuCommand);
    main.RegisterWindow<repairs::CustomerPickupWindow>(data::Kind(data::Prefix::CustomerPickup).menuCommand);
    main.RegisterWindow<repairs::LabelPrintWindow>(QStringLiteral("打印返修标签"));
    // Checks and openers are registered last, after every window is in place.
    RegisterWarehouseChecks();
    RegisterWarehouseOpeners();
}

} // namespace warehouse
