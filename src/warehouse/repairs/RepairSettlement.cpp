/*
 * Loads, saves and undoes repair returns and customer pickups, two kinds of document described by
 * a SettlementKind that supplies the table, the partner and the counter column names. A save runs
 * checkInput before any transaction is opened. Inside the transaction it takes back the stored
 * version, reserves the number, checks each ticked row against the live open counters, writes the
 * header, posts the allocations and commits. TakeBackRepairSettlement is shared with deletion: it
 * reverses the allocations, and for a return it first refuses if goods have since been picked up.
 * Refusals go through SaveContext::Refuse, whose result every step returns as false.
 */
#include "warehouse/repairs/RepairSettlement.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/RecordSet.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/Allocations.h"
#include "shell/Session.h"
#include "ui/Messages.h"
#include "warehouse/repairs/RepairTexts.h"

#include <cmath>

namespace warehouse::repairs {

// Built once, on the first call. The deletion registry and the windows keep references or pointers
// to it, so it must stay a static.
const SettlementKind& ReturnKind()
{
    static const SettlementKind kind{.prefix = data::Prefix::RepairReturn,
                                     .table = data::Kind(data::Prefix::RepairReturn).headerTable,
                                     .partnerColumn = QStringLiteral("供应商ID"),
                                     .partnerTable = QStringLiteral("供应商资料"),
                                     .allocation = trade::RepairReturn,
                                     .writeHeader = Texts::WriteReturn,
                                     .dueColumn = QStringLiteral("应收数量"),
                                     .receivedColumn = QStringLiteral("实收数量"),
                                     .openColumn = QStringLiteral("未修数量"),
                                     .choosePartner = Texts::ChooseSupplier,
                                     .dueCaption = Texts::DueReturn,
                                     .receivedCaption = Texts::ReceivedReturn,
                                     .writeCounters = Texts::WriteReturnCounters};
    return kind;
}

const SettlementKind& PickupKind()
{
    static const SettlementKind kind{.prefix = data::Prefix::CustomerPickup,
                                     .table = data::Kind(data::Prefix::CustomerPickup).headerTable,
                                     .partnerColumn = QStringLiteral("客户ID"),
                                     .partnerTable = QStringLiteral("客户资料"),
                                     .allocation = trade::CustomerPickup,
                                     .writeHeader = Texts::WritePickup,
                                     .dueColumn = QStringLiteral("应取数量"),
                                     .receivedColumn = QStringLiteral("实取数量"),
                                     .openColumn = QStringLiteral("未取数量"),
                                     .choosePartner = Texts::ChooseCustomer,
                                     .dueCaption = Texts::DuePickup,
                                     .receivedCaption = Texts::ReceivedPickup,
                                     .writeCounters = Texts::WritePickupCounters};
    return kind;
}

std::vector<OpenShipment> ListOpenShipments(data::Database& db, const SettlementKind& kind, int partnerId)
{
    std::vector<OpenShipment> out;
    // The `%2>?` test with ZeroQuantity leaves out shipments whose open counter is zero or only
    // rounding residue. left(10) keeps the yyyy-MM-dd part of the stored date text even if a time
    // follows it.
    db.ForEachRow(QStringLiteral("select 日期, 单号, %2 from 返修发货单 where %1=? and %2>? order by ID")
                      .arg(kind.partnerColumn, kind.openColumn),
                  {partnerId, bounds::ZeroQuantity}, [&out](const data::StatementRow& row) {
                      out.push_back({QDate::fromString(row.Text(0).left(10), Qt::ISODate), row.Text(1), row.Double(2)});
                  });
    return out;
}

std::optional<SettlementHeader> LoadSettlementHeader(data::Database& db, const SettlementKind& kind,
                                                     const QString& number)
{
    data::RecordSet rs(db);
    rs.OpenRecordSet(QStringLiteral("select 单号, 日期, %1, 员工ID, 备注, %2, %3 from %4 where 单号=?")
                         .arg(kind.partnerColumn, kind.dueColumn, kind.receivedColumn, kind.table),
                     data::RecordSet::Sql, {number});
    // An unknown number yields nullopt. A loaded header always has `due` and `received` set, to 0
    // when the column is null.
    if (rs.IsEOF())
        return std::nullopt;
    SettlementHeader h;
    h.number = rs.Value(0).toString();
    h.date = QDate::fromString(rs.Value(1).toString().left(10), Qt::ISODate);
    h.partnerId = rs.Value(2).toInt();
    h.salespersonId = rs.Value(3).toInt();
    h.remark = rs.Value(4).toString();
    h.due = rs.Value(5).toDouble();
    h.received = rs.Value(6).toDouble();
    // The version stamp read here is what the window later passes back as loadedStamp, so that a
    // save can detect a change made elsewhere.
    h.loadedStamp = documents::StoredStamp(db, data::Kind(kind.prefix), number);
    return h;
}

double SettledTotal(const std::vector<trade::AllocationRow>& rows)
{
    // Unticked rows count nothing, even if their settled cell holds a number. A NaN in a ticked
    // row makes the sum NaN.
    double sum = 0;
    for (const trade::AllocationRow& r : rows)
        if (r.ticked)
            sum += r.settled;
    return sum;
}

double DistributeReceived(std::vector<trade::AllocationRow>& rows, std::optional<double> total)
{
    return posting::SpreadOverOpen(rows, total, posting::Spread::Quantities);
}

namespace {

// What the user must have filled before anything is written.
bool checkInput(documents::SaveContext& save, const SettlementKind& kind, const SettlementHeader& h,
                const std::vector<trade::AllocationRow>& rows)
{
    // Missing choices are reported before bad numbers. An empty box arrives as nullopt, while text
    // that is no number arrives as NaN.
    if (h.partnerId <= 0)
        return save.Refuse(kind.choosePartner, Texts::CompleteTitle);
    if (h.salespersonId <= 0)
        return save.Refuse(Texts::ChooseSalesperson, Texts::CompleteTitle);
    // `!h.due` tests whether the optional is empty, not whether it is zero, so a due of 0 passes.
    if (!h.due)
        return save.Refuse(Texts::Missing(kind.dueCaption), Texts::CompleteTitle);
    if (!h.received)
        return save.Refuse(Texts::Missing(kind.receivedCaption), Texts::CompleteTitle);
    if (!std::isfinite(*h.due))
        return save.Refuse(Texts::NotANumber(kind.dueCaption));
    if (!std::isfinite(*h.received))
        return save.Refuse(Texts::NotANumber(kind.receivedCaption));
    for (size_t i = 0; i < rows.size(); ++i) {
        const trade::AllocationRow& r = rows[i];
        // NaN or infinity in any row is refused, whether the row is ticked or not.
        if (!std::isfinite(r.settled) || !std::isfinite(r.due))
            return save.Refuse(Texts::NotANumber(kind.receivedCaption));
        // Only ticked rows are checked. A negative within ZeroQuantity is tolerated as rounding.
        if (r.ticked && r.settled < -bounds::ZeroQuantity)
            return save.Refuse(Texts::RowNegative(int(i) + 1));
    }
    const double sum = SettledTotal(rows);
    // The tolerance is relative. For a sum of 5000 the allowed gap is 0.005, so a received total
    // of 5000.004 passes and 5000.01 is refused. For sums below 1 the gap is an absolute 0.000001.
    if (std::fabs(sum - *h.received) > 0.000001 * std::max(1.0, std::fabs(sum)))
        return save.Refuse(Texts::SumMismatch);
    return true;
}

// Each ticked row must settle an open shipment of this partner, no more than
// the shipment still has open now (another window may have settled part).
bool checkRows(documents::SaveContext& save, const SettlementKind& kind, int partnerId,
               const std::vector<trade::AllocationRow>& rows)
{
    // This runs inside the transaction, after the stored version has been taken back. The open
    // counter therefore already includes what this document settled before. Example: open is 2
    // after a stored settlement of 3; the take-back raises it to 5, so resaving with 5 passes.
    data::Database& db = save.Db();
    for (size_t i = 0; i < rows.size(); ++i) {
        const trade::AllocationRow& r = rows[i];
        if (!r.ticked)
            continue;
        const int row = int(i) + 1;
        const QVariant open = db.Scalar(
            QStringLiteral("select %1 from 返修发货单 where 单号=? and %2=?").arg(kind.openColumn, kind.partnerColumn),
            {r.document, partnerId});
        // No row comes back when the shipment number is unknown or belongs to another partner.
        if (!open.isValid())
            return save.Refuse(Texts::RowNotOpen(row, r.document), Texts::Notice, ui::Icon::Information);
        if (r.settled > open.toDouble() + bounds::ZeroQuantity)
            return save.Refuse(Texts::RowOverDue(row, kind.receivedCaption, kind.dueCaption), Texts::Notice,
                               ui::Icon::Information);
    }
    return true;
}

bool writeHeader(documents::SaveContext& save, const SettlementKind& kind, const SettlementHeader& h,
                 const QString& storedNumber)
{
    // Dereferencing is sound because checkInput refused empty boxes. The order of the values must
    // match the column list below.
    const QVariantList values{h.number, h.date, h.partnerId, h.salespersonId, h.remark, *h.due, *h.received};
    return save.WriteHeader(kind.table,
                            {QStringLiteral("单号"), QStringLiteral("日期"), kind.partnerColumn, QStringLiteral("员工ID"),
                             QStringLiteral("备注"), kind.dueColumn, kind.receivedColumn},
                            values, storedNumber, kind.writeHeader);
}

} // namespace

bool TakeBackRepairSettlement(documents::SaveContext& save, const SettlementKind& kind, const QString& storedNumber,
                              const QString& loadedStamp)
{
    data::Database& db = save.Db();
    // The stamp is checked before anything is reversed, so a document changed elsewhere is left
    // untouched.
    if (!save.CheckStored(data::Kind(kind.prefix), storedNumber, loadedStamp))
        return false;
    // A return is taken back only while the customer has not picked up
    // what it brought back.
    if (kind.allocation == trade::RepairReturn) {
        bool pickedUp = false;
        // For each shipment this return settled, the query sums what the return brought back. If
        // the shipment's 未取数量 is now smaller, something has been picked up since. Example: brought
        // back 3, 未取数量 now 1; reversing would leave −2, so the take-back is refused.
        db.ForEachRow(QStringLiteral("select 1 from (select 单据单号, sum(实收付金额) as q from 收付款明细表 "
                                     "where 单号=? and abs(实收付金额) > ? group by 单据单号) a "
                                     "inner join 返修发货单 s on s.单号 = a.单据单号 where s.未取数量 < a.q - ?"),
                      {storedNumber, bounds::ZeroQuantity, bounds::ZeroQuantity},
                      [&pickedUp](const data::StatementRow&) { pickedUp = true; });
        if (pickedUp)
            return save.Refuse(Texts::PickedUp, Texts::Notice, ui::Icon::Information);
    }
    return posting::ReverseAllocations(save, storedNumber, kind.allocation);
}

bool SaveRepairSettlement(shell::Session& session, const SettlementKind& kind, SettlementHeader& header,
                          const std::vector<trade::AllocationRow>& rows, const QString& storedNumber)
{
    documents::SaveContext save(session);
    if (!checkInput(save, kind, header, rows))
        return false;
    // A row ticked with nothing settled is not kept: it would tie the
    // shipment to this document for nothing.
    std::vector<trade::AllocationRow> settling = rows;
    for (trade::AllocationRow& r : settling)
        if (std::fabs(r.settled) <= bounds::ZeroQuantity)
            r.ticked = false;
    // The transaction opens only after the input checks, so refused input never opens one.
    if (!save.Begin(kind.writeHeader))
        return false;
    // The stored version is taken back before checkRows, so its own quantities count as open
    // again.
    if (!storedNumber.isEmpty() && !TakeBackRepairSettlement(save, kind, storedNumber, header.loadedStamp))
        return false;
    // The work is done on a copy so that the caller's header, whose number FreeNumber may settle,
    // changes only after a successful commit.
    SettlementHeader h = header;
    if (!save.FreeNumber(kind.table, h.number, h.date, storedNumber))
        return false;
    if (!checkRows(save, kind, h.partnerId, settling))
        return false;
    if (!writeHeader(save, kind, h, storedNumber))
        return false;
    if (!posting::PostAllocations(save, h.number, settling, kind.allocation))
        return false;
    if (!save.Commit(kind.writeHeader))
        return false;
    // The new stamp is read after the commit, so that the next save of this window checks against
    // the version just written.
    h.loadedStamp = documents::StoredStamp(session.Db(), data::Kind(kind.prefix), h.number);
    header = h;
    return true;
}

} // namespace warehouse::repairs
