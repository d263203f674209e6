/*
 * Loads, checks and saves repair shipments inside one SaveContext transaction. A save runs in this
 * order: all checks, then the transaction, then taking back the stored version (when there is
 * one), then choosing a free number, writing the header, posting the lines and committing. The
 * header's quantities are filled in by the save itself: 返货数量 and 未修数量 both start at the shipped
 * total and 未取数量 at 0. TakeBackShipment compares those counters to refuse changes once anything
 * has come back.
 */
#include "warehouse/repairs/RepairShipment.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "warehouse/movements/MovementPosting.h"
#include "warehouse/repairs/RepairTexts.h"

#include <cmath>

namespace warehouse::repairs {

namespace {


const data::DocumentKindInfo& shipmentKind() { return data::Kind(data::Prefix::RepairShipment); }

// The checks run in a fixed order, and only the first failure is reported. A waybill made only of
// spaces counts as missing.
bool checkChoices(documents::SaveContext& save, const ShipmentHeader& h)
{
    if (h.customerId <= 0)
        return save.Refuse(Texts::ChooseCustomer, Texts::CompleteTitle);
    if (h.supplierId <= 0)
        return save.Refuse(Texts::ChooseSupplier, Texts::CompleteTitle);
    if (h.logisticsId <= 0)
        return save.Refuse(Texts::ChooseLogistics, Texts::CompleteTitle);
    if (h.salespersonId <= 0)
        return save.Refuse(Texts::ChooseSalesperson, Texts::CompleteTitle);
    if (h.waybill.trimmed().isEmpty())
        return save.Refuse(Texts::WaybillMissing);
    return true;
}

bool writeHeader(documents::SaveContext& save, const ShipmentHeader& h, const QString& storedNumber)
{
    // Both 返货数量 and 未修数量 get h.shipped, which the save has just made equal to h.unrepaired. 未取数量
    // is not among the written columns.
    QVariantList values{h.number,     h.date,    h.customerId, h.supplierId, h.logisticsId,
                        h.salespersonId, h.waybill, h.remark,     h.shipped,    h.shipped};
    return save.WriteHeader(QStringLiteral("返修发货单"),
                            {QStringLiteral("单号"), QStringLiteral("日期"), QStringLiteral("客户ID"), QStringLiteral("供应商ID"),
                             QStringLiteral("物流ID"), QStringLiteral("员工ID"), QStringLiteral("号码"), QStringLiteral("备注"),
                             QStringLiteral("返货数量"), QStringLiteral("未修数量")},
                            values, storedNumber, Texts::WriteShipment);
}

} // namespace

std::optional<ShipmentHeader> LoadShipmentHeader(data::Database& db, const QString& number)
{
    std::optional<ShipmentHeader> header;
    // Only the first 10 characters of 日期 are parsed as an ISO date, so a stored value that carries
    // a time after the date still loads. If several rows match, the last one read wins.
    db.ForEachRow(QStringLiteral("select 单号, 日期, 客户ID, 供应商ID, 物流ID, 员工ID, 号码, 备注, 返货数量, 未修数量, 未取数量 "
                                 "from 返修发货单 where 单号=?"),
                  {number}, [&header](const data::StatementRow& row) {
                      ShipmentHeader h;
                      h.number = row.Text(0);
                      h.date = QDate::fromString(row.Text(1).left(10), Qt::ISODate);
                      h.customerId = int(row.Int(2));
                      h.supplierId = int(row.Int(3));
                      h.logisticsId = int(row.Int(4));
                      h.salespersonId = int(row.Int(5));
                      h.waybill = row.Text(6);
                      h.remark = row.Text(7);
                      h.shipped = row.Double(8);
                      h.unrepaired = row.Double(9);
                      h.waiting = row.Double(10);
                      header = h;
                  });
    // The version stamp is read only when a header was found.
    if (header)
        header->loadedStamp = documents::StoredStamp(db, shipmentKind(), number);
    return header;
}

bool TakeBackShipment(documents::SaveContext& save, const QString& storedNumber, const QString& loadedStamp)
{
    const auto stored = LoadShipmentHeader(save.Db(), storedNumber);
    if (!stored)
        return save.Fail(documents::Texts::DocumentGone);
    if (!save.CheckStored(shipmentKind(), storedNumber, loadedStamp))
        return false;
    // Any difference between shipped and still-unrepaired, beyond the zero tolerance, means goods
    // have come back. For example, shipped 5 with 3 unrepaired means 2 are back, and the change is
    // refused. A nonzero waiting count is refused the same way.
    if (std::fabs(stored->shipped - stored->unrepaired) > bounds::ZeroQuantity || std::fabs(stored->waiting) > bounds::ZeroQuantity)
        return save.Refuse(Texts::ShipmentReturned, Texts::Notice, ui::Icon::Information);
    // The old lines are reversed within the same transaction, before the new ones are posted.
    return movements::ReverseMovementLines(save, storedNumber, {});
}

bool SaveRepairShipment(shell::Session& session, ShipmentHeader& header, const trade::GoodsLines& lines,
                        const QString& storedNumber)
{
    documents::SaveContext save(session);
    if (!checkChoices(save, header))
        return false;
    // This total is checked before anything else is done. A NaN or infinite sum is refused, the
    // same as a sum of zero; for example, lines of 2 and 3 give 5 and pass.
    double shipped = 0;
    for (const trade::GoodsLine& l : lines)
        shipped += l.quantity;
    // What comes back is counted against this total: it must be a quantity.
    if (!std::isfinite(shipped) || shipped <= bounds::ZeroQuantity)
        return save.Refuse(Texts::ShippedZero);
    const auto resolved = movements::ResolveMovementLines(session.Db(), session.Messages(), lines);
    if (!resolved)
        return false;

    // Everything above only reads; writing starts here, so a refusal up to this point leaves the
    // database untouched.
    if (!save.Begin(Texts::WriteShipment))
        return false;
    if (!storedNumber.isEmpty() && !TakeBackShipment(save, storedNumber, header.loadedStamp))
        return false;
    // The caller's header is changed only after the commit succeeds. On any failure it keeps the
    // values it came in with.
    ShipmentHeader h = header;
    // FreeNumber may replace h.number, which is why the caller gets the number back through
    // header.
    if (!save.FreeNumber(shipmentKind().headerTable, h.number, h.date, storedNumber))
        return false;
    // The stored total is counted again from the resolved lines, because those are the lines that
    // get posted.
    h.shipped = 0;
    for (const trade::ResolvedLine& l : *resolved)
        h.shipped += l.line.quantity;
    h.unrepaired = h.shipped;
    h.waiting = 0;
    if (!writeHeader(save, h, storedNumber))
        return false;
    if (!movements::PostMovementLines(save, h.number, *resolved, {}))
        return false;
    if (!save.Commit(Texts::WriteShipment))
        return false;
    // The stamp is read again after the commit, so a second save from the same window passes the
    // version check.
    h.loadedStamp = documents::StoredStamp(session.Db(), shipmentKind(), h.number);
    header = h;
    return true;
}

} // namespace warehouse::repairs
